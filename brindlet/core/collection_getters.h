#pragma once
// The master collections whose classes are built, each named once: the company and the
// global object give each one a typed getter (`company->Customers()` is a `Ref<Customers>`)
// beside the late-bound getter of the same name. A collection class that lands adds its
// name here, and its header to brindlet/brindlet.h. The getters are defined above the kinds,
// in brindlet/typed_collection_getters.cpp.

#define BRINDLET_BUILT_COLLECTIONS(X)                                                                   \
  X(Accounts) X(Customers) X(Vendors) X(SalesTaxCodes) X(PaymentMethods) X(Classes) X(CustomerTypes)   \
  X(OtherNames) X(Terms) X(Employees) X(SalesReps) X(CustomerMessages) X(ToDoList) X(ShipMethods)        \
  X(Entities) X(JobTypes) X(VendorTypes) X(PayrollItemWages) X(Items) X(Invoices) X(Estimates)    \
  X(JournalEntries) X(TimeTrackings) X(Bills) X(VendorCredits) X(PurchaseOrders) X(SalesReceipts)      \
  X(CreditMemos) X(ReceivePayments) X(Checks) X(CreditCardCharges) X(CreditCardCredits)

// The getters' declarations, inside the class body of the company and of the global object.
#define BRINDLET_COLLECTION_GETTER(Name) Ref<brindlet::Name> Name() const;
#define BRINDLET_COLLECTION_GETTERS BRINDLET_BUILT_COLLECTIONS(BRINDLET_COLLECTION_GETTER)

namespace brindlet {
#define BRINDLET_DECLARE_COLLECTION(Name) class Name;
BRINDLET_BUILT_COLLECTIONS(BRINDLET_DECLARE_COLLECTION)
#undef BRINDLET_DECLARE_COLLECTION
}  // namespace brindlet

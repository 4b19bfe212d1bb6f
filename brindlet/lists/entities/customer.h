/*
 * Declares the customer's typed accessors over its field store. References are read and set by
 * full name, and there are currency, date, integer, text and flag fields. The two addresses are
 * exposed as Address objects, and the child customers as Jobs. Kind supplies the layout that every
 * customer shares. Copy and Clone duplicate a customer.
 */
#pragma once
// Customer: one record of the customer list; a customer may stand under another as a job.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/lists/entities/party_record.h"
#include "brindlet/lists/entities/customer_fields.def"

namespace brindlet {

// Address is used only through Ref here, so a declaration is enough.
class Address;

inline constexpr const char* kCustomerClsid = "{34ECCDB5-6704-490A-A101-FB6B30808831}";
inline constexpr const char* kCustomerIid = "{F14F9F4D-29C6-4EDA-A5A7-492DF9924717}";

// Customer names itself as the template argument of CompanyPartyRecord. The company, person-name,
// phone, email, contact and account accessors that Customers' Add calls come from that base.
class Customer : public CompanyPartyRecord<Customer> {
 public:
  // The customer's own fields, after the common ones (customer_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_CUSTOMER_FIELDS, kCommonFieldCount) };

  Customer();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Jobs are the base's children. Copy empties them and refills them from the source.
  Ref<qcListObjectRefs> Jobs() const { return Children(); }

  // Reference setters take a full name only. The add body sends these references by that name.
  std::string CustomerType() const { return RefName(kCustomerType); }
  void CustomerType(std::string v) { SetRefName(kCustomerType, std::move(v)); }
  std::string Terms() const { return RefName(kTerms); }
  void Terms(std::string v) { SetRefName(kTerms, std::move(v)); }
  // A rep named by its initials or by its entity's name is taken as the package names it, and
  // reads back as its initials once found (sales_rep_ref.h).
  std::string SalesRep() const { return RefName(kSalesRep); }
  void SalesRep(std::string v) { SetRefName(kSalesRep, std::move(v)); }
  std::string SalesTaxCode() const { return RefName(kSalesTaxCode); }
  void SalesTaxCode(std::string v) { SetRefName(kSalesTaxCode, std::move(v)); }
  std::string SalesTaxItem() const { return RefName(kSalesTaxItem); }
  void SalesTaxItem(std::string v) { SetRefName(kSalesTaxItem, std::move(v)); }
  std::string JobType() const { return RefName(kJobType); }
  void JobType(std::string v) { SetRefName(kJobType, std::move(v)); }

  // Balance and TotalBalance have no setters. They come from the package, the image keeps them,
  // and Copy copies them.
  Currency Balance() const { return CurrencyValue(kBalance); }
  Currency OpeningBalance() const { return CurrencyValue(kOpeningBalance); }
  void OpeningBalance(Currency v) { SetCurrency(kOpeningBalance, v); }
  Date OpeningBalanceDate() const { return DateValue(kOpeningBalanceDate); }
  void OpeningBalanceDate(Date v) { SetDate(kOpeningBalanceDate, v); }
  Currency TotalBalance() const { return CurrencyValue(kTotalBalance); }
  std::string ResaleNumber() const { return Text(kResaleNumber); }
  void ResaleNumber(std::string v) { SetText(kResaleNumber, std::move(v)); }
  Currency CreditLimit() const { return CurrencyValue(kCreditLimit); }
  void CreditLimit(Currency v) { SetCurrency(kCreditLimit, v); }
  std::string Notes() const { return Text(kNotes); }
  void Notes(std::string v) { SetText(kNotes, std::move(v)); }
  Ref<Address> BillTo() const { return AddressField(kBillTo); }
  Ref<Address> ShipTo() const { return AddressField(kShipTo); }

  Date JobStartDate() const { return DateValue(kJobStartDate); }
  void JobStartDate(Date v) { SetDate(kJobStartDate, v); }
  Date JobProjectedEndDate() const { return DateValue(kJobProjectedEndDate); }
  void JobProjectedEndDate(Date v) { SetDate(kJobProjectedEndDate, v); }
  Date JobEndDate() const { return DateValue(kJobEndDate); }
  void JobEndDate(Date v) { SetDate(kJobEndDate, v); }
  std::string JobDescription() const { return Text(kJobDescription); }
  void JobDescription(std::string v) { SetText(kJobDescription, std::move(v)); }
  // The job status is held as an integer. An add sends it as an enum key when set, while the image
  // keeps its description.
  int32_t JobStatus() const { return Int(kJobStatus); }
  void JobStatus(int32_t v) { SetInt(kJobStatus, v); }
  // Delivery method is held as an integer and sent on add as its enum description when set.
  int32_t DeliveryMethod() const { return Int(kDeliveryMethod); }
  void DeliveryMethod(int32_t v) { SetInt(kDeliveryMethod, v); }
  // PrintAs is kept in the image and copied, but it appears in neither the add body nor the modify
  // body.
  std::string PrintAs() const { return Text(kPrintAs); }
  void PrintAs(std::string v) { SetText(kPrintAs, std::move(v)); }
  std::string AppendNotes() const { return Text(kAppendNotes); }
  void AppendNotes(std::string v) { SetText(kAppendNotes, std::move(v)); }
  // This flag reaches an add request only when true.
  bool IsStatementWithParent() const { return Bool(kIsStatementWithParent); }
  void IsStatementWithParent(bool v) { SetBool(kIsStatementWithParent, v); }

  // This customer becomes a copy of another, field by field, without state rules.
  void Copy(const Customer& FromCustomer);
  // Returns a separate customer built by Copy.
  Ref<Customer> Clone() const;
};

}  // namespace brindlet

/*
 * Declares the customer list collection and the argument bundle of its Add, in which every field
 * is optional. The class identifiers below are read by CustomersTypeInfo, which publishes the
 * collection to automation. Members the collection builds itself come from NewObject as blank
 * Customer records.
 */
#pragma once
// Customers: the list collection of customers and jobs.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/entities/customer.h"

namespace brindlet {

// CustomersTypeInfo passes these two identifiers to CollectionClassInfo to register the
// collection.
inline constexpr const char* kCustomersClsid = "{23F9F150-4374-4E6A-8D79-B55CA2CF302E}";
inline constexpr const char* kCustomersIid = "{2D1F43E8-7BAF-4CE0-90F3-4D78B73D2EAA}";

// The arguments of Customers::Add; a field left out keeps the new record's initial value.
struct CustomersAddArgs {
  std::optional<std::string> Name{}, Parent{}, CustomerType{}, Terms{}, SalesRep{}, SalesTaxCode{}, SalesTaxItem{},
      ResaleNumber{};
  std::optional<Currency> CreditLimit{}, OpeningBalance{};
  std::optional<Date> OpeningBalanceDate{};
  std::optional<int32_t> JobStatus{};
  std::optional<Date> JobStartDate{}, JobProjectedEndDate{}, JobEndDate{};
  std::optional<std::string> JobDescription{}, JobType{}, AccountNumber{}, AltContact{}, AltPhone{}, CompanyName{},
      Contact{}, Email{}, Fax{}, FirstName{}, MiddleName{}, LastName{};
  std::optional<bool> IsActive{};
  std::optional<std::string> Phone{}, Salutation{};
  std::optional<std::string> BillToLine1{}, BillToLine2{}, BillToLine3{}, BillToCity{}, BillToState{},
      BillToPostalCode{}, BillToCountry{};
  std::optional<std::string> ShipToLine1{}, ShipToLine2{}, ShipToLine3{}, ShipToCity{}, ShipToState{},
      ShipToPostalCode{}, ShipToCountry{};
};

class Customers : public ListCollection {
 public:
  BRINDLET_LIST_MEMBERS(Customer)
  Customers();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // With the default argument every field is empty, so the new record keeps all its initial
  // values.
  Ref<Customer> Add(const CustomersAddArgs& args = {});

  // Ignores both arguments and always returns false, leaving the record unchanged.
  bool Rename(const Ref<Customer>&, const std::string&) const { return false; }

 protected:
  // Each member the collection makes for itself starts as a blank Customer.
  Ref<ListRecord> NewObject() const override { return MakeRecord<Customer>(); }
};

}  // namespace brindlet

/*
 * Builds the customer list's policy and adds customers. Add stores the name, parent and sublevel
 * itself. It then applies the argument table, which passes each argument to the customer's setter
 * where one is given. After that it stores the active flag and both addresses, and it ends with
 * FinishAdd. CustomersAddArgTable exposes the same table for the late-bound Add.
 */
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  // This policy is filled field by field instead of through FramePolicy. It also reads refusals
  // whole, where the classification lists read them after a marker.
  ListPolicy p;
  p.word = "Customer";
  p.queryRq = "CustomerQueryRq";
  p.listType = qoListCustomers;
  p.objectType = qoObjectTypeCustomer;
  p.freshCommitBuilder = true;
  p.refusal = RefusalReading::Whole;
  // The active filter goes into queries in its Message form.
  p.activeQuery = ActiveQueryForm::Message;
  p.balanceFilter = true;
  // With children linked, a parent customer holds references to its jobs.
  p.linkChildren = true;
  return p;
}

// The arguments in call order; those the Add does not treat itself go to the customer's
// own setters.
const AddArgTable<CustomersAddArgs>& AddArgs() {
  using A = CustomersAddArgs;
  using C = Customer;
  // Entries made of just a name and a member have no setter. Add stores those fields itself: Name,
  // Parent, IsActive and the address lines.
  static const AddArgTable<A> kAdd = {
      {"Name", &A::Name},
      {"Parent", &A::Parent},
      SetArg("CustomerType", &A::CustomerType, &C::CustomerType),
      SetArg("Terms", &A::Terms, &C::Terms),
      SetArg("SalesRep", &A::SalesRep, &C::SalesRep),
      SetArg("SalesTaxCode", &A::SalesTaxCode, &C::SalesTaxCode),
      SetArg("SalesTaxItem", &A::SalesTaxItem, &C::SalesTaxItem),
      SetArg("ResaleNumber", &A::ResaleNumber, &C::ResaleNumber),
      SetArg("CreditLimit", &A::CreditLimit, &C::CreditLimit),
      SetArg("OpeningBalance", &A::OpeningBalance, &C::OpeningBalance),
      SetArg("OpeningBalanceDate", &A::OpeningBalanceDate, &C::OpeningBalanceDate),
      SetArg("JobStatus", &A::JobStatus, &C::JobStatus),
      SetArg("JobStartDate", &A::JobStartDate, &C::JobStartDate),
      SetArg("JobProjectedEndDate", &A::JobProjectedEndDate, &C::JobProjectedEndDate),
      SetArg("JobEndDate", &A::JobEndDate, &C::JobEndDate),
      SetArg("JobDescription", &A::JobDescription, &C::JobDescription),
      SetArg("JobType", &A::JobType, &C::JobType),
      SetArg("AccountNumber", &A::AccountNumber, &C::AccountNumber),
      SetArg("AltContact", &A::AltContact, &C::AltContact),
      SetArg("AltPhone", &A::AltPhone, &C::AltPhone),
      SetArg("CompanyName", &A::CompanyName, &C::CompanyName),
      SetArg("Contact", &A::Contact, &C::Contact),
      SetArg("Email", &A::Email, &C::Email),
      SetArg("Fax", &A::Fax, &C::Fax),
      SetArg("FirstName", &A::FirstName, &C::FirstName),
      SetArg("MiddleName", &A::MiddleName, &C::MiddleName),
      SetArg("LastName", &A::LastName, &C::LastName),
      {"IsActive", &A::IsActive},
      SetArg("Phone", &A::Phone, &C::Phone),
      SetArg("Salutation", &A::Salutation, &C::Salutation),
      {"BillToLine1", &A::BillToLine1}, {"BillToLine2", &A::BillToLine2}, {"BillToLine3", &A::BillToLine3},
      {"BillToCity", &A::BillToCity}, {"BillToState", &A::BillToState}, {"BillToPostalCode", &A::BillToPostalCode},
      {"BillToCountry", &A::BillToCountry}, {"ShipToLine1", &A::ShipToLine1}, {"ShipToLine2", &A::ShipToLine2},
      {"ShipToLine3", &A::ShipToLine3}, {"ShipToCity", &A::ShipToCity}, {"ShipToState", &A::ShipToState},
      {"ShipToPostalCode", &A::ShipToPostalCode}, {"ShipToCountry", &A::ShipToCountry}};
  return kAdd;
}

}  // namespace

// The Add's arguments, shared with its late-bound member.
const AddArgTable<CustomersAddArgs>& CustomersAddArgTable() { return AddArgs(); }

const ListPolicy& Customers::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Customers::Customers() : ListCollection(Policy()) {}

const ClassInfo& Customers::GetClassInfo() const { return CustomersTypeInfo(); }

Ref<Customer> Customers::Add(const CustomersAddArgs& a) {
  auto c = std::make_shared<Customer>();
  // Unlike the sales-rep and to-do lists, this Add does not empty Errors before CheckMaster.
  CheckMaster();
  detail::StoreOf(*c).StoreText(kFieldName, a.Name.value_or(""));
  std::string parent = a.Parent.value_or("");
  detail::StoreOf(*c).StoreRefName(kFieldParent, parent);
  // The sublevel is 0 at the top level, and otherwise one more than the colons in the parent's
  // name. For example, "Acme:Phase1" gives 1 + 1 = 2.
  int16_t sublevel = 0;
  if (!parent.empty()) {
    sublevel = 1;
    for (char ch : parent)
      if (ch == ':') ++sublevel;
  }
  detail::StoreOf(*c).StoreInt(kFieldSublevel, sublevel);
  // The setters run after the name, parent and sublevel are already stored.
  AddArgs().Apply(*c, a);
  // The active flag is stored after the table and defaults to true.
  detail::StoreOf(*c).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  // The address arguments are passed in a fixed order: three lines, then city, state, postal code
  // and country.
  FillAddressLines(*c->BillTo(), {a.BillToLine1, a.BillToLine2, a.BillToLine3, a.BillToCity, a.BillToState,
                                  a.BillToPostalCode, a.BillToCountry});
  FillAddressLines(*c->ShipTo(), {a.ShipToLine1, a.ShipToLine2, a.ShipToLine3, a.ShipToCity, a.ShipToState,
                                  a.ShipToPostalCode, a.ShipToCountry});
  // The built customer goes to FinishAdd and is returned even when the list refuses it.
  FinishAdd(c);
  return c;
}

}  // namespace brindlet

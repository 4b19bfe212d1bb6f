#include "brindlet/lists/entities/customers.h"

#include "brindlet/core/address.h"
#include "brindlet/engine/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p;
  p.word = "Customer";
  p.queryRq = "CustomerQueryRq";
  p.listType = qoListCustomers;
  p.objectType = qoObjectTypeCustomer;
  p.freshCommitBuilder = true;
  p.refusal = RefusalReading::Unescaped;
  p.activeQuery = ActiveQueryForm::Message;
  p.balanceFilter = true;
  p.linkChildren = true;
  return p;
}

const ClassInfo& CustomersTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = CustomersAddArgs;
    static const AddArgTable<A> kAdd = {
        {"Name", &A::Name}, {"Parent", &A::Parent}, {"CustomerType", &A::CustomerType}, {"Terms", &A::Terms},
        {"SalesRep", &A::SalesRep}, {"SalesTaxCode", &A::SalesTaxCode}, {"SalesTaxItem", &A::SalesTaxItem},
        {"ResaleNumber", &A::ResaleNumber}, {"CreditLimit", &A::CreditLimit}, {"OpeningBalance", &A::OpeningBalance},
        {"OpeningBalanceDate", &A::OpeningBalanceDate}, {"JobStatus", &A::JobStatus},
        {"JobStartDate", &A::JobStartDate}, {"JobProjectedEndDate", &A::JobProjectedEndDate},
        {"JobEndDate", &A::JobEndDate}, {"JobDescription", &A::JobDescription}, {"JobType", &A::JobType},
        {"AccountNumber", &A::AccountNumber}, {"AltContact", &A::AltContact}, {"AltPhone", &A::AltPhone},
        {"CompanyName", &A::CompanyName}, {"Contact", &A::Contact}, {"Email", &A::Email}, {"Fax", &A::Fax},
        {"FirstName", &A::FirstName}, {"MiddleName", &A::MiddleName}, {"LastName", &A::LastName},
        {"IsActive", &A::IsActive}, {"Phone", &A::Phone}, {"Salutation", &A::Salutation},
        {"BillToLine1", &A::BillToLine1}, {"BillToLine2", &A::BillToLine2}, {"BillToLine3", &A::BillToLine3},
        {"BillToCity", &A::BillToCity}, {"BillToState", &A::BillToState}, {"BillToPostalCode", &A::BillToPostalCode},
        {"BillToCountry", &A::BillToCountry}, {"ShipToLine1", &A::ShipToLine1}, {"ShipToLine2", &A::ShipToLine2},
        {"ShipToLine3", &A::ShipToLine3}, {"ShipToCity", &A::ShipToCity}, {"ShipToState", &A::ShipToState},
        {"ShipToPostalCode", &A::ShipToPostalCode}, {"ShipToCountry", &A::ShipToCountry}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<Customers>(o).Add(x); });
    return CollectionClassInfo<Customers>(
        "Customers", kCustomersClsid, kCustomersIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"Add", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
         {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetByNameRange", I::Method},
         {"GetByNameMatch", I::Method}, {"Commit", I::Method}, {"Validate", I::Method}, {"SaveToXml", I::Method},
         {"LoadFromXml", I::Method}, {"GetByDateSpan", I::Method}, {"Rename", I::Method},
         {"AddExisting", I::Method}, {"Delete", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put},
         {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        {add}, /*balanceFilter=*/true);
  }();
  return info;
}

const CollectionRegistrar<Customers> registrar(CustomersTypeInfo());

}  // namespace

const ListPolicy& Customers::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Customers::Customers() : ListCollection(Policy()) {}

const ClassInfo& Customers::GetClassInfo() const { return CustomersTypeInfo(); }

Ref<Customer> Customers::Add(const CustomersAddArgs& a) {
  auto c = std::make_shared<Customer>();
  CheckMaster();
  c->SetNameInternal(a.Name.value_or(""));
  std::string parent = a.Parent.value_or("");
  c->SetParentInternal(parent);
  int16_t sublevel = 0;
  if (!parent.empty()) {
    sublevel = 1;
    for (char ch : parent)
      if (ch == ':') ++sublevel;
  }
  c->SetSublevelInternal(sublevel);
  if (a.CustomerType) c->CustomerType(*a.CustomerType);
  if (a.Terms) c->Terms(*a.Terms);
  if (a.SalesRep) c->SalesRep(*a.SalesRep);
  if (a.SalesTaxCode) c->SalesTaxCode(*a.SalesTaxCode);
  if (a.SalesTaxItem) c->SalesTaxItem(*a.SalesTaxItem);
  if (a.ResaleNumber) c->ResaleNumber(*a.ResaleNumber);
  if (a.CreditLimit) c->CreditLimit(*a.CreditLimit);
  if (a.OpeningBalance) c->OpeningBalance(*a.OpeningBalance);
  if (a.OpeningBalanceDate) c->OpeningBalanceDate(*a.OpeningBalanceDate);
  if (a.JobStatus) c->JobStatus(*a.JobStatus);
  if (a.JobStartDate) c->JobStartDate(*a.JobStartDate);
  if (a.JobProjectedEndDate) c->JobProjectedEndDate(*a.JobProjectedEndDate);
  if (a.JobEndDate) c->JobEndDate(*a.JobEndDate);
  if (a.JobDescription) c->JobDescription(*a.JobDescription);
  if (a.JobType) c->JobType(*a.JobType);
  if (a.AccountNumber) c->AccountNumber(*a.AccountNumber);
  if (a.AltContact) c->AltContact(*a.AltContact);
  if (a.AltPhone) c->AltPhone(*a.AltPhone);
  if (a.CompanyName) c->CompanyName(*a.CompanyName);
  if (a.Contact) c->Contact(*a.Contact);
  if (a.Email) c->Email(*a.Email);
  if (a.Fax) c->Fax(*a.Fax);
  if (a.FirstName) c->FirstName(*a.FirstName);
  if (a.MiddleName) c->MiddleName(*a.MiddleName);
  if (a.LastName) c->LastName(*a.LastName);
  c->SetIsActiveInternal(a.IsActive.value_or(true));
  if (a.Phone) c->Phone(*a.Phone);
  if (a.Salutation) c->Salutation(*a.Salutation);
  FillAddressLines(*c->BillTo(), {a.BillToLine1, a.BillToLine2, a.BillToLine3, a.BillToCity, a.BillToState,
                                  a.BillToPostalCode, a.BillToCountry});
  FillAddressLines(*c->ShipTo(), {a.ShipToLine1, a.ShipToLine2, a.ShipToLine3, a.ShipToCity, a.ShipToState,
                                  a.ShipToPostalCode, a.ShipToCountry});
  FinishAdd(c);
  return c;
}

}  // namespace brindlet

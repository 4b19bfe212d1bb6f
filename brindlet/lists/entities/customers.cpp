#include "brindlet/lists/entities/customers.h"

#include "brindlet/core/address.h"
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
    // Add takes its 44 arguments late-bound by position, in the order of CustomersAddArgs.
    static const char* kAddParams[] = {
        "Name", "Parent", "CustomerType", "Terms", "SalesRep", "SalesTaxCode", "SalesTaxItem", "ResaleNumber",
        "CreditLimit", "OpeningBalance", "OpeningBalanceDate", "JobStatus", "JobStartDate", "JobProjectedEndDate",
        "JobEndDate", "JobDescription", "JobType", "AccountNumber", "AltContact", "AltPhone", "CompanyName",
        "Contact", "Email", "Fax", "FirstName", "MiddleName", "LastName", "IsActive", "Phone", "Salutation",
        "BillToLine1", "BillToLine2", "BillToLine3", "BillToCity", "BillToState", "BillToPostalCode",
        "BillToCountry", "ShipToLine1", "ShipToLine2", "ShipToLine3", "ShipToCity", "ShipToState",
        "ShipToPostalCode", "ShipToCountry"};
    std::vector<ParamInfo> addParams;
    for (const char* n : kAddParams) addParams.push_back(Optional(n));
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      CustomersAddArgs x;
      std::optional<std::string>* texts1[] = {&x.Name, &x.Parent, &x.CustomerType, &x.Terms, &x.SalesRep,
                                              &x.SalesTaxCode, &x.SalesTaxItem, &x.ResaleNumber};
      for (size_t i = 0; i < 8; ++i) *texts1[i] = OptionalText(a[i]);
      if (!a[8].IsMissing()) x.CreditLimit = a[8].ToCurrency();
      if (!a[9].IsMissing()) x.OpeningBalance = a[9].ToCurrency();
      if (!a[10].IsMissing()) x.OpeningBalanceDate = a[10].ToDate();
      if (!a[11].IsMissing()) x.JobStatus = a[11].ToInt32();
      if (!a[12].IsMissing()) x.JobStartDate = a[12].ToDate();
      if (!a[13].IsMissing()) x.JobProjectedEndDate = a[13].ToDate();
      if (!a[14].IsMissing()) x.JobEndDate = a[14].ToDate();
      std::optional<std::string>* texts2[] = {&x.JobDescription, &x.JobType, &x.AccountNumber, &x.AltContact,
                                              &x.AltPhone, &x.CompanyName, &x.Contact, &x.Email, &x.Fax,
                                              &x.FirstName, &x.MiddleName, &x.LastName};
      for (size_t i = 0; i < 12; ++i) *texts2[i] = OptionalText(a[15 + i]);
      if (!a[27].IsMissing()) x.IsActive = a[27].ToBool();
      x.Phone = OptionalText(a[28]);
      x.Salutation = OptionalText(a[29]);
      std::optional<std::string>* lines[] = {&x.BillToLine1, &x.BillToLine2, &x.BillToLine3, &x.BillToCity,
                                             &x.BillToState, &x.BillToPostalCode, &x.BillToCountry, &x.ShipToLine1,
                                             &x.ShipToLine2, &x.ShipToLine3, &x.ShipToCity, &x.ShipToState,
                                             &x.ShipToPostalCode, &x.ShipToCountry};
      for (size_t i = 0; i < 14; ++i) *lines[i] = OptionalText(a[30 + i]);
      return Variant(Ref<AutomationObject>(As<Customers>(o).Add(x)));
    }, addParams);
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

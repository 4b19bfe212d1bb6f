#include "brindlet/lists/entities/vendors.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p;
  p.word = "Vendor";
  p.queryRq = "VendorQueryRq";
  p.listType = qoListVendors;
  p.objectType = qoObjectTypeVendor;
  p.freshCommitBuilder = false;
  p.refusal = RefusalReading::Raw;
  p.activeQuery = ActiveQueryForm::Message;
  p.balanceFilter = true;
  p.dateSpanSkipsNegativeBalance = true;
  p.addressChangeModifies = true;
  return p;
}

const ClassInfo& VendorsTypeInfo() {
  static const ClassInfo info = [] {
    // Add takes its 29 arguments late-bound by position, in the order of VendorsAddArgs.
    static const char* kAddParams[] = {
        "Name", "CompanyName", "VendorType", "NameOnCheck", "Terms", "CreditLimit", "TaxId", "OpeningBalance",
        "OpeningBalanceDate", "AccountNumber", "AltContact", "AltPhone", "Contact", "Email", "Fax", "FirstName",
        "MiddleName", "LastName", "Phone", "Salutation", "AddressLine1", "AddressLine2", "AddressLine3",
        "AddressCity", "AddressState", "AddressPostalCode", "AddressCountry", "EligibleFor1099", "IsActive"};
    std::vector<ParamInfo> addParams;
    for (const char* n : kAddParams) addParams.push_back(Optional(n));
    addParams[5] = Optional("CreditLimit", Variant(Currency()));
    addParams[28] = Optional("IsActive", Variant(true));
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      VendorsAddArgs x;
      std::optional<std::string>* texts1[] = {&x.Name, &x.CompanyName, &x.VendorType, &x.NameOnCheck, &x.Terms};
      for (size_t i = 0; i < 5; ++i) *texts1[i] = OptionalText(a[i]);
      if (!a[5].IsMissing()) x.CreditLimit = a[5].ToCurrency();
      x.TaxId = OptionalText(a[6]);
      if (!a[7].IsMissing()) x.OpeningBalance = a[7].ToCurrency();
      if (!a[8].IsMissing()) x.OpeningBalanceDate = a[8].ToDate();
      std::optional<std::string>* texts2[] = {
          &x.AccountNumber, &x.AltContact, &x.AltPhone, &x.Contact, &x.Email, &x.Fax, &x.FirstName,
          &x.MiddleName, &x.LastName, &x.Phone, &x.Salutation, &x.AddressLine1, &x.AddressLine2, &x.AddressLine3,
          &x.AddressCity, &x.AddressState, &x.AddressPostalCode, &x.AddressCountry};
      for (size_t i = 0; i < 18; ++i) *texts2[i] = OptionalText(a[9 + i]);
      if (!a[27].IsMissing()) x.EligibleFor1099 = a[27].ToBool();
      if (!a[28].IsMissing()) x.IsActive = a[28].ToBool();
      return Variant(Ref<AutomationObject>(As<Vendors>(o).Add(x)));
    }, addParams);
    return CollectionClassInfo<Vendors>(
        "Vendors", kVendorsClsid, kVendorsIid,
        PartyCollectionSlots(),
        {add}, /*balanceFilter=*/true);
  }();
  return info;
}

const CollectionRegistrar<Vendors> registrar(VendorsTypeInfo());

}  // namespace

const ListPolicy& Vendors::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Vendors::Vendors() : ListCollection(Policy()) {}

const ClassInfo& Vendors::GetClassInfo() const { return VendorsTypeInfo(); }

Ref<Vendor> Vendors::Add(const VendorsAddArgs& a) {
  auto v = std::make_shared<Vendor>();
  // Even a refused Add leaves the errors of the last operation behind it.
  Errors()->Clear();
  CheckMaster();
  v->SetNameInternal(a.Name.value_or(""));
  if (a.CompanyName) v->CompanyName(*a.CompanyName);
  if (a.VendorType) v->VendorType(*a.VendorType);
  if (a.NameOnCheck) v->NameOnCheck(*a.NameOnCheck);
  if (a.Terms) v->Terms(*a.Terms);
  if (a.CreditLimit) v->CreditLimit(*a.CreditLimit);
  if (a.TaxId) v->TaxId(*a.TaxId);
  if (a.OpeningBalance) v->OpeningBalance(*a.OpeningBalance);
  if (a.OpeningBalanceDate) v->OpeningBalanceDate(*a.OpeningBalanceDate);
  if (a.AccountNumber) v->AccountNumber(*a.AccountNumber);
  if (a.AltContact) v->AltContact(*a.AltContact);
  if (a.AltPhone) v->AltPhone(*a.AltPhone);
  if (a.Contact) v->Contact(*a.Contact);
  if (a.Email) v->Email(*a.Email);
  if (a.Fax) v->Fax(*a.Fax);
  if (a.FirstName) v->FirstName(*a.FirstName);
  if (a.MiddleName) v->MiddleName(*a.MiddleName);
  if (a.LastName) v->LastName(*a.LastName);
  if (a.Phone) v->Phone(*a.Phone);
  if (a.Salutation) v->Salutation(*a.Salutation);
  FillAddressLines(*v->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity, a.AddressState,
                                   a.AddressPostalCode, a.AddressCountry});
  if (a.EligibleFor1099) v->EligibleFor1099(*a.EligibleFor1099);
  v->SetIsActiveInternal(a.IsActive.value_or(true));
  FinishAdd(v);
  return v;
}

}  // namespace brindlet

#include "brindlet/lists/entities/vendors.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/add_args.h"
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
    using A = VendorsAddArgs;
    static const AddArgTable<A> kAdd = {
        {"Name", &A::Name}, {"CompanyName", &A::CompanyName}, {"VendorType", &A::VendorType},
        {"NameOnCheck", &A::NameOnCheck}, {"Terms", &A::Terms}, {"CreditLimit", &A::CreditLimit, Variant(Currency())},
        {"TaxId", &A::TaxId}, {"OpeningBalance", &A::OpeningBalance}, {"OpeningBalanceDate", &A::OpeningBalanceDate},
        {"AccountNumber", &A::AccountNumber}, {"AltContact", &A::AltContact}, {"AltPhone", &A::AltPhone},
        {"Contact", &A::Contact}, {"Email", &A::Email}, {"Fax", &A::Fax}, {"FirstName", &A::FirstName},
        {"MiddleName", &A::MiddleName}, {"LastName", &A::LastName}, {"Phone", &A::Phone},
        {"Salutation", &A::Salutation}, {"AddressLine1", &A::AddressLine1}, {"AddressLine2", &A::AddressLine2},
        {"AddressLine3", &A::AddressLine3}, {"AddressCity", &A::AddressCity}, {"AddressState", &A::AddressState},
        {"AddressPostalCode", &A::AddressPostalCode}, {"AddressCountry", &A::AddressCountry},
        {"EligibleFor1099", &A::EligibleFor1099}, {"IsActive", &A::IsActive, Variant(true)}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<Vendors>(o).Add(x); });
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

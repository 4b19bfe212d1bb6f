#include "brindlet/lists/entities/other_names.h"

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
  p.word = "OtherName";
  p.queryRq = "OtherNameQueryRq";
  p.listType = qoListOtherNames;
  p.objectType = qoObjectTypeOtherName;
  p.freshCommitBuilder = false;
  p.refusal = RefusalReading::Raw;
  p.activeQuery = ActiveQueryForm::SingleWithMax;
  p.activeQueryEmptiesFirst = true;
  // The record does not report a changed address; without this the change would be lost.
  p.addressChangeModifies = true;
  return p;
}

const ClassInfo& OtherNamesTypeInfo() {
  static const ClassInfo info = [] {
    using A = OtherNamesAddArgs;
    static const AddArgTable<A> kAdd = {
        {"Name", &A::Name}, {"CompanyName", &A::CompanyName}, {"AccountNumber", &A::AccountNumber},
        {"AltContact", &A::AltContact}, {"AltPhone", &A::AltPhone}, {"Contact", &A::Contact}, {"Email", &A::Email},
        {"Fax", &A::Fax}, {"FirstName", &A::FirstName}, {"MiddleName", &A::MiddleName}, {"LastName", &A::LastName},
        {"Phone", &A::Phone}, {"Salutation", &A::Salutation}, {"AddressLine1", &A::AddressLine1},
        {"AddressLine2", &A::AddressLine2}, {"AddressLine3", &A::AddressLine3}, {"AddressCity", &A::AddressCity},
        {"AddressState", &A::AddressState}, {"AddressPostalCode", &A::AddressPostalCode},
        {"AddressCountry", &A::AddressCountry}, {"IsActive", &A::IsActive, Variant(true)}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<OtherNames>(o).Add(x); });
    return CollectionClassInfo<OtherNames>(
        "OtherNames", kOtherNamesClsid, kOtherNamesIid,
        PartyCollectionSlots(),
        {add});
  }();
  return info;
}

const CollectionRegistrar<OtherNames> registrar(OtherNamesTypeInfo());

}  // namespace

const ListPolicy& OtherNames::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

OtherNames::OtherNames() : ListCollection(Policy()) {}

const ClassInfo& OtherNames::GetClassInfo() const { return OtherNamesTypeInfo(); }

Ref<OtherName> OtherNames::Add(const OtherNamesAddArgs& a) {
  auto n = std::make_shared<OtherName>();
  // Even a refused Add leaves the errors of the last operation behind it.
  Errors()->Clear();
  CheckMaster();
  n->SetNameInternal(a.Name.value_or(""));
  if (a.AccountNumber) n->AccountNumber(*a.AccountNumber);
  if (a.AltContact) n->AltContact(*a.AltContact);
  if (a.AltPhone) n->AltPhone(*a.AltPhone);
  if (a.CompanyName) n->CompanyName(*a.CompanyName);
  if (a.Contact) n->Contact(*a.Contact);
  if (a.Email) n->Email(*a.Email);
  if (a.Fax) n->Fax(*a.Fax);
  if (a.FirstName) n->FirstName(*a.FirstName);
  n->SetIsActiveInternal(a.IsActive.value_or(true));
  if (a.LastName) n->LastName(*a.LastName);
  if (a.MiddleName) n->MiddleName(*a.MiddleName);
  if (a.Phone) n->Phone(*a.Phone);
  if (a.Salutation) n->Salutation(*a.Salutation);
  FillAddressLines(*n->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity, a.AddressState,
                                   a.AddressPostalCode, a.AddressCountry});
  FinishAdd(n);
  return n;
}

}  // namespace brindlet

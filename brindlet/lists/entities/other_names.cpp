#include "brindlet/lists/entities/other_names.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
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
  p.refusal = RefusalReading::AfterMarker;
  p.activeQuery = ActiveQueryForm::SingleWithMax;
  p.activeQueryEmptiesFirst = true;
  // The record does not report a changed address; without this the change would be lost.
  p.addressChangeModifies = true;
  return p;
}

// The arguments in call order; those the Add does not treat itself go to the other name's
// own setters.
const AddArgTable<OtherNamesAddArgs>& AddArgs() {
  using A = OtherNamesAddArgs;
  using R = OtherName;
  static const AddArgTable<A> kAdd = {
      {"Name", &A::Name},
      SetArg("CompanyName", &A::CompanyName, &R::CompanyName),
      SetArg("AccountNumber", &A::AccountNumber, &R::AccountNumber),
      SetArg("AltContact", &A::AltContact, &R::AltContact),
      SetArg("AltPhone", &A::AltPhone, &R::AltPhone),
      SetArg("Contact", &A::Contact, &R::Contact),
      SetArg("Email", &A::Email, &R::Email),
      SetArg("Fax", &A::Fax, &R::Fax),
      SetArg("FirstName", &A::FirstName, &R::FirstName),
      SetArg("MiddleName", &A::MiddleName, &R::MiddleName),
      SetArg("LastName", &A::LastName, &R::LastName),
      SetArg("Phone", &A::Phone, &R::Phone),
      SetArg("Salutation", &A::Salutation, &R::Salutation),
      {"AddressLine1", &A::AddressLine1},
      {"AddressLine2", &A::AddressLine2},
      {"AddressLine3", &A::AddressLine3},
      {"AddressCity", &A::AddressCity},
      {"AddressState", &A::AddressState},
      {"AddressPostalCode", &A::AddressPostalCode},
      {"AddressCountry", &A::AddressCountry},
      {"IsActive", &A::IsActive, Variant(true)},
  };
  return kAdd;
}

}  // namespace

// The Add's arguments, shared with its late-bound member.
const AddArgTable<OtherNamesAddArgs>& OtherNamesAddArgTable() { return AddArgs(); }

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
  detail::StoreOf(*n).StoreText(kFieldName, a.Name.value_or(""));
  AddArgs().Apply(*n, a);
  detail::StoreOf(*n).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  FillAddressLines(*n->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity, a.AddressState,
                                   a.AddressPostalCode, a.AddressCountry});
  FinishAdd(n);
  return n;
}

}  // namespace brindlet

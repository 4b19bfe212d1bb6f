/*
 * Sets up the vendor list collection: MakePolicy fixes how the collection queries and commits
 * vendors, and Vendors::Add builds a new Vendor from optional arguments. The argument table is
 * built once, and Add applies each present argument through the vendor's setters in table order.
 */
#include "brindlet/lists/entities/vendors.h"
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
  p.word = "Vendor";
  p.queryRq = "VendorQueryRq";
  p.listType = qoListVendors;
  p.objectType = qoObjectTypeVendor;
  p.freshCommitBuilder = false;
  p.refusal = RefusalReading::AfterMarker;
  // Unlike the other names, vendors use the Message form of the active query and turn on
  // balanceFilter and dateSpanSkipsNegativeBalance.
  p.activeQuery = ActiveQueryForm::Message;
  p.balanceFilter = true;
  p.dateSpanSkipsNegativeBalance = true;
  p.addressChangeModifies = true;
  return p;
}

// The arguments in call order; those the Add does not treat itself go to the vendor's
// own setters.
const AddArgTable<VendorsAddArgs>& AddArgs() {
  using A = VendorsAddArgs;
  using R = Vendor;
  // CreditLimit and IsActive carry default values; Name and the address lines name no setter, and
  // Add stores them itself.
  static const AddArgTable<A> kAdd = {
      {"Name", &A::Name},
      SetArg("CompanyName", &A::CompanyName, &R::CompanyName),
      SetArg("VendorType", &A::VendorType, &R::VendorType),
      SetArg("NameOnCheck", &A::NameOnCheck, &R::NameOnCheck),
      SetArg("Terms", &A::Terms, &R::Terms),
      SetArg("CreditLimit", &A::CreditLimit, &R::CreditLimit, Variant(Currency())),
      SetArg("TaxId", &A::TaxId, &R::TaxId),
      SetArg("OpeningBalance", &A::OpeningBalance, &R::OpeningBalance),
      SetArg("OpeningBalanceDate", &A::OpeningBalanceDate, &R::OpeningBalanceDate),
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
      SetArg("EligibleFor1099", &A::EligibleFor1099, &R::EligibleFor1099),
      {"IsActive", &A::IsActive, Variant(true)},
  };
  return kAdd;
}

}  // namespace

// The Add's arguments, shared with its late-bound member.
const AddArgTable<VendorsAddArgs>& VendorsAddArgTable() { return AddArgs(); }

const ListPolicy& Vendors::Policy() {
  // Built once, on the first call; every Vendors collection shares it.
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Vendors::Vendors() : ListCollection(Policy()) {}

const ClassInfo& Vendors::GetClassInfo() const { return VendorsTypeInfo(); }

// Example: Add({}) gives an active vendor with an empty name and every other field at its initial
// value.
Ref<Vendor> Vendors::Add(const VendorsAddArgs& a) {
  auto v = std::make_shared<Vendor>();
  // Even a refused Add leaves the errors of the last operation behind it.
  Errors()->Clear();
  CheckMaster();
  // The name goes straight to the store, empty when absent, before the setters run.
  detail::StoreOf(*v).StoreText(kFieldName, a.Name.value_or(""));
  AddArgs().Apply(*v, a);
  // The seven lines are passed in Line1, Line2, Line3, City, State, PostalCode, Country order.
  FillAddressLines(*v->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity, a.AddressState,
                                   a.AddressPostalCode, a.AddressCountry});
  // IsActive is stored last here, after the address; an absent value means true, as in the table's
  // default.
  detail::StoreOf(*v).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  FinishAdd(v);
  // The record is returned after FinishAdd, so the caller holds the same object the collection
  // finished.
  return v;
}

}  // namespace brindlet

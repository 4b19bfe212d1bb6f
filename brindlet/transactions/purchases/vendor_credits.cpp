/*
 * Describes the vendor credit collection to the transaction collection engine and adds new vendor
 * credits to it. Policy is built once and handed to the base constructor. Add takes a fresh record
 * from NewForAdd, fills it from the arguments and appends it.
 */
#include "brindlet/transactions/purchases/vendor_credits.h"

#include "brindlet/core/clock.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/purchases/purchase_type_info.h"

namespace brindlet {

const TxnPolicy& VendorCredits::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "VendorCredit";
    p.objectType = qoObjectTypeVendorCredit;
    p.queryRq = "VendorCreditQueryRq";
    p.validateEntry = FailedMemberEntry::Nothing;
    p.make = &NewTxnOf<VendorCredit>;
    return p;
  }();
  return policy;
}

VendorCredits::VendorCredits() : TxnCollectionOf(Policy()) {}

const ClassInfo& VendorCredits::GetClassInfo() const { return VendorCreditsTypeInfo(); }

Ref<VendorCredit> VendorCredits::Add(VendorCreditsAddArgs& a) {
  auto credit = std::static_pointer_cast<VendorCredit>(NewForAdd());
  // A missing or zero date becomes today's date and is written back into the arguments, so an
  // empty TxnDate reads Today() after the call.
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  credit->Memo(a.Memo.value_or(""));
  credit->RefNumber(a.RefNumber.value_or(""));
  // An absent or empty vendor is skipped, and the record keeps no vendor.
  if (!a.Vendor.value_or("").empty()) credit->Vendor(*a.Vendor);
  // The dereference relies on the step above having filled any missing date.
  credit->TxnDate(*a.TxnDate);
  AppendAdded(credit);
  return credit;
}

namespace {
// Registers the collection under its type information during static initialisation.
const CollectionRegistrar<VendorCredits> registrar(VendorCreditsTypeInfo());
}  // namespace

}  // namespace brindlet

#include "brindlet/transactions/purchases/bills.h"

#include "brindlet/core/clock.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/purchases/purchase_type_info.h"

namespace brindlet {

const TxnPolicy& Bills::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "Bill";
    p.objectType = qoObjectTypeBill;
    p.queryRq = "BillQueryRq";
    p.paidStatus = true;
    p.validateEntry = FailedMemberEntry::Key;
    p.make = &NewTxnOf<Bill>;
    return p;
  }();
  return policy;
}

Bills::Bills() : TxnCollectionOf(Policy()) {}

const ClassInfo& Bills::GetClassInfo() const { return BillsTypeInfo(); }

// Without a due date the bill's follows its transaction date: the date the terms give for it, or
// without terms the company's days for bills after it (none while those are unknown), and the
// caller learns the date it starts from. Terms the caller names go in after the vendor, so that
// they are the bill's whatever terms the vendor has; a due date given goes in last, so that it
// stays as given whatever the terms.
Ref<Bill> Bills::Add(BillsAddArgs& a) {
  auto bill = std::static_pointer_cast<Bill>(NewForAdd());
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  const bool dueGiven = !a.DueDate.value_or(Date()).IsZero();
  if (!dueGiven) a.DueDate = a.TxnDate;
  bill->Memo(a.Memo.value_or(""));
  bill->RefNumber(a.RefNumber.value_or(""));
  bill->TxnDate(*a.TxnDate);
  if (!a.Vendor.value_or("").empty()) bill->Vendor(*a.Vendor);
  if (!a.Terms.value_or("").empty()) bill->Terms(*a.Terms);
  if (dueGiven) bill->DueDate(*a.DueDate);
  AppendAdded(bill);
  return bill;
}

namespace {
const CollectionRegistrar<Bills> registrar(BillsTypeInfo());
}  // namespace

}  // namespace brindlet

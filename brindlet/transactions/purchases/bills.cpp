#include "brindlet/transactions/purchases/bills.h"

#include "brindlet/core/clock.h"
#include "brindlet/engine/record_members.h"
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

// The due date goes in before terms and vendor, so that only a term that resolves replaces it.
Ref<Bill> Bills::Add(BillsAddArgs& a) {
  auto bill = std::static_pointer_cast<Bill>(NewForAdd());
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  if (a.DueDate.value_or(Date()).IsZero()) a.DueDate = Today();
  bill->DueDate(*a.DueDate);
  bill->Memo(a.Memo.value_or(""));
  bill->RefNumber(a.RefNumber.value_or(""));
  bill->TxnDate(*a.TxnDate);
  if (!a.Terms.value_or("").empty()) bill->Terms(*a.Terms);
  if (!a.Vendor.value_or("").empty()) bill->Vendor(*a.Vendor);
  AppendAdded(bill);
  return bill;
}

namespace {
const CollectionRegistrar<Bills> registrar(BillsTypeInfo());
}  // namespace

}  // namespace brindlet

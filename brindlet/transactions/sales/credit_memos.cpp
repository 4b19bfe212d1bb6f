#include "brindlet/transactions/sales/credit_memos.h"

#include "brindlet/core/address.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/sales/sales_kinds_type_info.h"

namespace brindlet {

const TxnPolicy& CreditMemos::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "CreditMemo";
    p.objectType = qoObjectTypeCreditMemo;
    p.queryRq = "CreditMemoQueryRq";
    p.voids = true;
    p.linkedTxns = true;
    p.make = &NewTxnOf<CreditMemo>;
    return p;
  }();
  return policy;
}

CreditMemos::CreditMemos() : TxnCollectionOf(Policy()) {}

const ClassInfo& CreditMemos::GetClassInfo() const { return CreditMemosTypeInfo(); }

// Every value goes through the credit memo's own setter; the account only when given, and the
// dates, FOB and ship method whatever they are (a zero date stays out of the add body).
Ref<CreditMemo> CreditMemos::Add(const CreditMemosAddArgs& a) {
  auto memo = std::static_pointer_cast<CreditMemo>(NewForAdd());
  if (!a.ARAccount.value_or("").empty()) memo->ARAccount(*a.ARAccount);
  if (!a.Customer.value_or("").empty()) memo->Customer(*a.Customer);
  memo->RefNumber(a.RefNumber.value_or(""));
  if (!a.TxnDate.value_or(Date()).IsZero()) memo->TxnDate(*a.TxnDate);
  FillBillAndShip(*memo->BillTo(), memo->ShipTo().get(), a);
  memo->Class(a.Class.value_or(""));
  memo->CustomerMessage(a.CustomerMessage.value_or(""));
  memo->DueDate(a.DueDate.value_or(Date()));
  memo->FOB(a.FOB.value_or(""));
  memo->IsPending(a.IsPending.value_or(false));
  memo->IsToBePrinted(a.IsToBePrinted.value_or(false));
  memo->Memo(a.Memo.value_or(""));
  memo->PONumber(a.PONumber.value_or(""));
  memo->SalesRep(a.SalesRep.value_or(""));
  memo->ShipDate(a.ShipDate.value_or(Date()));
  memo->ShipMethod(a.ShipMethod.value_or(""));
  AppendAdded(memo);
  return memo;
}

namespace {
const CollectionRegistrar<CreditMemos> registrar(CreditMemosTypeInfo());
}  // namespace

}  // namespace brindlet

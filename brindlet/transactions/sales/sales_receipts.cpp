/*
 * Implements the sales receipts collection. Its policy allows voids but sets neither linked
 * transactions nor paid status. Add makes a receipt, sets the customer and then each value through
 * the receipt's setters, and appends the receipt.
 */
#include "brindlet/transactions/sales/sales_receipts.h"

#include "brindlet/core/address.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/sales/sales_kinds_type_info.h"

namespace brindlet {

const TxnPolicy& SalesReceipts::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "SalesReceipt";
    p.objectType = qoObjectTypeSalesReceipt;
    p.queryRq = "SalesReceiptQueryRq";
    p.voids = true;
    p.make = &NewTxnOf<SalesReceipt>;
    return p;
  }();
  return policy;
}

SalesReceipts::SalesReceipts() : TxnCollectionOf(Policy()) {}

const ClassInfo& SalesReceipts::GetClassInfo() const { return SalesReceiptsTypeInfo(); }

// Every value goes through the receipt's own setter; the address parts, dates, FOB and ship
// method whatever they are, so the customer's addresses give way to the ones given.
Ref<SalesReceipt> SalesReceipts::Add(const SalesReceiptsAddArgs& a) {
  // The cast is unchecked and relies on the policy's make producing a SalesReceipt.
  auto receipt = std::static_pointer_cast<SalesReceipt>(NewForAdd());
  // The customer comes first, so the given addresses written after it replace the copied ones.
  if (!a.Customer.value_or("").empty()) receipt->Customer(*a.Customer);
  receipt->CheckNumber(a.CheckNumber.value_or(""));
  receipt->DepositToAccount(a.DepositToAccount.value_or(""));
  receipt->PaymentMethod(a.PaymentMethod.value_or(""));
  receipt->RefNumber(a.RefNumber.value_or(""));
  if (!a.TxnDate.value_or(Date()).IsZero()) receipt->TxnDate(*a.TxnDate);
  FillBillAndShip(*receipt->BillTo(), receipt->ShipTo().get(), a);
  receipt->Class(a.Class.value_or(""));
  receipt->CustomerMessage(a.CustomerMessage.value_or(""));
  // An absent due date puts a zero date. The add body's DateIfSet step then leaves that date out
  // of the request.
  receipt->DueDate(a.DueDate.value_or(Date()));
  receipt->FOB(a.FOB.value_or(""));
  receipt->IsPending(a.IsPending.value_or(false));
  receipt->IsToBePrinted(a.IsToBePrinted.value_or(false));
  receipt->Memo(a.Memo.value_or(""));
  receipt->SalesRep(a.SalesRep.value_or(""));
  receipt->ShipDate(a.ShipDate.value_or(Date()));
  receipt->ShipMethod(a.ShipMethod.value_or(""));
  AppendAdded(receipt);
  return receipt;
}

namespace {
// Registers the collection under its type info during static initialization.
const CollectionRegistrar<SalesReceipts> registrar(SalesReceiptsTypeInfo());
}  // namespace

}  // namespace brindlet

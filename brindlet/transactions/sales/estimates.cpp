#include "brindlet/transactions/sales/estimates.h"

#include "brindlet/core/address.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/sales/sales_type_info.h"

namespace brindlet {

const TxnPolicy& Estimates::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "Estimate";
    p.objectType = qoObjectTypeEstimate;
    p.queryRq = "EstimateQueryRq";
    p.voids = false;
    p.make = &NewTxnOf<Estimate>;
    return p;
  }();
  return policy;
}

Estimates::Estimates() : TxnCollectionOf(Policy()) {}

const ClassInfo& Estimates::GetClassInfo() const { return EstimatesTypeInfo(); }

// Every value goes through the estimate's own setter; the due date is always set, so the one
// a customer's terms gave is replaced (by no date when none is given).
Ref<Estimate> Estimates::Add(const EstimatesAddArgs& a) {
  auto estimate = std::static_pointer_cast<Estimate>(NewForAdd());
  if (!a.Customer.value_or("").empty()) estimate->Customer(*a.Customer);
  estimate->RefNumber(a.RefNumber.value_or(""));
  if (!a.TxnDate.value_or(Date()).IsZero()) estimate->TxnDate(*a.TxnDate);
  FillBillAndShip(*estimate->BillTo(), nullptr, a);
  estimate->Class(a.Class.value_or(""));
  estimate->CustomerMessage(a.CustomerMessage.value_or(""));
  estimate->DueDate(a.DueDate.value_or(Date()));
  estimate->FOB(a.FOB.value_or(""));
  estimate->IsToBePrinted(a.IsToBePrinted.value_or(false));
  estimate->Memo(a.Memo.value_or(""));
  estimate->PONumber(a.PONumber.value_or(""));
  estimate->SalesRep(a.SalesRep.value_or(""));
  AppendAdded(estimate);
  return estimate;
}

namespace {
const CollectionRegistrar<Estimates> registrar(EstimatesTypeInfo());
}  // namespace

}  // namespace brindlet

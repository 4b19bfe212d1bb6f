/*
 * Describes the payment collection to the transaction collection engine and builds payments for
 * Add from its optional arguments.
 */
#include "brindlet/transactions/payments/receive_payments.h"

#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/payments/payments_type_info.h"

namespace brindlet {

const TxnPolicy& ReceivePayments::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "ReceivePayment";
    p.objectType = qoObjectTypeReceivePayment;
    p.queryRq = "ReceivePaymentQueryRq";
    p.voids = false;
    p.make = &NewTxnOf<ReceivePayment>;
    return p;
  }();
  return policy;
}

ReceivePayments::ReceivePayments() : TxnCollectionOf(Policy()) {}

const ClassInfo& ReceivePayments::GetClassInfo() const { return ReceivePaymentsTypeInfo(); }

// Customer and date are put only when given non-empty or non-zero, so an absent date keeps its
// creation default. The other reference names go through even when empty, which their setters
// ignore. A put that raises, such as a negative Total, leaves the payment unappended.
Ref<ReceivePayment> ReceivePayments::Add(const ReceivePaymentsAddArgs& a) {
  auto payment = std::static_pointer_cast<ReceivePayment>(NewForAdd());
  if (!a.Customer.value_or("").empty()) payment->Customer(*a.Customer);
  payment->DepositToAccount(a.DepositToAccount.value_or(""));
  payment->PaymentMethod(a.PaymentMethod.value_or(""));
  payment->RefNumber(a.RefNumber.value_or(""));
  if (!a.TxnDate.value_or(Date()).IsZero()) payment->TxnDate(*a.TxnDate);
  payment->Memo(a.Memo.value_or(""));
  payment->Total(a.Total.value_or(Currency()));
  payment->IsAutoApply(a.IsAutoApply.value_or(false));
  AppendAdded(payment);
  return payment;
}

namespace {
const CollectionRegistrar<ReceivePayments> registrar(ReceivePaymentsTypeInfo());
}  // namespace

}  // namespace brindlet

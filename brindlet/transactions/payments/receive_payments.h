#pragma once
// ReceivePayments: the payments received from customers, on the transaction collection engine.
// The package never voids them; a payment read from an answer joins under its TxnID.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/payments/receive_payment.h"

namespace brindlet {

struct ReceivePaymentsAddArgs {
  std::optional<std::string> Customer{};
  std::optional<std::string> RefNumber{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> DepositToAccount{};
  std::optional<std::string> PaymentMethod{};
  std::optional<std::string> Memo{};
  std::optional<Currency> Total{};
  std::optional<bool> IsAutoApply{};
};

class ReceivePayments : public TxnCollectionOf<ReceivePayment> {
 public:
  ReceivePayments();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // The applications follow through the new payment's AppliedToTxns, each measured against the
  // Total given here.
  Ref<ReceivePayment> Add(const ReceivePaymentsAddArgs& args = {});
};

}  // namespace brindlet

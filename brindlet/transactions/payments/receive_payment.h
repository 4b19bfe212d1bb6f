#pragma once
// Received payment: money a customer paid, deposited to an account and applied to the
// customer's open transactions (each application with its discount and the credits taken
// from credit memos), or left to the package to apply (IsAutoApply). It keeps what is left of
// the payment and of the applied credit memos; an application that would take more than the
// payment's total is refused.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/payments/receive_payment_fields.def"

namespace brindlet {

class ReceivePayment : public TxnRecord {
 public:
  // The payment's own fields, after the head (receive_payment_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_RECEIVE_PAYMENT_FIELDS, kTxnHeadFields) };
  static constexpr size_t kAppliedSlot = 0;

  ReceivePayment();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Looked up: an empty name changes nothing; nothing is copied from the customer.
  std::string Customer() const { return RefName(kCustomer); }
  void Customer(const std::string& name);
  // Looked up as accounts; the type of the receivables account is checked by Validate.
  std::string ARAccount() const { return RefName(kARAccount); }
  void ARAccount(const std::string& name);
  std::string DepositToAccount() const { return RefName(kDepositToAccount); }
  void DepositToAccount(const std::string& name);
  std::string PaymentMethod() const { return RefName(kPaymentMethod); }
  void PaymentMethod(const std::string& name);
  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  // Taken in any state. On a payment still to be sent it recomputes what is unused, measuring
  // the applications against it: a total below them is refused as an application beyond it is,
  // and the payment keeps the total it had. A total below zero is refused as such.
  Currency Total() const { return CurrencyValue(kTotal); }
  void Total(Currency value) { SetCurrency(kTotal, value); }
  // What the applications leave of Total; discounts and credits are not taken from it.
  Currency UnusedPayment() const { return CurrencyValue(kUnusedPayment); }
  Currency UnusedCredit() const { return CurrencyValue(kUnusedCredit); }
  bool IsAutoApply() const { return Bool(kIsAutoApply); }
  void IsAutoApply(bool value) { SetBool(kIsAutoApply, value); }
  qoEnumTxnState TxnState() const { return static_cast<qoEnumTxnState>(Int(kTxnState)); }
  Ref<txnAppliedTos> AppliedToTxns() { return LinesAs<txnAppliedTos>(kAppliedSlot); }

  // A parsed payment is keyed by its TxnID.
  int32_t FromDom(const XmlNode& node) override;

 protected:
  // Today's date and the company's receivables account.
  void ApplyCreationDefaults() override;
  // A total below zero.
  void CheckPut(uint16_t field, const Variant& value) const override;
  void OnAmountChange() override;

 private:
  void RecalcUnusedCredit(Currency credits);
};

}  // namespace brindlet

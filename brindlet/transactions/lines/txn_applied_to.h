#pragma once
// Payment applications: the open transactions a received payment is applied to, each with
// the part of the payment applied, an optional early-payment discount and its account, and
// the credits applied to the same transaction. Adds, removals and amount changes tell the
// payment through its relay, which recomputes its unused amounts.

#include <optional>
#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/lines/txn_applied_to_fields.def"
#include "brindlet/transactions/lines/txn_detail_line.h"

namespace brindlet {

namespace detail {
struct LineAccess;
}

class txnAppliedTo : public LineOf<txnAppliedTo> {
 public:
  // The application's fields (txn_applied_to_fields.def).
  enum Field : uint16_t { BRINDLET_APPLIED_TO_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  // What the package reports of the transaction paid; stored in any state.
  std::string TxnID() const { return Text(kTxnID); }
  void TxnID(std::string value) { SetText(kTxnID, std::move(value)); }
  qoEnumListObjectType TxnType() const { return static_cast<qoEnumListObjectType>(Int(kTxnType)); }
  void TxnType(qoEnumListObjectType value) { SetInt(kTxnType, value); }
  Date TxnDate() const { return DateValue(kTxnDate); }
  void TxnDate(Date value) { SetDate(kTxnDate, value); }
  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  Currency BalanceRemaining() const { return CurrencyValue(kBalanceRemaining); }
  void BalanceRemaining(Currency value) { SetCurrency(kBalanceRemaining, value); }
  // The discount raises no event: the payment sees it at the next amount change.
  Currency DiscountAmount() const { return CurrencyValue(kDiscountAmount); }
  void DiscountAmount(Currency value) { SetCurrency(kDiscountAmount, value); }

  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetAmount(value); }
  // Must name an expense, income, other expense or other income account; the empty name
  // leaves the discount account as it was.
  std::string DiscountAccount() const { return RefName(kDiscountAccount); }
  void DiscountAccount(const std::string& name);

  // The credits applied to the same transaction; created empty on first use.
  Ref<txnDetailLines> Credits();

 protected:
  void PutField(uint16_t field, const Variant& value) override;
  void SetStates(qoEnumObjectState state) override;
  void ReadPseudoField(uint16_t field, const XmlNode& child) override;
  void WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const override;
  // The application's one line slot: its credits, made empty on first use as Credits makes
  // them, so that its rules reach them as a transaction's rules reach its lines.
  brindlet::LineList& SlotLines(size_t slot) const override;

 private:
  friend class txnAppliedTos;
  friend struct detail::LineAccess;
  // Whether any credit was applied, without making the list of them.
  bool HasCredits() const { return credits_ && credits_->Count() > 0; }

  mutable Ref<txnDetailLines> credits_;
};

struct txnAppliedTosAddArgs {
  std::optional<std::string> TxnID{};
  std::optional<Currency> PaymentAmount{};
  std::optional<Currency> DiscountAmount{};
  std::optional<std::string> DiscountAccount{};
};

class txnAppliedTos : public LineListOf<txnAppliedTo> {
 public:

  Ref<txnAppliedTo> Add(const txnAppliedTosAddArgs& args = {});
  Currency Total() const { return Sum(txnAppliedTo::kAmount); }
  Currency TotalDiscounts() const { return Sum(txnAppliedTo::kDiscountAmount); }
  // The amounts of every credit of every application.
  Currency TotalCredits() const;
};

}  // namespace brindlet

#pragma once
// Bill payment lines: the invoices, credit memos and journal entries the package reports
// against a bill or vendor credit, with the amount of each applied. Filled by parsing only,
// written back only into the owner's saved record image; they take no part in totals and
// raise nothing.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/lines/txn_payment_line_fields.def"

namespace brindlet {

class txnPaymentLine : public LineOf<txnPaymentLine> {
 public:
  // The payment line's fields (txn_payment_line_fields.def).
  enum Field : uint16_t { BRINDLET_PAYMENT_LINE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  // Every put stores at once, in any state.
  std::string TxnID() const { return Text(kTxnID); }
  // Any code is taken; one outside the table fails only when the line is written.
  qbEnumTxnPaymentType TxnType() const { return static_cast<qbEnumTxnPaymentType>(Int(kTxnType)); }
  void TxnType(int32_t value) { SetInt(kTxnType, value); }
  Date TxnDate() const { return DateValue(kTxnDate); }
  void TxnDate(Date value) { SetDate(kTxnDate, value); }
  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  Currency TotalAmount() const { return CurrencyValue(kTotalAmount); }
  void TotalAmount(Currency value) { SetCurrency(kTotalAmount, value); }
  Currency AppliedAmount() const { return CurrencyValue(kAppliedAmount); }
  void AppliedAmount(Currency value) { SetCurrency(kAppliedAmount, value); }
};

class txnPaymentLines : public LineListOf<txnPaymentLine> {
 public:
};

}  // namespace brindlet

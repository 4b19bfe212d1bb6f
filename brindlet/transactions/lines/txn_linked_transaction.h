#pragma once
// Linked transactions: the payments, credits, deposits and other transactions the package
// has linked to an invoice or credit memo. The package reports them; the list is filled by
// parsing only and written back only into the owner's saved record image. The list raises
// through a relay of its own that no owner handles.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/transactions/lines/txn_linked_transaction_fields.def"

namespace brindlet {

class txnLinkedTransaction : public LineOf<txnLinkedTransaction> {
 public:
  // The linked transaction's fields (txn_linked_transaction_fields.def).
  enum Field : uint16_t { BRINDLET_LINKED_TXN_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  std::string TxnID() const { return Text(kTxnID); }
  void TxnID(std::string value) { SetText(kTxnID, std::move(value)); }
  // A kind the package names but the table lacks reads as 0.
  qbEnumLinkedTxnType TxnType() const { return static_cast<qbEnumLinkedTxnType>(Int(kTxnType)); }
  Date TxnDate() const { return DateValue(kTxnDate); }
  std::string RefNumber() const { return Text(kRefNumber); }
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetAmount(value); }
};

class txnLinkedTransactions : public LineListOf<txnLinkedTransaction> {
 public:
};

}  // namespace brindlet

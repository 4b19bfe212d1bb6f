#pragma once
// Credits of a payment application: the credit transactions (credit memos and the like)
// applied to the same transaction as the payment, written as SetCredit elements of the
// application. Credits take every value as it comes and raise nothing; the application's
// validation catches a credit repeated next to itself.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/lines/txn_detail_line_fields.def"

namespace brindlet {

class txnDetailLine : public LineOf<txnDetailLine> {
 public:
  // The credit's fields (txn_detail_line_fields.def).
  enum Field : uint16_t { BRINDLET_DETAIL_LINE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  std::string CreditTxnID() const { return Text(kCreditTxnID); }
  void CreditTxnID(std::string value) { SetText(kCreditTxnID, std::move(value)); }
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetCurrency(kAmount, value); }
  // True for every credit a list made; nothing else reads it.
  bool AsCredit() const { return Bool(kAsCredit); }
  void AsCredit(bool value) { SetBool(kAsCredit, value); }
};

class txnDetailLines : public LineListOf<txnDetailLine> {
 public:

  // Appends a credit; no value is refused and no event raised.
  Ref<txnDetailLine> AddCredit(std::string CreditTxnID = "", Currency AppliedAmount = Currency());

 private:
  // The application holding the credits reads them and sets their states; its list totals them.
  friend class txnAppliedTo;
  friend class txnAppliedTos;
};

}  // namespace brindlet

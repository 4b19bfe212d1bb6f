#pragma once
// JournalEntry: a general journal entry: a date, an entry number, a memo and debit and credit
// lines that must balance. It can only be added: every field but UserData is set while the
// entry is New. Its lines raise no events; the one derived value, RemainingAmount, is worked
// out when asked.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/transactions/journal/journal_entry_fields.def"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/lines/journal_entry_line.h"

namespace brindlet {

class JournalEntry : public TxnRecord {
 public:
  // The entry's own fields, after the head (journal_entry_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_JOURNAL_ENTRY_FIELDS, kTxnHeadFields) };

  JournalEntry();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  // The lines: an entry read without them fetches them first.
  Ref<JournalEntryLines> Lines();
  // Debits less credits over every line, blank ones included: 0 for a balanced entry.
  Currency RemainingAmount() const;
};

}  // namespace brindlet

#pragma once
// Journal entry lines: each debits or credits one account, optionally naming an entity and
// a class. A line looks its account, class and entity up when they are set, and its
// validation applies the account-type rules: payables need a vendor, receivables a
// customer, and non-posting accounts are refused. Lines raise no events; the journal
// entry writes its debit lines before its credit lines.

#include <optional>
#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/lines/journal_entry_line_fields.def"

namespace brindlet {

namespace detail {
struct LineAccess;
}

class JournalEntryLine : public LineOf<JournalEntryLine> {
 public:
  // The line's fields (journal_entry_line_fields.def).
  enum Field : uint16_t { BRINDLET_JOURNAL_ENTRY_LINE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  static const LineKind& Kind();
  static const ClassInfo& TypeInfo();
  static const LineListPolicy& ListPolicy();
  static const ClassInfo& ListTypeInfo();

  // IsDebit, Amount and Memo store in any state.
  bool IsDebit() const { return Bool(kIsDebit); }
  void IsDebit(bool value) { SetBool(kIsDebit, value); }
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetCurrency(kAmount, value); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  // New lines only; a name that the package's list lacks raises and the line keeps its
  // former value. The empty name leaves the line without one, without a lookup.
  std::string Account() const { return RefName(kAccount); }
  void Account(const std::string& name);
  std::string Class() const { return RefName(kClass); }
  void Class(const std::string& name);
  std::string Entity() const { return RefName(kEntity); }
  void Entity(const std::string& name);

 protected:
  void PutField(uint16_t field, const Variant& value) override;
  std::string_view ElementName(bool bRet) const override;

 private:
  friend class JournalEntryLines;  // writes its debit lines before its credit lines
};

struct JournalEntryLinesAddArgs {
  std::optional<std::string> Account{};
  std::optional<Currency> Amount{};
  std::optional<bool> IsDebit{};
  std::optional<std::string> Class{};
  std::optional<std::string> Entity{};
  std::optional<std::string> Memo{};
};

class JournalEntryLines : public LineListOf<JournalEntryLine> {
 public:

  Ref<JournalEntryLine> Add(const JournalEntryLinesAddArgs& args = {});

 protected:
  // Every debit line in order, then every credit line in order.
  int32_t XMLInsert(XMLBLDR& bldr, bool bRet) override;

 private:
  friend struct detail::LineAccess;
  // --- Internal members the journal entry reaches through detail::LineAccess ---------------
  // Reads a JournalDebitLine (IsDebit true) or JournalCreditLine element into a new line.
  int32_t AddFromDom(bool IsDebit, const XmlNode& node);
};

}  // namespace brindlet

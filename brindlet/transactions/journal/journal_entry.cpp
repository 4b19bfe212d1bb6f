#include "brindlet/transactions/journal/journal_entry.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/journal/journal_type_info.h"
#include "brindlet/transactions/lines/detail/line_access.h"
#include "brindlet/transactions/lines/journal_entry_line.h"

namespace brindlet {
namespace {

using W = WriteForm;
using J = JournalEntry;
constexpr size_t kLinesSlot = 0;

// Debit lines are read into the slot's plain element, credit lines into its second one.
void ReadLine(LineList& list, const XmlNode& element, bool credit) {
  detail::LineAccess::AddFromDom(static_cast<JournalEntryLines&>(list), !credit, element);
}

bool Blank(const LineRecord& record) {
  const auto& line = static_cast<const JournalEntryLine&>(record);
  return line.Memo().empty() && line.Entity().empty() && line.Class().empty() && line.Account().empty() &&
         line.Amount().Raw() == 0;
}

// Every line counts toward the balance; the used ones validate themselves. The blank lines
// behind the last used one then go (the slot's `blank`); an entry without a used line keeps
// its blank lines.
void CheckLines(detail::FieldView entry) {
  qcErrors& errors = *entry.Errors();
  const std::string_view list = entry.FieldName(LinesField(kLinesSlot, false));
  Currency balance;
  bool used = false;
  for (int32_t i = 1; i <= entry.Lines(kLinesSlot).Count(); ++i) {
    const auto& line = entry.LineAt<JournalEntryLine>(kLinesSlot, i);
    balance = line.IsDebit() ? balance - line.Amount() : balance + line.Amount();
    if (Blank(line)) continue;
    used = true;
    if (!entry.ValidateLine(kLinesSlot, i)) errors.Add(kErrValidateFailed, LinePath(list, i), kMsgValidateFailed);
  }
  if (balance.Raw() != 0) errors.Add(kErrJournalUnbalanced, std::string(list), kMsgJournalUnbalanced);
  if (!used) errors.Add(kErrNoLineItems, std::string(list), kMsgNoLineItems);
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeJournalEntry;
  k.masterName = "JournalEntries";
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_JOURNAL_ENTRY_FIELDS));
  k.elements.push_back(LineElement("JournalDebitLine", kLinesSlot));
  k.elements.push_back(LineElement("JournalCreditLine", kLinesSlot, true));

  // The package takes the debit lines first, then the credit lines (the list writes them so).
  const std::vector<WriteStep> head = {
      {kTxnDate, W::Date}, {J::kRefNumber, W::Text}, {J::kMemo, W::Text}};
  k.addBody = head;
  k.addBody.push_back(LinesStep(kLinesSlot, false));
  // The lines in their image form: the same elements, each reference whole.
  k.image = TxnHeadImage();
  k.image.insert(k.image.end(), head.begin(), head.end());
  k.image.push_back(LinesStep(kLinesSlot, true));
  k.image.push_back(TxnUserDataStep());

  k.rules = {{RuleKind::MaxLength, J::kMemo, 4095, kErrMemoTooLong, kMsgMemoTooLong},
             {RuleKind::MaxLength, J::kRefNumber, 11, kErrEntryNumberTooLong, kMsgEntryNumberTooLong},
             {RuleKind::Custom, 0, 0, 0, {}, CheckLines}};
  k.modifyRefusal = kMsgModNotSupported;
  k.numberedKey = true;
  LineSlot lines;
  lines.name = "Lines";
  lines.make = &NewListOf<JournalEntryLines>;
  lines.relay = false;
  lines.lazy = true;
  lines.read = ReadLine;
  lines.blank = Blank;
  k.slots = {lines};
  FinishTxnKind(k, "Journal Entry");
  return k;
}

}  // namespace

const TxnKind& JournalEntry::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

JournalEntry::JournalEntry() : TxnRecord(Kind()) {}

const ClassInfo& JournalEntry::GetClassInfo() const { return JournalEntryTypeInfo(); }

Ref<JournalEntryLines> JournalEntry::Lines() { return LinesAs<JournalEntryLines>(kLinesSlot); }

Currency JournalEntry::RemainingAmount() const {
  Currency remaining;
  auto& lines = OwnLines<JournalEntryLines>(kLinesSlot);
  for (int32_t i = 1; i <= lines.Count(); ++i) {
    const JournalEntryLine& line = *lines.Item(i);
    remaining = line.IsDebit() ? remaining + line.Amount() : remaining - line.Amount();
  }
  return remaining;
}

}  // namespace brindlet

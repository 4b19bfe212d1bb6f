#pragma once
// A transaction kind described as data: the record kind (fields, elements, add body, record
// image, rules) with the head every transaction shares, and the line slots: the line lists a
// record of the kind owns, with how each is read, wired, written, reset and trimmed. The
// transaction record (txn_record.h) does the work from this table.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/txn_head.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class FieldRecord;
class LineList;
class LineRecord;
class XmlNode;

// The element of a line (group: a group line) read into slot `slot`.
inline ElementDef LineElement(std::string_view element, size_t slot, bool group = false) {
  ElementDef e;
  e.element = element;
  e.field = LinesField(slot, group);
  return e;
}
// Writes the lines of a slot: the add form in add bodies, the record-image form in images.
inline WriteStep LinesStep(size_t slot, bool image) {
  WriteStep s;
  s.field = LinesField(slot, image);
  s.form = WriteForm::Custom;
  return s;
}

struct LineSlot {
  std::string_view name;  // the getter ("ItemLines")
  Ref<LineList> (*make)() = nullptr;
  bool relay = true;        // the list gets the record's event relay
  bool lazy = false;        // its getter fetches the lines of a record parsed without them
  bool newOnLoad = false;   // a record loaded from a saved file sets the list and its lines New
  // What a list loaded from a saved file has done to it before its getter first hands it out:
  // a saved image leaves out what the list works out itself (the item lines' totalling walk
  // sets a group's amount, which files written before kept nowhere). False: not yet done (the
  // walk needs the package), tried again by the next read. Null: nothing.
  bool (*settleLoaded)(LineList& list) = nullptr;
  // Reads one element into the list; null reads it with the list's AddFromDom (group elements
  // need a reader of the family).
  void (*read)(LineList& list, const XmlNode& element, bool group) = nullptr;
  // Validation walks the lines whose family says when a line is used; null: not walked.
  bool (*used)(const LineRecord& line) = nullptr;
  // Lines the kind's own rule walks (it validates those that are not blank): once the rules
  // ran, the blank lines behind the last line that is not blank go; all stay while every line
  // is blank. Null: none go.
  bool (*blank)(const LineRecord& line) = nullptr;
  // What the owner gives a list of a relay slot for the lines an Add makes, given before the
  // list's first Add (or when the owner goes while a caller holds the list), so that a record
  // read from an answer makes none of it.
  void (*wire)(detail::FieldWriter owner, LineList& list) = nullptr;
};

// The dates a kind works out from its transaction date (kNoField where the kind has none): those
// its terms give, and a date that is the transaction date itself. While such a date is one the
// terms or the record's making gave, it follows the transaction date of a record still to be
// sent; one the caller put (Add's argument or a put) stays as given, the due date until terms that
// resolve are put again. A record read from an answer or a saved file keeps the dates it was read
// with: nothing there tells which of them were given.
struct TermsDates {
  uint16_t terms = kNoField;
  uint16_t due = kNoField;
  uint16_t discountDate = kNoField;  // the last day of the early-payment discount
  // Without terms, a due date that follows is the transaction date plus the days this answers
  // (null: it stays as it is). Days it cannot tell (a company preference never read) give no due
  // date, the zero date, which the add body leaves out: the package then books its own.
  std::optional<int> (*dueDaysWithoutTerms)() = nullptr;
  // The transaction date itself while it follows it (an invoice's ship date): today's at the
  // record's making, as the transaction date is, so that a record dated otherwise is not sent
  // with the day the program ran.
  uint16_t sameDay = kNoField;
};

// TermsDates::dueDaysWithoutTerms of a kind whose transactions without terms fall due on their own
// date, as the package books an invoice or a purchase order without terms.
inline std::optional<int> DueOnTheTxnDate() { return 0; }

struct TxnKind : RecordKind {
  std::string_view masterName;  // the company's master collection of the kind ("Invoices")
  std::vector<LineSlot> slots;
  // The slot whose walk reports "at least one line item" (with the number of its lines walked)
  // when no walked slot has a line left; slots are walked in order, so it is the last walked.
  size_t countSlot = 0;
  // The kind's rules hold for a record as the package reports it too, each run by its kind as
  // for a new record; only its lines are taken as they were read.
  bool rulesOnClean = false;
  // CollectionKey is held as a number: "0" until a collection numbers the record.
  bool numberedKey = false;
  TermsDates termsDates;
};

// The head's fields with their elements and the UserData element, with which a kind's fields
// and elements begin, and the head's part of the record image. UserData ends every image.
void TxnHeadFields(RecordKind& kind);
std::vector<WriteStep> TxnHeadImage();
WriteStep TxnUserDataStep();
// Sets the kind's shared words (class and error word, the parser's "Unknown field: ") and
// finishes the table. (What the puts of the dates and of the fields the totals come from do is
// the transaction record's: TxnRecord::OnPut.)
TxnKind& FinishTxnKind(TxnKind& kind, std::string_view word);

}  // namespace brindlet

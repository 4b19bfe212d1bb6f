#pragma once
// The working state of one export and the steps every record step shares: emptying a table
// once, opening a table for new rows, filling a column by the export's cutting rule, and the
// names that an error's description is extended with.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/ado/recordset.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

class ExportRun {
 public:
  ExportRun(Ref<ado::Connection> connection, std::string table, bool append)
      : connection_(std::move(connection)), table_(std::move(table)), append_(append) {}

  const std::string& Table() const { return table_; }

  // Empties `name` once per export, before its first row; nothing in append mode.
  void ClearTable(const std::string& name);
  // A whole-table record set on `name`, ready for AddNew.
  std::unique_ptr<ado::Recordset> OpenTable(std::string_view name);
  // Adds one row to the detail table `name`, filled by `fill`, and saves it. The table's record
  // set stays open for the rest of the export: records write a row into the same few detail
  // tables again and again, and opening the table anew for each row would cost more than the
  // row. A row begun while one of the same table is still being filled gets a record set of
  // its own.
  template <class Fill>
  void AddDetailRow(const std::string& name, Fill&& fill);
  // Appends the History row; a failure is shown and leaves the export's other rows in place.
  void WriteHistory();

  // Walks the element children of a record in order, counting their positions and naming each
  // in elementName for an error's text; `fn` takes the child, its name, its rule and its text. The text
  // of a reference, an address or a detail element is left empty: their rules read the
  // element's children, and joining the texts of those would be work for nothing.
  template <class Fn>
  void WalkRecord(const XmlNode& record, Fn&& fn);

  // Names the record being written (its position among the answer's records, from 1) for
  // an error's text.
  void BeginRecord(const XmlNode& record) {
    record_ = record;
    ++recordNumber_;
  }
  // " in record 2 (TxnID 1A-99)": the record being written when an error happened, with its
  // ListID or TxnID when it has one; empty before the first record.
  std::string RecordText() const;

  // The id that detail rows carry in IDKey: set from the record's identifier elements.
  std::string recordId;
  // The kind table and element being written: only for the text of an error.
  std::string kindTable;
  std::string elementName;
  // Room for the column names and texts the column rules build. The rows of a table repeat the
  // same names, so the buffers keep their room from row to row; they belong to the run rather
  // than the thread, as reaching a thread's own storage from the library costs a call each time.
  struct Buffers {
    std::string column, otherColumn, text, stamp;
  } buffers;

 private:
  Ref<ado::Connection> connection_;
  std::string table_;
  bool append_;
  std::set<std::string> emptied_;
  std::map<std::string, std::unique_ptr<ado::Recordset>, std::less<>> details_;
  XmlNode record_;
  int32_t recordNumber_ = 0;
  std::string scratch_;  // joined texts, kept from record to record
};

// Element positions count in 16 bits: a list of 32768 or more children overflows. Counted as
// the children are written, so that the count costs no walk of its own; the export's
// transaction undoes what was written before the overflow.
class ChildPosition {
 public:
  void Next();

 private:
  int32_t position_ = 0;
};

// Gives the named column `text`, cut to the column's size when the column is a character
// column of a bounded size above 4; numbers and dates reach the database whole.
void SetCutText(ado::Field& field, std::string_view text);
inline void SetCutText(ado::Recordset& row, std::string_view column, std::string_view text) {
  SetCutText(row.Fields(column), text);
}

// `text` cut to its first `count` characters (not bytes).
std::string_view FirstCharacters(std::string_view text, size_t count);

inline bool EndsWith(std::string_view text, std::string_view tail) { return text.ends_with(tail); }

// Record children named "Notes" in any letter case are never exported.
bool IsNotes(std::string_view name);
// Element names are compared in upper case letter by letter; the names the rules look for are
// ASCII, so no other letter can match them.
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// What a record's child element becomes, decided once from its name: a row of a detail table,
// the columns of a reference or an address (whose rules read the element's children rather
// than its own text), or the column of its name filled with its text.
enum class ElementRule { Detail, Reference, Address, Text };
ElementRule RuleOf(std::string_view name);

template <class Fill>
void ExportRun::AddDetailRow(const std::string& name, Fill&& fill) {
  std::unique_ptr<ado::Recordset>& kept = details_[name];
  if (!kept) kept = OpenTable(name);
  std::unique_ptr<ado::Recordset> own;
  ado::Recordset& rs = kept->EditMode() == ado::adEditAdd ? *(own = OpenTable(name)) : *kept;
  rs.AddNew();
  fill(rs);
  rs.Update();
}

template <class Fn>
void ExportRun::WalkRecord(const XmlNode& record, Fn&& fn) {
  ChildPosition position;
  for (const XmlNode& child : record.ChildNodes()) {
    position.Next();
    if (child.NodeType() != XmlNodeType::Element) continue;
    std::string_view name = child.BaseName();
    elementName.assign(name);
    ElementRule rule = RuleOf(name);
    fn(child, name, rule, rule == ElementRule::Text ? child.TextView(scratch_) : std::string_view());
  }
}

}  // namespace brindlet

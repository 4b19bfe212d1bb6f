#pragma once
// The working state of one export and the steps every record step shares: emptying a table
// once, opening a table for new rows, filling a column by the export's cutting rule, and the
// names that an error's description is extended with.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "brindlet/export/element_plan.h"
#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/ado/recordset.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// A detail table of an export, kept open for the rest of the export: records write a row into
// the same few detail tables again and again, and opening the table anew for each row would
// cost more than the row. `plan` is the plan of its rows.
struct DetailRows {
  std::unique_ptr<ado::Recordset> rows;
  ElementPlan plan;
};

class ExportRun {
 public:
  ExportRun(Ref<ado::Connection> connection, std::string table, bool append)
      : connection_(std::move(connection)), table_(std::move(table)), append_(append) {}

  const std::string& Table() const { return table_; }

  // Empties `name` once per export, before its first row; nothing in append mode. A detail
  // table that records of other tables write too is never emptied whole: emptying the table
  // of its records removes their rows from it first.
  void ClearTable(const std::string& name);
  // A whole-table record set on `name`, ready for AddNew.
  std::unique_ptr<ado::Recordset> OpenTable(std::string_view name);

  // The detail table `name`, emptied and opened the first time it is asked for.
  DetailRows& DetailTable(const std::string& name);
  // Adds one row to `table`, filled by `fill`, and saves it. A row begun while one of the same
  // table is still being filled gets a record set of its own.
  template <class Fill>
  void AddDetailRow(DetailRows& table, Fill&& fill);
  // Appends the History row; a failure is shown and leaves the export's other rows in place.
  void WriteHistory();

  // The plan of the record rows written into `table` (the export's table, or the kind table of
  // a mixed list).
  ElementPlan& RecordPlan(const std::string& table);

  // Names the record being written (its position among the answer's records, from 1) for
  // an error's text.
  void BeginRecord(const XmlNode& record) {
    record_ = record;
    ++recordNumber_;
  }
  // The tree of the record being written, which outlives every row of the export.
  const XmlTree& Tree() const { return record_.Tree(); }
  // Where an error happened, in the subject form of error descriptions: the element being
  // written in its record, the record's ListID or TxnID when it has one and the kind table of a
  // mixed list (`element "Amount" of record 2, TxnID "1A-99"`); empty before the first record.
  std::string Place() const;

  // The element being written, only for the text of an error: a name that stays in place for
  // the rest of the export (a plan step's), so that naming each element costs no copy.
  void ElementName(const std::string& name) { element_ = &name; }

  // The id that detail rows carry in IDKey: set from the record's identifier elements.
  std::string recordId;
  // The kind table being written: only for the text of an error.
  std::string kindTable;
  // Room for the texts the column rules build. The rows of a table repeat the same names, so
  // the buffers keep their room from row to row; they belong to the run rather than the
  // thread, as reaching a thread's own storage from the library costs a call each time.
  struct Buffers {
    std::string column, text;
  } buffers;

 private:
  Ref<ado::Connection> connection_;
  std::string table_;
  bool append_;
  std::set<std::string, std::less<>> emptied_;
  std::map<std::string, DetailRows, std::less<>> details_;
  std::map<std::string, ElementPlan, std::less<>> recordPlans_;
  XmlNode record_;
  int32_t recordNumber_ = 0;
  inline static const std::string kNoElement;
  const std::string* element_ = &kNoElement;
};

// `text` cut to its first `count` characters (not bytes).
std::string_view CutCharacters(std::string_view text, size_t count);
inline std::string_view FirstCharacters(std::string_view text, size_t count) {
  return text.size() <= count ? text : CutCharacters(text, count);  // no more characters than bytes
}

// An element's text: a view into the document, which outlives every row the export writes, or
// into a buffer of the run that the next text may reuse.
struct ElementText {
  std::string_view text;
  bool inDocument = true;
};

// Gives the column `text`; a text of the document is lent to the field rather than copied.
inline void SetText(ado::Field& field, ElementText text) {
  if (text.inDocument)
    field.BorrowText(text.text);
  else
    field.Text(text.text);
}
// The same, cut to the column's size when the column is a character column of a bounded size
// above 4; numbers and dates reach the database whole.
inline void SetCutText(ado::Field& field, ElementText text) {
  int32_t size = field.DefinedSize();
  if (ado::IsBoundedCharacterType(field.Type()) && size > 4)
    text.text = FirstCharacters(text.text, static_cast<size_t>(size));
  SetText(field, text);
}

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
void ExportRun::AddDetailRow(DetailRows& table, Fill&& fill) {
  std::unique_ptr<ado::Recordset> own;
  ado::Recordset& rs =
      table.rows->EditMode() == ado::adEditAdd ? *(own = OpenTable(table.rows->TableName())) : *table.rows;
  rs.AddNew();
  fill(rs);
  rs.Update();
}

}  // namespace brindlet

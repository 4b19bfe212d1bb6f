/*
 * Turns one child element of a record into values of the row being filled, in two stages.
 * PrepareRecordChild gives an element step its role once, from the element's rule and the
 * ColumnRules, and WriteRecordChild then writes each occurrence according to that role. Column
 * positions are cached in the step the first time their name is looked up, so later records skip
 * both the lookup and the building of the name. Sales tax group references and detail elements go
 * to rows of other tables through ExportRun.
 */
#include "brindlet/export/record_columns.h"

#include <string>

#include "brindlet/core/value_forms.h"
#include "brindlet/export/detail/record_walk.h"
#include "brindlet/export/detail_tables.h"

namespace brindlet {

namespace {

constexpr size_t kFullNameLimit = 255;
const std::string kTaxGroupLineTable = "ItemSalesTaxGroupLineDetail";

// Stored in ElementStep::role by PrepareRecordChild; ReadsOwnText and WriteRecordChild branch on
// it.
enum Role : uint8_t { kColumn, kStamp, kNotes, kDetail, kReference, kTaxGroupReference, kAddress };
// What a part of a reference fills.
enum PartRole : uint8_t { kIgnored, kId, kFullName };

bool IsStamp(std::string_view name) { return name == "TimeCreated" || name == "TimeModified"; }

// The field `column` of `row`, looked up by the name `name` gives the first time.
template <class Name>
ado::Field& ColumnOf(ado::Recordset& row, size_t& column, Name&& name) {
  // The name callback runs only here, so column names built in run.buffers.column cost their work
  // once per step, not once per record.
  if (column == ElementStep::kNoColumn) column = row.FieldIndex(name());
  return row.FieldAt(column);
}

// A reference's id and full name are read from its own child elements, never by splitting
// the joined text at a blank, which would break a full name that has no id beside it.
void WriteReference(ExportRun& run, ado::Recordset& row, XmlNodeHandle ref, ElementStep& step, bool limitFullName) {
  ForEachElementStep(Pugi(ref), step.Children(), [&](pugi::xml_node c, ElementStep& part) {
    if (!part.ready) {
      // A child named ListID fills the <name>_ListID column and FullName fills <name>_FullName;
      // any other child is skipped.
      part.role = EndsWith(part.name, "ID") ? kId : EndsWith(part.name, "FullName") ? kFullName : kIgnored;
      part.ready = true;
    }
    if (part.role == kIgnored) return;
    ado::Field& field = ColumnOf(row, part.column, [&] {
      return run.buffers.column.assign(step.name).append(part.role == kId ? "_ListID" : "_FullName");
    });
    ElementText text = TextOf(c, run.Tree(), run.buffers.text);
    // limitFullName is true for a record's own row and false for tax group line rows, whose full
    // name goes through SetCutText like any other text.
    if (part.role == kFullName && limitFullName)
      SetText(field, {FirstCharacters(text.text, kFullNameLimit), text.inDocument});
    else
      SetCutText(field, text);
  });
}

void WriteTaxGroupRow(ExportRun& run, XmlNodeHandle ref, ElementStep& step) {
  // The line table is looked up once per step and kept in step.detail.
  if (!step.detail) step.detail = &run.DetailTable(kTaxGroupLineTable);
  run.AddDetailRow(*step.detail, [&](ado::Recordset& row) {
    WriteReference(run, row, ref, step, false);
    // IDKey ties the line row to its group through run.recordId, which holds whatever ListID the
    // record gave before this reference.
    row.Fields("IDKey").Text(run.recordId);
  });
}

void WriteAddress(ExportRun& run, ado::Recordset& row, XmlNodeHandle address, ElementStep& step) {
  ForEachElementStep(Pugi(address), step.Children(), [&](pugi::xml_node c, ElementStep& line) {
    ado::Field& field =
        ColumnOf(row, line.column, [&] { return run.buffers.column.assign(step.name).append("_").append(line.name); });
    SetCutText(field, TextOf(c, run.Tree(), run.buffers.text));
  });
}

}  // namespace

bool IsAddressName(std::string_view name) {
  // Example: "BillAddress" gives the tail "Address" and matches; a name of seven characters or
  // fewer is compared whole, so "Addr" fails the size check.
  std::string_view tail = name.size() > 7 ? name.substr(name.size() - 7) : name;
  if (tail.size() != 7) return false;
  for (size_t i = 0; i < 7; ++i)
    if (AsciiUpper(tail[i]) != "ADDRESS"[i]) return false;
  return true;
}

void PrepareRecordChild(ExportRun& run, ElementStep& step, const ColumnRules& rules) {
  switch (RuleOf(step.name)) {
    case ElementRule::Detail:
      step.role = kDetail;
      // Without detailsAsNamed, the table name comes from PlainDetailBase of the element and the
      // export's table.
      PrepareDetail(step, rules.detailsAsNamed ? step.name : PlainDetailBase(step.name, run.Table()));
      break;
    case ElementRule::Reference:
      step.role = rules.taxGroupReferences ? kTaxGroupReference : kReference;
      break;
    case ElementRule::Address:
      step.role = kAddress;
      break;
    case ElementRule::Text:
      step.role = IsNotes(step.name) ? kNotes : IsStamp(step.name) ? kStamp : kColumn;
      break;
  }
  step.ready = true;
}

bool ReadsOwnText(const ElementStep& step) { return step.role == kColumn || step.role == kStamp; }

void WriteRecordChild(ExportRun& run, ado::Recordset& row, XmlNodeHandle child, ElementStep& step, ElementText text,
                      const ColumnRules& rules) {
  auto ownColumn = [&]() -> ado::Field& {
    return ColumnOf(row, step.column, [&]() -> const std::string& { return step.name; });
  };
  switch (step.role) {
    case kColumn:
      // At most 255 characters are kept: a 300-character text keeps its first 255.
      if (rules.cutPlainTo255) text.text = FirstCharacters(text.text, kFullNameLimit);
      SetCutText(ownColumn(), text);
      return;
    case kStamp:
      // The time of day the package gave is kept: the columns are time stamps.
      ownColumn().Value(Variant(XmlToDate(text.text)));
      return;
    case kNotes:
      return;
    case kDetail:
      WriteDetail(run, child, step);
      return;
    case kReference:
      WriteReference(run, row, child, step, true);
      return;
    case kTaxGroupReference:
      WriteTaxGroupRow(run, child, step);
      return;
    case kAddress:
      WriteAddress(run, row, child, step);
      return;
  }
}

}  // namespace brindlet

#include "brindlet/export/record_columns.h"

#include <string>

#include "brindlet/core/value_forms.h"

namespace brindlet {

namespace {

constexpr size_t kFullNameLimit = 255;
constexpr const char* kTaxGroupLineTable = "ItemSalesTaxGroupLineDetail";

template <class Fn>
void ForEachElement(const XmlNode& parent, Fn&& fn) {
  for (const XmlNode& c : parent.ChildNodes())
    if (c.NodeType() == XmlNodeType::Element) fn(c);
}

// A reference's id and full name are read from its own child elements, never by splitting
// the joined text at a blank, which would break a full name that has no id beside it.
void WriteReference(ExportRun& run, ado::Recordset& row, const XmlNode& ref, std::string_view name,
                    bool limitFullName) {
  std::string& idColumn = run.buffers.column;
  std::string& nameColumn = run.buffers.otherColumn;
  std::string& scratch = run.buffers.text;
  ForEachElement(ref, [&](const XmlNode& c) {
    std::string_view childName = c.BaseName();
    if (EndsWith(childName, "ID")) {
      idColumn.assign(name).append("_ListID");
      SetCutText(row, idColumn, c.TextView(scratch));
    } else if (EndsWith(childName, "FullName")) {
      nameColumn.assign(name).append("_FullName");
      std::string_view text = c.TextView(scratch);
      if (limitFullName)
        row.Fields(nameColumn).Text(FirstCharacters(text, kFullNameLimit));
      else
        SetCutText(row, nameColumn, text);
    }
  });
}

void WriteTaxGroupRow(ExportRun& run, const XmlNode& ref, std::string_view name) {
  run.ClearTable(kTaxGroupLineTable);
  run.AddDetailRow(kTaxGroupLineTable, [&](ado::Recordset& row) {
    WriteReference(run, row, ref, name, false);
    row.Fields("IDKey").Text(run.recordId);
  });
}

}  // namespace

bool IsAddressName(std::string_view name) {
  std::string_view tail = name.size() > 7 ? name.substr(name.size() - 7) : name;
  if (tail.size() != 7) return false;
  for (size_t i = 0; i < 7; ++i)
    if (AsciiUpper(tail[i]) != "ADDRESS"[i]) return false;
  return true;
}

void WriteRecordColumn(ExportRun& run, ado::Recordset& row, const XmlNode& child, std::string_view name,
                       ElementRule rule, std::string_view text, const ColumnRules& rules) {
  if (rule == ElementRule::Reference) {
    if (rules.taxGroupReferences)
      WriteTaxGroupRow(run, child, name);
    else
      WriteReference(run, row, child, name, true);
  } else if (rule == ElementRule::Address) {
    std::string& column = run.buffers.column;
    std::string& scratch = run.buffers.text;
    ForEachElement(child, [&](const XmlNode& line) {
      column.assign(name).append("_").append(line.BaseName());
      SetCutText(row, column, line.TextView(scratch));
    });
  } else if (name == "TimeCreated" || name == "TimeModified") {
    row.Fields(name).Value(Variant(XmlToDate(text)));
  } else {
    if (rules.cutPlainTo255) text = FirstCharacters(text, kFullNameLimit);
    SetCutText(row, name, text);
  }
}

}  // namespace brindlet

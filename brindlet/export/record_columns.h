#pragma once
// The column rules of a record's row: how one child element of a record becomes values of the
// row being filled. A reference fills the columns <name>_ListID and <name>_FullName from its
// own ListID and FullName children; an address fills <name>_<line> for each of its lines; the
// two time stamps are stored as dates with their time of day; a detail element is a row of
// its detail table; "Notes" is never written; any other element fills the column of its name
// with its text. Inside a sales tax group, each reference is a row of the group's line table.
//
// Which of these an element follows is decided once per element name for the rows of a table
// (PrepareRecordChild), with the columns it fills looked up the first time they are filled.

#include <string_view>

#include "brindlet/export/element_plan.h"
#include "brindlet/export/export_run.h"
#include "brindlet/platform/ado/recordset.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

struct ColumnRules {
  // References become rows of the sales tax group line table instead of columns.
  bool taxGroupReferences = false;
  // Plain texts are first cut to 255 characters (the rows of the kinds of a mixed list).
  bool cutPlainTo255 = false;
  // A detail element's table is named by the element as written (the kinds of a mixed list)
  // rather than by its name without "Ret" and the shared names of purchase lines.
  bool detailsAsNamed = false;
};

// Decides what the element of `step` becomes in the rows `rules` describe.
void PrepareRecordChild(ExportRun& run, ElementStep& step, const ColumnRules& rules);
// Whether the element's own text is written (a plain column or a time stamp): the text of a
// reference, an address or a detail element is never read, as their rules read the element's
// children, and joining the texts of those would be work for nothing.
bool ReadsOwnText(const ElementStep& step);

// Writes the prepared child element `child` with its own `text` (empty unless ReadsOwnText)
// into `row`.
void WriteRecordChild(ExportRun& run, ado::Recordset& row, XmlNodeHandle child, ElementStep& step, ElementText text,
                      const ColumnRules& rules);

// True for a name whose last seven characters read "ADDRESS" in any letter case.
bool IsAddressName(std::string_view name);

}  // namespace brindlet

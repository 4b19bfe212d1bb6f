#pragma once
// The column rules of a record's row: how one child element of a record becomes values of the
// row being filled. A reference fills the columns <name>_ListID and <name>_FullName from its
// own ListID and FullName children; an address fills <name>_<line> for each of its lines; the
// two time stamps are stored as dates; any other element fills the column of its name with
// its text. Inside a sales tax group, each reference is a row of the group's line table.

#include <string_view>

#include "brindlet/export/export_run.h"
#include "brindlet/platform/ado/recordset.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

struct ColumnRules {
  // References become rows of the sales tax group line table instead of columns.
  bool taxGroupReferences = false;
  // Plain texts are first cut to 255 characters (the rows of the kinds of a mixed list).
  bool cutPlainTo255 = false;
};

// Writes child element `child` named `name` with text `text` into `row`.
// `rule` is RuleOf(name), never ElementRule::Detail.
void WriteRecordColumn(ExportRun& run, ado::Recordset& row, const XmlNode& child, std::string_view name,
                       ElementRule rule, std::string_view text, const ColumnRules& rules);

// True for a name whose last seven characters read "ADDRESS" in any letter case.
bool IsAddressName(std::string_view name);

}  // namespace brindlet

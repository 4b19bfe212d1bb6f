#pragma once
// The detail tables: the repeated and nested parts of a record (transaction lines and line
// groups, linked transactions, applied-to lines, journal lines, the sales and purchase blocks
// of items, the lines of item groups) become rows of their own tables, each row carrying the
// record's id in IDKey. Only the detail tables of the export's schema (export_schema.h) are
// ever written: a detail element that would name any other table ends the export with an error
// naming the element.

#include <string>
#include <string_view>
#include <vector>

#include "brindlet/export/element_plan.h"
#include "brindlet/export/export_run.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// True for an element that goes to a detail table: its name ends with "Ret" or "Line", or is
// "SalesOrPurchase", "SalesAndPurchase" or "LinkedTxn".
bool IsDetailElement(std::string_view name);

// The detail table's name without "Detail" for an element of a record exported under
// `exportTable`: the element name without "Ret", the lines of bills, checks and the other
// purchase transactions taking the shared Txn names.
std::string PlainDetailBase(std::string_view elementName, std::string_view exportTable);

// Notes in `step` that its element is a row of the detail table `base` + "Detail" (when that
// table is known).
void PrepareDetail(ElementStep& step, std::string base);

// Writes `detail`, prepared by PrepareDetail, as one row of its table (a line group also one
// row per line inside it).
void WriteDetail(ExportRun& run, XmlNodeHandle detail, ElementStep& step);

// True for a detail table that the records of several tables write (the lines of bills, checks
// and card records, the blocks of items, the links of invoices and credit memos). An export
// never empties such a table whole: it removes the rows of its own records only.
bool IsSharedDetailTable(std::string_view table);

// The shared detail tables that records of `table` write, and the column of `table` holding
// the ids that their rows carry in IDKey.
struct SharedDetails {
  std::string_view key;
  std::vector<std::string> tables;
};
// nullptr when records of `table` write no shared detail table.
const SharedDetails* SharedDetailsOf(std::string_view table);

}  // namespace brindlet

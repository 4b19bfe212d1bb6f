#include "brindlet/export/detail_tables.h"

#include <array>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/export/export_to_database.h"
#include "brindlet/export/record_columns.h"

namespace brindlet {

namespace {

// Every detail table an export may write, without "Detail".
constexpr std::array<std::string_view, 20> kDetailTables = {
    "InvoiceLine",         "InvoiceLineGroup",       "SalesReceiptLine",  "SalesReceiptLineGroup",
    "CreditMemoLine",      "CreditMemoLineGroup",    "EstimateLine",      "EstimateLineGroup",
    "PurchaseOrderLine",   "PurchaseOrderLineGroup", "LinkedTxn",         "AppliedToTxn",
    "TxnExpenseLine",      "TxnItemLine",            "TxnItemGroupLine",  "TxnPaymentLine",
    "JournalDebitLine",    "JournalCreditLine",      "SalesOrPurchase",   "SalesAndPurchase",
};
constexpr std::string_view kItemGroupLine = "ItemGroupLine";

bool IsKnownDetailTable(std::string_view base) {
  if (base == kItemGroupLine) return true;
  for (std::string_view t : kDetailTables)
    if (t == base) return true;
  return false;
}

// A group of lines whose lines are rows of their own table: the line groups of sales
// documents and the item group lines of purchase transactions.
bool HoldsLineRows(std::string_view base) { return EndsWith(base, "LineGroup") || base == "TxnItemGroupLine"; }

void FillDetailRow(ExportRun& run, ado::Recordset& row, const XmlNode& detail, bool lineRows);

void WriteRow(ExportRun& run, const XmlNode& detail, const std::string& base, bool lineRows) {
  run.elementName = base;
  if (!IsKnownDetailTable(base))
    throw AutomationError(kErrExportElement, run.Table(),
                          "No detail table is known for the element " + std::string(detail.BaseName()));
  std::string table = base + "Detail";
  run.ClearTable(table);
  run.AddDetailRow(table, [&](ado::Recordset& row) { FillDetailRow(run, row, detail, lineRows); });
}

void FillDetailRow(ExportRun& run, ado::Recordset& row, const XmlNode& detail, bool lineRows) {
  // Every detail row is tied to its record, including one whose children are all references
  // or that has none: a row without its key could never be found again.
  row.Fields("IDKey").Text(run.recordId);
  ChildPosition position;
  for (const XmlNode& c : detail.ChildNodes()) {
    position.Next();
    if (c.NodeType() != XmlNodeType::Element) continue;
    std::string_view name = c.BaseName();
    if (EndsWith(name, "Ref")) {
      for (const XmlNode& g : c.ChildNodes()) {
        if (g.NodeType() != XmlNodeType::Element) continue;
        std::string column = std::string(name) + "_" + std::string(g.BaseName());
        ado::Field& field = row.Fields(column);  // every column of a reference must exist
        if (EndsWith(column, "ID") || EndsWith(column, "FullName")) SetCutText(field, g.Text());
      }
    } else if (lineRows && EndsWith(name, "LineRet")) {
      WriteRow(run, c, PlainDetailBase(name, run.Table()), false);
    } else {
      SetCutText(row, name, c.Text());
    }
  }
}

}  // namespace

bool IsDetailElement(std::string_view name) {
  return EndsWith(name, "Ret") || EndsWith(name, "Line") || name == "SalesOrPurchase" ||
         name == "SalesAndPurchase" || name == "LinkedTxn";
}

std::string PlainDetailBase(std::string_view elementName, std::string_view exportTable) {
  std::string_view base = elementName;
  if (EndsWith(base, "Ret")) base.remove_suffix(3);
  if (base == "ExpenseLine" || base == "PaymentLine" || base == "ItemLine") return "Txn" + std::string(base);
  if (base == kItemGroupLine && exportTable != "ItemGroup") return "Txn" + std::string(base);
  return std::string(base);
}

void WriteDetail(ExportRun& run, const XmlNode& detail, const std::string& base) {
  WriteRow(run, detail, base, HoldsLineRows(base));
}

}  // namespace brindlet

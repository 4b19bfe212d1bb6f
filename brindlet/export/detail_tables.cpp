#include "brindlet/export/detail_tables.h"

#include <array>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/export/detail/record_walk.h"
#include "brindlet/export/export_to_database.h"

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

// What a child of a detail row becomes.
enum Role : uint8_t { kColumn, kReference, kLineRow };
// What a part of a reference does: every part must have its column, and only ids and full
// names are written.
enum PartRole : uint8_t { kChecked, kWritten };

void FillDetailRow(ExportRun& run, ado::Recordset& row, XmlNodeHandle detail, ElementPlan& plan, bool lineRows);

void WriteRow(ExportRun& run, XmlNodeHandle detail, ElementStep& step, bool lineRows) {
  run.ElementName(step.detailBase);
  if (step.detailTable.empty())
    throw AutomationError(kErrExportElement, run.Table(),
                          "No detail table is known for the element " + step.name);
  if (!step.detail) step.detail = &run.DetailTable(step.detailTable);
  auto& table = *step.detail;
  run.AddDetailRow(table, [&](ado::Recordset& row) { FillDetailRow(run, row, detail, table.plan, lineRows); });
}

void PrepareDetailChild(ExportRun& run, ElementStep& step) {
  if (EndsWith(step.name, "Ref")) {
    step.role = kReference;
  } else if (EndsWith(step.name, "LineRet")) {
    // A line of a group is a row of its own only inside a group that holds line rows, which
    // the step's table alone does not say.
    step.role = kLineRow;
    PrepareDetail(step, PlainDetailBase(step.name, run.Table()));
  } else {
    step.role = kColumn;
  }
  step.ready = true;
}

void FillDetailRow(ExportRun& run, ado::Recordset& row, XmlNodeHandle detail, ElementPlan& plan, bool lineRows) {
  // Every detail row is tied to its record, including one whose children are all references
  // or that has none: a row without its key could never be found again.
  row.Fields("IDKey").Text(run.recordId);
  std::string& scratch = run.buffers.text;
  ForEachElementStep(Pugi(detail), plan, [&](pugi::xml_node c, ElementStep& step) {
    if (!step.ready) PrepareDetailChild(run, step);
    if (step.role == kReference) {
      ForEachElementStep(c, step.Children(), [&](pugi::xml_node g, ElementStep& part) {
        if (!part.ready) {
          std::string& column = run.buffers.column;
          column.assign(step.name).append("_").append(part.name);
          part.column = row.FieldIndex(column);
          part.role = EndsWith(column, "ID") || EndsWith(column, "FullName") ? kWritten : kChecked;
          part.ready = true;
        }
        if (part.role == kWritten) SetCutText(row.FieldAt(part.column), TextOf(g, run.Tree(), scratch));
      });
    } else if (step.role == kLineRow && lineRows) {
      WriteRow(run, c.internal_object(), step, false);
    } else {
      if (step.column == ElementStep::kNoColumn) step.column = row.FieldIndex(step.name);
      SetCutText(row.FieldAt(step.column), TextOf(c, run.Tree(), scratch));
    }
  });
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

void PrepareDetail(ElementStep& step, std::string base) {
  step.detailBase = std::move(base);
  if (IsKnownDetailTable(step.detailBase)) step.detailTable = step.detailBase + "Detail";
}

void WriteDetail(ExportRun& run, XmlNodeHandle detail, ElementStep& step) {
  WriteRow(run, detail, step, HoldsLineRows(step.detailBase));
}

}  // namespace brindlet

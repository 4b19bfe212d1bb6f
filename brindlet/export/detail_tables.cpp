#include "brindlet/export/detail_tables.h"

#include <map>
#include <set>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/export/detail/record_walk.h"
#include "brindlet/export/export_schema.h"
#include "brindlet/export/export_to_database.h"

namespace brindlet {

namespace {

constexpr std::string_view kItemGroupLine = "ItemGroupLine";

// The detail tables that the schema names writers for are the ones an export may write.
bool IsKnownDetailTable(std::string_view table) {
  const ExportTable* known = FindExportTable(table);
  return known && !known->writers.empty();
}

// The shared detail tables of the schema, gathered once, by table and by writer.
struct SharedIndex {
  std::set<std::string, std::less<>> tables;
  std::map<std::string, SharedDetails, std::less<>> byWriter;
};

const SharedIndex& Shared() {
  static const SharedIndex index = [] {
    SharedIndex x;
    for (const ExportTable& table : ExportSchema()) {
      if (table.writers.size() < 2) continue;
      x.tables.insert(table.name);
      for (const std::string& writer : table.writers) {
        SharedDetails& of = x.byWriter[writer];
        of.key = RecordKeyColumn(*FindExportTable(writer));
        of.tables.push_back(table.name);
      }
    }
    return x;
  }();
  return index;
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
  std::string table = step.detailBase + "Detail";
  if (IsKnownDetailTable(table)) step.detailTable = std::move(table);
}

bool IsSharedDetailTable(std::string_view table) { return Shared().tables.contains(table); }

const SharedDetails* SharedDetailsOf(std::string_view table) {
  auto found = Shared().byWriter.find(table);
  return found == Shared().byWriter.end() ? nullptr : &found->second;
}

void WriteDetail(ExportRun& run, XmlNodeHandle detail, ElementStep& step) {
  WriteRow(run, detail, step, HoldsLineRows(step.detailBase));
}

}  // namespace brindlet

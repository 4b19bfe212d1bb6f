/*
 * Writes each record of the "Items", "Terms" and "Entity" lists into the table of its kind, which
 * is named by the record element without "Ret", and adds one row to the caller's index recordset
 * giving the record's ListID, its name and that table's name. The kind table stays open while
 * consecutive records share an element name. ChangeKind switches it when the name changes, and
 * Finish saves and closes it, so Finish must follow the last WriteRecord. Each child element's
 * column work goes through record_columns, driven by the kind table's ElementPlan.
 */
#include "brindlet/export/mixed_list.h"

#include <array>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/export/detail/record_walk.h"
#include "brindlet/export/export_to_database.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

namespace {

struct MixedList {
  std::string_view table;
  std::string_view nameElement;  // the element whose text is the index row's FullName
  std::array<std::string_view, 10> kinds;
};

constexpr std::array<MixedList, 3> kMixedLists = {{
    {"Items", "FullName",
     {"ItemService", "ItemInventory", "ItemNonInventory", "ItemOtherCharge", "ItemSubtotal", "ItemGroup",
      "ItemDiscount", "ItemPayment", "ItemSalesTax", "ItemSalesTaxGroup"}},
    {"Terms", "Name", {"StandardTerms", "DateDrivenTerms"}},
    {"Entity", "FullName", {"Customer", "Employee", "OtherName", "Vendor"}},
}};

// What a record of a mixed list notes about an element name beside its column rule: the
// elements that also fill the index row.
constexpr uint8_t kRecordIdMark = 1;
constexpr uint8_t kIndexNameMark = 2;

const MixedList* ListOf(std::string_view table) {
  for (const MixedList& l : kMixedLists)
    if (l.table == table) return &l;
  return nullptr;
}

}  // namespace

bool MixedListExport::IsMixedTable(std::string_view table) { return ListOf(table) != nullptr; }

void MixedListExport::ChangeKind(std::string_view element) {
  if (kind_) {
    if (kind_->EditMode() == ado::adEditAdd) kind_->Update();
    kind_->Close();
    kind_.reset();
  }
  previousElement_ = std::string(element);
  // Only reached for tables IsMixedTable accepts, so list is not null here.
  const MixedList* list = ListOf(run_.Table());
  // An element such as "ItemServiceRet" gives the kind "ItemService"; an element not ending in
  // "Ret" gives an empty kind and is refused below.
  std::string_view kind = EndsWith(element, "Ret") ? element.substr(0, element.size() - 3) : std::string_view();
  bool known = false;
  // kinds has room for the longest list, so shorter lists leave empty slots; they are skipped,
  // which keeps an empty kind from matching.
  for (std::string_view k : list->kinds)
    if (!k.empty() && k == kind) known = true;
  if (!known)
    throw AutomationError(kErrExportElement, run_.Table(),
                          "The " + run_.Table() + " list has no table for the record element " + std::string(element));
  run_.kindTable = std::string(kind);
  run_.ClearTable(run_.kindTable);
  kind_ = run_.OpenTable(run_.kindTable);
  plan_ = &run_.RecordPlan(run_.kindTable);
  rules_ = {.taxGroupReferences = run_.kindTable == "ItemSalesTaxGroup", .cutPlainTo255 = true, .detailsAsNamed = true};
}

void MixedListExport::WriteRecord(const XmlNode& record) {
  std::string_view element = record.BaseName();
  // kind_ is null for the first record and after Finish, so a table is opened then even when the
  // element name matches the previous one.
  if (element != previousElement_ || !kind_) ChangeKind(element);
  const MixedList* list = ListOf(run_.Table());
  kind_->AddNew();
  index_.AddNew();
  indexListId_.clear();
  indexFullName_.clear();
  // Cleared per record so rows keyed by it while this record is walked, such as tax group lines,
  // never take the previous record's ListID.
  run_.recordId.clear();
  WalkRecord(run_, record.Raw(), *plan_, [&](pugi::xml_node child, ElementStep& step) {
    if (!step.ready) {
      PrepareRecordChild(run_, step, rules_);
      // Marks are set once per element name, together with its role: ListID feeds both the record
      // id and the index row, and the list's name element feeds only the index row.
      step.marks = step.name == "ListID" ? kRecordIdMark : step.name == list->nameElement ? kIndexNameMark : 0;
    }
    ElementText text = ReadsOwnText(step) ? TextOf(child, run_.Tree(), run_.buffers.text) : ElementText{};
    if (step.marks & kRecordIdMark) {
      run_.recordId.assign(text.text);
      indexListId_.assign(text.text);
    } else if (step.marks & kIndexNameMark) {
      indexFullName_.assign(text.text);
    }
    WriteRecordChild(run_, *kind_, child.internal_object(), step, text, rules_);
  });
  // The kind row is left pending here; ChangeKind or Finish saves it if it is still in add mode.
  index_.Fields("ListID").Text(indexListId_);
  index_.Fields("FullName").Text(indexFullName_);
  index_.Fields("TableName").Text(run_.kindTable);
  index_.Update();
}

void MixedListExport::Finish() {
  if (!kind_) return;
  if (kind_->EditMode() == ado::adEditAdd) kind_->Update();
  kind_->Close();
  kind_.reset();
}

}  // namespace brindlet

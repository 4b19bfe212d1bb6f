#include "brindlet/export/mixed_list.h"

#include <array>
#include <string>

#include "brindlet/export/detail_tables.h"
#include "brindlet/export/export_to_database.h"
#include "brindlet/export/record_columns.h"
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
  const MixedList* list = ListOf(run_.Table());
  std::string_view kind = EndsWith(element, "Ret") ? element.substr(0, element.size() - 3) : std::string_view();
  bool known = false;
  for (std::string_view k : list->kinds)
    if (!k.empty() && k == kind) known = true;
  if (!known)
    throw AutomationError(kErrExportElement, run_.Table(),
                          "The " + run_.Table() + " list has no table for the record element " + std::string(element));
  run_.kindTable = std::string(kind);
  run_.ClearTable(run_.kindTable);
  kind_ = run_.OpenTable(run_.kindTable);
}

void MixedListExport::WriteRecord(const XmlNode& record) {
  std::string_view element = record.BaseName();
  if (element != previousElement_ || !kind_) ChangeKind(element);
  const MixedList* list = ListOf(run_.Table());
  kind_->AddNew();
  index_.AddNew();
  std::string indexListId, indexFullName;
  run_.recordId.clear();
  const ColumnRules rules{.taxGroupReferences = run_.kindTable == "ItemSalesTaxGroup", .cutPlainTo255 = true};
  run_.WalkRecord(record, [&](const XmlNode& child, std::string_view name, ElementRule rule, std::string_view text) {
    if (name == "ListID") {
      run_.recordId.assign(text);
      indexListId.assign(text);
    } else if (IsNotes(name)) {
      return;
    } else if (name == list->nameElement) {
      indexFullName.assign(text);
    }
    if (rule == ElementRule::Detail)
      WriteDetail(run_, child, std::string(name));
    else
      WriteRecordColumn(run_, *kind_, child, name, rule, text, rules);
  });
  index_.Fields("ListID").Text(indexListId);
  index_.Fields("FullName").Text(indexFullName);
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

#pragma once
// The lists of several record kinds ("Items", "Terms", "Entity"): each record is written into
// the table of its kind and indexed by one row of the named table (ListID, FullName and the
// kind table's name). Only the kinds of each list have tables; a record element of any other
// kind ends the export with an error naming it.

#include <memory>
#include <string>
#include <string_view>

#include "brindlet/export/element_plan.h"
#include "brindlet/export/export_run.h"
#include "brindlet/export/record_columns.h"
#include "brindlet/platform/ado/recordset.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

class MixedListExport {
 public:
  // True for the table words whose records go through this step.
  static bool IsMixedTable(std::string_view table);

  MixedListExport(ExportRun& run, ado::Recordset& index) : run_(run), index_(index) {}

  void WriteRecord(const XmlNode& record);
  // Saves the last kind row and closes its table.
  void Finish();

 private:
  void ChangeKind(std::string_view element);

  ExportRun& run_;
  ado::Recordset& index_;
  std::string previousElement_;
  std::unique_ptr<ado::Recordset> kind_;
  ElementPlan* plan_ = nullptr;  // of the kind table's rows
  ColumnRules rules_;
  std::string indexListId_, indexFullName_;  // kept from record to record for their room
};

}  // namespace brindlet

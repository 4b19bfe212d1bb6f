#include "brindlet/export/export_to_database.h"

#include <filesystem>
#include <optional>

#include "brindlet/core/database_export.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/export/detail/record_walk.h"
#include "brindlet/export/export_run.h"
#include "brindlet/export/mixed_list.h"
#include "brindlet/export/record_columns.h"
#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/system/message_box.h"

namespace brindlet {

namespace {

constexpr const char* kCallerConnection = "ADOCON";

bool IsRecordId(std::string_view name) { return name == "TxnID" || name == "ListID" || name == "TxnLineID"; }

// What a plain record notes about an element name beside its column rule.
constexpr uint8_t kRecordIdMark = 1;

void WritePlainRecord(ExportRun& run, ado::Recordset& main, const XmlNode& record, ElementPlan& plan,
                      const ColumnRules& rules) {
  main.AddNew();
  run.recordId.clear();
  WalkRecord(run, record.Raw(), plan, [&](pugi::xml_node child, ElementStep& step) {
    if (!step.ready) {
      PrepareRecordChild(run, step, rules);
      step.marks = IsRecordId(step.name) ? kRecordIdMark : 0;
    }
    ElementText text = ReadsOwnText(step) ? TextOf(child, run.Tree(), run.buffers.text) : ElementText{};
    if (step.marks & kRecordIdMark) run.recordId.assign(text.text);
    WriteRecordChild(run, main, child.internal_object(), step, text, rules);
  });
  main.Update();
}

// The connection of one export: the caller's, used as it is, or one opened on the file and
// closed again at the end.
struct ExportConnection {
  Ref<ado::Connection> connection;
  bool own = false;
  bool transaction = false;

  void Release() {
    if (own && connection && connection->IsOpen()) connection->Close();
    connection.reset();
  }
};

void Run(const XmlNode& response, const std::string& databasePath, const std::string& table,
         ExportConnection& ec, std::optional<ExportRun>& run) {
  if (databasePath == kCallerConnection) {
    ec.connection = TS().gAdoConnection;
  } else {
    ec.connection = std::make_shared<ado::Connection>();
    ec.own = true;
    ec.connection->OpenDatabaseFile(databasePath, BuildConnectString(databasePath));
  }
  ec.connection->ForgetCatalogue();
  // A caller who holds a transaction open keeps it: the export then writes inside it and
  // leaves committing or rolling back to the caller.
  if (ec.connection->InAutocommit()) {
    ec.connection->BeginTrans();
    ec.transaction = true;
  }
  run.emplace(ec.connection, table, TS().gDatabaseMode == qoDBappend);

  run->ClearTable(table);
  auto main = run->OpenTable(table);
  std::optional<MixedListExport> mixed;
  if (MixedListExport::IsMixedTable(table)) mixed.emplace(*run, *main);
  ElementPlan& plan = run->RecordPlan(table);
  const ColumnRules rules{.taxGroupReferences = table == "ItemSalesTaxGroup"};
  for (const XmlNode& record : response.ChildNodes()) {
    if (record.NodeType() != XmlNodeType::Element) continue;
    run->BeginRecord(record);
    if (mixed)
      mixed->WriteRecord(record);
    else
      WritePlainRecord(*run, *main, record, plan, rules);
  }
  if (mixed) mixed->Finish();
  main->Close();
  run->WriteHistory();
  if (ec.transaction) {
    // A commit that fails leaves the transaction to be rolled back like any other failure.
    ec.connection->CommitTrans();
    ec.transaction = false;
  }
}

void ExportResponse(const XmlNode& response, const std::string& databasePath, std::string_view table) {
  ExportToDatabase(response, databasePath, Variant(std::string(table)));
}

[[maybe_unused]] const bool kRegistered = (RegisterDatabaseExporter(&ExportResponse), true);

}  // namespace

std::string BuildConnectString(const std::string& path) {
  return "DBQ=" + path + ";UID=;PWD=;Driver={Microsoft Access Driver (*.mdb)}";
}

Variant ExportToDatabase(const XmlNode& response, const std::string& databasePath, const Variant& tableWord) {
  std::string table = tableWord.ToString();
  if (databasePath == kCallerConnection) {
    const Ref<ado::Connection>& caller = TS().gAdoConnection;
    if (!caller || caller->ConnectionString().empty()) {
      MsgBox(kMsgNotAValidConnection);
      return Variant();
    }
  } else {
    // Concerns no record and nothing is open yet: raised with its own text and the path.
    std::error_code error;
    if (!std::filesystem::exists(databasePath, error))
      throw AutomationError(kErrDatabaseFileMissing, table,
                            WithSubject(kMsgDatabaseFileMissing, Subject("path", databasePath)));
  }
  ExportConnection ec;
  std::optional<ExportRun> run;
  // Whatever ends the export early undoes its transaction and lets go of its connection.
  auto undo = [&] {
    if (ec.transaction) {
      ec.transaction = false;
      try {
        ec.connection->RollbackTrans();
      } catch (const AutomationError&) {
        // The failure being reported matters more than one in undoing it.
      }
    }
    ec.Release();
  };
  try {
    Run(response, databasePath, table, ec, run);
    ec.Release();
  } catch (const AutomationError& e) {
    undo();
    throw AutomationError(e.Number(), e.Source(), WithSubject(e.Description(), run ? run->Place() : std::string()));
  } catch (...) {
    undo();
    throw;
  }
  return Variant();
}

}  // namespace brindlet

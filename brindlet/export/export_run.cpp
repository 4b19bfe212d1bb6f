/*
 * Carries out the database steps that every record step of one export shares. It empties each
 * table at most once, first removing this table's records' rows from the detail tables other kinds
 * share, and it opens tables for new rows. It keeps detail tables and record plans open for the
 * rest of the export and builds the place an error's text names. It appends the History row inside
 * a savepoint. It also holds the name rules: the Notes test, the rule of an element and the
 * cutting of text by UTF-8 characters.
 */
#include "brindlet/export/export_run.h"

#include "brindlet/core/clock.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/export/detail_tables.h"
#include "brindlet/export/record_columns.h"
#include "brindlet/platform/ado/command.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/system/message_box.h"

namespace brindlet {

namespace {

// The History row is written inside the export's transaction but may fail on its own
// (a database without the table) without undoing the rows before it.
constexpr const char* kHistorySavepoint = "brindlet_history";

// Runs one SQL text statement with a 15-second timeout; a failure reaches the caller.
void Execute(const Ref<ado::Connection>& connection, const std::string& sql) {
  ado::Command command;
  command.ActiveConnection(connection);
  command.CommandType(ado::adCmdText);
  command.CommandTimeout(15);
  command.CommandText(sql);
  command.Execute();
}

// Turns an AutomationError into false, for the savepoint statements, which a database may refuse.
bool TryExecute(const Ref<ado::Connection>& connection, const std::string& sql) {
  try {
    Execute(connection, sql);
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

}  // namespace

// The length is checked first, so only five-letter names reach the comparison; "notes" and "NoTeS"
// both match.
bool IsNotes(std::string_view name) {
  if (name.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i)
    if (AsciiUpper(name[i]) != "NOTES"[i]) return false;
  return true;
}

// The order decides overlaps: a name that is a detail element is never treated as a reference, so
// only names that are not detail elements and end in "Ref" become references.
ElementRule RuleOf(std::string_view name) {
  if (IsDetailElement(name)) return ElementRule::Detail;
  if (EndsWith(name, "Ref")) return ElementRule::Reference;
  if (IsAddressName(name)) return ElementRule::Address;
  return ElementRule::Text;
}

// Bytes of the form 10xxxxxx continue a character and are not counted, so the cut never splits
// one. For "aéb" with a count of 2, "é" takes two bytes and the cut falls before "b", returning
// "aé". A text with fewer characters comes back whole.
std::string_view CutCharacters(std::string_view text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    if (seen == count) return text.substr(0, i);
    ++seen;
  }
  return text;
}

void ExportRun::ClearTable(const std::string& name) {
  if (append_ || emptied_.contains(name)) return;
  emptied_.insert(name);
  // The rows other kinds wrote stay: each kind removes its own as its table is emptied.
  if (IsSharedDetailTable(name)) return;
  if (const SharedDetails* shared = SharedDetailsOf(name)) {
    // The ids of the records an earlier export wrote are known only while their table still
    // holds them. A table or column the database lacks holds no rows to remove.
    const std::string key = connection_->ColumnName(name, shared->key);
    if (!key.empty())
      for (const std::string& detail : shared->tables) {
        const std::string idKey = connection_->ColumnName(detail, "IDKey");
        if (idKey.empty()) continue;
        // The detail rows go first: the subquery finds the ids in the table itself, and they are
        // gone once its rows are deleted.
        Execute(connection_, "DELETE FROM " + connection_->Quote(detail) + " WHERE " + connection_->Quote(idKey) +
                                 " IN (SELECT " + connection_->Quote(key) + " FROM " + connection_->Quote(name) + ")");
      }
  }
  Execute(connection_, "DELETE FROM " + connection_->Quote(name));
}

std::unique_ptr<ado::Recordset> ExportRun::OpenTable(std::string_view name) {
  auto rs = std::make_unique<ado::Recordset>();
  rs->Open("SELECT * FROM " + connection_->Quote(name), connection_, ado::adOpenDynamic, ado::adLockOptimistic);
  return rs;
}

DetailRows& ExportRun::DetailTable(const std::string& name) {
  auto found = details_.find(name);
  if (found != details_.end() && found->second.rows) return found->second;
  // The table is emptied before it is opened, so the rows this export adds are never deleted.
  ClearTable(name);
  DetailRows& table = details_[name];
  table.rows = OpenTable(name);
  return table;
}

ElementPlan& ExportRun::RecordPlan(const std::string& table) {
  auto found = recordPlans_.find(table);
  // A std::map keeps its elements in place when it grows, so the returned plan stays valid for the
  // whole export.
  if (found == recordPlans_.end()) found = recordPlans_.emplace(table, ElementPlan()).first;
  return found->second;
}

std::string ExportRun::Place() const {
  if (recordNumber_ == 0) return std::string();
  const std::string record = "record " + std::to_string(recordNumber_);
  std::string place = !element_->empty() ? Subject("element", *element_) + " of " + record : record;
  for (const XmlNode& child : record_.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    std::string_view name = child.BaseName();
    if (name == "TxnID" || name == "ListID") {
      place += ", " + Subject(name, child.Text());
      break;
    }
  }
  if (!kindTable.empty()) place += ", " + Subject("table", kindTable);
  return place;
}

void ExportRun::WriteHistory() {
  // If the savepoint cannot be set, the rollback and the release are skipped.
  bool savepoint = TryExecute(connection_, std::string("SAVEPOINT ") + kHistorySavepoint);
  try {
    auto history = OpenTable("History");
    history->AddNew();
    history->Fields("TableName").Value(Variant(table_));
    history->Fields("ModifiedDate").Value(Variant(Now()));
    const Ref<QBConnection>& shared = TS().gConnection;
    history->Fields("QBWFile").Value(Variant(shared ? shared->CompanyPath() : std::string()));
    history->Update();
    history->Close();
  } catch (const AutomationError& e) {
    // Only the History row's work is undone; the error is shown, not rethrown, so the export's
    // rows stay.
    if (savepoint) TryExecute(connection_, std::string("ROLLBACK TO SAVEPOINT ") + kHistorySavepoint);
    MsgBox(e.Description());
  }
  if (savepoint) TryExecute(connection_, std::string("RELEASE SAVEPOINT ") + kHistorySavepoint);
}

}  // namespace brindlet

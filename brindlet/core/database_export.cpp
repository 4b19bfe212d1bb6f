#include "brindlet/core/database_export.h"

#include <atomic>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

namespace {
// Constant-initialised, so a writer registered by another file's start-up code is never
// overwritten by this one's.
constinit std::atomic<DatabaseExporter> gExporter{nullptr};
}  // namespace

DatabaseExporter RegisterDatabaseExporter(DatabaseExporter exporter) { return gExporter.exchange(exporter); }

void ExportQueryResponse(const XmlNode& response, const std::string& databasePath, std::string_view table) {
  DatabaseExporter exporter = gExporter.load();
  if (!exporter) throw AutomationError(kErrExportNotAvailable, std::string(table), kMsgExportNotAvailable);
  exporter(response, databasePath, table);
}

}  // namespace brindlet

#include "brindlet/export/export_to_database.h"

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

Variant ExportToDatabase(const XmlNode& response, const std::string& databasePath, const Variant& tableWord) {
  std::string source = tableWord.IsString() ? tableWord.ToString() : "Brindlet";
  throw AutomationError(kErrExportNotAvailable, source, kMsgExportNotAvailable);
}

Ref<ado::Connection>& gAdoConnection() {
  thread_local Ref<ado::Connection> connection;
  return connection;
}

}  // namespace brindlet

#pragma once
// The seam between the query collections and the database export. Collections and the
// engines below them only know this declaration: a query given a database path hands its
// response here, together with the table word of the query call (lists of several kinds
// export into the kind's table, so the word travels with each call). The export registers
// its writer when the library loads; until one is registered the call is refused.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// What a query raises when no database writer is registered; never a silent success.
constexpr int32_t kErrExportNotAvailable = static_cast<int32_t>(0x80004001u);
inline constexpr const char* kMsgExportNotAvailable = "The database export is not available in this build";

// Writes `response` (a query's response element) into the database that `databasePath` names
// ("ADOCON" for the caller's connection) under the table word `table`.
using DatabaseExporter = void (*)(const XmlNode& response, const std::string& databasePath, std::string_view table);

// Installs the writer for the whole process and returns the one it replaces.
DatabaseExporter RegisterDatabaseExporter(DatabaseExporter exporter);

// Hands a query's response to the registered writer; its errors pass to the caller unchanged.
void ExportQueryResponse(const XmlNode& response, const std::string& databasePath, std::string_view table);

}  // namespace brindlet

#pragma once
// The database export: writes the record elements of a list's query response into the
// tables of an Access database file, or of the caller's own database connection when the
// path is "ADOCON".

#include <string>

#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// What ExportToDatabase raises while this build has no database writer; never a silent success.
constexpr int32_t kErrExportNotAvailable = static_cast<int32_t>(0x80004001u);
inline constexpr const char* kMsgExportNotAvailable = "The database export is not available in this build";

// Writes `response` into the table that `tableWord` names ("Customer", "Vendor", "Employee",
// "OtherName"; "Entity" writes one table per record kind). Errors carry the table word as
// their source and reach the caller of the query unchanged.
Variant ExportToDatabase(const XmlNode& response, const std::string& databasePath, const Variant& tableWord);

// The calling thread's database connection given by the caller (QBConnection.adoConnection);
// null until one is set or first read.
Ref<ado::Connection>& gAdoConnection();

}  // namespace brindlet

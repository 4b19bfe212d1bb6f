#pragma once
// The database export: writes the record elements of a query response into existing tables
// of a SQLite database file, or of the caller's own connection when the path is "ADOCON".
// One main row per record, detail rows for the repeated parts of a record, a table per kind
// with an index table for the lists of several kinds, and one History row per export; all in
// one transaction, so a failure leaves the tables as they were.

#include <cstdint>
#include <string>

#include "brindlet/platform/automation/variant.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// Writes `response` (the query's response element, whose child elements are the records) into
// the table that `tableWord` names; "Items", "Terms" and "Entity" write one table per record
// kind and an index row per record into the named table. `databasePath` is "ADOCON" (exact
// case) for the caller's connection, otherwise the path of an existing database file.
// Errors keep their number and source; their description names the record being written
// (its position among the answer's records and its ListID or TxnID), the kind table and the
// element. A missing database file keeps its own text. The result is always empty.
Variant ExportToDatabase(const XmlNode& response, const std::string& databasePath, const Variant& tableWord);

// The connection text shown by a connection the export opens on `path`. It describes the
// file and is never parsed: the file is opened by its path alone.
std::string BuildConnectString(const std::string& path);

}  // namespace brindlet

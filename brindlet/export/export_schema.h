#pragma once
// The tables the export writes into, as data: every main, kind, index and detail table with
// the columns its records produce and, for a detail table, whose records write it; and the
// CREATE TABLE text of the whole set for SQLite and for PostgreSQL. The export itself creates
// nothing; the schema files installed beside the library (share/brindlet/export/) are made
// from this table, so that the database a caller prepares, the columns the export looks up and
// the detail tables it knows come from one place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brindlet {

enum class ExportColumnType : uint8_t {
  Text,      // a text of at most `size` characters
  LongText,  // a text without a limit (memos, the company file path)
  Number,    // amounts, prices, rates and quantities
  Integer,
  Boolean,
  Date,
  DateTime,  // the record's time stamps and the History row's date
};

struct ExportColumn {
  std::string name;
  ExportColumnType type;
  int32_t size = 0;  // Text only
};

struct ExportTable {
  std::string name;
  std::vector<ExportColumn> columns;
  // For a detail table, the tables whose records write its rows, each row holding its record's
  // id in IDKey (a mixed list's records count as records of their kind tables); empty for every
  // other table. Records of more than one table share the detail table.
  std::vector<std::string> writers;
};

// Every table, in the order the schema text creates them.
const std::vector<ExportTable>& ExportSchema();
// The table of that name, or nullptr.
const ExportTable* FindExportTable(std::string_view name);
// The column of `table` that holds its records' id, which their detail rows carry in IDKey:
// "TxnID" for transactions, "ListID" for list records; empty for a table of neither.
std::string_view RecordKeyColumn(const ExportTable& table);

enum class ExportSqlDialect : uint8_t { Sqlite, Postgres };

// The CREATE TABLE statements of ExportSchema(), every name quoted.
std::string ExportSchemaSql(ExportSqlDialect dialect);

}  // namespace brindlet

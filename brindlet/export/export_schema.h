#pragma once
// The tables the export writes into, as data: every main, kind, index and detail table with
// the columns its records produce, and the CREATE TABLE text of the whole set for SQLite and
// for PostgreSQL. The export itself creates nothing; the schema files installed beside the
// library (share/brindlet/export/) are made from this table, so that the database a caller
// prepares and the columns the export looks up come from one place.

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
};

// Every table, in the order the schema text creates them.
const std::vector<ExportTable>& ExportSchema();

enum class ExportSqlDialect : uint8_t { Sqlite, Postgres };

// The CREATE TABLE statements of ExportSchema(), every name quoted.
std::string ExportSchemaSql(ExportSqlDialect dialect);

}  // namespace brindlet

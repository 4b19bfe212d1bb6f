#include "brindlet/platform/ado/sqlite_driver.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "brindlet/platform/ado/ado_error.h"

namespace brindlet::ado {

namespace {

const std::string kSource = "SQLite";

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The first number between parentheses of a declared type ("VARCHAR(41)" gives 41), or -1.
int32_t DeclaredLength(std::string_view declared) {
  size_t open = declared.find('(');
  if (open == std::string_view::npos) return -1;
  int32_t length = -1;
  const char* begin = declared.data() + open + 1;
  auto [end, ec] = std::from_chars(begin, declared.data() + declared.size(), length);
  return ec == std::errc() && length > 0 ? length : -1;
}

}  // namespace

void SqliteDriver::StatementCloser::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqliteDriver::SqliteDriver(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    RaiseProviderError(kSource, "The database file \"" + path + "\" does not exist.");
  // No SQLITE_OPEN_URI and no SQLITE_OPEN_CREATE: the text is a path to an existing file.
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    RaiseProviderError(kSource, message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 15000);
}

SqliteDriver::~SqliteDriver() {
  statements_.clear();
  if (db_) {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
}

const std::string& SqliteDriver::Source() const { return kSource; }

void SqliteDriver::Fail() const { RaiseProviderError(kSource, sqlite3_errmsg(db_)); }

void SqliteDriver::Execute(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

ColumnInfo SqliteDriver::DescribeDeclaredType(std::string_view declared) {
  ColumnInfo c;
  std::string type = Upper(declared);
  int32_t length = DeclaredLength(type);
  // The order follows SQLite's own affinity rules where they overlap ("DATETIME" before
  // "DATE", "INT" before the rest), with the date and Boolean names a schema spells out.
  if (Contains(type, "DATETIME") || Contains(type, "TIMESTAMP")) {
    c.type = adDBTimeStamp;
    c.definedSize = 16;
  } else if (Contains(type, "DATE")) {
    c.type = adDBDate;
    c.definedSize = 6;
  } else if (Contains(type, "TIME")) {
    c.type = adDBTime;
    c.definedSize = 6;
  } else if (Contains(type, "BOOL") || type == "BIT") {
    c.type = adBoolean;
    c.definedSize = 2;
  } else if (Contains(type, "BIGINT")) {
    c.type = adBigInt;
    c.definedSize = 8;
  } else if (Contains(type, "SMALLINT") || Contains(type, "TINYINT")) {
    c.type = adSmallInt;
    c.definedSize = 2;
  } else if (Contains(type, "INT")) {
    c.type = adInteger;
    c.definedSize = 4;
  } else if (Contains(type, "CHAR") || Contains(type, "CLOB") || Contains(type, "TEXT") || type.empty()) {
    bool fixed = !Contains(type, "VARCHAR") && Contains(type, "CHAR");
    if (length > 0) {
      c.type = fixed ? adWChar : adVarWChar;
      c.definedSize = length;
    } else {
      c.type = adLongVarWChar;
      c.definedSize = 536870910;
    }
  } else if (Contains(type, "REAL") || Contains(type, "FLOA") || Contains(type, "DOUB")) {
    c.type = adDouble;
    c.definedSize = 8;
  } else {
    c.type = adNumeric;  // NUMERIC, DECIMAL, MONEY and any other name: numeric affinity
    c.definedSize = 19;
  }
  return c;
}

std::vector<ColumnInfo> SqliteDriver::Columns(std::string_view table) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?1)", -1, &raw, nullptr) != SQLITE_OK)
    Fail();
  Statement stmt(raw);
  sqlite3_bind_text(raw, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  std::vector<ColumnInfo> columns;
  int rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
    ColumnInfo c = DescribeDeclaredType(declared ? declared : "");
    c.name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    columns.push_back(std::move(c));
  }
  if (rc != SQLITE_DONE) Fail();
  if (columns.empty()) RaiseProviderError(kSource, "no such table: " + std::string(table));
  return columns;
}

sqlite3_stmt* SqliteDriver::Prepared(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second.get();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) Fail();
  statements_.emplace(sql, Statement(raw));
  return raw;
}

void SqliteDriver::Bind(sqlite3_stmt* stmt, int position, const ColumnInfo& column, const ParameterValue& value) {
  // Values stay in their fields (or with the owners they were borrowed from) until the
  // statement has run, so SQLite need not copy them.
  auto bindText = [&](std::string_view text) {
    sqlite3_bind_text(stmt, position, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  };
  if (value.kind == ParameterValue::Null) {
    sqlite3_bind_null(stmt, position);
    return;
  }
  if (value.kind == ParameterValue::DateTime) {
    if (!IsCharacterType(column.type) && !IsDateType(column.type))
      RaiseProviderError(kSource, "Data type mismatch: a date does not fit the column " + column.name + ".");
    char text[kDateTimeTextSize];
    FormatDateTime(value.date, text);
    sqlite3_bind_text(stmt, position, text, column.type == adDBDate ? 10 : kDateTimeTextSize, SQLITE_TRANSIENT);
    return;
  }
  const std::string_view text = value.TextView();
  // Most values are texts for character columns that they fit by their byte count alone.
  if (IsCharacterType(column.type) &&
      (column.definedSize <= 0 || text.size() <= static_cast<size_t>(column.definedSize) ||
       !IsBoundedCharacterType(column.type))) {
    bindText(text);
    return;
  }
  // An empty text holds no value for a column that is not a character column.
  if (text.empty() && !IsCharacterType(column.type)) {
    sqlite3_bind_null(stmt, position);
    return;
  }
  CheckTextFits(kSource, column, text);
  switch (column.type) {
    case adBoolean:
      sqlite3_bind_int(stmt, position, BooleanOf(text) ? 1 : 0);
      return;
    case adSmallInt:
    case adInteger:
    case adBigInt: {
      long long whole = 0;
      std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), whole);
      if ((column.type == adSmallInt && (whole < -32768 || whole > 32767)) ||
          (column.type == adInteger && (whole < INT32_MIN || whole > INT32_MAX)))
        RaiseProviderError(kSource, "Numeric value out of range: \"" + std::string(text) + "\" for the column " +
                                        column.name + ".");
      sqlite3_bind_int64(stmt, position, whole);
      return;
    }
    case adSingle:
    case adDouble: {
      double number = 0;
      std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), text.data() + text.size(), number);
      sqlite3_bind_double(stmt, position, number);
      return;
    }
    default:
      // Character and date columns take the text; numeric affinity turns a checked number
      // text into an exact integer or a number.
      bindText(text);
  }
}

void SqliteDriver::Insert(const std::string& sql, InsertHandle& handle, const std::vector<const ColumnInfo*>& columns,
                          const std::vector<const ParameterValue*>& values) {
  if (handle.driver != serial_) handle = {serial_, Prepared(sql)};
  auto* stmt = static_cast<sqlite3_stmt*>(handle.statement);
  sqlite3_reset(stmt);
  // No clearing of the bindings: the text names exactly the columns bound, so every
  // placeholder takes a new value below.
  for (size_t i = 0; i < columns.size(); ++i) Bind(stmt, static_cast<int>(i + 1), *columns[i], *values[i]);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    RaiseProviderError(kSource, message);
  }
  sqlite3_reset(stmt);
}

bool SqliteDriver::InAutocommit() { return sqlite3_get_autocommit(db_) != 0; }
void SqliteDriver::BeginTransaction() { Execute("BEGIN"); }
void SqliteDriver::CommitTransaction() { Execute("COMMIT"); }
void SqliteDriver::RollbackTransaction() {
  // A failed statement may already have ended the transaction.
  if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
}

}  // namespace brindlet::ado

/*
 * Implements the back end over unixODBC. The constructor opens an environment and a connection
 * with the caller's text, then learns the quote and pattern-escape characters. Statements run
 * directly, or are prepared once per INSERT text and cached in statements_. Catalogue reads go
 * through SQLColumnsW, and transactions work by switching autocommit off and back on. Text crosses
 * the ODBC calls as UTF-16 through Widen and Narrow, and a failing call goes through Check or
 * Fail, which raise the diagnostics as one "ODBC" provider error.
 */
#include "brindlet/platform/ado/odbc_driver.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <vector>

#include "brindlet/platform/ado/ado_error.h"

namespace brindlet::ado {

namespace {

const std::string kSource = "ODBC";

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Both the old and the typed date codes are accepted. Any other code gives adEmpty, for which
// CheckTextFits tests nothing.
DataTypeEnum TypeOfSql(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_CHAR: return adChar;
    case SQL_VARCHAR: return adVarChar;
    case SQL_LONGVARCHAR: return adLongVarChar;
    case SQL_WCHAR: return adWChar;
    case SQL_WVARCHAR: return adVarWChar;
    case SQL_WLONGVARCHAR: return adLongVarWChar;
    case SQL_BIT: return adBoolean;
    case SQL_TINYINT:
    case SQL_SMALLINT: return adSmallInt;
    case SQL_INTEGER: return adInteger;
    case SQL_BIGINT: return adBigInt;
    case SQL_REAL: return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE: return adDouble;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return adNumeric;
    case SQL_DATE:
    case SQL_TYPE_DATE: return adDBDate;
    case SQL_TIME:
    case SQL_TYPE_TIME: return adDBTime;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: return adDBTimeStamp;
    default: return adEmpty;
  }
}

// A failed read or a NULL gives an empty text. The length comes back in bytes, hence the division
// by the size of a SQLWCHAR.
std::string ColumnText(SQLHSTMT stmt, SQLUSMALLINT column) {
  SQLWCHAR buffer[512];
  SQLLEN length = 0;
  if (!Succeeded(SQLGetData(stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, &length)) || length == SQL_NULL_DATA)
    return "";
  return OdbcDriver::Narrow(std::u16string_view(reinterpret_cast<const char16_t*>(buffer),
                                                static_cast<size_t>(length) / sizeof(SQLWCHAR)));
}

// A failed read or a NULL gives 0, so a missing size or scale is stored as 0.
long ColumnNumber(SQLHSTMT stmt, SQLUSMALLINT column) {
  SQLINTEGER value = 0;
  SQLLEN length = 0;
  if (!Succeeded(SQLGetData(stmt, column, SQL_C_SLONG, &value, sizeof value, &length)) || length == SQL_NULL_DATA)
    return 0;
  return value;
}

// Frees a statement handle when a scope ends.
struct StatementGuard {
  SQLHSTMT stmt;
  // Frees the handle even when Check or Fail throws, so per-call statements are released.
  ~StatementGuard() { SQLFreeHandle(SQL_HANDLE_STMT, stmt); }
};

}  // namespace

// Decodes UTF-8 by its lead byte into a code point of 1 to 4 bytes. A lead byte that matches no
// pattern, or a sequence cut short, gives U+FFFD, and the byte that broke the sequence is read
// again as a new lead. Code points from U+10000 become surrogate pairs: for U+1F600, subtracting
// 0x10000 gives 0xF600, which yields 0xD83D and 0xDE00.
std::u16string OdbcDriver::Widen(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    size_t extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { cp = 0xFFFD; extra = 0; }
    ++i;
    for (size_t k = 0; k < extra; ++k, ++i) {
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) { cp = 0xFFFD; break; }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// Joins a high surrogate and the low one after it into one code point, then writes 1 to 4 bytes
// according to its range. For example, 0xD83D 0xDE00 gives 0x1F600, which is written as F0 9F 98
// 80.
std::string OdbcDriver::Narrow(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

OdbcDriver::OdbcDriver(const std::string& connectionText) {
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
    RaiseProviderError(kSource, "The ODBC driver manager could not be started.");
  // ODBC 3 behaviour must be declared before a connection handle is allocated from this
  // environment.
  SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
    RaiseProviderError(kSource, "The ODBC driver manager could not make a connection.");
  }
  std::u16string text = Widen(connectionText);
  // SQL_DRIVER_NOPROMPT means no dialog is shown, so incomplete connection text makes the connect
  // fail.
  SQLRETURN rc = SQLDriverConnectW(dbc_, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                                   static_cast<SQLSMALLINT>(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  if (!Succeeded(rc)) {
    // Fail always throws. The handles are freed here and the error is passed on, because a
    // throwing constructor never runs the destructor.
    try {
      Fail(SQL_HANDLE_DBC, dbc_);
    } catch (...) {
      SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
      SQLFreeHandle(SQL_HANDLE_ENV, env_);
      throw;
    }
  }
  char info[8] = {};
  SQLSMALLINT length = 0;
  // Keeps the quote character only if it is a single character. A space means the source does not
  // quote identifiers, so quote_ keeps its value.
  if (Succeeded(SQLGetInfo(dbc_, SQL_IDENTIFIER_QUOTE_CHAR, info, sizeof info, &length)) && length == 1 &&
      info[0] != ' ')
    quote_ = info[0];
  // Columns puts this escape before each wildcard in a table name. If the source returns no
  // escape, wildcards stay unescaped.
  if (Succeeded(SQLGetInfo(dbc_, SQL_SEARCH_PATTERN_ESCAPE, info, sizeof info, &length)) && length > 0)
    patternEscape_.assign(info, static_cast<size_t>(length));
}

// Frees the cached statements first. It rolls back any open transaction before disconnecting, then
// releases the connection and the environment in reverse order of creation.
OdbcDriver::~OdbcDriver() {
  for (auto& [sql, stmt] : statements_) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  if (!InAutocommit()) {
    SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  }
  SQLDisconnect(dbc_);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

const std::string& OdbcDriver::Source() const { return kSource; }

// Collects every diagnostic record in order, each written as "[state] text" and joined by spaces,
// and always raises. The length is capped at 1023 units, because the buffer also holds a
// terminator and a cut-off message reports its full length.
void OdbcDriver::Fail(short handleType, Handle handle) const {
  std::string message;
  SQLWCHAR state[6];
  SQLWCHAR text[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  for (SQLSMALLINT record = 1;
       Succeeded(SQLGetDiagRecW(handleType, handle, record, state, &native, text, 1024, &length)); ++record) {
    if (!message.empty()) message += " ";
    message.append("[").append(Narrow(std::u16string_view(reinterpret_cast<const char16_t*>(state), 5))).append("] ");
    message += Narrow(std::u16string_view(reinterpret_cast<const char16_t*>(text),
                                          static_cast<size_t>(std::min<SQLSMALLINT>(length, 1023))));
  }
  if (message.empty()) message = "The ODBC driver reported a failure without a message.";
  RaiseProviderError(kSource, message);
}

void OdbcDriver::Check(short rc, short handleType, Handle handle) const {
  if (!Succeeded(rc)) Fail(handleType, handle);
}

OdbcDriver::Handle OdbcDriver::NewStatement() {
  SQLHSTMT stmt = nullptr;
  // An allocation failure is read from the connection handle, which holds its diagnostics.
  Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt), SQL_HANDLE_DBC, dbc_);
  return stmt;
}

void OdbcDriver::Execute(const std::string& sql) {
  StatementGuard guard{NewStatement()};
  std::u16string text = Widen(sql);
  // SQL_NTS tells ODBC that the text ends at the terminator that std::u16string keeps.
  SQLRETURN rc = SQLExecDirectW(guard.stmt, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS);
  // A DELETE that removes nothing answers "no data": not a failure.
  if (rc != SQL_NO_DATA) Check(rc, SQL_HANDLE_STMT, guard.stmt);
}

std::vector<ColumnInfo> OdbcDriver::Columns(std::string_view table) {
  StatementGuard guard{NewStatement()};
  // The catalogue takes a search pattern: its wildcards ("_" is common in names) are escaped,
  // and only rows of exactly this name and of the first schema that holds it are kept.
  std::string pattern;
  for (char c : table) {
    if ((c == '_' || c == '%') && !patternEscape_.empty()) pattern += patternEscape_;
    pattern += c;
  }
  std::u16string wide = Widen(pattern);
  Check(SQLColumnsW(guard.stmt, nullptr, 0, nullptr, 0, reinterpret_cast<SQLWCHAR*>(wide.data()),
                    static_cast<SQLSMALLINT>(wide.size()), nullptr, 0),
        SQL_HANDLE_STMT, guard.stmt);
  std::vector<ColumnInfo> columns;
  std::string schema;
  bool first = true;
  SQLRETURN rc;
  // Fetching stops at SQL_NO_DATA. Any other stop is an error, checked after the loop.
  while ((rc = SQLFetch(guard.stmt)) == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
    // The columns follow the SQLColumns result set: 2 is the schema, 3 the table name, 4 the
    // column name, 5 the data type, 7 the column size and 9 the decimal digits.
    if (ColumnText(guard.stmt, 3) != table) continue;
    std::string rowSchema = ColumnText(guard.stmt, 2);
    if (first) {
      schema = rowSchema;
      first = false;
    } else if (rowSchema != schema) {
      continue;
    }
    ColumnInfo c;
    c.name = ColumnText(guard.stmt, 4);
    c.nativeType = static_cast<int16_t>(ColumnNumber(guard.stmt, 5));
    c.type = TypeOfSql(c.nativeType);
    c.definedSize = static_cast<int32_t>(ColumnNumber(guard.stmt, 7));
    c.scale = static_cast<int16_t>(ColumnNumber(guard.stmt, 9));
    columns.push_back(std::move(c));
  }
  if (rc != SQL_NO_DATA) Check(rc, SQL_HANDLE_STMT, guard.stmt);
  // The catalogue answers success for an unknown name, so an empty result is raised here as a
  // missing table.
  if (columns.empty()) RaiseProviderError(kSource, "The table " + std::string(table) + " does not exist.");
  return columns;
}

// Statements are cached by their exact text for the driver's life and freed in the destructor. If
// preparing fails, the guard frees the new handle while Fail throws, so nothing is cached.
OdbcDriver::Handle OdbcDriver::Prepared(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  SQLHSTMT stmt = NewStatement();
  std::u16string text = Widen(sql);
  SQLRETURN rc = SQLPrepareW(stmt, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS);
  if (!Succeeded(rc)) {
    StatementGuard guard{stmt};
    Fail(SQL_HANDLE_STMT, stmt);
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

void OdbcDriver::Insert(const std::string& sql, InsertHandle& handle, const std::vector<const ColumnInfo*>& columns,
                        const std::vector<const ParameterValue*>& values) {
  // A handle that is empty (serial 0 is never issued) or was filled by another driver is refilled.
  // Otherwise the statement is reused without looking up its text.
  if (handle.driver != serial_) handle = {serial_, Prepared(sql)};
  auto stmt = static_cast<SQLHSTMT>(handle.statement);
  // Drops the previous row's bindings, whose buffers no longer exist.
  SQLFreeStmt(stmt, SQL_RESET_PARAMS);
  // Buffers stay in place until the statement has run.
  std::vector<std::u16string> texts(columns.size());
  std::vector<SQL_TIMESTAMP_STRUCT> stamps(columns.size());
  std::vector<SQLLEN> lengths(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    const ColumnInfo& column = *columns[i];
    const ParameterValue& value = *values[i];
    auto position = static_cast<SQLUSMALLINT>(i + 1);
    // A column with no native type is bound as a wide varchar. A size of 0 or less becomes 1.
    SQLSMALLINT sqlType = column.nativeType != 0 ? column.nativeType : SQL_WVARCHAR;
    SQLULEN size = column.definedSize > 0 ? static_cast<SQLULEN>(column.definedSize) : 1;
    bool isNull = value.kind == ParameterValue::Null;
    // A date for a non-character column is bound as an ODBC timestamp with column size 19. A date
    // for a character column falls through and is bound as text.
    if (value.kind == ParameterValue::DateTime && !IsCharacterType(column.type)) {
      DateTimeParts p = SplitDate(value.date);
      stamps[i] = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(p.year), static_cast<SQLUSMALLINT>(p.month),
                                       static_cast<SQLUSMALLINT>(p.day), static_cast<SQLUSMALLINT>(p.hour),
                                       static_cast<SQLUSMALLINT>(p.minute), static_cast<SQLUSMALLINT>(p.second), 0};
      lengths[i] = sizeof(SQL_TIMESTAMP_STRUCT);
      Check(SQLBindParameter(stmt, position, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, sqlType, 19, 0, &stamps[i],
                             sizeof stamps[i], &lengths[i]),
            SQL_HANDLE_STMT, stmt);
      continue;
    }
    std::string text;
    if (!isNull)
      text = value.kind == ParameterValue::DateTime ? DateTimeText(value.date) : std::string(value.TextView());
    // An empty text holds no value for a column that is not a character column.
    if (text.empty() && !IsCharacterType(column.type)) isNull = true;
    // Only values that will be sent are checked. A NULL goes to the database unchecked.
    if (!isNull) CheckTextFits(kSource, column, text);
    texts[i] = Widen(text);
    // Lengths are in bytes, so 3 UTF-16 units give 6.
    lengths[i] = isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(texts[i].size() * sizeof(SQLWCHAR));
    // The declared size grows to the text's length in UTF-16 units, so the binding never declares
    // less than what is sent.
    if (IsCharacterType(column.type)) size = std::max<SQLULEN>(size, texts[i].size());
    Check(SQLBindParameter(stmt, position, SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, size,
                           static_cast<SQLSMALLINT>(column.scale), texts[i].data(),
                           static_cast<SQLLEN>(texts[i].size() * sizeof(SQLWCHAR)), &lengths[i]),
          SQL_HANDLE_STMT, stmt);
  }
  SQLRETURN rc = SQLExecute(stmt);
  if (!Succeeded(rc)) {
    // The cursor is closed on failure too, before the error goes on, so the cached statement can
    // run for the next row.
    try {
      Fail(SQL_HANDLE_STMT, stmt);
    } catch (...) {
      SQLFreeStmt(stmt, SQL_CLOSE);
      throw;
    }
  }
  SQLFreeStmt(stmt, SQL_CLOSE);
}

bool OdbcDriver::InAutocommit() {
  // If the attribute cannot be read, mode keeps SQL_AUTOCOMMIT_ON and the answer is true.
  SQLULEN mode = SQL_AUTOCOMMIT_ON;
  SQLGetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, &mode, 0, nullptr);
  return mode == SQL_AUTOCOMMIT_ON;
}

void OdbcDriver::SetAutocommit(bool on) {
  // ODBC takes an integer attribute in the pointer argument itself.
  Check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                          0),
        SQL_HANDLE_DBC, dbc_);
}

// With autocommit off, ODBC opens the transaction implicitly at the next statement.
void OdbcDriver::BeginTransaction() { SetAutocommit(false); }

void OdbcDriver::CommitTransaction() {
  Check(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT), SQL_HANDLE_DBC, dbc_);
  // Autocommit returns only after a successful commit. If the commit throws, the transaction stays
  // open.
  SetAutocommit(true);
}

void OdbcDriver::RollbackTransaction() {
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  // Autocommit comes back on before the rollback's result is checked, so the connection leaves
  // transaction mode even when the rollback reports an error.
  SetAutocommit(true);
  Check(rc, SQL_HANDLE_DBC, dbc_);
}

}  // namespace brindlet::ado

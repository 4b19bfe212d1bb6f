/*
 * Builds the databases the export tests write into and read back, one kind per back end.
 * MakeTestDatabase chooses a SQLite file, opened by the export directly or through the SQLite ODBC
 * driver, or a PostgreSQL database reached through ODBC, and each constructor installs the export
 * schema before any test runs. Setup SQL and reads go through the test's own reader, SqliteReader
 * or OdbcReader, a connection apart from the library's that returns each value as text and NULL as
 * nullopt. Connect must run on the thread that performs the export, and it opens a connection only
 * when ConnectionText is not empty.
 */
#include "tests/export/export_test_support.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "brindlet/core/thread_state.h"
#include "brindlet/export/export_schema.h"
#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/ado/odbc_driver.h"

namespace brindlet::testing {

namespace {

// The process id and a process-wide atomic counter keep names apart across test processes running
// at once and across databases made in one process: pid 4321 gives brindlet_export_4321_0, then
// brindlet_export_4321_1.
std::string UniqueName() {
  static std::atomic<int> next{0};
  return "brindlet_export_" + std::to_string(::getpid()) + "_" + std::to_string(next++);
}

class SqliteReader {
 public:
  explicit SqliteReader(const std::string& path) {
    // SQLITE_OPEN_CREATE lets the reader create the file, so the database and its schema exist
    // before the export opens the same path.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path);
    // A 5000 ms busy timeout makes the reader wait on a lock held by another connection to the
    // file, such as the export's, instead of failing at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~SqliteReader() { sqlite3_close(db_); }
  void Execute(const std::string& sql) {
    char* error = nullptr;
    // sqlite3_exec runs each semicolon-separated statement in turn, which is how the whole schema
    // script, BEGIN and COMMIT included, goes in with one call; the error text it allocates must
    // be released with sqlite3_free.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      std::string message = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(message + " in " + sql);
    }
  }
  // Only the first statement of sql is prepared, and rows are collected until sqlite3_step returns
  // anything other than SQLITE_ROW.
  std::vector<Row> Query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in " + sql);
    std::vector<Row> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      Row row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        // sqlite3_column_text gives a null pointer for SQL NULL, which becomes nullopt; numbers
        // come back as SQLite's text form of them.
        const unsigned char* text = sqlite3_column_text(stmt, i);
        row.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text)) : std::nullopt);
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteDatabase : public TestDatabase {
 public:
  explicit SqliteDatabase(bool throughOdbc)
      : path_((std::filesystem::temp_directory_path() / (UniqueName() + ".db")).string()), odbc_(throughOdbc) {
    reader_ = std::make_unique<SqliteReader>(path_);
    // The schema's statements run inside one transaction, so they are applied together.
    reader_->Execute("BEGIN;" + ExportSchemaSql(ExportSqlDialect::Sqlite) + "COMMIT;");
  }
  ~SqliteDatabase() override {
    // The reader's handle is closed before the file is removed, so no open connection remains on
    // the file being deleted.
    reader_.reset();
    std::filesystem::remove(path_);
  }
  // Through ODBC the export is given "ADOCON" and uses the connection Connect opens from
  // ConnectionText; for the plain file ConnectionText is empty, Connect does nothing, and the
  // export opens path_ itself.
  std::string ExportPath() const override { return odbc_ ? "ADOCON" : path_; }
  std::string ConnectionText() const override {
    return odbc_ ? "Driver=SQLite3;Database=" + path_ + ";Timeout=5000" : "";
  }
  void Execute(const std::string& sql) override { reader_->Execute(sql); }
  std::vector<Row> Query(const std::string& sql) override { return reader_->Query(sql); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool odbc_;
  std::unique_ptr<SqliteReader> reader_;
};

// A plain ODBC connection of the test's own, beside the library's.
class OdbcReader {
 public:
  explicit OdbcReader(const std::string& text) {
    // The ODBC 3 version must be set on the environment before a connection handle is allocated
    // from it; of these setup calls only the connect result is checked.
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
    SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
    // The W entry points take UTF-16, and the length is passed in characters.
    std::u16string wide = ado::OdbcDriver::Widen(text);
    Check(SQLDriverConnectW(dbc_, nullptr, reinterpret_cast<SQLWCHAR*>(wide.data()),
                            static_cast<SQLSMALLINT>(wide.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, dbc_, text);
  }
  ~OdbcReader() {
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }
  // fetch is false for statements that return no rows; SQL_NO_DATA from SQLExecDirectW, as for a
  // DELETE that touches no row, is not treated as a failure.
  std::vector<Row> Run(const std::string& sql, bool fetch) {
    SQLHSTMT stmt = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt);
    std::u16string wide = ado::OdbcDriver::Widen(sql);
    SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(wide.data()), SQL_NTS);
    std::vector<Row> rows;
    if (rc != SQL_NO_DATA) Check(rc, SQL_HANDLE_STMT, stmt, sql);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    // A column count of zero means no result set, so nothing is fetched even when fetch is true.
    while (fetch && columns > 0 && SQL_SUCCEEDED(SQLFetch(stmt))) {
      Row row;
      for (SQLSMALLINT i = 1; i <= columns; ++i) {
        std::u16string value;
        SQLWCHAR buffer[1024];
        SQLLEN length = 0;
        bool isNull = false;
        while (true) {
          // A long value arrives in pieces: SQL_SUCCESS_WITH_INFO while more remains, SQL_SUCCESS
          // with the last piece, and length in bytes.
          SQLRETURN r = SQLGetData(stmt, i, SQL_C_WCHAR, buffer, sizeof buffer, &length);
          if (r == SQL_NO_DATA) break;
          if (!SQL_SUCCEEDED(r)) break;
          if (length == SQL_NULL_DATA) {
            isNull = true;
            break;
          }
          // When the value did not fit or its size is unknown, the buffer holds 1023 characters
          // plus a terminator; otherwise length is divided by the character size: with 2-byte
          // SQLWCHAR, 10 bytes give 5 characters.
          size_t got = length == SQL_NO_TOTAL || static_cast<size_t>(length) >= sizeof buffer
                           ? sizeof buffer / sizeof(SQLWCHAR) - 1
                           : static_cast<size_t>(length) / sizeof(SQLWCHAR);
          value.append(reinterpret_cast<const char16_t*>(buffer), got);
          // Only SQL_SUCCESS marks the last piece; after a truncated piece the loop calls
          // SQLGetData again for the rest.
          if (r == SQL_SUCCESS) break;
        }
        row.push_back(isNull ? std::nullopt : std::optional<std::string>(ado::OdbcDriver::Narrow(value)));
      }
      rows.push_back(std::move(row));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
  }

 private:
  // Only the first diagnostic record is read, and the SQL or connection text is appended so the
  // exception shows what failed.
  static void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
    if (SQL_SUCCEEDED(rc)) return;
    SQLCHAR state[6], text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    std::string message = "ODBC failure";
    if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
      message = reinterpret_cast<char*>(text);
    throw std::runtime_error(message + " in " + what);
  }
  SQLHENV env_ = nullptr;
  SQLHDBC dbc_ = nullptr;
};

// One database per test process, its tables made again for each test.
class PostgresDatabase : public TestDatabase {
 public:
  explicit PostgresDatabase(const std::string& base) : base_(base) {
    // The function-local static is initialised once per process: the first PostgresDatabase
    // creates the database through an admin connection to the postgres database, and later ones
    // reuse the name.
    static const std::string database = [&] {
      std::string name = UniqueName();
      OdbcReader admin(base + ";Database=postgres");
      admin.Run("CREATE DATABASE " + name, false);
      return name;
    }();
    text_ = base + ";Database=" + database;
    reader_ = std::make_unique<OdbcReader>(text_);
    // Dropping the public schema with CASCADE removes every table a previous test filled, so each
    // test starts from the bare export schema in the shared database.
    reader_->Run("DROP SCHEMA public CASCADE; CREATE SCHEMA public;", false);
    reader_->Run(ExportSchemaSql(ExportSqlDialect::Postgres), false);
  }
  std::string ExportPath() const override { return "ADOCON"; }
  std::string ConnectionText() const override { return text_; }
  void Execute(const std::string& sql) override { reader_->Run(sql, false); }
  std::vector<Row> Query(const std::string& sql) override { return reader_->Run(sql, true); }
  bool IsPostgres() const override { return true; }

 private:
  std::string base_;
  std::string text_;
  std::unique_ptr<OdbcReader> reader_;
};

}  // namespace

std::string BackendName(Backend backend) {
  switch (backend) {
    case Backend::SqliteFile: return "SqliteFile";
    case Backend::SqliteOdbc: return "SqliteOdbc";
    case Backend::Postgres: return "Postgres";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

void TestDatabase::Connect() {
  const std::string text = ConnectionText();
  // Empty text means the export opens the database file by its path, so no connection is set for
  // it.
  if (text.empty()) return;
  auto connection = std::make_shared<ado::Connection>();
  connection->Open(text);
  TS().gAdoConnection = connection;
}

std::optional<std::string> TestDatabase::Value(const std::string& sql) {
  std::vector<Row> rows = Query(sql);
  // The first column of the first row is taken and any further rows or columns are ignored; a
  // query with no row throws, unlike a NULL value, which is nullopt.
  if (rows.empty() || rows[0].empty()) throw std::runtime_error("no value from " + sql);
  return rows[0][0];
}

int TestDatabase::Count(const std::string& table) {
  // The table name is double-quoted so mixed-case names such as ShipMethod keep their case on
  // PostgreSQL; a NULL count would turn into -1.
  return std::stoi(Value("SELECT COUNT(*) FROM \"" + table + "\"").value_or("-1"));
}

std::unique_ptr<TestDatabase> MakeTestDatabase(Backend backend, std::string& why) {
  switch (backend) {
    case Backend::SqliteFile: return std::make_unique<SqliteDatabase>(false);
    case Backend::SqliteOdbc: return std::make_unique<SqliteDatabase>(true);
    case Backend::Postgres: {
      const char* base = std::getenv(kPostgresVariable);
      // An empty variable counts as unset; only then is why filled, and the nullptr lets the
      // fixture skip the test with that reason.
      if (!base || !*base) {
        why = std::string(kPostgresVariable) +
              " is not set: no PostgreSQL server to export to (scripts/test starts one and sets it)";
        return nullptr;
      }
      return std::make_unique<PostgresDatabase>(base);
    }
  }
  // Reached only for a value outside the enumerators, and why is left as it was.
  return nullptr;
}

}  // namespace brindlet::testing

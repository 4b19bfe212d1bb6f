#pragma once
// The databases the export tests run on, table for table the same: a SQLite file that the
// export opens by its path, the same kind of file reached as a caller's connection through
// the SQLite ODBC driver, and a PostgreSQL database reached as a caller's connection through
// its ODBC driver. Each starts from the export's own schema (the one installed with the
// library) and is read back with plain SQL, every value as text.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlet::testing {

enum class Backend { SqliteFile, SqliteOdbc, Postgres };
std::string BackendName(Backend backend);

using Row = std::vector<std::optional<std::string>>;

class TestDatabase {
 public:
  virtual ~TestDatabase() = default;
  // What a query is given as its database path ("ADOCON" for the caller's connection, which
  // Connect() then sets on the calling thread).
  virtual std::string ExportPath() const = 0;
  // The ODBC connection text a caller reaches this database with; empty for the file the
  // export opens by its path.
  virtual std::string ConnectionText() const { return ""; }
  // Opens the caller's connection on the calling thread when this database is reached that way.
  void Connect();
  virtual void Execute(const std::string& sql) = 0;
  virtual std::vector<Row> Query(const std::string& sql) = 0;
  virtual bool IsPostgres() const { return false; }

  // The single value of a query, or nullopt for NULL.
  std::optional<std::string> Value(const std::string& sql);
  int Count(const std::string& table);
};

// A fresh database with the schema; nullptr when the back end is not available here, with
// the reason in `why`.
std::unique_ptr<TestDatabase> MakeTestDatabase(Backend backend, std::string& why);

// The environment variable that carries the PostgreSQL connection text (without a database).
inline constexpr const char* kPostgresVariable = "BRINDLET_TEST_POSTGRES";

}  // namespace brindlet::testing

#pragma once
// A SQLite database file opened directly. The file must exist: a path is never treated as a
// URI, an in-memory name or connection text, so a mistyped path fails instead of creating an
// empty database.
//
// SQLite stores what it is given, so this back end does the conversions a typed database
// would do: a text bound to a number column must read as a number, one bound to a Boolean
// column as true or false, one bound to a date column as a date; otherwise the row is refused,
// as a typed database refuses it.

#include <map>
#include <memory>
#include <string>

#include "brindlet/platform/ado/database_driver.h"

struct sqlite3;
struct sqlite3_stmt;

namespace brindlet::ado {

class SqliteDriver final : public DatabaseDriver {
 public:
  explicit SqliteDriver(const std::string& path);
  ~SqliteDriver() override;
  SqliteDriver(const SqliteDriver&) = delete;
  SqliteDriver& operator=(const SqliteDriver&) = delete;

  const std::string& Source() const override;
  char QuoteChar() const override { return '"'; }
  void Execute(const std::string& sql) override;
  std::vector<ColumnInfo> Columns(std::string_view table) override;
  void Insert(const std::string& sql, InsertHandle& handle, const std::vector<const ColumnInfo*>& columns,
              const std::vector<const ParameterValue*>& values) override;
  bool InAutocommit() override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;

  // The column type and size a declared SQLite type stands for ("VARCHAR(41)", "INTEGER" ...).
  static ColumnInfo DescribeDeclaredType(std::string_view declared);

 private:
  struct StatementCloser {
    void operator()(sqlite3_stmt* s) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

  [[noreturn]] void Fail() const;
  sqlite3_stmt* Prepared(const std::string& sql);
  void Bind(sqlite3_stmt* stmt, int position, const ColumnInfo& column, const ParameterValue& value);

  sqlite3* db_ = nullptr;
  std::map<std::string, Statement, std::less<>> statements_;
};

}  // namespace brindlet::ado

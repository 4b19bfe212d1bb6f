#pragma once
// Any database reached through unixODBC by a caller's connection text. Texts travel as
// UTF-16 so that names and values outside ASCII arrive intact whatever the locale; every
// value is bound with the column's own SQL type, so the database converts and checks it.

#include <map>
#include <string>
#include <string_view>

#include "brindlet/platform/ado/database_driver.h"

namespace brindlet::ado {

class OdbcDriver final : public DatabaseDriver {
 public:
  explicit OdbcDriver(const std::string& connectionText);
  ~OdbcDriver() override;
  OdbcDriver(const OdbcDriver&) = delete;
  OdbcDriver& operator=(const OdbcDriver&) = delete;

  const std::string& Source() const override;
  char QuoteChar() const override { return quote_; }
  void Execute(const std::string& sql) override;
  std::vector<ColumnInfo> Columns(std::string_view table) override;
  void Insert(const std::string& sql, InsertHandle& handle, const std::vector<const ColumnInfo*>& columns,
              const std::vector<const ParameterValue*>& values) override;
  bool InAutocommit() override;
  void BeginTransaction() override;
  void CommitTransaction() override;
  void RollbackTransaction() override;

  static std::u16string Widen(std::string_view utf8);
  static std::string Narrow(std::u16string_view utf16);

 private:
  using Handle = void*;
  [[noreturn]] void Fail(short handleType, Handle handle) const;
  void Check(short rc, short handleType, Handle handle) const;
  Handle NewStatement();
  Handle Prepared(const std::string& sql);
  void SetAutocommit(bool on);

  Handle env_ = nullptr;
  Handle dbc_ = nullptr;
  char quote_ = '"';
  std::string patternEscape_;
  std::map<std::string, Handle, std::less<>> statements_;
};

}  // namespace brindlet::ado

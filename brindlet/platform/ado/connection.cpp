/*
 * Wraps a database driver as a Connection: Open builds an ODBC driver, and OpenDatabaseFile builds
 * a SQLite driver. Most calls that need the database go through Driver, which raises
 * adErrObjectClosed while no driver is held. Column lists are cached per table in the catalogue
 * until Close, which clears the catalogue together with the driver. Transactions are passed
 * straight to the driver, but BeginTrans first refuses to start one when the driver is not in
 * autocommit mode.
 */
#include "brindlet/platform/ado/connection.h"

#include "brindlet/platform/ado/ado_error.h"
#include "brindlet/platform/ado/odbc_driver.h"
#include "brindlet/platform/ado/sqlite_driver.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet::ado {

namespace {

const std::string kSource = "ADODB.Connection";

// A value inside ODBC connection text: braces keep semicolons and equals signs in it from
// being read as the start of another attribute.
std::string Braced(const std::string& value) {
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

}  // namespace

Connection::~Connection() = default;

void Connection::ConnectionString(std::string text) {
  if (IsOpen()) RaiseAdoError(adErrObjectOpen, kSource);
  connectionString_ = std::move(text);
}

void Connection::Open(const std::string& connectionString, const std::string& UserID, const std::string& Password) {
  if (IsOpen()) RaiseAdoError(adErrObjectOpen, kSource);
  // An empty argument keeps the stored string. The user and password are appended as braced
  // attributes, so "DSN=x" with user "user" becomes DSN=x;UID={user}.
  if (!connectionString.empty()) connectionString_ = connectionString;
  std::string text = connectionString_;
  if (!UserID.empty()) text += ";UID=" + Braced(UserID);
  if (!Password.empty()) text += ";PWD=" + Braced(Password);
  driver_ = std::make_unique<OdbcDriver>(text);
}

// ConnectionString then shows displayText, not the file path.
void Connection::OpenDatabaseFile(const std::string& path, std::string displayText) {
  if (IsOpen()) RaiseAdoError(adErrObjectOpen, kSource);
  driver_ = std::make_unique<SqliteDriver>(path);
  connectionString_ = std::move(displayText);
}

// The catalogue is cleared so that a later Open on another database cannot reuse this database's
// column lists.
void Connection::Close() {
  if (!IsOpen()) RaiseAdoError(adErrObjectClosed, kSource);
  catalogue_.clear();
  driver_.reset();
}

DatabaseDriver& Connection::Driver(const char* source) {
  if (!driver_) RaiseAdoError(adErrObjectClosed, source);
  return *driver_;
}

bool Connection::InAutocommit() { return Driver().InAutocommit(); }

// Only one transaction level is allowed, so the call returns 1 when the transaction starts. A
// nested call raises a provider error under the driver's own source.
int32_t Connection::BeginTrans() {
  DatabaseDriver& driver = Driver();
  if (!driver.InAutocommit())
    RaiseProviderError(driver.Source(), "A transaction is already open on this connection.");
  driver.BeginTransaction();
  return 1;
}

void Connection::CommitTrans() { Driver().CommitTransaction(); }
void Connection::RollbackTrans() { Driver().RollbackTransaction(); }

// The lookup uses the string_view directly. A miss loads the columns from the driver under the
// Recordset's source and caches them as a shared, immutable list. If the load fails, nothing is
// cached.
Connection::Columns Connection::TableColumns(std::string_view table) {
  auto found = catalogue_.find(table);
  if (found != catalogue_.end()) return found->second;
  auto columns = std::make_shared<const std::vector<ColumnInfo>>(Driver("ADODB.Recordset").Columns(table));
  catalogue_.emplace(std::string(table), columns);
  return columns;
}

// Returns the column's stored spelling, matched without regard to case. The result is an empty
// string when the connection is closed, when the table cannot be read, or when no column matches.
std::string Connection::ColumnName(std::string_view table, std::string_view column) {
  Columns columns;
  try {
    columns = TableColumns(table);
  } catch (const AutomationError&) {
    return std::string();
  }
  for (const ColumnInfo& c : *columns)
    if (SameName(c.name, column)) return c.name;
  return std::string();
}

// A closed connection raises adErrObjectClosed, and a name that is not plain raises
// adErrInvalidArgument.
std::string Connection::Quote(std::string_view name) { return QuoteIdentifier(name, Driver().QuoteChar()); }

const ClassInfo& Connection::TypeInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "Connection",
      kConnectionClsid,
      kConnectionIid,
      "",
      true,
      {
          GetMember("ConnectionString",
                    [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                      return As<Connection>(o).ConnectionString();
                    }),
          PutMember("ConnectionString",
                    [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                      As<Connection>(o).ConnectionString(a[0].ToString());
                      return Variant();
                    }),
          GetMember("State", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<Connection>(o).State();
          }),
          MethodMember("Open",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         // A missing argument becomes an empty string, which Open reads as keeping
                         // the stored connection string or leaving out UID or PWD.
                         auto text = [&](size_t i) { return a[i].IsMissing() ? std::string() : a[i].ToString(); };
                         As<Connection>(o).Open(text(0), text(1), text(2));
                         return Variant();
                       },
                       {Optional("ConnectionString"), Optional("UserID"), Optional("Password")}),
          MethodMember("Close", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            As<Connection>(o).Close();
            return Variant();
          }),
          MethodMember("BeginTrans", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<Connection>(o).BeginTrans();
          }),
          MethodMember("CommitTrans", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            As<Connection>(o).CommitTrans();
            return Variant();
          }),
          MethodMember("RollbackTrans", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            As<Connection>(o).RollbackTrans();
            return Variant();
          }),
      },
      [] { return Ref<AutomationObject>(std::make_shared<Connection>()); }});
  return info;
}

const ClassInfo& Connection::GetClassInfo() const { return TypeInfo(); }

}  // namespace brindlet::ado

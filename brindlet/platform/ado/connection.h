#pragma once
// The data layer's connection: the object a caller hands the library (QBConnection's
// adoConnection) so that the database export writes through it, and the one the export opens
// itself on a database file.
//
// Two back ends serve it: Open() reaches any database through unixODBC with the caller's
// connection text; OpenDatabaseFile() opens an existing SQLite file directly, and the
// connection text it shows afterwards only describes the file (it is never parsed).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/ado/database_driver.h"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet::ado {

inline constexpr const char* kConnectionClsid = "{00000514-0000-0010-8000-00AA006D2EA4}";
inline constexpr const char* kConnectionIid = "{00000550-0000-0010-8000-00AA006D2EA4}";

// The values of State.
enum ObjectStateEnum : int32_t { adStateClosed = 0, adStateOpen = 1 };

class Connection : public AutomationObject {
 public:
  Connection() = default;
  ~Connection() override;

  const std::string& ConnectionString() const { return connectionString_; }
  // Refused while the connection is open.
  void ConnectionString(std::string text);
  // adStateClosed for a connection that was never opened.
  int32_t State() const { return driver_ ? adStateOpen : adStateClosed; }
  bool IsOpen() const { return driver_ != nullptr; }

  // Opens the connection text through unixODBC (the given text replaces the stored one when
  // it is not empty); a user and password, when given, are passed beside it.
  void Open(const std::string& connectionString = "", const std::string& UserID = "",
            const std::string& Password = "");
  // Opens an existing SQLite database file; `displayText` becomes the connection text.
  void OpenDatabaseFile(const std::string& path, std::string displayText);
  void Close();

  // A transaction across the following statements; refused while one is open.
  int32_t BeginTrans();
  void CommitTrans();
  void RollbackTrans();

  // For the data layer's own objects. The back end, raising "object closed" when there is none.
  DatabaseDriver& Driver(const char* source = "ADODB.Connection");
  // True while each statement commits on its own (no transaction of the caller's is open).
  bool InAutocommit();
  // The columns of a table from the catalogue, read once per table and kept until
  // ForgetCatalogue or the connection closes.
  using Columns = std::shared_ptr<const std::vector<ColumnInfo>>;
  Columns TableColumns(std::string_view table);
  void ForgetCatalogue() { catalogue_.clear(); }
  // The catalogue's spelling of the column `column` of `table` (found as fields are, letter
  // case ignored), or an empty text when the catalogue lists no such table or column, or
  // cannot be read (the statement that needs the table then says why).
  std::string ColumnName(std::string_view table, std::string_view column);
  // `name` checked and quoted in the database's quote character.
  std::string Quote(std::string_view name);

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 private:
  std::string connectionString_;
  std::unique_ptr<DatabaseDriver> driver_;
  std::map<std::string, Columns, std::less<>> catalogue_;
};

}  // namespace brindlet::ado

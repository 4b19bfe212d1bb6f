#pragma once
// A record set opened on a whole table ("SELECT * FROM <table>") for adding rows: AddNew
// starts a row, its fields take values by column name, Update inserts it with every value
// bound. Adding a row while one is pending saves the pending one first; closing drops it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brindlet/platform/ado/connection.h"
#include "brindlet/platform/ado/field.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet::ado {

enum CursorTypeEnum : int32_t { adOpenUnspecified = -1, adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2 };
enum EditModeEnum : int32_t { adEditNone = 0, adEditAdd = 2 };
enum LockTypeEnum : int32_t { adLockUnspecified = -1, adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3 };

class Recordset {
 public:
  Recordset() = default;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // `source` names one table: SELECT * FROM followed by a plain or quoted table name. A read-only
  // lock refuses AddNew. Options are accepted and have no effect.
  void Open(std::string_view source, const Ref<Connection>& activeConnection,
            CursorTypeEnum cursorType = adOpenForwardOnly, LockTypeEnum lockType = adLockReadOnly,
            int32_t options = -1);
  void AddNew();
  // The field of the named column (letter case ignored); adErrItemNotFound when there is none.
  Field& Fields(std::string_view name);
  // The position of the named column, raising as Fields does, and the field at a position: for
  // a writer that looks each of its columns up once and fills it row after row. A position
  // stays good for every record set opened on the same table through the same connection.
  size_t FieldIndex(std::string_view name);
  Field& FieldAt(size_t index) { return fields_[index]; }
  void Update();
  void Close();
  int32_t State() const { return connection_ ? adStateOpen : adStateClosed; }
  // adEditAdd while a row added by AddNew waits for Update.
  int32_t EditMode() const { return pending_ ? adEditAdd : adEditNone; }
  const std::string& TableName() const { return table_; }

  // The table a whole-table source names, or "" when the source is not of that form.
  static std::string TableOfSource(std::string_view source);

 private:
  Field& LookUp(std::string_view name);

  Ref<Connection> connection_;
  std::string table_;
  std::string quotedTable_;
  bool readOnly_ = true;
  bool pending_ = false;
  Connection::Columns columns_;  // keeps the fields' column descriptions alive
  std::vector<Field> fields_;
  // Column names ignore letter case, as the databases' own names do.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, size_t, NameHash, NameEqual> byName_;
  // Per field (and one for the start of a row, last): the name asked for after it in the row
  // before, with that name's field. The rows of one table ask for their columns in nearly the
  // same order, so the next name is mostly found by one comparison, without checking and
  // hashing it again.
  struct NextName {
    std::string name;
    size_t field = SIZE_MAX;
  };
  std::vector<NextName> next_;
  size_t lastField_ = 0;
  // The INSERT texts made so far, by the columns each names, with the columns' descriptions
  // and values to bind and the driver's statement: the rows of one table give values to one
  // or a few sets of columns (a job has a parent, a customer none), and each set's text and
  // bindings are made once.
  struct Insert {
    std::string sql;
    InsertHandle handle;
    std::vector<const ColumnInfo*> columns;
    std::vector<const ParameterValue*> values;
  };
  std::map<std::vector<size_t>, Insert> inserts_;
  const std::vector<size_t>* lastColumns_ = nullptr;  // the key of the last insert, or none
  Insert* lastInsert_ = nullptr;
  std::vector<size_t> setColumns_;
};

}  // namespace brindlet::ado

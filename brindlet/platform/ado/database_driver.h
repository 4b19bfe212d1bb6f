#pragma once
// The back end behind a Connection: a SQLite database file opened directly, or any database
// reached through unixODBC. The connection, command, record set and field objects speak to
// a database only through this interface, so every back end offers the same few operations:
// run a statement without values, read a table's columns from the database's catalogue,
// insert one row with bound values, and run a transaction.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/variant.h"

namespace brindlet::ado {

// The column types a field reports, by the numbers callers of such a data layer know.
enum DataTypeEnum : int32_t {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adBoolean = 11,
  adBigInt = 20,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
};

// Character columns of a bounded size: the only ones a writer cuts texts to fit. Inline, as
// these tests run for every value of every row written.
inline bool IsBoundedCharacterType(DataTypeEnum type) {
  return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar;
}

struct ColumnInfo {
  std::string name;
  DataTypeEnum type = adEmpty;
  int32_t definedSize = 0;  // characters for character columns, bytes otherwise
  int16_t nativeType = 0;   // the back end's own type code, kept for binding
  int16_t scale = 0;        // digits after the point of an exact number
};

// A value bound to one placeholder: nothing (NULL), a text, or a date and time. A text is either
// held here, in a buffer that a field given a value row after row reuses, or borrowed from its
// owner, who keeps it in place until the row is saved (a writer whose texts are views into a
// document it holds anyway need not copy them at all).
struct ParameterValue {
  enum Kind { Null, Text, DateTime };
  Kind kind = Null;
  std::string text;
  std::string_view borrowed;
  bool isBorrowed = false;
  Date date;

  std::string_view TextView() const { return isBorrowed ? borrowed : std::string_view(text); }
};

// A caller's memory of the prepared statement of one INSERT text, so that rows inserted with
// the same text skip finding the statement by its text: empty at first and whenever the text
// changes. The driver fills it, and takes it again only if it is the driver that filled it.
struct InsertHandle {
  uint64_t driver = 0;
  void* statement = nullptr;
};

class DatabaseDriver {
 public:
  DatabaseDriver();
  virtual ~DatabaseDriver() = default;

  // Names the back end in the errors it raises.
  virtual const std::string& Source() const = 0;
  virtual char QuoteChar() const = 0;

  // Runs a statement that takes no values and returns no rows.
  virtual void Execute(const std::string& sql) = 0;
  // The columns of `table` in their order; raises the database's error for a missing table.
  virtual std::vector<ColumnInfo> Columns(std::string_view table) = 0;
  // Runs an INSERT whose placeholders take `values` in order; `columns` says how to bind each.
  // Statements are prepared once per text and kept for the connection's life; `handle` is the
  // caller's memory of the statement of `sql` (InsertHandle).
  virtual void Insert(const std::string& sql, InsertHandle& handle, const std::vector<const ColumnInfo*>& columns,
                      const std::vector<const ParameterValue*>& values) = 0;

  // True while every statement commits on its own.
  virtual bool InAutocommit() = 0;
  virtual void BeginTransaction() = 0;
  virtual void CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;

 protected:
  // Never the same for two drivers of a process, so that a handle filled by one driver that is
  // gone is never taken for a statement of another at the same address.
  const uint64_t serial_;
};

}  // namespace brindlet::ado

namespace brindlet::ado {

// Character columns of any size, long ones included.
inline bool IsCharacterType(DataTypeEnum type) {
  return IsBoundedCharacterType(type) || type == adLongVarChar || type == adLongVarWChar;
}
inline bool IsDateType(DataTypeEnum type) { return type == adDBDate || type == adDBTime || type == adDBTimeStamp; }

struct DateTimeParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// A date split into its calendar and clock parts, to the nearest second, as a saved file
// writes it (Date::ToYmdHms).
DateTimeParts SplitDate(Date value);
// "yyyy-mm-dd hh:mm:ss", the form every back end reads as a date and time.
std::string DateTimeText(Date value);
// The same written into `out` (no terminating zero), for a caller that binds it at once.
inline constexpr int kDateTimeTextSize = 19;
void FormatDateTime(Date value, char (&out)[kDateTimeTextSize]);
// True for a text that begins with a "yyyy-mm-dd" date.
bool StartsWithIsoDate(std::string_view text);

// Raises the back end's refusal when `text` cannot be stored in `column`: a text longer than a
// bounded character column, or one that does not read as the column's number, Boolean or
// date. Typed databases refuse such values themselves; checking them here makes every back
// end refuse the same ones, SQLite (which stores anything) and its ODBC driver included.
void CheckTextFits(const std::string& source, const ColumnInfo& column, std::string_view text);
// The value of a text that CheckTextFits accepted for a Boolean column.
bool BooleanOf(std::string_view text);

}  // namespace brindlet::ado

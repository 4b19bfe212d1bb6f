#pragma once
// One column of a record set: its name, type and defined size as the database's catalogue
// reports them, and the value given to it for the row being added.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/platform/ado/database_driver.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet::ado {

class Field {
 public:
  explicit Field(const ColumnInfo& column) : column_(&column) {}

  const std::string& Name() const { return column_->name; }
  DataTypeEnum Type() const { return column_->type; }
  // Characters for a character column, bytes for any other.
  int32_t DefinedSize() const { return column_->definedSize; }

  // The value given for the pending row: empty and null give NULL, a date stays a date, any
  // other value is handed over as its text.
  void Value(const Variant& value);
  // A text value, without going through a Variant.
  void Text(std::string_view text) {
    value_.kind = ParameterValue::Text;
    value_.text.assign(text);
    value_.isBorrowed = false;
    set_ = true;
  }
  // A text value that is not copied: the caller keeps `text` where it is until the row is
  // saved by Update or dropped (AddNew, Close).
  void BorrowText(std::string_view text) {
    value_.kind = ParameterValue::Text;
    value_.borrowed = text;
    value_.isBorrowed = true;
    set_ = true;
  }

  // For the record set: whether the pending row gives this column a value, and the value.
  bool IsSet() const { return set_; }
  const ParameterValue& Parameter() const { return value_; }
  const ColumnInfo& Column() const { return *column_; }
  void Reset() {
    value_.kind = ParameterValue::Null;
    set_ = false;
  }

 private:
  const ColumnInfo* column_;
  ParameterValue value_;
  bool set_ = false;
};

}  // namespace brindlet::ado

#pragma once
// One column of a record set: its name, type and defined size as the database's catalogue
// reports them, and the value given to it for the row being added.

#include <cstdint>
#include <string>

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

  const Variant& Value() const { return value_; }
  void Value(Variant value) {
    value_ = std::move(value);
    set_ = true;
  }

  // For the record set: whether the pending row gives this column a value.
  bool IsSet() const { return set_; }
  const ColumnInfo& Column() const { return *column_; }
  void Reset() {
    value_ = Variant();
    set_ = false;
  }

 private:
  const ColumnInfo* column_;
  Variant value_;
  bool set_ = false;
};

}  // namespace brindlet::ado

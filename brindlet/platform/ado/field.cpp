/*
 * Stores a Variant as this column's pending parameter: NULL for null or empty, a date kept as a
 * date, and anything else as an owned text. Any earlier BorrowText view is dropped.
 */
#include "brindlet/platform/ado/field.h"

namespace brindlet::ado {

void Field::Value(const Variant& value) {
  set_ = true;
  value_.isBorrowed = false;
  if (value.IsNull() || value.IsEmpty()) {
    value_.kind = ParameterValue::Null;
  } else if (value.Type() == VariantType::Date) {
    value_.kind = ParameterValue::DateTime;
    value_.date = value.ToDate();
  } else {
    value_.kind = ParameterValue::Text;
    value_.text = value.ToString();
  }
}

}  // namespace brindlet::ado

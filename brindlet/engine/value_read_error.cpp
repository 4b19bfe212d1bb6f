#include "brindlet/engine/value_read_error.h"

#include <utility>

namespace brindlet {
namespace {

std::string Place(std::string_view element) { return Subject("element", element); }

}  // namespace

ValueReadError::ValueReadError(const AutomationError& cause, std::string causeDescription, std::string element)
    : AutomationError(cause.Number(), cause.Source(), causeDescription + " (" + Place(element) + ")"),
      cause_(std::move(causeDescription)),
      element_(std::move(element)) {}

ValueReadError::ValueReadError(const AutomationError& cause, std::string_view element)
    : ValueReadError(cause, cause.Description(), std::string(element)) {}

bool ValueReadError::IsConversion(const AutomationError& e) {
  return e.Number() == rtTypeMismatch || e.Number() == rtOverflow;
}

ValueReadError ValueReadError::Within(std::string_view outer) const {
  return ValueReadError(*this, cause_, std::string(outer) + "/" + element_);
}

std::string ValueReadError::DescriptionAt(int32_t record, std::string_view where) const {
  return cause_ + " (" + Place(element_) + " of record " + std::to_string(record) + " in the " + std::string(where) +
         ")";
}

void ValueReadError::RaiseAt(int32_t record, std::string_view where) const {
  throw AutomationError(Number(), Source(), DescriptionAt(record, where));
}

}  // namespace brindlet

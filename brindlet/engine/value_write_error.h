#pragma once
// An error met while a record wrote one of its fields into a request or a record image (a code
// its enumeration table lacks, say): the error as it was raised, told with the field it was met
// in. Number, source and description stay the cause's, so a caller of a writer sees the error
// unchanged; a collection that leaves the record out of a message or a file records it on the
// record, under that field.

#include <string>
#include <string_view>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

class ValueWriteError : public AutomationError {
 public:
  ValueWriteError(const AutomationError& cause, std::string field)
      : AutomationError(cause.Number(), cause.Source(), cause.Description()), field_(std::move(field)) {}

  // The field's property name; for one in a block or a line, its path from the record, as the
  // record's Errors name fields: "SalesOrPurchase.Price", "ItemLines(2).Amount".
  const std::string& Field() const { return field_; }
  // The same error met inside the field `outer` (a block or a line list) of the record holding it.
  ValueWriteError Within(std::string_view outer) const {
    return ValueWriteError(*this, std::string(outer) + (field_.starts_with('(') ? "" : ".") + field_);
  }
  // The same error met in the line at `position` of its list, which Within then names: "(2).Amount".
  ValueWriteError AtLine(int32_t position) const {
    // Appended piece by piece: g++ 12's optimiser misreads `"(" + std::string&&` as an
    // overlapping copy (-Wrestrict).
    std::string path = "(";
    path += std::to_string(position);
    path += ')';
    if (!field_.empty()) path.append(".").append(field_);
    return ValueWriteError(*this, std::move(path));
  }

 private:
  std::string field_;
};

}  // namespace brindlet

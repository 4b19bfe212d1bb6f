#pragma once
// A value that could not be converted (a type mismatch or an overflow) while a record was read:
// the conversion's own error, told where it was met. The record reader names the element, and a
// load that reads many records goes on to name the record's place in the file or the answer, so
// that "Type mismatch" reads "Type mismatch (element "Amount" of record 3 in the file)"; what the
// conversion named itself (the value) follows the place in the same brackets. The number and the
// source stay the conversion's.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

class ValueReadError : public AutomationError {
 public:
  // `cause` as the conversion raised it, met in the element `element`; its description goes on
  // with the element.
  ValueReadError(const AutomationError& cause, std::string_view element);

  // Whether `e` is a conversion error a reader names its place for.
  static bool IsConversion(const AutomationError& e);

  // The same error met inside `outer` (a line's or a block's element): element "Outer/Inner".
  ValueReadError Within(std::string_view outer) const;
  // The description with the record's 1-based place in `where` ("file", "answer").
  std::string DescriptionAt(int32_t record, std::string_view where) const;
  // This error as a load raises it, with the record's place.
  [[noreturn]] void RaiseAt(int32_t record, std::string_view where) const;

 private:
  ValueReadError(const AutomationError& cause, std::string causeText, std::string detail, std::string element);

  std::string cause_;    // the conversion's fixed text ("Type mismatch")
  std::string detail_;   // what the conversion named after it, when anything (`value "31/12/2025"`)
  std::string element_;  // the element's path from the record, "InvoiceLineRet/Amount"
};

}  // namespace brindlet

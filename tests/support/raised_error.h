#pragma once
// The automation error a call raises, for tests that compare its number, source or text.

#include <functional>
#include <string>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet::testing {

// Number 0 (and empty texts) when the call raises nothing, so a test can compare the number
// whether or not anything was raised.
inline AutomationError RaisedBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const AutomationError& e) {
    return e;
  }
  return AutomationError(0, "", "");
}

// The description of "Field cannot be modified" raised by a transaction the package holds, or
// one of its lines or addresses, for `subject` (`field "Memo"`, `member "Add"`).
inline std::string FiledRefusal(const std::string& subject) {
  return "Field cannot be modified (" + subject + ": a filed transaction of this kind cannot be modified at this "
         "qbXML version)";
}

// The description of "Field cannot be modified" raised by a list record that came from the
// package, for the new-only field `field`.
inline std::string NewOnlyRefusal(const std::string& field) {
  return "Field cannot be modified (field \"" + field + "\": the field is sent only when the record is added)";
}

}  // namespace brindlet::testing

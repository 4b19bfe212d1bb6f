#pragma once
// The automation error a call raises, for tests that compare its number, source or text.

#include <functional>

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

}  // namespace brindlet::testing

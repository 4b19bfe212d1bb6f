/*
 * Throws an object error whose source is the object word after "Brindlet: ", e.g. "Brindlet:
 * Customer".
 */
#include "brindlet/core/object_error.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

void RaiseObjectError(const std::string& objectName, const std::string& description) {
  throw AutomationError(kErrObject, "Brindlet: " + objectName, description);
}

}  // namespace brindlet

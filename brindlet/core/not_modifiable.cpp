/*
 * Joins a subject and a reason into the description of a not-modifiable error and throws it under
 * the caller's source.
 */
#include "brindlet/core/not_modifiable.h"

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

void RaiseNotModifiable(std::string_view source, std::string_view subject, std::string_view reason) {
  std::string what(subject);
  // A colon joins the two parts only when both are present.
  if (!subject.empty() && !reason.empty()) what.append(": ");
  what.append(reason);
  throw AutomationError(kErrFieldNotModifiable, std::string(source), WithSubject(kMsgFieldNotModifiable, what));
}

}  // namespace brindlet

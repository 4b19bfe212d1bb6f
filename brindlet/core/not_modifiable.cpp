#include "brindlet/core/not_modifiable.h"

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

void RaiseNotModifiable(std::string_view source, std::string_view subject, std::string_view reason) {
  std::string description = kMsgFieldNotModifiable;
  if (!subject.empty() || !reason.empty()) {
    description.append(" (").append(subject);
    if (!subject.empty() && !reason.empty()) description.append(": ");
    description.append(reason).append(")");
  }
  throw AutomationError(kErrFieldNotModifiable, std::string(source), description);
}

}  // namespace brindlet

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

AutomationError::AutomationError(int32_t number, std::string source, std::string description)
    : std::runtime_error(description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::string RuntimeErrorText(int32_t number) {
  switch (number) {
    case rtInvalidCall: return "Invalid procedure call or argument";
    case rtOverflow: return "Overflow";
    case rtSubscriptOutOfRange: return "Subscript out of range";
    case rtTypeMismatch: return "Type mismatch";
    case rtObjectNotSet: return "Object variable or With block variable not set";
    case rtDuplicateKey: return "This key is already associated with an element of this collection";
    case kClassNotRegistered: return "Class not registered";
    case kClassNotAvailable: return "ClassFactory cannot supply requested class";
    default: return "Automation error";
  }
}

void RaiseRuntimeError(int32_t number, const std::string& source) {
  throw AutomationError(number, source, RuntimeErrorText(number));
}

}  // namespace brindlet

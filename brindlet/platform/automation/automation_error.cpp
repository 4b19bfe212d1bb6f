/*
 * Builds AutomationError, whose what() text joins the source, the description and the number in
 * hex. It also holds the helpers that raise run-time errors with fixed texts, optionally followed
 * by a bracketed subject.
 */
#include "brindlet/platform/automation/automation_error.h"

#include <charconv>

namespace brindlet {
namespace {

std::string WhatText(int32_t number, const std::string& source, const std::string& description) {
  char hex[8];
  // The number is read as unsigned, so a negative one prints as its eight hex digits; for example,
  // kClassNotRegistered gives 80040154. Eight characters hold any 32-bit value.
  auto r = std::to_chars(hex, hex + sizeof hex, static_cast<uint32_t>(number), 16);
  std::string digits(hex, r.ptr);
  for (char& c : digits)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  std::string out = source.empty() ? description : source + ": " + description;
  // The digits are padded to eight, so rtInvalidCall (5) ends in "[error 0x00000005]". An empty
  // source leaves the description alone before it.
  return out + " [error 0x" + std::string(8 - digits.size(), '0') + digits + "]";
}

}  // namespace

AutomationError::AutomationError(int32_t number, std::string source, std::string description)
    : std::runtime_error(WhatText(number, source, description)),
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
    case rtNotSupported: return "Object doesn't support this property or method";
    case rtDuplicateKey: return "This key is already associated with an element of this collection";
    case kClassNotRegistered: return "Class not registered";
    case kClassNotAvailable: return "ClassFactory cannot supply requested class";
    // Any number not listed above, ObjectError values among them, gets this generic text.
    default: return "Automation error";
  }
}

void RaiseRuntimeError(int32_t number, const std::string& source) {
  throw AutomationError(number, source, RuntimeErrorText(number));
}

void RaiseRuntimeErrorFor(int32_t number, std::string_view subject, const std::string& source) {
  throw AutomationError(number, source, WithSubject(RuntimeErrorText(number), subject));
}

std::string Subject(std::string_view word, std::string_view text) {
  return std::string(word) + " \"" + std::string(text) + "\"";
}

std::string WithSubject(std::string_view text, std::string_view subject) {
  std::string out(text);
  // An empty subject adds nothing, leaving the text as it was.
  if (!subject.empty()) out.append(" (").append(subject).append(")");
  return out;
}

}  // namespace brindlet

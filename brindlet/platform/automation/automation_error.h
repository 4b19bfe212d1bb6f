#pragma once
// Failures reach callers as automation errors: a signed 32-bit number as a caller
// sees it, the source (the object or library that raised it) and a description.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brindlet {

// Object errors start at this base; 0x800403E8 + n read as negative numbers.
constexpr int32_t ObjectErrorBase = static_cast<int32_t>(0x800403E8u);
constexpr int32_t ObjectError(uint32_t hresult) { return static_cast<int32_t>(hresult); }

// Run-time errors keep their small numbers.
enum RuntimeError : int32_t {
  rtInvalidCall = 5,          // "Invalid procedure call or argument"
  rtOverflow = 6,             // "Overflow"
  rtSubscriptOutOfRange = 9,  // "Subscript out of range"
  rtTypeMismatch = 13,        // "Type mismatch"
  rtObjectNotSet = 91,        // "Object variable or With block variable not set"
  rtNotSupported = 438,       // "Object doesn't support this property or method"
  rtDuplicateKey = 457,       // "This key is already associated with an element of this collection"
};

constexpr int32_t kClassNotRegistered = static_cast<int32_t>(0x80040154u);
constexpr int32_t kClassNotAvailable = static_cast<int32_t>(0x80040111u);

// what() gives all three, e.g. "Brindlet: Invalid procedure call or argument (key \"Acme\")
// [error 0x00000005]", so an error that reaches a log or a terminal says what failed.
class AutomationError : public std::runtime_error {
 public:
  AutomationError(int32_t number, std::string source, std::string description);

  int32_t Number() const noexcept { return number_; }
  const std::string& Source() const noexcept { return source_; }
  const std::string& Description() const noexcept { return description_; }

 private:
  int32_t number_;
  std::string source_;
  std::string description_;
};

// The run-time errors with the platform's own texts; source is the library.
[[noreturn]] void RaiseRuntimeError(int32_t number, const std::string& source = "Brindlet");
std::string RuntimeErrorText(int32_t number);
// The same error naming what it failed on: the platform's text followed by the subject in
// brackets, e.g. "Class not registered (class \"Brindlet.Widget\")".
[[noreturn]] void RaiseRuntimeErrorFor(int32_t number, std::string_view subject,
                                       const std::string& source = "Brindlet");
// The subject form of those descriptions: a word and a quoted text (`key "Acme"`).
std::string Subject(std::string_view word, std::string_view text);
// A fixed text naming what it failed on, in that form: "Invalid item specified (field \"Item\",
// name \"Bolt\")"; the text alone for an empty subject. A fixed text stays the start of the
// description, so a caller comparing the start still finds it.
std::string WithSubject(std::string_view text, std::string_view subject);

}  // namespace brindlet

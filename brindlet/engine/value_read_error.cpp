/*
 * Turns a conversion error met while a record was read into one that names where it was met,
 * keeping the cause's number and source. The public constructor splits the cause's description
 * into its fixed text and the bracketed detail after it, keeps both with the element's path, and
 * rebuilds the description with the place first. Within, DescriptionAt and RaiseAt always rebuild
 * from those stored pieces rather than from the extended description, so each new place replaces
 * the old one instead of nesting brackets.
 */
#include "brindlet/engine/value_read_error.h"

#include <utility>

namespace brindlet {
namespace {

std::string Place(std::string_view element) { return Subject("element", element); }

// A conversion's description split into its fixed text and what it named in brackets after it.
std::pair<std::string, std::string> Split(const std::string& description) {
  const size_t open = description.find(" (");
  if (open == std::string::npos || !description.ends_with(")")) return {description, std::string()};
  // Cuts at the first " (" and drops it and the final ")": for "Overflow (value 9)", open is 8,
  // giving "Overflow" and substr(10, 18 - 8 - 3), that is "value 9".
  return {description.substr(0, open), description.substr(open + 2, description.size() - open - 3)};
}

// The fixed text with the place and then what the conversion named, in one pair of brackets.
std::string Described(const std::string& cause, const std::string& detail, const std::string& place) {
  // With no detail the brackets hold the place alone; otherwise the place comes first, then a
  // comma and the detail.
  return WithSubject(cause, detail.empty() ? place : place + ", " + detail);
}

}  // namespace

ValueReadError::ValueReadError(const AutomationError& cause, std::string causeText, std::string detail,
                               std::string element)
    : AutomationError(cause.Number(), cause.Source(), Described(causeText, detail, Place(element))),
      cause_(std::move(causeText)),
      detail_(std::move(detail)),
      element_(std::move(element)) {}

ValueReadError::ValueReadError(const AutomationError& cause, std::string_view element)
    : ValueReadError(cause, Split(cause.Description()).first, Split(cause.Description()).second,
                     std::string(element)) {}

bool ValueReadError::IsConversion(const AutomationError& e) {
  // Only these two numbers get a place named; any other error passes through a reader unchanged.
  return e.Number() == rtTypeMismatch || e.Number() == rtOverflow;
}

ValueReadError ValueReadError::Within(std::string_view outer) const {
  // The path grows outward, so "Amount" met inside "InvoiceLineRet" becomes
  // "InvoiceLineRet/Amount".
  return ValueReadError(*this, cause_, detail_, std::string(outer) + "/" + element_);
}

std::string ValueReadError::DescriptionAt(int32_t record, std::string_view where) const {
  // For element "Amount", record 3 and "file", the place reads as the element's subject followed
  // by " of record 3 in the file".
  return Described(cause_, detail_,
                   Place(element_) + " of record " + std::to_string(record) + " in the " + std::string(where));
}

void ValueReadError::RaiseAt(int32_t record, std::string_view where) const {
  // What is thrown is a plain AutomationError, so a catch further up sees the finished description
  // and no longer the element's pieces.
  throw AutomationError(Number(), Source(), DescriptionAt(record, where));
}

}  // namespace brindlet

/*
 * Raises the data layer's errors and checks table and column names before they are placed into SQL
 * text. A layer error takes its message from a fixed table chosen by its number, while a provider
 * error carries the database's own message. Identifier checks and case-insensitive comparison use
 * ASCII rules only, so the result does not depend on the locale.
 */
#include "brindlet/platform/ado/ado_error.h"

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet::ado {

namespace {

// Any number that has no entry in the table gets the generic text, so RaiseAdoError never throws
// without a message.
const char* AdoErrorText(int32_t number) {
  switch (number) {
    case adErrInvalidArgument:
      return "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.";
    case adErrNoCurrentRecord:
      return "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
             "current record.";
    case adErrItemNotFound:
      return "Item cannot be found in the collection corresponding to the requested name or ordinal.";
    case adErrObjectClosed:
      return "Operation is not allowed when the object is closed.";
    case adErrObjectOpen:
      return "Operation is not allowed when the object is open.";
    case adErrDataConversion:
      return "Application uses a value of the wrong type for the current operation.";
    default:
      return "Unknown data access error.";
  }
}

}  // namespace

void RaiseAdoError(int32_t number, const std::string& source) {
  throw AutomationError(number, source, AdoErrorText(number));
}

void RaiseProviderError(const std::string& source, const std::string& message) {
  throw AutomationError(kErrProvider, source, message);
}

// For example, "Due_Days2" and "_x" pass, while "2x", "a b" and "a-b" fail. Characters outside
// ASCII always fail.
bool IsPlainIdentifier(std::string_view name) {
  if (name.empty()) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// The lengths are compared first so that a character-by-character comparison is needed only for
// names of equal length. For example, "ListID" and "listid" compare as the same name.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

// A plain name cannot contain the quote character, so wrapping it needs no escaping. For example,
// Terms becomes "Terms" with the default quote.
std::string QuoteIdentifier(std::string_view name, char quote) {
  if (!IsPlainIdentifier(name))
    throw AutomationError(adErrInvalidArgument, "ADODB",
                          "Not a plain table or column name: \"" + std::string(name) + "\"");
  std::string out;
  out.reserve(name.size() + 2);
  out += quote;
  out += name;
  out += quote;
  return out;
}

}  // namespace brindlet::ado

#pragma once
// The errors of the data layer. Its own misuse errors carry the numbers callers of such a
// layer know (object closed, item not found ...); a database's refusal carries the
// provider's general failure number with the database's own message.

#include <cstdint>
#include <string>
#include <string_view>

namespace brindlet::ado {

constexpr int32_t adErrInvalidArgument = static_cast<int32_t>(0x800A0BB9u);  // 3001
constexpr int32_t adErrNoCurrentRecord = static_cast<int32_t>(0x800A0BCDu);  // 3021
constexpr int32_t adErrItemNotFound = static_cast<int32_t>(0x800A0CC1u);     // 3265
constexpr int32_t adErrObjectClosed = static_cast<int32_t>(0x800A0E78u);     // 3704
constexpr int32_t adErrObjectOpen = static_cast<int32_t>(0x800A0E79u);       // 3705
constexpr int32_t adErrDataConversion = static_cast<int32_t>(0x800A0D5Du);   // 3421
// What a database or driver refusal is raised with.
constexpr int32_t kErrProvider = static_cast<int32_t>(0x80004005u);

// Raises one of the layer's own errors with its usual text; `source` names the object.
[[noreturn]] void RaiseAdoError(int32_t number, const std::string& source);
// Raises a database's refusal: `source` names the back end, `message` is the database's text.
[[noreturn]] void RaiseProviderError(const std::string& source, const std::string& message);

// Identifiers reach SQL text only when they are plain names: letters, digits and underscores,
// a letter or underscore first. Anything else is refused with adErrInvalidArgument.
bool IsPlainIdentifier(std::string_view name);
// `name` checked and wrapped in the database's quote character.
std::string QuoteIdentifier(std::string_view name, char quote = '"');
// Table and column names are told apart without regard to letter case, as fields are looked
// up; plain names have ASCII letters only.
bool SameName(std::string_view a, std::string_view b);
// A name's character as SameName compares it: ASCII only, as the locale's tolower costs a call
// per letter.
constexpr char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace brindlet::ado

/*
 * Looks up codes and texts in the enumeration tables held by the calling thread's state, and
 * strips blanks from texts. A code lookup is range-checked and then goes through Item(type) and
 * ItemByCode. A text lookup and the code test read the table from TableAt(type) directly.
 */
#include "brindlet/core/enum_lookup.h"

#include <limits>

#include "brindlet/core/enumerations.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

Ref<qcEnumValue> ValueOfCode(int32_t code, qoEnumerationType type) {
  // Codes outside int16_t raise overflow before any table is touched. For example, 40000 is above
  // 32767 and raises rtOverflow.
  if (code < std::numeric_limits<int16_t>::min() || code > std::numeric_limits<int16_t>::max())
    RaiseRuntimeError(rtOverflow);
  return TS().gEnumerations->Item(type)->ItemByCode(static_cast<int16_t>(code));
}

}  // namespace

std::string EnumXmlValue(int32_t code, qoEnumerationType type) {
  auto value = ValueOfCode(code, type);
  const std::string& tag = value->XMLTagInternal();
  // A value without an XML tag is written as its collection key.
  return tag.empty() ? value->CollectionKey() : tag;
}

std::string EnumDescription(int32_t code, qoEnumerationType type) { return ValueOfCode(code, type)->Description(); }

int16_t EnumCodeOf(std::string_view text, qoEnumerationType type) {
  // The table's key lookup, without the Variant and the copies Item(Variant) takes, nor a hold
  // on the table: every enumerated field of every record read comes here.
  return TS().gEnumerations->TableAt(type).CodeOf(text);
}

bool EnumHasCode(int64_t code, qoEnumerationType type) {
  // Unlike ValueOfCode, an out-of-range code answers false instead of raising; the table is then
  // scanned entry by entry.
  if (code < std::numeric_limits<int16_t>::min() || code > std::numeric_limits<int16_t>::max()) return false;
  for (const auto& value : TS().gEnumerations->TableAt(type))
    if (value->Code() == code) return true;
  return false;
}

std::string StripBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Only U+0020 is dropped, so "Sales Tax" becomes "SalesTax" while tabs stay.
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

Variant RemoveSpaces(const Variant& value) {
  // Non-string Variants come back unchanged.
  if (!value.IsString()) return value;
  return Variant(StripBlanks(value.ToString()));
}

}  // namespace brindlet

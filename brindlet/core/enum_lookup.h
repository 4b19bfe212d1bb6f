#pragma once
// Lookups in the calling thread's enumeration tables: by code when a record writes a
// request, by text when it parses a response.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

// The qbXML text of the value with that code: its XML tag when it has one, else its
// display text without blanks. "Unknown Code" (0x800403EB) when the table lacks the code,
// overflow (6) when the code does not fit 16 bits.
std::string EnumXmlValue(int32_t code, qoEnumerationType type);
// The display text of the value with that code; failures as EnumXmlValue.
std::string EnumDescription(int32_t code, qoEnumerationType type);
// The code of the value stored under that text (blanks and letter case do not matter);
// the keyed collection's not-found error when there is none.
int16_t EnumCodeOf(std::string_view text, qoEnumerationType type);
// Whether the table holds a value with that code.
bool EnumHasCode(int64_t code, qoEnumerationType type);

// A text value with every blank (U+0020 only) removed; any other value unchanged.
Variant RemoveSpaces(const Variant& value);
// The same for a plain text.
std::string StripBlanks(std::string_view text);

}  // namespace brindlet

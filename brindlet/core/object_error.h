#pragma once
// The library's object errors: number 0x800403EB, source "Brindlet: " followed by the
// word of the object that raised it ("Customer", "TypeCodes", ...).

#include <string>

namespace brindlet {

[[noreturn]] void RaiseObjectError(const std::string& objectName, const std::string& description);

}  // namespace brindlet

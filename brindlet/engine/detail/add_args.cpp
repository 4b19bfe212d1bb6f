/*
 * Turns one late-bound argument into the optional field type it fills. AddArgTable::Unpack picks
 * the overload by the field's type and calls it only for arguments that were given.
 */
#include "brindlet/engine/detail/add_args.h"

namespace brindlet::add_args {

void Read(const Variant& v, std::optional<std::string>& out) { out = v.ToString(); }
void Read(const Variant& v, std::optional<bool>& out) { out = v.ToBool(); }
void Read(const Variant& v, std::optional<int16_t>& out) { out = v.ToInt16(); }
void Read(const Variant& v, std::optional<int32_t>& out) { out = v.ToInt32(); }
void Read(const Variant& v, std::optional<Currency>& out) { out = v.ToCurrency(); }
void Read(const Variant& v, std::optional<Date>& out) { out = v.ToDate(); }

}  // namespace brindlet::add_args

#include "brindlet/platform/automation/currency.h"

#include <cmath>
#include <limits>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

Currency Currency::FromDouble(double value) {
  double scaled = value * kScale;
  if (!std::isfinite(scaled) || scaled >= 9223372036854775807.0 || scaled < -9223372036854775808.0)
    RaiseRuntimeError(rtOverflow);
  return FromRaw(static_cast<int64_t>(std::nearbyint(scaled)));  // default rounding mode: half to even
}

Currency Currency::operator+(Currency o) const {
  int64_t r;
  if (__builtin_add_overflow(raw_, o.raw_, &r)) RaiseRuntimeError(rtOverflow);
  return FromRaw(r);
}

Currency Currency::operator-(Currency o) const {
  int64_t r;
  if (__builtin_sub_overflow(raw_, o.raw_, &r)) RaiseRuntimeError(rtOverflow);
  return FromRaw(r);
}

Currency Currency::operator-() const {
  if (raw_ == std::numeric_limits<int64_t>::min()) RaiseRuntimeError(rtOverflow);
  return FromRaw(-raw_);
}

}  // namespace brindlet

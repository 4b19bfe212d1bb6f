#include "brindlet/platform/automation/currency.h"

#include <cmath>
#include <limits>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

bool Currency::Holds(double value) {
  const double scaled = value * kScale;
  return std::isfinite(scaled) && scaled < 9223372036854775807.0 && scaled >= -9223372036854775808.0;
}

Currency Currency::FromDouble(double value) {
  if (!Holds(value)) RaiseRuntimeError(rtOverflow);
  return FromRaw(static_cast<int64_t>(std::nearbyint(value * kScale)));  // default rounding mode: half to even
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

Currency Currency::operator*(Currency o) const {
  // The product of two counts of ten-thousandths has eight decimals: exact in 128 bits,
  // then back to four, halves to the even neighbour.
  const __int128 product = static_cast<__int128>(raw_) * o.raw_;
  __int128 quotient = product / kScale;
  const __int128 rest = product % kScale;  // carries the sign of the product
  const __int128 twice = rest < 0 ? -2 * rest : 2 * rest;
  if (twice > kScale || (twice == kScale && quotient % 2 != 0)) quotient += product < 0 ? -1 : 1;
  if (quotient > std::numeric_limits<int64_t>::max() || quotient < std::numeric_limits<int64_t>::min())
    RaiseRuntimeError(rtOverflow);
  return FromRaw(static_cast<int64_t>(quotient));
}

Currency Currency::operator-() const {
  if (raw_ == std::numeric_limits<int64_t>::min()) RaiseRuntimeError(rtOverflow);
  return FromRaw(-raw_);
}

}  // namespace brindlet

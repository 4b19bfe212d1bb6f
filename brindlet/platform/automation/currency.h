#pragma once
// The platform's currency: a signed 64-bit count of ten-thousandths.

#include <compare>
#include <cstdint>

namespace brindlet {

class Currency {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(int64_t tenThousandths) {
    Currency c;
    c.raw_ = tenThousandths;
    return c;
  }
  // Rounds half to even to four decimals, as the platform's conversion did;
  // raises overflow (6) outside the currency range.
  static Currency FromDouble(double value);
  // Whether FromDouble takes the value (a finite number within the range).
  static bool Holds(double value);

  constexpr int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }

  friend constexpr auto operator<=>(Currency, Currency) = default;
  Currency operator+(Currency o) const;  // overflow raises 6
  Currency operator-(Currency o) const;
  Currency operator-() const;
  // Exact: the eight-decimal product rounded half to even to four decimals; overflow raises 6.
  Currency operator*(Currency o) const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }

 private:
  int64_t raw_ = 0;
};

}  // namespace brindlet

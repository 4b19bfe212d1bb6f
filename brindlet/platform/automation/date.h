#pragma once
// The platform's date: days since 1899-12-30 as a double, the time of day as the fraction.
// The zero date (0.0) is the "no date" of the library. A Date carries any double, as the
// platform's did; only one in the platform's range names a day of the calendar.

#include <compare>

namespace brindlet {

class Date {
 public:
  constexpr Date() = default;
  constexpr explicit Date(double serial) : serial_(serial) {}
  // Carries over out-of-range months and days as the platform's DateSerial did
  // (month 13 is January of the next year, day 0 the last day of the previous month).
  static Date FromYmd(int year, int month, int day);
  static Date FromYmdHms(int year, int month, int day, int hour, int minute, int second);

  constexpr double Serial() const { return serial_; }
  constexpr bool IsZero() const { return serial_ == 0.0; }
  // The platform's range: any time of the days 100-01-01 through 9999-12-31. Before the zero
  // date the time counts away from it, so the first day's times lie below its serial.
  static constexpr double kFirstDay = -657434.0;  // 100-01-01
  static constexpr double kLastDay = 2958465.0;   // 9999-12-31
  constexpr bool InRange() const { return serial_ > kFirstDay - 1 && serial_ < kLastDay + 1; }
  // The day of the date; outside the range (NaN and the infinities too) there is none, and it
  // and everything below that asks for it raise overflow (6).
  void ToYmd(int& year, int& month, int& day) const;
  // The day and the time of day in whole seconds: the whole part is the day (before the epoch
  // too), the fraction's size the time. A time that rounds up to midnight is the next day's,
  // except on the last day, which has no next one: it stays 23:59:59. Raises as ToYmd does.
  void ToYmdHms(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
  int Year() const;
  int Month() const;
  int Day() const;
  int DaysInMonth() const;
  static int DaysInMonth(int year, int month);

  friend constexpr auto operator<=>(Date, Date) = default;

 private:
  double serial_ = 0.0;
};

}  // namespace brindlet

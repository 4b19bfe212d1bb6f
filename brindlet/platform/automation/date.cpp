#include "brindlet/platform/automation/date.h"

#include <cmath>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

// Days from the civil date to 1970-01-01 (Howard Hinnant's algorithm), valid for any year.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kEpochOffset = 25569;  // 1970-01-01 as a serial day

}  // namespace

Date Date::FromYmd(int year, int month, int day) {
  // Normalise the month first (a month in range, as every date read is, needs nothing), then
  // let the day count carry over.
  long long y = year;
  int m = month;
  if (m < 1 || m > 12) {
    y += month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12);
    m = ((month - 1) % 12 + 12) % 12 + 1;
  }
  long long days = DaysFromCivil(y, static_cast<unsigned>(m), 1) + (day - 1);
  return Date(static_cast<double>(days + kEpochOffset));
}

Date Date::FromYmdHms(int year, int month, int day, int hour, int minute, int second) {
  // Whole days of an out-of-range time carry into the day first (hour 24 is midnight of the next
  // day, hour -1 is 23:00 of the day before), so that only a time of day is left to add.
  long long seconds = hour * 3600LL + minute * 60LL + second;
  long long carry = 0;
  if (seconds < 0 || seconds >= 86400) {
    carry = seconds >= 0 ? seconds / 86400 : -((86399 - seconds) / 86400);
    seconds -= carry * 86400;
  }
  double base = FromYmd(year, month, static_cast<int>(day + carry)).Serial();
  double frac = static_cast<double>(seconds) / 86400.0;
  // Before the epoch the platform stores the time as a positive fraction of a negative day.
  return Date(base >= 0 ? base + frac : base - frac);
}

void Date::ToYmd(int& year, int& month, int& day) const {
  if (!InRange()) RaiseRuntimeError(rtOverflow);
  long long whole = static_cast<long long>(std::trunc(serial_));
  CivilFromDays(whole - kEpochOffset, year, month, day);
}

void Date::ToYmdHms(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
  if (!InRange()) RaiseRuntimeError(rtOverflow);
  double whole = std::trunc(serial_);
  long long seconds = std::llround(std::fabs(serial_ - whole) * 86400.0);
  if (seconds >= 86400) {
    if (Date(whole + 1).InRange()) {
      seconds -= 86400;
      whole += 1;
    } else {
      seconds = 86399;
    }
  }
  Date(whole).ToYmd(year, month, day);
  hour = static_cast<int>(seconds / 3600);
  minute = static_cast<int>(seconds / 60 % 60);
  second = static_cast<int>(seconds % 60);
}

int Date::Year() const { int y, m, d; ToYmd(y, m, d); return y; }
int Date::Month() const { int y, m, d; ToYmd(y, m, d); return m; }
int Date::Day() const { int y, m, d; ToYmd(y, m, d); return d; }

int Date::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

int Date::DaysInMonth() const {
  int y, m, d;
  ToYmd(y, m, d);
  return DaysInMonth(y, m);
}

}  // namespace brindlet

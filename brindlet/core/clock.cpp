/*
 * Supplies today's date and the current date and time from the local clock, with a process-wide
 * override for Today guarded by a mutex.
 */
#include "brindlet/core/clock.h"

#include <ctime>
#include <mutex>

namespace brindlet {
namespace {

std::mutex& FixedMutex() {
  static std::mutex mu;
  return mu;
}

std::optional<Date>& Fixed() {
  static std::optional<Date> fixed;
  return fixed;
}

}  // namespace

Date Today() {
  {
    // The lock covers only the override read; the clock read below runs without it.
    std::lock_guard<std::mutex> g(FixedMutex());
    if (Fixed()) return *Fixed();
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the adjustments; tm_mon 0 becomes month 1.
  localtime_r(&now, &local);
  return Date::FromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Now ignores the override set for testing.
Date Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Date::FromYmdHms(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec);
}

void SetTodayForTesting(std::optional<Date> today) {
  std::lock_guard<std::mutex> g(FixedMutex());
  Fixed() = today;
}

}  // namespace brindlet

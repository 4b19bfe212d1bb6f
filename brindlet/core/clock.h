#pragma once
// The library's one source of today's date. Records that must fill in "today" (a new
// account's opening-balance date) ask here, so a test can fix the day.

#include <optional>

#include "brindlet/platform/automation/date.h"

namespace brindlet {

// Today's local date, without a time of day; the date set for testing when there is one.
Date Today();

// The local date and time of day, to the second; the History row of an export is stamped with it.
Date Now();

// Fixes the date Today() answers, for every thread, until called with nullopt.
void SetTodayForTesting(std::optional<Date> today);

}  // namespace brindlet

/*
 * Works out the due and discount dates of a date-driven term from a post date and builds the
 * term's record kind and type information. Both date rules rely on DayInMonth, which rolls a month
 * of 13 into January of the next year and pulls the day into that month. The record kind is built
 * once and shared by every DateDrivenTerm.
 */
#include "brindlet/lists/terms/date_driven_term.h"
#include "brindlet/lists/terms/terms_type_info.h"

#include <algorithm>

#include "brindlet/engine/field_table.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

// Day `day` of a month, kept inside that month.
Date DayInMonth(int year, int month, int day) {
  // Callers only ever pass the post month or the one after it, so a single roll from 13 to January
  // is enough.
  if (month > 12) {
    month = 1;
    ++year;
  }
  // Clamping keeps a due day of 31 in February 2023 at the 28th, and a day of 0 at the 1st.
  return Date::FromYmd(year, month, std::clamp(day, 1, Date::DaysInMonth(year, month)));
}

}  // namespace

Date DateDrivenDueDate(Date PostDate, int dayOfMonthDue, int dueNextMonthDays) {
  int y, m, d;
  PostDate.ToYmd(y, m, d);
  // The post date is rebuilt from year, month and day so that its time of day is dropped and the
  // difference below counts whole days.
  Date post = Date::FromYmd(y, m, d);
  Date thisMonth = DayInMonth(y, m, dayOfMonthDue);
  // Days from the post date up to this month's due day.
  double ahead = thisMonth.Serial() - post.Serial();
  // A negative dueNextMonthDays counts as 0. For example, post date the 10th, due day 15 and
  // dueNextMonthDays 5 gives ahead 5, which is not above 5, so the term is due on the 15th of next
  // month. A due day that has already passed gives ahead of 0 or less, which also means next
  // month.
  if (ahead > std::max(dueNextMonthDays, 0)) return thisMonth;
  return DayInMonth(y, m + 1, dayOfMonthDue);
}

Date DateDrivenDiscountDate(Date PostDate, int discountDayOfMonth) {
  if (discountDayOfMonth <= 0) return Date();
  int y, m, d;
  PostDate.ToYmd(y, m, d);
  Date thisMonth = DayInMonth(y, m, discountDayOfMonth);
  // A post date on the discount day itself keeps this month's date, because the test is on the day
  // of the month only.
  if (d <= thisMonth.Day()) return thisMonth;
  return DayInMonth(y, m + 1, discountDayOfMonth);
}

// The kind is a function-local static, so it is built on the first call and every term shares it.
const RecordKind& DateDrivenTerm::Kind() {
  static const RecordKind kind =
      TermKind("DateDrivenTerms", qoObjectTypeDateDrivenTerms, BRINDLET_FIELD_ROWS(BRINDLET_DATE_DRIVEN_TERM_FIELDS));
  return kind;
}

DateDrivenTerm::DateDrivenTerm() : ListRecord(Kind()) {}

const ClassInfo& DateDrivenTerm::GetClassInfo() const { return DateDrivenTermTypeInfo(); }

}  // namespace brindlet

// What payment terms give a transaction from its date: the day it falls due and the last day of
// the early-payment discount they offer. Standard terms count days from the date; date-driven
// terms fall on a day of the month, this month's or the next.
#include <algorithm>

#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

namespace {

// Day `day` of a month (month 13 is January of the next year), kept inside that month: a day
// past its end is its last day, one below 1 its first.
int64_t DayInMonth(int year, int month, int64_t day) {
  if (month > 12) {
    month -= 12;
    ++year;
  }
  const int64_t first = DayNumber(year, month, 1);
  const int64_t next = month == 12 ? DayNumber(year + 1, 1, 1) : DayNumber(year, month + 1, 1);
  return first + std::clamp<int64_t>(day, 1, next - first) - 1;
}

// Day `day` of the month of `date` while it lies more than `ahead` days after `date`, else next
// month's.
int64_t MonthDayAfter(int64_t date, int64_t day, int64_t ahead) {
  const CivilDay c = CivilOf(date);
  const int64_t thisMonth = DayInMonth(c.year, c.month, day);
  return thisMonth - date > ahead ? thisMonth : DayInMonth(c.year, c.month + 1, day);
}

bool IsDateDriven(pugi::xml_node terms) { return std::string_view(terms.name()) == "DateDrivenTermsRet"; }

}  // namespace

pugi::xml_node TermsOf(CompanyStore& company, pugi::xml_node record) {
  pugi::xml_node ref = record.child("TermsRef");
  if (!ref) return {};
  for (const char* kind : {"StandardTerms", "DateDrivenTerms"})
    if (pugi::xml_node terms = FindNamed(company, kind, ref)) return terms;
  return {};
}

int64_t TermsDueDate(pugi::xml_node terms, int64_t date) {
  if (!IsDateDriven(terms)) return date + WholeNumberOf(terms.child_value("StdDueDays"));
  const int64_t window = WholeNumberOf(terms.child_value("DueNextMonthDays"));
  return MonthDayAfter(date, WholeNumberOf(terms.child_value("DayOfMonthDue")), std::max<int64_t>(window, 0));
}

std::optional<int64_t> TermsDiscountDate(pugi::xml_node terms, int64_t date) {
  if (!IsDateDriven(terms)) return date + WholeNumberOf(terms.child_value("StdDiscountDays"));
  const int64_t day = WholeNumberOf(terms.child_value("DiscountDayOfMonth"));
  if (day <= 0) return std::nullopt;
  return MonthDayAfter(date, day, -1);
}

}  // namespace brindlet::simulator

// The filters of the transaction queries: transactions named by TxnID or RefNumber, or
// filtered by their dates (a span or a date macro against the package's clock), their
// customer, their account, their reference number and whether they are paid.
#include <cstdlib>
#include <set>

#include "brindlet/platform/automation/keyed_collection.h"
#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

// ---- days ----

// Days from civil dates and back (the proleptic Gregorian calendar).
int64_t DayNumber(int year, int month, int day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDay CivilOf(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CivilDay{static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

int64_t DayOf(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return -1;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return -1;
  auto number = [&](size_t at, size_t n) { return static_cast<int>(WholeNumberOf(text.substr(at, n))); };
  return DayNumber(number(0, 4), number(5, 2), number(8, 2));
}

std::string DayText(int64_t dayNumber) {
  const CivilDay d = CivilOf(dayNumber);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

int64_t Today(std::time_t now) { return now >= 0 ? now / 86400 : -((-now + 86399) / 86400); }

namespace {

struct Period {
  int months = 0;   // 1, 3 or 12; 0 for a week
  bool fiscal = false;
};

// The first day of the period that holds `day`.
int64_t PeriodStart(const Period& p, int64_t day, int fiscalFirstMonth) {
  if (p.months == 0) return day - ((day + 4) % 7 + 7) % 7;  // weeks start on Sunday; 1970-01-01 was a Thursday
  const CivilDay c = CivilOf(day);
  const int64_t index = int64_t{c.year} * 12 + (c.month - 1);
  const int64_t first = p.fiscal ? fiscalFirstMonth - 1 : 0;
  int64_t offset = (index - first) % p.months;
  if (offset < 0) offset += p.months;
  const int64_t start = index - offset;
  return DayNumber(static_cast<int>(start / 12), static_cast<int>(start % 12) + 1, 1);
}

// The first day of the period after the one that starts on `start`.
int64_t NextStart(const Period& p, int64_t start) {
  if (p.months == 0) return start + 7;
  const CivilDay c = CivilOf(start);
  const int64_t index = int64_t{c.year} * 12 + (c.month - 1) + p.months;
  return DayNumber(static_cast<int>(index / 12), static_cast<int>(index % 12) + 1, 1);
}

bool Consume(std::string_view& text, std::string_view word) {
  if (text.substr(0, word.size()) != word) return false;
  text.remove_prefix(word.size());
  return true;
}

}  // namespace

// A macro is "All", "Today", "Yesterday", "NextFourWeeks", or This/Last/Next, a period
// (Week, Month, CalendarQuarter, FiscalQuarter, CalendarYear, FiscalYear) and, for This and
// Last, an optional "ToDate": up to today, or as far into the last period as today is into this one.
bool MacroSpan(std::string_view macro, int64_t today, int fiscalFirstMonth, int64_t& from, int64_t& to) {
  if (macro == "All") {
    from = INT64_MIN;
    to = INT64_MAX;
    return true;
  }
  if (macro == "Today" || macro == "Yesterday") {
    from = to = macro == "Today" ? today : today - 1;
    return true;
  }
  if (macro == "NextFourWeeks") {
    from = PeriodStart(Period{}, today, fiscalFirstMonth) + 7;
    to = from + 27;
    return true;
  }
  int step = 0;
  if (Consume(macro, "Last")) {
    step = -1;
  } else if (Consume(macro, "Next")) {
    step = 1;
  } else if (!Consume(macro, "This")) {
    return false;
  }
  Period p;
  if (Consume(macro, "Week")) {
  } else if (Consume(macro, "Month")) {
    p.months = 1;
  } else if (Consume(macro, "CalendarQuarter")) {
    p.months = 3;
  } else if (Consume(macro, "FiscalQuarter")) {
    p = {3, true};
  } else if (Consume(macro, "CalendarYear")) {
    p.months = 12;
  } else if (Consume(macro, "FiscalYear")) {
    p = {12, true};
  } else {
    return false;
  }
  const bool toDate = Consume(macro, "ToDate");
  if (!macro.empty() || (toDate && step == 1)) return false;
  const int64_t thisStart = PeriodStart(p, today, fiscalFirstMonth);
  if (step == 0) {
    from = thisStart;
    to = toDate ? today : NextStart(p, thisStart) - 1;
  } else if (step < 0) {
    from = PeriodStart(p, thisStart - 1, fiscalFirstMonth);
    to = toDate ? std::min(from + (today - thisStart), thisStart - 1) : thisStart - 1;
  } else {
    from = NextStart(p, thisStart);
    to = NextStart(p, from) - 1;
  }
  return true;
}

// ---- the query ----

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

int FiscalFirstMonth(const CompanyStore& company) {
  const std::string_view first = company.First("Company").child_value("FirstMonthFiscalYear");
  for (int m = 0; m < 12; ++m)
    if (first == kMonths[m]) return m + 1;
  return 1;
}

bool Between(int64_t day, int64_t from, int64_t to) { return day >= from && day <= to; }

// A date bound holds its whole day; a bound with a time of day is compared to the second.
bool ModifiedPasses(std::string_view modified, pugi::xml_node from, pugi::xml_node to) {
  auto cut = [](std::string_view text, std::string_view bound) { return text.substr(0, bound.size() <= 10 ? 10 : 19); };
  if (from && cut(modified, from.text().get()) < cut(from.text().get(), from.text().get())) return false;
  if (to && cut(modified, to.text().get()) > cut(to.text().get(), to.text().get())) return false;
  return true;
}

// An entity or account filter names records by ListID or FullName, with or without the
// records below them.
bool NamePasses(pugi::xml_node filter, pugi::xml_node ref, CompanyStore& company,
                const std::vector<std::string>& kinds) {
  const std::string id = ref.child_value("ListID");
  const std::string name = FoldKey(ref.child_value("FullName"));
  if (id.empty() && name.empty()) return false;
  for (pugi::xml_node n : filter.children()) {
    const std::string_view element = n.name();
    std::string wanted = FoldKey(n.text().get());
    if (element == "ListID" && n.text().get() == id) return true;
    if (element == "FullName" && wanted == name) return true;
    if (element == "ListIDWithChildren") {
      wanted.clear();
      for (const std::string& kind : kinds)
        if (pugi::xml_node r = company.FindByListID(kind, n.text().get())) wanted = FoldKey(NameOf(r));
      if (wanted.empty()) continue;
    } else if (element != "FullNameWithChildren") {
      continue;
    }
    if (name == wanted || name.rfind(wanted + ":", 0) == 0) return true;
  }
  return false;
}

// The references at a place of a record: "CustomerRef" in the head, or "JournalDebitLine/EntityRef"
// in each line of that name.
std::vector<pugi::xml_node> RefsAt(pugi::xml_node record, const std::string& place) {
  const size_t slash = place.find('/');
  if (slash == std::string::npos) return {record.child(place.c_str())};
  const std::string line = place.substr(0, slash), ref = place.substr(slash + 1);
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node l : record.children(line.c_str())) out.push_back(l.child(ref.c_str()));
  return out;
}

bool IsNumber(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reference numbers made of digits compare as numbers, others as text without letter case.
int CompareRefNumbers(std::string_view a, std::string_view b) {
  if (IsNumber(a) && IsNumber(b)) {
    while (a.size() > 1 && a[0] == '0') a.remove_prefix(1);
    while (b.size() > 1 && b[0] == '0') b.remove_prefix(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
  }
  return FoldKey(a).compare(FoldKey(b));
}

bool RefNumberPasses(pugi::xml_node match, pugi::xml_node range, std::string_view refNumber) {
  if (match) {
    const std::string wanted = FoldKey(match.child_value("RefNumber"));
    const std::string have = FoldKey(refNumber);
    const std::string_view criterion = match.child_value("MatchCriterion");
    if (criterion == "StartsWith" && have.compare(0, wanted.size(), wanted) != 0) return false;
    if (criterion == "EndsWith" &&
        (have.size() < wanted.size() || have.compare(have.size() - wanted.size(), wanted.size(), wanted) != 0))
      return false;
    if (criterion == "Contains" && have.find(wanted) == std::string::npos) return false;
  }
  if (range) {
    const std::string_view from = range.child_value("FromRefNumber");
    const std::string_view to = range.child_value("ToRefNumber");
    if (!from.empty() && CompareRefNumbers(refNumber, from) < 0) return false;
    if (!to.empty() && CompareRefNumbers(refNumber, to) > 0) return false;
  }
  return true;
}

bool PaidPasses(std::string_view paidStatus, pugi::xml_node record) {
  const bool paid = AmountOf(record.child_value("BalanceRemaining")) == 0;
  if (paidStatus == "PaidOnly") return paid;
  if (paidStatus == "NotPaidOnly") return !paid;
  return true;
}

// The transactions a query names by TxnID, each once, in the order named; a missing one
// makes the answer a 500 warning, as for list records.
TxnQueryResult ByTxnID(pugi::xml_node request, CompanyStore& company, const TxnKind& kind) {
  TxnQueryResult result;
  std::set<const void*> seen;
  std::string missing;
  for (pugi::xml_node n : request.children("TxnID")) {
    pugi::xml_node found = company.FindByTxnID(kind.head.kind, n.text().get());
    if (!found) {
      if (missing.empty()) missing = n.text().get();
      continue;
    }
    if (seen.insert(found.internal_object()).second) result.records.push_back(found);
  }
  result.status = missing.empty() ? Status::Ok() : status::NotFound(missing);
  return result;
}

}  // namespace

TxnQueryResult RunTxnQuery(pugi::xml_node request, CompanyStore& company, const TxnKind& kind, int64_t today) {
  if (request.child("TxnID")) return ByTxnID(request, company, kind);

  // Named by reference number, with or without regard to letter case.
  std::vector<std::string> refNumbers, exactRefNumbers;
  for (pugi::xml_node n : request.children("RefNumber")) refNumbers.push_back(FoldKey(n.text().get()));
  for (pugi::xml_node n : request.children("RefNumberCaseSensitive")) exactRefNumbers.push_back(n.text().get());
  long maxReturned = -1;
  if (pugi::xml_node max = request.child("MaxReturned"))
    maxReturned = static_cast<long>(WholeNumberOf(max.text().get()));
  pugi::xml_node modified = request.child("ModifiedDateRangeFilter");
  pugi::xml_node dates = request.child("TxnDateRangeFilter");
  int64_t from = INT64_MIN, to = INT64_MAX;
  if (dates) {
    if (pugi::xml_node macro = dates.child("DateMacro")) {
      if (!MacroSpan(macro.text().get(), today, FiscalFirstMonth(company), from, to)) from = 1, to = 0;
    } else {
      if (pugi::xml_node f = dates.child("FromTxnDate")) from = DayOf(f.text().get());
      if (pugi::xml_node t = dates.child("ToTxnDate")) to = DayOf(t.text().get());
    }
  }
  // A time query names its entity filter after itself.
  pugi::xml_node entity = request.child("EntityFilter") ? request.child("EntityFilter")
                                                        : request.child("TimeTrackingEntityFilter");
  pugi::xml_node account = request.child("AccountFilter");
  pugi::xml_node match = request.child("RefNumberFilter");
  pugi::xml_node range = request.child("RefNumberRangeFilter");
  const std::string_view paidStatus = request.child_value("PaidStatus");
  static const std::vector<std::string> kAccount = {"Account"};
  static const std::vector<std::string> kEntities = {"Customer", "Vendor", "Employee", "OtherName"};
  // A filter passes a record when it names any reference at the kind's places.
  auto anyPasses = [&company](pugi::xml_node filter, pugi::xml_node record, const std::vector<std::string>& places,
                              const std::vector<std::string>& kinds) {
    for (const std::string& place : places)
      for (pugi::xml_node ref : RefsAt(record, place))
        if (NamePasses(filter, ref, company, kinds)) return true;
    return false;
  };

  TxnQueryResult result;
  for (pugi::xml_node record = company.First(kind.head.kind); record; record = record.next_sibling()) {
    if (maxReturned >= 0 && static_cast<long>(result.records.size()) >= maxReturned) break;
    const std::string_view refNumber = record.child_value("RefNumber");
    if (!refNumbers.empty() &&
        std::find(refNumbers.begin(), refNumbers.end(), FoldKey(refNumber)) == refNumbers.end())
      continue;
    if (!exactRefNumbers.empty() &&
        std::find(exactRefNumbers.begin(), exactRefNumbers.end(), refNumber) == exactRefNumbers.end())
      continue;
    if (dates && !Between(DayOf(record.child_value("TxnDate")), from, to)) continue;
    if (modified && !ModifiedPasses(record.child_value("TimeModified"), modified.child("FromModifiedDate"),
                                    modified.child("ToModifiedDate")))
      continue;
    if (entity && !anyPasses(entity, record, kind.entityElements, kEntities)) continue;
    if (account && !anyPasses(account, record, kind.accountElements, kAccount)) continue;
    if ((match || range) && !RefNumberPasses(match, range, refNumber)) continue;
    if (kind.paidStatus && !PaidPasses(paidStatus, record)) continue;
    result.records.push_back(record);
  }
  result.status = result.records.empty() ? status::NoMatch() : Status::Ok();
  return result;
}

}  // namespace brindlet::simulator

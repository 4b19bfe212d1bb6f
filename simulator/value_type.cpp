/*
 * Checks a value's text against one type of the package's schema. A schema row is read once into a
 * ValueType: its built-in base, optional integer bounds, an optional pattern and whether blank
 * text is allowed. Takes judges a value by its base's lexical form, then the pattern, then the
 * bounds. OneForm gives the single spelling the value is stored in. The helpers read each base's
 * form by moving an index through the text and failing at the first character out of place.
 */
#include "simulator/value_type.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "simulator/well_formed.h"

namespace brindlet::simulator {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view v) {
  while (!v.empty() && IsXmlBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsXmlBlank(v.back())) v.remove_suffix(1);
  return v;
}

// Reads the digits at `i`, if any, and moves past them; answers how many there were.
size_t Digits(std::string_view v, size_t& i) {
  const size_t from = i;
  while (i < v.size() && IsDigit(v[i])) ++i;
  return i - from;
}

// The two digits at `i` as a number, moving past them; -1 when they are not two digits.
int TwoDigits(std::string_view v, size_t& i) {
  if (i + 2 > v.size() || !IsDigit(v[i]) || !IsDigit(v[i + 1])) return -1;
  const int n = (v[i] - '0') * 10 + (v[i + 1] - '0');
  i += 2;
  return n;
}

bool IsInteger(std::string_view v) {
  // The index starts at 1 past a leading sign, since a bool converts to 0 or 1; a lone "+" then
  // fails because no digit follows it.
  size_t i = !v.empty() && (v[0] == '+' || v[0] == '-');
  return Digits(v, i) > 0 && i == v.size();
}

bool IsDecimal(std::string_view v) {
  size_t i = !v.empty() && (v[0] == '+' || v[0] == '-');
  size_t digits = Digits(v, i);
  // Digits on either side of the point are enough, so ".5" and "5." pass, while "." or "-" alone
  // has no digit and fails.
  if (i < v.size() && v[i] == '.') digits += Digits(v, ++i);
  return digits > 0 && i == v.size();
}

bool IsLeap(std::string_view yearDigits) {
  // Only the year modulo 400 decides a leap year, so folding the digits modulo 400 stays exact for
  // a year of any length: "1900" folds to 300, which is divisible by 4 and by 100 but is not 0, so
  // it is no leap year.
  int mod400 = 0;  // a year may have any number of digits
  for (char c : yearDigits) mod400 = (mod400 * 10 + (c - '0')) % 400;
  return mod400 % 4 == 0 && (mod400 % 100 != 0 || mod400 == 0);
}

// "2026-12-16", and a zone after it ("Z", "+05:30"); a year of more than four digits begins with no
// 0, and year 0 is none.
bool IsDate(std::string_view v) {
  size_t i = !v.empty() && v[0] == '-';
  const size_t yearFrom = i, yearDigits = Digits(v, i);
  const std::string_view year = v.substr(yearFrom, yearDigits);
  // This refuses "0000" as year 0, and "02026" as a long year beginning with 0; fewer than four
  // digits also fail.
  if (yearDigits < 4 || (yearDigits > 4 && year[0] == '0') || year.find_first_not_of('0') == std::string_view::npos)
    return false;
  if (i == v.size() || v[i++] != '-') return false;
  const int month = TwoDigits(v, i);
  if (month < 1 || month > 12 || i == v.size() || v[i++] != '-') return false;
  const int day = TwoDigits(v, i);
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The bool adds a day to February only in a leap year: "2024-02-29" passes and "2023-02-29"
  // fails.
  if (day < 1 || day > kDays[month - 1] + (month == 2 && IsLeap(year))) return false;
  if (i == v.size()) return true;
  if (v[i] == 'Z') return i + 1 == v.size();
  if (v[i] != '+' && v[i] != '-') return false;
  ++i;
  const int hours = TwoDigits(v, i);
  if (hours < 0 || i == v.size() || v[i++] != ':') return false;
  const int minutes = TwoDigits(v, i);
  // A zone reaches at most 14:00, so "+14:00" passes and "+14:30" fails; below 14 hours any minute
  // up to 59 passes.
  return i == v.size() && minutes >= 0 && minutes <= 59 && (hours < 14 || (hours == 14 && minutes == 0));
}

// "P1Y2M3D", "-PT1H30M", "PT2.5S": at least one part, each in its place, and one after a T.
bool IsDuration(std::string_view v) {
  size_t i = !v.empty() && v[0] == '-';
  if (i == v.size() || v[i++] != 'P') return false;
  // Each designator is looked for only after the last one read, so "P1D2M" fails on its M. A
  // fraction is allowed only before S. Any bad part answers 0 parts, which fails the whole.
  auto parts = [&](std::string_view designators) {
    size_t next = 0, read = 0;
    while (i < v.size() && v[i] != 'T') {
      if (!Digits(v, i)) return size_t{0};
      const bool fraction = i < v.size() && v[i] == '.';
      if (fraction && !Digits(v, ++i)) return size_t{0};
      const size_t at = i < v.size() ? designators.find(v[i], next) : std::string_view::npos;
      if (at == std::string_view::npos || (fraction && v[i] != 'S')) return size_t{0};
      next = at + 1, ++i, ++read;
    }
    return read;
  };
  const size_t dated = parts("YMD");
  // Without a T at least one date part is needed, so a bare "P" fails.
  if (i == v.size()) return dated > 0;
  ++i;  // the T
  // A T needs at least one time part after it: "P1DT" fails.
  return parts("HMS") > 0 && i == v.size();
}

std::optional<int64_t> Bound(const char* text, const std::string& type) {
  // An empty bound in the row means there is no bound on that side.
  if (!*text) return std::nullopt;
  const std::string_view t(text);
  int64_t n = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (error != std::errc() || end != t.data() + t.size())
    throw std::invalid_argument(type + ": a bound that is no integer: " + std::string(t));
  return n;
}

}  // namespace

ValueType::ValueType(const SchemaType& row)
    : name_(row.name), least_(Bound(row.least, name_)), most_(Bound(row.most, name_)), orEmpty_(row.orEmpty) {
  constexpr std::pair<std::string_view, Base> kBases[] = {
      {"xsd:string", Base::kString},   {"xsd:boolean", Base::kBoolean}, {"xsd:date", Base::kDate},
      {"xsd:integer", Base::kInteger}, {"xsd:decimal", Base::kDecimal}, {"xsd:duration", Base::kDuration}};
  const auto* base =
      std::find_if(std::begin(kBases), std::end(kBases), [&](const auto& b) { return b.first == row.base; });
  if (base == std::end(kBases))
    throw std::invalid_argument(name_ + ": a built-in type the stand-in does not read: " + row.base);
  base_ = base->second;
  if ((least_ || most_) && base_ != Base::kInteger)
    throw std::invalid_argument(name_ + ": bounds on a type of other than integers");
  // The pattern is compiled once here and throws on any form it does not read.
  if (*row.pattern) pattern_.emplace(row.pattern);
}

bool ValueType::Takes(std::string_view text) const {
  // A string keeps its blanks for the base and the pattern, yet text of blanks alone still counts
  // as empty for an or-empty type.
  const std::string_view value = base_ == Base::kString ? text : Trimmed(text);
  if (orEmpty_ && Trimmed(text).empty()) return true;
  return OfBase(value) && (!pattern_ || pattern_->Matches(value)) && Within(value);
}

std::optional<std::string> ValueType::OneForm(std::string_view text) const {
  std::string_view value = base_ == Base::kString ? text : Trimmed(text);
  if (orEmpty_ && Trimmed(text).empty()) value = {};
  std::string form;
  if (base_ == Base::kBoolean && (value == "1" || value == "0")) {
    form = value == "1" ? "true" : "false";
  } else if (base_ == Base::kInteger && !value.empty()) {
    const bool negative = value.front() == '-';
    if (negative || value.front() == '+') value.remove_prefix(1);
    while (value.size() > 1 && value.front() == '0') value.remove_prefix(1);
    if (negative && value != "0") form = "-";
    form += value;
  } else {
    form = value;
  }
  // Nothing is answered when the text is already in its one form.
  if (form == text) return std::nullopt;
  return form;
}

bool ValueType::OfBase(std::string_view v) const {
  switch (base_) {
    case Base::kString:
      return true;
    case Base::kBoolean:
      return v == "true" || v == "false" || v == "1" || v == "0";
    case Base::kDate:
      return IsDate(v);
    case Base::kInteger:
      return IsInteger(v);
    case Base::kDecimal:
      return IsDecimal(v);
    case Base::kDuration:
      return IsDuration(v);
  }
  return false;
}

bool ValueType::Within(std::string_view integer) const {
  if (!least_ && !most_) return true;
  // Takes reaches this only after the value has been read as an integer, and the constructor
  // allows bounds only on integers, so the text holds at least one digit.
  if (integer.front() == '+') integer.remove_prefix(1);
  int64_t n = 0;
  const auto [end, error] = std::from_chars(integer.data(), integer.data() + integer.size(), n);
  // Too large to hold is beyond any bound the table holds, on its side of 0.
  if (error == std::errc::result_out_of_range)
    n = integer.front() == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return (!least_ || n >= *least_) && (!most_ || n <= *most_);
}

}  // namespace brindlet::simulator

/*
 * Holds helpers shared by every back end. It gives each driver a process-wide serial, writes a
 * date as the fixed "yyyy-mm-dd hh:mm:ss" text, and checks whether a text value fits a column's
 * type before it is bound. CheckTextFits sends each column type to one test: character count,
 * Boolean word, whole number, number or ISO date. When the test fails it raises a provider error
 * that carries the back end's source name. BooleanOf then reads a Boolean text that the check
 * accepted.
 */
#include "brindlet/platform/ado/database_driver.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "brindlet/platform/ado/ado_error.h"

namespace brindlet::ado {

namespace {
// Starts at 1, so no driver's serial equals the 0 that an empty InsertHandle holds.
std::atomic<uint64_t> g_nextDriverSerial{1};
}  // namespace

// Relaxed ordering is enough here, because only the uniqueness of each number matters.
DatabaseDriver::DatabaseDriver() : serial_(g_nextDriverSerial.fetch_add(1, std::memory_order_relaxed)) {}


DateTimeParts SplitDate(Date value) {
  DateTimeParts p;
  value.ToYmdHms(p.year, p.month, p.day, p.hour, p.minute, p.second);
  return p;
}

void FormatDateTime(Date value, char (&out)[kDateTimeTextSize]) {
  DateTimeParts p = SplitDate(value);
  // Writes a number right to left into a fixed field and pads it with zeros. For example,
  // digits(5, 2, 3) puts '0' at index 5 and '3' at index 6. A number with more digits than the
  // field keeps only its low digits.
  auto digits = [&](int at, int count, int number) {
    for (int i = at + count - 1; i >= at; --i, number /= 10) out[i] = static_cast<char>('0' + number % 10);
  };
  digits(0, 4, p.year);
  out[4] = '-';
  digits(5, 2, p.month);
  out[7] = '-';
  digits(8, 2, p.day);
  out[10] = ' ';
  digits(11, 2, p.hour);
  out[13] = ':';
  digits(14, 2, p.minute);
  out[16] = ':';
  digits(17, 2, p.second);
}

std::string DateTimeText(Date value) {
  char text[kDateTimeTextSize];
  FormatDateTime(value, text);
  // Takes exactly kDateTimeTextSize characters, since the buffer has no terminating zero.
  return std::string(text, kDateTimeTextSize);
}

bool StartsWithIsoDate(std::string_view text) {
  if (text.size() < 10) return false;
  for (size_t i = 0; i < 10; ++i) {
    bool dash = i == 4 || i == 7;
    if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return false;
  }
  // Accepts "dddd-dd-dd" alone, or followed by a space or 'T' before a time. A one-digit month or
  // day fails.
  return text.size() == 10 || text[10] == ' ' || text[10] == 'T';
}

namespace {

bool IsWholeNumber(std::string_view text) {
  long long out = 0;
  // A leading '+' is skipped because from_chars refuses it. The begin != end test rejects "+"
  // alone and the empty text. A value outside long long fails through the error code.
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && begin != end;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A short plain decimal ("-1234.50"), the form nearly every amount takes: always a number that
// a double holds, so the library's full reader need not be asked.
bool IsShortPlainDecimal(std::string_view text) {
  // Longer texts are left to from_chars in IsNumber. "-1234.50" passes here, while "1." and ".5"
  // fail because each side of a point needs a digit.
  if (text.size() > 20) return false;
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == start) return false;
  if (i < text.size() && text[i] == '.') {
    const size_t point = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == point) return false;
  }
  return i == text.size();
}

bool IsNumber(std::string_view text) {
  // The fast test accepts only '-', so a '+' is stripped before it. Texts it refuses, such as
  // "1e3" or ".5", go to from_chars, which must consume the whole text.
  if (IsShortPlainDecimal(!text.empty() && text[0] == '+' ? text.substr(1) : text)) return true;
  double out = 0;
  const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && begin != end;
}

// `upper` must already be upper case. Only `text` is folded, one byte at a time.
bool SameLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
  return true;
}

size_t CharacterCount(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// Accepts TRUE in any letter case, "1" or "-1". Any other text reads as false.
bool BooleanOf(std::string_view text) { return SameLetters(text, "TRUE") || text == "1" || text == "-1"; }

void CheckTextFits(const std::string& source, const ColumnInfo& column, std::string_view text) {
  bool fits = true;
  // Character types raise their own message and return. Every other type sets `fits` and shares
  // the mismatch message below.
  switch (column.type) {
    case adChar:
    case adWChar:
    case adVarChar:
    case adVarWChar:
      // A text of no more bytes than the size has no more characters either.
      if (column.definedSize > 0 && text.size() > static_cast<size_t>(column.definedSize) &&
          CharacterCount(text) > static_cast<size_t>(column.definedSize))
        RaiseProviderError(source, "The value \"" + std::string(text) + "\" is too long for the column " +
                                       column.name + " (" + std::to_string(column.definedSize) + " characters).");
      return;
    case adBoolean:
      fits = BooleanOf(text) || SameLetters(text, "FALSE") || text == "0";
      break;
    case adSmallInt:
    case adInteger:
    case adBigInt:
      fits = IsWholeNumber(text);
      break;
    case adSingle:
    case adDouble:
    case adNumeric:
      fits = IsNumber(text);
      break;
    // Only the date part is checked. Any time after it is not read.
    case adDBDate:
    case adDBTimeStamp:
      fits = StartsWithIsoDate(text);
      break;
    // Long character columns, time columns and unmapped types accept any text here.
    default:
      break;
  }
  if (!fits)
    RaiseProviderError(source, "Data type mismatch: the value \"" + std::string(text) + "\" does not fit the column " +
                                   column.name + ".");
}

}  // namespace brindlet::ado

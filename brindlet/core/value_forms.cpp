#include "brindlet/core/value_forms.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters count as code points: a date text's positions are character positions, and a
// multi-byte character must not shift the parts after it.
std::string_view CharSlice(std::string_view text, size_t first, size_t count) {
  size_t pos = 0, index = 0;
  auto advance = [&] {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  };
  while (pos < text.size() && index < first) {
    advance();
    ++index;
  }
  size_t start = pos;
  for (size_t n = 0; pos < text.size() && n < count; ++n) advance();
  return text.substr(start, pos - start);
}

size_t CharCount(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A whole number between optional blanks, with an optional sign. The parts are at most four
// characters, so no range check is needed.
int WholeNumber(std::string_view s) {
  size_t i = 0, end = s.size();
  while (i < end && IsBlank(s[i])) ++i;
  while (end > i && IsBlank(s[end - 1])) --end;
  bool negative = false;
  if (i < end && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == end) RaiseRuntimeError(rtTypeMismatch);
  int value = 0;
  for (; i < end; ++i) {
    if (!IsDigit(s[i])) RaiseRuntimeError(rtTypeMismatch);
    value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

// The magnitude of a currency value as a whole count of ten-thousandths; the lowest value has no
// positive counterpart in 64 signed bits.
uint64_t Magnitude(Currency c) {
  int64_t raw = c.Raw();
  return raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
}

std::string FixedFourDecimals(Currency value) {
  uint64_t m = Magnitude(value);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%07llu.%04llu", value.Raw() < 0 ? "-" : "",
                static_cast<unsigned long long>(m / 10000), static_cast<unsigned long long>(m % 10000));
  return buf;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  size_t at = s.find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  size_t done = 0;
  for (; at != std::string::npos; at = s.find(from, done)) {
    out.append(s, done, at - done);
    out.append(to);
    done = at + from.size();
  }
  out.append(s, done, std::string::npos);
  s.swap(out);
}

struct Reference {
  std::string_view from;
  std::string_view to;
};
constexpr Reference kReferences[] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"}, {"&#64;", "@"},
};

bool HasReference(const std::string& s) {
  for (const Reference& r : kReferences)
    if (s.find(r.from) != std::string::npos) return true;
  return false;
}

}  // namespace

namespace {

// The number written by `count` digits at `first`, or -1 when any of them is not a digit.
int DigitsAt(std::string_view text, size_t first, size_t count) {
  int value = 0;
  for (size_t i = first; i < first + count; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

namespace {

// The value of a text of one to nine digits, or -1 for any other text.
int32_t PlainDigits(std::string_view text) {
  return text.empty() || text.size() > 9 ? -1 : DigitsAt(text, 0, text.size());
}

// The package's own form of an amount: an optional minus, one to eleven whole digits, and a
// point with up to four decimals or none; any reading of it gives this value exactly.
bool PlainDecimal(std::string_view text, Currency& value) {
  // Every amount, quantity and price of every record read comes here: one pass over the text,
  // the limits checked once the runs of digits are known (a longer run only wraps the unsigned
  // sum before it is refused).
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  uint64_t raw = 0;
  auto digits = [&] {
    const char* first = p;
    for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) raw = raw * 10 + d;
    return static_cast<size_t>(p - first);
  };
  const size_t wholeDigits = digits();
  if (wholeDigits == 0 || wholeDigits > 11) return false;
  size_t decimals = 0;
  if (p != end && *p == '.') {
    ++p;
    decimals = digits();
  }
  if (p != end || decimals > 4) return false;
  static constexpr uint64_t kScale[] = {10000, 1000, 100, 10, 1};
  raw *= kScale[decimals];
  value = Currency::FromRaw(negative ? -static_cast<int64_t>(raw) : static_cast<int64_t>(raw));
  return true;
}

constexpr std::string_view kNumberForm = "a number reads -1234.56";
constexpr std::string_view kWholeNumberForm = "a whole number reads -1234";

// A conversion of a text that fails names the text it was given, and for a text of no such form
// the form a value takes: "Type mismatch (value \"12,5\": a number reads -1234.56)".
template <class Convert>
auto NamingText(std::string_view text, std::string_view form, Convert convert) {
  try {
    return convert();
  } catch (const AutomationError& e) {
    std::string subject = Subject("value", text);
    if (e.Number() == rtTypeMismatch) subject.append(": ").append(form);
    throw AutomationError(e.Number(), e.Source(), WithSubject(e.Description(), subject));
  }
}

}  // namespace

Currency PlainTextToCurrency(std::string_view text) {
  if (Currency value; PlainDecimal(text, value)) return value;
  return NamingText(text, kNumberForm, [&] { return Variant(std::string(text)).ToCurrency(); });
}

int16_t XmlToInt16(std::string_view text) {
  if (const int32_t v = PlainDigits(text); v >= 0 && v <= INT16_MAX) return static_cast<int16_t>(v);
  return NamingText(text, kWholeNumberForm, [&] { return Variant(std::string(text)).ToInt16(); });
}

int32_t XmlToInt32(std::string_view text) {
  if (const int32_t v = PlainDigits(text); v >= 0) return v;
  return NamingText(text, kWholeNumberForm, [&] { return Variant(std::string(text)).ToInt32(); });
}

namespace {

// Eight bytes of a fixed form (PackedForm): digits where the form has 'd', the form's own byte
// elsewhere.
struct PackedForm {
  uint64_t digits = 0;  // 0xFF in each byte that is a digit
  uint64_t others = 0;  // the other bytes as they must stand
  constexpr explicit PackedForm(const char (&form)[9]) {
    for (int b = 0; b < 8; ++b) {
      if (form[b] == 'd')
        digits |= uint64_t{0xFF} << (8 * b);
      else
        others |= uint64_t{static_cast<unsigned char>(form[b])} << (8 * b);
    }
  }
};

// Whether the eight bytes at `p` stand in that form, read a word at a time; on a match each byte
// of `pairs` holds the number the digit there and the byte after it write (meaningful where
// both are digits). The word holds the first byte lowest on any machine.
bool ReadPacked(const char* p, const PackedForm& form, uint64_t& pairs) {
  constexpr uint64_t kZeros = 0x3030303030303030, kHigh = 0xF0F0F0F0F0F0F0F0;
  uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  if ((word & ~form.digits) != form.others) return false;
  // Every byte a digit: the others made '0', each byte's high half 3 before and after adding 6.
  const uint64_t x = (word & form.digits) | (kZeros & ~form.digits);
  if (((x & kHigh) | (((x + 0x0606060606060606) & kHigh) >> 4)) != 0x3333333333333333) return false;
  const uint64_t values = x - kZeros;
  pairs = values * 10 + (values >> 8);  // at most 99 a byte: nothing carries
  return true;
}
unsigned PairAt(uint64_t pairs, int byte) { return static_cast<unsigned>(pairs >> (8 * byte)) & 0xFF; }

// The package's own forms, "2023-04-05" and "2023-04-05T10:20:30" followed by anything, read
// straight; false for any other text.
bool ReadPackageDate(std::string_view text, Date& date) {
  if (text.size() < 10) return false;
  static constexpr PackedForm kDate("dddd-dd-");
  uint64_t pairs;
  if (!ReadPacked(text.data(), kDate, pairs)) return false;
  const int year = static_cast<int>(PairAt(pairs, 0) * 100 + PairAt(pairs, 2));
  const int month = static_cast<int>(PairAt(pairs, 5));
  const int day = DigitsAt(text, 8, 2);
  if (day < 0) return false;
  if (text.size() == 10) {
    date = Date::FromYmd(year, month, day);
    return true;
  }
  if (text.size() < 19 || text[10] != 'T') return false;
  static constexpr PackedForm kTime("dd:dd:dd");
  if (!ReadPacked(text.data() + 11, kTime, pairs)) return false;
  date = Date::FromYmdHms(year, month, day, static_cast<int>(PairAt(pairs, 0)), static_cast<int>(PairAt(pairs, 3)),
                          static_cast<int>(PairAt(pairs, 6)));
  return true;
}

// XmlToDate before its range is looked at.
Date AnyXmlDate(std::string_view text) {
  // Any other text takes the general reading below, which gives the same date for the
  // package's own forms.
  if (Date date; ReadPackageDate(text, date)) return date;
  if (text == "None") return Date();
  // In ASCII text, the package's own form, character positions are byte positions.
  const bool ascii = std::none_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
  auto part = [&](size_t first, size_t count) {
    return ascii ? text.substr(std::min(first, text.size()), count) : CharSlice(text, first, count);
  };
  int year = WholeNumber(part(0, 4));
  int month = WholeNumber(part(5, 2));
  int day = WholeNumber(part(8, 2));
  if ((ascii ? text.size() : CharCount(text)) <= 10) return Date::FromYmd(year, month, day);
  int hour = WholeNumber(part(11, 2));
  int minute = WholeNumber(part(14, 2));
  int second = WholeNumber(part(17, 2));
  return Date::FromYmdHms(year, month, day, hour, minute, second);
}

}  // namespace

Date XmlToDate(std::string_view text) {
  return NamingText(text, "a date reads yyyy-mm-dd", [&] {
    const Date date = AnyXmlDate(text);
    if (!date.InRange()) RaiseRuntimeError(rtOverflow);
    return date;
  });
}

std::string DateToXml(Date value) {
  if (value.IsZero()) return "None";
  int y, m, d;
  value.ToYmd(y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

std::string DateTimeToXml(Date value) {
  if (value.IsZero()) return "None";
  int y, m, d, hour, minute, second;
  value.ToYmdHms(y, m, d, hour, minute, second);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, hour, minute, second);
  return buf;
}

namespace {

Currency AnyXmlCurrency(std::string_view text) {
  if (text.back() == '%') text.remove_suffix(1);

  size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t intStart = i;
  while (i < end && IsDigit(text[i])) ++i;
  std::string_view whole = text.substr(intStart, i - intStart);
  std::string_view fraction;
  if (i < end && text[i] == '.') {
    size_t fracStart = ++i;
    while (i < end && IsDigit(text[i])) ++i;
    fraction = text.substr(fracStart, i - fracStart);
  }
  if (i != end || (whole.empty() && fraction.empty())) RaiseRuntimeError(rtTypeMismatch);

  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > 15) RaiseRuntimeError(rtOverflow);  // beyond 922337203685477 either way
  __int128 raw = 0;
  for (char c : whole) raw = raw * 10 + (c - '0');
  for (size_t k = 0; k < 4; ++k) raw = raw * 10 + (k < fraction.size() ? fraction[k] - '0' : 0);
  if (fraction.size() > 4) {
    // Beyond four decimals: round half to even, as the platform's conversion to currency does.
    char next = fraction[4];
    bool aboveHalf = fraction.find_first_not_of('0', 5) != std::string_view::npos;
    if (next > '5' || (next == '5' && (aboveHalf || (raw & 1)))) ++raw;
  }
  if (negative) raw = -raw;
  if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min())
    RaiseRuntimeError(rtOverflow);
  return Currency::FromRaw(static_cast<int64_t>(raw));
}

}  // namespace

Currency XmlToCurrency(std::string_view text) {
  if (Currency value; PlainDecimal(text, value)) return value;
  if (text.empty()) return Currency();
  return NamingText(text, kNumberForm, [&] { return AnyXmlCurrency(text); });
}

namespace {

// `numerator` counted in units of which `perCent` make a cent, as a currency value of whole cents:
// halves away from zero. Whole integer arithmetic: exact halves, and no overflow before the
// range check. The cents of every currency value lie inside the range (its two ends round
// inwards), so only a product or a percentage can overflow.
Currency WholeCents(__int128 numerator, int64_t perCent) {
  const unsigned __int128 m = numerator < 0 ? -static_cast<unsigned __int128>(numerator)
                                            : static_cast<unsigned __int128>(numerator);
  const unsigned __int128 half = static_cast<unsigned __int128>(perCent) / 2;
  const unsigned __int128 cents = m / perCent + (m % perCent >= half ? 1 : 0);
  constexpr int64_t kRawPerCent = Currency::kScale / 100;
  if (cents > static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max() / kRawPerCent))
    RaiseRuntimeError(rtOverflow);
  const int64_t raw = static_cast<int64_t>(cents) * kRawPerCent;
  return Currency::FromRaw(numerator < 0 ? -raw : raw);
}

}  // namespace

Currency RoundToCents(Currency value) { return WholeCents(value.Raw(), Currency::kScale / 100); }

Currency CentsOfProduct(Currency quantity, Currency price) {
  // Two counts of ten-thousandths: the product counts hundred-millionths.
  return WholeCents(static_cast<__int128>(quantity.Raw()) * price.Raw(), Currency::kScale * 100);
}

Currency CentsOfPercent(Currency value, Currency percent) {
  // As the product, and a hundredth of it.
  return WholeCents(static_cast<__int128>(value.Raw()) * percent.Raw(), Currency::kScale * 100 * 100);
}

std::string AmountToXml(Currency value) {
  const uint64_t cents = Magnitude(RoundToCents(value)) / (Currency::kScale / 100);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%02llu", value.Raw() < 0 && cents != 0 ? "-" : "",
                static_cast<unsigned long long>(cents / 100), static_cast<unsigned long long>(cents % 100));
  return buf;
}

std::string QuantityToXml(Currency value) { return FixedFourDecimals(value); }

std::string PriceToXml(Currency value) { return FixedFourDecimals(value); }

std::string DecimalToXml(Currency value) {
  uint64_t m = Magnitude(value);
  uint64_t fraction = m % 10000;
  int decimals = fraction % 100 != 0 ? (fraction % 10 != 0 ? 4 : 3) : 2;
  uint64_t shown = fraction;
  for (int i = decimals; i < 4; ++i) shown /= 10;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%0*llu", value.Raw() < 0 ? "-" : "", static_cast<unsigned long long>(m / 10000),
                decimals, static_cast<unsigned long long>(shown));
  return buf;
}

size_t FindNonXmlChar(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return i;
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
      return i;
  }
  return std::string_view::npos;
}

namespace {

// Whether the text is well-formed UTF-8 and, with kXml, holds no character FindNonXmlChar finds:
// one walk for both, eight plain ASCII bytes at a time.
template <bool kXml>
bool WalkText(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof word);
      constexpr uint64_t kHigh = 0x8080808080808080ULL, kSpaces = 0x2020202020202020ULL;
      // With every byte below 0x80, a byte below 0x20 is one that borrows when a space is taken
      // from it: such a word is looked at byte by byte below.
      if ((word & kHigh) == 0 && (!kXml || ((word - kSpaces) & ~word & kHigh) == 0)) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      if (kXml && c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      ++p;
      continue;
    }
    // The lead byte gives the length and the range the second byte must lie in, which rules out
    // overlong forms, surrogates and code points above U+10FFFF.
    size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) < length || p[1] < low || p[1] > high) return false;
    for (size_t i = 2; i < length; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
    if (kXml && c == 0xEF && p[1] == 0xBF && (p[2] & 0xFE) == 0xBE) return false;
    p += length;
  }
  return true;
}

}  // namespace

bool IsUtf8(std::string_view text) { return WalkText<false>(text); }

bool IsXmlText(std::string_view text) { return WalkText<true>(text); }

AutomationError NotXmlTextError(std::string_view text, std::string source, std::string_view subject) {
  if (!IsUtf8(text)) return AutomationError(kErrTextNotUtf8, std::move(source), WithSubject(kMsgTextNotUtf8, subject));
  return AutomationError(kErrTextNotXml, std::move(source), WithSubject(kMsgTextNotXmlChar, subject));
}

void CheckXmlCarries(std::string_view text, std::string_view source, std::string_view word, std::string_view name) {
  if (!IsXmlText(text)) throw NotXmlTextError(text, std::string(source), Subject(word, name));
}

std::string UnescapeXml(std::string_view text) {
  std::string s(text);
  if (s.find('&') == std::string::npos) return s;
  // Every pass that runs shortens the text, so the loop ends.
  while (HasReference(s))
    for (const Reference& r : kReferences) ReplaceAll(s, r.from, r.to);
  return s;
}

void UnescapeArray(std::vector<std::string>& values) {
  for (std::string& v : values) v = UnescapeXml(v);
}

}  // namespace brindlet

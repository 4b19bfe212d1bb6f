#include "brindlet/core/value_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/variant.h"
#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

int32_t ErrorOf(const std::function<void()>& f) { return brindlet::testing::RaisedBy(f).Number(); }

Currency Cur(int64_t tenThousandths) { return Currency::FromRaw(tenThousandths); }

constexpr double kSecond = 1.0 / 86400.0;

TEST(ValueFormsTest, XmlToDateReadsDatesAndDateTimes) {
  struct Case {
    const char* text;
    int y, m, d;
    int secondsOfDay;
  };
  const Case cases[] = {
      {"2002-10-23", 2002, 10, 23, 0},
      {"2002-10-23T14:05:33-07:00", 2002, 10, 23, 14 * 3600 + 5 * 60 + 33},
      {"2002-10-23T14:05:33+09:30", 2002, 10, 23, 14 * 3600 + 5 * 60 + 33},  // the offset is not applied
      {"2002-10-23T14:05:33", 2002, 10, 23, 14 * 3600 + 5 * 60 + 33},
      {"2002/10/23", 2002, 10, 23, 0},  // separators are not looked at
      {"2002-10-2", 2002, 10, 2, 0},
      // Out-of-range parts carry over.
      {"2002-13-01", 2003, 1, 1, 0},
      {"2002-03-00", 2002, 2, 28, 0},
      {"2004-02-30", 2004, 3, 1, 0},
      {"2002-00-15", 2001, 12, 15, 0},
      {"2002-12-31T24:00:00Z", 2003, 1, 1, 0},
      {"2002-10-23T23:59:60Z", 2002, 10, 24, 0},
      {"2002-10-23T00:61:00Z", 2002, 10, 23, 3660},
      {"2002-12-31T47:30:00Z", 2003, 1, 1, 23 * 3600 + 30 * 60},
      // Before the zero date the time is a positive fraction of a negative day.
      {"1899-12-28T06:00:00", 1899, 12, 28, 6 * 3600},
      {"1899-12-29T25:00:00", 1899, 12, 30, 3600},
      // Positions count characters, not bytes.
      {"2002\u00e910\u00e923T14\u00e905:33", 2002, 10, 23, 14 * 3600 + 5 * 60 + 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Date got = XmlToDate(c.text);
    int y, m, d;
    got.ToYmd(y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
    double fraction = std::fabs(got.Serial() - std::trunc(got.Serial()));
    EXPECT_NEAR(fraction, c.secondsOfDay * kSecond, kSecond / 10);
  }
  EXPECT_EQ(XmlToDate("2002-10-23").Serial(), 37552.0);
  EXPECT_TRUE(XmlToDate("None").IsZero());
}

TEST(ValueFormsTest, XmlToDateRefusesPartsThatAreNotNumbers) {
  const char* bad[] = {
      "",          "none",           "NONE",        "2002-1x-23", "yyyy-mm-dd",  "2002-10-23T",
      "2002-10-23T14",  "2002-10-23T14:05:",  "2002-10-23Tab:05:33", "2002",
      // one byte beside a digit's range in each part
      "200/-10-23", "2002-1:-23", "2002-10-2:", "2002-10-23T1/:05:33", "2002-10-23T14:0::33", "2002-10-23T14:05:3:",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf([&] { XmlToDate(text); }), rtTypeMismatch);
  }
  // The refusal names the text it was given and the form a date takes.
  EXPECT_EQ(brindlet::testing::RaisedBy([] { XmlToDate("31/12/2025"); }).Description(),
            "Type mismatch (value \"31/12/2025\": a date reads yyyy-mm-dd)");
}

// Every day of four centuries, in the package's form with and without a time, reads as the day
// after the one before it and back as the date it was written from.
TEST(ValueFormsTest, XmlToDateCountsEveryDay) {
  double previous = XmlToDate("1799-12-31").Serial();
  for (int y = 1800; y <= 2200; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= Date::DaysInMonth(y, m); ++d) {
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
        const Date date = XmlToDate(text);
        ASSERT_EQ(date.Serial(), previous + 1) << text;
        int gy, gm, gd;
        date.ToYmd(gy, gm, gd);
        ASSERT_EQ(gy * 10000 + gm * 100 + gd, y * 10000 + m * 100 + d) << text;
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d-05:00", y, m, d, (d * 7) % 24, d, 59 - d);
        // (before the zero date the time counts away from it)
        ASSERT_NEAR(std::fabs(XmlToDate(text).Serial() - date.Serial()), (((d * 7) % 24) * 3600 + d * 60 + 59 - d) * kSecond,
                    kSecond / 10)
            << text;
        previous = date.Serial();
      }
}

TEST(ValueFormsTest, DateToXml) {
  EXPECT_EQ(DateToXml(Date()), "None");
  EXPECT_EQ(DateToXml(XmlToDate("None")), "None");
  EXPECT_EQ(DateToXml(Date::FromYmdHms(2002, 10, 23, 14, 5, 0)), "2002-10-23");
  EXPECT_EQ(DateToXml(Date::FromYmd(987, 1, 5)), "0987-01-05");
  EXPECT_EQ(DateToXml(Date(0.5)), "1899-12-30");  // a time on the zero day is still a date
  EXPECT_EQ(DateToXml(Date(-1.25)), "1899-12-29");
  EXPECT_EQ(DateToXml(XmlToDate("2002-10-23T23:59:59-07:00")), "2002-10-23");
}

// The platform's dates run from 100-01-01 to 9999-12-31. A date beyond them names no day: it is no
// text's reading, and every conversion of it to a day or a text raises; none is left undefined.
TEST(ValueFormsTest, DatesOutsideThePlatformsRangeConvertToNothing) {
  EXPECT_EQ(Date::FromYmd(100, 1, 1).Serial(), Date::kFirstDay);
  EXPECT_EQ(Date::FromYmd(9999, 12, 31).Serial(), Date::kLastDay);
  EXPECT_EQ(XmlToDate("0100-01-01").Serial(), Date::kFirstDay);
  EXPECT_EQ(XmlToDate("9999-12-31T23:59:59").Serial(), Date::kLastDay + 86399 * kSecond);
  EXPECT_EQ(DateTimeToXml(Date(Date::kFirstDay - 0.5)), "0100-01-01T12:00:00");
  // A time just short of the last midnight has no next day to round up to.
  EXPECT_EQ(DateTimeToXml(Date(Date::kLastDay + 86399.9 * kSecond)), "9999-12-31T23:59:59");
  EXPECT_EQ(Variant(Date(Date::kLastDay + 0.5)).ToString(), "9999-12-31");

  for (const char* text : {"0099-12-31", "0000-00-00", "9999-12-32", "9999-13-01", "9999-12-31T24:00:00"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf([&] { XmlToDate(text); }), rtOverflow);
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double serial : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), inf, -inf, -1200000.0,
                        Date::kFirstDay - 1, Date::kLastDay + 1}) {
    SCOPED_TRACE(serial);
    const Date date(serial);
    EXPECT_FALSE(date.InRange());
    int y, m, d;
    EXPECT_EQ(ErrorOf([&] { date.ToYmd(y, m, d); }), rtOverflow);
    EXPECT_EQ(ErrorOf([&] { date.Year(); }), rtOverflow);
    EXPECT_EQ(ErrorOf([&] { DateToXml(date); }), rtOverflow);
    EXPECT_EQ(ErrorOf([&] { DateTimeToXml(date); }), rtOverflow);
    EXPECT_EQ(ErrorOf([&] { Variant(date).ToString(); }), rtTypeMismatch);
  }
}

// The time stamp form reads back as the value it was written from, to the second.
TEST(ValueFormsTest, DateTimeToXml) {
  struct Case {
    Date value;
    const char* text;
  } cases[] = {
      {Date(), "None"},
      {XmlToDate("2002-10-23T14:05:09-07:00"), "2002-10-23T14:05:09"},
      {Date::FromYmd(2002, 10, 23), "2002-10-23T00:00:00"},
      {Date(0.5), "1899-12-30T12:00:00"},
      {Date(-1.25), "1899-12-29T06:00:00"},  // before the epoch the time is a positive fraction
      {Date(37552.0 + 86399.6 / 86400), "2002-10-24T00:00:00"},  // rounded up to the next day
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTimeToXml(c.value), c.text);
    if (!c.value.IsZero()) {
      EXPECT_NEAR(XmlToDate(c.text).Serial(), c.value.Serial(), 1.0 / 86400);
    }
  }
}

TEST(ValueFormsTest, XmlToCurrencyReadsNumbersAndPercentages) {
  struct Case {
    const char* text;
    int64_t raw;
  };
  const Case cases[] = {
      {"", 0},
      {"12.50", 125000},
      {"7.5%", 75000},
      {"-3", -30000},
      {"+3", 30000},
      {".5", 5000},
      {"5.", 50000},
      {" 42 ", 420000},
      {"0001.0000", 10000},
      {"1.23456", 12346},   // beyond four decimals: rounded
      {"1.23455", 12346},   // half to even
      {"1.23465", 12346},   // half to even
      {"1.234651", 12347},  // past the half
      {"-1.23455", -12346},
      {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
      {"-922337203685477.5808", std::numeric_limits<int64_t>::min()},
      // about the package's usual form, which is read straight
      {"-0.00", 0},
      {"99999999999.9999", 999999999999999},
      {"999999999999.9999", 9999999999999999},
      {"-0000000000012.25", -122500},
      {"12.34567", 123457},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(XmlToCurrency(c.text).Raw(), c.raw);
  }
}

TEST(ValueFormsTest, XmlToCurrencyErrors) {
  struct Case {
    const char* text;
    int32_t error;
  };
  const Case cases[] = {
      {"%", rtTypeMismatch},
      {"abc", rtTypeMismatch},
      {"1.2.3", rtTypeMismatch},
      {"-", rtTypeMismatch},
      {".", rtTypeMismatch},
      {"12%%", rtTypeMismatch},
      {"1 000", rtTypeMismatch},
      {"922337203685477.5808", rtOverflow},
      {"-922337203685477.5809", rtOverflow},
      {"10000000000000000000000", rtOverflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf([&] { XmlToCurrency(c.text); }), c.error);
  }
}

// A number that cannot be read names the text, and for a text that is no number the form a number
// takes, as a date's refusal does.
TEST(ValueFormsTest, ANumberThatCannotBeReadNamesItsTextAndForm) {
  struct Case {
    const char* what;
    std::function<void()> read;
    const char* description;
  };
  const Case cases[] = {
      {"an amount", [] { XmlToCurrency("12,5"); }, "Type mismatch (value \"12,5\": a number reads -1234.56)"},
      {"an amount too large", [] { XmlToCurrency("10000000000000000000000"); },
       "Overflow (value \"10000000000000000000000\")"},
      {"a plain amount", [] { PlainTextToCurrency("abc"); }, "Type mismatch (value \"abc\": a number reads -1234.56)"},
      {"a small whole number", [] { XmlToInt16("32768"); }, "Overflow (value \"32768\")"},
      {"a whole number", [] { XmlToInt32("9x"); }, "Type mismatch (value \"9x\": a whole number reads -1234)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(brindlet::testing::RaisedBy(c.read).Description(), c.description);
  }
}

// Numbers read as the platform's conversions read them, whether the text takes the straight
// path (plain digits) or the conversion itself: the same value, or the same error.
TEST(ValueFormsTest, PlainNumbersReadAsThePlatformsConversions) {
  const char* texts[] = {"0",     "7",      "-0",       "31.25", "0.1",     "-12.5",    "99999999999.9999",
                         "5.",    ".5",     "1.23456",  "+3",    " 4 ",     "1e3",      "",
                         "abc",   "-",      "123456789012", "32767", "32768", "999999999", "1000000000",
                         "-5",    "2147483648", "10000000000000000000000"};
  auto outcome = [](auto read) -> std::string {
    try {
      return std::to_string(read());
    } catch (const AutomationError& e) {
      return "error " + std::to_string(e.Number());
    }
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Variant v{std::string(text)};
    EXPECT_EQ(outcome([&] { return PlainTextToCurrency(text).Raw(); }), outcome([&] { return v.ToCurrency().Raw(); }));
    EXPECT_EQ(outcome([&] { return XmlToInt16(text); }), outcome([&] { return v.ToInt16(); }));
    EXPECT_EQ(outcome([&] { return XmlToInt32(text); }), outcome([&] { return v.ToInt32(); }));
  }
}

TEST(ValueFormsTest, AmountToXmlRoundsHalvesAwayFromZero) {
  struct Case {
    int64_t raw;
    const char* text;
  };
  const Case cases[] = {
      {20050, "2.01"},   {20049, "2.00"},   {20040, "2.00"},  {20140, "2.01"},    {20039, "2.00"},
      {-20050, "-2.01"}, {-20160, "-2.02"}, {-40, "0.00"},    {-50, "-0.01"},     {0, "0.00"},
      {10000, "1.00"},   {5, "0.00"},       {125000, "12.50"}, {-99950, "-10.00"}, {9999950, "1000.00"},
      {std::numeric_limits<int64_t>::max(), "922337203685477.58"},
      {std::numeric_limits<int64_t>::min(), "-922337203685477.58"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(AmountToXml(Cur(c.raw)), c.text);
  }
}

// The figures the package books in cents: what the amount form writes, as a value; and products
// and percentages rounded once, from their exact value, as the package rounds them.
TEST(ValueFormsTest, CentsAreWhatTheAmountFormWrites) {
  const int64_t raws[] = {20050, 20049,  -20050, -20049,  -40, -50, 0, 5, 63750, -59750, 125000, 9999950,
                          std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  for (int64_t raw : raws) {
    SCOPED_TRACE(raw);
    const Currency cents = RoundToCents(Cur(raw));
    EXPECT_EQ(cents.Raw() % 100, 0);
    EXPECT_EQ(AmountToXml(cents), AmountToXml(Cur(raw))) << "the value is the text the form writes";
    EXPECT_EQ(XmlToCurrency(AmountToXml(Cur(raw))), cents) << "and reads back unchanged";
  }
  EXPECT_EQ(RoundToCents(Cur(63750)), Cur(63800));    // 1.5 × 4.25 is 6.375: 6.38
  EXPECT_EQ(RoundToCents(Cur(-59750)), Cur(-59800));  // a discount of 5.975: -5.98

  struct Case {
    const char* what;
    Currency (*of)(Currency, Currency);
    int64_t a, b, cents;
  };
  const Case cases[] = {
      {"1.5 × 4.25", CentsOfProduct, 15000, 42500, 63800},
      {"a negative product, halves away from zero", CentsOfProduct, -15000, 42500, -63800},
      {"0.0099 × 0.5 is 0.00495, under half a cent, though its four decimals are 0.0050", CentsOfProduct, 99, 5000,
       0},
      {"5 % of 119.50", CentsOfPercent, 1195000, 50000, 59800},
      {"5.75 % of 12.76", CentsOfPercent, 127600, 57500, 7300},
      {"0.375 % of 1.32 is 0.00495, under half a cent", CentsOfPercent, 13200, 3750, 0},
      {"0.375 % of 1.34 is 0.005025", CentsOfPercent, 13400, 3750, 100},
      {"a negative base", CentsOfPercent, -1195000, 50000, -59800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.of(Cur(c.a), Cur(c.b)), Cur(c.cents));
  }
  const Currency max = Cur(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ErrorOf([&] { CentsOfProduct(max, Cur(20000)); }), rtOverflow);
  EXPECT_EQ(ErrorOf([&] { CentsOfPercent(max, Cur(2000000)); }), rtOverflow);
}

TEST(ValueFormsTest, QuantityAndPricePadToSevenDigits) {
  struct Case {
    int64_t raw;
    const char* text;
  };
  const Case cases[] = {
      {125000, "0000012.5000"},
      {-30000, "-0000003.0000"},
      {0, "0000000.0000"},
      {1, "0000000.0001"},
      {-1, "-0000000.0001"},
      {123456780000, "12345678.0000"},
      {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(QuantityToXml(Cur(c.raw)), c.text);
    EXPECT_EQ(PriceToXml(Cur(c.raw)), c.text);
  }
}

TEST(ValueFormsTest, RatesAndPricesKeepTheirDecimals) {
  struct Case {
    int64_t raw;
    const char* text;
  };
  const Case cases[] = {
      {83750, "8.375"},  {125, "0.0125"}, {125000, "12.50"}, {0, "0.00"},
      {-33203, "-3.3203"}, {10, "0.001"}, {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(DecimalToXml(Cur(c.raw)), c.text);
  }
}

TEST(ValueFormsTest, UnescapeXml) {
  struct Case {
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"a & b", "a & b"},
      {"&lt without semicolon", "&lt without semicolon"},
      {"&LT;", "&LT;"},
      {"&lt;b&gt; &amp; &quot;q&quot; &apos;s&apos;", "<b> & \"q\" 's'"},
      {"me&#64;host", "me@host"},
      {"me&amp;#64;host", "me@host"},
      {"&amp;lt;", "<"},
      {"&amp;amp;amp;gt;", ">"},
      {"&amp;quot;", "\""},
      {"&#65;", "&#65;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UnescapeXml(c.text), c.result);
  }

  std::vector<std::string> pieces = {"<R requestID=", "1", " statusMessage=", "A &amp;amp; B", ""};
  UnescapeArray(pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"<R requestID=", "1", " statusMessage=", "A & B", ""}));
}

}  // namespace
}  // namespace brindlet

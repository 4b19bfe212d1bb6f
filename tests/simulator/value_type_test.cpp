// The stand-in's reading of a value against its type: the built-in types' own forms where the
// messages' tests do not reach them (zones on a date, years of five digits, every part of a
// duration, integers too large for any word) and the one form a value is filed in, and the pattern
// matcher on forms of the schema's dialect its types do not use today, each compiled once and
// matched whole.
#include "simulator/value_type.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "simulator/value_pattern.h"

namespace brindlet::simulator {
namespace {

const SchemaType date{"DATETYPE", "xsd:date", "", "", "", true};
const SchemaType rate{"FLOATTYPE", "xsd:decimal", "", "", "", true};

TEST(ValueTypeTest, ReadsEachBuiltInTypesOwnForms) {
  const SchemaType month{"INTTYPE from 1 to 12", "xsd:integer", "", "1", "12", false};
  const SchemaType duration{"a duration", "xsd:duration", "", "", "", false};
  struct Case {
    const SchemaType& type;
    std::string text;
    bool takes;
  };
  const Case cases[] = {
      {date, "2026-12-16Z", true},
      {date, "2026-12-16+14:00", true},
      {date, "2026-12-16-05:30", true},
      {date, "2026-12-16+14:01", false},
      {date, "2026-12-16+05:60", false},
      {date, "2026-12-16+5:00", false},
      {date, "2026-12-16z", false},
      {date, "2000-02-29", true},
      {date, "1900-02-29", false},
      {date, "0000-01-01", false},
      {date, "12026-01-01", true},
      {date, "02026-01-01", false},
      {date, "-0044-03-15", true},
      {date, "2026-00-10", false},
      {date, "2026-12-00", false},
      {month, "12", true},
      {month, "-0", false},
      {month, "13", false},
      {month, "99999999999999999999999", false},
      {month, "-99999999999999999999999", false},
      {month, "+", false},
      {rate, "1.", true},
      {rate, ".5", true},
      {rate, "-0.125", true},
      {rate, ".", false},
      {rate, "1e3", false},
      {duration, "P1Y2M3DT4H5M6.5S", true},
      {duration, "-P1D", true},
      {duration, "PT0S", true},
      {duration, "P1S", false},
      {duration, "PT1.5H", false},
      {duration, "P1DT", false},
      {duration, "PT1M1H", false},
      {duration, "P", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type.name) + " \"" + c.text + "\"");
    EXPECT_EQ(ValueType(c.type).Takes(c.text), c.takes);
  }
}

// The one form a value is filed in, for the forms the messages' tests do not reach: a sign on an
// integer's zero, a zone on a date, a decimal, and the union with the empty value of a type of
// strings, whose text is kept unless it is blanks alone. Nothing when the text is in it already.
TEST(ValueTypeTest, GivesEachValueItsOneForm) {
  const SchemaType count{"INTTYPE", "xsd:integer", "", "", "", false};
  const SchemaType flag{"BOOLTYPE", "xsd:boolean", "", "", "", true};
  const SchemaType moment{"DATETIMETYPE", "xsd:string", "([0-9]{4}-[0-9]{2}-[0-9]{2})?", "", "", true};
  struct Case {
    const SchemaType& type;
    std::string text;
    std::optional<std::string> form;
  };
  const Case cases[] = {
      {count, "-0", "0"},
      {count, "+000", "0"},
      {count, "-0070", "-70"},
      {count, "-70", std::nullopt},
      {count, "70", std::nullopt},
      {date, " 2026-12-16Z\r\n", "2026-12-16Z"},
      {date, "2026-12-16", std::nullopt},
      {date, " \t", ""},
      {date, "", std::nullopt},
      {rate, " +1.50 ", "+1.50"},
      {flag, "\t0", "false"},
      {flag, "true", std::nullopt},
      {moment, "  ", ""},
      {moment, "2026-12-16", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type.name) + " \"" + c.text + "\"");
    ASSERT_TRUE(ValueType(c.type).Takes(c.text));
    EXPECT_EQ(ValueType(c.type).OneForm(c.text), c.form);
  }
}

TEST(ValuePatternTest, MatchesAValueWholeAndOnlyWhole) {
  struct Case {
    const char* pattern;
    std::string text;
    bool matches;
  };
  const Case cases[] = {
      {"a*b", "b", true},
      {"a*b", "aaab", true},
      {"a*b", "aaabb", false},
      {"a*b", "xb", false},
      {"(ab|c){2,}", "cabab", true},
      {"(ab|c){2,}", "ab", false},
      {"x{2,3}", "xxx", true},
      {"x{2,3}", "xxxx", false},
      {"x{2,3}", "x", false},
      {"[-a-c]+", "-ba", true},
      {"[-a-c]+", "d", false},
      {"(a?)*", "", true},
      {"(a?)*", "aaa", true},
      {"^\\{[0-9]\\}$", "^{7}$", true},
      {"[a-z]*", "caf\xC3\xA9", false},
      {"[0-9]+H", std::string(100000, '1') + "H", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " on \"" + c.text.substr(0, 20) + "\"");
    EXPECT_EQ(ValuePattern(c.pattern).Matches(c.text), c.matches);
  }
}

// A form the matcher does not read is refused when the pattern is read, never matched loosely.
TEST(ValuePatternTest, RefusesAFormItDoesNotRead) {
  for (const char* pattern : {".", "\\d", "\\p{L}", "[^a]", "[a-[b]]", "[]", "[z-a]", "(a", "a)", "*a", "a{3,1}", "a{",
                              "a{1000}", "((a{100}){100}){100}", "caf\xC3\xA9"}) {
    SCOPED_TRACE(pattern);
    EXPECT_THROW(ValuePattern{pattern}, std::invalid_argument);
  }
}

}  // namespace
}  // namespace brindlet::simulator

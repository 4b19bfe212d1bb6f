// Numbers are read and written the same under any process locale: a program that sets a
// comma-decimal locale still reads "212.40" as 212.4 and writes 2.5 as "2.5".
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/automation/variant.h"
#include "tests/core/session_test_support.h"
#include "tests/support/comma_locale.h"

namespace brindlet {
namespace {

// Runs each test under German number formats, and puts the locale back after it.
class CommaLocaleTest : public testing::UnderCommaDecimalLocale<testing::SimulatorTest> {};

TEST_F(CommaLocaleTest, TextToNumber) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c : {Case{"212.40", 212.4}, Case{"  -0.5 ", -0.5}, Case{"+3.25", 3.25}, Case{"1e3", 1000.0},
                        Case{".5", 0.5}}) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(Variant(c.text).ToDouble(), c.value);
    EXPECT_TRUE(Variant(c.text).IsNumeric());
  }
  EXPECT_EQ(Variant("212.40").ToCurrency(), Currency::FromRaw(2124000));
  EXPECT_EQ(XmlToCurrency("212.40"), Currency::FromRaw(2124000));
  // A comma is no decimal point to the library, whatever the locale says.
  EXPECT_FALSE(Variant("212,40").IsNumeric());
}

TEST_F(CommaLocaleTest, NumberToText) {
  EXPECT_EQ(Variant(2.5).ToString(), "2.5");
  EXPECT_EQ(Variant(-1234.125).ToString(), "-1234.125");
  EXPECT_EQ(Variant(0.1).ToString(), "0.1");
  EXPECT_EQ(Variant(Currency::FromRaw(2124000)).ToString(), "212.4");
  EXPECT_EQ(AmountToXml(Currency::FromRaw(2124000)), "212.40");
  EXPECT_EQ(QuantityToXml(Currency::FromRaw(125000)), "0000012.5000");
}

TEST_F(CommaLocaleTest, ASessionReadsAndWritesAmounts) {
  testing::OnFreshThread([] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Comma locale", qbOpenModeDontCare), 0);
    Ref<Customers> customers = TS().gCompany->Customers();
    ASSERT_TRUE(customers);
    ASSERT_GT(customers->GetAll(), 0);
    EXPECT_EQ(customers->Item(Variant("Bellweather Properties"))->TotalBalance(), Currency::FromRaw(184500000));
    auto added = customers->Add({.Name = "Komma GmbH", .CreditLimit = Currency::FromRaw(25000000)});
    ASSERT_EQ(customers->Commit(added), 0);
    EXPECT_EQ(added->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(added->CreditLimit(), Currency::FromRaw(25000000));
  });
}

}  // namespace
}  // namespace brindlet

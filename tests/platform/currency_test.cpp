#include "brindlet/platform/automation/currency.h"

#include <gtest/gtest.h>

#include <limits>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

Currency Cur(int64_t raw) { return Currency::FromRaw(raw); }

TEST(CurrencyTest, MultiplicationIsExactAndRoundsHalvesToEven) {
  struct Case {
    int64_t a, b, product;
  };
  const Case cases[] = {
      {2154700, 33203, 7154250},       // 215.47 x 3.3203 = 715.425041
      {10000, 33330, 33330},           // 1 x 3.333
      {5000, 1, 0},                    // 0.5 x 0.0001 = 0.00005: a half, to the even 0
      {15000, 1, 2},                   // 1.5 x 0.0001 = 0.00015: a half, to the even 0.0002
      {-15000, 1, -2},                 // the same below zero
      {-5000, 1, 0},
      {25001, 1, 3},                   // 0.00025001: above the half
      {922337203685477LL, 100000, 9223372036854770LL},  // beyond 64 bits before the division
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ((Cur(c.a) * Cur(c.b)).Raw(), c.product);
    EXPECT_EQ((Cur(c.b) * Cur(c.a)).Raw(), c.product);
  }
}

TEST(CurrencyTest, AProductOutsideTheRangeOverflows) {
  Currency big = Cur(std::numeric_limits<int64_t>::max());
  for (Currency factor : {Cur(20000), Cur(-20000)}) {
    try {
      (void)(big * factor);
      ADD_FAILURE() << "no overflow";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), rtOverflow);
    }
  }
  EXPECT_EQ((big * Cur(10000)).Raw(), big.Raw());
}

}  // namespace
}  // namespace brindlet

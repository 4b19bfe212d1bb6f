// The error table's rule, which the build holds the library's table to at compile time
// (core/error_table_check.cpp): here, small tables show which row the rule blames.
#include <gtest/gtest.h>

#include <vector>

#include "brindlet/core/detail/error_table_rules.h"

namespace brindlet::detail {
namespace {

TEST(ErrorTableTest, RuleBlamesTheFirstRowThatBreaksIt) {
  auto row = [](const char* name, uint32_t number, const char* reuse = nullptr) {
    return ErrorTableRow{name, ObjectError(number), "text", reuse};
  };
  struct Case {
    const char* what;
    std::vector<ErrorTableRow> rows;
    int row;    // -1: the table keeps the rule
    int owner;  // the earlier row that gives the blamed row's number
  };
  const Case cases[] = {
      {"numbers of their own", {row("A", 0x800403E8), row("B", 0x800403E9)}, -1, -1},
      {"a later row shares with a reason", {row("A", 0x800403E8), row("B", 0x800403E8, "why")}, -1, -1},
      {"a later row takes a number without a reason",
       {row("A", 0x800403E8), row("B", 0x800403E9), row("C", 0x800403E8)}, 2, 0},
      {"each later row needs a reason of its own",
       {row("A", 0x800403E8), row("B", 0x800403E8, "why"), row("C", 0x800403E8)}, 2, 0},
      {"a reason on a number no other row gives", {row("A", 0x800403E8), row("B", 0x800403E9, "why")}, 1, -1},
      {"a reason on the first row of a shared number", {row("A", 0x800403E8, "why"), row("B", 0x800403E8)}, 0, -1},
  };
  for (const Case& c : cases) {
    const ErrorTableFault fault = FindErrorTableFault(c.rows);
    EXPECT_EQ(fault.row, c.row) << c.what;
    EXPECT_EQ(fault.owner, c.owner) << c.what;
  }
}

}  // namespace
}  // namespace brindlet::detail

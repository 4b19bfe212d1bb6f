#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "brindlet/core/error_codes.h"

namespace brindlet {
namespace {

// Every number that appears in more than one row: the first row owns it, and each later row
// must say why it shares it. A number reused by accident (a copy-paste of a row, a new error
// given a number already taken) fails here with the rows that collide.
TEST(ErrorTableTest, NoNumberIsSharedWithoutAReason) {
  std::map<int32_t, std::vector<const ErrorTableRow*>> byNumber;
  for (const ErrorTableRow& row : kErrorTable) byNumber[row.number].push_back(&row);
  for (const auto& [number, rows] : byNumber) {
    EXPECT_EQ(rows.front()->reuse, nullptr) << rows.front()->name << " is the first row of its number";
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_NE(rows[i]->reuse, nullptr) << rows[i]->name << " takes the number of " << rows.front()->name;
  }
}

// A reason left on a row whose number is no longer shared would hide the next accidental reuse.
TEST(ErrorTableTest, EveryReasonNamesASharedNumber) {
  for (const ErrorTableRow& row : kErrorTable) {
    if (row.reuse == nullptr) continue;
    int sharing = 0;
    for (const ErrorTableRow& other : kErrorTable) sharing += other.number == row.number ? 1 : 0;
    EXPECT_GT(sharing, 1) << row.name;
  }
}

}  // namespace
}  // namespace brindlet

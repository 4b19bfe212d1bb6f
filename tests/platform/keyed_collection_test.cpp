#include "brindlet/platform/automation/keyed_collection.h"

#include <gtest/gtest.h>

namespace brindlet {
namespace {

int32_t ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AutomationError& e) {
    return e.Number();
  }
  return 0;
}

TEST(KeyedCollectionTest, KeysIgnoreLetterCaseAndPositionsAreOneBased) {
  KeyedCollection<int> c;
  c.Add(10, "Alpha");
  c.Add(20);
  c.Add(30, "gamma");
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.ByKey("ALPHA"), 10);
  EXPECT_EQ(c.At(2), 20);
  EXPECT_EQ(c.Item(Variant("Gamma")), 30);
  EXPECT_EQ(c.Item(Variant(int32_t{3})), 30);
  EXPECT_EQ(ErrorOf([&] { c.Add(1, "alpha"); }), rtDuplicateKey);
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(ErrorOf([&] { c.At(4); }), rtSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.ByKey("beta"); }), rtInvalidCall);
}

TEST(KeyedCollectionTest, RemovalMovesLaterMembersUpAndKeepsKeys) {
  KeyedCollection<int> c;
  c.Add(1, "a");
  c.Add(2, "b");
  c.Add(3, "c");
  c.RemoveAt(1);
  EXPECT_EQ(c.At(1), 2);
  EXPECT_EQ(c.ByKey("c"), 3);
  c.RemoveKey("B");
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(c.ByKey("c"), 3);
  EXPECT_FALSE(c.Exists(Variant("b")));
  EXPECT_TRUE(c.Exists(Variant(int32_t{1})));
}

TEST(KeyedCollectionTest, InsertBeforeShiftsLaterMembersAndTheirKeys) {
  KeyedCollection<int> c;
  c.Add(1, "a");
  c.Add(3, "c");
  c.Insert(2, 2, "b");
  c.Insert(0, 1);
  c.Insert(4, 5);  // one past the last position appends
  EXPECT_EQ(c.Snapshot(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(c.ByKey("a"), 1);
  EXPECT_EQ(c.ByKey("b"), 2);
  EXPECT_EQ(c.ByKey("C"), 3);
  EXPECT_EQ(ErrorOf([&] { c.Insert(9, 7); }), rtSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.Insert(9, 0); }), rtSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { c.Insert(9, 1, "B"); }), rtDuplicateKey);
  EXPECT_EQ(c.Count(), 5);
  EXPECT_EQ(c.ByKey("c"), 3);
}

}  // namespace
}  // namespace brindlet

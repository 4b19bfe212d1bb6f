#include "brindlet/platform/automation/keyed_collection.h"

#include <gtest/gtest.h>

#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

int32_t ErrorOf(const std::function<void()>& f) { return brindlet::testing::RaisedBy(f).Number(); }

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

namespace brindlet {
namespace {

// The key index under churn: many keys, removals from the front, the middle and the end, so
// that probe runs are cut and rebuilt; every key left must still be found at its position.
TEST(KeyedCollectionTest, KeysStayFoundThroughRemovalsAndGrowth) {
  KeyedCollection<int> c;
  for (int i = 0; i < 2000; ++i) c.Add(i, "Key " + std::to_string(i));
  for (int i = 1999; i >= 0; i -= 3) c.RemoveKey("KEY " + std::to_string(i));
  c.RemoveAt(1);
  c.Insert(-1, 1, "front");
  for (int i = 0; i < c.Count(); ++i) {
    const std::optional<std::string>& key = c.KeyAt(i + 1);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(c.ByKey(*key), c.At(i + 1)) << *key;
  }
  EXPECT_FALSE(c.ContainsKey("key 1999"));
  EXPECT_TRUE(c.ContainsKey("key 1998"));
  EXPECT_EQ(ErrorOf([&] { c.Add(0, "KEY 1998"); }), rtDuplicateKey);
  c.Clear();
  c.Add(7, "key 1998");  // a cleared collection takes every key again
  EXPECT_EQ(c.ByKey("Key 1998"), 7);
}

// Keys removed by the thousand leave their room to be reclaimed: the keys left must still be
// found, read back whole and refuse their duplicates, and new keys go in beside them.
TEST(KeyedCollectionTest, KeysSurviveRemovingMostMembers) {
  KeyedCollection<int> c;
  for (int i = 0; i < 3000; ++i) c.Add(i, "Member number " + std::to_string(i));
  for (int i = 0; i < 3000; ++i)
    if (i % 10 != 0) c.RemoveKey("MEMBER NUMBER " + std::to_string(i));
  ASSERT_EQ(c.Count(), 300);
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(c.At(i + 1), i * 10);
    EXPECT_EQ(c.KeyAt(i + 1), "Member number " + std::to_string(i * 10));
    EXPECT_EQ(c.ByKey("member number " + std::to_string(i * 10)), i * 10);
  }
  EXPECT_EQ(ErrorOf([&] { c.Add(0, "member NUMBER 2990"); }), rtDuplicateKey);
  c.Add(1, "Member number 1");
  c.Add(2);
  EXPECT_EQ(c.ByKey("member number 1"), 1);
  EXPECT_EQ(c.KeyAt(c.Count()), std::nullopt);
}

// Keys beyond ASCII fold as whole texts: accented capitals, and a character whose fold is
// plain ASCII (the Kelvin sign folds to "k").
TEST(KeyedCollectionTest, KeysFoldBeyondAscii) {
  KeyedCollection<int> c;
  c.Add(1, "Café Müller");
  c.Add(2, "\u212Aelvin");
  EXPECT_EQ(c.ByKey("CAFÉ MÜLLER"), 1);
  EXPECT_EQ(c.ByKey("kelvin"), 2);
  EXPECT_EQ(ErrorOf([&] { c.Add(3, "KELVIN"); }), rtDuplicateKey);
  c.RemoveKey("café müller");
  EXPECT_FALSE(c.ContainsKey("Café Müller"));
  EXPECT_EQ(c.ByKey("KELVIN"), 2);
}

// Keys filed after their members were added, as a load adds them: they are found afterwards
// like any others, and a key met twice (with one filed before, or with an earlier one of the
// same batch, in runs of any length) is refused as Add would have refused it, the members
// from it on taken back.
TEST(KeyedCollectionTest, KeysFiledLaterAreFoundAndRefusedAsAddWould) {
  struct Case {
    const char* name;
    int duplicateAt;  // the member of the batch that repeats a key, -1 for none
    const char* repeated;
  };
  const Case cases[] = {
      {"none", -1, ""},
      {"of one filed before", 0, "FILED"},
      {"of an earlier one in the same run", 5, "batch 2"},
      {"of one in an earlier run", 40, "BATCH 4"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    KeyedCollection<int> c;
    c.Add(-1, "filed");
    for (int i = 0; i < 50; ++i) {
      if (i == k.duplicateAt)
        c.AddUnfiled(i, k.repeated);
      else if (i % 7 == 3)
        c.Add(i);  // members without a key come between
      else
        c.AddUnfiled(i, "Batch " + std::to_string(i));
    }
    if (k.duplicateAt < 0) {
      c.FileKeys();
      ASSERT_EQ(c.Count(), 51);
      for (int i = 0; i < 50; ++i)
        if (i % 7 != 3) {
          EXPECT_EQ(c.ByKey("BATCH " + std::to_string(i)), i);
        }
      EXPECT_EQ(ErrorOf([&] { c.Add(0, "batch 49"); }), rtDuplicateKey);
      continue;
    }
    const AutomationError e = testing::RaisedBy([&] { c.FileKeys(); });
    EXPECT_EQ(e.Number(), rtDuplicateKey);
    EXPECT_NE(e.Description().find(std::string("\"") + k.repeated + "\""), std::string::npos) << e.Description();
    ASSERT_EQ(c.Count(), 1 + k.duplicateAt);
    EXPECT_EQ(c.ByKey("Filed"), -1);
    for (int i = 0; i < k.duplicateAt; ++i)
      if (i % 7 != 3) {
        EXPECT_EQ(c.ByKey("batch " + std::to_string(i)), i);
      }
    c.Add(99, "batch 49");  // the keys taken back are free again
    EXPECT_EQ(c.At(c.Count()), 99);
  }
}

}  // namespace
}  // namespace brindlet

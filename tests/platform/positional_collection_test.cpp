/*
 * Tests a collection of shared pointers addressed by one-based position. Scripts of adds, inserts,
 * removals, clears and reserves are replayed against a std::vector model and compared after every
 * step. Removed or cleared members must drop the collection's reference. Out-of-range positions
 * and text keys must raise a numbered error and leave the count unchanged.
 */
#include "brindlet/platform/automation/positional_collection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

// Runs f and returns the number of the error that RaisedBy reports f raised.
int32_t ErrorOf(const std::function<void()>& f) { return brindlet::testing::RaisedBy(f).Number(); }

using Member = std::shared_ptr<int>;

// Reads members through range-for, so each comparison also checks that iteration order matches the
// model.
std::vector<int> Values(const PositionalCollection<Member>& c) {
  std::vector<int> out;
  for (const Member& m : c) out.push_back(*m);
  return out;
}

// Steps of a script: "a5" appends 5, "i5@2" inserts 5 before position 2, "r2" removes position
// 2, "c" clears, "v3" reserves room for 3. A lone member is kept apart from a heap of several,
// so each script crosses between the two in another way; after every step the collection must
// read as a plain vector given the same steps.
TEST(PositionalCollectionTest, MembersKeepTheirOrderWhetherOneOrMany) {
  const std::vector<std::vector<std::string>> scripts = {
      {"a1", "a2", "a3", "r1", "r1", "a4", "r2", "a5"},
      {"a1", "r1", "a2", "a3", "c", "a4"},
      {"i1@1", "i2@1", "i3@3", "i4@2"},
      {"v3", "a1", "a2", "a3", "a4", "r4", "r3", "r2", "i5@1"},
      {"a1", "v4", "a2", "c", "v1", "a3", "i4@1"},
      {"a1", "i2@1", "r2", "r1", "i3@1"},
  };
  for (const auto& script : scripts) {
    PositionalCollection<Member> c;
    std::vector<int> model;
    std::string done;
    for (const std::string& step : script) {
      done += step + " ";
      SCOPED_TRACE(done);
      // Steps with no number, such as "c", get 0. For "i5@2", stoi reads "5" and stops at '@'.
      const int value = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
      switch (step[0]) {
        case 'a':
          c.Add(std::make_shared<int>(value));
          model.push_back(value);
          break;
        case 'i': {
          const int before = std::stoi(step.substr(step.find('@') + 1));
          c.Insert(std::make_shared<int>(value), before);
          // Positions are one-based, so "i4@2" inserts at model index 1. "i3@3" with two members
          // held appends, which shows Insert accepts Count()+1.
          model.insert(model.begin() + (before - 1), value);
          break;
        }
        case 'r':
          c.RemoveAt(value);
          model.erase(model.begin() + (value - 1));
          break;
        case 'c':
          c.Clear();
          model.clear();
          break;
        case 'v':
          // Reserve has no model step; the checks below confirm it changes nothing that can be
          // read.
          c.Reserve(static_cast<size_t>(value));
          break;
      }
      ASSERT_EQ(Values(c), model);
      ASSERT_EQ(c.Count(), static_cast<int32_t>(model.size()));
      ASSERT_EQ(c.Empty(), model.empty());
      // At is one-based, hence i + 1.
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(*c.At(static_cast<int32_t>(i + 1)), model[i]);
    }
  }
}

TEST(PositionalCollectionTest, ARemovedOrClearedMemberIsLetGo) {
  // Runs once with a lone member and once with two, so the release is checked in both of the forms
  // the first test crosses between.
  for (int held : {1, 2}) {
    SCOPED_TRACE(held);
    PositionalCollection<Member> c;
    std::vector<Member> mine;
    for (int i = 0; i < held; ++i) {
      mine.push_back(std::make_shared<int>(i));
      c.Add(mine.back());
    }
    EXPECT_EQ(c.PositionOf(mine.back()), held);
    c.RemoveAt(held);
    // A count of 1 means only `mine` still holds the removed member.
    EXPECT_EQ(mine.back().use_count(), 1);
    // A member that is not held reports position 0; a held one reports its one-based position.
    EXPECT_EQ(c.PositionOf(mine.back()), 0);
    c.Add(mine.back());
    c.Clear();
    for (const Member& m : mine) EXPECT_EQ(m.use_count(), 1);
    EXPECT_TRUE(c.Snapshot().empty());
  }
}

TEST(PositionalCollectionTest, PositionsOutsideTheMembersAndTextsFail) {
  struct Case {
    int held;
    std::function<void(PositionalCollection<Member>&)> call;
    int32_t error;
  };
  // Position 0, and Count()+1 for At and RemoveAt, raise rtSubscriptOutOfRange, while Insert fails
  // only from Count()+2. Text keys raise rtInvalidCall.
  const Case cases[] = {
      {0, [](auto& c) { c.At(1); }, rtSubscriptOutOfRange},
      {1, [](auto& c) { c.At(2); }, rtSubscriptOutOfRange},
      {1, [](auto& c) { c.At(0); }, rtSubscriptOutOfRange},
      {1, [](auto& c) { c.RemoveAt(2); }, rtSubscriptOutOfRange},
      {2, [](auto& c) { c.Insert(std::make_shared<int>(9), 4); }, rtSubscriptOutOfRange},
      {1, [](auto& c) { c.Insert(std::make_shared<int>(9), 0); }, rtSubscriptOutOfRange},
      {1, [](auto& c) { c.Item(Variant("1")); }, rtInvalidCall},
      {1, [](auto& c) { c.Remove(Variant("a")); }, rtInvalidCall},
  };
  for (const Case& k : cases) {
    PositionalCollection<Member> c;
    for (int i = 0; i < k.held; ++i) c.Add(std::make_shared<int>(i));
    EXPECT_EQ(ErrorOf([&] { k.call(c); }), k.error);
    EXPECT_EQ(c.Count(), k.held);  // a failed call changes nothing
  }
  PositionalCollection<Member> one;
  one.Add(std::make_shared<int>(7));
  EXPECT_TRUE(one.Exists(Variant(int32_t{1})));
  EXPECT_FALSE(one.Exists(Variant(int32_t{2})));
  // Exists answers false for a text key rather than raising as Item and Remove do, and Item takes
  // the double 1.0 as position 1.
  EXPECT_FALSE(one.Exists(Variant("1")));
  EXPECT_EQ(*one.Item(Variant(1.0)), 7);
}

}  // namespace
}  // namespace brindlet

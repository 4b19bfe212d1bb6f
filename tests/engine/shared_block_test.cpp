// Objects made while a load reads its records share large blocks: each must stay whole while it
// lives, whatever else in its block has gone, and whatever is made outside a load, inside a
// nested one, or too large to share a block.
#include "brindlet/engine/shared_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "brindlet/engine/make_record.h"

namespace brindlet {
namespace {

// An object that can tell whether its bytes were overwritten.
struct Filled {
  explicit Filled(size_t n, char c) : bytes(n, c), mark(c) {}
  bool Whole() const { return std::all_of(bytes.begin(), bytes.end(), [&](char b) { return b == mark; }); }
  std::vector<char> bytes;
  char mark;
};

template <size_t N>
struct Sized {
  char fill[N];
  explicit Sized(char c) { std::fill_n(fill, N, c); }
  bool Whole(char c) const { return std::all_of(fill, fill + N, [&](char b) { return b == c; }); }
};

TEST(SharedBlockTest, EveryTenantStaysWholeWhileItLivesWhateverOrderTheOthersGoIn) {
  struct Case {
    const char* name;
    size_t count;
    unsigned seed;  // 0: freed first to last; else in a shuffled order
  } cases[] = {{"first to last", 400, 0}, {"shuffled", 400, 7}, {"shuffled, few", 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Ref<Sized<40>>> small;
    std::vector<Ref<Sized<200>>> middling;
    {
      detail::SharedBlocks blocks;
      for (size_t i = 0; i < c.count; ++i) {
        small.push_back(MakeShared<Sized<40>>(static_cast<char>('a' + i % 26)));
        middling.push_back(MakeShared<Sized<200>>(static_cast<char>('A' + i % 26)));
      }
    }
    std::vector<size_t> order(c.count);
    std::iota(order.begin(), order.end(), 0);
    if (c.seed) std::shuffle(order.begin(), order.end(), std::mt19937(c.seed));
    for (size_t k = 0; k < order.size(); ++k) {
      small[order[k]].reset();
      // Whatever is still held is untouched by what went.
      for (size_t j = k + 1; j < order.size(); j += 37) {
        const size_t i = order[j];
        ASSERT_TRUE(small[i]->Whole(static_cast<char>('a' + i % 26)));
        ASSERT_TRUE(middling[i]->Whole(static_cast<char>('A' + i % 26)));
      }
    }
    for (size_t i = 0; i < c.count; ++i) EXPECT_TRUE(middling[i]->Whole(static_cast<char>('A' + i % 26)));
  }
}

TEST(SharedBlockTest, LargeObjectsNestedLoadsAndObjectsMadeOutsideALoad) {
  Ref<Sized<40>> before = MakeShared<Sized<40>>('b');
  Ref<Sized<20000>> large;
  Ref<Sized<40>> outer, inner, afterInner;
  Ref<Filled> weakOnly;
  std::weak_ptr<Filled> watch;
  {
    detail::SharedBlocks blocks;
    outer = MakeShared<Sized<40>>('o');
    large = MakeShared<Sized<20000>>('L');
    {
      detail::SharedBlocks nested;
      inner = MakeShared<Sized<40>>('i');
    }
    afterInner = MakeShared<Sized<40>>('a');
    weakOnly = MakeShared<Filled>(100, 'w');
    watch = weakOnly;
  }
  Ref<Sized<40>> after = MakeShared<Sized<40>>('z');
  weakOnly.reset();
  EXPECT_TRUE(watch.expired());
  outer.reset();
  EXPECT_TRUE(large->Whole('L'));
  EXPECT_TRUE(inner->Whole('i'));
  EXPECT_TRUE(afterInner->Whole('a'));
  large.reset();
  afterInner.reset();
  EXPECT_TRUE(inner->Whole('i'));
  EXPECT_TRUE(before->Whole('b'));
  EXPECT_TRUE(after->Whole('z'));
}

// The walk that drops a collection reads ahead of itself: it must still visit every reference
// once, in order, whatever the count beside its reach ahead, with empty references among them
// and with objects of a load or of the heap.
TEST(SharedBlockTest, VisitingReadingAheadVisitsEachReferenceOnceInOrder) {
  for (size_t count : {0, 1, 3, 4, 5, 6, 17}) {
    for (bool inLoad : {false, true}) {
      std::vector<Ref<int>> refs;
      {
        std::unique_ptr<detail::SharedBlocks> blocks;
        if (inLoad) blocks = std::make_unique<detail::SharedBlocks>();
        for (size_t i = 0; i < count; ++i) refs.push_back(i % 3 == 1 ? nullptr : MakeShared<int>(static_cast<int>(i)));
      }
      std::vector<size_t> visited;
      detail::VisitReadingAhead(refs, [&](Ref<int>& r) {
        visited.push_back(static_cast<size_t>(&r - refs.data()));
        r.reset();
      });
      std::vector<size_t> expected(count);
      std::iota(expected.begin(), expected.end(), size_t{0});
      EXPECT_EQ(visited, expected) << count << (inLoad ? " made in a load" : " made apart");
      EXPECT_TRUE(std::all_of(refs.begin(), refs.end(), [](const Ref<int>& r) { return !r; }));
    }
  }
}

}  // namespace
}  // namespace brindlet

// The one case fold behind every comparison that ignores letter case.
#include "brindlet/platform/automation/case_fold.h"

#include <gtest/gtest.h>

#include "brindlet/core/qc_enum.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {
namespace {

// Two texts, and whether the fold should count them as equal.
struct FoldCase {
  const char* a;
  const char* b;
  bool same;
};

class CaseFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldTest, ComparesWithoutRegardToLetterCase) {
  const FoldCase& c = GetParam();
  // SameText decides the case directly; the collection checks below must agree with it.
  EXPECT_EQ(SameText(c.a, c.b), c.same);
  // Keys of a keyed collection follow the same fold both ways.
  KeyedCollection<int> members;
  // The key is filed as a and looked up as b, so the collection's hashing and comparison are both
  // tested against the same answer.
  members.Add(1, c.a);
  EXPECT_EQ(members.ContainsKey(c.b), c.same);
  EXPECT_EQ(members.Find(c.b) != nullptr, c.same);
}

// The cases cover multi-letter folds (ß against SS), accents that still differ, bytes that are not
// valid UTF-8 compared as they stand, and the Kelvin sign matching a plain K.
INSTANTIATE_TEST_SUITE_P(
    Texts, CaseFoldTest,
    ::testing::Values(FoldCase{"Acme Ltd", "ACME LTD", true},                          // ASCII
                      FoldCase{"CAFÉ MÜLLER", "café müller", true},                     // Latin-1 letters
                      FoldCase{"ΣΟΦΊΑ", "σοφία", true},                                 // Greek
                      FoldCase{"ŁÓDŹ", "łódź", true},                                   // Latin Extended
                      FoldCase{"Straße", "STRASSE", true},                              // full folding
                      FoldCase{"café", "cafe", false},                                  // accents still count
                      FoldCase{"Müller", "Muller", false},
                      FoldCase{"a\xFF", "A\xFF", true},                                 // ill-formed bytes kept
                      FoldCase{"a\xFF", "a\xFE", false},
                      FoldCase{"", "", true},
                      FoldCase{"Retail:North:East Wing", "RETAIL:NORTH:EAST WING", true},  // several words
                      FoldCase{"Retail:North:East Wing", "Retail:North:East Wink", false},
                      FoldCase{"Degrees \xE2\x84\xAA scale", "DEGREES K SCALE", true}));  // Kelvin sign, plain letter

TEST(CaseFoldNamesTest, LateBoundNamesAndClassIdsUseTheSameFold) {
  QCEnum table;
  // The late-bound name lookup uses the same fold, so "COUNT" binds to Count.
  EXPECT_EQ(Invoke(table, "COUNT", InvokeKind::Get).ToInt32(), 0);
  EXPECT_EQ(table.GetClassInfo().GetIDOfName("count"), table.GetClassInfo().GetIDOfName("Count"));
  // Class ids compare equal with or without braces and in either letter case once normalised.
  EXPECT_EQ(NormaliseGuid("{2d0e74b6-021a-11d5-9054-00508bf70a94}"),
            NormaliseGuid("2D0E74B6-021A-11D5-9054-00508BF70A94"));
}

}  // namespace
}  // namespace brindlet

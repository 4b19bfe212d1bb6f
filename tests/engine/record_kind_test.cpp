// How a kind's write steps get their elements when the kind is finished: a step names its
// field, and the element comes from the kind's element list; a step naming a field no element
// is read into would write an element without a name, so the kind is refused.
#include "brindlet/engine/record_kind.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlet {
namespace {

enum : uint16_t { kRate, kRateIsPercent, kMemo, kUnread };

RecordKind Kind(std::vector<WriteStep> steps) {
  RecordKind k;
  k.className = "sample";
  k.fields = {{"Rate", FieldType::Currency},
              {"RateIsPercent", FieldType::Boolean},
              {"Memo", FieldType::Text},
              {"Unread", FieldType::Text}};
  k.elements = {{"Rate", kRate, kRateIsPercent, false},
                {"RatePercent", kRate, kRateIsPercent, true},
                {"Memo", kMemo},
                {"Note", kMemo},
                UserDataElement()};
  k.addBody = std::move(steps);
  return k;
}

TEST(RecordKindTest, StepsTakeTheElementsTheirFieldIsReadFrom) {
  struct Case {
    const char* what;
    WriteStep step;
    std::string_view tag, choiceTag;
  };
  const Case cases[] = {
      {"the field's first element", {kMemo, WriteForm::Text}, "Memo", ""},
      {"a tag given stays", {kMemo, "Comment", WriteForm::Text}, "Comment", ""},
      {"a choice: the element that sets the flag, and the other",
       Choice(kRate, WriteForm::Price, kRateIsPercent), "Rate", "RatePercent"},
      {"a Custom step of a pseudo field names nothing", {kFieldUserData, WriteForm::Custom}, "", ""},
  };
  for (const Case& c : cases) {
    RecordKind k = Kind({c.step});
    k.Finish();
    EXPECT_EQ(k.addBody[0].tag, c.tag) << c.what;
    EXPECT_EQ(k.addBody[0].choiceTag, c.choiceTag) << c.what;
  }
}

TEST(RecordKindTest, AStepOfAFieldReadFromNoElementRefusesTheKind) {
  for (const WriteStep& step : {WriteStep(kUnread, WriteForm::Text), WriteStep(kUnread, WriteForm::Custom),
                                Choice(kMemo, WriteForm::Text, kRateIsPercent)}) {
    RecordKind k = Kind({step});
    try {
      k.Finish();
      ADD_FAILURE() << "finished a kind with a step of no element";
    } catch (const std::logic_error& e) {
      const std::string field = step.field == kUnread ? "Unread" : "Memo";
      EXPECT_EQ(std::string(e.what()), "sample: a write step of " + field +
                                           " finds no element of it in the kind's element list");
    }
  }
}

}  // namespace
}  // namespace brindlet

#include "brindlet/engine/field_record.h"

#include <gtest/gtest.h>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::Raised;
using testing::Written;

// A record without any of the list fields, shaped like a transaction line: its fields
// start at index 0 and it has no ListID, Name or hierarchy.
class Line : public AutomationObject, public FieldRecord {
 public:
  enum Field : uint16_t { kDesc, kAmount, kItem, kServiced };
  Line() : FieldRecord(Kind()) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo c;
      c.name = "TestLine";
      return c;
    }();
    return info;
  }
  static const RecordKind& Kind() {
    static const RecordKind kind = [] {
      using W = WriteForm;
      RecordKind k;
      k.className = "TestLine";
      k.errorWord = "TestLines";
      k.unknownFieldText = "Unknown field: ";
      k.fields = {{"Desc", FieldType::Text, SetRule::Free},
                  {"Amount", FieldType::Currency, SetRule::Modifiable},
                  {"Item", FieldType::Ref, SetRule::NewOnly, qoListItems},
                  {"ServiceDate", FieldType::Date, SetRule::Free}};
      k.elements = {{"ItemRef", kItem}, {"Desc", kDesc}, {"Amount", kAmount}, {"ServiceDate", kServiced},
                    {"TxnLineID", kFieldIgnored}};
      k.addBody = {{kItem, "ItemRef", W::RefByName}, {kDesc, "Desc", W::TextIfSet}, {kAmount, "Amount", W::Amount}};
      k.rules = {{RuleKind::MaxLength, kDesc, 4, 77, "Desc", "too long"}};
      return std::move(k.Finish());
    }();
    return kind;
  }
};

TEST(FieldRecordTest, ARecordWithoutListFieldsReadsWritesAndValidates) {
  Line line;
  line.FromDom(Element("<LineRet><TxnLineID>7</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Bolt</FullName></ItemRef>"
                       "<Desc>Short</Desc><Amount>12.50</Amount></LineRet>"));
  EXPECT_EQ(line.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(line.RefName(Line::kItem), "Bolt");
  EXPECT_EQ(line.RefField(Line::kItem)->ListID(), "I1");
  EXPECT_EQ(line.CurrencyValue(Line::kAmount).Raw(), 125000);
  EXPECT_EQ(Written(line, Body::Add), "<ItemRef><FullName>Bolt</FullName></ItemRef><Desc>Short</Desc><Amount>12.50</Amount>");

  // The state rules work on the field table alone.
  line.SetText(Line::kDesc, "Longer");
  EXPECT_EQ(line.ObjectState(), qoObjectStateClean);  // free
  EXPECT_TRUE(line.Validate());                        // a Clean record passes unchecked
  EXPECT_EQ(Raised([&] { line.SetRefName(Line::kItem, "Nut"); }).Number(), kErrFieldNotModifiable);
  EXPECT_EQ(Raised([&] { line.SetRefName(Line::kItem, "Nut"); }).Source(), "TestLine");
  line.SetCurrency(Line::kAmount, Currency::FromRaw(10000));
  EXPECT_EQ(line.ObjectState(), qoObjectStateDirty);
  EXPECT_FALSE(line.Validate());
  EXPECT_EQ(Entries(*line.Errors()), "0000004D|Desc|too long");
}

TEST(FieldRecordTest, AnUnknownElementRaisesWithTheKindsWords) {
  Line line;
  AutomationError e = Raised([&] { line.FromDom(Element("<LineRet><Desc>a</Desc><Name>x</Name></LineRet>")); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Description(), "Unknown field: Name");
  EXPECT_EQ(line.Text(Line::kDesc), "a");  // what was read before it stays
}

}  // namespace
}  // namespace brindlet

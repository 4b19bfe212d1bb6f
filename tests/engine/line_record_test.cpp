// The parts of the line engine that a line family only configures: element names chosen
// by the owner type, the owner gates, and Add with a place to insert before.
#include "brindlet/engine/line_record.h"

#include <gtest/gtest.h>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/platform/automation/class_registry.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

// Builds a one-field kind once: Amount is a currency settable only on a new line, written under
// the same tag in the add body and the image. Finish is called after every table is filled.
const LineKind& TestKind() {
  static const LineKind kind = [] {
    LineKind k;
    k.className = "testLine";
    k.errorWord = "testLine";
    k.fields = {{"Amount", FieldType::Currency, SetRule::NewOnly}};
    k.addBody = {{0, "Amount", WriteForm::Amount}};
    k.image = k.addBody;
    // Rows give owner type, add element and ret element. The 0 row catches owners without a row of
    // their own: a bill writes ItemLineAdd. The estimate's empty ret name makes its image write
    // nothing.
    k.elementNames = {{qoObjectTypeInvoice, "InvoiceLineAdd", "InvoiceLineRet"},
                      {0, "ItemLineAdd", "ItemLineRet"},
                      {qoObjectTypeEstimate, "EstimateLineAdd", ""}};
    k.amountField = 0;
    k.Finish();
    return k;
  }();
  return kind;
}

// The smallest family over LineOf: it supplies its kind, class info and list policy, and opens the
// protected members the cases drive.
class TestLine : public LineOf<TestLine> {
 public:
  static const LineKind& Kind() { return TestKind(); }
  static const ClassInfo& TypeInfo() {
    static const ClassInfo info = LineClassInfo("testLine", "{00000000-0000-0000-0000-0000000000A1}", "", {});
    return info;
  }
  static const LineListPolicy& ListPolicy() {
    // newLine is the factory the list calls to make each new line.
    static const LineListPolicy policy{.className = "testLines",
                                       .newLine = [] { return Ref<LineRecord>(std::make_shared<TestLine>()); }};
    return policy;
  }
  static const ClassInfo& ListTypeInfo() { return TypeInfo(); }

  // The family's own code reaches what the cases drive.
  using LineRecord::CheckTxnTypeIn;
  using LineRecord::IsPurchaseOwner;
  using LineRecord::ParentTxnType;
  using LineRecord::SetAmount;
  // Reads field 0, the kind's only field.
  Currency Amount() const { return CurrencyValue(0); }
};

class TestLines : public LineListOf<TestLine> {
 public:
  // Sets the amount inside the callback handed to AddLine. before is a 1-based position to insert
  // ahead of, and 0 appends.
  Ref<TestLine> Add(int64_t amount, int32_t before) {
    return std::static_pointer_cast<TestLine>(
        AddLine([&](LineRecord& line) { static_cast<TestLine&>(line).SetAmount(Currency::FromRaw(amount)); }, before));
  }
  using LineList::EventSink;
  using LineList::Sum;
};

// Currency::FromRaw(10000) writes as 1.00. WrittenLines with true writes the image (ret) form, and
// with false the add form.
TEST(LineRecordTest, TheOwnerTypeChoosesTheElementAndAFormWithoutNameWritesNothing) {
  struct Case {
    int16_t owner;
    const char* add;
    const char* ret;
  } cases[] = {{qoObjectTypeInvoice, "<InvoiceLineAdd><Amount>1.00</Amount></InvoiceLineAdd>",
                "<InvoiceLineRet><Amount>1.00</Amount></InvoiceLineRet>"},
               {qoObjectTypeBill, "<ItemLineAdd><Amount>1.00</Amount></ItemLineAdd>",
                "<ItemLineRet><Amount>1.00</Amount></ItemLineRet>"},
               {0, "<ItemLineAdd><Amount>1.00</Amount></ItemLineAdd>", "<ItemLineRet><Amount>1.00</Amount></ItemLineRet>"},
               {qoObjectTypeEstimate, "<EstimateLineAdd><Amount>1.00</Amount></EstimateLineAdd>", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    TestLine line;
    line.ParentTxnType(static_cast<qoEnumListObjectType>(c.owner));
    line.SetAmount(Currency::FromRaw(10000));
    EXPECT_EQ(testing::WrittenLines(line, false), c.add);
    EXPECT_EQ(testing::WrittenLines(line, true), c.ret);
  }
}

TEST(LineRecordTest, OwnerGatesTellPurchaseFromSalesAndRefuseOtherOwners) {
  TestLine line;
  // With no owner type set, both gates raise, and the two gates word the description with
  // different capitals.
  AutomationError unknown = testing::RaisedBy([&] { line.IsPurchaseOwner(); });
  EXPECT_EQ(unknown.Number(), kErrObject);
  EXPECT_EQ(unknown.Source(), "Brindlet: testLine");
  EXPECT_EQ(unknown.Description(), "Unknow Transaction Type");
  AutomationError unset = testing::RaisedBy([&] { line.CheckTxnTypeIn({qoObjectTypeInvoice}, 0); });
  EXPECT_EQ(unset.Description(), "Unknow transaction type");

  line.ParentTxnType(qoObjectTypePurchaseOrder);
  EXPECT_TRUE(line.IsPurchaseOwner());
  line.CheckTxnTypeIn({qoObjectTypePurchaseOrder, qoObjectTypeInvoice}, 0);
  // The refusal names the field whose index was passed, here 0 for "Amount". Its source has no
  // space after the colon.
  EXPECT_AUTOMATION_ERROR(line.CheckTxnTypeIn({qoObjectTypeInvoice}, 0), kErrNotValidForTxnType, "Brindlet:testLine",
                          std::string(kMsgNotValidForTxnType) + " (field \"Amount\")");
  line.ParentTxnType(qoObjectTypeEstimate);
  EXPECT_FALSE(line.IsPurchaseOwner());
}

// Trace: 1.00 appended, 3.00 appended, 2.00 before position 2, then 0.50 before position 1, giving
// 0.50 1.00 2.00 3.00. Their sum is 65000 raw. Each add raises one amount change, so four. An
// insert before 9 in a list of 4 raises subscript out of range, adds no line and raises no change.
TEST(LineRecordTest, AddInsertsBeforeAPositionAndRaisesOnce) {
  testing::OwnerStandIn owner;
  TestLines lines;
  owner.Own(lines, qoObjectTypeInvoice);
  lines.Add(10000, 0);
  lines.Add(30000, 0);
  lines.Add(20000, 2);
  lines.Add(5000, 1);
  EXPECT_EQ(owner.AmountChanges(), 4);
  std::string amounts;
  for (int32_t i = 1; i <= lines.Count(); ++i)
    amounts += AmountToXml(lines.Item(i)->Amount()) + " ";
  EXPECT_EQ(amounts, "0.50 1.00 2.00 3.00 ");
  EXPECT_EQ(lines.Sum(0), Currency::FromRaw(65000));
  EXPECT_EQ(testing::RaisedBy([&] { lines.Add(1, 9); }).Number(), rtSubscriptOutOfRange);
  EXPECT_EQ(lines.Count(), 4);
  EXPECT_EQ(owner.AmountChanges(), 4);
}

TEST(LineRecordTest, ALineOutlivingItsOwnerRaisesIntoNothing) {
  TestLines lines;
  Ref<TestLine> line;
  {
    testing::OwnerStandIn owner;
    owner.Own(lines, qoObjectTypeInvoice);
    line = lines.Add(1, 0);
  }
  line->SetAmount(Currency::FromRaw(2));  // the relay is gone with its owner
  EXPECT_FALSE(lines.EventSink());
  EXPECT_EQ(line->Amount(), Currency::FromRaw(2));
}

}  // namespace
}  // namespace brindlet

// Lines read from an answer share their allocation with the other lines of their run: each
// still lives exactly as long as its own references, and one a caller keeps stays whole after
// its list and the rest of its run are gone.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/xml/xml_node.h"
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

// A list read from `count` expense lines in one run, each with its position as its memo.
Ref<txnExpenseLines> ReadRun(int count) {
  std::string text = "<R>";
  for (int i = 1; i <= count; ++i)
    text += "<ExpenseLineRet><TxnLineID>" + std::to_string(i) + "</TxnLineID><Amount>1.00</Amount><Memo>" +
            std::to_string(i) + "</Memo></ExpenseLineRet>";
  text += "</R>";
  XmlNode parent = testing::Element(text);
  auto list = std::make_shared<txnExpenseLines>();
  for (const XmlNode& line : parent.ChildNodes()) list->AddFromDom(line);
  return list;
}

TEST(LineRunTest, AKeptLineOutlivesItsListAndTheRestOfItsRun) {
  // One line, a short run, and a run longer than one allocation holds.
  for (int count : {1, 3, 150}) {
    for (int kept : {1, count}) {
      SCOPED_TRACE(std::to_string(count) + " lines, keeping line " + std::to_string(kept));
      const long before = AutomationObject::LiveObjects();
      Ref<txnExpenseLine> line;
      {
        Ref<txnExpenseLines> list = ReadRun(count);
        ASSERT_EQ(list->Count(), count);
        EXPECT_EQ(list->Item(count)->Memo(), std::to_string(count));
        line = list->Item(kept);
      }
      EXPECT_EQ(AutomationObject::LiveObjects(), before + 1) << "the other lines go with their list";
      EXPECT_EQ(line->Memo(), std::to_string(kept));
      EXPECT_EQ(line->Amount(), Currency::FromRaw(10000));
      line.reset();
      EXPECT_EQ(AutomationObject::LiveObjects(), before);
    }
  }
}

TEST(LineRunTest, AListEmptiedAndReadAgainHoldsTheNewLinesOnly) {
  Ref<txnExpenseLines> list = ReadRun(2);
  Ref<txnExpenseLine> first = list->Item(1);
  list->Clear();
  XmlNode again = testing::Element("<R><ExpenseLineRet><Memo>again</Memo></ExpenseLineRet></R>");
  for (const XmlNode& line : again.ChildNodes()) list->AddFromDom(line);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item(1)->Memo(), "again");
  EXPECT_EQ(first->Memo(), "1");
}

}  // namespace
}  // namespace brindlet

/*
 * Tests how an expense line of a purchase transaction is handled as data: how it is parsed, and
 * how it is written as an add request or as a saved image for each owner kind. It also tests which
 * changes a read (Clean) line refuses and how the list's running total keeps up with adds,
 * removes, puts and re-reads. Two tests reach the list and line through late-bound calls or push
 * the total past the currency range. A sample-company session covers the account lookup and what a
 * refused account leaves behind. Lists are usually owned by an `OwnerStandIn` that counts the
 * amount changes they raise.
 */
#include "brindlet/transactions/lines/txn_expense_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

using testing::Element;
using testing::WrittenLines;

// A line as the package answers it. The class reference holds only a ListID, so the line's Class
// reads empty.
constexpr const char* kParsed =
    "<ExpenseLineRet><TxnLineID>12-1</TxnLineID><AccountRef><ListID>80000021-1</ListID>"
    "<FullName>Job Expenses:Subcontractors</FullName></AccountRef><Amount>1250.00</Amount><Memo>Framing crew</Memo>"
    "<CustomerRef><FullName>Bellweather Properties:Lakeside Duplex</FullName></CustomerRef>"
    "<ClassRef><ListID>C-2</ListID></ClassRef></ExpenseLineRet>";

TEST(ExpenseLineTest, WritesTheSameElementsInBothFormsForEveryOwner) {
  // The image keeps the account as it was read, identifier and full name.
  const std::string rest =
      "<Amount>1250.00</Amount><Memo>Framing crew</Memo>"
      "<CustomerRef><FullName>Bellweather Properties:Lakeside Duplex</FullName></CustomerRef>"
      "<ClassRef><ListID>C-2</ListID></ClassRef>";
  // The add form drops the account's ListID but writes the rest, including the class's bare
  // ListID, unchanged.
  const std::string add = "<AccountRef><FullName>Job Expenses:Subcontractors</FullName></AccountRef>" + rest;
  const std::string image =
      "<AccountRef><ListID>80000021-1</ListID><FullName>Job Expenses:Subcontractors</FullName></AccountRef>" + rest;
  // Every owner kind in this loop gets the same two forms.
  for (auto owner : {qoObjectTypeBill, qoObjectTypeCheck, qoObjectTypeVendorCredit, qoObjectTypeCreditCardCharge,
                     qoObjectTypeCreditCardCredit}) {
    SCOPED_TRACE(owner);
    txnExpenseLines lines;
    RecordTestAccess::ParentTxnType(lines, owner);
    RecordTestAccess::AddFromDom(lines, Element(kParsed));
    EXPECT_EQ(WrittenLines(lines, false), "<ExpenseLineAdd>" + add + "</ExpenseLineAdd>");
    EXPECT_EQ(WrittenLines(lines, true), "<ExpenseLineRet>" + image + "</ExpenseLineRet>");
  }
}

TEST(ExpenseLineTest, AnEmptyLineWritesItsAmountAndAnEmptyMemoOnly) {
  testing::OwnerStandIn owner;
  txnExpenseLines lines;
  owner.Own(lines, qoObjectTypeCheck);
  // An empty add still raises one amount change. It writes only Amount 0.00 and an empty Memo, and
  // it adds nothing to the total.
  Ref<txnExpenseLine> line = lines.Add();
  EXPECT_EQ(owner.AmountChanges(), 1);
  EXPECT_EQ(line->Account(), "");
  EXPECT_EQ(line->Amount(), Currency());
  EXPECT_EQ(WrittenLines(*line, false), "<ExpenseLineAdd><Amount>0.00</Amount><Memo></Memo></ExpenseLineAdd>");
  EXPECT_EQ(lines.Total(), Currency());
}

TEST(ExpenseLineTest, ParsingKeepsWhatWasReadAndStopsAtAForeignElement) {
  txnExpenseLine line;
  line.FromDom(Element(kParsed));
  EXPECT_EQ(line.Account(), "Job Expenses:Subcontractors");
  // 1250.00 is held as raw 12500000, ten-thousandths of a unit.
  EXPECT_EQ(line.Amount(), Currency::FromRaw(12500000));
  EXPECT_EQ(line.Memo(), "Framing crew");
  EXPECT_EQ(line.Customer(), "Bellweather Properties:Lakeside Duplex");
  EXPECT_EQ(line.Class(), "");
  EXPECT_EQ(line.ObjectState(), qoObjectStateClean);

  txnExpenseLine partial;
  // Parsing stops at an element the line does not know. Memo, read before it, is kept, and the
  // line stays New rather than Clean.
  AutomationError e = testing::RaisedBy(
      [&] { partial.FromDom(Element("<ExpenseLineRet><Memo>m</Memo><ItemRef><FullName>x</FullName></ItemRef></ExpenseLineRet>")); });
  EXPECT_EQ(e.Number(), kErrObject);
  // The source here is written with a space after the colon, unlike the lookup refusals further
  // down.
  EXPECT_EQ(e.Source(), "Brindlet: txnExpenseLine");
  EXPECT_EQ(e.Description(), "Unknown field: ItemRef");
  EXPECT_EQ(partial.Memo(), "m");
  EXPECT_EQ(partial.ObjectState(), qoObjectStateNew);
}

TEST(ExpenseLineTest, AmountOfTheSameValueIsAcceptedInAnyStateAndAChangeOnlyWhileNew) {
  testing::OwnerStandIn owner;
  txnExpenseLines lines;
  owner.Own(lines, qoObjectTypeBill);
  Ref<txnExpenseLine> added = lines.Add({.Amount = Currency::FromRaw(100000), .Memo = "rent"});
  ASSERT_EQ(owner.AmountChanges(), 1);
  // Putting the amount it already holds returns before any change is raised.
  added->Amount(Currency::FromRaw(100000));
  EXPECT_EQ(owner.AmountChanges(), 1) << "the same amount returns at once";
  added->Amount(Currency::FromRaw(250000));
  EXPECT_EQ(owner.AmountChanges(), 2);
  EXPECT_EQ(lines.Total(), Currency::FromRaw(250000));

  RecordTestAccess::AddFromDom(lines, Element(kParsed));
  Ref<txnExpenseLine> parsed = lines.Item(2);
  // A parsed line is Clean. It accepts its own amount again but refuses a new amount, memo or
  // account, and the owner hears none of these.
  parsed->Amount(Currency::FromRaw(12500000));
  EXPECT_AUTOMATION_ERROR(parsed->Amount(Currency::FromRaw(1)), kErrFieldNotModifiable, "txnExpenseLine",
                          testing::FiledRefusal("field \"Amount\""));
  EXPECT_AUTOMATION_ERROR(parsed->Memo("x"), kErrFieldNotModifiable, "txnExpenseLine",
                          testing::FiledRefusal("field \"Memo\""));
  EXPECT_AUTOMATION_ERROR(parsed->Account(""), kErrFieldNotModifiable, "txnExpenseLine",
                          testing::FiledRefusal("field \"Account\""));
  EXPECT_EQ(parsed->Amount(), Currency::FromRaw(12500000));
  EXPECT_EQ(owner.AmountChanges(), 2);
  // UserData stays writable on a Clean line.
  parsed->UserData(Variant(7));
  EXPECT_EQ(parsed->UserData().ToInt32(), 7);
}

TEST(ExpenseLineTest, LateBoundAddAndItemReachTheSameLines) {
  testing::OwnerStandIn owner;
  auto lines = std::make_shared<txnExpenseLines>();
  owner.Own(*lines, qoObjectTypeBill);
  // The late-bound Add is given a missing first argument, an amount of 3.00 and a memo, and the
  // value member with index 1 returns the same object.
  Variant line = Invoke(*lines, "Add", InvokeKind::Method, {Variant::Missing(), Variant(Currency::FromRaw(30000)),
                                                            Variant("memo")});
  ASSERT_TRUE(line.IsObject());
  EXPECT_EQ(Invoke(*lines, kDispIdValue, InvokeKind::Method, {Variant(1)}).ToObject(), line.ToObject());
  EXPECT_EQ(Invoke(*lines, "Total", InvokeKind::Get).ToCurrency(), Currency::FromRaw(30000));
  EXPECT_EQ(Invoke(*line.ToObject(), "Memo", InvokeKind::Get).ToString(), "memo");
  // The put by number reaches the line's amount, because the total follows to 4.00 and the owner
  // counts a second change.
  Invoke(*line.ToObject(), 0x68030001, InvokeKind::Put, {Variant(Currency::FromRaw(40000))});
  EXPECT_EQ(lines->Total(), Currency::FromRaw(40000));
  EXPECT_EQ(owner.AmountChanges(), 2);
}

// The total is kept as lines come, go and change rather than summed on every change: after
// each step it must still equal the sum of the lines the list holds.
TEST(ExpenseLineTest, TheTotalFollowsEveryWayALineComesGoesOrChanges) {
  testing::OwnerStandIn owner;
  txnExpenseLines lines;
  owner.Own(lines, qoObjectTypeBill);
  auto sum = [&] {
    Currency total;
    for (int32_t i = 1; i <= lines.Count(); ++i) total += lines.Item(i)->Amount();
    return total;
  };
  // cents(c) gives raw c * 100, so cents(1000) is 10.00.
  auto cents = [](int64_t c) { return Currency::FromRaw(c * 100); };
  Ref<txnExpenseLine> kept;
  struct Step {
    const char* what;
    std::function<void()> run;
    int64_t expected;  // cents
  } steps[] = {
      {"added with amounts", [&] { lines.Add({.Amount = cents(1000)}); lines.Add({.Amount = cents(250)}); }, 1250},
      {"a credit added", [&] { lines.Add({.Amount = cents(-30)}); }, 1220},
      {"the credit removed", [&] { lines.Remove(Variant(3)); }, 1250},
      {"added, then set", [&] { lines.Add()->Amount(cents(75)); }, 1325},
      {"set again", [&] { lines.Item(1)->Amount(cents(400)); }, 725},
      {"set late-bound", [&] { Invoke(*lines.Item(2), "Amount", InvokeKind::Put, {Variant(cents(50))}); }, 525},
      {"removed, and kept by the caller", [&] { kept = lines.Item(1); lines.Remove(Variant(1)); }, 125},
      {"the kept line changes outside the list", [&] { kept->Amount(cents(9999)); }, 125},
      {"read anew in place", [&] { lines.Item(1)->FromDom(Element(kParsed)); }, 125075},
      {"parsed and appended", [&] { RecordTestAccess::AddFromDom(lines, Element(kParsed)); }, 250075},
      {"cleared", [&] { lines.Clear(); }, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    EXPECT_EQ(lines.Total(), cents(step.expected));
    // Each step is also checked against a fresh sum, so the running total can never drift from the
    // lines it holds.
    EXPECT_EQ(lines.Total(), sum());
  }
}

TEST(ExpenseLineTest, ATotalBeyondTheCurrencyRangeOverflows) {
  txnExpenseLines lines;
  // The largest amount in whole cents, and one cent more.
  const Currency largest = Currency::FromRaw(INT64_MAX / 100 * 100);
  lines.Add({.Amount = largest});
  lines.Add({.Amount = Currency::FromRaw(100)});
  // The adds themselves do not throw; only reading the total past the range raises the error.
  // Removing the extra cent lets the total read again.
  EXPECT_THROW(lines.Total(), AutomationError);
  lines.Remove(Variant(2));
  EXPECT_EQ(lines.Total(), largest);
}

class ExpenseAccountTest : public testing::SampleCompanyTest {};

TEST_F(ExpenseAccountTest, TheAccountIsLookedUpAndAFailedAddLeavesTheListAlone) {
  InSession([] {
    testing::OwnerStandIn owner;
    txnExpenseLines lines;
    owner.Own(lines, qoObjectTypeBill);
    // The account lookup needs the session; a known expense account is kept as given.
    Ref<txnExpenseLine> line = lines.Add({.Account = "Job Expenses", .Amount = Currency::FromRaw(10000)});
    EXPECT_EQ(line->Account(), "Job Expenses");

    struct Case {
      const char* name;
      int32_t number;
      const char* message;
    } cases[] = {{"No Such Account", kErrInvalidAccount,
                  "Invalid account specified (field \"Account\", name \"No Such Account\")"},
                 {"Purchase Orders", kErrNonPostingAccount,
                  "Non-posting accounts cannot be used (field \"Account\", name \"Purchase Orders\")"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A refused name leaves the line's earlier account in place.
      EXPECT_AUTOMATION_ERROR(line->Account(c.name), c.number, "Brindlet:txnExpenseLine", c.message);
      EXPECT_EQ(line->Account(), "Job Expenses");
      // A refused add leaves the count, the 1.00 total and the owner's single change as they were.
      EXPECT_AUTOMATION_ERROR(lines.Add({.Account = c.name, .Amount = Currency::FromRaw(990000)}), c.number,
                              "Brindlet:txnExpenseLine", c.message);
      EXPECT_EQ(lines.Count(), 1);
      EXPECT_EQ(lines.Total(), Currency::FromRaw(10000));
      EXPECT_EQ(owner.AmountChanges(), 1);
    }

    // An empty account is accepted and clears the account, so the add form then has no AccountRef.
    line->Account("");
    EXPECT_EQ(line->Account(), "");
    EXPECT_EQ(WrittenLines(*line, false), "<ExpenseLineAdd><Amount>1.00</Amount><Memo></Memo></ExpenseLineAdd>");
  });
}

TEST_F(ExpenseAccountTest, ANewAccountReplacesTheIdentifierOfTheFormerOne) {
  InSession([] {
    txnExpenseLines lines;
    RecordTestAccess::AddFromDom(lines, Element(kParsed));
    // The parsed line is made New so that its account can change.
    RecordTestAccess::SetStates(lines, qoObjectStateNew);
    Ref<txnExpenseLine> line = lines.Item(1);
    line->Account("Interest Expense");
    // The new account is written by full name only, and the ListID kept from the former account is
    // dropped rather than left beside the new name.
    EXPECT_EQ(WrittenLines(*line, false).rfind("<ExpenseLineAdd><AccountRef><FullName>Interest Expense</FullName></AccountRef>", 0), 0u);
    EXPECT_EQ(RecordTestAccess::RefField(*line, txnExpenseLine::kAccount)->ListID().find("80000021"),
              std::string::npos);
  });
}

}  // namespace
}  // namespace brindlet

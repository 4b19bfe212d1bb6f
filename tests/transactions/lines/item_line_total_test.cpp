// The totalling walk of an item line list: the amounts it sets on subtotal, discount,
// payment, group and sales tax lines, the total it answers and its taxable part.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/transactions/lines/item_line.h"
#include "tests/transactions/lines/item_lines_test_support.h"

namespace brindlet {
namespace {

using testing::Cur;
using testing::Element;
using testing::OwnedLines;

// Adds nothing to ItemLinesTest, so every test here runs on that fixture's company and prices.
class ItemLineTotalTest : public testing::ItemLinesTest {};

// Each case builds a fresh list and checks the walk's results against amounts traced from the
// company's prices. In the tax case, Consulting at 2.5 is 125 and 8 percent of it is 10. Then
// 0.0333 × 50 = 1.665 rounds to 1.67, and its tax 0.1336 rounds to 0.13. The total is 136.8, but
// the taxable part is 126.67, because tax lines count only in the total.
TEST_F(ItemLineTotalTest, TheWalkSetsEachKindsAmountFromTheLinesAbove) {
  struct LineSpec {
    const char* item;  // "" for a line with a description only
    // Zero leaves the quantity unset, because only a nonzero one is passed to Add. The Kit case
    // then totals one group of 75.
    double quantity = 0;
    std::optional<double> amount = std::nullopt;  // put after the item
  };
  // Worked payment case: 100 and 50 give a subtotal of 150, and Deposit's 30 counts against it.
  // Ten Off then takes 10 percent of minus 30, which is +3. The total is 150 − 30 + 3 = 123. The
  // taxable part is 150 + 3 = 153, because the payment is not taxable.
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::vector<LineSpec> lines;
    std::vector<double> amounts;  // of each line after the walk
    // Worked cents case: 0.4031 × 50 = 20.155 → 20.16. Handling is 10 percent, 2.016 → 2.02,
    // giving a subtotal of 22.18. Ten Off is −2.218 → −2.22, and Kit is 0.333 × 75 = 24.975 →
    // 24.98, for a total of 44.94. The taxable part counts only Widget's share of Kit, 0.333 × 15
    // → 5.00, so 20.16 − 2.22 + 5.00 = 22.94.
    double total, taxable;
  } cases[] = {
      {"empty list", qoObjectTypeInvoice, {}, {}, 0, 0},
      {"subtotal, then a percentage discount of it", qoObjectTypeInvoice,
       {{"Consulting", 2}, {"Subtotal"}, {"Ten Off"}}, {100, 100, -10}, 90, 90},
      {"a fixed discount, not taxed", qoObjectTypeInvoice, {{"Consulting", 2}, {"Fifteen Off"}}, {100, -15}, 85, 100},
      {"a payment counts against the total, and a discount after it works on minus the payment",
       qoObjectTypeInvoice,
       {{"Consulting", 2}, {"Consulting", 1}, {"Subtotal"}, {"Deposit", 0, 30}, {"Ten Off"}},
       {100, 50, 150, 30, 3}, 123, 153},
      {"sales tax on the line above, in cents", qoObjectTypeInvoice,
       {{"Consulting", 2.5}, {"State Tax"}, {"Consulting", 0.0333}, {"State Tax"}}, {125, 10, 1.67, 0.13}, 136.8,
       126.67},
      {"every amount the walk sets is in cents, as it is sent", qoObjectTypeInvoice,
       {{"Consulting", 0.4031}, {"Handling"}, {"Subtotal"}, {"Ten Off"}, {"Kit", 0.333}},
       {20.16, 2.02, 22.18, -2.22, 24.98}, 44.94, 22.94},
      {"a sales tax group charges its members' taxes", qoObjectTypeSalesReceipt,
       {{"Consulting", 2}, {"Combined Tax"}}, {100, 10.5}, 110.5, 100},
      {"a percentage charge is a share of the line above", qoObjectTypeInvoice,
       {{"Consulting", 4}, {"Handling"}}, {200, 20}, 220, 200},
      {"a group is its members' quantity times cost; only taxable members are taxable", qoObjectTypeCreditMemo,
       {{"Kit"}}, {75}, 75, 15},
      {"a subtotal inside a group is the members above it", qoObjectTypeInvoice, {{"Bundle"}, {"Ten Off"}},
       {60, -6}, 54, 24},
      {"lines without item change nothing", qoObjectTypeInvoice, {{"Consulting", 1}, {""}, {"Subtotal"}},
       {50, 0, 50}, 50, 50},
      {"purchase lines: a percentage price stays a price", qoObjectTypeBill, {{"Install", 2}, {"Widget", 1}},
       {40, 9}, 49, 0},
      {"an amount put on a line the walk prices keeps its rate and gives way to the walk", qoObjectTypeInvoice,
       {{"Consulting", 2}, {"Fifteen Off", 0, -20}, {"Consulting", 2}, {"Handling", 0, 7}, {"Consulting", 2},
        {"State Tax", 0, 1}},
       {100, -15, 100, 10, 100, 8}, 303, 300},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A new owner and list for each case, so no amounts or walk state carry over. The owner
      // supplies the taxable customer code "Tax".
      OwnedLines owned(c.owner, "Tax");
      for (const LineSpec& l : c.lines) {
        txnItemLinesAddArgs args;
        // An empty item string gives a line with only a description.
        if (*l.item) args.Item = l.item; else args.Description = "note";
        if (l.quantity) args.Quantity = Cur(l.quantity);
        // A failed add returns from the InSession lambda, which also skips every remaining case.
        Ref<txnItemLine> line = owned.lines.Add(args);
        ASSERT_TRUE(line);
        // The amount is put before any walk. The last case shows that the walk overwrites it on
        // lines it prices.
        if (l.amount) line->Amount(Cur(*l.amount));
      }
      EXPECT_EQ(owned.lines.TaxableTotal(), Currency()) << "nothing before the first walk";
      // Total runs the walk, so TaxableTotal is read only after it; the next test shows it keeps
      // the previous walk's value.
      EXPECT_EQ(owned.lines.Total(), Cur(c.total));
      EXPECT_EQ(owned.lines.TaxableTotal(), Cur(c.taxable));
      // The count is checked first so the 1-based positions read below stay in range.
      ASSERT_EQ(owned.lines.Count(), static_cast<int32_t>(c.amounts.size()));
      for (size_t i = 0; i < c.amounts.size(); ++i)
        EXPECT_EQ(owned.lines.Item(static_cast<int32_t>(i + 1))->Amount(), Cur(c.amounts[i])) << "line " << i + 1;
    }
  });
}

// Consulting with no quantity is 50 and fully taxable. After the quantity becomes 3, TaxableTotal
// still answers 50 until Total walks again and gives 3 × 50 = 150.
TEST_F(ItemLineTotalTest, TaxableTotalKeepsTheLastWalkUntilTheNextOne) {
  InSession([&] {
    OwnedLines owned(qoObjectTypeInvoice, "Tax");
    Ref<txnItemLine> line = owned.lines.Add({.Item = "Consulting"});
    owned.lines.Total();
    EXPECT_EQ(owned.lines.TaxableTotal(), Cur(50));
    line->Quantity(Cur(3));
    EXPECT_EQ(owned.lines.TaxableTotal(), Cur(50));
    owned.lines.Total();
    EXPECT_EQ(owned.lines.TaxableTotal(), Cur(150));
  });
}

// Three lines are loaded as if read back from records, each with quantity 1, rate 50 and amount
// 50. Two of them name "Gone", which the company lacks.
TEST_F(ItemLineTotalTest, ALineWhoseItemIsGoneIsSkippedAndAskedForOncePerWalk) {
  InSession([&] {
    txnItemLines lines;
    // This list has no owner, so the parent transaction type is set directly.
    RecordTestAccess::ParentTxnType(lines, qoObjectTypeInvoice);
    for (const char* item : {"Consulting", "Gone", "Gone"})
      RecordTestAccess::AddFromDom(lines, Element(std::string("<InvoiceLineRet><ItemRef><FullName>") + item +
                               "</FullName></ItemRef><Quantity>1</Quantity><Rate>50</Rate><Amount>50.00</Amount>"
                               "</InvoiceLineRet>"),
                       false);
    ASSERT_TRUE(lines.Item(1)->ItemObject());
    const int before = RequestsHolding("ItemQueryRq");
    EXPECT_EQ(lines.Total(), Cur(50));
    // The two "Gone" lines share one query per walk. The second walk asks again, so a missing item
    // is not remembered between walks.
    EXPECT_EQ(RequestsHolding("ItemQueryRq") - before, 1) << "one question for the missing item in one walk";
    lines.Total();
    EXPECT_EQ(RequestsHolding("ItemQueryRq") - before, 2);
    for (int32_t i : {2, 3}) {
      Ref<txnItemLine> line = lines.Item(i);
      EXPECT_EQ(line->Amount(), Cur(50)) << "neither changed nor counted";
      // The error stays single after two walks, and it names the Item field.
      ASSERT_EQ(line->Errors()->Count(), 1) << "recorded once, however many walks";
      EXPECT_EQ(line->Errors()->Item(Variant(1))->Number(), kErrInvalidItem);
      EXPECT_EQ(line->Errors()->Item(Variant(1))->Field(), "Item");
    }
    EXPECT_EQ(lines.Item(1)->Errors()->Count(), 0);
  });
}

// The list as its owner uses it, totalled at every amount change, against a list given the
// same steps and walked from its first line at every read: each step must leave the same
// total, taxable part and line and member amounts, whatever the step changed and wherever.
TEST_F(ItemLineTotalTest, ATotalResumedAfterUnchangedLinesEqualsAWalkFromTheTop) {
  using Step = std::function<void(txnItemLines&)>;
  // The step adds a line with the captured arguments when it runs. A failed add ends only that
  // step's lambda, but it is still reported as a failure.
  auto add = [](txnItemLinesAddArgs args) -> Step { return [args](txnItemLines& l) { ASSERT_TRUE(l.Add(args)); }; };
  // The position is looked up when the step runs, so it counts the lines as the earlier steps left
  // them.
  auto on = [](int32_t position, std::function<void(txnItemLine&)> put) -> Step {
    return [position, put](txnItemLines& l) { put(*l.Item(position)); };
  };
  const struct {
    const char* name;
    Step step;
  } steps[] = {
      {"a plain line", add({.Item = "Consulting", .Quantity = Cur(2)})},
      {"a percentage charge of it", add({.Item = "Handling"})},
      {"a subtotal", add({.Item = "Subtotal"})},
      {"a percentage discount of the subtotal", add({.Item = "Ten Off"})},
      {"sales tax on the discount", add({.Item = "State Tax"})},
      {"a group", add({.Item = "Kit", .Quantity = Cur(2)})},
      {"a line inserted at the top", add({.Item = "Widget", .Quantity = Cur(3), .BeforeIndex = 1})},
      {"a line inserted in the middle", add({.Item = "Install", .BeforeIndex = 4})},
      {"the quantity of an early line", on(2, [](txnItemLine& l) { l.Quantity(Cur(5)); })},
      {"the rate of the first line", on(1, [](txnItemLine& l) { l.Cost(Cur(12.5)); })},
      {"the amount of an early line", on(2, [](txnItemLine& l) { l.Amount(Cur(300)); })},
      {"the item of an early line", on(1, [](txnItemLine& l) { l.Item("Gloves"); })},
      {"an early line removed", [](txnItemLines& l) { l.Remove(Variant(2)); }},
      {"the group's quantity", on(7, [](txnItemLine& l) { l.Quantity(Cur(3)); })},
      {"a member's quantity", on(7, [](txnItemLine& l) { l.GroupLines()->Item(1)->Quantity(Cur(4)); })},
      {"a discount turned into an amount", on(5, [](txnItemLine& l) { l.CostIsPercent(false); })},
      {"the sales tax code of an early line", on(1, [](txnItemLine& l) { l.SalesTaxCode("Non"); })},
      {"the customer's code for every line",
       [](txnItemLines& l) {
         auto code = std::make_shared<qcListObjectRef>(qoListSalesTaxCodes);
         code->SetFullNameInternal("Non");
         RecordTestAccess::CustomerSalesTaxCode(l, code);
       }},
      {"a payment", add({.Item = "Deposit"})},
      {"its amount", on(8, [](txnItemLine& l) { l.Amount(Cur(30)); })},
      {"a group with a subtotal inside", add({.Item = "Bundle", .BeforeIndex = 2})},
      {"a sales tax group", add({.Item = "Combined Tax"})},
      {"a line without item", add({.Description = "note", .BeforeIndex = 1})},
      {"a late-bound amount put",
       on(2, [](txnItemLine& l) { Invoke(l, "Amount", InvokeKind::Put, {Variant(Cur(7))}); })},
      {"the last line removed", [](txnItemLines& l) { l.Remove(Variant(l.Count())); }},
      {"everything cleared", [](txnItemLines& l) { l.Clear(); }},
      {"a line after the clear", add({.Item = "Consulting"})},
  };
  // A Reading is compared as a whole, and the defaulted == checks total, taxable part and every
  // amount in order.
  struct Reading {
    Currency total, taxable;
    std::vector<Currency> amounts;  // every line, each group's members after it
    bool operator==(const Reading&) const = default;
  };
  // Braced initialisation evaluates left to right, so Total walks the list before TaxableTotal is
  // read.
  auto read = [](txnItemLines& l) {
    Reading r{l.Total(), l.TaxableTotal(), {}};
    for (int32_t i = 1; i <= l.Count(); ++i) {
      r.amounts.push_back(l.Item(i)->Amount());
      if (l.Item(i)->IsGroup())
        for (int32_t m = 1; m <= l.Item(i)->GroupLines()->Count(); ++m)
          r.amounts.push_back(l.Item(i)->GroupLines()->Item(m)->Amount());
    }
    return r;
  };
  InSession([&] {
    OwnedLines resumed(qoObjectTypeInvoice, "Tax"), walked(qoObjectTypeInvoice, "Tax");
    // Only the resumed list is totalled on each amount change event, as its owner does. The walked
    // list has no handler and is totalled only when read.
    Connection totalling = resumed.owner.relay->qoEvent.Connect([&](qoEnumEventTypes& id, std::string&) {
      if (id == qoEventAmountChange) resumed.lines.Total();
    });
    for (const auto& s : steps) {
      SCOPED_TRACE(s.name);
      s.step(resumed.lines);
      s.step(walked.lines);
      RecordTestAccess::Rewind(walked.lines, 1);
      const Reading expected = read(walked.lines);
      const Reading got = read(resumed.lines);
      EXPECT_EQ(got.total, expected.total);
      EXPECT_EQ(got.taxable, expected.taxable);
      EXPECT_EQ(got.amounts, expected.amounts);
    }
    // Totalling in the handler must neither add events nor change their order compared with the
    // list that is only walked when read.
    EXPECT_EQ(resumed.owner.events, walked.owner.events) << "the same events, in the same order";
  });
}

}  // namespace
}  // namespace brindlet

// The totalling walk of an item line list: the amounts it sets on subtotal, discount,
// payment, group and sales tax lines, the total it answers and its taxable part.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "brindlet/core/qc_errors.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/line_errors.h"
#include "tests/transactions/lines/item_lines_test_support.h"

namespace brindlet {
namespace {

using testing::Cur;
using testing::Element;
using testing::OwnedLines;

class ItemLineTotalTest : public testing::ItemLinesTest {};

TEST_F(ItemLineTotalTest, TheWalkSetsEachKindsAmountFromTheLinesAbove) {
  struct LineSpec {
    const char* item;  // "" for a line with a description only
    double quantity = 0;
    std::optional<double> amount = std::nullopt;  // put after the item
  };
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::vector<LineSpec> lines;
    std::vector<double> amounts;  // of each line after the walk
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
      {"sales tax on the line above, never rounded to cents", qoObjectTypeInvoice,
       {{"Consulting", 2.5}, {"State Tax"}, {"Consulting", 0.0333}, {"State Tax"}}, {125, 10, 1.665, 0.1332},
       136.7982, 126.665},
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
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      OwnedLines owned(c.owner, "Tax");
      for (const LineSpec& l : c.lines) {
        txnItemLinesAddArgs args;
        if (*l.item) args.Item = l.item; else args.Description = "note";
        if (l.quantity) args.Quantity = Cur(l.quantity);
        Ref<txnItemLine> line = owned.lines.Add(args);
        ASSERT_TRUE(line);
        if (l.amount) line->Amount(Cur(*l.amount));
      }
      EXPECT_EQ(owned.lines.TaxableTotal(), Currency()) << "nothing before the first walk";
      EXPECT_EQ(owned.lines.Total(), Cur(c.total));
      EXPECT_EQ(owned.lines.TaxableTotal(), Cur(c.taxable));
      ASSERT_EQ(owned.lines.Count(), static_cast<int32_t>(c.amounts.size()));
      for (size_t i = 0; i < c.amounts.size(); ++i)
        EXPECT_EQ(owned.lines.Item(static_cast<int32_t>(i + 1))->Amount(), Cur(c.amounts[i])) << "line " << i + 1;
    }
  });
}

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

TEST_F(ItemLineTotalTest, ALineWhoseItemIsGoneIsSkippedAndAskedForOncePerWalk) {
  InSession([&] {
    txnItemLines lines;
    lines.ParentTxnType(qoObjectTypeInvoice);
    for (const char* item : {"Consulting", "Gone", "Gone"})
      lines.AddFromDom(Element(std::string("<InvoiceLineRet><ItemRef><FullName>") + item +
                               "</FullName></ItemRef><Quantity>1</Quantity><Rate>50</Rate><Amount>50.00</Amount>"
                               "</InvoiceLineRet>"),
                       false);
    ASSERT_TRUE(lines.Item(1)->ItemObject());
    const int before = RequestsHolding("ItemQueryRq");
    EXPECT_EQ(lines.Total(), Cur(50));
    EXPECT_EQ(RequestsHolding("ItemQueryRq") - before, 1) << "one question for the missing item in one walk";
    lines.Total();
    EXPECT_EQ(RequestsHolding("ItemQueryRq") - before, 2);
    for (int32_t i : {2, 3}) {
      Ref<txnItemLine> line = lines.Item(i);
      EXPECT_EQ(line->Amount(), Cur(50)) << "neither changed nor counted";
      ASSERT_EQ(line->Errors()->Count(), 1) << "recorded once, however many walks";
      EXPECT_EQ(line->Errors()->Item(Variant(1))->Number(), kErrInvalidItem);
      EXPECT_EQ(line->Errors()->Item(Variant(1))->Field(), "Item");
    }
    EXPECT_EQ(lines.Item(1)->Errors()->Count(), 0);
  });
}

}  // namespace
}  // namespace brindlet

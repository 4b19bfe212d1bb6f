// Item lines on their own: the amount rule after each put, the defaults an item brings, the
// refusals of the put accessors and of the list, and the events the owner receives.

#include "brindlet/transactions/lines/item_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/items/item_record.h"
#include "brindlet/transactions/lines/line_errors.h"
#include "tests/transactions/lines/item_lines_test_support.h"

namespace brindlet {
namespace {

using testing::Cur;
using testing::ErrorOf;
using testing::OwnedLines;

// --- the amount rule ---------------------------------------------------------------------------

TEST(ItemLineAmountTest, EachPutKeepsQuantityCostAndAmountConsistent) {
  struct Put {
    char field;  // q quantity, c cost, a amount, m markup, p markup as a percentage
    double value;
  };
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::vector<Put> puts;
    double quantity, cost, amount;
  } cases[] = {
      {"amount without cost gives the cost", qoObjectTypeInvoice, {{'a', 100}}, 1, 100, 100},
      {"amount with quantity and cost is replaced by their product", qoObjectTypeInvoice,
       {{'q', 2}, {'c', 30}, {'a', 100}}, 2, 30, 60},
      {"amount without quantity gives the quantity", qoObjectTypeBill, {{'q', 0}, {'c', 25}, {'a', 100}}, 4, 25, 100},
      {"a negative amount gives way to the product", qoObjectTypeInvoice, {{'a', -100}}, 1, 0, 0},
      {"cost set back to 0 is worked out again", qoObjectTypeCheck, {{'q', 2}, {'a', 60}, {'c', 0}}, 2, 30, 60},
      {"a cost divided with ties to even", qoObjectTypeInvoice, {{'q', 3}, {'a', 10}}, 3, 3.3333, 10},
      {"the product rounds half to even: down", qoObjectTypeInvoice, {{'q', 0.5}, {'c', 0.0001}}, 0.5, 0.0001, 0},
      {"the product rounds half to even: up", qoObjectTypeInvoice, {{'q', 0.5}, {'c', 0.0003}}, 0.5, 0.0003, 0.0002},
      {"a percentage cost is a plain product until the walk", qoObjectTypeInvoice, {{'c', 10}}, 1, 10, 10},
      {"estimate markup as a percentage", qoObjectTypeEstimate, {{'q', 2}, {'c', 10}, {'p', 50}}, 2, 10, 30},
      {"estimate markup as an amount", qoObjectTypeEstimate, {{'q', 2}, {'c', 10}, {'m', 5}}, 2, 10, 25},
      {"an estimate amount is always the marked-up product", qoObjectTypeEstimate,
       {{'q', 2}, {'c', 10}, {'a', 99}}, 2, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedLines owned(c.owner);
    Ref<txnItemLine> line = owned.lines.Add();
    ASSERT_TRUE(line);
    const int before = owned.owner.AmountChanges();
    int amountPuts = 0;
    for (const Put& p : c.puts) {
      switch (p.field) {
        case 'q': line->Quantity(Cur(p.value)); break;
        case 'c': line->Cost(Cur(p.value)); break;
        case 'a': line->Amount(Cur(p.value)); break;
        case 'p': line->MarkupIsPercent(true); [[fallthrough]];
        case 'm': line->Markup(Cur(p.value)); break;
      }
      ++amountPuts;
    }
    EXPECT_EQ(line->Quantity(), Cur(c.quantity));
    EXPECT_EQ(line->Cost(), Cur(c.cost));
    EXPECT_EQ(line->Amount(), Cur(c.amount));
    EXPECT_EQ(owned.owner.AmountChanges() - before, amountPuts) << "one amount change per put";
  }
}

TEST(ItemLineAmountTest, ANewLineAndAnAddWithoutItem) {
  OwnedLines owned(qoObjectTypeInvoice);
  Ref<txnItemLine> line = owned.lines.Add({.Description = "Note only"});
  ASSERT_TRUE(line);
  EXPECT_EQ(owned.owner.AmountChanges(), 1) << "one event for the whole Add";
  EXPECT_EQ(line->Quantity(), Cur(1));
  EXPECT_EQ(line->Cost(), Currency());
  EXPECT_EQ(line->Amount(), Currency());
  EXPECT_EQ(line->Item(), "");
  EXPECT_EQ(line->Description(), "Note only");
  EXPECT_EQ(line->ObjectState(), qoObjectStateNew);
  EXPECT_FALSE(line->IsTaxable());
  EXPECT_EQ(owned.lines.Count(), 1);
  for (int f = qoFldTxnItem; f <= qoFldTxnCustomer; ++f)
    EXPECT_TRUE(line->FieldCanBeUpdated(static_cast<qoEnumFldTxn>(f))) << f;
  EXPECT_EQ(owned.lines.Total(), Currency());
  EXPECT_EQ(owned.lines.TaxableTotal(), Currency());
}

TEST(ItemLineAmountTest, ValidationNeedsAnItemForAnAmountAndNoPercentOnAPurchaseOrder) {
  OwnedLines invoice(qoObjectTypeInvoice);
  Ref<txnItemLine> line = invoice.lines.Add();
  line->Amount(Cur(5));
  EXPECT_FALSE(line->Validate());
  ASSERT_EQ(line->Errors()->Count(), 1);
  EXPECT_EQ(line->Errors()->Item(Variant(1))->Number(), kErrLineNeedsItem);
  EXPECT_EQ(line->Errors()->Item(Variant(1))->Field(), "Item");
  EXPECT_EQ(line->Errors()->Item(Variant(1))->Description(), kMsgLineNeedsItem);

  OwnedLines order(qoObjectTypePurchaseOrder);
  Ref<txnItemLine> po = order.lines.Add();
  EXPECT_TRUE(po->Validate());
  po->CostIsPercent(true);
  EXPECT_FALSE(po->Validate());
  EXPECT_EQ(po->Errors()->Item(Variant(1))->Number(), kErrPercentOnPurchaseOrder);
  EXPECT_EQ(po->Errors()->Item(Variant(1))->Field(), "Cost");
}

// --- the list ------------------------------------------------------------------------------------

TEST(ItemLinesTest, PositionsAreTheOnlyIndexesAndClearRaisesNothing) {
  OwnedLines owned(qoObjectTypeInvoice);
  owned.lines.Add({.Description = "b"});
  Ref<txnItemLine> first = owned.lines.Add({.Description = "a", .BeforeIndex = 1});
  EXPECT_EQ(owned.lines.Item(1), first);
  EXPECT_TRUE(owned.lines.ItemExists(Variant(2)));
  EXPECT_FALSE(owned.lines.ItemExists(Variant(3)));
  EXPECT_FALSE(owned.lines.ItemExists(Variant("a")));
  EXPECT_TRUE(ErrorOf([&] { owned.lines.Add({.Description = "c", .BeforeIndex = 5}); }));
  EXPECT_EQ(owned.lines.Count(), 2) << "a position beyond Count adds nothing";
  const int events = owned.owner.AmountChanges();
  owned.lines.Remove(Variant(1));
  EXPECT_EQ(owned.owner.AmountChanges(), events + 1);
  owned.lines.Clear();
  EXPECT_EQ(owned.lines.Count(), 0);
  EXPECT_EQ(owned.owner.AmountChanges(), events + 1);
}

}  // namespace
}  // namespace brindlet

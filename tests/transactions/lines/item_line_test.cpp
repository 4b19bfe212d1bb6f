// Item lines on their own: the amount rule after each put, the defaults an item brings, the
// refusals of the put accessors and of the list, and the events the owner receives.

#include "brindlet/transactions/lines/item_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/items/item_record.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/transactions/sales/estimate.h"
#include "brindlet/transactions/sales/estimates.h"
#include "tests/transactions/lines/item_lines_test_support.h"

namespace brindlet {
namespace {

using testing::Cur;
using testing::Element;
using testing::ErrorOf;
using testing::OwnedLines;

// --- the amount rule ---------------------------------------------------------------------------

// The amount rule needs no session; a line whose owner totals it looks its item up.
class ItemLineAmountTest : public testing::ItemLinesTest {};

TEST_F(ItemLineAmountTest, EachPutKeepsQuantityCostAndAmountConsistent) {
  struct Put {
    char field;  // q quantity, c cost, a amount, m markup, p markup as a percentage, t no tax code
    double value;
  };
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::vector<Put> puts;
    double quantity, cost, amount;
  } cases[] = {
      {"amount without cost gives the cost", qoObjectTypeInvoice, {{'a', 100}}, 1, 100, 100},
      // An amount typed holds, with the rate it implies: quantity × rate goes out as shown.
      {"amount over quantity and cost holds with its rate", qoObjectTypeInvoice, {{'q', 2}, {'c', 30}, {'a', 100}},
       2, 50, 100},
      {"amount over one unit at a price holds", qoObjectTypeCheck, {{'c', 55}, {'a', 60}}, 1, 60, 60},
      {"amount without quantity gives the quantity", qoObjectTypeBill, {{'q', 0}, {'c', 25}, {'a', 100}}, 4, 25, 100},
      {"a negative amount holds", qoObjectTypeInvoice, {{'c', 55}, {'a', -19.99}}, 1, -19.99, -19.99},
      {"amount without units or cost holds alone", qoObjectTypeBill, {{'q', 0}, {'a', 60}}, 0, 0, 60},
      {"a quantity given later prices the amount held", qoObjectTypeBill, {{'q', 0}, {'a', 60}, {'q', 4}}, 4, 15, 60},
      {"a cost put to 0 bills nothing", qoObjectTypeCheck, {{'q', 2}, {'a', 60}, {'c', 0}}, 2, 0, 0},
      // 300 × 0.0033 is 0.99: the amount is not worked out again from its rate.
      {"a tax code put leaves the amount held", qoObjectTypeInvoice, {{'q', 300}, {'a', 1}, {'t', 0}}, 300, 0.0033,
       1},
      {"a cost divided with ties to even", qoObjectTypeInvoice, {{'q', 3}, {'a', 10}}, 3, 3.3333, 10},
      // The amount is held in cents, as it is sent and saved; quantity and cost keep four decimals.
      {"the product in cents", qoObjectTypeInvoice, {{'q', 1.5}, {'c', 4.25}}, 1.5, 4.25, 6.38},
      {"the product in cents on a purchase", qoObjectTypeBill, {{'q', 1.333}, {'c', 7.5}}, 1.333, 7.5, 10},
      {"a product under half a cent is nothing", qoObjectTypeInvoice, {{'q', 0.5}, {'c', 0.0003}}, 0.5, 0.0003, 0},
      {"an amount given is held in cents", qoObjectTypeInvoice, {{'a', 10.005}}, 1, 10.01, 10.01},
      {"an amount given with its quantity", qoObjectTypeBill, {{'q', 0}, {'c', 4}, {'a', 10.005}}, 2.5025, 4, 10.01},
      {"estimate markup in cents", qoObjectTypeEstimate, {{'q', 1.5}, {'c', 4.25}, {'p', 50}}, 1.5, 4.25, 9.56},
      {"a percentage cost is a plain product until the walk", qoObjectTypeInvoice, {{'c', 10}}, 1, 10, 10},
      {"estimate markup as a percentage", qoObjectTypeEstimate, {{'q', 2}, {'c', 10}, {'p', 50}}, 2, 10, 30},
      {"estimate markup as an amount", qoObjectTypeEstimate, {{'q', 2}, {'c', 10}, {'m', 5}}, 2, 10, 25},
      {"an estimate amount holds with its rate", qoObjectTypeEstimate, {{'q', 2}, {'c', 10}, {'a', 99}}, 2, 49.5,
       99},
      {"an estimate amount holds with the rate its markup brings to it", qoObjectTypeEstimate,
       {{'q', 2}, {'c', 10}, {'p', 50}, {'a', 99}}, 2, 33, 99},
      {"an estimate amount holds with the rate its markup amount brings to it", qoObjectTypeEstimate,
       {{'q', 2}, {'c', 10}, {'m', 5}, {'a', 99}}, 2, 47, 99},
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
        case 't': line->SalesTaxCode(""); break;
      }
      ++amountPuts;
    }
    EXPECT_EQ(line->Quantity(), Cur(c.quantity));
    EXPECT_EQ(line->Cost(), Cur(c.cost));
    EXPECT_EQ(line->Amount(), Cur(c.amount));
    EXPECT_EQ(owned.owner.AmountChanges() - before, amountPuts) << "one amount change per put";
  }
}

// A figure put whose amount would leave the currency range is refused as an overflow naming the
// field and the value put, from the line, as a date beyond the range is; the line keeps its figures
// and its owner hears of no change. So is a put whose amount holds but whose transaction's total
// would not: the transaction keeps its totals too.
// A figure whose amount, or whose owner's totals, would leave the currency range is refused
// naming what the caller put: the field and the value given, the quantity where an item's price
// meets the quantity the caller gave (on the line, or in the totals once an Add ends), the item
// where the caller gave none. The line, its list and the totals stay as they were.
TEST_F(ItemLineAmountTest, AFigureOverflowingTheAmountNamesItsFieldAndValue) {
  const Currency half = Currency::FromRaw(INT64_MAX / 2);  // 461168601842738.7903
  const Currency nearMax = Cur(922337203685470);           // a line that leaves room for 7.58
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    bool onEstimate;  // the lines of a new estimate, which totals them after each put
    std::function<void(txnItemLines&, txnItemLine&)> before;
    std::function<void(txnItemLines&, txnItemLine&)> put;
    const char* description;
  } cases[] = {
      {"a quantity over a rate", qoObjectTypeInvoice, false, [](txnItemLines&, txnItemLine& l) { l.Cost(Cur(10)); },
       [&](txnItemLines&, txnItemLine& l) { l.Quantity(half); },
       "Overflow (field \"Quantity\", value 461168601842738.7903)"},
      {"the same put late-bound", qoObjectTypeInvoice, false, [](txnItemLines&, txnItemLine& l) { l.Cost(Cur(10)); },
       [&](txnItemLines&, txnItemLine& l) { Invoke(l, "Quantity", InvokeKind::Put, {Variant(half)}); },
       "Overflow (field \"Quantity\", value 461168601842738.7903)"},
      {"a cost over a quantity", qoObjectTypeBill, false, [](txnItemLines&, txnItemLine& l) { l.Quantity(Cur(3)); },
       [&](txnItemLines&, txnItemLine& l) { l.Cost(half); }, "Overflow (field \"Cost\", value 461168601842738.7903)"},
      // Held in cents, the amount rounds up beyond the range.
      {"an amount", qoObjectTypeInvoice, false, [](txnItemLines&, txnItemLine&) {},
       [](txnItemLines&, txnItemLine& l) { l.Amount(Currency::FromRaw(INT64_MAX - 10)); },
       "Overflow (field \"Amount\", value 922337203685477.5797)"},
      {"a markup", qoObjectTypeEstimate, false,
       [](txnItemLines&, txnItemLine& l) {
         l.Cost(Cur(1000));
         l.MarkupIsPercent(true);
       },
       [&](txnItemLines&, txnItemLine& l) { l.Markup(half); },
       "Overflow (field \"Markup\", value 461168601842738.7903)"},
      // Each amount is in range; the two together are not.
      {"an amount beside another as large", qoObjectTypeEstimate, true,
       [](txnItemLines& lines, txnItemLine& l) {
         l.Item("Consulting");
         lines.Add({.Item = "Consulting"})->Amount(Cur(5e14));
       },
       [](txnItemLines&, txnItemLine& l) { l.Amount(Cur(5e14)); },
       "Overflow (field \"Amount\", value 500000000000000)"},
      // The item's price is put after the quantity, by the item put's defaults: the quantity the
      // caller gave is what it cannot meet.
      {"a quantity given with an item priced by the unit", qoObjectTypeInvoice, false,
       [](txnItemLines&, txnItemLine&) {}, [&](txnItemLines& lines, txnItemLine&) {
         lines.Add({.Item = "Consulting", .Quantity = half});
       },
       "Overflow (field \"Quantity\", value 461168601842738.7903)"},
      {"an item put on a line of that quantity", qoObjectTypeInvoice, false,
       [&](txnItemLines&, txnItemLine& l) { l.Quantity(half); },
       [](txnItemLines&, txnItemLine& l) { l.Item("Consulting"); },
       "Overflow (field \"Quantity\", value 461168601842738.7903)"},
      // The line holds; the estimate's totals do not, once the Add ends.
      {"a quantity given with an item beside a large line", qoObjectTypeEstimate, true,
       [&](txnItemLines&, txnItemLine& l) {
         l.Item("Install");
         l.Amount(nearMax);
       },
       [](txnItemLines& lines, txnItemLine&) { lines.Add({.Item = "Consulting", .Quantity = Cur(2)}); },
       "Overflow (field \"Quantity\", value 2)"},
      {"an item without a quantity beside a large line", qoObjectTypeEstimate, true,
       [&](txnItemLines&, txnItemLine& l) {
         l.Item("Install");
         l.Amount(nearMax);
       },
       [](txnItemLines& lines, txnItemLine&) { lines.Add({.Item = "Consulting"}); },
       "Overflow (field \"Item\", value \"Consulting\")"},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      OwnedLines owned(c.owner);
      Ref<Estimate> estimate = c.onEstimate ? TS().gCompany->Estimates()->Add() : nullptr;
      txnItemLines& lines = estimate ? *estimate->ItemLines() : owned.lines;
      Ref<txnItemLine> line = lines.Add();
      ASSERT_TRUE(line);
      c.before(lines, *line);
      const auto figures = [&] {
        std::string text = std::to_string(lines.Count()) + " lines: " + Variant(line->Quantity()).ToString() + " " +
                           Variant(line->Cost()).ToString() + " " + Variant(line->Amount()).ToString() + " " +
                           Variant(line->Markup()).ToString();
        if (estimate)
          text += " of " + Variant(estimate->Subtotal()).ToString() + " " +
                  Variant(estimate->SalesTaxTotal()).ToString() + " " + Variant(estimate->Total()).ToString();
        return text;
      };
      const std::string before = figures();
      const int events = owned.owner.AmountChanges();
      EXPECT_AUTOMATION_ERROR(c.put(lines, *line), rtOverflow, "Brindlet:txnItemLine", c.description);
      EXPECT_EQ(figures(), before);
      EXPECT_EQ(owned.owner.AmountChanges(), events);
    }
  });
}

TEST_F(ItemLineAmountTest, ANewLineAndAnAddWithoutItem) {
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

TEST_F(ItemLineAmountTest, ValidationNeedsAnItemForAnAmountAndNoPercentOnAPurchaseOrder) {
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

TEST(ItemLineListTest, PositionsAreTheOnlyIndexesAndClearRaisesNothing) {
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


// --- with items --------------------------------------------------------------------------------

class ItemLineItemsTest : public testing::ItemLinesTest {};

TEST_F(ItemLineItemsTest, AnItemBringsItsDefaultsByOwnerFamily) {
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    const char* item;
    double quantity, cost;
    bool costIsPercent;
    const char* description;
    const char* taxCode;
    double markup;
    bool markupIsPercent;
    double amount;
  } cases[] = {
      {"a sale takes the sales price", qoObjectTypeInvoice, "Install", 1, 30, false, "Installation", "Non", 0, false, 30},
      {"a purchase takes the purchase cost", qoObjectTypeBill, "Install", 1, 20, false, "Installer", "", 0, false, 20},
      {"a percentage price on a sale", qoObjectTypeSalesReceipt, "Handling", 1, 10, true, "Handling", "Non", 0, false,
       10},
      {"a subtotal has quantity 1 and no price", qoObjectTypeInvoice, "Subtotal", 1, 0, false, "Subtotal", "", 0,
       false, 0},
      {"a fixed discount", qoObjectTypeCreditMemo, "Fifteen Off", 1, 15, false, "Fifteen off", "Non", 0, false, 15},
      {"a payment brings nothing", qoObjectTypeInvoice, "Deposit", 1, 0, false, "", "", 0, false, 0},
      // An estimate prices an item as an invoice does: no markup of the item's own.
      {"an estimate adds no markup to an inventory part", qoObjectTypeEstimate, "Widget", 1, 15, false, "Widget",
       "Tax", 0, false, 15},
      {"an estimate adds no markup to an item bought and sold", qoObjectTypeEstimate, "Install", 1, 30, false,
       "Installation", "Non", 0, false, 30},
      {"an estimate adds no markup to an item only sold", qoObjectTypeEstimate, "Consulting", 1, 50, false,
       "Consulting hour", "Tax", 0, false, 50},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      testing::OwnedLines owned(c.owner);
      Ref<txnItemLine> line = owned.lines.Add({.Item = c.item});
      ASSERT_TRUE(line);
      EXPECT_EQ(line->Item(), c.item);
      ASSERT_TRUE(line->ItemObject());
      EXPECT_EQ(line->Quantity(), Cur(c.quantity));
      EXPECT_EQ(line->Cost(), Cur(c.cost));
      EXPECT_EQ(line->CostIsPercent(), c.costIsPercent);
      EXPECT_EQ(line->Description(), c.description);
      EXPECT_EQ(line->SalesTaxCode(), c.taxCode);
      EXPECT_EQ(line->Markup(), Cur(c.markup));
      EXPECT_EQ(line->MarkupIsPercent(), c.markupIsPercent);
      EXPECT_EQ(line->Amount(), Cur(c.amount));
      EXPECT_EQ(owned.owner.AmountChanges(), 1) << "the defaults reach the owner as one change";
    }
  });
}

// Whatever the item's kind, an estimate line is priced as the invoice line of the same item and
// quantity; a markup is the caller's, on top of that price, and a new item takes it off again.
TEST_F(ItemLineItemsTest, AnEstimateLineIsPricedAsAnInvoiceLineUntilTheCallerMarksItUp) {
  struct Case {
    const char* item;
    double amount, markedUp;  // at quantity 0.333, and with 10 percent on top
  } cases[] = {{"Widget", 5, 5.49}, {"Install", 9.99, 10.99}, {"Consulting", 16.65, 18.32}};
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.item);
      testing::OwnedLines invoice(qoObjectTypeInvoice), estimate(qoObjectTypeEstimate);
      Ref<txnItemLine> sold = invoice.lines.Add({.Item = c.item, .Quantity = Cur(0.333)});
      Ref<txnItemLine> estimated = estimate.lines.Add({.Item = c.item, .Quantity = Cur(0.333)});
      ASSERT_TRUE(sold && estimated);
      EXPECT_EQ(sold->Amount(), Cur(c.amount));
      EXPECT_EQ(estimated->Amount(), sold->Amount());
      EXPECT_EQ(estimated->Markup(), Currency());
      estimated->MarkupIsPercent(true);
      estimated->Markup(Cur(10));
      EXPECT_EQ(estimated->Amount(), Cur(c.markedUp));
      estimated->Item(c.item);
      EXPECT_EQ(estimated->Markup(), Currency());
      EXPECT_EQ(estimated->Amount(), sold->Amount());
    }
  });
}

TEST_F(ItemLineItemsTest, TheLineTakesItsSalesTaxCodeFromTheItemAndTheCustomer) {
  struct Case {
    const char* item;
    const char* customerCode;  // "" for an owner without one
    const char* lineCode;
    bool taxable;
  } cases[] = {
      {"Consulting", "Tax", "Tax", true},  {"Consulting", "Non", "Non", false}, {"Install", "Tax", "Non", false},
      {"Install", "Non", "Non", false},    {"Gloves", "Tax", "Tax", true},      {"Gloves", "", "", false},
      {"Consulting", "", "Tax", true},     {"Subtotal", "Tax", "", false},      {"State Tax", "Tax", "", false},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.item) + " for a customer coded " + c.customerCode);
      testing::OwnedLines owned(qoObjectTypeInvoice, c.customerCode);
      Ref<txnItemLine> line = owned.lines.Add({.Item = c.item});
      EXPECT_EQ(line->SalesTaxCode(), c.lineCode);
      EXPECT_EQ(line->IsTaxable(), c.taxable);
    }
    // The owner's code is only read: another line's item leaves it and this line alone.
    testing::OwnedLines owned(qoObjectTypeInvoice, "Tax");
    Ref<txnItemLine> line = owned.lines.Add({.Item = "Consulting"});
    owned.lines.Add({.Item = "Subtotal"});
    EXPECT_EQ(line->SalesTaxCode(), "Tax");
    EXPECT_EQ(owned.code->FullName(), "Tax");
    // A new customer code reaches every line.
    auto exempt = std::make_shared<qcListObjectRef>(qoListSalesTaxCodes);
    exempt->SetFullNameInternal("Non");
    RecordTestAccess::CustomerSalesTaxCode(owned.lines, exempt);
    EXPECT_EQ(line->SalesTaxCode(), "Non");
    EXPECT_FALSE(line->IsTaxable());
    // An explicit code: the empty one is no error and not taxable.
    line->SalesTaxCode("");
    EXPECT_EQ(line->SalesTaxCode(), "");
    EXPECT_FALSE(line->IsTaxable());
    line->SalesTaxCode("Tax");
    EXPECT_TRUE(line->IsTaxable());
  });
}

TEST_F(ItemLineItemsTest, AGroupExpandsIntoMemberLinesScaledByItsQuantity) {
  InSession([&] {
    testing::OwnedLines owned(qoObjectTypeInvoice, "Non");
    Ref<txnItemLine> group = owned.lines.Add({.Item = "Kit"});
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_FALSE(group->IsGroupMemberLine());
    EXPECT_EQ(group->Quantity(), Cur(1));
    EXPECT_EQ(group->Description(), "Install kit");
    Ref<txnItemLines> members = group->GroupLines();
    ASSERT_EQ(members->Count(), 2);
    struct Member {
      const char* item;
      double quantity;
      const char* taxCode;
    } expected[] = {{"Install", 2, "Non"}, {"Widget", 1, "Non"}};
    for (int32_t i = 1; i <= 2; ++i) {
      Ref<txnItemLine> m = members->Item(i);
      EXPECT_EQ(m->Item(), expected[i - 1].item);
      EXPECT_TRUE(m->IsGroupMemberLine());
      EXPECT_EQ(m->Quantity(), Cur(expected[i - 1].quantity));
      EXPECT_EQ(RecordTestAccess::QuantityPerGroup(*m), Cur(expected[i - 1].quantity));
      EXPECT_EQ(m->SalesTaxCode(), expected[i - 1].taxCode) << "members answer to the owner's customer code";
    }
    group->Quantity(Cur(4));
    EXPECT_EQ(members->Item(1)->Quantity(), Cur(8));
    EXPECT_EQ(members->Item(2)->Quantity(), Cur(4));
    EXPECT_EQ(owned.lines.Total(), Cur(300));
    EXPECT_EQ(group->Amount(), Cur(300));

    // The quantity given with the group is kept, and its members scaled by it.
    Ref<txnItemLine> three = owned.lines.Add({.Item = "Kit", .Quantity = Cur(3)});
    EXPECT_EQ(three->Quantity(), Cur(3));
    EXPECT_EQ(three->GroupLines()->Item(1)->Quantity(), Cur(6));
    EXPECT_EQ(three->GroupLines()->Item(2)->Quantity(), Cur(3));

    // Another kind of item drops the members.
    group->Item("Consulting");
    EXPECT_FALSE(group->IsGroup());
    EXPECT_EQ(group->GroupLines()->Count(), 0);
    EXPECT_EQ(group->Cost(), Cur(50));

    // A group on a purchase line forgets the class and customer given with it.
    testing::OwnedLines bill(qoObjectTypeBill);
    Ref<txnItemLine> billGroup = bill.lines.Add({.Item = "Kit", .Class = "Retail", .Customer = "Acme"});
    EXPECT_EQ(billGroup->Class(), "");
    EXPECT_EQ(billGroup->Customer(), "");
    EXPECT_EQ(billGroup->GroupLines()->Item(1)->Description(), "Installer");
  });
}

TEST_F(ItemLineItemsTest, AGroupNamingAMissingItemIsRefusedAndLeavesTheLineAsItWas) {
  InSession([&] {
    testing::OwnedLines owned(qoObjectTypeInvoice);
    Ref<txnItemLine> line = owned.lines.Add({.Item = "Widget"});
    auto error = ErrorOf([&] { line->Item("Broken Kit"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), kErrMemberNotFound);
    EXPECT_NE(error->Description().find("Gone"), std::string::npos) << error->Description();
    EXPECT_EQ(line->Item(), "Widget");
    EXPECT_FALSE(line->IsGroup());
    EXPECT_EQ(line->GroupLines()->Count(), 0);
    EXPECT_FALSE(ErrorOf([&] { line->Item("Kit"); }));
  });
}

TEST_F(ItemLineItemsTest, RefusalsOfTheLineAndTheList) {
  const std::string line = "Brindlet:txnItemLine";
  const std::string object = "Brindlet: txnItemLine";
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::function<void(txnItemLines&)> act;
    int32_t number;
    std::string source, description;
  } cases[] = {
      {"an empty item", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add({.Item = "Consulting"})->Item(""); },
       kErrInvalidItem, line, std::string(kMsgInvalidItem) + " (field \"Item\")"},
      {"an item the list does not have", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add({.Item = "Nothing"}); },
       kErrInvalidItem, line, std::string(kMsgInvalidItem) + " (field \"Item\", name \"Nothing\")"},
      {"a payment on an estimate", qoObjectTypeEstimate, [](txnItemLines& l) { l.Add({.Item = "Deposit"}); },
       kErrUnsupportedItemType, line, std::string(kMsgUnsupportedItemType) + " (field \"Item\", name \"Deposit\")"},
      {"a discount on a bill", qoObjectTypeBill, [](txnItemLines& l) { l.Add({.Item = "Ten Off"}); },
       kErrUnsupportedItemType, line, std::string(kMsgUnsupportedItemType) + " (field \"Item\", name \"Ten Off\")"},
      {"a sales tax on a check", qoObjectTypeCheck, [](txnItemLines& l) { l.Add({.Item = "Combined Tax"}); },
       kErrUnsupportedItemType, line,
       std::string(kMsgUnsupportedItemType) + " (field \"Item\", name \"Combined Tax\")"},
      {"a percentage price on a check", qoObjectTypeCheck, [](txnItemLines& l) { l.Add({.Item = "Handling"}); },
       kErrPercentOnPurchase, line, std::string(kMsgPercentOnPurchase) + " (field \"Item\", name \"Handling\")"},
      {"the amount of a subtotal", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Subtotal"})->Amount(Cur(5)); }, kErrAmountNotModifiable, line,
       std::string(kMsgAmountNotModifiable) + " (field \"Amount\")"},
      {"a customer on a sale", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add({.Customer = "Acme"}); },
       kErrNotValidForTxnType, line, std::string(kMsgNotValidForTxnType) + " (field \"Customer\")"},
      {"an empty customer on a bill", qoObjectTypeBill, [](txnItemLines& l) { l.Add()->Customer(""); },
       kErrCustomerNotFound, line, std::string(kMsgCustomerNotFound) + " (field \"Customer\")"},
      {"a sales tax code on a bill", qoObjectTypeBill, [](txnItemLines& l) { l.Add()->SalesTaxCode("Tax"); },
       kErrNotValidForTxnType, line, std::string(kMsgNotValidForTxnType) + " (field \"SalesTaxCode\")"},
      {"a sales tax code that does not exist", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add()->SalesTaxCode("Zz"); },
       kErrTaxCodeNotFound, line, std::string(kMsgTaxCodeNotFound) + " (field \"SalesTaxCode\", name \"Zz\")"},
      {"a service date on a check", qoObjectTypeCheck,
       [](txnItemLines& l) { l.Add({.ServiceDate = Date::FromYmd(2026, 1, 2)}); }, kErrNotValidForTxnType, line,
       std::string(kMsgNotValidForTxnType) + " (field \"ServiceDate\")"},
      {"a percentage cost on a bill", qoObjectTypeBill, [](txnItemLines& l) { l.Add()->CostIsPercent(true); },
       kErrNotValidForTxnType, line, std::string(kMsgNotValidForTxnType) + " (field \"CostIsPercent\")"},
      {"a markup on an invoice", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add()->Markup(Cur(5)); },
       kErrMarkupNotEstimate, line, std::to_string(kErrMarkupNotEstimate) + " (field \"Markup\")"},
      {"a markup form on an invoice", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add()->MarkupIsPercent(false); },
       kErrMarkupNotEstimate, line, std::to_string(kErrMarkupNotEstimate) + " (field \"MarkupIsPercent\")"},
      {"a line of no owner type", static_cast<qoEnumListObjectType>(0),
       [](txnItemLines& l) { l.Add()->ServiceDate(Date::FromYmd(2026, 1, 2)); }, kErrObject, object,
       "Unknow transaction type"},
      {"an item on a line of no owner type", static_cast<qoEnumListObjectType>(0),
       [](txnItemLines& l) { l.Add({.Item = "Consulting"}); }, kErrObject, object, "Unknow Transaction Type"},
      {"a walk on a list of no owner type", static_cast<qoEnumListObjectType>(0),
       [](txnItemLines& l) {
         RecordTestAccess::AddFromDom(
             l, Element("<ItemLineRet><ItemRef><FullName>Handling</FullName></ItemRef></ItemLineRet>"), false);
         l.Total();
       },
       kErrObject, "Brindlet: txnItemLines", "Unknow Transaction Type"},
      {"a put on a parsed line", qoObjectTypeInvoice,
       [](txnItemLines& l) {
         RecordTestAccess::AddFromDom(l, Element("<InvoiceLineRet><Desc>d</Desc></InvoiceLineRet>"), false);
         l.Item(1)->Description("e");
       },
       kErrFieldNotModifiable, "txnItemLine", testing::FiledRefusal("field \"Description\"")},
      {"an Add to a parsed list", qoObjectTypeInvoice,
       [](txnItemLines& l) {
         RecordTestAccess::AddFromDom(l, Element("<InvoiceLineRet><Desc>d</Desc></InvoiceLineRet>"), false);
         l.Add();
       },
       kErrFieldNotModifiable, "txnItemLines", testing::FiledRefusal("member \"Add\"")},
      {"an Add to a group's member lines", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Kit"})->GroupLines()->Add({.Item = "Widget"}); }, kErrGroupMemberLine,
       "Brindlet:txnItemLines", kMsgGroupMemberLine},
      {"a Remove from a group's member lines", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Kit"})->GroupLines()->Remove(Variant(1)); }, kErrGroupMemberLine,
       "Brindlet:txnItemLines", kMsgGroupMemberLine},
      {"the cost of a member line", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Kit"})->GroupLines()->Item(1)->Cost(Cur(1)); }, kErrGroupMemberLine,
       line, std::string(kMsgGroupMemberLine) + " (field \"Cost\")"},
      {"the item of a member line", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Kit"})->GroupLines()->Item(1)->Item("Widget"); }, kErrGroupMemberLine,
       line, std::string(kMsgGroupMemberLine) + " (field \"Item\")"},
      {"a service date that is no date", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add()->FieldUpdate(qoFldTxnServiceDate, "02/30/2026"); }, kErrInvalidDateFormat, line,
       std::string(kMsgInvalidDateFormat) + " (field \"ServiceDate\", value \"02/30/2026\")"},
      // An overflow the line names is one of its own refusals, as the date that is no date is.
      {"a service date beyond the range", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add()->ServiceDate(Date(Date::kLastDay + 1)); }, rtOverflow, line,
       "Overflow (field \"ServiceDate\", value 2958466)"},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      testing::OwnedLines owned(c.owner);
      auto error = ErrorOf([&] { c.act(owned.lines); });
      ASSERT_TRUE(error);
      EXPECT_EQ(error->Number(), c.number);
      EXPECT_EQ(error->Source(), c.source);
      EXPECT_EQ(error->Description(), c.description);
    }
  });
}

TEST_F(ItemLineItemsTest, ARefusedAddAddsNothingAndARefusedPutChangesNothing) {
  InSession([&] {
    testing::OwnedLines owned(qoObjectTypeInvoice);
    EXPECT_TRUE(ErrorOf([&] { owned.lines.Add({.Item = "Nothing", .Description = "x"}); }));
    EXPECT_EQ(owned.lines.Count(), 0);
    EXPECT_EQ(owned.owner.AmountChanges(), 0);
    Ref<txnItemLine> line = owned.lines.Add({.Item = "Consulting", .Quantity = Cur(2)});
    EXPECT_TRUE(ErrorOf([&] { line->Item("Nothing"); }));
    EXPECT_TRUE(ErrorOf([&] { line->SalesTaxCode("Zz"); }));
    EXPECT_EQ(line->Item(), "Consulting");
    EXPECT_EQ(line->SalesTaxCode(), "Tax");
    EXPECT_EQ(line->Amount(), Cur(100));
  });
}

// Every fill of a line (an Add, an item put, a group's expansion inside either) reaches the
// owner as one amount change, however deeply they nest; a fill refused half way raises none
// and holds nothing back afterwards.
TEST_F(ItemLineItemsTest, EachFillReachesTheOwnerAsOneAmountChange) {
  struct Case {
    const char* what;
    std::function<void(testing::OwnedLines&, txnItemLine&)> fill;
    int changes;
  } cases[] = {
      {"an item put", [](testing::OwnedLines&, txnItemLine& l) { l.Item("Widget"); }, 1},
      {"a group put", [](testing::OwnedLines&, txnItemLine& l) { l.Item("Bundle"); }, 1},
      {"a group added with its quantity",
       [](testing::OwnedLines& o, txnItemLine&) { o.lines.Add({.Item = "Kit", .Quantity = Cur(3)}); }, 1},
      {"a group put refused by a member",
       [](testing::OwnedLines&, txnItemLine& l) { EXPECT_TRUE(ErrorOf([&] { l.Item("Broken Kit"); })); }, 0},
      {"an item put refused by its defaults",
       [](testing::OwnedLines&, txnItemLine& l) { EXPECT_TRUE(ErrorOf([&] { l.Item("Deposit"); })); }, 0},
      {"an Add refused by its item's defaults",
       [](testing::OwnedLines& o, txnItemLine&) { EXPECT_TRUE(ErrorOf([&] { o.lines.Add({.Item = "Deposit"}); })); },
       0},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Estimates take no payment items: their defaults refuse one.
      testing::OwnedLines owned(qoObjectTypeEstimate);
      Ref<txnItemLine> line = owned.lines.Add({.Item = "Consulting"});
      ASSERT_TRUE(line);
      owned.owner.events.clear();
      c.fill(owned, *line);
      EXPECT_EQ(owned.owner.AmountChanges(), c.changes);
      line->Quantity(Cur(5));
      EXPECT_EQ(owned.owner.AmountChanges(), c.changes + 1) << "nothing is held back afterwards";
      EXPECT_TRUE(ErrorOf([&] { owned.lines.Item(owned.lines.Count())->GroupLines()->Add({.Item = "Widget"}); }))
          << "a member list takes no lines outside its group's expansion";
    }
  });
}

TEST_F(ItemLineItemsTest, TheOwnerIsAskedAboutTaxItemsAndWarnedOfExpenseItems) {
  InSession([&] {
    testing::OwnedLines owned(qoObjectTypeInvoice);
    owned.owner.taxAlreadyHeld = "State Tax";
    const std::string inHeader = std::string(kMsgTaxItemInHeader) + " (field \"Item\", name \"State Tax\")";
    EXPECT_AUTOMATION_ERROR(owned.lines.Add({.Item = "State Tax"}), kErrTaxItemInHeader, "Brindlet:txnItemLine",
                            inHeader);
    EXPECT_EQ(owned.lines.Count(), 0);
    ASSERT_FALSE(owned.owner.events.empty());
    EXPECT_EQ(owned.owner.events.back().first, qoEventItemTaxCodeQuery);

    Ref<txnItemLine> line = owned.lines.Add({.Item = "City Tax"});
    ASSERT_TRUE(line);
    owned.owner.events.clear();
    EXPECT_AUTOMATION_ERROR(line->Item("State Tax"), kErrTaxItemInHeader, "Brindlet:txnItemLine", inHeader);
    EXPECT_EQ(line->Item(), "City Tax");
    ASSERT_EQ(owned.owner.events.size(), 1u);
    EXPECT_EQ(owned.owner.events[0].second, "State Tax") << "asked under the tax item's name";

    // An item sold without purchase data and booked to an expense account: a warning, then
    // the one amount change; the relay is on again afterwards.
    owned.owner.events.clear();
    line->Item("Gloves");
    std::vector<std::pair<qoEnumEventTypes, std::string>> expected = {{qoEventWarning, "1"}, {qoEventAmountChange, ""}};
    EXPECT_EQ(owned.owner.events, expected);
    line->Quantity(Cur(2));
    EXPECT_EQ(owned.owner.events.size(), 3u);

    testing::OwnedLines bill(qoObjectTypeBill);
    bill.lines.Add({.Item = "Gloves"});
    for (const auto& e : bill.owner.events) EXPECT_NE(e.first, qoEventWarning) << "purchases are not warned";
  });
}
TEST_F(ItemLineItemsTest, LateBoundCallersReachTheSameLines) {
  InSession([&] {
    testing::OwnedLines owned(qoObjectTypeInvoice, "Tax");
    Variant added = Invoke(owned.lines, "Add", InvokeKind::Method, {Variant("Consulting"), Variant(Cur(2))});
    auto line = added.ToObjectAs<txnItemLine>();
    ASSERT_TRUE(line);
    EXPECT_EQ(Invoke(*line, "Amount", InvokeKind::Get).ToCurrency(), Cur(100));
    Invoke(*line, "Quantity", InvokeKind::Put, {Variant(Cur(3))});
    EXPECT_EQ(Invoke(owned.lines, "Total", InvokeKind::Get).ToCurrency(), Cur(150));
    EXPECT_EQ(Invoke(owned.lines, "TaxableTotal", InvokeKind::Get).ToCurrency(), Cur(150));
    EXPECT_EQ(Invoke(*line, "SalesTaxCode", InvokeKind::Get).ToString(), "Tax");
    EXPECT_TRUE(Invoke(*line, "IsTaxable", InvokeKind::Get).ToBool());
    EXPECT_TRUE(Invoke(*line, "ItemObject", InvokeKind::Get).IsObject());
    EXPECT_EQ(Invoke(*line, "FieldDisplayString", InvokeKind::Method, {Variant(int16_t{2})}).ToString(), "3");
    EXPECT_TRUE(Invoke(*line, "FieldUpdate", InvokeKind::Method, {Variant(int16_t{3}), Variant("Night")}).ToBool());
    EXPECT_EQ(line->Description(), "Night");
    EXPECT_AUTOMATION_ERROR(Invoke(*line, "Markup", InvokeKind::Put, {Variant(Cur(1))}), kErrMarkupNotEstimate,
                            "Brindlet:txnItemLine", std::to_string(kErrMarkupNotEstimate) + " (field \"Markup\")");
    Ref<txnItemLine> kit = owned.lines.Add({.Item = "Kit"});
    EXPECT_AUTOMATION_ERROR(Invoke(*kit->GroupLines(), "Remove", InvokeKind::Method, {Variant(1)}),
                            kErrGroupMemberLine, "Brindlet:txnItemLines", kMsgGroupMemberLine);
    Invoke(owned.lines, "Remove", InvokeKind::Method, {Variant(1)});
    EXPECT_EQ(owned.lines.Count(), 1);
  });
}

}  // namespace
}  // namespace brindlet

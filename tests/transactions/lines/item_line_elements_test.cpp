// The elements an item line writes for each owner family, as a line and as a group, and
// what it reads back from a response or a saved image.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/transactions/lines/item_line.h"
#include "tests/support/wire_check.h"
#include "tests/transactions/lines/item_lines_test_support.h"

namespace brindlet {
namespace {

using testing::Cur;
using testing::Element;
using testing::OwnedLines;
using testing::WrittenLines;

// Builds the name-only reference that add forms carry; for example, RefOf("ItemRef", "Kit") gives
// "<ItemRef><FullName>Kit</FullName></ItemRef>".
std::string RefOf(const std::string& tag, const std::string& name) {
  return "<" + tag + "><FullName>" + name + "</FullName></" + tag + ">";
}
// A reference as an image keeps one that holds an identifier too.
std::string WholeRefOf(const std::string& tag, const std::string& id, const std::string& name) {
  // The identifier goes before the full name: ("ItemGroupRef", "I7", "Kit") gives a ListID of I7,
  // then a FullName of Kit.
  return "<" + tag + "><ListID>" + id + "</ListID><FullName>" + name + "</FullName></" + tag + ">";
}

class ItemLineElementsTest : public testing::ItemLinesTest {};

// The expected strings fix element names and their order for each owner family, so moving a step
// in an item line's write tables fails here. Worked numbers: Consulting 2 × 50.00 = 100.00; a
// bill's Install 2 × 20.00 cost = 40.00. An invoice group of one writes no Quantity, while a check
// group writes its 1.
TEST_F(ItemLineElementsTest, EachOwnerFamilyWritesItsOwnChildrenInItsOwnOrder) {
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::function<void(txnItemLines&)> build;
    std::string written;  // the add form
  } cases[] = {
      {"invoice service line", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Consulting", .Quantity = Cur(2)}); },
       "<InvoiceLineAdd>" + RefOf("ItemRef", "Consulting") +
           "<Desc>Consulting hour</Desc><Quantity>0000002.0000</Quantity><Rate>0000050.0000</Rate>"
           "<Amount>100.00</Amount>" + RefOf("SalesTaxCodeRef", "Tax") + "</InvoiceLineAdd>"},
      {"sales receipt subtotal line: no quantity, no rate", qoObjectTypeSalesReceipt,
       [](txnItemLines& l) { l.Add({.Item = "Subtotal", .Class = "Retail"}); },
       "<SalesReceiptLineAdd>" + RefOf("ItemRef", "Subtotal") + "<Desc>Subtotal</Desc>" + RefOf("ClassRef", "Retail") +
           "<Amount>0.00</Amount></SalesReceiptLineAdd>"},
      {"credit memo line without item", qoObjectTypeCreditMemo,
       [](txnItemLines& l) {
         // The class "Retail" is given here but does not appear in the expected credit memo form;
         // the tax code is set after the add.
         l.Add({.Description = "Note", .Class = "Retail", .ServiceDate = Date::FromYmd(2026, 12, 1)})
             ->SalesTaxCode("Non");
       },
       "<CreditMemoLineAdd><Desc>Note</Desc><ServiceDate>2026-12-01</ServiceDate>" + RefOf("SalesTaxCodeRef", "Non") +
           "</CreditMemoLineAdd>"},
      {"invoice percentage discount: a rate percent, no quantity", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Ten Off"}); },
       "<InvoiceLineAdd>" + RefOf("ItemRef", "Ten Off") +
           "<Desc>Ten percent off</Desc><RatePercent>0000010.0000</RatePercent><Amount>10.00</Amount>" +
          RefOf("SalesTaxCodeRef", "Tax") + "</InvoiceLineAdd>"},
      {"invoice group of one", qoObjectTypeInvoice, [](txnItemLines& l) { l.Add({.Item = "Kit"}); },
       "<InvoiceLineGroupAdd>" + RefOf("ItemGroupRef", "Kit") + "<Desc>Install kit</Desc></InvoiceLineGroupAdd>"},
      {"invoice group of three", qoObjectTypeInvoice,
       [](txnItemLines& l) { l.Add({.Item = "Kit"})->Quantity(Cur(3)); },
       "<InvoiceLineGroupAdd>" + RefOf("ItemGroupRef", "Kit") +
           "<Desc>Install kit</Desc><Quantity>0000003.0000</Quantity></InvoiceLineGroupAdd>"},
      {"estimate line: the caller's markup last, quantity 1 left out", qoObjectTypeEstimate,
       [](txnItemLines& l) {
         // The percent mark is set before the markup. At a rate of 30.00 and a markup of 100%, the
         // amount is 30.00 × 2 = 60.00. The expected form leaves out a quantity of 1 and writes
         // MarkupRatePercent last, after the tax code.
         Ref<txnItemLine> line = l.Add({.Item = "Install"});
         line->MarkupIsPercent(true);
         line->Markup(Cur(100));
       },
       "<EstimateLineAdd>" + RefOf("ItemRef", "Install") + "<Desc>Installation</Desc><Rate>0000030.0000</Rate>"
           "<Amount>60.00</Amount>" + RefOf("SalesTaxCodeRef", "Non") +
           "<MarkupRatePercent>0000100.0000</MarkupRatePercent></EstimateLineAdd>"},
      {"estimate group", qoObjectTypeEstimate, [](txnItemLines& l) { l.Add({.Item = "Kit"})->Quantity(Cur(2)); },
       "<EstimateLineGroupAdd>" + RefOf("ItemGroupRef", "Kit") +
           "<Desc>Install kit</Desc><Quantity>0000002.0000</Quantity></EstimateLineGroupAdd>"},
      {"bill line: cost, then customer before class", qoObjectTypeBill,
       [](txnItemLines& l) { l.Add({.Item = "Install", .Quantity = Cur(2), .Class = "Retail", .Customer = "Acme"}); },
       "<ItemLineAdd>" + RefOf("ItemRef", "Install") + "<Desc>Installer</Desc><Quantity>0000002.0000</Quantity>"
           "<Cost>0000020.0000</Cost><Amount>40.00</Amount>" + RefOf("CustomerRef", "Acme") + RefOf("ClassRef", "Retail") +
           "</ItemLineAdd>"},
      {"check group: always its quantity", qoObjectTypeCheck, [](txnItemLines& l) { l.Add({.Item = "Kit"}); },
       "<ItemGroupLineAdd>" + RefOf("ItemGroupRef", "Kit") +
           "<Desc>Install kit</Desc><Quantity>0000001.0000</Quantity></ItemGroupLineAdd>"},
      {"purchase order line: rate, class before amount, customer after", qoObjectTypePurchaseOrder,
       [](txnItemLines& l) {
         // The expected order for a purchase order is rate, class, amount, customer, then the
         // service date.
         l.Add({.Item = "Widget", .Class = "Retail", .Customer = "Acme", .ServiceDate = Date::FromYmd(2026, 1, 31)});
       },
       "<PurchaseOrderLineAdd>" + RefOf("ItemRef", "Widget") +
           "<Desc>Widget stock</Desc><Quantity>0000001.0000</Quantity><Rate>0000009.0000</Rate>" +
          RefOf("ClassRef", "Retail") + "<Amount>9.00</Amount>" + RefOf("CustomerRef", "Acme") +
           "<ServiceDate>2026-01-31</ServiceDate></PurchaseOrderLineAdd>"},
      {"purchase order group with its service date", qoObjectTypePurchaseOrder,
       [](txnItemLines& l) { l.Add({.Item = "Kit"})->ServiceDate(Date::FromYmd(2026, 2, 1)); },
       "<PurchaseOrderLineGroupAdd>" + RefOf("ItemGroupRef", "Kit") +
           "<Desc>Install kit</Desc><Quantity>0000001.0000</Quantity><ServiceDate>2026-02-01</ServiceDate>"
           "</PurchaseOrderLineGroupAdd>"},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      OwnedLines owned(c.owner);
      c.build(owned.lines);
      // Compares the add form, not the image, of all lines of the owner.
      EXPECT_EQ(WrittenLines(owned.lines, false), c.written);
    }
  });
}

// A request sends a line's rate only beside an amount the rate gives back, quantity × rate in cents
// as the amount is written, the package pricing a line it is sent no quantity for as one unit: else
// the request would contradict itself, and the line goes with its quantity and amount alone. The
// image keeps the rate the line shows. Lines the package prices from the lines above them keep
// their rate, which prices no unit.
TEST_F(ItemLineElementsTest, ARateGoesOutOnlyBesideAnAmountItGivesBack) {
  // Puts an amount on a line after its quantity, so the line's rate is worked back from amount ÷
  // quantity: Install at 2 for 60.00 gets 30.00, which gives 60.00 back, so the rate is sent.
  const auto typed = [](const char* item, double quantity, double amount) {
    return [=](txnItemLines& l) { l.Add({.Item = item, .Quantity = Cur(quantity)})->Amount(Cur(amount)); };
  };
  // The markup of 50% is put before the amount, so the rate is worked back through the markup:
  // 99.00 ÷ 2 ÷ 1.5 = 33.00.
  const auto marked = [](double quantity, double amount) {
    return [=](txnItemLines& l) {
      Ref<txnItemLine> line = l.Add({.Item = "Install", .Quantity = Cur(quantity)});
      line->MarkupIsPercent(true);
      line->Markup(Cur(50));
      line->Amount(Cur(amount));
    };
  };
  struct Case {
    const char* name;
    qoEnumListObjectType owner;
    std::function<void(txnItemLines&)> build;
    std::string sent;   // the add form
    std::string shown;  // the rate the image keeps
  } cases[] = {
      // 1.00 over 300 units is 0.0033 a unit, and 300 × 0.0033 is 0.99.
      {"an invoice line whose rate does not give its amount back", qoObjectTypeInvoice, typed("Install", 300, 1),
       "<InvoiceLineAdd>" + RefOf("ItemRef", "Install") +
           "<Desc>Installation</Desc><Quantity>0000300.0000</Quantity><Amount>1.00</Amount>" +
           RefOf("SalesTaxCodeRef", "Non") + "</InvoiceLineAdd>",
       "<Rate>0000000.0033</Rate>"},
      {"an invoice line whose rate gives its amount back", qoObjectTypeInvoice, typed("Install", 2, 60),
       "<InvoiceLineAdd>" + RefOf("ItemRef", "Install") +
           "<Desc>Installation</Desc><Quantity>0000002.0000</Quantity><Rate>0000030.0000</Rate><Amount>60.00</Amount>" +
           RefOf("SalesTaxCodeRef", "Non") + "</InvoiceLineAdd>",
       "<Rate>0000030.0000</Rate>"},
      {"a bill line's cost likewise", qoObjectTypeBill, typed("Install", 300, 1),
       "<ItemLineAdd>" + RefOf("ItemRef", "Install") +
           "<Desc>Installer</Desc><Quantity>0000300.0000</Quantity><Amount>1.00</Amount></ItemLineAdd>",
       "<Cost>0000000.0033</Cost>"},
      {"a purchase order line", qoObjectTypePurchaseOrder, typed("Widget", 300, 1),
       "<PurchaseOrderLineAdd>" + RefOf("ItemRef", "Widget") +
           "<Desc>Widget stock</Desc><Quantity>0000300.0000</Quantity><Amount>1.00</Amount></PurchaseOrderLineAdd>",
       "<Rate>0000000.0033</Rate>"},
      // 1.00 over 300 units marked up by half is 0.0022 a unit, which comes to 0.99.
      {"an estimate line through its markup", qoObjectTypeEstimate, marked(300, 1),
       "<EstimateLineAdd>" + RefOf("ItemRef", "Install") +
           "<Desc>Installation</Desc><Quantity>0000300.0000</Quantity><Amount>1.00</Amount>" +
           RefOf("SalesTaxCodeRef", "Non") + "<MarkupRatePercent>0000050.0000</MarkupRatePercent></EstimateLineAdd>",
       "<Rate>0000000.0022</Rate>"},
      // 2 × 33.00, marked up by half, is 99.00.
      {"an estimate line whose markup brings its rate to its amount", qoObjectTypeEstimate, marked(2, 99),
       "<EstimateLineAdd>" + RefOf("ItemRef", "Install") +
           "<Desc>Installation</Desc><Quantity>0000002.0000</Quantity><Rate>0000033.0000</Rate><Amount>99.00</Amount>" +
           RefOf("SalesTaxCodeRef", "Non") + "<MarkupRatePercent>0000050.0000</MarkupRatePercent></EstimateLineAdd>",
       "<Rate>0000033.0000</Rate>"},
      // A payment line is sent no quantity: the package takes 10.00 for one unit, not the 30.00 of three.
      {"a payment line of three units", qoObjectTypeInvoice, typed("Deposit", 3, 30),
       "<InvoiceLineAdd>" + RefOf("ItemRef", "Deposit") + "<Desc></Desc><Amount>30.00</Amount></InvoiceLineAdd>",
       "<Rate>0000010.0000</Rate>"},
      {"a fixed discount, its amount from the walk", qoObjectTypeInvoice,
       [](txnItemLines& l) {
         // Walking the lines with Total gives the fixed discount its amount of -15.00 before it is
         // written.
         l.Add({.Item = "Fifteen Off"});
         l.Total();
       },
       "<InvoiceLineAdd>" + RefOf("ItemRef", "Fifteen Off") +
           "<Desc>Fifteen off</Desc><Rate>0000015.0000</Rate><Amount>-15.00</Amount>" +
           RefOf("SalesTaxCodeRef", "Non") + "</InvoiceLineAdd>",
       "<Rate>0000015.0000</Rate>"},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      OwnedLines owned(c.owner);
      c.build(owned.lines);
      // The add form is compared whole. The image is only searched for the rate element it should
      // keep, and is printed on failure.
      EXPECT_EQ(WrittenLines(owned.lines, false), c.sent);
      EXPECT_NE(WrittenLines(owned.lines, true).find(c.shown), std::string::npos) << WrittenLines(owned.lines, true);
    }
  });
}

// Purchase-side owners share the ItemLine and ItemGroupLine names, while each sales owner and the
// purchase order use their own.
TEST_F(ItemLineElementsTest, TheElementNamesFollowTheOwnerType) {
  struct Case {
    qoEnumListObjectType owner;
    const char* line;
    const char* group;
  } cases[] = {
      {qoObjectTypeBill, "ItemLine", "ItemGroupLine"},
      {qoObjectTypeCheck, "ItemLine", "ItemGroupLine"},
      {qoObjectTypeVendorCredit, "ItemLine", "ItemGroupLine"},
      {qoObjectTypeCreditCardCharge, "ItemLine", "ItemGroupLine"},
      {qoObjectTypeCreditCardCredit, "ItemLine", "ItemGroupLine"},
      {qoObjectTypePurchaseOrder, "PurchaseOrderLine", "PurchaseOrderLineGroup"},
      {qoObjectTypeInvoice, "InvoiceLine", "InvoiceLineGroup"},
      {qoObjectTypeSalesReceipt, "SalesReceiptLine", "SalesReceiptLineGroup"},
      {qoObjectTypeCreditMemo, "CreditMemoLine", "CreditMemoLineGroup"},
      {qoObjectTypeEstimate, "EstimateLine", "EstimateLineGroup"},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      OwnedLines owned(c.owner);
      Ref<txnItemLine> plain = owned.lines.Add({.Item = "Widget"});
      Ref<txnItemLine> group = owned.lines.Add({.Item = "Kit"});
      EXPECT_EQ(RecordTestAccess::ElementName(*plain, false), std::string(c.line) + "Add");
      EXPECT_EQ(RecordTestAccess::ElementName(*plain, true), std::string(c.line) + "Ret");
      EXPECT_EQ(RecordTestAccess::ElementName(*group, false), std::string(c.group) + "Add");
      EXPECT_EQ(RecordTestAccess::ElementName(*group, true), std::string(c.group) + "Ret");
      // A group's member line takes the plain line's Ret name, not the group's.
      EXPECT_EQ(RecordTestAccess::ElementName(*group->GroupLines()->Item(1), true), std::string(c.line) + "Ret");
    }
  });
}

// Worked numbers: a Kit of quantity 2 expands to Install 4 × 30.00 = 120.00 and Widget 2 × 15.00 =
// 30.00, so TotalAmount is 150.00.
TEST_F(ItemLineElementsTest, AGroupImageHoldsItsMembersAndReadsBackTheSame) {
  InSession([&] {
    OwnedLines owned(qoObjectTypeInvoice, "Tax");
    owned.lines.Add({.Item = "Kit"})->Quantity(Cur(2));
    // The walk fills in the members' amounts and the group's total before the image is written.
    owned.lines.Total();
    const std::string image = WrittenLines(owned.lines, true);
    EXPECT_EQ(image,
              "<InvoiceLineGroupRet>" + WholeRefOf("ItemGroupRef", "I7", "Kit") +
                  "<Desc>Install kit</Desc><Quantity>0000002.0000</Quantity>"
                  "<IsPrintItemsInGroup>false</IsPrintItemsInGroup><TotalAmount>150.00</TotalAmount>"
                  "<InvoiceLineRet>" + WholeRefOf("ItemRef", "I2", "Install") +
                  "<Desc>Installation</Desc><Quantity>0000004.0000</Quantity><Rate>0000030.0000</Rate>"
                  "<Amount>120.00</Amount>" + RefOf("SalesTaxCodeRef", "Non") + "</InvoiceLineRet>"
                  "<InvoiceLineRet>" + WholeRefOf("ItemRef", "I5", "Widget") +
                  "<Desc>Widget</Desc><Quantity>0000002.0000</Quantity><Rate>0000015.0000</Rate>"
                  "<Amount>30.00</Amount>" + RefOf("SalesTaxCodeRef", "Tax") + "</InvoiceLineRet>"
                  "</InvoiceLineGroupRet>");
    // The add form carries only the group reference, description and quantity, with no members and
    // no TotalAmount.
    EXPECT_EQ(WrittenLines(owned.lines, false),
              "<InvoiceLineGroupAdd>" + RefOf("ItemGroupRef", "Kit") +
                  "<Desc>Install kit</Desc><Quantity>0000002.0000</Quantity></InvoiceLineGroupAdd>")
        << "the package expands a group it is sent";

    txnItemLines loaded;
    RecordTestAccess::ParentTxnType(loaded, qoObjectTypeInvoice);
    RecordTestAccess::AddFromDom(loaded, Element(image), true);
    // Lines read from an image are clean, and so is the collection holding them.
    EXPECT_EQ(loaded.ObjectState(), qoObjectStateClean);
    Ref<txnItemLine> group = loaded.Item(1);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_FALSE(group->IsGroupMemberLine());
    ASSERT_EQ(group->GroupLines()->Count(), 2);
    EXPECT_TRUE(group->GroupLines()->Item(1)->IsGroupMemberLine());
    EXPECT_EQ(group->GroupLines()->Item(1)->Amount(), Cur(120));
    EXPECT_EQ(group->GroupLines()->Item(2)->Amount(), Cur(30));
    EXPECT_EQ(group->Amount(), Cur(150)) << "the group's own amount is its TotalAmount";
    // Writing the loaded lines again must give the same image, member for member.
    EXPECT_EQ(WrittenLines(loaded, true), image);
    // Walking the loaded lines recomputes 120.00 + 30.00 from the members, which matches the
    // TotalAmount that was read.
    EXPECT_EQ(loaded.Total(), Cur(150)) << "the walk gives the group the same";
    EXPECT_EQ(group->Amount(), Cur(150));
  });
}

// Runs outside InSession: the line is read from a response and its image written without one.
TEST_F(ItemLineElementsTest, APurchaseOrderImageKeepsTheReceivedQuantity) {
  txnItemLines lines;
  RecordTestAccess::ParentTxnType(lines, qoObjectTypePurchaseOrder);
  RecordTestAccess::AddFromDom(
      lines,
      Element("<PurchaseOrderLineRet><TxnLineID>1</TxnLineID><ItemRef><ListID>I5</ListID>"
              "<FullName>Widget</FullName></ItemRef><Desc>Widget stock</Desc><Quantity>10</Quantity>"
              "<Rate>9.00</Rate><Amount>90.00</Amount><ReceivedQuantity>4</ReceivedQuantity>"
              "</PurchaseOrderLineRet>"),
      false);
  Ref<txnItemLine> line = lines.Item(1);
  EXPECT_EQ(line->ReceivedQuantity(), Cur(4));
  // Quantity is written as "0000010.0000" but ReceivedQuantity as "4.00". The TxnLineID that was
  // read does not appear in the expected image.
  EXPECT_EQ(WrittenLines(lines, true),
            "<PurchaseOrderLineRet>" + WholeRefOf("ItemRef", "I5", "Widget") +
                "<Desc>Widget stock</Desc><Quantity>0000010.0000</Quantity><Rate>0000009.0000</Rate>"
                "<Amount>90.00</Amount><ReceivedQuantity>4.00</ReceivedQuantity></PurchaseOrderLineRet>");
}

// The package's order line takes a rate only, and an order line in percent fails validation;
// its saved image keeps the percentage as the line holds it, so that the file loads it back.
TEST_F(ItemLineElementsTest, APurchaseOrderLineInPercentKeepsItsPercentageInTheImage) {
  InSession([&] {
    OwnedLines owned(qoObjectTypePurchaseOrder);
    Ref<txnItemLine> line = owned.lines.Add({.Item = "Widget"});
    line->CostIsPercent(true);
    line->Cost(Cur(10));
    // The image writes the percentage as RatePercent with no Rate, while the add form sends the
    // same 10 as a plain Rate.
    const std::string image = WrittenLines(owned.lines, true);
    EXPECT_NE(image.find("<RatePercent>0000010.0000</RatePercent>"), std::string::npos) << image;
    EXPECT_EQ(image.find("<Rate>"), std::string::npos) << image;
    EXPECT_NE(WrittenLines(owned.lines, false).find("<Rate>0000010.0000</Rate>"), std::string::npos);

    txnItemLines loaded;
    RecordTestAccess::ParentTxnType(loaded, qoObjectTypePurchaseOrder);
    // Reading the image back restores both the percent mark and the value.
    RecordTestAccess::AddFromDom(loaded, Element(image), false);
    EXPECT_TRUE(loaded.Item(1)->CostIsPercent());
    EXPECT_EQ(loaded.Item(1)->Cost(), Cur(10));
  });
}

// A line read without a quantity has none: it reads 0, neither its image nor its add form writes
// one, and it is priced for one unit, as the package prices such a line, until a quantity is put.
// A group read without one is one group, as the package expands it.
TEST_F(ItemLineElementsTest, ALineReadWithoutAQuantityHasNone) {
  // Each case names an owner's Ret element and its rate element, which is Cost for a bill.
  struct Case {
    qoEnumListObjectType owner;
    std::string element, rate;
  } cases[] = {{qoObjectTypeBill, "ItemLineRet", "Cost"},
               {qoObjectTypePurchaseOrder, "PurchaseOrderLineRet", "Rate"},
               {qoObjectTypeInvoice, "InvoiceLineRet", "Rate"},
               {qoObjectTypeEstimate, "EstimateLineRet", "Rate"}};
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.element);
      txnItemLines lines;
      RecordTestAccess::ParentTxnType(lines, c.owner);
      RecordTestAccess::AddFromDom(lines,
                                   Element("<" + c.element + ">" + WholeRefOf("ItemRef", "I2", "Install") +
                                           "<Desc>Installation</Desc><" + c.rate + ">30.00</" + c.rate +
                                           "><Amount>30.00</Amount></" + c.element + ">"),
                                   false);
      Ref<txnItemLine> line = lines.Item(1);
      // A default Currency() is what a line without a quantity holds.
      EXPECT_EQ(line->Quantity(), Currency());
      const std::string image = WrittenLines(lines, true);
      EXPECT_EQ(image.find("<Quantity>"), std::string::npos) << image;
      // The read lines are clean, so they are marked new before the puts that follow.
      RecordTestAccess::SetStates(lines, qoObjectStateNew);
      line->Cost(Cur(40));
      // With no quantity the line is priced for one unit: a cost of 40.00 gives 40.00; after a
      // quantity of 2 it gives 2 × 40.00 = 80.00, and the add form then writes the quantity.
      EXPECT_EQ(line->Amount(), Cur(40));
      EXPECT_EQ(WrittenLines(lines, false).find("<Quantity>"), std::string::npos);
      line->Quantity(Cur(2));
      EXPECT_EQ(line->Amount(), Cur(80));
      EXPECT_NE(WrittenLines(lines, false).find("<Quantity>0000002.0000</Quantity>"), std::string::npos);
    }
    txnItemLines groups;
    RecordTestAccess::ParentTxnType(groups, qoObjectTypeInvoice);
    RecordTestAccess::AddFromDom(
        groups, Element("<InvoiceLineGroupRet>" + WholeRefOf("ItemGroupRef", "I7", "Kit") + "<Desc>Install kit</Desc>" +
                        "<TotalAmount>75.00</TotalAmount></InvoiceLineGroupRet>"),
        true);
    // A group read without a quantity holds 1, yet its image still writes none.
    EXPECT_EQ(groups.Item(1)->Quantity(), Cur(1));
    EXPECT_EQ(WrittenLines(groups, true).find("<Quantity>"), std::string::npos);

    // An estimate sends the package no quantity of one, but its image keeps it: a file loads
    // back the quantity the line had.
    OwnedLines estimate(qoObjectTypeEstimate);
    // The estimate line keeps the default quantity of 1, which its add form leaves out and its
    // image writes.
    ASSERT_TRUE(estimate.lines.Add({.Item = "Install"}));
    EXPECT_EQ(WrittenLines(estimate.lines, false).find("<Quantity>"), std::string::npos);
    txnItemLines loaded;
    RecordTestAccess::ParentTxnType(loaded, qoObjectTypeEstimate);
    RecordTestAccess::AddFromDom(loaded, Element(WrittenLines(estimate.lines, true)), false);
    EXPECT_EQ(loaded.Item(1)->Quantity(), Cur(1));
  });
}

TEST(ItemLineParseTest, ReadsEveryChildAndStopsAtAForeignOne) {
  txnItemLines lines;
  RecordTestAccess::ParentTxnType(lines, qoObjectTypeEstimate);
  RecordTestAccess::AddFromDom(
      lines,
      Element("<EstimateLineRet><TxnLineID>7</TxnLineID><ItemRef><FullName>Install</FullName>"
              "</ItemRef><Desc>d</Desc><RatePercent>10</RatePercent><Rate>12.5</Rate>"
              "<ClassRef><FullName>Retail</FullName></ClassRef><Amount>25.00</Amount>"
              "<SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef>"
              "<MarkupRatePercent>40</MarkupRatePercent></EstimateLineRet>"),
      false);
  Ref<txnItemLine> line = lines.Item(1);
  EXPECT_EQ(line->Quantity(), Currency()) << "a line without Quantity has none";
  EXPECT_EQ(line->Cost(), Cur(12.5));
  EXPECT_TRUE(line->CostIsPercent()) << "a later Rate leaves the percentage mark";
  EXPECT_EQ(line->Amount(), Cur(25));
  EXPECT_EQ(line->Class(), "Retail");
  EXPECT_EQ(line->SalesTaxCode(), "Non");
  EXPECT_EQ(line->Markup(), Cur(40));
  EXPECT_TRUE(line->MarkupIsPercent());
  // A read looks no code up: without a company to look it up in, whether the line is taxed cannot
  // be told, and asking says what is missing.
  EXPECT_AUTOMATION_ERROR(line->IsTaxable(), rtObjectNotSet, "Brindlet",
                          "Object variable or With block variable not set (no company: connect first)");
  EXPECT_EQ(line->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(lines.ObjectState(), qoObjectStateClean);

  // The unknown child Other1 raises kErrObject, and the collection stays empty.
  txnItemLines other;
  RecordTestAccess::ParentTxnType(other, qoObjectTypeInvoice);
  EXPECT_AUTOMATION_ERROR(
      RecordTestAccess::AddFromDom(other, Element("<InvoiceLineRet><Desc>x</Desc><Other1>y</Other1></InvoiceLineRet>"),
                                   false),
      kErrObject,
      "Brindlet: txnItemLine", "Unknown field: Other1");
  EXPECT_EQ(other.Count(), 0);
}

// The add forms inside each owner's add request, as the package's schema has them: what
// keeps element order and names honest until the transactions send them.
TEST_F(ItemLineElementsTest, EveryAddFormFitsItsOwnersRequest) {
  // Skipped when WireCheck has no schema to validate against.
  if (!test_support::WireCheck::Instance().Available()) GTEST_SKIP() << "the qbXML schema is not at hand";
  struct Case {
    qoEnumListObjectType owner;
    const char* request;  // the add element without "Rq"
    const char* head;     // the owner's required elements before its lines
    std::vector<const char*> items;
  } cases[] = {
      {qoObjectTypeBill, "BillAdd", "<VendorRef><FullName>V</FullName></VendorRef>", {"Install", "Kit", "Widget"}},
      {qoObjectTypeCheck, "CheckAdd", "<AccountRef><FullName>A</FullName></AccountRef>", {"Install", "Kit"}},
      {qoObjectTypeVendorCredit, "VendorCreditAdd", "<VendorRef><FullName>V</FullName></VendorRef>", {"Install", "Kit"}},
      {qoObjectTypeCreditCardCharge, "CreditCardChargeAdd", "<AccountRef><FullName>A</FullName></AccountRef>",
       {"Install", "Kit"}},
      {qoObjectTypeCreditCardCredit, "CreditCardCreditAdd", "<AccountRef><FullName>A</FullName></AccountRef>",
       {"Install", "Kit"}},
      {qoObjectTypePurchaseOrder, "PurchaseOrderAdd", "<VendorRef><FullName>V</FullName></VendorRef>",
       {"Widget", "Kit", ""}},
      {qoObjectTypeInvoice, "InvoiceAdd", "<CustomerRef><FullName>C</FullName></CustomerRef>",
       {"Consulting", "Kit", "Subtotal", "Ten Off", "Handling", "Deposit", "State Tax", ""}},
      {qoObjectTypeSalesReceipt, "SalesReceiptAdd", "",
       {"Consulting", "Kit", "Subtotal", "Fifteen Off", "Combined Tax", ""}},
      {qoObjectTypeCreditMemo, "CreditMemoAdd", "<CustomerRef><FullName>C</FullName></CustomerRef>",
       {"Widget", "Kit", "Subtotal", ""}},
      {qoObjectTypeEstimate, "EstimateAdd", "<CustomerRef><FullName>C</FullName></CustomerRef>",
       {"Install", "Kit", "Subtotal", "Ten Off", ""}},
  };
  InSession([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.request);
      // Owners at or past qoObjectTypeInvoice in the enum get "Tax" as the second argument and the
      // rest get an empty one.
      OwnedLines owned(c.owner, c.owner >= qoObjectTypeInvoice ? "Tax" : "");
      for (const char* item : c.items) {
        // Each line gets a quantity of 3, a description and a class. An empty item name adds a
        // line without an item.
        txnItemLinesAddArgs args{.Quantity = Cur(3), .Description = "d", .Class = "Retail"};
        if (*item) args.Item = item;
        owned.lines.Add(args);
      }
      // Walks the lines so that amounts derived from the lines above are filled in before writing.
      owned.lines.Total();
      // Wraps the add form in a whole request, with the owner's required head elements before the
      // lines. Validate returns an empty string when the message fits the schema, and its
      // complaint otherwise, which is shown with the message.
      const std::string message =
          "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' ><QBXML>"
          "<QBXMLMsgsRq onError = \"stopOnError\"><" + std::string(c.request) + "Rq requestID = \"1\"><" + c.request +
          ">" + c.head + WrittenLines(owned.lines, false) + "</" + c.request + "></" + c.request +
          "Rq></QBXMLMsgsRq></QBXML>";
      EXPECT_EQ(test_support::WireCheck::Instance().Validate(message), "") << message;
    }
  });
}

}  // namespace
}  // namespace brindlet

// The ten item kinds as records: what each writes into an add request and a saved image,
// what each reads, which setters stay closed once an item came from the package, the item
// questions transaction lines ask, the blocks, the group lines, and the tax arithmetic.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/items/items.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::RaisedBy;
using testing::Written;

// Shorthand that turns a plain number into a Currency, so the cases below can read C(8.375) or
// C(12.5).
Currency C(double v) { return Currency::FromDouble(v); }

// Head of the image of a record never read from the package: empty ListID and EditSequence, and
// the literal text None for both times. Add bodies never carry this head, so only the image
// strings start with it.
constexpr const char* kNewHead = "<ListID></ListID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified>"
                                 "<EditSequence></EditSequence>";

// ---- add bodies and record images ----------------------------------------------------

struct WriteCase {
  const char* what;
  // Builds a fresh record for each case. Values stored through RecordTestAccess stand in for what
  // a read would have filled, such as reference identifiers, parents and sublevels, which the
  // public setters do not reach.
  std::function<Ref<ItemRecord>()> make;
  // The expected add body and image are compared as whole strings, so element order, padding and
  // empty elements all have to match exactly.
  std::string add, image;
};

TEST(ItemWritingTest, AddBodyAndImageOfEveryKind) {
  const WriteCase cases[] = {
      {"subtotal without description",
       [] {
         auto s = std::make_shared<ItemSubtotal>();
         // The name is the only field set: the add still writes IsActive true and an empty
         // ItemDesc, and the image adds only the new-record head.
         RecordTestAccess::StoreText(*s, kFieldName, "Subtotal");
         return s;
       },
       "<Name>Subtotal</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>",
       std::string(kNewHead) + "<Name>Subtotal</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>"},
      {"payment: deposit account by identifier in the add, whole in the image",
       [] {
         auto p = std::make_shared<ItemPayment>();
         RecordTestAccess::StoreText(*p, kFieldName, "Cash & Checks");
         // The deposit account gets its name from the setter and its identifier from the line
         // below. The add then sends only ListID A-27, while the payment method below, which also
         // has both, is sent by FullName only. The image writes both parts of both references.
         p->DepositToAccount("Undeposited Funds");
         RecordTestAccess::StoreRefID(*p, ItemPayment::kDepositToAccount, "A-27");
         p->PaymentMethod("Check");
         RecordTestAccess::StoreRefID(*p, ItemPayment::kPaymentMethod, "P-8");
         // UserData appears only in the image, never in the add body.
         p->UserData(Variant("note"));
         return p;
       },
       "<Name>Cash &amp; Checks</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>"
       "<DepositToAccountRef><ListID>A-27</ListID></DepositToAccountRef>"
       "<PaymentMethodRef><FullName>Check</FullName></PaymentMethodRef>",
       std::string(kNewHead) + "<Name>Cash &amp; Checks</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>"
                               "<DepositToAccountRef><ListID>A-27</ListID><FullName>Undeposited Funds</FullName>"
                               "</DepositToAccountRef><PaymentMethodRef><ListID>P-8</ListID><FullName>Check</FullName>"
                               "</PaymentMethodRef><UserData>note</UserData>"},
      {"sales tax keeps every decimal of its rate",
       [] {
         auto t = std::make_shared<ItemSalesTax>();
         RecordTestAccess::StoreText(*t, kFieldName, "City");
         // The rate is written as 8.375 with all its decimals, not cut to two places as prices
         // are.
         t->TaxRate(C(8.375));
         t->Vendor("Ohio Dept");
         return t;
       },
       "<Name>City</Name><IsActive>true</IsActive><ItemDesc></ItemDesc><TaxRate>8.375</TaxRate>"
       "<TaxVendorRef><FullName>Ohio Dept</FullName></TaxVendorRef>",
       std::string(kNewHead) + "<Name>City</Name><IsActive>true</IsActive><ItemDesc></ItemDesc><TaxRate>8.375</TaxRate>"
                               "<TaxVendorRef><FullName>Ohio Dept</FullName></TaxVendorRef>"},
      {"discount as a percentage",
       [] {
         auto d = std::make_shared<ItemDiscount>();
         RecordTestAccess::StoreText(*d, kFieldName, "Spring");
         // Parent and sublevel are stored directly: the add writes the ParentRef but leaves
         // Sublevel out, and the image writes both.
         RecordTestAccess::StoreRefName(*d, kFieldParent, "Promotions");
         RecordTestAccess::StoreInt(*d, kFieldSublevel, 1);
         d->Amount(C(10));
         // With the percent flag set, the amount 10 goes out as DiscountRatePercent 10.00 in both
         // bodies.
         d->AmountIsPercent(true);
         d->Account("Sales Discounts");
         return d;
       },
       "<Name>Spring</Name><IsActive>true</IsActive><ParentRef><FullName>Promotions</FullName></ParentRef>"
       "<ItemDesc></ItemDesc><DiscountRatePercent>10.00</DiscountRatePercent>"
       "<AccountRef><FullName>Sales Discounts</FullName></AccountRef>",
       std::string(kNewHead) + "<Name>Spring</Name><IsActive>true</IsActive>"
                               "<ParentRef><FullName>Promotions</FullName></ParentRef><Sublevel>1</Sublevel>"
                               "<ItemDesc></ItemDesc><DiscountRatePercent>10.00</DiscountRatePercent>"
                               "<AccountRef><FullName>Sales Discounts</FullName></AccountRef>"},
      {"discount of nothing sends no rate, but the image keeps one",
       [] {
         auto d = std::make_shared<ItemDiscount>();
         RecordTestAccess::StoreText(*d, kFieldName, "Zero");
         // No amount is set and the flag is off. The add leaves the rate out entirely, while the
         // image ends with DiscountRate 0.00 after the tax code, and also writes Sublevel 0 though
         // there is no parent.
         d->AmountIsPercent(false);
         d->SalesTaxCode("Non");
         return d;
       },
       "<Name>Zero</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>"
       "<SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef>",
       std::string(kNewHead) + "<Name>Zero</Name><IsActive>true</IsActive><Sublevel>0</Sublevel><ItemDesc></ItemDesc>"
                               "<SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef>"
                               "<DiscountRate>0.00</DiscountRate>"},
      {"inventory part with its accounts only",
       [] {
         auto v = std::make_shared<ItemInventory>();
         RecordTestAccess::StoreText(*v, kFieldName, "Stud");
         v->IncomeAccount("Sales");
         v->COGSAccount("COGS");
         v->AssetAccount("Inventory Asset");
         // Quantities are written with seven integer digits and four decimals: 5 becomes
         // 0000005.0000. Prices get two decimals (12.5 becomes 12.50), while the cost 0.0125 keeps
         // four. The add carries QuantityOnHand and TotalValue; the image carries QuantityOnHand,
         // AverageCost and QuantityOnOrder instead.
         v->ReOrderPoint(C(5));
         v->SalesPrice(C(12.5));
         v->PurchaseCost(C(0.0125));
         return v;
       },
       "<Name>Stud</Name><IsActive>true</IsActive><SalesDesc></SalesDesc><SalesPrice>12.50</SalesPrice>"
       "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef><PurchaseDesc></PurchaseDesc>"
       "<PurchaseCost>0.0125</PurchaseCost><COGSAccountRef><FullName>COGS</FullName></COGSAccountRef>"
       "<AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef><ReorderPoint>0000005.0000</ReorderPoint>"
       "<QuantityOnHand>0000000.0000</QuantityOnHand><TotalValue>0.00</TotalValue>",
       std::string(kNewHead) +
           "<Name>Stud</Name><FullName></FullName><IsActive>true</IsActive><Sublevel>0</Sublevel><SalesDesc></SalesDesc>"
           "<SalesPrice>12.50</SalesPrice><IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef>"
           "<PurchaseDesc></PurchaseDesc><PurchaseCost>0.0125</PurchaseCost>"
           "<COGSAccountRef><FullName>COGS</FullName></COGSAccountRef>"
           "<AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef>"
           "<ReorderPoint>0000005.0000</ReorderPoint><QuantityOnHand>0000000.0000</QuantityOnHand>"
           "<AverageCost>0.00</AverageCost><QuantityOnOrder>0000000.0000</QuantityOnOrder>"},
      {"service with an empty sales-or-purchase block",
       [] {
         auto s = std::make_shared<ItemService>();
         RecordTestAccess::StoreText(*s, kFieldName, "Labor");
         // Nothing but the name is set, yet both bodies hold a SalesOrPurchase block with Price
         // 0.00.
         return s;
       },
       "<Name>Labor</Name><IsActive>true</IsActive><SalesOrPurchase><Price>0.00</Price></SalesOrPurchase>",
       std::string(kNewHead) + "<Name>Labor</Name><FullName></FullName><IsActive>true</IsActive><Sublevel>0</Sublevel>"
                               "<SalesOrPurchase><Price>0.00</Price></SalesOrPurchase>"},
      {"service: tax code by name in the add, whole in the image",
       [] {
         auto s = std::make_shared<ItemService>();
         RecordTestAccess::StoreText(*s, kFieldName, "Design");
         s->SalesTaxCode("Non");
         // The tax code has a name and an identifier: the add sends the FullName only, and the
         // image sends both.
         RecordTestAccess::StoreRefID(*s, ItemWithBlocks::kSalesTaxCode, "T-2");
         auto b = s->SalesOrPurchase();
         b->Description("Hourly");
         b->Amount(C(12.5));
         // 12.5 with the percent flag becomes PricePercent 12.50. The account, which has an
         // identifier, is sent by ListID only in the add.
         b->AmountIsPercent(true);
         b->Account("Income");
         RecordTestAccess::StoreRefID(*b, itemSalesOrPurchase::kAccount, "A-31");
         return s;
       },
       "<Name>Design</Name><IsActive>true</IsActive><SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef>"
       "<SalesOrPurchase><Desc>Hourly</Desc><PricePercent>12.50</PricePercent>"
       "<AccountRef><ListID>A-31</ListID></AccountRef></SalesOrPurchase>",
       std::string(kNewHead) + "<Name>Design</Name><FullName></FullName><IsActive>true</IsActive><Sublevel>0</Sublevel>"
                               "<SalesTaxCodeRef><ListID>T-2</ListID><FullName>Non</FullName></SalesTaxCodeRef>"
                               "<SalesOrPurchase><Desc>Hourly</Desc><PricePercent>12.50</PricePercent>"
                               "<AccountRef><ListID>A-31</ListID><FullName>Income</FullName></AccountRef>"
                               "</SalesOrPurchase>"},
      {"non-inventory part with both sides: prices always, empty descriptions left out",
       [] {
         auto n = std::make_shared<ItemNonInventory>();
         RecordTestAccess::StoreText(*n, kFieldName, "Hinge");
         RecordTestAccess::StoreRefName(*n, kFieldParent, "Hardware");
         RecordTestAccess::StoreInt(*n, kFieldSublevel, 1);
         n->SalesTaxCode("Tax");
         RecordTestAccess::StoreRefID(*n, ItemWithBlocks::kSalesTaxCode, "T-1");
         // Switches the block to the sales-and-purchase form before it is filled. Both prices are
         // written as 0.00 though never set, while the empty SalesDesc and PurchaseDesc are left
         // out.
         RecordTestAccess::SwitchBlock(*n, ItemWithBlocks::kBlock, ItemWithBlocks::kSalesAndPurchase);
         auto b = n->SalesAndPurchase();
         b->IncomeAccount("Sales");
         b->ExpenseAccount("COGS");
         b->Vendor("Allied");
         return n;
       },
       "<Name>Hinge</Name><IsActive>true</IsActive><ParentRef><FullName>Hardware</FullName></ParentRef>"
       "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><SalesAndPurchase><SalesPrice>0.00</SalesPrice>"
       "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef><PurchaseCost>0.00</PurchaseCost>"
       "<ExpenseAccountRef><FullName>COGS</FullName></ExpenseAccountRef>"
       "<PrefVendorRef><FullName>Allied</FullName></PrefVendorRef></SalesAndPurchase>",
       std::string(kNewHead) +
           "<Name>Hinge</Name><FullName></FullName><IsActive>true</IsActive>"
           "<ParentRef><FullName>Hardware</FullName></ParentRef><Sublevel>1</Sublevel>"
           "<SalesTaxCodeRef><ListID>T-1</ListID><FullName>Tax</FullName></SalesTaxCodeRef>"
           "<SalesAndPurchase><SalesPrice>0.00</SalesPrice>"
           "<IncomeAccountRef><FullName>Sales</FullName></IncomeAccountRef><PurchaseCost>0.00</PurchaseCost>"
           "<ExpenseAccountRef><FullName>COGS</FullName></ExpenseAccountRef>"
           "<PrefVendorRef><FullName>Allied</FullName></PrefVendorRef></SalesAndPurchase>"},
      {"group with two members",
       [] {
         auto g = std::make_shared<ItemGroup>();
         RecordTestAccess::StoreText(*g, kFieldName, "Kit");
         g->GroupLines()->Add(C(1), "Hammer");
         g->GroupLines()->Add(C(100), "Nails");
         // A line with quantity 0 and an empty name still writes an ItemGroupLine element, but an
         // empty one with no ItemRef or Quantity. The group's image has no FullName or Sublevel.
         g->GroupLines()->Add(C(0), "");
         return g;
       },
       "<Name>Kit</Name><IsActive>true</IsActive><ItemDesc></ItemDesc><IsPrintItemsInGroup>false</IsPrintItemsInGroup>"
       "<ItemGroupLine><ItemRef><FullName>Hammer</FullName></ItemRef><Quantity>0000001.0000</Quantity></ItemGroupLine>"
       "<ItemGroupLine><ItemRef><FullName>Nails</FullName></ItemRef><Quantity>0000100.0000</Quantity></ItemGroupLine>"
       "<ItemGroupLine></ItemGroupLine>",
       std::string(kNewHead) +
           "<Name>Kit</Name><IsActive>true</IsActive><ItemDesc></ItemDesc><IsPrintItemsInGroup>false</IsPrintItemsInGroup>"
           "<ItemGroupLine><ItemRef><FullName>Hammer</FullName></ItemRef><Quantity>0000001.0000</Quantity></ItemGroupLine>"
           "<ItemGroupLine><ItemRef><FullName>Nails</FullName></ItemRef><Quantity>0000100.0000</Quantity></ItemGroupLine>"
           "<ItemGroupLine></ItemGroupLine>"},
      {"sales tax group names its members by full name only",
       [] {
         auto g = std::make_shared<ItemSalesTaxGroup>();
         RecordTestAccess::StoreText(*g, kFieldName, "Ohio");
         g->Description("State and city");
         g->GroupLines()->Add(C(1), "State");
         // Quantities of a sales tax group are never written. Each member is an ItemSalesTaxRef by
         // FullName only, and the empty name is written as an empty FullName rather than skipped.
         g->GroupLines()->Add(C(1), "");
         return g;
       },
       "<Name>Ohio</Name><IsActive>true</IsActive><ItemDesc>State and city</ItemDesc>"
       "<ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef><ItemSalesTaxRef><FullName></FullName></ItemSalesTaxRef>",
       std::string(kNewHead) + "<Name>Ohio</Name><IsActive>true</IsActive><ItemDesc>State and city</ItemDesc>"
                               "<ItemSalesTaxRef><FullName>State</FullName></ItemSalesTaxRef>"
                               "<ItemSalesTaxRef><FullName></FullName></ItemSalesTaxRef>"},
  };
  for (const WriteCase& c : cases) {
    Ref<ItemRecord> item = c.make();
    // Each case is checked for both bodies, and the failure message names the case.
    EXPECT_EQ(Written(*item, Body::Add), c.add) << c.what;
    EXPECT_EQ(Written(*item, Body::Image), c.image) << c.what;
  }
}

TEST(ItemWritingTest, OnlyTheSubtotalWritesAModifyBody) {
  ItemSubtotal s;
  // The read supplies the ListID and EditSequence that every modify body starts with.
  s.FromDom(Element("<ItemSubtotalRet><ListID>S-1</ListID><EditSequence>7</EditSequence><Name>Sub</Name>"
                    "<ItemDesc>Before tax</ItemDesc></ItemSubtotalRet>"));
  // The Name is read but not written; only the identifier, the sequence and a non-empty
  // description go out.
  EXPECT_EQ(Written(s, Body::Modify),
            "<ListID>S-1</ListID><EditSequence>7</EditSequence><ItemDesc>Before tax</ItemDesc>");
  s.Description("");
  // An emptied description is left out of the modify body, not written as an empty element.
  EXPECT_EQ(Written(s, Body::Modify), "<ListID>S-1</ListID><EditSequence>7</EditSequence>");

  struct Refusal {
    Ref<ItemRecord> item;
    std::string source, text;
  };
  // Every other kind refuses a modify body with the same number. The source names the kind in the
  // singular, and the text differs by kind.
  const Refusal refusals[] = {
      {std::make_shared<ItemService>(), "Brindlet: ItemService", "XMLModify not supported"},
      {std::make_shared<ItemInventory>(), "Brindlet: ItemInventory", "XMLModify not supported"},
      {std::make_shared<ItemGroup>(), "Brindlet: ItemGroup", "modify not supported"},
      {std::make_shared<ItemDiscount>(), "Brindlet: ItemDiscount", "Modify not allowed"},
      {std::make_shared<ItemSalesTax>(), "Brindlet: ItemSalesTax", "Modify not allowed"},
      {std::make_shared<ItemSalesTaxGroup>(), "Brindlet: ItemSalesTaxGroup", "XMLModify not supported"},
  };
  for (const Refusal& r : refusals) {
    // RaisedBy returns the error the lambda raised, or one with number 0 when nothing was raised,
    // as the stored-freely cases further down rely on.
    AutomationError e = RaisedBy([&] { Written(*r.item, Body::Modify); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EB)) << r.source;
    EXPECT_EQ(e.Source(), r.source);
    EXPECT_EQ(e.Description(), r.text);
  }
}

// ---- reading ---------------------------------------------------------------------------

TEST(ItemReadingTest, EachKindRefusesAnElementItDoesNotKnowUnderItsOwnName) {
  struct Case {
    Ref<ItemRecord> item;
    std::string element, unknown, source;
  };
  // Here the source names the kind's collection in the plural, unlike the singular used for modify
  // refusals.
  const Case cases[] = {
      {std::make_shared<ItemService>(), "ItemServiceRet", "Price", "Brindlet: ItemServices"},
      {std::make_shared<ItemNonInventory>(), "ItemNonInventoryRet", "ItemDesc", "Brindlet: ItemNonInventories"},
      {std::make_shared<ItemOtherCharge>(), "ItemOtherChargeRet", "Bogus", "Brindlet: ItemOtherCharges"},
      {std::make_shared<ItemInventory>(), "ItemInventoryRet", "ItemDesc", "Brindlet: ItemInventories"},
      {std::make_shared<ItemSubtotal>(), "ItemSubtotalRet", "FullName", "Brindlet: ItemSubtotals"},
      {std::make_shared<ItemGroup>(), "ItemGroupRet", "ParentRef", "Brindlet: ItemGroups"},
      {std::make_shared<ItemDiscount>(), "ItemDiscountRet", "Price", "Brindlet: ItemDiscounts"},
      {std::make_shared<ItemPayment>(), "ItemPaymentRet", "Sublevel", "Brindlet: ItemPayments"},
      {std::make_shared<ItemSalesTax>(), "ItemSalesTaxRet", "FullName", "Brindlet: ItemSalesTaxes"},
      {std::make_shared<ItemSalesTaxGroup>(), "ItemSalesTaxGroupRet", "ItemGroupLine", "Brindlet: ItemSalesTaxGroups"},
      // Inside a block or a member line the error names the block or the lines.
      {std::make_shared<ItemService>(), "ItemServiceRet", "SalesOrPurchase><SalesDesc>x</SalesDesc></SalesOrPurchase><X",
       "Brindlet: itemSalesOrPurchase"},
      {std::make_shared<ItemGroup>(), "ItemGroupRet", "ItemGroupLine><Desc>x</Desc></ItemGroupLine><X",
       "Brindlet: itemGroupLines"},
  };
  for (const Case& c : cases) {
    // The closing tag is taken after the last '<' of the unknown text. Plain "Price" gives
    // Price>1</Price; the block case gives a SalesOrPurchase with an unknown SalesDesc inside,
    // then X>1</X.
    std::string xml = "<" + c.element + "><Name>A</Name><" + c.unknown + ">1</" +
                      c.unknown.substr(c.unknown.rfind('<') == std::string::npos ? 0 : c.unknown.rfind('<') + 1) + "></" +
                      c.element + ">";
    AutomationError e = RaisedBy([&] { c.item->FromDom(Element(xml)); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EB)) << xml;
    EXPECT_EQ(e.Source(), c.source) << xml;
    // Only the start of the description is fixed; the rest of the text is not compared.
    EXPECT_EQ(e.Description().rfind("Unknown Field: ", 0), 0u) << e.Description();
    // The Name read before the unknown element stays set. The state stays New, whereas a complete
    // read leaves it Clean, as the next test shows.
    EXPECT_EQ(c.item->Name(), "A") << "what came before stays read";
    EXPECT_EQ(c.item->ObjectState(), qoObjectStateNew) << xml;
  }
}

TEST(ItemReadingTest, HierarchicalKindsComputeTheirFullNameAndFlatKindsHaveNoParent) {
  ItemService s;
  // The FullName element says Elsewhere:Hammer, but FullName() is built from parent and name,
  // giving Tools:Hammer.
  s.FromDom(Element("<ItemServiceRet><ListID>L</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated><Name>Hammer</Name>"
                    "<FullName>Elsewhere:Hammer</FullName><ParentRef><FullName>Tools</FullName></ParentRef>"
                    "<Sublevel>1</Sublevel></ItemServiceRet>"));
  EXPECT_EQ(s.FullName(), "Tools:Hammer");
  EXPECT_EQ(s.CollectionKey(), "Tools:Hammer");
  EXPECT_EQ(s.ObjectState(), qoObjectStateClean);
  // The image keeps the full name and the times as read.
  std::string image = Written(s, Body::Image);
  EXPECT_NE(image.find("<TimeCreated>2002-10-23T14:05:00</TimeCreated>"), std::string::npos) << image;
  EXPECT_NE(image.find("<FullName>Elsewhere:Hammer</FullName>"), std::string::npos) << image;

  ItemPayment p;
  // A payment has no parent, so its full name is just its name and its sublevel is 0.
  p.FromDom(Element("<ItemPaymentRet><Name>Cash</Name></ItemPaymentRet>"));
  EXPECT_EQ(p.Parent(), "");
  EXPECT_EQ(p.Sublevel(), 0);
  EXPECT_EQ(p.FullName(), "Cash");
  // Children() still returns an empty collection rather than null, even though this kind reports
  // that it has no children.
  ASSERT_TRUE(p.Children());
  EXPECT_EQ(p.Children()->Count(), 0);
  EXPECT_FALSE(p.SupportsChildren());
  EXPECT_TRUE(ItemSubtotal().SupportsChildren()) << "flat, yet it says it supports children";
}

TEST(ItemReadingTest, ChoiceElementsSetTheirFlag) {
  struct Case {
    std::string children;
    Currency amount;
    bool percent;
  };
  const Case cases[] = {
      {"<DiscountRatePercent>5.5%</DiscountRatePercent>", C(5.5), true},
      {"<DiscountRate>25.00</DiscountRate>", C(25), false},
      {"", Currency(), true},  // neither element: the flag from creation
  };
  for (const Case& c : cases) {
    ItemDiscount d;
    d.FromDom(Element("<ItemDiscountRet><Name>D</Name>" + c.children + "</ItemDiscountRet>"));
    EXPECT_EQ(d.Amount(), c.amount) << c.children;
    EXPECT_EQ(d.AmountIsPercent(), c.percent) << c.children;
  }
  ItemOtherCharge o;
  // PricePercent inside the block sets the block's percent flag, and the amount is read without
  // the sign.
  o.FromDom(Element("<ItemOtherChargeRet><Name>Fee</Name><SalesOrPurchase><PricePercent>15%</PricePercent>"
                    "</SalesOrPurchase></ItemOtherChargeRet>"));
  EXPECT_TRUE(o.SalesCostIsPercent());
  EXPECT_EQ(o.SalesCost(), C(15));
  // With both elements present, Price comes last and leaves the flag off.
  o.FromDom(Element("<ItemOtherChargeRet><SalesOrPurchase><PricePercent>15</PricePercent><Price>2</Price>"
                    "</SalesOrPurchase></ItemOtherChargeRet>"));
  EXPECT_FALSE(o.SalesCostIsPercent());
}

TEST(ItemReadingTest, TaxRatesAndAverageCostsKeepEveryDecimalAndRefuseAnEmptyText) {
  ItemSalesTax t;
  t.FromDom(Element("<ItemSalesTaxRet><Name>City</Name><TaxRate>8.375</TaxRate></ItemSalesTaxRet>"));
  EXPECT_EQ(t.TaxRate(), C(8.375));
  EXPECT_NE(Written(t, Body::Image).find("<TaxRate>8.375</TaxRate>"), std::string::npos);
  // An empty TaxRate raises an error rather than reading as zero; the same holds for AverageCost
  // below.
  EXPECT_NE(RaisedBy([&] { t.FromDom(Element("<ItemSalesTaxRet><TaxRate></TaxRate></ItemSalesTaxRet>")); }).Number(), 0);
  ItemInventory v;
  EXPECT_NE(RaisedBy([&] { v.FromDom(Element("<ItemInventoryRet><AverageCost></AverageCost></ItemInventoryRet>")); })
                .Number(),
            0);
}

TEST(ItemReadingTest, ABlockIsReplacedByTheElementThatNamesIt) {
  ItemService s;
  // A SalesAndPurchase element swaps the service's block, so SalesOrPurchase() then returns null.
  s.FromDom(Element("<ItemServiceRet><Name>Plan</Name><SalesAndPurchase><SalesDesc>Sell</SalesDesc>"
                    "<SalesPrice>80</SalesPrice><PurchaseDesc>Buy</PurchaseDesc><PurchaseCost>50</PurchaseCost>"
                    "<ExpenseAccountRef><ListID>E-1</ListID><FullName>Subs</FullName></ExpenseAccountRef>"
                    "</SalesAndPurchase></ItemServiceRet>"));
  EXPECT_TRUE(s.HasSalesAndPurchase());
  EXPECT_FALSE(s.SalesOrPurchase());
  ASSERT_TRUE(s.SalesAndPurchase());
  EXPECT_EQ(s.SalesAndPurchase()->ObjectState(), qoObjectStateNew) << "a block's state stays New";
  EXPECT_EQ(s.SalesDescription(), "Sell");
  EXPECT_EQ(s.PurchaseDescription(), "Buy");
  // The item-level getters read through to the live block: SalesPrice becomes SalesCost.
  EXPECT_EQ(s.SalesCost(), C(80));
  EXPECT_EQ(s.PurchaseCost(), C(50));
  EXPECT_FALSE(s.SalesCostIsPercent());
  EXPECT_FALSE(s.ContainsExpenseAccount());
}

// A second answer for the same item brings a new block: nothing of the first one's may show,
// whether the first block object was ever asked for or not, and a block taken before the
// second read stays the caller's own.
TEST(ItemReadingTest, ARereadBlockKeepsNothingOfTheOneBefore) {
  const std::string first =
      "<ItemServiceRet><Name>Plan</Name><SalesOrPurchase><Desc>Old</Desc><PricePercent>9</PricePercent>"
      "<AccountRef><ListID>A-1</ListID><FullName>Income</FullName></AccountRef></SalesOrPurchase></ItemServiceRet>";
  const std::string second =
      "<ItemServiceRet><Name>Plan</Name><SalesOrPurchase><Price>4</Price></SalesOrPurchase></ItemServiceRet>";
  // Runs the same two reads twice: once without asking for the block in between, once holding on
  // to it.
  for (bool askedBetween : {false, true}) {
    SCOPED_TRACE(askedBetween ? "block asked for between the reads" : "block never asked for");
    ItemService s;
    s.FromDom(Element(first));
    Ref<itemSalesOrPurchase> before;
    if (askedBetween) {
      before = s.SalesOrPurchase();
      EXPECT_EQ(before->Description(), "Old");
    }
    s.FromDom(Element(second));
    auto block = s.SalesOrPurchase();
    ASSERT_TRUE(block);
    // The second answer has only a Price. Description, percent flag and account must all be back
    // at their defaults, not left over from the first read.
    EXPECT_EQ(block->Description(), "");
    EXPECT_EQ(block->Amount(), C(4));
    EXPECT_FALSE(block->AmountIsPercent());
    EXPECT_EQ(block->Account(), "");
    // The add body shows nothing from the first block; only the price is written.
    EXPECT_EQ(Written(*block, Body::Add), "<Price>4.00</Price>");
    EXPECT_EQ(s.SalesOrPurchase(), block) << "the block is made once";
    if (before) {
      // The block taken before the reread is a different object, and it still holds the old
      // description.
      EXPECT_NE(before, block);
      EXPECT_EQ(before->Description(), "Old");
    }
  }
}

// ---- setters and state ---------------------------------------------------------------

TEST(ItemStateTest, CreateOnlySettersRefuseAnItemFromThePackage) {
  struct Case {
    const char* what;
    Ref<ItemRecord> item;
    std::function<void(ItemRecord&)> set;
    std::string source;  // "" : stored freely
    std::string field = "";  // the field the refusal names
  };
  // The first six setters refuse an item marked as read from the package. The last five store
  // freely on the same kind of item.
  const Case cases[] = {
      {"inventory price", std::make_shared<ItemInventory>(),
       [](ItemRecord& r) { static_cast<ItemInventory&>(r).SalesPrice(C(1)); }, "ItemInventory", "SalesPrice"},
      {"non-inventory tax code", std::make_shared<ItemNonInventory>(),
       [](ItemRecord& r) { static_cast<ItemNonInventory&>(r).SalesTaxCode("Tax"); }, "ItemNonInventory",
       "SalesTaxCode"},
      {"other charge block switch", std::make_shared<ItemOtherCharge>(),
       [](ItemRecord& r) { static_cast<ItemOtherCharge&>(r).HasSalesAndPurchase(true); }, "ItemOtherCharge",
       "HasSalesAndPurchase"},
      {"group description", std::make_shared<ItemGroup>(),
       [](ItemRecord& r) { static_cast<ItemGroup&>(r).Description("x"); }, "ItemGroup", "Description"},
      {"discount account", std::make_shared<ItemDiscount>(),
       [](ItemRecord& r) { static_cast<ItemDiscount&>(r).Account("x"); }, "ItemDiscount", "Account"},
      {"payment method", std::make_shared<ItemPayment>(),
       [](ItemRecord& r) { static_cast<ItemPayment&>(r).PaymentMethod("x"); }, "ItemPayment", "PaymentMethod"},
      {"service tax code", std::make_shared<ItemService>(),
       [](ItemRecord& r) { static_cast<ItemService&>(r).SalesTaxCode("Tax"); }, ""},
      {"discount amount", std::make_shared<ItemDiscount>(),
       [](ItemRecord& r) { static_cast<ItemDiscount&>(r).Amount(C(3)); }, ""},
      {"subtotal description", std::make_shared<ItemSubtotal>(),
       [](ItemRecord& r) { static_cast<ItemSubtotal&>(r).Description("x"); }, ""},
      {"sales tax rate", std::make_shared<ItemSalesTax>(),
       [](ItemRecord& r) { static_cast<ItemSalesTax&>(r).TaxRate(C(1)); }, ""},
      {"user data", std::make_shared<ItemInventory>(), [](ItemRecord& r) { r.UserData(Variant(1)); }, ""},
  };
  for (const Case& c : cases) {
    // Marks each item Clean as though it had come from the package.
    c.item->ObjectState(qoObjectStateClean);
    AutomationError e = RaisedBy([&] { c.set(*c.item); });
    if (c.source.empty()) {
      EXPECT_EQ(e.Number(), 0) << c.what;
    } else {
      // The refusal number here differs from the one used for modify and unknown-field errors.
      EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EA)) << c.what;
      EXPECT_EQ(e.Source(), c.source) << c.what;
      // NewOnlyRefusal builds the expected text from the name of the refused field.
      EXPECT_EQ(e.Description(), testing::NewOnlyRefusal(c.field)) << c.what;
    }
    // The state stays Clean after a refusal, and also after a setter that stored its value.
    EXPECT_EQ(c.item->ObjectState(), qoObjectStateClean) << c.what;
  }
  // A refused switch leaves the live block.
  ItemOtherCharge o;
  o.SalesOrPurchase()->Description("kept");
  o.ObjectState(qoObjectStateClean);
  // The refused switch to the other block form leaves the existing block and its description in
  // place.
  RaisedBy([&] { o.HasSalesAndPurchase(true); });
  EXPECT_EQ(o.SalesOrPurchase()->Description(), "kept");
}

TEST(ItemStateTest, SwitchingBlocksLosesWhatTheOldBlockHeld) {
  ItemOtherCharge o;
  auto b = o.SalesOrPurchase();
  b->Description("Fee");
  b->Amount(C(4));
  b->AmountIsPercent(true);
  b->Account("Income");
  o.HasSalesAndPurchase(true);
  // Switching to the other form and back gives a fresh block: only the default Price 0.00 is
  // written, and the description, amount, flag and account are gone.
  o.HasSalesAndPurchase(false);
  EXPECT_EQ(Written(*o.SalesOrPurchase(), Body::Add), "<Price>0.00</Price>");
}

TEST(ItemStateTest, ANewReferenceNameDropsTheIdentifierReadWithTheOldOne) {
  ItemService s;
  s.FromDom(Element("<ItemServiceRet><Name>S</Name><SalesOrPurchase><AccountRef><ListID>A-1</ListID>"
                    "<FullName>Old</FullName></AccountRef></SalesOrPurchase></ItemServiceRet>"));
  auto block = s.SalesOrPurchase();
  // Setting the same name again keeps the identifier A-1 that was read with it.
  block->Account("Old");
  EXPECT_EQ(RecordTestAccess::RefField(*block, itemSalesOrPurchase::kAccount)->ListID(), "A-1")
      << "the same name keeps it";
  block->Account("New");
  // A different name drops A-1, so the add body sends the reference by FullName only.
  EXPECT_EQ(Written(*block, Body::Add), "<Price>0.00</Price><AccountRef><FullName>New</FullName></AccountRef>");

  ItemSalesTax t;
  t.FromDom(Element("<ItemSalesTaxRet><Name>T</Name><TaxRate>1</TaxRate>"
                    "<TaxVendorRef><ListID>V-1</ListID><FullName>Old</FullName></TaxVendorRef></ItemSalesTaxRet>"));
  // The same rule holds for a sales tax's vendor: the identifier V-1 is cleared.
  t.Vendor("New");
  EXPECT_EQ(RecordTestAccess::RefField(t, ItemSalesTax::kVendor)->ListID(), "");
}

TEST(ItemStateTest, TheSubtotalRecordsItsNameEntriesInItsOwnForm) {
  struct Case {
    std::string name, entries;
  };
  // Each entry reads number|field|text|key, and entries are joined by ';'. A 31-character name
  // passes, while 32 characters gives the length entry.
  const Case cases[] = {{"", "00000000|Name|Name must be entered|0"},
                        {std::string(31, 's'), ""},
                        {std::string(32, 's'), "00000000|Name|Name length cannot exceed 31|0"}};
  for (const Case& c : cases) {
    ItemSubtotal s;
    RecordTestAccess::StoreText(s, kFieldName, c.name);
    // Validate returns true exactly when no entry was recorded.
    EXPECT_EQ(s.Validate(), c.entries.empty());
    EXPECT_EQ(Entries(*s.Errors()), c.entries);
    if (!c.entries.empty()) {
      // The entry's key is "0".
      EXPECT_EQ(s.Errors()->Item(Variant(1))->Key(), "0");
    }
  }
}

TEST(ItemStateTest, SalesTaxGroupsCheckTheirMembersQuantitiesAndRefuseToBeEmpty) {
  ItemSalesTaxGroup g;
  RecordTestAccess::StoreText(g, kFieldName, "Ohio");
  // With no member lines the group fails validation with a single entry.
  EXPECT_FALSE(g.Validate());
  EXPECT_EQ(Entries(*g.Errors()), "80040454|GroupLines|A sales tax group must have at least one member");
  g.GroupLines()->Add(C(1), "State");
  g.GroupLines()->Add(C(2), "City");
  g.GroupLines()->Add(C(0), "County");
  EXPECT_FALSE(g.Validate());
  // A member line is named by its place in the group's lines, as every line is.
  EXPECT_EQ(Entries(*g.Errors()),
            "8004044F|GroupLines(2).Quantity|Quantity must be 1 for sales tax group lines;"
            "8004044F|GroupLines(3).Quantity|Quantity must be 1 for sales tax group lines");
}

// ---- group lines ---------------------------------------------------------------------

TEST(ItemGroupLinesTest, LinesAreReachedByPositionOnly) {
  itemGroupLines lines;
  Ref<itemGroupLine> hammer = lines.Add(C(2), "Hammer");
  EXPECT_EQ(hammer->Item(), "Hammer");
  EXPECT_EQ(hammer->Quantity(), C(2));
  EXPECT_EQ(lines.Count(), 1);
  // Positions start at 1.
  EXPECT_EQ(lines.Item(Variant(1)), hammer);
  EXPECT_TRUE(lines.ItemExists(Variant(1)));
  // A name is not a key: lines can only be found by number.
  EXPECT_FALSE(lines.ItemExists(Variant("Hammer")));
  EXPECT_FALSE(lines.ItemExists(Variant(2)));
  // Asking for a position past the end raises an error.
  EXPECT_NE(RaisedBy([&] { lines.Item(Variant(2)); }).Number(), 0);
  lines.Add(C(1), "Saw");
  lines.Add(C(1), "Nails");
  lines.Remove(Variant(1));
  EXPECT_EQ(lines.Count(), 2);
  EXPECT_EQ(lines.Item(Variant(1))->Item(), "Saw");

  hammer->Errors()->Add(1, "a", "b");
  // Validating a line clears the errors it held beforehand and reports success.
  EXPECT_TRUE(lines.Validate(*hammer));
  EXPECT_EQ(hammer->Errors()->Count(), 0);
}

TEST(ItemGroupLinesTest, AParsedGroupKeepsBothIdentifiersButWritesTheNameOnly) {
  ItemGroup g;
  const std::string ret =
      "<ItemGroupRet><ListID>G-1</ListID><Name>Kit</Name><IsPrintItemsInGroup>true</IsPrintItemsInGroup>"
      "<ItemGroupLine><ItemRef><ListID>I-1</ListID><FullName>Hammer</FullName></ItemRef><Quantity>1.5</Quantity>"
      "</ItemGroupLine><ItemGroupLine><ItemRef><ListID>I-2</ListID><FullName>Nails</FullName></ItemRef>"
      "</ItemGroupLine></ItemGroupRet>";
  g.FromDom(Element(ret));
  // Reading the same answer a second time replaces the lines instead of appending to them, so the
  // count stays 2.
  g.FromDom(Element(ret));  // read again, as after a commit: the members do not double
  ASSERT_EQ(g.GroupLines()->Count(), 2);
  auto first = g.GroupLines()->Item(Variant(1));
  // A line keeps the ListID it was read with, even though the add below writes only the name.
  EXPECT_EQ(first->ItemRef()->ListID(), "I-1");
  EXPECT_EQ(first->Item(), "Hammer");
  EXPECT_TRUE(g.PrintItemsInGroup());
  std::string add = Written(g, Body::Add);
  // Quantity 1.5 is written as 0000001.5000. The second line had no Quantity element and is
  // written without one.
  EXPECT_NE(add.find("<ItemGroupLine><ItemRef><FullName>Hammer</FullName></ItemRef><Quantity>0000001.5000</Quantity>"
                     "</ItemGroupLine><ItemGroupLine><ItemRef><FullName>Nails</FullName></ItemRef></ItemGroupLine>"),
            std::string::npos)
      << add;

  ItemSalesTaxGroup t;
  const std::string taxRet =
      "<ItemSalesTaxGroupRet><Name>Ohio</Name><ItemSalesTaxRef><ListID>T-1</ListID><FullName>State</FullName>"
      "</ItemSalesTaxRef><ItemSalesTaxRef><FullName>City</FullName></ItemSalesTaxRef><ItemSalesTaxRef>"
      "<FullName>County</FullName></ItemSalesTaxRef></ItemSalesTaxGroupRet>";
  t.FromDom(Element(taxRet));
  t.FromDom(Element(taxRet));
  ASSERT_EQ(t.GroupLines()->Count(), 3);
  // A tax group member gets quantity 1 though none was read, and its ListID T-1 is not kept.
  EXPECT_EQ(t.GroupLines()->Item(Variant(1))->Quantity(), C(1));
  EXPECT_EQ(t.GroupLines()->Item(Variant(1))->ItemRef()->ListID(), "") << "members are kept by name only";
  EXPECT_EQ(t.GroupLines()->Item(Variant(3))->Item(), "County");
  // ContainsTax finds a member's name and also the group's own name, and the comparison is
  // case-sensitive.
  EXPECT_TRUE(t.ContainsTax("City"));
  EXPECT_TRUE(t.ContainsTax("Ohio"));
  EXPECT_FALSE(t.ContainsTax("ohio"));
}

// ---- arithmetic ------------------------------------------------------------------------

TEST(ItemTaxTest, ASalesTaxKeepsFourDecimals) {
  struct Case {
    double rate, amount, tax;
  };
  // Tax is rate/100 × amount, kept to four decimals. For example, 8.375% of 10 is 0.8375, and
  // 3.3203% of 215.47 is 7.15425041, which is expected as 7.1542, so the fifth digit does not
  // round it up.
  const Case cases[] = {{7.25, 100, 7.25}, {8.375, 10, 0.8375}, {3.3203, 215.47, 7.1542}, {0, 99, 0}};
  for (const Case& c : cases) {
    ItemSalesTax t;
    t.TaxRate(C(c.rate));
    EXPECT_EQ(t.CalculateTax(C(c.amount)), C(c.tax)) << c.rate << "% of " << c.amount;
    EXPECT_FALSE(t.IsGroup());
  }
  ItemSalesTax t;
  RecordTestAccess::StoreText(t, kFieldName, "City tax");
  // A single tax matches only its own name, with exact letter case.
  EXPECT_FALSE(t.ContainsTax("City Tax"));
  EXPECT_TRUE(t.ContainsTax("City tax"));
  // A sales tax reports its sales cost as a percentage.
  EXPECT_TRUE(t.SalesCostIsPercent());
}

}  // namespace
}  // namespace brindlet

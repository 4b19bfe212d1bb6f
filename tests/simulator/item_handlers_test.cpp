// The package's item list as the library reaches it: the query over all kinds and the ten
// kind queries, the ten adds with their blocks and member lists, the subtotal's modify and
// the deletes, against the sample company's items.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "simulator/company_store.h"
#include "tests/simulator/request_test_base.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;

const std::vector<std::string> kItemKinds = {"ItemService",  "ItemInventory", "ItemNonInventory", "ItemOtherCharge",
                                             "ItemSubtotal", "ItemGroup",     "ItemDiscount",     "ItemPayment",
                                             "ItemSalesTax", "ItemSalesTaxGroup"};
// The five kinds whose answered records carry FullName and Sublevel and may carry ParentRef. The
// other five answer Name only, as the element lists in the add cases also show.
const std::vector<std::string> kHierarchical = {"ItemService", "ItemInventory", "ItemNonInventory", "ItemOtherCharge",
                                                "ItemDiscount"};

// The sample company's items, active and inactive, in the order the query over all kinds
// answers them: kind by kind, each kind in file order.
const std::vector<std::string> kAllItems = {
    "Labor", "Labor:Framing", "Labor:Finish Carpentry", "Subcontracted Electrical", "Design Consultation",
    "Lumber", "Lumber:2x4 Stud", "Lumber:Plywood Sheet", "Cabinet Hardware", "Light Fixture", "Equipment Rental",
    "Materials Markup", "Subtotal", "Deck Framing Kit", "Repeat Client", "Promotions", "Promotions:Spring Special",
    "Deposit", "Ohio Sales Tax", "Geauga County Tax", "Middlefield City Tax", "Geauga County Combined",
    "Middlefield Combined"};

// Takes the list by value, so kAllItems itself is never changed. std::erase drops every equal
// entry, and a name that is absent leaves the copy as it was. Example: Without(kAllItems, "Design
// Consultation") gives the 22 active items that the default query answers.
std::vector<std::string> Without(std::vector<std::string> names, const std::string& name) {
  std::erase(names, name);
  return names;
}

// gtest runs SetUp before each test, so every test starts from a freshly opened sample company.
// Adds and deletes in one test never reach another.
class ItemHandlersTest : public RequestTestBase {
 protected:
  // Opening at kNow fixes the clock, so assigned times and edit sequences can be checked exactly.
  // The subtotal modify test moves the clock on.
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }

  // An add request of `kind` holding `body`; answers the response.
  pugi::xml_node Add(const std::string& kind, const std::string& body) {
    // For kind "ItemSubtotal" and body "<Name>X</Name>" this sends <ItemSubtotalAddRq requestID =
    // "1"><ItemSubtotalAdd><Name>X</Name></ItemSubtotalAdd></ItemSubtotalAddRq>. The body is
    // pasted in as it is, so it must already be well-formed XML, with & written as &amp;.
    return Send("<" + kind + "AddRq requestID = \"1\"><" + kind + "Add>" + body + "</" + kind + "Add></" + kind +
                "AddRq>");
  }

  // Asks for ActiveStatus All, so inactive items such as Design Consultation are counted too.
  // Tests compare this against kAllItems to see what an add, refusal or delete left behind.
  std::vector<std::string> AllItemNames() {
    return Names(Send("<ItemQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemQueryRq>"));
  }
};

// ---- queries ----

TEST_F(ItemHandlersTest, QueriesOverAllKindsAndOfOneKindTakeTheListFilters) {
  // The expected names form one whole vector, so both their order and their count must match.
  struct Case {
    std::string request;
    int status;
    std::vector<std::string> names;
  };
  // Status 1 with no names means a filter matched nothing, while 500 means a named record was not
  // found. With no ActiveStatus the query answers active items only. MaxReturned cuts the answer
  // in all-kinds order. The name range compares without case, so "Materials Markup" (m after l)
  // falls outside it while "Light Fixture" falls inside. In the inventory range, "Lumber" sorts
  // before "Lumber:" and is left out. "Labor" exists only as a service, so the inventory query
  // naming it gets 500.
  const Case cases[] = {
      {"<ItemQueryRq requestID = \"1\"></ItemQueryRq>", 0, Without(kAllItems, "Design Consultation")},
      {"<ItemQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemQueryRq>", 0, kAllItems},
      {"<ItemQueryRq requestID = \"1\"><ActiveStatus>InactiveOnly</ActiveStatus></ItemQueryRq>", 0,
       {"Design Consultation"}},
      {"<ItemQueryRq><MaxReturned>2</MaxReturned><ActiveStatus>All</ActiveStatus></ItemQueryRq>", 0,
       {"Labor", "Labor:Framing"}},
      // Full names across kinds, letter case ignored: services, inventory parts, then the rest.
      {"<ItemQueryRq><NameRangeFilter><FromName>l</FromName><ToName>LUMBER:Z</ToName></NameRangeFilter></ItemQueryRq>",
       0,
       {"Labor", "Labor:Framing", "Labor:Finish Carpentry", "Lumber", "Lumber:2x4 Stud", "Lumber:Plywood Sheet",
        "Light Fixture"}},
      {"<ItemQueryRq><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>TAX</Name></NameFilter></ItemQueryRq>",
       0, {"Ohio Sales Tax", "Geauga County Tax", "Middlefield City Tax"}},
      {"<ItemQueryRq><NameFilter><MatchCriterion>EndsWith</MatchCriterion><Name>combined</Name></NameFilter>"
       "</ItemQueryRq>",
       0, {"Geauga County Combined", "Middlefield Combined"}},
      {"<ItemQueryRq><FromModifiedDate>2002-10-01</FromModifiedDate><ToModifiedDate>2002-10-31</ToModifiedDate>"
       "</ItemQueryRq>",
       1, {}},
      // Named records come in the order named, of whatever kind.
      {"<ItemQueryRq requestID = \"1\"><FullName>subtotal</FullName></ItemQueryRq>", 0, {"Subtotal"}},
      {"<ItemQueryRq><FullName>Lumber:2x4 Stud</FullName><FullName>Deposit</FullName></ItemQueryRq>", 0,
       {"Lumber:2x4 Stud", "Deposit"}},
      {"<ItemQueryRq requestID = \"1\"><ListID>80000012-1033412765</ListID></ItemQueryRq>", 0, {"Ohio Sales Tax"}},
      {"<ItemQueryRq requestID = \"1\"><FullName>Nothing Like It</FullName></ItemQueryRq>", 500, {}},
      // A kind's own query holds that kind only.
      {"<ItemServiceQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemServiceQueryRq>", 0,
       {"Labor", "Labor:Framing", "Labor:Finish Carpentry", "Subcontracted Electrical", "Design Consultation"}},
      {"<ItemDiscountQueryRq><NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>promo</Name></NameFilter>"
       "</ItemDiscountQueryRq>",
       0, {"Promotions", "Promotions:Spring Special"}},
      {"<ItemInventoryQueryRq><MaxReturned>1</MaxReturned><NameRangeFilter><FromName>Lumber:</FromName>"
       "<ToName></ToName></NameRangeFilter></ItemInventoryQueryRq>",
       0, {"Lumber:2x4 Stud"}},
      {"<ItemSalesTaxGroupQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></ItemSalesTaxGroupQueryRq>",
       0, {"Geauga County Combined", "Middlefield Combined"}},
      {"<ItemInventoryQueryRq requestID = \"1\"><FullName>Labor</FullName></ItemInventoryQueryRq>", 500, {}},
      {"<ItemPaymentQueryRq><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>x</Name></NameFilter>"
       "</ItemPaymentQueryRq>",
       1, {}},
  };
  // All cases run against one opened company. That holds only because every request here is a
  // query that changes nothing.
  for (const Case& c : cases) {
    pugi::xml_node rs = Send(c.request);
    // The request and the package's message are printed only when a status differs.
    EXPECT_EQ(StatusOf(rs), c.status) << c.request << ": " << MessageOf(rs);
    EXPECT_EQ(Names(rs), c.names) << c.request;
  }
}

// Flat kinds carry no hierarchy elements; every record answered is in the package's element
// order, which the published schema checks for the response as a whole.
TEST_F(ItemHandlersTest, EachKindAnswersInItsOwnRecordElementAndOrder) {
  // Every child of the answer is one record, named after its kind with "Ret" appended.
  pugi::xml_node rs = Send("<ItemQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemQueryRq>");
  std::vector<std::string> kinds;
  for (pugi::xml_node record : rs.children()) {
    std::string kind = record.name();
    // Drops the three-letter suffix, for example "ItemServiceRet" becomes "ItemService". This
    // needs every child name to end in "Ret".
    kind.resize(kind.size() - 3);  // "Ret"
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
    const bool hierarchical = std::find(kHierarchical.begin(), kHierarchical.end(), kind) != kHierarchical.end();
    // FullName and Sublevel must both be present exactly when the kind is hierarchical, and both
    // absent otherwise.
    for (const char* element : {"FullName", "Sublevel"})
      EXPECT_EQ(static_cast<bool>(record.child(element)), hierarchical) << NameOf(record) << " " << element;
    // ParentRef is checked only on flat kinds, because a top-level item of a hierarchical kind has
    // no ParentRef either.
    if (!hierarchical) {
      EXPECT_FALSE(record.child("ParentRef")) << NameOf(record);
    }
  }
  // Passing shows that each kind answered at least one record and that the kinds came in list
  // order.
  EXPECT_EQ(kinds, kItemKinds);

  // When the schema check is not available the test skips it. An empty string from Validate is
  // what the test takes as a pass.
  test_support::WireCheck& check = test_support::WireCheck::Instance();
  if (check.Available()) {
    EXPECT_EQ(check.Validate(lastAnswer_), "");
  }
}

// Every reference an item of the sample company holds, in its blocks and member lists too,
// names a record on file by its ListID and full name.
TEST(SampleCompanyItemsTest, ReferencesNameRecordsOnFile) {
  // Loads the store directly with no request in between, so this checks only the sample file's own
  // contents.
  auto company = CompanyStore::Load(Package::SampleCompanyFile());
  const std::vector<std::string> kinds = company->Kinds();
  // A Ref element does not say which kind it points at, so every kind is searched. The first match
  // is returned; otherwise an empty node comes back, which tests false.
  auto find = [&](const std::string& listID) {
    for (const std::string& kind : kinds)
      if (pugi::xml_node r = company->FindByListID(kind, listID)) return r;
    return pugi::xml_node();
  };
  int references = 0;
  // std::function lets the lambda call itself. An element whose name ends in "Ref" counts as a
  // reference and is not descended into; any other element is walked. The size check keeps a bare
  // "Ref" out. The item's name is passed down only for failure messages.
  std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node node, const std::string& item) {
    for (pugi::xml_node e : node.children()) {
      const std::string name = e.name();
      if (name.size() > 3 && name.compare(name.size() - 3, 3, "Ref") == 0) {
        ++references;
        pugi::xml_node target = find(e.child_value("ListID"));
        // A fatal assertion inside a void lambda returns from that call of walk only. The rest of
        // the walk goes on and the test is still marked failed.
        ASSERT_TRUE(target) << item << " " << name << " " << e.child_value("ListID");
        // Both keys must agree: the record found by ListID must carry exactly the FullName the
        // reference gives.
        EXPECT_EQ(NameOf(target), e.child_value("FullName")) << item << " " << name;
      } else {
        walk(e, item);
      }
    }
  };
  // Count above zero for each kind means every kind has records to walk. Each kind's records are
  // visited from First through their next siblings.
  for (const std::string& kind : kItemKinds) {
    EXPECT_GT(company->Count(kind), 0u) << kind;
    for (pugi::xml_node r = company->First(kind); r; r = r.next_sibling()) walk(r, NameOf(r));
  }
  // The lower bound stops the test from passing merely because the walk found no references at
  // all.
  EXPECT_GT(references, 40);
}

// ---- adds ----

TEST_F(ItemHandlersTest, AddsOfEveryKindStoreTheirBlocksAndResolveTheirReferences) {
  // The four leading elements the store assigns are checked apart from the rest. Paths are read
  // with first_element_by_path.
  struct Case {
    const char* kind;
    std::string body;
    std::vector<std::string> elements;  // of the answered record after the four assigned ones
    std::vector<std::pair<const char*, const char*>> values;  // by path in the answered record
  };
  // Only the inventory case uses this fragment, spliced into its body.
  const std::string accounts = "<IncomeAccountRef><FullName>Construction Income:Materials Income</FullName>"
                               "</IncomeAccountRef>";
  // The service's parent is given as "labor" and resolves regardless of case, giving
  // "Labor:Roofing" at Sublevel 1. FullName and Sublevel are not sent but appear in the answer.
  // For the inventory part, AverageCost 5.75 is TotalValue 575.00 divided by QuantityOnHand 100.
  // "0000050.0000" answers as "50", and QuantityOnOrder "0" is added. A payment method given as
  // "visa" answers as "Visa", and an account given as "job expenses" answers as "Job Expenses".
  const Case cases[] = {
      {"ItemService",
       "<Name>Roofing</Name><IsActive>true</IsActive><ParentRef><FullName>labor</FullName></ParentRef>"
       "<SalesTaxCodeRef><FullName>Non</FullName></SalesTaxCodeRef><SalesOrPurchase><Desc>Roofing labor</Desc>"
       "<Price>70.00</Price><AccountRef><FullName>Construction Income:Labor Income</FullName></AccountRef>"
       "</SalesOrPurchase>",
       {"Name", "FullName", "IsActive", "ParentRef", "Sublevel", "SalesTaxCodeRef", "SalesOrPurchase"},
       {{"FullName", "Labor:Roofing"},
        {"Sublevel", "1"},
        {"ParentRef/ListID", "80000061-1033416000"},
        {"SalesTaxCodeRef/ListID", "80000002-1033412758"},
        {"SalesOrPurchase/Desc", "Roofing labor"},
        {"SalesOrPurchase/Price", "70.00"},
        {"SalesOrPurchase/AccountRef/ListID", "80000032-1033412760"},
        {"SalesOrPurchase/AccountRef/FullName", "Construction Income:Labor Income"}}},
      // A block's reference given by ListID gets its full name, and the other way round.
      {"ItemNonInventory",
       "<Name>Door Hinge</Name><IsActive>true</IsActive><SalesAndPurchase><SalesDesc>Hinge</SalesDesc>"
       "<SalesPrice>4.00</SalesPrice><IncomeAccountRef><ListID>80000033-1033412760</ListID></IncomeAccountRef>"
       "<PurchaseDesc>Hinge, bulk</PurchaseDesc><PurchaseCost>1.25</PurchaseCost><ExpenseAccountRef>"
       "<FullName>job expenses</FullName></ExpenseAccountRef><PrefVendorRef><FullName>Allied Lumber Supply"
       "</FullName></PrefVendorRef></SalesAndPurchase>",
       {"Name", "FullName", "IsActive", "Sublevel", "SalesAndPurchase"},
       {{"FullName", "Door Hinge"},
        {"Sublevel", "0"},
        {"SalesAndPurchase/IncomeAccountRef/FullName", "Construction Income:Materials Income"},
        {"SalesAndPurchase/ExpenseAccountRef/ListID", "80000035-1033412760"},
        {"SalesAndPurchase/ExpenseAccountRef/FullName", "Job Expenses"},
        {"SalesAndPurchase/PrefVendorRef/ListID", "80000121-1033414000"},
        {"SalesAndPurchase/PurchaseCost", "1.25"}}},
      {"ItemOtherCharge",
       "<Name>Fuel Surcharge</Name><IsActive>false</IsActive><SalesOrPurchase><PricePercent>3.50</PricePercent>"
       "<AccountRef><FullName>Construction Income</FullName></AccountRef></SalesOrPurchase>",
       {"Name", "FullName", "IsActive", "Sublevel", "SalesOrPurchase"},
       {{"IsActive", "false"}, {"SalesOrPurchase/PricePercent", "3.50"}}},
      // The opening value and date are not part of the record; the average cost comes of them.
      {"ItemInventory",
       "<Name>Cedar Board</Name><IsActive>true</IsActive><ParentRef><FullName>Lumber</FullName></ParentRef>"
       "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef><SalesDesc>Cedar 1x6</SalesDesc>"
       "<SalesPrice>9.00</SalesPrice>" +
           accounts +
           "<PurchaseDesc></PurchaseDesc><PurchaseCost>6.00</PurchaseCost><COGSAccountRef><FullName>Cost of Goods Sold"
           "</FullName></COGSAccountRef><AssetAccountRef><FullName>Inventory Asset</FullName></AssetAccountRef>"
           "<ReorderPoint>0000050.0000</ReorderPoint><QuantityOnHand>0000100.0000</QuantityOnHand>"
           "<TotalValue>575.00</TotalValue><InventoryDate>2002-10-01</InventoryDate>",
       {"Name", "FullName", "IsActive", "ParentRef", "Sublevel", "SalesTaxCodeRef", "SalesDesc", "SalesPrice",
        "IncomeAccountRef", "PurchaseDesc", "PurchaseCost", "COGSAccountRef", "AssetAccountRef", "ReorderPoint",
        "QuantityOnHand", "AverageCost", "QuantityOnOrder"},
       {{"FullName", "Lumber:Cedar Board"},
        {"COGSAccountRef/ListID", "80000034-1033412760"},
        {"AssetAccountRef/ListID", "80000026-1033412760"},
        {"ReorderPoint", "50"},
        {"QuantityOnHand", "100"},
        {"AverageCost", "5.75"},
        {"QuantityOnOrder", "0"}}},
      {"ItemSubtotal", "<Name>Materials Subtotal</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>",
       {"Name", "IsActive", "ItemDesc"},
       {{"Name", "Materials Subtotal"}}},
      {"ItemGroup",
       "<Name>Shed Kit</Name><IsActive>true</IsActive><ItemDesc>Garden shed</ItemDesc>"
       "<IsPrintItemsInGroup>false</IsPrintItemsInGroup><ItemGroupLine><ItemRef><FullName>Lumber:2x4 Stud"
       "</FullName></ItemRef><Quantity>0000024.5000</Quantity></ItemGroupLine>",
       {"Name", "IsActive", "ItemDesc", "IsPrintItemsInGroup", "ItemGroupLine"},
       {{"ItemGroupLine/ItemRef/ListID", "80000072-1033416360"}, {"ItemGroupLine/Quantity", "24.5"}}},
      {"ItemDiscount",
       "<Name>Fall Special</Name><IsActive>true</IsActive><ParentRef><FullName>Promotions</FullName></ParentRef>"
       "<ItemDesc>Fall special</ItemDesc><DiscountRate>25.00</DiscountRate><AccountRef><FullName>"
       "Construction Income</FullName></AccountRef>",
       {"Name", "FullName", "IsActive", "ParentRef", "Sublevel", "ItemDesc", "DiscountRate", "AccountRef"},
       {{"FullName", "Promotions:Fall Special"}, {"DiscountRate", "25.00"}, {"AccountRef/ListID", "80000031-1033412760"}}},
      {"ItemPayment",
       "<Name>Card Payment</Name><IsActive>true</IsActive><ItemDesc></ItemDesc><DepositToAccountRef><ListID>"
       "80000027-1033412760</ListID></DepositToAccountRef><PaymentMethodRef><FullName>visa</FullName>"
       "</PaymentMethodRef>",
       {"Name", "IsActive", "ItemDesc", "DepositToAccountRef", "PaymentMethodRef"},
       {{"DepositToAccountRef/FullName", "Undeposited Funds"}, {"PaymentMethodRef/FullName", "Visa"}}},
      // A rate keeps all its decimals.
      {"ItemSalesTax",
       "<Name>Lake County Tax</Name><IsActive>true</IsActive><ItemDesc>Lake County</ItemDesc>"
       "<TaxRate>8.375</TaxRate><TaxVendorRef><FullName>Keller Concrete &amp; Masonry</FullName></TaxVendorRef>",
       {"Name", "IsActive", "ItemDesc", "TaxRate", "TaxVendorRef"},
       {{"TaxRate", "8.375"}, {"TaxVendorRef/ListID", "80000122-1033414060"}}},
      {"ItemSalesTaxGroup",
       "<Name>Ohio Only</Name><IsActive>true</IsActive><ItemDesc></ItemDesc><ItemSalesTaxRef><FullName>"
       "Ohio Sales Tax</FullName></ItemSalesTaxRef>",
       {"Name", "IsActive", "ItemDesc", "ItemSalesTaxRef"},
       {{"ItemSalesTaxRef/ListID", "80000012-1033412765"}}},
  };
  // The adds run one after another on one company, so their names are all distinct and later cases
  // see the earlier records.
  for (const Case& c : cases) {
    const std::string kind = c.kind;
    pugi::xml_node rs = Add(kind, c.body);
    // A failed add stops the test, because the checks that follow read the returned record.
    ASSERT_EQ(StatusOf(rs), 0) << kind << ": " << MessageOf(rs);
    pugi::xml_node record = rs.child((kind + "Ret").c_str());
    ASSERT_TRUE(record) << kind;
    std::vector<std::string> elements = ElementNames(record);
    // This guard makes elements.begin() + 4 valid for the two comparisons below.
    ASSERT_GE(elements.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(elements.begin(), elements.begin() + 4),
              (std::vector<std::string>{"ListID", "TimeCreated", "TimeModified", "EditSequence"}));
    EXPECT_EQ(std::vector<std::string>(elements.begin() + 4, elements.end()), c.elements) << kind;
    // A missing path yields an empty node whose text reads as "", so the check fails instead of
    // crashing.
    for (const auto& [path, value] : c.values)
      EXPECT_STREQ(record.first_element_by_path(path).text().get(), value) << kind << " " << path;

    // Kept: the query over all kinds finds it among the items changed since the clock's day,
    // which no item of the sample company was.
    const std::string fullName = NameOf(record);
    // 2002-10-07 is kNow's day. Each pass should find its own new record among the items changed
    // since then.
    rs = Send("<ItemQueryRq requestID = \"2\"><ActiveStatus>All</ActiveStatus>"
              "<FromModifiedDate>2002-10-07</FromModifiedDate></ItemQueryRq>");
    const std::vector<std::string> changed = Names(rs);
    EXPECT_NE(std::find(changed.begin(), changed.end(), fullName), changed.end()) << kind;
  }
  // 23 sample items plus the 10 added give 33.
  EXPECT_EQ(AllItemNames().size(), kAllItems.size() + std::size(cases));
}

// A group's lines and a sales tax group's members stay in the order given, each resolved.
TEST_F(ItemHandlersTest, RepeatedMembersKeepTheirOrder) {
  // Three lines are sent; the middle one has no Quantity.
  pugi::xml_node rs = Add("ItemGroup",
                          "<Name>Porch Kit</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>"
                          "<IsPrintItemsInGroup>true</IsPrintItemsInGroup>"
                          "<ItemGroupLine><ItemRef><FullName>Labor:Framing</FullName></ItemRef>"
                          "<Quantity>0000008.0000</Quantity></ItemGroupLine>"
                          "<ItemGroupLine><ItemRef><FullName>Lumber:Plywood Sheet</FullName></ItemRef></ItemGroupLine>"
                          "<ItemGroupLine><ItemRef><FullName>Deck Framing Kit</FullName></ItemRef>"
                          "<Quantity>0000001.0000</Quantity></ItemGroupLine>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  std::vector<std::string> members, quantities;
  for (pugi::xml_node line : rs.child("ItemGroupRet").children("ItemGroupLine")) {
    members.push_back(line.child("ItemRef").child_value("FullName"));
    quantities.push_back(line.child_value("Quantity"));
    // Each line was given only a FullName, yet the answer carries a ListID for each.
    EXPECT_FALSE(std::string(line.child("ItemRef").child_value("ListID")).empty());
  }
  EXPECT_EQ(members, (std::vector<std::string>{"Labor:Framing", "Lumber:Plywood Sheet", "Deck Framing Kit"}));
  // "0000008.0000" answers as "8". The line sent without a Quantity reads as "", since child_value
  // of a missing child is empty.
  EXPECT_EQ(quantities, (std::vector<std::string>{"8", "", "1"}));

  // The first member is given by name and the second by ListID. The query cases map that ListID to
  // "Ohio Sales Tax".
  rs = Add("ItemSalesTaxGroup",
           "<Name>City First</Name><IsActive>true</IsActive><ItemDesc>City, then state</ItemDesc>"
           "<ItemSalesTaxRef><FullName>Middlefield City Tax</FullName></ItemSalesTaxRef>"
           "<ItemSalesTaxRef><ListID>80000012-1033412765</ListID></ItemSalesTaxRef>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  members.clear();
  for (pugi::xml_node ref : rs.child("ItemSalesTaxGroupRet").children("ItemSalesTaxRef"))
    members.push_back(ref.child_value("FullName"));
  EXPECT_EQ(members, (std::vector<std::string>{"Middlefield City Tax", "Ohio Sales Tax"}));
  // The member references come last in the record, after ItemDesc.
  EXPECT_EQ(ElementNames(rs.child("ItemSalesTaxGroupRet")).back(), "ItemSalesTaxRef");
}

TEST_F(ItemHandlersTest, AddRefusals) {
  // A complete sales block, so a case fails on the element it tests rather than on a missing
  // block.
  const std::string labor = "<SalesOrPurchase><Price>1.00</Price><AccountRef><FullName>Construction Income"
                            "</FullName></AccountRef></SalesOrPurchase>";
  struct Case {
    const char* kind;
    std::string body;
    int status;
    std::string message;
  };
  // A clash within one kind gives 3100 and ignores case ("LABOR" against "Labor"). A sub-item is
  // compared by its full name, "Labor:framing". A clash with another kind gives 3180. For 3140 the
  // message names the kind looked in and the value as sent, a ListID when one was given. The
  // group's first line is valid, but its second line alone refuses the whole add.
  const Case cases[] = {
      {"ItemService", "<Name>LABOR</Name>" + labor, 3100,
       "The name \"LABOR\" of the list element is already in use."},
      {"ItemService", "<Name>framing</Name><ParentRef><FullName>Labor</FullName></ParentRef>" + labor, 3100,
       "The name \"Labor:framing\" of the list element is already in use."},
      // The ten kinds share their names; the package finds a clash with another kind as it saves.
      {"ItemNonInventory", "<Name>Subtotal</Name>" + labor, 3180,
       "There was an error when saving a Items list, element \"Subtotal\". QuickBooks error message: The name of "
       "the list element is already in use."},
      {"ItemSalesTax", "<Name>Deposit</Name><TaxRate>1.00</TaxRate>", 3180,
       "There was an error when saving a Items list, element \"Deposit\". QuickBooks error message: The name of "
       "the list element is already in use."},
      // A sub-item sits below an item of its own kind.
      {"ItemService", "<Name>Siding</Name><ParentRef><FullName>Lumber</FullName></ParentRef>" + labor, 3140,
       "There is an invalid reference to QuickBooks Item \"Lumber\" in the Item. QuickBooks error message: Invalid "
       "argument. The specified record does not exist in the list."},
      {"ItemService",
       "<Name>Siding</Name><SalesOrPurchase><AccountRef><FullName>Nowhere</FullName></AccountRef></SalesOrPurchase>",
       3140,
       "There is an invalid reference to QuickBooks Account \"Nowhere\" in the Item. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"ItemOtherCharge",
       "<Name>Haul</Name><SalesAndPurchase><ExpenseAccountRef><FullName>Job Expenses</FullName></ExpenseAccountRef>"
       "<PrefVendorRef><FullName>Nobody Supply</FullName></PrefVendorRef></SalesAndPurchase>",
       3140,
       "There is an invalid reference to QuickBooks Vendor \"Nobody Supply\" in the Item. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"ItemInventory",
       "<Name>Tile</Name><COGSAccountRef><ListID>80000099-1</ListID></COGSAccountRef>", 3140,
       "There is an invalid reference to QuickBooks Account \"80000099-1\" in the Item. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"ItemGroup",
       "<Name>Odd Kit</Name><ItemGroupLine><ItemRef><FullName>Labor</FullName></ItemRef></ItemGroupLine>"
       "<ItemGroupLine><ItemRef><FullName>Labor:Plumbing</FullName></ItemRef></ItemGroupLine>",
       3140,
       "There is an invalid reference to QuickBooks Item \"Labor:Plumbing\" in the Item. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      // A sales tax group holds sales tax items, not other groups.
      {"ItemSalesTaxGroup",
       "<Name>Nested</Name><ItemSalesTaxRef><FullName>Geauga County Combined</FullName></ItemSalesTaxRef>", 3140,
       "There is an invalid reference to QuickBooks ItemSalesTax \"Geauga County Combined\" in the Item. QuickBooks "
       "error message: Invalid argument. The specified record does not exist in the list."},
      {"ItemPayment", "<Name>Barter</Name><PaymentMethodRef><FullName>Barter</FullName></PaymentMethodRef>", 3140,
       "There is an invalid reference to QuickBooks PaymentMethod \"Barter\" in the Item. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
  };
  // A refusal must answer with no record at all.
  for (const Case& c : cases) {
    pugi::xml_node rs = Add(c.kind, c.body);
    EXPECT_EQ(StatusOf(rs), c.status) << c.kind << " " << c.body;
    EXPECT_EQ(MessageOf(rs), c.message);
    EXPECT_FALSE(rs.first_child()) << c.body;
  }
  EXPECT_EQ(AllItemNames(), kAllItems) << "a refused add stores nothing";
}

// ---- modify and delete ----

TEST_F(ItemHandlersTest, SubtotalModifyChecksTheEditSequence) {
  // The clock moves 60 seconds forward, so the modify is stamped later than kNow. The EditSequence
  // becomes 1034000000 + 60 = 1034000060, and TimeModified becomes 14:13:20 + 60 s = 14:14:20.
  Package::Instance().SetClock(kNow + 60);
  const std::string mod = "<ItemSubtotalModRq requestID = \"1\"><ItemSubtotalMod><ListID>800000A1-1033416720</ListID>";
  // The EditSequence sent must equal the one on file for the modify to be taken.
  pugi::xml_node rs = Send(mod + "<EditSequence>1033416720</EditSequence><ItemDesc>Total of the lines above</ItemDesc>"
                                 "</ItemSubtotalMod></ItemSubtotalModRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  pugi::xml_node record = rs.child("ItemSubtotalRet");
  EXPECT_STREQ(record.child_value("ItemDesc"), "Total of the lines above");
  EXPECT_STREQ(record.child_value("EditSequence"), "1034000060");
  EXPECT_STREQ(record.child_value("TimeModified"), "2002-10-07T14:14:20+00:00");
  // The element order stays as before; only ItemDesc took the new value.
  EXPECT_EQ(ElementNames(record), (std::vector<std::string>{"ListID", "TimeCreated", "TimeModified", "EditSequence",
                                                            "Name", "IsActive", "ItemDesc"}));

  struct Case {
    std::string body;
    int status;
  };
  // After the successful modify, the old EditSequence is stale (3200). An unknown ListID gives
  // 500. Renaming to "Labor" clashes with a service and gets the cross-kind code 3180 seen in the
  // adds.
  const Case refusals[] = {
      {mod + "<EditSequence>1033416720</EditSequence><ItemDesc>Stale</ItemDesc>", 3200},
      {"<ItemSubtotalModRq requestID = \"1\"><ItemSubtotalMod><ListID>80000099-1</ListID><EditSequence>1"
       "</EditSequence>",
       500},
      {mod + "<EditSequence>1034000060</EditSequence><Name>Labor</Name>", 3180},
  };
  for (const Case& c : refusals) {
    rs = Send(c.body + "</ItemSubtotalMod></ItemSubtotalModRq>");
    EXPECT_EQ(StatusOf(rs), c.status) << c.body << ": " << MessageOf(rs);
  }
  // Reading the subtotal back shows that none of the refusals changed ItemDesc.
  rs = Send("<ItemSubtotalQueryRq requestID = \"1\"><FullName>Subtotal</FullName></ItemSubtotalQueryRq>");
  EXPECT_STREQ(rs.first_child().child_value("ItemDesc"), "Total of the lines above");
}

TEST_F(ItemHandlersTest, ListDelRemovesAnItemOfEachKindThatNothingUses) {
  // Every inventory part, subtotal and group of the sample company is used; new ones are not.
  auto added = [&](const std::string& kind, const std::string& body) {
    return std::string(Add(kind, body).child((kind + "Ret").c_str()).child_value("ListID"));
  };
  // A part with only its three accounts and no quantity, so nothing refers to it.
  const std::string part = added("ItemInventory",
                                 "<Name>Cedar Board</Name><IncomeAccountRef><FullName>Construction Income</FullName>"
                                 "</IncomeAccountRef><COGSAccountRef><FullName>Cost of Goods Sold</FullName>"
                                 "</COGSAccountRef><AssetAccountRef><FullName>Inventory Asset</FullName>"
                                 "</AssetAccountRef>");
  const std::string subtotal = added("ItemSubtotal", "<Name>Materials Subtotal</Name>");
  const std::string group = added("ItemGroup", "<Name>Shed Kit</Name><ItemGroupLine><ItemRef><FullName>Lumber:2x4 Stud"
                                               "</FullName></ItemRef></ItemGroupLine>");
  struct Case {
    std::string delType, listID, fullName;
  };
  // One case per kind. The three new items take the place of kinds whose sample items are all in
  // use.
  const Case cases[] = {
      {"ItemService", "80000065-1033416240", "Design Consultation"},
      {"ItemInventory", part, "Cedar Board"},
      {"ItemNonInventory", "80000082-1033416540", "Light Fixture"},
      {"ItemOtherCharge", "80000092-1033416660", "Materials Markup"},
      {"ItemSubtotal", subtotal, "Materials Subtotal"},
      {"ItemGroup", group, "Shed Kit"},
      {"ItemDiscount", "800000A5-1033416960", "Promotions:Spring Special"},
      {"ItemPayment", "800000A6-1033417020", "Deposit"},
      // The group goes first: until then it uses the tax item.
      {"ItemSalesTaxGroup", "80000014-1033417320", "Middlefield Combined"},
      {"ItemSalesTax", "80000011-1033417200", "Middlefield City Tax"},
  };
  for (const Case& c : cases) {
    // ListDelType names the kind, and the ListID is looked up in that kind alone.
    pugi::xml_node rs = Send("<ListDelRq requestID = \"1\"><ListDelType>" + c.delType + "</ListDelType><ListID>" +
                             c.listID + "</ListID></ListDelRq>");
    ASSERT_EQ(StatusOf(rs), 0) << c.delType << ": " << MessageOf(rs);
    // The delete's answer carries the full name of the record removed.
    EXPECT_EQ(rs.child_value("FullName"), c.fullName);
  }
  // The three added names are not in kAllItems, so erasing them changes nothing. Only the seven
  // sample items drop out, and the rest keep their order.
  std::vector<std::string> left = kAllItems;
  for (const Case& c : cases) std::erase(left, c.fullName);
  EXPECT_EQ(AllItemNames(), left);
}

// An item that a transaction, a group, a customer or the preferences use, or that has
// sub-items, stays; so does one looked for under another kind.
TEST_F(ItemHandlersTest, ListDelRefusesAnItemInUse) {
  // A null message means only the status is checked.
  struct Case {
    const char* delType;
    const char* listID;
    int status;
    const char* message;
  };
  // In-use refusals share 3171, but the message differs for an item that has sub-items. The last
  // case sends Lumber's inventory ListID as a service; it gets 3120 because the lookup stays
  // within the kind named.
  const Case cases[] = {
      {"ItemService", "80000063-1033416120", 3171,
       "An error occurred when deleting \"Labor:Finish Carpentry\" from the Item list. QuickBooks error message: "
       "This list element is in use."},
      {"ItemInventory", "80000071-1033416300", 3171,
       "An error occurred when deleting \"Lumber\" from the Item list. QuickBooks error message: This list has "
       "sub-items."},
      {"ItemGroup", "800000A2-1033416780", 3171, nullptr},
      {"ItemSalesTax", "80000010-1033417140", 3171, nullptr},  // a tax group's member
      {"ItemSalesTax", "80000012-1033412765", 3171, nullptr},  // a customer's and the preferences' tax item
      {"ItemService", "80000071-1033416300", 3120,
       "Object \"80000071-1033416300\" specified in the request cannot be found."},
  };
  // Every case is refused, so all run against the same unchanged company.
  for (const Case& c : cases) {
    pugi::xml_node rs = Send(std::string("<ListDelRq requestID = \"1\"><ListDelType>") + c.delType +
                             "</ListDelType><ListID>" + c.listID + "</ListID></ListDelRq>");
    EXPECT_EQ(StatusOf(rs), c.status) << c.listID;
    if (c.message) {
      EXPECT_EQ(MessageOf(rs), c.message);
    }
  }
  // After all the refusals, every sample item is still on file.
  EXPECT_EQ(AllItemNames(), kAllItems);
}

}  // namespace
}  // namespace brindlet::simulator

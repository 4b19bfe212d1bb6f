// The item collection against the stand-in package and its sample company: kind
// selection, factories, validation with reference lookups, commits and their refusals,
// deletes, saving and loading, and the group and tax arithmetic over real members. Every
// request the package receives passes the wire check.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/items/items.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Entries;
using testing::ErrorOf;
using testing::TempFile;

// Shorthand that turns a double into Currency, so every amount below is compared as a Currency
// value (for example 10.125 or 8.375), not as a double.
Currency C(double v) { return Currency::FromDouble(v); }

// Connected and Sent work as a pair: Connected clears the package's records and resets the cursor
// before running f, so the first Sent() inside f returns only what f caused. The first message
// then carries requestID "1".
class ItemsTest : public testing::SimulatorTest {
 protected:
  // Runs f on a fresh thread connected to the sample company, recording only what f sends.
  void Connected(const std::function<void(Items&)>& f) {
    // The connection, the lookup and f all run inside this thread body. A failing ASSERT in here
    // returns from the lambda, so nothing after it in the body runs.
    testing::OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      // A nonzero result from Connect stops the body before any collection is looked up or
      // cleared.
      ASSERT_EQ(connection->Connect("", "Items", qbOpenModeDontCare), 0);
      // The collection is fetched by name and cast to Items. A null result means the name gave
      // some other type, and the ASSERT below stops there.
      auto items = std::dynamic_pointer_cast<Items>(TS().gCompany->Collection("Items"));
      ASSERT_TRUE(items);
      // Clearing after the connect and the lookup drops whatever they sent. Without it, the first
      // query's exact-match expectation would also see those earlier messages.
      Package().ClearRecords();
      // The cursor must go back to 0 along with the cleared record list, or Sent would start past
      // the end of the new list and return nothing.
      seen_ = 0;
      testing::ShowingMembersErrors([&] { f(*items); });
    });
  }
  // The request elements of every message sent since the last call.
  std::vector<std::string> Sent() {
    // Takes the slice of the package's requests from seen_ to the end, then moves seen_ to the
    // end. A bare Sent() call, as used in several tests, therefore just marks everything so far as
    // seen.
    std::vector<std::string> out;
    const std::vector<std::string> all = Package().Requests();
    for (size_t i = seen_; i < all.size(); ++i) out.push_back(testing::Inside(all[i]));
    seen_ = all.size();
    return out;
  }
  // Puts a newline after each element so Holds can search every message of a batch at once.
  static std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += s + "\n";
    return out;
  }

 private:
  // Index into Package().Requests() of the first request not yet returned by Sent.
  size_t seen_ = 0;
};

// Plain substring test, used where an exact comparison would also pin request IDs or surrounding
// elements.
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---- queries ----------------------------------------------------------------------------

TEST_F(ItemsTest, QueriesChooseTheKindAndTheClassOfEveryRecord) {
  Connected([&](Items& items) {
    // With no kind given, the query asks for every kind in one ItemQueryRq (see the Sent check
    // below) and leaves 23 members.
    EXPECT_EQ(items.GetAll(), 23);
    EXPECT_EQ(items.Errors()->Count(), 0);
    struct Member {
      const char* key;
      qbEnumItemType type;
    };
    // One member per kind, ten kinds in all. Children are keyed by their colon path, as in
    // "Labor:Framing".
    const Member members[] = {{"Labor:Framing", qbItemService},         {"Lumber", qbItemInventory},
                              {"Cabinet Hardware", qbItemNonInventory}, {"Equipment Rental", qbItemOtherCharge},
                              {"Subtotal", qbItemSubtotal},             {"Deck Framing Kit", qbItemGroup},
                              {"Promotions:Spring Special", qbItemDiscount}, {"Deposit", qbItemPayment},
                              {"Ohio Sales Tax", qbItemSalesTax},       {"Middlefield Combined", qbItemSalesTaxGroup}};
    for (const Member& m : members) {
      Ref<qcItem> item = items.ItemOfKey(Variant(m.key));
      ASSERT_TRUE(item) << m.key;
      EXPECT_EQ(item->ItemType(), m.type) << m.key;
      EXPECT_EQ(item->ObjectState(), qoObjectStateClean) << m.key;
    }
    // After GetAll, "Labor" has its two children linked. The date-span query further down leaves
    // the same count at 0.
    EXPECT_EQ(items.ItemOfKey(Variant("Labor"))->Children()->Count(), 2) << "loads link children";
    // ActiveStatus All brings in the inactive member too, which is why this gives 23 where the
    // date-span query gives 22.
    EXPECT_EQ(Sent(), std::vector<std::string>{
                          "<ItemQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></ItemQueryRq>"});
    // The company's typed getter and the typed walk: every member as the common item record.
    EXPECT_EQ(TS().gCompany->Items().get(), &items);
    int32_t walked = 0;
    // The range-for yields members in index order, so the n-th step must equal Item with the
    // 1-based index n.
    for (const Ref<ItemRecord>& item : items) {
      ASSERT_TRUE(item);
      EXPECT_EQ(item, items.Item(Variant(++walked)));
    }
    EXPECT_EQ(walked, 23);
    // Item also takes a key string, not only an index.
    EXPECT_EQ(items.Item(Variant("Lumber"))->ItemType(), qbItemInventory);

    // Each query replaces the members. Only the kind's own query element is sent, here with
    // ActiveOnly, and three active inventory parts come back.
    EXPECT_EQ(items.GetActive(qbItemInventory), 3);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<ItemInventoryQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly"
                                               "</ActiveStatus></ItemInventoryQueryRq>"});
    EXPECT_EQ(items.GetByNameRange("L", "M", {}, qbItemService), 3);
    // MaxReturned is written before NameFilter in the sales-tax query. This batch is checked by
    // substring, not by exact text.
    EXPECT_EQ(items.GetByNameMatch("Tax", 2, {.MaxReturned = 5}, qbItemSalesTax), 3);
    EXPECT_TRUE(Holds(Joined(Sent()), "<ItemSalesTaxQueryRq><MaxReturned>5</MaxReturned><NameFilter>"));

    // A code outside 0 to 10 sends nothing and leaves the members and Errors.
    for (int32_t bad : {-1, 11, 99}) {
      // ErrorOf returns the raised error, or null when nothing was raised. The range query is
      // checked the same way with each bad code.
      auto e = ErrorOf([&] { items.GetAll(bad); });
      ASSERT_TRUE(e) << bad;
      EXPECT_EQ(e->Number(), static_cast<int32_t>(0x800403EB));
      EXPECT_EQ(e->Source(), "Brindlet: Items");
      EXPECT_EQ(e->Description(), "Bad type in GetByType");
      EXPECT_TRUE(ErrorOf([&] { items.GetByNameRange("A", "B", {}, bad); }));
    }
    // Still the 3 members left by the name-match query above, so none of the refused codes cleared
    // anything.
    EXPECT_EQ(items.Count(), 3);
    EXPECT_TRUE(Sent().empty());
  });
}

TEST_F(ItemsTest, AFailedQueryIsOneEntryAndOnlyTheBulkQueriesLoseTheirMembers) {
  Connected([&](Items& items) {
    // Three discount members give a baseline that the failing range query must keep.
    items.GetAll(qbItemDiscount);
    ASSERT_EQ(items.Count(), 3);
    Package().FailNext("ItemServiceQueryRq", 500, "busy");
    // The range query fails yet returns and keeps the 3 discount members. Errors holds one entry,
    // with the status 500 written as eight hex digits (000001F4), an empty field and the package's
    // text.
    EXPECT_EQ(items.GetByNameRange("A", "Z", {}, qbItemService), 3) << "a range keeps what it had";
    EXPECT_EQ(Entries(*items.Errors()), "000001F4||busy");
    Package().FailNext("ItemQueryRq", 500, "busy");
    // The bulk query that fails empties the members. Errors again holds a single entry, so entries
    // from the earlier failure do not pile up.
    EXPECT_EQ(items.GetAll(), 0);
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(Entries(*items.Errors()), "000001F4||busy");
  });
}

TEST_F(ItemsTest, ASavedFileOfAnotherListIsRefused) {
  TempFile other("items_other.xml", "", false);
  // This path is never written, so it names a file that is not there.
  TempFile missing("items_missing.xml", "", false);
  Connected([&](Items& items) {
    auto vendors = std::dynamic_pointer_cast<qcList>(TS().gCompany->Collection("Vendors"));
    ASSERT_TRUE(vendors);
    vendors->GetAll();
    // The vendor list's file holds VendorRet records, and that element name comes back in the
    // refusal text.
    std::dynamic_pointer_cast<ListCollection>(vendors)->SaveToXml(other.Path());
    // An unsaved member added before the load, so the test can see whether a refused load kept it.
    items.AddSubTotal({.Name = "Kept"});
    auto e = ErrorOf([&] { items.LoadFromXml(other.Path()); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x80040416));
    EXPECT_EQ(e->Description(), "The saved file holds records of another list: VendorRet");
    EXPECT_EQ(items.Count(), 1) << "a refused file keeps the members";
    items.LoadFromXml(missing.Path());
    EXPECT_EQ(items.Count(), 1) << "a file that is not there loads nothing";
  });
}

TEST_F(ItemsTest, LookupsAndTheDateSpanQuery) {
  Connected([&](Items& items) {
    // An empty full name yields null.
    EXPECT_FALSE(items.GetByFullName(""));
    // The first lookup sends one request. The repeat by name and the lookup by ListID are answered
    // from the member it added, so only one request is seen.
    Ref<qcItem> stud = items.GetByFullName("Lumber:2x4 Stud");
    ASSERT_TRUE(stud);
    EXPECT_EQ(items.GetByFullName("Lumber:2x4 Stud"), stud) << "a member is answered without a request";
    EXPECT_EQ(items.GetByListID("80000072-1033416360"), stud);
    EXPECT_EQ(Sent().size(), 1u);
    // An unknown name gives null and an Errors entry instead of raising.
    EXPECT_FALSE(items.GetByFullName("Nothing"));
    EXPECT_EQ(items.Errors()->Count(), 1);

    // All kinds (the package leaves out the inactive one), and no child linked to its parent.
    EXPECT_EQ(items.GetByDateSpan(Date::FromYmd(1990, 1, 1), Date::FromYmd(2030, 1, 1)), 22);
    EXPECT_EQ(items.ItemOfKey(Variant("Labor"))->Children()->Count(), 0);
    EXPECT_TRUE(Holds(Joined(Sent()), "<ItemQueryRq><FromModifiedDate>1990-01-01</FromModifiedDate>"));
  });
}

// ---- factories and commits ----------------------------------------------------------------

TEST_F(ItemsTest, EveryKindIsAddedAndCommittedInOneMessage) {
  Connected([&](Items& items) {
    // Twelve factory calls, one for each factory the collection offers here. None of them is
    // committed until the single Commit below.
    items.AddServiceWithSalesOrPurchase({.Name = "Painting", .Description = "Per hour", .Amount = C(45),
                                         .Account = "Construction Income:Labor Income", .SalesTaxCode = "Non"});
    // Parent "Labor" gives the key "Labor:Trim" and sublevel 1 even before commit, as the checks
    // below show.
    items.AddServiceWithSalesAndPurchase({.Name = "Trim", .Parent = "Labor", .ExpenseAccount = "Job Expenses",
                                          .IncomeAccount = "Construction Income", .SalesPrice = C(10.125),
                                          .Vendor = "Allied Lumber Supply"});
    items.AddNonInventoryWithSalesOrPurchase({.Name = "Paint", .Price = C(19.99), .Account = "Construction Income"});
    // With AmountIsPercent set, the 2.5 goes out as PricePercent with two decimals, not as a
    // price.
    items.AddOtherChargeWithSalesOrPurchase({.Name = "Fuel", .Amount = C(2.5), .AmountIsPercent = true,
                                             .Account = "Construction Income"});
    items.AddOtherChargeWithSalesAndPurchase({.Name = "Permit", .ExpenseAccount = "Job Expenses",
                                              .IncomeAccount = "Construction Income"});
    items.AddInventory({.Name = "Joist", .IncomeAccount = "Construction Income:Materials Income",
                        .COGSAccount = "Cost of Goods Sold", .AssetAccount = "Inventory Asset", .Parent = "Lumber",
                        .SalesPrice = C(8.375), .ReOrderPoint = C(20)});
    items.AddSubTotal({.Name = "Before tax"});
    items.AddDiscount({.Name = "Loyal", .Account = "Purchase Discounts", .Amount = C(5), .AmountIsPercent = true});
    items.AddPayment({.Name = "Card", .PaymentMethod = "Visa", .DepositToAccount = "Undeposited Funds"});
    items.AddSalesTax({.Name = "Village Tax", .TaxRate = C(0.125), .Vendor = "Geauga Electric"});
    auto taxGroup = items.AddSalesTaxGroup({.Name = "Village Combined"});
    // Group lines hold a quantity and a member name. Every member named here is one of this
    // batch's uncommitted additions or a sample-company item.
    taxGroup->GroupLines()->Add(C(1), "Village Tax");
    taxGroup->GroupLines()->Add(C(1), "Ohio Sales Tax");
    auto kit = items.AddGroup({.Name = "Paint Kit", .PrintItemsInGroup = true});
    kit->GroupLines()->Add(C(2), "Paint");
    kit->GroupLines()->Add(C(1), "Painting");

    EXPECT_EQ(items.Item(Variant("Labor:Trim"))->Sublevel(), 1);
    EXPECT_EQ(items.Item(Variant("Lumber:Joist"))->Sublevel(), 1);
    // Commit returns the number of members that failed, so 0 means every addition was accepted.
    // Errors is printed only when the check fails.
    EXPECT_EQ(items.Commit(), 0) << Entries(*items.Errors());
    std::vector<std::string> sent = Sent();
    // One message; the validation lookups before it send queries of their own.
    const std::string commit = sent.back();
    // The first member added, a service, carries requestID 1.
    EXPECT_TRUE(Holds(commit, "<ItemServiceAddRq requestID = \"1\">")) << commit;
    EXPECT_TRUE(Holds(commit, "<PricePercent>2.50</PricePercent>")) << commit;
    // SalesPrice keeps three decimals (10.125) and TaxRate keeps 0.125, while PricePercent above
    // is written with two.
    EXPECT_TRUE(Holds(commit, "<SalesPrice>10.125</SalesPrice>")) << commit;
    EXPECT_TRUE(Holds(commit, "<TaxRate>0.125</TaxRate>")) << commit;
    // Every member is walked by 1-based index. After the commit each one must be Clean and hold a
    // ListID assigned by the package.
    for (int32_t i = 1; i <= items.Count(); ++i) {
      Ref<qcItem> item = items.ItemOfKey(Variant(i));
      EXPECT_EQ(item->ObjectState(), qoObjectStateClean) << item->FullName();
      EXPECT_FALSE(item->ListID().empty()) << item->FullName();
    }
    // The commit answers were read into the same records: no member doubled.
    EXPECT_EQ(kit->GroupLines()->Count(), 2);
    EXPECT_EQ(taxGroup->GroupLines()->Count(), 2);
    EXPECT_EQ(items.GetByFullName("Lumber:Joist"), items.ItemOfKey(Variant("Lumber:Joist")));
    auto joist = std::dynamic_pointer_cast<ItemInventory>(items.ItemOfKey(Variant("Lumber:Joist")));
    // The inventory part reads back 8.375 from the answer, so no decimals were lost on the way.
    EXPECT_EQ(joist->SalesPrice(), C(8.375)) << "the package keeps the rate as sent";
    // Nothing is left to send.
    EXPECT_EQ(items.Commit(), 0);
    EXPECT_TRUE(Sent().empty());
  });
}

TEST_F(ItemsTest, FactoryRefusals) {
  Connected([&](Items& items) {
    // A collection made directly rather than obtained from the company refuses both the factory
    // and Commit by raising.
    Items other;
    auto e = ErrorOf([&] { other.AddSubTotal({.Name = "X"}); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x800403FD));
    EXPECT_EQ(e->Source(), "Item");
    EXPECT_TRUE(ErrorOf([&] { other.Commit(); }));

    e = ErrorOf([&] { items.AddServiceWithSalesOrPurchase({.Name = "X"}); });
    EXPECT_FALSE(e);
    // Keys are compared without regard to case, so "x" clashes with "X". It raises 457 and the
    // count stays at 1.
    e = ErrorOf([&] { items.AddServiceWithSalesOrPurchase({.Name = "x"}); });
    ASSERT_TRUE(e) << "the same key, whatever the case";
    EXPECT_EQ(e->Number(), 457);
    EXPECT_EQ(items.Count(), 1);
  });
}

TEST_F(ItemsTest, ValidationLooksUpEveryReference) {
  Connected([&](Items& items) {
    struct Case {
      const char* what;
      std::function<Ref<ItemRecord>()> add;
      std::string entries;
    };
    // Each case adds its own uniquely named record. The expected entries read
    // number|field|description, joined by ';' in the order the record's checks produce them.
    const Case cases[] = {
        {"service: the block's account is required",
         [&] { return Ref<ItemRecord>(items.AddServiceWithSalesOrPurchase({.Name = "S1"})); },
         "800403F6|SalesOrPurchase.Account|Invalid account specified"},
        {"service below an inventory part, with an unknown tax code and both sides empty",
         [&] {
           // The parent "Lumber" is an inventory part, so a service below it breaks the same-type
           // rule. Both blocks' accounts are also empty.
           return Ref<ItemRecord>(items.AddServiceWithSalesAndPurchase(
               {.Name = "S2", .Parent = "Lumber", .SalesTaxCode = "Nope", .Vendor = "Nobody"}));
         },
         "80040450|Parent|Parent item type must be the same as the child's;"
         "800403F7|SalesTaxCode|Invalid sales tax code specified (name \"Nope\");"
         "800403F6|SalesAndPurchase.IncomeAccount|Invalid account specified;"
         "800403F6|SalesAndPurchase.ExpenseAccount|Invalid account specified;"
         "800403F8|SalesAndPurchase.Vendor|Invalid vendor specified (name \"Nobody\")"},
        {"a parent that does not exist",
         [&] {
           return Ref<ItemRecord>(items.AddNonInventoryWithSalesOrPurchase(
               {.Name = "N1", .Parent = "Nowhere", .Account = "Construction Income"}));
         },
         "800403F2|Parent|Invalid parent specified"},
        {"inventory without accounts",
         [&] { return Ref<ItemRecord>(items.AddInventory({.Name = "I1", .Parent = "Labor"})); },
         "800403F6|COGSAccount|Invalid account specified;800403F6|IncomeAccount|Invalid account specified;"
         "800403F6|AssetAccount|Invalid account specified;80040450|Parent|Parent item type must be the same as the child's"},
        {"discount under a subtotal, with an unknown tax code",
         [&] {
           // "Subtotal" is a subtotal item, so it cannot be the parent of a discount.
           return Ref<ItemRecord>(
               items.AddDiscount({.Name = "D1", .Parent = "Subtotal", .SalesTaxCode = "Nope"}));
         },
         "80040450|Parent|Parent item type must be the same as the child's;"
         "800403F7|SalesTaxCode|Invalid sales tax code specified (name \"Nope\");"
         "800403F6|Account|Invalid account specified"},
        {"payment with an unknown method",
         [&] {
           return Ref<ItemRecord>(
               items.AddPayment({.Name = "P1", .PaymentMethod = "Barter", .DepositToAccount = "Checking"}));
         },
         "80040452|PaymentMethod|Invalid payment method specified (name \"Barter\")"},
        {"sales tax with an unknown vendor and no name",
         [&] { return Ref<ItemRecord>(items.AddSalesTax({.Vendor = "Nobody"})); },
         "800403F4|Name|Name cannot be null;800403F8|Vendor|Invalid vendor specified (name \"Nobody\")"},
        {"group: a discount with a quantity, and a member that cannot be found",
         [&] {
           auto g = items.AddGroup({.Name = "G1"});
           g->GroupLines()->Add(C(3), "Repeat Client");
           g->GroupLines()->Add(C(0), "Promotions");
           g->GroupLines()->Add(C(1), "Missing Thing");
           return Ref<ItemRecord>(g);
         },
         "80040451|GroupLines(1).Quantity|Cannot specify Quanity if Item is of type Discount.;"
         "80040453|GroupLines(3).Item|Member item not found: Missing Thing"},
        {"a name of 32 characters",
         [&] { return Ref<ItemRecord>(items.AddSubTotal({.Name = std::string(32, 'n')})); },
         "00000000|Name|Name length cannot exceed 31|0"},
    };
    for (const Case& c : cases) {
      Ref<ItemRecord> item = c.add();
      // Validate returns true only for a record with no entries. Every case here lists entries, so
      // each one expects false.
      EXPECT_EQ(item->Validate(), c.entries.empty()) << c.what;
      EXPECT_EQ(Entries(*item->Errors()), c.entries) << c.what;
    }
  });
}

TEST_F(ItemsTest, CommitRecordsFailedValidationsAndRefusalsAndKeepsTheMembersEntries) {
  Connected([&](Items& items) {
    // With error mode off, failures are recorded in Errors and counted by Commit instead of
    // raised. The mode is turned back on further down to show the raise.
    TS().gErrorMode = false;
    items.AddSubTotal({.Name = ""});
    auto second = items.AddSubTotal({.Name = "Second"});
    items.AddSubTotal({.Name = std::string(40, 'x')});
    // The empty name and the 40-character name fail validation and are not sent, so 2 failures are
    // counted. Only "Second" goes out.
    EXPECT_EQ(items.Commit(), 2);
    // Each failed member has its own entry. The 40-character name is appended after a '|' as the
    // member's key, while the unnamed member's entry has nothing appended.
    EXPECT_EQ(Entries(*items.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.;"
              "800403F3||Indicated object failed validation.  Check object's errors for details.|" +
                  std::string(40, 'x'));
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // "Second" is the only add sent, yet it carries requestID 2, so the members skipped before it
    // still use up their numbers.
    EXPECT_TRUE(Holds(sent[0], "<ItemSubtotalAddRq requestID = \"2\">")) << sent[0];
    EXPECT_EQ(second->ObjectState(), qoObjectStateClean);

    // The package refuses: the name is in use by another list, and then by this one.
    items.Clear();
    auto taken = items.AddSubTotal({.Name = "Taken"});
    // When the package refuses with 3180, the collection records a commit failure naming "Taken".
    // The member's own Errors carry the message mapped onto its Name field.
    Package().FailNext("ItemSubtotalAddRq", 3180, "in use");
    EXPECT_EQ(items.Commit(), 1);
    EXPECT_EQ(Entries(*items.Errors()),
              "800403FA||Indicated object failed commit.  Check object's errors for details.|Taken");
    EXPECT_EQ(Entries(*taken->Errors()),
              "80040400|Name|There was an error when saving this Items list.  "
              "The name of this list element is already in use.");
    items.Clear();
    // A name already held by a sample-company item is refused with its own entry, and the member
    // stays New.
    auto dup = items.AddSubTotal({.Name = "Subtotal"});  // the sample company has it
    EXPECT_EQ(items.Commit(), 1);
    EXPECT_EQ(Entries(*dup->Errors()), "800403F9|Name|Name specified already exists on file");
    EXPECT_EQ(dup->ObjectState(), qoObjectStateNew);

    // A member given alone must be one.
    Ref<ItemSubtotal> outsider = std::make_shared<ItemSubtotal>();
    RecordTestAccess::StoreText(*outsider, kFieldName, "Outsider");
    // Committing a non-member counts as one failure and records the not-a-member entry. With error
    // mode back on, the same call raises a different number instead.
    EXPECT_EQ(items.Commit(outsider), 1);
    EXPECT_EQ(Entries(*items.Errors()), "800403FE|Item|The specified object is not a member of the collection");
    TS().gErrorMode = true;
    auto e = ErrorOf([&] { items.Commit(outsider); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x800403FF));
  });
}

TEST_F(ItemsTest, ASubtotalSetDirtyIsSentAsAModify) {
  Connected([&](Items& items) {
    items.GetAll(qbItemSubtotal);
    auto sub = std::dynamic_pointer_cast<ItemSubtotal>(items.ItemOfKey(Variant("Subtotal")));
    // The output of this commit is discarded by the bare Sent() below. Only the commit after the
    // explicit state change is inspected.
    sub->Description("Before tax and discounts");
    EXPECT_EQ(items.Commit(), 0);
    Sent();
    sub->ObjectState(qoObjectStateDirty);
    EXPECT_EQ(items.Commit(), 0);
    std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The modify carries the ListID and EditSequence from the query answer, plus only the changed
    // description.
    EXPECT_TRUE(Holds(sent[0], "<ItemSubtotalModRq requestID = \"1\"><ItemSubtotalMod><ListID>800000A1-1033416720"
                               "</ListID><EditSequence>1033416720</EditSequence><ItemDesc>Before tax and discounts"
                               "</ItemDesc></ItemSubtotalMod></ItemSubtotalModRq>"))
        << sent[0];
    EXPECT_EQ(sub->ObjectState(), qoObjectStateClean);
    // After the answer the EditSequence differs from the one sent, so any later modify uses the
    // new value.
    EXPECT_NE(sub->EditSequence(), "1033416720");
  });
}

// ---- deletes ----------------------------------------------------------------------------

TEST_F(ItemsTest, DeleteNamesTheKindAndRemovesTheMember) {
  Connected([&](Items& items) {
    // Kind code 11 is refused before anything is sent, with the source "Item" rather than the
    // query's "Brindlet: Items".
    auto e = ErrorOf([&] { items.Delete("800000A6-1033417020", 11); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x8004044D));
    EXPECT_EQ(e->Source(), "Item");
    EXPECT_EQ(e->Description(), "Invalid item type specified");
    EXPECT_TRUE(Sent().empty());

    items.AddServiceWithSalesOrPurchase({.Name = "Short Lived", .Account = "Construction Income"});
    ASSERT_EQ(items.Commit(), 0);
    // The committed service's ListID is taken before Clear empties the members.
    const std::string id = items.ItemOfKey(Variant(1))->ListID();
    items.Clear();
    Sent();
    // Delete returns 0 and the count is 0 afterwards. The delete request names the kind as
    // ListDelType ItemService, derived from qbItemService.
    EXPECT_EQ(items.Delete(id, qbItemService), 0);
    EXPECT_EQ(items.Count(), 0) << "queried, then removed again";
    EXPECT_TRUE(Holds(Joined(Sent()), "<ListDelRq requestID = \"1\"><ListDelType>ItemService</ListDelType>"
                                      "<ListID>" + id + "</ListID></ListDelRq>"));
    items.GetAll(qbItemPayment);
    // With false as the third argument, the member stays: the count is still the 1 that the
    // payment query loaded.
    EXPECT_EQ(items.Delete("800000A6-1033417020", qbItemPayment, false), 0);
    EXPECT_EQ(items.Count(), 1);

    // An unknown ListID makes the package refuse, and with error mode on the refusal is raised.
    e = ErrorOf([&] { items.Delete("NO-SUCH-ID", qbItemSubtotal); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x80040402));
  });
}

// ---- saving and loading -----------------------------------------------------------------

TEST_F(ItemsTest, SavedItemsComeBackNewAndGoBackToThePackage) {
  TempFile file("items_saved.xml", "", false);
  Connected([&](Items& items) {
    EXPECT_EQ(items.GetAll(), 23);
    // SaveToXml returns 0 after writing all 23 members.
    EXPECT_EQ(items.SaveToXml(file.Path()), 0);
    Items loaded;
    // A fresh collection loads the file with the same order and keys. Every record comes back New,
    // ready to be sent to the package again.
    loaded.LoadFromXml(file.Path());
    ASSERT_EQ(loaded.Count(), 23);
    for (int32_t i = 1; i <= 23; ++i) {
      Ref<qcItem> was = items.ItemOfKey(Variant(i)), now = loaded.ItemOfKey(Variant(i));
      EXPECT_EQ(now->CollectionKey(), was->CollectionKey());
      EXPECT_EQ(now->ObjectState(), qoObjectStateNew) << now->FullName();
      EXPECT_EQ(now->SalesCost(), was->SalesCost()) << now->FullName();
      EXPECT_EQ(now->SalesCostIsPercent(), was->SalesCostIsPercent()) << now->FullName();
      EXPECT_EQ(now->HasSalesAndPurchase(), was->HasSalesAndPurchase()) << now->FullName();
    }
    // Loading links children the way GetAll does.
    EXPECT_EQ(loaded.ItemOfKey(Variant("Lumber"))->Children()->Count(), 2) << "a load links children";
    auto group = std::dynamic_pointer_cast<ItemSalesTaxGroup>(loaded.ItemOfKey(Variant("Middlefield Combined")));
    auto original = std::dynamic_pointer_cast<ItemSalesTaxGroup>(items.ItemOfKey(Variant("Middlefield Combined")));
    EXPECT_EQ(group->GroupLines()->Count(), original->GroupLines()->Count());
    auto rate = std::dynamic_pointer_cast<ItemSalesTax>(loaded.ItemOfKey(Variant("Middlefield City Tax")));
    // 0.375 survives the round trip with all three decimals.
    EXPECT_EQ(rate->TaxRate(), C(0.375)) << "a saved rate keeps its decimals";

    // Only the window is written.
    items.XMLSaveStart(2);
    items.XMLSaveEnd(3);
    items.SaveToXml(file.Path());
    loaded.LoadFromXml(file.Path());
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.ItemOfKey(Variant(1))->FullName(), "Labor:Framing");

    // Every item of the sample company, reloaded, is valid as it stands.
    items.XMLSaveStart(0);
    items.XMLSaveEnd(0);
    items.SaveToXml(file.Path());
    // Reloading into the same collection makes every member New, so Validate runs each member's
    // reference lookups against the package.
    items.LoadFromXml(file.Path());
    EXPECT_TRUE(items.Validate()) << Entries(*items.Errors());
  });
}

// ---- members and tax -----------------------------------------------------------------

TEST_F(ItemsTest, TaxGroupsComputeFromTheirMembers) {
  Connected([&](Items& items) {
    // These four taxes are only added, never committed. The standalone groups below still find
    // them by name.
    items.AddSalesTax({.Name = "A", .TaxRate = C(5)});
    items.AddSalesTax({.Name = "B", .TaxRate = C(2.5)});
    items.AddSalesTax({.Name = "Third1", .TaxRate = C(3.333)});
    items.AddSalesTax({.Name = "Third2", .TaxRate = C(3.333)});
    struct Case {
      std::vector<std::string> members;
      double amount, byMembers, byRate, rate;
    };
    // Each case gives the member names, the amount, the tax by members, the tax by the group rate,
    // and the group rate. For the two 3.333 rates on an amount of 1: each member gives 0.03333,
    // which becomes 0.0333, and two of those sum to 0.0666. The summed rate of 6.666 applied once
    // gives 0.06666, which becomes 0.0667.
    const Case cases[] = {
        {{"A", "B"}, 100, 7.5, 7.5, 7.5},
        {{"Third1", "Third2"}, 1, 0.0666, 0.0667, 6.666},
        {{}, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
      ItemSalesTaxGroup g;
      for (const auto& m : c.members) g.GroupLines()->Add(C(1), m);
      EXPECT_EQ(g.CalculateMemberTaxes(C(c.amount)), C(c.byMembers)) << c.byMembers;
      // Through the common tax interface, a group's rate is the sum of its members' rates (5 + 2.5
      // = 7.5). IsGroup is true even with no members.
      const qcItemTax& tax = g;
      EXPECT_EQ(tax.CalculateTax(C(c.amount)), C(c.byRate)) << c.byRate;
      EXPECT_EQ(tax.TaxRate(), C(c.rate));
      EXPECT_TRUE(tax.IsGroup());
    }
    // The sample company's group resolves its members through the package.
    items.GetAll(qbItemSalesTaxGroup);
    auto combined = std::dynamic_pointer_cast<ItemSalesTaxGroup>(items.ItemOfKey(Variant("Middlefield Combined")));
    EXPECT_GT(combined->TaxRate(), Currency());

    // A group whose only member cannot be found raises 0x80040453, the same number validation uses
    // for an unfound member. The name appears in the description, and asking for the rate raises
    // as well.
    ItemSalesTaxGroup broken;
    RecordTestAccess::StoreText(broken, kFieldName, "Broken");
    broken.GroupLines()->Add(C(1), "No Such Tax");
    auto e = ErrorOf([&] { broken.CalculateMemberTaxes(C(10)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x80040453));
    EXPECT_TRUE(Holds(e->Description(), "No Such Tax"));
    EXPECT_TRUE(ErrorOf([&] { static_cast<qcItemTax&>(broken).TaxRate(); }));
  });
}

TEST_F(ItemsTest, GroupsAndBlocksAnswerFromTheItemsTheyName) {
  Connected([&](Items& items) {
    struct Case {
      std::string account;
      bool expense;
    };
    const Case cases[] = {{"Interest Expense", true},  {"Job Expenses:Subcontractors", true},
                          {"Cost of Goods Sold", false}, {"No Such Account", false}, {"", false}};
    // Only the first two accounts count as expense accounts. An unknown or empty account gives
    // false.
    for (const Case& c : cases) {
      ItemOtherCharge o;
      o.SalesOrPurchase()->Account(c.account);
      EXPECT_EQ(o.ContainsExpenseAccount(), c.expense) << c.account;
    }

    // A group with no lines answers true for both blocks and false for expense.
    ItemGroup empty;
    EXPECT_TRUE(empty.HasSalesAndPurchase());
    EXPECT_FALSE(empty.ContainsExpenseAccount());
    items.AddServiceWithSalesOrPurchase({.Name = "Haul", .Account = "Job Expenses"});
    // Brick has both blocks, while Haul has only the single block with an expense account. Neither
    // is committed, so the group resolves them from the collection's members.
    items.AddInventory({.Name = "Brick"});
    ItemGroup g;
    g.GroupLines()->Add(C(1), "Brick");
    EXPECT_TRUE(g.HasSalesAndPurchase());
    EXPECT_FALSE(g.ContainsExpenseAccount());
    g.GroupLines()->Add(C(1), "Haul");
    // One member without both blocks makes the group's answer false, and one member with an
    // expense account makes ContainsExpenseAccount true.
    EXPECT_FALSE(g.HasSalesAndPurchase());
    EXPECT_TRUE(g.ContainsExpenseAccount());
    g.GroupLines()->Add(C(1), "Ghost");
    // The second Remove(1) takes what the first one shifted into slot 1. That leaves Ghost as the
    // only line, so its failed lookup is what raises.
    g.GroupLines()->Remove(Variant(1));
    g.GroupLines()->Remove(Variant(1));
    auto e = ErrorOf([&] { g.HasSalesAndPurchase(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Number(), static_cast<int32_t>(0x80040453));
  });
}

// ---- late binding --------------------------------------------------------------------------

TEST_F(ItemsTest, LateBoundMembersCarryTheirDispatchIds) {
  Connected([&](Items& items) {
    std::vector<Variant> args = {Variant("Late")};
    // One argument fills the name, and the left-out arguments leave the subtotal active.
    Variant added = Invoke(items, 0x60030028, InvokeKind::Method, args);  // AddSubTotal
    auto sub = added.ToObjectAs<ItemSubtotal>();
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->IsActive());
    EXPECT_EQ(Invoke(*sub, 0, InvokeKind::Get).ToString(), "Late");
    EXPECT_EQ(Invoke(*sub, 0x6803000A, InvokeKind::Get).ToInt32(), qbItemSubtotal);
    EXPECT_EQ(Invoke(items, 0x68030000, InvokeKind::Get).ToInt32(), 1);  // Count
    // This query replaces the members with the single payment, so member 1 fetched next is that
    // payment.
    EXPECT_EQ(Invoke(items, 0x6003002c, InvokeKind::Method, {Variant(int32_t{qbItemPayment})}).ToInt32(), 1);
    auto payment = Invoke(items, 0, InvokeKind::Method, {Variant(1)}).ToObjectAs<ItemPayment>();
    ASSERT_TRUE(payment);
    EXPECT_EQ(Invoke(*payment, 0x6803003F, InvokeKind::Get).ToString(), "800000A6-1033417020");

    auto tax = std::make_shared<ItemSalesTax>();
    // Validity comes back as 0 for false and -1 for true, the automation Boolean convention.
    EXPECT_EQ(Invoke(*tax, 0x60030040, InvokeKind::Method).ToInt32(), 0) << "invalid: no name";
    RecordTestAccess::StoreText(*tax, kFieldName, "T");
    EXPECT_EQ(Invoke(*tax, 0x60030040, InvokeKind::Method).ToInt32(), -1);
  });
}

// The three factories that take both blocks share this argument order. The values follow the
// "T<i>" and i.5 numbering that FactoryArgs produces for them.
ItemsAddWithSalesAndPurchaseArgs BothBlocksArgs() {
  return {.Name = "T0", .Parent = "T1", .SalesTaxCode = "T2", .ExpenseAccount = "T3", .IncomeAccount = "T4",
          .PurchaseCost = C(5.5), .PurchaseDescription = "T6", .SalesPrice = C(7.5), .SalesDescription = "T8",
          .Vendor = "T9", .IsActive = false};
}

// The late-bound factories, each against its early-bound form: argument i of the member fills
// the field the early-bound call fills with the same value. Texts are "T<i>", amounts i.5,
// Booleans true and IsActive false, so an argument read into the wrong field shows.
struct LateFactoryCase {
  const char* member;
  std::function<Ref<ItemRecord>(Items&)> early;
};

// Builds one argument per parameter from the type of its default value. IsActive is matched by
// name first because it is Boolean too but must be false. A Currency parameter at position i gets
// i + 0.5, so position 4 gets 4.5. Every other parameter gets the text "T<i>".
std::vector<Variant> FactoryArgs(const MemberInfo& m) {
  std::vector<Variant> out;
  for (size_t i = 0; i < m.params.size(); ++i) {
    const Variant& d = m.params[i].defaultValue;
    if (m.params[i].name == "IsActive") out.push_back(Variant(false));
    else if (d.Type() == VariantType::Boolean) out.push_back(Variant(true));
    else if (d.Type() == VariantType::Currency) out.push_back(Variant(static_cast<double>(i) + 0.5));
    else out.push_back(Variant("T" + std::to_string(i)));
  }
  return out;
}

TEST(ItemsLateBoundTest, EveryFactoryUnpacksItsArgumentsIntoTheirFields) {
  const LateFactoryCase cases[] = {
      {"AddDiscount",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddDiscount({.Name = "T0", .Parent = "T1", .Account = "T2", .Description = "T3", .Amount = C(4.5),
                               .AmountIsPercent = true, .SalesTaxCode = "T6", .IsActive = false});
       }},
      {"AddGroup",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddGroup({.Name = "T0", .Description = "T1", .PrintItemsInGroup = true, .IsActive = false});
       }},
      {"AddInventory",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddInventory({.Name = "T0", .IncomeAccount = "T1", .COGSAccount = "T2", .AssetAccount = "T3",
                                .Parent = "T4", .PurchaseCost = C(5.5), .PurchaseDescription = "T6",
                                .SalesPrice = C(7.5), .SalesDescription = "T8", .ReOrderPoint = C(9.5),
                                .SalesTaxCode = "T10", .Vendor = "T11", .IsActive = false});
       }},
      {"AddNonInventoryWithSalesOrPurchase",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddNonInventoryWithSalesOrPurchase({.Name = "T0", .Parent = "T1", .Description = "T2",
                                                      .Price = C(3.5), .Account = "T4", .SalesTaxCode = "T5",
                                                      .IsActive = false});
       }},
      {"AddOtherChargeWithSalesOrPurchase",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddOtherChargeWithSalesOrPurchase({.Name = "T0", .Parent = "T1", .Description = "T2",
                                                     .Amount = C(3.5), .AmountIsPercent = true, .Account = "T5",
                                                     .SalesTaxCode = "T6", .IsActive = false});
       }},
      {"AddServiceWithSalesOrPurchase",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddServiceWithSalesOrPurchase({.Name = "T0", .Parent = "T1", .Description = "T2",
                                                 .Amount = C(3.5), .Account = "T4", .SalesTaxCode = "T5",
                                                 .IsActive = false});
       }},
      {"AddNonInventoryWithSalesAndPurchase",
       [](Items& i) -> Ref<ItemRecord> { return i.AddNonInventoryWithSalesAndPurchase(BothBlocksArgs()); }},
      {"AddOtherChargeWithSalesAndPurchase",
       [](Items& i) -> Ref<ItemRecord> { return i.AddOtherChargeWithSalesAndPurchase(BothBlocksArgs()); }},
      {"AddServiceWithSalesAndPurchase",
       [](Items& i) -> Ref<ItemRecord> { return i.AddServiceWithSalesAndPurchase(BothBlocksArgs()); }},
      {"AddPayment",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddPayment(
             {.Name = "T0", .Description = "T1", .PaymentMethod = "T2", .DepositToAccount = "T3", .IsActive = false});
       }},
      {"AddSalesTax",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddSalesTax(
             {.Name = "T0", .Description = "T1", .TaxRate = C(2.5), .Vendor = "T3", .IsActive = false});
       }},
      {"AddSalesTaxGroup",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddSalesTaxGroup({.Name = "T0", .Description = "T1", .IsActive = false});
       }},
      {"AddSubTotal",
       [](Items& i) -> Ref<ItemRecord> {
         return i.AddSubTotal({.Name = "T0", .Description = "T1", .IsActive = false});
       }},
  };
  for (const LateFactoryCase& c : cases) {
    SCOPED_TRACE(c.member);
    // Each case gets its own pair of collections, both prepared the same way, so the two records
    // differ only in how the factory was called.
    auto early = std::make_shared<Items>();
    RecordTestAccess::IsMaster(*early, true);
    auto late = std::make_shared<Items>();
    RecordTestAccess::IsMaster(*late, true);
    // A null here ends the whole test at the ASSERT, not just this case, because it returns from
    // the test body.
    const MemberInfo* m = late->GetClassInfo().Find(c.member, InvokeKind::Method);
    ASSERT_NE(m, nullptr);
    std::vector<Variant> args = FactoryArgs(*m);
    auto made = AsItem(InvokeByRef(*late, c.member, InvokeKind::Method, args).ToObjectAs<qcListObject>());
    ASSERT_TRUE(made);
    Ref<ItemRecord> expected = c.early(*early);
    EXPECT_EQ(made->ItemType(), expected->ItemType());
    EXPECT_FALSE(made->IsActive());
    // Comparing the written images checks every field at once, including ones the early-bound call
    // left at their defaults.
    EXPECT_EQ(testing::Written(*made, testing::Body::Image), testing::Written(*expected, testing::Body::Image));

    // Left out, every argument is empty, 0 or false, and the item active.
    auto bare = AsItem(Invoke(*late, c.member, InvokeKind::Method).ToObjectAs<qcListObject>());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->IsActive());
    EXPECT_EQ(bare->Name(), "");
    // Two members: the one made with arguments and the bare one. The empty name of the bare one is
    // accepted as a second member.
    EXPECT_EQ(late->Count(), 2);
  }
}

TEST(ItemsLateBoundTest, ByReferenceArgumentsComeBackInTheirFieldsTypes) {
  auto items = std::make_shared<Items>();
  RecordTestAccess::IsMaster(*items, true);
  // Arguments in AddSalesTax's order: name, description, rate. The name is given as a number and
  // the rate as text.
  std::vector<Variant> args = {Variant(int32_t{1200}), Variant("desc"), Variant("8.375")};
  auto tax = InvokeByRef(*items, "AddSalesTax", InvokeKind::Method, args).ToObjectAs<ItemSalesTax>();
  ASSERT_TRUE(tax);
  EXPECT_EQ(tax->Name(), "1200");
  EXPECT_EQ(tax->TaxRate(), C(8.375));
  // After the call, the by-reference arguments hold values converted to their fields' types: the
  // name as a string and the rate as Currency.
  EXPECT_TRUE(args[0].IsString());
  EXPECT_EQ(args[2].Type(), VariantType::Currency);
}

}  // namespace
}  // namespace brindlet

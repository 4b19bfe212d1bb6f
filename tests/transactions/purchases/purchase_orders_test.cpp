// Purchase orders against the stand-in package's sample company: Add with the company's ship-to
// address and its address arguments, the vendor's address and terms, the due and expected
// dates sent and kept, the ship-to entity by kind, the total and validation, read orders
// without the company's address, saved files, commits and deletes. Every request the package
// receives passes the wire check.

#include <gtest/gtest.h>

#include "brindlet/core/address.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;
using testing::TempFile;

// Adds nothing to the sales fixture; the Connected and Sent helpers used below come from it.
class PurchaseOrdersTest : public testing::SalesTest {};

const char* kAllied = "Allied Lumber Supply";
const char* kStud = "Lumber:2x4 Stud";
// The ampersand in the company's name goes out escaped as &amp; in the request, while Lines shows
// it raw in the ship-to test below.
const char* kCompanyShipTo =
    "<ShipAddress><Addr1>Harrow &amp; Vale Builders</Addr1><Addr2>1402 Foundry Street, Suite 200</Addr2><City>"
    "Middlefield</City><State>OH</State><PostalCode>44062</PostalCode><Country>US</Country></ShipAddress>";

// Joins all seven address parts with "|", so empty parts show as adjacent bars and an address with
// every part empty reads "||||||".
std::string Lines(const Address& a) {
  return a.Line1() + "|" + a.Line2() + "|" + a.Line3() + "|" + a.City() + "|" + a.State() + "|" + a.PostalCode() +
         "|" + a.Country();
}

TEST_F(PurchaseOrdersTest, AddTakesTheCompanysAddressAndItsArguments) {
  Connected([&](Company& company) {
    Ref<PurchaseOrders> orders = company.PurchaseOrders();
    ASSERT_TRUE(orders);
    PurchaseOrdersAddArgs args;
    Ref<PurchaseOrder> bare = orders->Add(args);
    // Add writes the date it chose back into the argument struct it was given, so the caller's
    // args afterwards hold 2024-03-15.
    EXPECT_EQ(args.TxnDate, Date::FromYmd(2024, 3, 15));
    // Without terms the order is due on its own date.
    EXPECT_EQ(bare->DueDate(), Date::FromYmd(2024, 3, 15));
    // With no vendor or terms, no VendorRef or TermsRef is sent: the body runs from the date
    // through an empty vendor address to the company's ship-to, then the due date and the
    // remaining empty fields.
    EXPECT_EQ(AddBody(*bare), std::string("<TxnDate>2024-03-15</TxnDate><RefNumber></RefNumber><VendorAddress>"
                                          "</VendorAddress>") +
                                  kCompanyShipTo +
                                  "<DueDate>2024-03-15</DueDate><FOB></FOB><Memo></Memo><VendorMsg></VendorMsg>"
                                  "<IsToBePrinted>false</IsToBePrinted>");

    // The vendor's address, one shipping part given: the other six are emptied.
    Ref<PurchaseOrder> order = orders->Add({.Vendor = kAllied, .ShippingAddressCity = "Burton"});
    // The vendor's address comes from its record; Line3 and Country are empty there, so they stay
    // empty here.
    EXPECT_EQ(Lines(*order->VendorAddress()), "Allied Lumber Supply Co.|900 Rail Yard Road||Painesville|OH|44077|");
    // Giving only the city leaves no part of the company's address behind.
    EXPECT_EQ(Lines(*order->ShipTo()), "|||Burton|||");
    // A vendor address part can be given without a vendor; only that part is filled.
    Ref<PurchaseOrder> given = orders->Add({.VendorAddressLine2 = "Dock 4"});
    EXPECT_EQ(Lines(*given->VendorAddress()), "|Dock 4|||||");

    // The dates are sent between the terms and the ship method; terms given give the due date.
    Ref<PurchaseOrder> dated = orders->Add({.TxnDate = Date::FromYmd(2002, 3, 20), .ShipMethod = "UPS",
                                            .ExpectedDate = Date::FromYmd(2002, 3, 27), .Terms = "Net 30"});
    // Net 30 from 2002-03-20: 11 days finish March, and 19 more reach April 19.
    EXPECT_EQ(dated->DueDate(), Date::FromYmd(2002, 4, 19));
    const std::string body = AddBody(*dated);
    EXPECT_NE(body.find("<TermsRef><FullName>Net 30</FullName></TermsRef><DueDate>2002-04-19</DueDate><ExpectedDate>"
                        "2002-03-27</ExpectedDate><ShipMethodRef><FullName>UPS</FullName></ShipMethodRef>"),
              std::string::npos)
        << body;
    // A due date put stays when the transaction date changes; terms set again recompute it.
    dated->DueDate(Date::FromYmd(2002, 3, 22));
    // Changing the transaction date after a due date was put leaves the put date alone, so it is
    // still 2002-03-22 below.
    dated->TxnDate(Date::FromYmd(2002, 4, 1));
    EXPECT_EQ(dated->DueDate(), Date::FromYmd(2002, 3, 22));
    // Setting terms again recomputes the due date from the current transaction date: 2002-04-01
    // plus 30 days, with April's 30 days, gives 2002-05-01.
    dated->Terms("Net 30");
    EXPECT_EQ(dated->DueDate(), Date::FromYmd(2002, 5, 1));

    // A vendor with terms gives them and their date; an omitted due date argument is none given.
    ASSERT_TRUE(company.Vendors()->Add({.Name = "Hillside Mill", .Terms = "Net 15"}));
    Ref<PurchaseOrder> vendorTerms = orders->Add({.Vendor = "Hillside Mill"});
    EXPECT_EQ(vendorTerms->Terms(), "Net 15");
    // The vendor's Net 15 from the default date 2024-03-15 gives 2024-03-30.
    EXPECT_EQ(vendorTerms->DueDate(), Date::FromYmd(2024, 3, 30));

    // An unknown vendor makes Add raise, and the order is not kept in the collection.
    EXPECT_EQ(RaisedBy([&] { orders->Add({.Vendor = "Nobody"}); }).Number(), static_cast<int32_t>(0x800407D3));
    // Five orders were added without error: bare, order, given, dated and vendorTerms; the failed
    // Add counts for none.
    EXPECT_EQ(orders->Count(), 5);
    PurchaseOrders own;
    // A collection made on its own rather than from the company raises on Add, with
    // "PurchaseOrder" as the source.
    EXPECT_EQ(RaisedBy([&] { own.Add(); }).Source(), "PurchaseOrder");
  });
}

TEST_F(PurchaseOrdersTest, TheShipToEntityGivesTheAddressByItsKind) {
  Connected([&](Company& company) {
    struct Case {
      const char* entity;
      uint32_t number;  // 0: no error
      const char* source;
      const char* description;
      const char* entityAfter;
      const char* shipTo;
    };
    // The company's ship-to as Lines shows it, ampersand unescaped and with the US country part.
    const char* company_ = "Harrow & Vale Builders|1402 Foundry Street, Suite 200||Middlefield|OH|44062|US";
    const std::vector<Case> cases = {
        {"Bellweather Properties:Lakeside Duplex", 0, "", "", "Bellweather Properties:Lakeside Duplex",
         "Lakeside Duplex|210 Shore Road||Madison|OH|44057|"},
        {kAllied, 0, "", "", kAllied, "Allied Lumber Supply Co.|900 Rail Yard Road||Painesville|OH|44077|"},
        {"Dana M. Whitfield", 0x800403EB, "Brindlet: PurchaseOrder", "Unknown entity type", "Pioneer Tool Rental",
         nullptr},
        {"Nobody", 0x800407DA, "Brindlet:PurchaseOrder",
         "Entity does not exist (field \"ShipToEntity\", name \"Nobody\")", "Pioneer Tool Rental", nullptr},
        {"", 0, "", "", "", nullptr},
    };
    // Each case gets a fresh order whose ship-to was taken from a vendor and then edited to the
    // city "Kept". A case with a null shipTo therefore expects that edited address to survive
    // unchanged.
    for (const Case& c : cases) {
      Ref<PurchaseOrder> order = company.PurchaseOrders()->Add({.ShipToEntity = "Pioneer Tool Rental"});
      order->ShipTo()->City("Kept");
      const std::string before = Lines(*order->ShipTo());
      // When nothing is raised, RaisedBy gives number 0 with an empty source and description,
      // which the first two cases and the empty-name case expect.
      AutomationError e = RaisedBy([&] { order->ShipToEntity(c.entity); });
      EXPECT_EQ(static_cast<uint32_t>(e.Number()), c.number) << c.entity;
      EXPECT_EQ(e.Source(), c.source) << c.entity;
      EXPECT_EQ(e.Description(), c.description) << c.entity;
      EXPECT_EQ(order->ShipToEntity(), c.entityAfter) << c.entity;
      EXPECT_EQ(Lines(*order->ShipTo()), c.shipTo ? c.shipTo : before) << c.entity;
    }
    // An order added with no ship-to entity falls back to the company's own address.
    EXPECT_EQ(Lines(*company.PurchaseOrders()->Add()->ShipTo()), company_);
  });
}

TEST_F(PurchaseOrdersTest, TotalFollowsTheLinesAndValidationTrimsThem) {
  Connected([&](Company& company) {
    Ref<PurchaseOrder> order = company.PurchaseOrders()->Add({.Vendor = kAllied});
    order->ItemLines()->Add({.Item = kStud, .Quantity = C(10)});
    order->ItemLines()->Add({.Item = kStud, .Quantity = C(5)});
    const Currency ten = order->ItemLines()->Item(1)->Amount();
    EXPECT_EQ(order->TotalAmount(), ten + order->ItemLines()->Item(2)->Amount());
    order->ItemLines()->Add();
    order->ItemLines()->Add({.Description = "words only"});
    // Removing index 2 drops the five-stud line. This leaves the stud line, a blank line and a
    // description-only line, and only the stud line adds to the total.
    order->ItemLines()->Remove(Variant(2));
    EXPECT_EQ(order->TotalAmount(), ten);
    // Validation drops both the blank line and the description-only line, leaving the single item
    // line.
    EXPECT_TRUE(order->Validate());
    EXPECT_EQ(order->ItemLines()->Count(), 1);

    Ref<PurchaseOrder> empty = company.PurchaseOrders()->Add();
    for (int i = 0; i < 3; ++i) empty->ItemLines()->Add();
    // With every line blank, the lines are trimmed to none and validation fails.
    EXPECT_FALSE(empty->Validate());
    // The errors are listed in order, each as number, field and description.
    EXPECT_EQ(Entries(*empty->Errors()),
              "800407E8|Vendor|Vendor is required for this type of transaction;"
              "800407E6|ItemLines|Transactions must have at least one line item");
    EXPECT_EQ(empty->ItemLines()->Count(), 0);
  });
}

// An order the package reports takes no creation default: no company address, no today.
TEST_F(PurchaseOrdersTest, ReadOrdersSaveLoadAndCommitKeepTheirDates) {
  Connected([&](Company& company) {
    PurchaseOrders read;
    // GetAll returns the number of orders read from the package.
    ASSERT_EQ(read.GetAll(), 1);
    Ref<PurchaseOrder> sample = read.Item(1);
    EXPECT_EQ(sample->ObjectState(), qoObjectStateClean);
    // A read order gets no creation defaults, so its ship-to is empty, not the company's.
    EXPECT_EQ(Lines(*sample->ShipTo()), "||||||");
    EXPECT_EQ(sample->ExpectedDate(), Date::FromYmd(2002, 10, 11));
    EXPECT_EQ(sample->TotalAmount(), C(1400));
    EXPECT_EQ(sample->ItemLines()->Item(1)->ReceivedQuantity(), C(24));
    // Putting a memo on the clean read order raises, while putting terms raises nothing.
    EXPECT_EQ(RaisedBy([&] { sample->Memo("x"); }).Number(), static_cast<int32_t>(0x800403EA));
    EXPECT_EQ(RaisedBy([&] { sample->Terms(""); }).Number(), 0);
    const std::string image = Image(*sample);
    // The image is compared only up to the first line element. Its due date, 2002-11-03, is the
    // transaction date 2002-10-04 plus Net 30.
    EXPECT_EQ(image.substr(0, image.find("<PurchaseOrderLineRet>")),
              "<TxnID>80000341-1033743600</TxnID><TimeCreated>2002-10-04T10:00:00</TimeCreated>"
              "<TimeModified>2002-10-04T10:00:00</TimeModified><EditSequence>1033743600</EditSequence>"
              "<TxnNumber>12</TxnNumber><VendorRef>"
              "<ListID>80000121-1033414000</ListID><FullName>Allied Lumber Supply</FullName></VendorRef>"
              "<TxnDate>2002-10-04</TxnDate><RefNumber>PO-88</RefNumber><VendorAddress></VendorAddress><ShipAddress>"
              "</ShipAddress><TermsRef><ListID>80000041-1033412762</ListID><FullName>Net 30</FullName></TermsRef>"
              "<DueDate>2002-11-03</DueDate><ExpectedDate>2002-10-11</ExpectedDate><FOB></FOB><TotalAmount>1400.00"
              "</TotalAmount><Memo>Deck lumber</Memo><VendorMsg></VendorMsg><IsToBePrinted>false</IsToBePrinted>");

    TempFile file("purchase_orders_saved.xml", "", false);
    ASSERT_EQ(read.SaveToXml(file.Path()), 0);
    Ref<PurchaseOrders> orders = company.PurchaseOrders();
    // Orders loaded from the saved file come in as new, so they would be sent as adds.
    orders->LoadFromXml(file.Path());
    ASSERT_EQ(orders->Count(), 1);
    Ref<PurchaseOrder> loaded = orders->Item(1);
    EXPECT_EQ(loaded->ObjectState(), qoObjectStateNew);
    // The loaded order's image matches the read one exactly, IDs and dates included.
    EXPECT_EQ(Image(*loaded), image);

    // Sent again as a new order, its dates reach the package and come back.
    Sent();
    // Sent is called just before the commit with its result unused, and the check after the commit
    // expects exactly one request, the commit's own add.
    ASSERT_EQ(orders->Commit(), 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(loaded->ObjectState(), qoObjectStateClean);
    // The commit gives the loaded order a new transaction ID from the package.
    EXPECT_NE(loaded->TxnID(), sample->TxnID());
    PurchaseOrders again;
    Ref<PurchaseOrder> back = again.GetByTxnID(loaded->TxnID());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DueDate(), Date::FromYmd(2002, 11, 3));
    EXPECT_EQ(back->ExpectedDate(), Date::FromYmd(2002, 10, 11));
    EXPECT_EQ(back->ItemLines()->Count(), 2);

    EXPECT_EQ(orders->Delete(loaded->TxnID()), 0);
    EXPECT_EQ(orders->Count(), 0);
    // Calling Void raises 438; the type-information test finds no ID for Void either.
    EXPECT_EQ(RaisedBy([&] { orders->Void(sample->TxnID()); }).Number(), 438);
  });
}

TEST_F(PurchaseOrdersTest, TypeInformationNamesTheMembersAndAliases) {
  Connected([&](Company& company) {
    const ClassInfo& info = PurchaseOrders().GetClassInfo();
    EXPECT_EQ(info.GetIDOfName("Delete"), 0x60030025);
    EXPECT_EQ(info.GetIDOfName("Void"), -1);
    EXPECT_EQ(info.aliasIids, (std::vector<std::string>{"{BCF64315-1819-4445-943B-0BCA05DDF7E9}",
                                                        "{0635788B-437E-4757-BB7F-DABC76DEAFAA}"}));
    std::vector<Variant> given = {Variant(kAllied), Variant(""), Variant(Date())};
    // Arguments go by reference: the empty date in the third position comes back filled with
    // 2024-03-15.
    Variant added = InvokeByRef(*company.PurchaseOrders(), "Add", InvokeKind::Method, given);
    EXPECT_EQ(given[2].ToDate(), Date::FromYmd(2024, 3, 15));
    auto order = std::dynamic_pointer_cast<PurchaseOrder>(added.ToObjectAs<AutomationObject>());
    ASSERT_TRUE(order);
    // A put through this dispatch ID sets the ship-to entity, so the job's city, Madison, appears
    // in the ship-to.
    Invoke(*order, 0x68030001, InvokeKind::Put, {Variant("Bellweather Properties:Lakeside Duplex")});
    EXPECT_EQ(order->ShipTo()->City(), "Madison");
    // The property read through dispatch returns the same object as the direct accessor, not a
    // copy.
    EXPECT_EQ(Invoke(*order, "VendorAddress", InvokeKind::Get).ToObjectAs<AutomationObject>(),
              Ref<AutomationObject>(order->VendorAddress()));
  });
}

}  // namespace
}  // namespace brindlet

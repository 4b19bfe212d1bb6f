// The package's list requests as the library sends them: queries with their filters, adds,
// modifies and deletes of list records, and the entity query.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "brindlet/engine/store/kind_tables.h"
#include "brindlet/lists/entities/customer.h"
#include "simulator/list_kinds.h"
#include "simulator/simulator.h"
#include "tests/core/session_test_support.h"
#include "tests/simulator/request_test_base.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;

// Customers: a parent with a job, a person, an inactive one; one tax code, one employee
// (with the SSN the package keeps to itself), one other name, one vendor.
const char* const kCompany = R"(<?xml version="1.0"?><CompanyFile>
<CompanyRet><CompanyName>Test Co</CompanyName></CompanyRet>
<CustomerRet><ListID>80000001-1000000000</ListID><TimeCreated>2002-01-10T09:00:00-05:00</TimeCreated>
 <TimeModified>2002-01-10T09:00:00-05:00</TimeModified><EditSequence>1000000000</EditSequence>
 <Name>Acme Builders</Name><FullName>Acme Builders</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel>
 <BillAddress><Addr1>Acme Builders</Addr1><Addr2>1 Main St</Addr2><City>Akron</City><State>OH</State></BillAddress>
 <Phone>555-0100</Phone><Balance>100.00</Balance><TotalBalance>300.00</TotalBalance></CustomerRet>
<CustomerRet><ListID>80000002-1000000100</ListID><TimeCreated>2002-02-15T10:00:00-05:00</TimeCreated>
 <TimeModified>2002-02-15T23:59:00-05:00</TimeModified><EditSequence>1000000100</EditSequence>
 <Name>Garage</Name><FullName>Acme Builders:Garage</FullName><IsActive>true</IsActive>
 <ParentRef><ListID>80000001-1000000000</ListID><FullName>Acme Builders</FullName></ParentRef>
 <Sublevel>1</Sublevel><Balance>200.00</Balance><TotalBalance>200.00</TotalBalance></CustomerRet>
<CustomerRet><ListID>80000003-1000000200</ListID><TimeCreated>2002-03-20T08:00:00-05:00</TimeCreated>
 <TimeModified>2002-03-20T08:00:00-05:00</TimeModified><EditSequence>1000000200</EditSequence>
 <Name>Baker, Ann</Name><FullName>Baker, Ann</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel>
 <Balance>50.00</Balance><TotalBalance>50.00</TotalBalance></CustomerRet>
<CustomerRet><ListID>80000004-1000000300</ListID><TimeCreated>2002-04-01T08:00:00-05:00</TimeCreated>
 <TimeModified>2002-04-01T08:00:00-05:00</TimeModified><EditSequence>1000000300</EditSequence>
 <Name>Zephyr Inc</Name><FullName>Zephyr Inc</FullName><IsActive>false</IsActive><Sublevel>0</Sublevel>
 <Balance>0.00</Balance><TotalBalance>0.00</TotalBalance></CustomerRet>
<SalesTaxCodeRet><ListID>80000010-1000000400</ListID><Name>Tax</Name></SalesTaxCodeRet>
<EmployeeRet><ListID>80000011-1000000600</ListID><TimeModified>2002-05-02T08:00:00-05:00</TimeModified>
 <EditSequence>1000000600</EditSequence><Name>Ann Baker</Name><IsActive>true</IsActive><FirstName>Ann</FirstName>
 <LastName>Baker</LastName><SSN>900-00-0001</SSN><EmployeeType>Regular</EmployeeType></EmployeeRet>
<OtherNameRet><ListID>80000012-1000000700</ListID><TimeModified>2002-05-03T08:00:00-05:00</TimeModified>
 <EditSequence>1000000700</EditSequence><Name>Owner, Pat</Name><IsActive>true</IsActive></OtherNameRet>
<VendorRet><ListID>80000020-1000000500</ListID><TimeModified>2002-05-01T08:00:00-05:00</TimeModified>
 <EditSequence>1000000500</EditSequence><Name>Bolt Supply</Name><IsActive>true</IsActive><Balance>75.00</Balance></VendorRet>
</CompanyFile>)";

// Each test gets its own fixture, which opens a company file holding kCompany with the package's
// clock set to kNow. Identifiers, times and edit sequences made during a test are therefore
// predictable, and no test sees another's changes. Requests go out through Send, and the tests
// read the answers with StatusOf, MessageOf, Names and ElementNames.
class ListHandlersTest : public RequestTestBase {
 protected:
  // company_ is a member and is built before SetUp runs, so its file exists by the time Open reads
  // it. kNow becomes the clock that stamps every add, modify and delete until a test calls
  // SetClock.
  void SetUp() override { Open(company_.Path(), kNow); }

  // Looks up a single customer by full name and expects status 0. On a miss, the expectation fails
  // but a node is still returned: pugixml's child of a missing node is an empty node, and
  // child_value on that gives an empty string.
  pugi::xml_node Customer(const std::string& fullName) {
    pugi::xml_node rs = Send("<CustomerQueryRq requestID = \"1\"><FullName>" + fullName +
                             "</FullName></CustomerQueryRq>");
    EXPECT_EQ(StatusOf(rs), 0) << fullName;
    return rs.child("CustomerRet");
  }

  // The seeded records give fixed starting points. The highest ListID prefix on file is the
  // vendor's 0x80000020, and the edit sequences sit well below kNow.
  testing::TempFile company_{"list_handlers_company.xml", kCompany};
};

// ---- queries ----

TEST_F(ListHandlersTest, CustomerQueryFilters) {
  // These are the three customers marked IsActive true, in full-name order. The job sorts right
  // after its parent because its full name begins with the parent's name and a colon. The inactive
  // fourth customer is left out.
  const std::vector<std::string> active = {"Acme Builders", "Acme Builders:Garage", "Baker, Ann"};
  // status is 0 when records are found, 1 when a filter matches nothing, and 500 when a named
  // FullName or ListID is missing. names lists the FullName of each answered record, in the order
  // the answer gives them.
  struct Case {
    const char* filters;
    int status;
    std::vector<std::string> names;
  };
  // Worked examples. A TotalBalanceFilter of GreaterThan 100.00 picks the parent (total 300) and
  // the job (200), even though the parent's own Balance is exactly 100, which shows the total is
  // compared. MaxReturned 2 with All keeps the first two in full-name order. In the date cases,
  // the job's TimeModified is 23:59 local on its day, so a To bound on that same date still takes
  // it in. A ListID that exists next to one that does not still answers the found record, but with
  // status 500.
  const Case cases[] = {
      {"", 0, active},  // ActiveOnly unless told otherwise
      {"<ActiveStatus>ActiveOnly</ActiveStatus>", 0, active},
      {"<ActiveStatus>All</ActiveStatus>", 0, {"Acme Builders", "Acme Builders:Garage", "Baker, Ann", "Zephyr Inc"}},
      {"<ActiveStatus>InactiveOnly</ActiveStatus>", 0, {"Zephyr Inc"}},
      {"<MaxReturned>2</MaxReturned><ActiveStatus>All</ActiveStatus>", 0, {"Acme Builders", "Acme Builders:Garage"}},
      {"<NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>acme</Name></NameFilter>", 0,
       {"Acme Builders", "Acme Builders:Garage"}},
      {"<NameFilter><MatchCriterion>Contains</MatchCriterion><Name>GARAGE</Name></NameFilter>", 0,
       {"Acme Builders:Garage"}},
      {"<NameFilter><MatchCriterion>EndsWith</MatchCriterion><Name>ann</Name></NameFilter>", 0, {"Baker, Ann"}},
      {"<NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>Q</Name></NameFilter>", 1, {}},
      // Both ends inclusive, letter case ignored.
      {"<NameRangeFilter><FromName>acme builders:garage</FromName><ToName>BAKER, ANN</ToName></NameRangeFilter>", 0,
       {"Acme Builders:Garage", "Baker, Ann"}},
      {"<NameRangeFilter><FromName>B</FromName><ToName></ToName></NameRangeFilter>", 0, {"Baker, Ann"}},
      // A date bound takes its whole day; either bound alone.
      {"<FromModifiedDate>2002-02-15</FromModifiedDate>", 0, {"Acme Builders:Garage", "Baker, Ann"}},
      {"<ToModifiedDate>2002-02-15</ToModifiedDate>", 0, {"Acme Builders", "Acme Builders:Garage"}},
      {"<ActiveStatus>All</ActiveStatus><FromModifiedDate>2002-03-21</FromModifiedDate>"
       "<ToModifiedDate>2002-12-31</ToModifiedDate>",
       0, {"Zephyr Inc"}},
      // The balance filter compares a customer's total balance.
      {"<TotalBalanceFilter><Operator>GreaterThan</Operator><Amount>100.00</Amount></TotalBalanceFilter>", 0,
       {"Acme Builders", "Acme Builders:Garage"}},
      {"<TotalBalanceFilter><Operator>LessThanEqual</Operator><Amount>50</Amount></TotalBalanceFilter>", 0,
       {"Baker, Ann"}},
      {"<TotalBalanceFilter><Operator>Equal</Operator><Amount>200.00</Amount></TotalBalanceFilter>", 0,
       {"Acme Builders:Garage"}},
      {"<TotalBalanceFilter><Operator>GreaterThanEqual</Operator><Amount>300.00</Amount></TotalBalanceFilter>", 0,
       {"Acme Builders"}},
      {"<TotalBalanceFilter><Operator>LessThan</Operator><Amount>-1.00</Amount></TotalBalanceFilter>", 1, {}},
      // Named records come in full-name order, whatever the order named, inactive ones too.
      {"<FullName>baker, ann</FullName><FullName>Zephyr Inc</FullName><FullName>Acme Builders:Garage</FullName>", 0,
       {"Acme Builders:Garage", "Baker, Ann", "Zephyr Inc"}},
      {"<ListID>80000002-1000000100</ListID>", 0, {"Acme Builders:Garage"}},
      {"<FullName>Nobody</FullName>", 500, {}},
      {"<ListID>80000002-1000000100</ListID><ListID>80000099-1</ListID>", 500, {"Acme Builders:Garage"}},
  };
  // Queries change nothing in the store, so every case runs against the same four seeded
  // customers. Each case is also checked for answering under the CustomerQueryRs element, whatever
  // its status.
  for (const Case& c : cases) {
    pugi::xml_node rs = Send(std::string("<CustomerQueryRq>") + c.filters + "</CustomerQueryRq>");
    EXPECT_STREQ(rs.name(), "CustomerQueryRs");
    EXPECT_EQ(StatusOf(rs), c.status) << c.filters;
    EXPECT_EQ(Names(rs), c.names) << c.filters;
  }
}

// When nothing matches, the answer echoes the requestID, carries Info severity and holds no
// records. Both filters here must hold at once: no inactive customer's name contains an x.
TEST_F(ListHandlersTest, NothingFoundStatusesCarryThePackageTexts) {
  pugi::xml_node rs = Send("<CustomerQueryRq requestID = \"3\"><ActiveStatus>InactiveOnly</ActiveStatus>"
                           "<NameFilter><MatchCriterion>Contains</MatchCriterion><Name>x</Name></NameFilter>"
                           "</CustomerQueryRq>");
  EXPECT_STREQ(rs.attribute("requestID").value(), "3");
  EXPECT_STREQ(rs.attribute("statusSeverity").value(), "Info");
  EXPECT_EQ(MessageOf(rs), "A query request did not find a matching object in QuickBooks");
  EXPECT_FALSE(rs.first_child());

  // A FullName that names no record is a Warn, not an Info. The name is quoted in the message with
  // the &amp; entity decoded back to a plain ampersand.
  rs = Send("<CustomerQueryRq requestID = \"1\"><FullName>Nobody &amp; Co</FullName></CustomerQueryRq>");
  EXPECT_STREQ(rs.attribute("statusSeverity").value(), "Warn");
  EXPECT_EQ(MessageOf(rs),
            "The query request has not been fully completed. There was a required element (\"Nobody & Co\") that "
            "could not be found in QuickBooks.");
}

// ---- adds ----

TEST_F(ListHandlersTest, AddAssignsIdentifiersTimesAndNamesAndAnswersInRecordOrder) {
  // The parent is named in lower case and the tax code as "tax". Both are matched ignoring case
  // and stored under the record's own spelling. OpenBalance and OpenBalanceDate are taken in, but
  // the answer carries them as Balance and TotalBalance instead.
  pugi::xml_node rs = Send(
      "<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>Shed</Name><IsActive>true</IsActive>"
      "<ParentRef><FullName>acme builders:garage</FullName></ParentRef><CompanyName>Acme</CompanyName>"
      "<BillAddress><Addr1>12 Elm</Addr1><City>Akron</City></BillAddress><Phone>555-0111</Phone>"
      "<OpenBalance>25.50</OpenBalance><OpenBalanceDate>2002-10-01</OpenBalanceDate>"
      "<SalesTaxCodeRef><FullName>tax</FullName></SalesTaxCodeRef><JobStatus>Pending</JobStatus>"
      "</CustomerAdd></CustomerAddRq>");
  // ASSERT stops the test on a refusal, because every later check reads the CustomerRet that only
  // a successful add answers.
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  pugi::xml_node c = rs.child("CustomerRet");
  // The sequence goes on above the highest one on file (the vendor's 0x80000020).
  EXPECT_STREQ(c.child_value("ListID"), "80000021-1034000000");
  // The new record's times are kNow written in UTC with a +00:00 offset. The seeded records keep
  // the -05:00 offset they were stored with. Both the edit sequence and the ListID's suffix are
  // kNow in decimal, 1034000000.
  EXPECT_STREQ(c.child_value("TimeCreated"), "2002-10-07T14:13:20+00:00");
  EXPECT_STREQ(c.child_value("TimeModified"), "2002-10-07T14:13:20+00:00");
  EXPECT_STREQ(c.child_value("EditSequence"), "1034000000");
  // The full name is the parent's full name, a colon, then the Name given. Sublevel is one more
  // than the parent's: the job is at 1, so this one is at 2.
  EXPECT_STREQ(c.child_value("FullName"), "Acme Builders:Garage:Shed");
  EXPECT_STREQ(c.child_value("Sublevel"), "2");
  // The reference is answered with the parent's stored ListID and its canonical full name, not the
  // lower-case text sent in the request.
  EXPECT_STREQ(c.child("ParentRef").child_value("ListID"), "80000002-1000000100");
  EXPECT_STREQ(c.child("ParentRef").child_value("FullName"), "Acme Builders:Garage");
  // A reference is stored with both identifiers of the record it names.
  EXPECT_STREQ(c.child("SalesTaxCodeRef").child_value("ListID"), "80000010-1000000400");
  EXPECT_STREQ(c.child("SalesTaxCodeRef").child_value("FullName"), "Tax");
  // Answer elements follow the kind's record order, not the request's. The four assigned elements
  // come first, FullName and Sublevel are placed by the package, and the opening-balance pair is
  // replaced by Balance and TotalBalance.
  const std::vector<std::string> order = {
      "ListID", "TimeCreated", "TimeModified", "EditSequence", "Name", "FullName", "IsActive", "ParentRef",
      "Sublevel", "CompanyName", "BillAddress", "Phone", "Balance", "TotalBalance", "SalesTaxCodeRef",
      "JobStatus"};
  EXPECT_EQ(ElementNames(c), order);
  // With no jobs of its own, the new record's Balance and TotalBalance are both its opening
  // balance of 25.50.
  EXPECT_STREQ(c.child_value("Balance"), "25.50");
  EXPECT_STREQ(c.child_value("TotalBalance"), "25.50");

  // The new job's balance counts in the totals of its parent and grandparent.
  EXPECT_STREQ(Customer("Acme Builders:Garage").child_value("TotalBalance"), "225.50");
  // The grandparent's total was 300.00, and 300.00 + 25.50 = 325.50. Its own Balance stays at
  // 100.00, because only totals roll up through the parent chain.
  EXPECT_STREQ(Customer("Acme Builders").child_value("TotalBalance"), "325.50");
  EXPECT_STREQ(Customer("Acme Builders").child_value("Balance"), "100.00");

  // Found afterwards by either identifier.
  rs = Send("<CustomerQueryRq><ListID>80000021-1034000000</ListID></CustomerQueryRq>");
  // The ListID the add answered finds the record again by query.
  EXPECT_EQ(Names(rs), std::vector<std::string>{"Acme Builders:Garage:Shed"});
}

// Each refused add answers Error severity, a numbered status and a message naming the offending
// value, and holds no record. 3100 is a name already in use and 3140 is an invalid reference.
TEST_F(ListHandlersTest, AddRefusals) {
  struct Case {
    const char* body;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"<Name>ACME BUILDERS</Name>", 3100, "The name \"ACME BUILDERS\" of the list element is already in use."},
      {"<Name>garage</Name><ParentRef><ListID>80000001-1000000000</ListID></ParentRef>", 3100,
       "The name \"Acme Builders:garage\" of the list element is already in use."},
      // Customers, vendors, employees and other names share their names.
      {"<Name>Bolt Supply</Name>", 3100, "The name \"Bolt Supply\" of the list element is already in use."},
      {"<Name>Deck</Name><ParentRef><FullName>Nobody</FullName></ParentRef>", 3140,
       "There is an invalid reference to QuickBooks Customer \"Nobody\" in the Customer. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"<Name>Deck</Name><SalesTaxCodeRef><FullName>Exm</FullName></SalesTaxCodeRef>", 3140,
       "There is an invalid reference to QuickBooks SalesTaxCode \"Exm\" in the Customer. QuickBooks error "
       "message: Invalid argument. The specified record does not exist in the list."},
  };
  // Every case is its own request against the same store. Since each one is refused, none of them
  // affects the next.
  for (const Case& c : cases) {
    pugi::xml_node rs =
        Send(std::string("<CustomerAddRq requestID = \"1\"><CustomerAdd>") + c.body + "</CustomerAdd></CustomerAddRq>");
    EXPECT_EQ(StatusOf(rs), c.status) << c.body;
    EXPECT_EQ(MessageOf(rs), c.message);
    EXPECT_STREQ(rs.attribute("statusSeverity").value(), "Error");
    EXPECT_FALSE(rs.first_child()) << c.body;
  }
  // Nothing was stored by the refused adds.
  pugi::xml_node rs = Send("<CustomerQueryRq><ActiveStatus>All</ActiveStatus></CustomerQueryRq>");
  // With All, the query still finds only the four seeded customers, so none of the refused adds
  // stored anything.
  EXPECT_EQ(Names(rs).size(), 4u);

  // The same name under another parent is a different name.
  rs = Send("<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>Garage</Name><ParentRef><FullName>Baker, Ann"
            "</FullName></ParentRef></CustomerAdd></CustomerAddRq>");
  // Only the full name must be unique. Under the person customer, the full name becomes that
  // person's name plus ":Garage", which differs from the existing job's, so the add is accepted.
  EXPECT_EQ(StatusOf(rs), 0) << MessageOf(rs);
}

// A reference is checked only against a list the package knows: a registered kind, or one
// the company holds records of. Shown on a kind of its own, whose references name a list
// nothing registers.
TEST(ListKindReferencesTest, AReferenceToAListNotKnownIsKeptAsGivenAndAKnownOneIsChecked) {
  // The kind is built once, by a lambda run when the static is first initialised. Its single
  // reference, GadgetRef, names the list TestGadget, which no registration supplies. recordOrder
  // sets the order of the answered record's elements.
  static ListKind widget = [] {
    ListKind k;
    k.kind = "TestWidget";
    k.word = "Widget";
    k.addRq = "TestWidgetAddRq";
    k.add = "TestWidgetAdd";
    k.recordOrder = {"ListID", "TimeCreated", "TimeModified", "EditSequence", "Name", "GadgetRef"};
    k.references = {{"GadgetRef", {"TestGadget"}, "Gadget"}};
    return k;
  }();
  // A dispatcher of its own, holding only the widget kind. It runs without the fixture or the
  // package singleton, so the company store passed to each Answer is the only data involved.
  RequestDispatcher table;
  RegisterListKind(table, widget);
  // The answer's document outlives the call: the node handed back points into it.
  pugi::xml_document doc;
  // Wraps one add in a full message envelope with continueOnError and parses the answer into doc.
  // It then walks down to the answered record's GadgetRef. Each element step yields an empty
  // pugixml node if the add was refused, so a refusal comes back as an empty node instead of an
  // error.
  auto add = [&](CompanyStore& company, const std::string& name, const std::string& gadget) {
    doc.load_string(table
                        .Answer("<QBXML><QBXMLMsgsRq onError=\"continueOnError\"><TestWidgetAddRq><TestWidgetAdd>"
                                "<Name>" + name + "</Name><GadgetRef><FullName>" + gadget +
                                    "</FullName></GadgetRef></TestWidgetAdd></TestWidgetAddRq></QBXMLMsgsRq></QBXML>",
                                company, HostSettings{})
                        .c_str());
    return doc.child("QBXML").child("QBXMLMsgsRs").child("TestWidgetAddRs").child("TestWidgetRet").child("GadgetRef");
  };
  // This store has no records at all, so TestGadget is neither registered nor held. The reference
  // is kept as given: FullName "Cog" and no ListID.
  auto unknown = CompanyStore::FromText("<CompanyFile/>");
  pugi::xml_node ref = add(*unknown, "W1", "Cog");
  EXPECT_STREQ(ref.first_child().name(), "FullName");
  EXPECT_STREQ(ref.child_value("FullName"), "Cog");
  EXPECT_FALSE(ref.child("ListID"));

  // Once the company holds one TestGadget record, the list is known and references to it are
  // checked. The lower-case "cog" resolves to the stored ListID and to the stored spelling.
  auto known = CompanyStore::FromText(
      "<CompanyFile><TestGadgetRet><ListID>80000005-1</ListID><Name>Cog</Name></TestGadgetRet></CompanyFile>");
  ref = add(*known, "W1", "cog");
  EXPECT_STREQ(ref.child_value("ListID"), "80000005-1");
  EXPECT_STREQ(ref.child_value("FullName"), "Cog");
  // A name the known list lacks is refused, so add's chain of child lookups ends in an empty node.
  EXPECT_FALSE(add(*known, "W2", "Sprocket"));  // refused with 3140, no record
}

// The clock does not move between the two adds, so both ListIDs share the suffix 1034000000. The
// prefix grows by one each time: 0x80000021, then 0x80000022.
TEST_F(ListHandlersTest, ListIDsKeepGrowingAcrossAdds) {
  std::vector<std::string> ids;
  for (const char* name : {"One", "Two"}) {
    pugi::xml_node rs = Send(std::string("<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>") + name +
                             "</Name></CustomerAdd></CustomerAddRq>");
    ids.push_back(rs.child("CustomerRet").child_value("ListID"));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"80000021-1034000000", "80000022-1034000000"}));
}

// ---- modifies ----

TEST_F(ListHandlersTest, ModifyAppliesTheGivenElementsAndBumpsEditSequenceAndTime) {
  // Moving the clock a minute on makes the modify's stamp distinguishable from kNow. The edit
  // sequence becomes 1034000000 + 60 = 1034000060, TimeModified falls one minute after kNow, and
  // TimeCreated keeps its stored value.
  Package::Instance().SetClock(kNow + 60);
  // An empty Addr2 clears that address line, while Addr3 and PostalCode are added to it. An empty
  // Phone clears the phone, and Fax is new. Elements not named in the request, such as Addr1, City
  // and State, are left as they were.
  pugi::xml_node rs = Send(
      "<CustomerModRq requestID = \"4\"><CustomerMod><ListID>80000001-1000000000</ListID>"
      "<EditSequence>1000000000</EditSequence><CompanyName>Acme Builders Ltd</CompanyName>"
      "<BillAddress><Addr2></Addr2><Addr3>Suite 9</Addr3><PostalCode>44301</PostalCode></BillAddress>"
      "<Phone></Phone><Fax>555-0199</Fax></CustomerMod></CustomerModRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  pugi::xml_node c = rs.child("CustomerRet");
  EXPECT_STREQ(c.child_value("EditSequence"), "1034000060");
  EXPECT_STREQ(c.child_value("TimeModified"), "2002-10-07T14:14:20+00:00");
  EXPECT_STREQ(c.child_value("TimeCreated"), "2002-01-10T09:00:00-05:00");
  EXPECT_STREQ(c.child_value("CompanyName"), "Acme Builders Ltd");
  EXPECT_FALSE(c.child("Phone"));  // an empty element clears the field
  EXPECT_STREQ(c.child_value("Fax"), "555-0199");
  // The lines given replace theirs, an empty one is cleared, the others stay.
  EXPECT_EQ(ElementNames(c.child("BillAddress")),
            (std::vector<std::string>{"Addr1", "Addr3", "City", "State", "PostalCode"}));
  EXPECT_STREQ(c.child("BillAddress").child_value("Addr3"), "Suite 9");
  // Fax takes its place in the record order, and the cleared Phone is gone.
  EXPECT_EQ(ElementNames(c), (std::vector<std::string>{"ListID", "TimeCreated", "TimeModified", "EditSequence",
                                                       "Name", "FullName", "IsActive", "Sublevel", "CompanyName",
                                                       "BillAddress", "Fax", "Balance", "TotalBalance"}));
  // The change is kept, and the old edit sequence is out of date now.
  EXPECT_STREQ(Customer("Acme Builders").child_value("CompanyName"), "Acme Builders Ltd");
  // The stored edit sequence is now 1034000060, so sending the original 1000000000 again is
  // refused with 3200. The message text ends in a space.
  rs = Send("<CustomerModRq requestID = \"4\"><CustomerMod><ListID>80000001-1000000000</ListID>"
            "<EditSequence>1000000000</EditSequence><Phone>1</Phone></CustomerMod></CustomerModRq>");
  EXPECT_EQ(StatusOf(rs), 3200);
  EXPECT_EQ(MessageOf(rs), "The provided edit sequence \"1000000000\" is out-of-date. ");
}

// Four refusals: an unknown ListID (500, with the id quoted), a name already in use ignoring case
// (3100), a parent that is the record's own job (3140), and an unknown tax code (3140). In the
// last one the Phone change is valid, yet the whole modify is refused.
TEST_F(ListHandlersTest, ModifyRefusals) {
  pugi::xml_node rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>80000099-1</ListID>"
                           "<EditSequence>1</EditSequence></CustomerMod></CustomerModRq>");
  EXPECT_EQ(StatusOf(rs), 500);
  EXPECT_NE(MessageOf(rs).find("(\"80000099-1\")"), std::string::npos) << MessageOf(rs);

  rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>80000003-1000000200</ListID>"
            "<EditSequence>1000000200</EditSequence><Name>acme builders</Name></CustomerMod></CustomerModRq>");
  EXPECT_EQ(StatusOf(rs), 3100);
  rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>80000001-1000000000</ListID>"
            "<EditSequence>1000000000</EditSequence><ParentRef><FullName>Acme Builders:Garage</FullName></ParentRef>"
            "</CustomerMod></CustomerModRq>");
  EXPECT_EQ(StatusOf(rs), 3140) << "a record cannot move under its own job";
  rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>80000003-1000000200</ListID>"
            "<EditSequence>1000000200</EditSequence><Phone>1</Phone>"
            "<SalesTaxCodeRef><FullName>Exm</FullName></SalesTaxCodeRef></CustomerMod></CustomerModRq>");
  EXPECT_EQ(StatusOf(rs), 3140);
  // A refused modify changes nothing.
  EXPECT_FALSE(Customer("Baker, Ann").child("Phone"));
  EXPECT_STREQ(Customer("Baker, Ann").child_value("EditSequence"), "1000000200");
}

// Renaming the parent rewrites the job's full name and the FullName in its ParentRef. The old full
// name then finds nothing, and the query answers 500.
TEST_F(ListHandlersTest, RenamingAParentRenamesItsJobs) {
  pugi::xml_node rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>80000001-1000000000</ListID>"
                           "<EditSequence>1000000000</EditSequence><Name>Apex Builders</Name></CustomerMod>"
                           "</CustomerModRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  pugi::xml_node job = Customer("Apex Builders:Garage");
  EXPECT_STREQ(job.child("ParentRef").child_value("FullName"), "Apex Builders");
  rs = Send("<CustomerQueryRq><FullName>Acme Builders:Garage</FullName></CustomerQueryRq>");
  EXPECT_EQ(StatusOf(rs), 500);
}

// ---- deletes ----

TEST_F(ListHandlersTest, ListDelRemovesTheRecordAndAnswersWhatWasDeleted) {
  // The job has no jobs under it, so it can be deleted. The answer echoes the type and ListID,
  // stamps TimeDeleted with kNow, and gives the full name the record had.
  pugi::xml_node rs = Send("<ListDelRq requestID = \"1\"><ListDelType>Customer</ListDelType>"
                           "<ListID>80000002-1000000100</ListID></ListDelRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  EXPECT_EQ(ElementNames(rs), (std::vector<std::string>{"ListDelType", "ListID", "TimeDeleted", "FullName"}));
  EXPECT_STREQ(rs.child_value("ListDelType"), "Customer");
  EXPECT_STREQ(rs.child_value("ListID"), "80000002-1000000100");
  EXPECT_STREQ(rs.child_value("TimeDeleted"), "2002-10-07T14:13:20+00:00");
  EXPECT_STREQ(rs.child_value("FullName"), "Acme Builders:Garage");
  rs = Send("<CustomerQueryRq><ListID>80000002-1000000100</ListID></CustomerQueryRq>");
  EXPECT_EQ(StatusOf(rs), 500);

  // Deleting the same ListID a second time finds nothing and answers 3120, which is a different
  // status from the 500 a query gives.
  rs = Send("<ListDelRq requestID = \"1\"><ListDelType>Customer</ListDelType>"
            "<ListID>80000002-1000000100</ListID></ListDelRq>");
  EXPECT_EQ(StatusOf(rs), 3120);
  EXPECT_EQ(MessageOf(rs), "Object \"80000002-1000000100\" specified in the request cannot be found.");
}

// A customer that still has a job cannot be deleted. The refusal is 3171, and the job remains with
// its name unchanged.
TEST_F(ListHandlersTest, ListDelRefusesAParentWithJobs) {
  pugi::xml_node rs = Send("<ListDelRq requestID = \"1\"><ListDelType>Customer</ListDelType>"
                           "<ListID>80000001-1000000000</ListID></ListDelRq>");
  EXPECT_EQ(StatusOf(rs), 3171);
  EXPECT_EQ(Customer("Acme Builders:Garage").child_value("Name"), std::string("Garage"));
}

// ---- the other entity lists ----

TEST_F(ListHandlersTest, VendorsEmployeesAndOtherNamesOnTheSameHandlers) {
  // elements lists the answered record's element names after ListID, TimeCreated, TimeModified and
  // EditSequence, in the order the answer gives them.
  struct Case {
    const char* request;  // the add request's body
    const char* kind;
    std::vector<std::string> elements;  // of the answered record after the four assigned ones
  };
  const Case cases[] = {
      // A vendor's opening balance is its balance; the 1099 flag defaults to false.
      {"<Name>Crane Hire</Name><IsActive>true</IsActive><VendorAddress><Addr1>5 Dock Rd</Addr1></VendorAddress>"
       "<Phone>555-0300</Phone><NameOnCheck>Crane Hire Ltd</NameOnCheck><OpenBalance>80.00</OpenBalance>"
       "<OpenBalanceDate>2002-10-01</OpenBalanceDate>",
       "Vendor",
       {"Name", "IsActive", "VendorAddress", "Phone", "NameOnCheck", "IsVendorEligibleFor1099", "Balance"}},
      // The SSN is kept, never answered; an employee without a name is named after the person.
      {"<IsActive>true</IsActive><FirstName>Rosa</FirstName><MiddleName>J</MiddleName><LastName>Park</LastName>"
       "<EmployeeAddress><Addr1>9 Hill St</Addr1></EmployeeAddress><Phone>555-0400</Phone><SSN>900-12-3456</SSN>"
       "<EmployeeType>Officer</EmployeeType><Gender>Female</Gender><HiredDate>2002-10-01</HiredDate>",
       "Employee",
       {"Name", "IsActive", "FirstName", "MiddleName", "LastName", "EmployeeAddress", "Phone", "EmployeeType",
        "Gender", "HiredDate"}},
      // Notes are taken by the package but not part of the record the library reads.
      {"<Name>Landlord</Name><IsActive>true</IsActive><LastName>Grey</LastName><Suffix>Sr.</Suffix>"
       "<OtherNameAddress></OtherNameAddress><Phone>555-0500</Phone><Mobile>555-0501</Mobile>"
       "<AccountNumber>77</AccountNumber><Notes>Rent</Notes>",
       "OtherName",
       {"Name", "IsActive", "LastName", "Suffix", "OtherNameAddress", "Phone", "Mobile", "AccountNumber"}},
  };
  // For each kind, the test adds a record, checks its elements, finds it by its own query, then
  // deletes it with ListDel. This leaves each list as it started for the check at the end.
  for (const Case& c : cases) {
    // The kind's name is used to build every element name involved: the add request and its body,
    // the Ret record, the query request, and the ListDelType.
    const std::string kind = c.kind;
    pugi::xml_node rs = Send("<" + kind + "AddRq requestID = \"1\"><" + kind + "Add>" + c.request + "</" + kind +
                             "Add></" + kind + "AddRq>");
    ASSERT_EQ(StatusOf(rs), 0) << kind << ": " << MessageOf(rs);
    pugi::xml_node record = rs.child((kind + "Ret").c_str());
    std::vector<std::string> elements = ElementNames(record);
    // This check guards the slices below, since begin() + 4 needs at least four elements.
    ASSERT_GE(elements.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(elements.begin(), elements.begin() + 4),
              (std::vector<std::string>{"ListID", "TimeCreated", "TimeModified", "EditSequence"}));
    // The vendor answer gains IsVendorEligibleFor1099, which was never sent, and a Balance taken
    // from OpenBalance. The employee answer has a Name although none was sent, and no SSN. The
    // other-name answer leaves out Notes.
    EXPECT_EQ(std::vector<std::string>(elements.begin() + 4, elements.end()), c.elements) << kind;

    // Found again by its own query, and deleted by naming its kind.
    const std::string listID = record.child_value("ListID");
    const std::string name = record.child_value("Name");
    // The query uses the Name the answer gave, so the employee is found under the name the package
    // made for it.
    rs = Send("<" + kind + "QueryRq requestID = \"2\"><FullName>" + name + "</FullName></" + kind + "QueryRq>");
    EXPECT_EQ(Names(rs), std::vector<std::string>{name});
    rs = Send("<ListDelRq requestID = \"3\"><ListDelType>" + kind + "</ListDelType><ListID>" + listID +
              "</ListID></ListDelRq>");
    EXPECT_EQ(StatusOf(rs), 0) << kind;
    EXPECT_STREQ(rs.child_value("FullName"), name.c_str());
  }
  // After all three adds and deletes, only the seeded vendor is left, which shows the delete took
  // effect.
  pugi::xml_node rs = Send("<VendorQueryRq><ActiveStatus>All</ActiveStatus></VendorQueryRq>");
  EXPECT_EQ(Names(rs), std::vector<std::string>{"Bolt Supply"});
}

// Customers, vendors, employees and other names share one name space in which case is ignored. A
// clash is refused with 3100 on a modify as well as on an add.
TEST_F(ListHandlersTest, EntityNamesAreOneNameSpace) {
  pugi::xml_node rs = Send("<OtherNameAddRq requestID = \"1\"><OtherNameAdd><Name>acme builders</Name>"
                           "</OtherNameAdd></OtherNameAddRq>");
  EXPECT_EQ(StatusOf(rs), 3100);
  rs = Send("<VendorAddRq requestID = \"1\"><VendorAdd><Name>Owner, Pat</Name></VendorAdd></VendorAddRq>");
  EXPECT_EQ(StatusOf(rs), 3100);
  rs = Send("<EmployeeModRq requestID = \"1\"><EmployeeMod><ListID>80000011-1000000600</ListID>"
            "<EditSequence>1000000600</EditSequence><Name>Bolt Supply</Name></EmployeeMod></EmployeeModRq>");
  EXPECT_EQ(StatusOf(rs), 3100);
}

// A sales rep is known by its initials: a query's FullName and a SalesRepRef name it by them
// and the reference is answered with them, as the package's own answers carry them; the name
// of the entity it stands for names no rep.
TEST_F(ListHandlersTest, ASalesRepIsKnownByItsInitials) {
  // The rep's entity is the seeded employee, named by FullName. The rep itself is known by the
  // Initial it is given.
  pugi::xml_node rs = Send("<SalesRepAddRq requestID = \"1\"><SalesRepAdd><Initial>AB</Initial><SalesRepEntityRef>"
                           "<FullName>Ann Baker</FullName></SalesRepEntityRef></SalesRepAdd></SalesRepAddRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  const std::string rep = rs.child("SalesRepRet").child_value("ListID");
  // Lower-case initials find the rep. The entity's name answers 500, because that name names no
  // rep.
  EXPECT_EQ(StatusOf(Send("<SalesRepQueryRq><FullName>ab</FullName></SalesRepQueryRq>")), 0);
  EXPECT_EQ(StatusOf(Send("<SalesRepQueryRq><FullName>Ann Baker</FullName></SalesRepQueryRq>")), 500);

  // By its initials or its ListID; a reference holds at most five characters of name, so the
  // entity's name cannot even be sent.
  const std::pair<std::string, std::string> customers[] = {{"Quill", "<FullName>ab</FullName>"},
                                                           {"Reed", "<ListID>" + rep + "</ListID>"}};
  // One customer names the rep by its initials in lower case and the other by its ListID. Both
  // references are answered with the rep's ListID and its stored initials in upper case.
  for (const auto& [name, named] : customers) {
    SCOPED_TRACE(named);
    rs = Send("<CustomerAddRq requestID = \"1\"><CustomerAdd><Name>" + name + "</Name><SalesRepRef>" + named +
              "</SalesRepRef></CustomerAdd></CustomerAddRq>");
    ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
    pugi::xml_node ref = rs.child("CustomerRet").child("SalesRepRef");
    EXPECT_EQ(ref.child_value("ListID"), rep);
    EXPECT_STREQ(ref.child_value("FullName"), "AB");
  }
}

// The seeded employee's SSN is on file, but the query answer has no SSN element. Its other fields,
// such as EmployeeType, are still answered.
TEST_F(ListHandlersTest, EmployeeSsnIsNeverAnswered) {
  pugi::xml_node rs = Send("<EmployeeQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></EmployeeQueryRq>");
  ASSERT_EQ(Names(rs), std::vector<std::string>{"Ann Baker"});
  EXPECT_FALSE(rs.first_child().child("SSN"));
  EXPECT_STREQ(rs.first_child().child_value("EmployeeType"), "Regular");
}

// The seeded vendor has only a Balance, of 75.00, and no TotalBalance. This filter still matches
// it on Equal 75.00.
TEST_F(ListHandlersTest, VendorBalanceFilterComparesTheBalance) {
  pugi::xml_node rs = Send("<VendorQueryRq><TotalBalanceFilter><Operator>Equal</Operator><Amount>75.00</Amount>"
                           "</TotalBalanceFilter></VendorQueryRq>");
  EXPECT_EQ(Names(rs), std::vector<std::string>{"Bolt Supply"});
}

// ---- the entity query ----

TEST_F(ListHandlersTest, EntityQueryAnswersTheFourListsInTurnWithTheSameFilters) {
  // names lists each answered record's full name in answer order. Customers come first in
  // full-name order, then the employee, the other name and the vendor; the lists are not merged
  // into one order.
  struct Case {
    const char* filters;
    std::vector<std::string> names;
  };
  // With no filters, ActiveOnly applies and the inactive customer is dropped. MaxReturned 4 counts
  // across the lists and is used up by the four customers. Contains "ann" matches one customer and
  // the employee, ignoring case. Only the three non-customer records were modified on or after the
  // From date. Named records come in list order, so the employee precedes the vendor whatever
  // order they were named in.
  const Case cases[] = {
      {"", {"Acme Builders", "Acme Builders:Garage", "Baker, Ann", "Ann Baker", "Owner, Pat", "Bolt Supply"}},
      {"<MaxReturned>4</MaxReturned><ActiveStatus>All</ActiveStatus>",
       {"Acme Builders", "Acme Builders:Garage", "Baker, Ann", "Zephyr Inc"}},
      {"<NameFilter><MatchCriterion>Contains</MatchCriterion><Name>ann</Name></NameFilter>", {"Baker, Ann", "Ann Baker"}},
      {"<FromModifiedDate>2002-05-01</FromModifiedDate>", {"Ann Baker", "Owner, Pat", "Bolt Supply"}},
      {"<FullName>Bolt Supply</FullName><FullName>Ann Baker</FullName>", {"Ann Baker", "Bolt Supply"}},
  };
  for (const Case& c : cases) {
    pugi::xml_node rs = Send(std::string("<EntityQueryRq requestID = \"1\">") + c.filters + "</EntityQueryRq>");
    EXPECT_EQ(StatusOf(rs), 0) << c.filters;
    EXPECT_EQ(Names(rs), c.names) << c.filters;
  }
  // Each record comes in its own record element.
  pugi::xml_node rs = Send("<EntityQueryRq requestID = \"1\"></EntityQueryRq>");
  std::vector<std::string> elements = ElementNames(rs);
  EXPECT_EQ(elements, (std::vector<std::string>{"CustomerRet", "CustomerRet", "CustomerRet", "EmployeeRet",
                                                "OtherNameRet", "VendorRet"}));
}

// In this mode, the entity query answers 3260 with a permission message. It still returns the
// records from the customer and other-name lists, including the inactive customer under All, and
// leaves out the vendor and the employee.
TEST_F(ListHandlersTest, PartialEntityAnswerHoldsOnlyCustomersAndOtherNames) {
  Package::Instance().PartialEntityAnswer(true);
  pugi::xml_node rs = Send("<EntityQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></EntityQueryRq>");
  EXPECT_EQ(StatusOf(rs), 3260);
  EXPECT_NE(MessageOf(rs).find("Insufficient permission level to perform this action."), std::string::npos);
  EXPECT_EQ(Names(rs),
            (std::vector<std::string>{"Acme Builders", "Acme Builders:Garage", "Baker, Ann", "Zephyr Inc", "Owner, Pat"}));
  // Nothing among what the user may see: the status alone.
  rs = Send("<EntityQueryRq requestID = \"1\"><FullName>Bolt Supply</FullName></EntityQueryRq>");
  // When the only match is a record that is withheld, the answer is the 3260 status with no
  // records.
  EXPECT_EQ(StatusOf(rs), 3260);
  EXPECT_FALSE(rs.first_child());
  // The other queries are not touched by it.
  rs = Send("<VendorQueryRq requestID = \"1\"></VendorQueryRq>");
  // A vendor query still answers 0, because the partial mode bears only on the entity query.
  EXPECT_EQ(StatusOf(rs), 0);
}

// ---- what the records carry ----

// A record element the library's reader does not know fails every load of the list, so the
// kinds may carry only elements the reader takes, and the sample company only those.
TEST_F(ListHandlersTest, RecordsCarryOnlyElementsTheLibraryReads) {
  // The call is made only for its registering side effect, which FindListKind below relies on. Its
  // return value is discarded.
  RequestDispatcher::Standard();  // registers the kinds
  struct Case {
    const char* kind;
    const RecordKind& library;
  };
  // Only the Customer kind is checked, against the library's own Customer record kind.
  const Case cases[] = {{"Customer", brindlet::Customer::Kind()}};
  pugi::xml_document sample;
  // The sample company the package ships is read straight from its file, with no request involved.
  ASSERT_TRUE(sample.load_file(Package::SampleCompanyFile().c_str()));
  for (const Case& c : cases) {
    const ListKind* kind = FindListKind(c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    // Every element the kind's record order allows must be one the library's Customer reader
    // indexes.
    for (const std::string& element : kind->recordOrder)
      EXPECT_TRUE(brindlet::detail::KindTables::Of(c.library).elementIndex.count(element)) << c.kind << " " << element;
    // This is the element name under which the sample company stores records of this kind.
    const std::string ret = kind->RecordElement();
    int records = 0;
    for (pugi::xml_node r = sample.document_element().child(ret.c_str()); r; r = r.next_sibling(ret.c_str())) {
      ++records;
      // Starting at -1 lets the first element have order 0. Each element after it must have a
      // strictly larger order, so a repeated element or one out of record order fails.
      int last = -1;
      for (pugi::xml_node e : r.children()) {
        // A negative order is treated as an element the kind does not list, and that fails the GE
        // check.
        const int order = kind->OrderOf(e.name());
        EXPECT_GE(order, 0) << c.kind << " " << NameOf(r) << ": " << e.name();
        EXPECT_GT(order, last) << c.kind << " " << NameOf(r) << ": " << e.name() << " out of order";
        last = order;
      }
    }
    // At least one record must be present, so the element checks above cannot pass on an empty
    // sample.
    EXPECT_GT(records, 0) << c.kind;
  }
}

}  // namespace
}  // namespace brindlet::simulator

// Vendors, Employees and OtherNames against a canned package: their queries on exact text,
// what a refused query does to the members, Add, and the commit of each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/entities/employees.h"
#include "brindlet/lists/entities/other_names.h"
#include "brindlet/lists/entities/vendors.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet {
namespace {

using testing::EntriesOf;
using testing::ErrorEntry;
using testing::RaisedBy;
using testing::Rs;

// Expected description of the collection's single error entry after a refused commit, compared
// word for word in ARefusedCommitIsRecordedInThePackagesWords.
const std::string kCommitFailed = "Indicated object failed commit.  Check object's errors for details.";
const std::string kCommitErrors = "Error(s) occurred during commit.  Check each object's Errors for details.";

// What the tests need to know of each of the three lists.
struct Kind {
  const char* master;        // the company's getter
  const char* word;          // record word
  const char* address;       // the record's address element
  bool activeQueryEmpties;   // GetAll and GetActive let the members go before they send
  std::function<Ref<ListRecord>(ListCollection&, const std::string&)> add;  // Add with only a name
};

// Built once on first call and shared by every test. Each add lambda casts the collection to its
// concrete type because Add with a name lives there, not on ListCollection; a reference
// dynamic_cast throws std::bad_cast if a test passes the wrong collection.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Vendors", "Vendor", "VendorAddress", false,
       [](ListCollection& c, const std::string& n) { return dynamic_cast<Vendors&>(c).Add({.Name = n}); }},
      {"Employees", "Employee", "EmployeeAddress", true,
       [](ListCollection& c, const std::string& n) { return dynamic_cast<Employees&>(c).Add({.Name = n}); }},
      {"OtherNames", "OtherName", "OtherNameAddress", true,
       [](ListCollection& c, const std::string& n) { return dynamic_cast<OtherNames&>(c).Add({.Name = n}); }},
  };
  return kinds;
}

// The record element as the package answers it.
// A record's address, through its late-bound Address member.
Ref<Address> AddressOf(ListRecord& r) {
  // The cast to AutomationObject& throws std::bad_cast if the record is not one, and ToObjectAs
  // turns the returned Variant into the Address object.
  return Invoke(dynamic_cast<AutomationObject&>(r), "Address", InvokeKind::Get).ToObjectAs<Address>();
}

// For example Ret(Vendor kind, "Acme", "A-1") gives
// <VendorRet><ListID>A-1</ListID><EditSequence>1</EditSequence><Name>Acme</Name><IsActive>true</IsActive></VendorRet>;
// `more` is placed just before the closing tag, so extra elements follow IsActive.
std::string Ret(const Kind& k, const std::string& name, const std::string& listID, const std::string& more = "") {
  return "<" + std::string(k.word) + "Ret><ListID>" + listID + "</ListID><EditSequence>1</EditSequence><Name>" + name +
         "</Name><IsActive>true</IsActive>" + more + "</" + k.word + "Ret>";
}
// The request id is left empty, so Rs writes no requestID attribute on the query response.
std::string QueryRs(const Kind& k, int status, const std::string& message, const std::string& records = "") {
  return Rs(std::string(k.word) + "QueryRs", "", status, message, records);
}

class EntityListsTest : public testing::ListTest {
 protected:
  // Looks the master up on the thread's company by getter name; the pointer cast gives null if
  // that collection is not a ListCollection.
  Ref<ListCollection> Master(const Kind& k) {
    return std::dynamic_pointer_cast<ListCollection>(TS().gCompany->Collection(k.master));
  }
  // The master filled by one query answered with these records.
  Ref<ListCollection> Loaded(const Kind& k, const std::string& records) {
    Ref<ListCollection> list = Master(k);
    Answers({QueryRs(k, 0, "Status OK", records)});
    list->GetAll();
    // Drops the load's request so later Requests() and Bodies() checks see only what the test
    // itself sends.
    processor_->requests.clear();
    return list;
  }
};

// Each query's request body is compared as exact text, attributes, element order and escaping
// included.
TEST_F(EntityListsTest, QueriesOnExactText) {
  struct Case {
    const char* master;
    std::function<void(ListCollection&)> query;
    std::string body;
  };
  const Date jan1 = Date::FromYmd(2023, 1, 1), dec31 = Date::FromYmd(2023, 12, 31);
  // In the second case QueryArgs gives MaxReturned 10 and a raw currency of 5000, which the
  // expected text shows written as <Amount>0.50</Amount>, so raw currency counts ten-thousandths.
  // In the date-span case, a BalanceFilter of 5 with no amount is expected as GreaterThanEqual
  // with <Amount>0.00</Amount>. The FullName case shows "&" escaped as &amp; in the body.
  const std::vector<Case> cases = {
      {"Vendors", [](ListCollection& c) { c.GetAll(); },
       "<VendorQueryRq><ActiveStatus>All</ActiveStatus></VendorQueryRq>"},
      {"Vendors", [](ListCollection& c) { dynamic_cast<Vendors&>(c).GetActive(QueryArgs{10, 2, Currency::FromRaw(5000)}); },
       "<VendorQueryRq><MaxReturned>10</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus><TotalBalanceFilter>"
       "<Operator>LessThanEqual</Operator><Amount>0.50</Amount></TotalBalanceFilter></VendorQueryRq>"},
      {"Vendors", [](ListCollection& c) { c.GetByNameRange("", ""); },
       "<VendorQueryRq><NameRangeFilter><FromName></FromName><ToName></ToName></NameRangeFilter></VendorQueryRq>"},
      {"Vendors", [&](ListCollection& c) { c.GetByDateSpan(jan1, dec31, {.MaxReturned = 2, .BalanceFilter = 5}); },
       "<VendorQueryRq><MaxReturned>2</MaxReturned><FromModifiedDate>2023-01-01</FromModifiedDate>"
       "<ToModifiedDate>2023-12-31</ToModifiedDate><TotalBalanceFilter><Operator>GreaterThanEqual</Operator>"
       "<Amount>0.00</Amount></TotalBalanceFilter></VendorQueryRq>"},
      // A negative operator writes no filter in this query (and raises nothing).
      {"Vendors", [&](ListCollection& c) { c.GetByDateSpan(jan1, dec31, {.BalanceFilter = -2}); },
       "<VendorQueryRq><FromModifiedDate>2023-01-01</FromModifiedDate><ToModifiedDate>2023-12-31</ToModifiedDate>"
       "</VendorQueryRq>"},
      {"Vendors", [](ListCollection& c) { c.LookupByFullName("Acme & Co", ""); },
       "<VendorQueryRq requestID = \"1\"><FullName>Acme &amp; Co</FullName></VendorQueryRq>"},
      {"Employees", [](ListCollection& c) { c.GetAll(); },
       "<EmployeeQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></EmployeeQueryRq>"},
      {"Employees", [](ListCollection& c) { c.GetAll(5); },
       "<EmployeeQueryRq requestID = \"1\"><MaxReturned>5</MaxReturned><ActiveStatus>All</ActiveStatus>"
       "</EmployeeQueryRq>"},
      {"Employees", [](ListCollection& c) { c.GetActive(); },
       "<EmployeeQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></EmployeeQueryRq>"},
      {"Employees", [](ListCollection& c) { c.GetByNameMatch("Lee", qbMatchContains); },
       "<EmployeeQueryRq><NameFilter><MatchCriterion>Contains</MatchCriterion><Name>Lee</Name></NameFilter>"
       "</EmployeeQueryRq>"},
      {"Employees", [&](ListCollection& c) { c.GetByDateSpan(jan1, dec31, {.MaxReturned = 3}); },
       "<EmployeeQueryRq><MaxReturned>3</MaxReturned><FromModifiedDate>2023-01-01</FromModifiedDate>"
       "<ToModifiedDate>2023-12-31</ToModifiedDate></EmployeeQueryRq>"},
      {"Employees", [](ListCollection& c) { c.LookupByListID("E-9", ""); },
       "<EmployeeQueryRq requestID = \"1\"><ListID>E-9</ListID></EmployeeQueryRq>"},
      {"OtherNames", [](ListCollection& c) { c.GetActive(7); },
       "<OtherNameQueryRq requestID = \"1\"><MaxReturned>7</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus>"
       "</OtherNameQueryRq>"},
      {"OtherNames", [](ListCollection& c) { c.GetByNameRange("A", "M", {.MaxReturned = 4}); },
       "<OtherNameQueryRq><MaxReturned>4</MaxReturned><NameRangeFilter><FromName>A</FromName><ToName>M</ToName>"
       "</NameRangeFilter></OtherNameQueryRq>"},
      {"OtherNames", [](ListCollection& c) { c.GetByNameMatch("Bank", qbMatchEndsWith); },
       "<OtherNameQueryRq><NameFilter><MatchCriterion>EndsWith</MatchCriterion><Name>Bank</Name></NameFilter>"
       "</OtherNameQueryRq>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Cleared on every pass so index 0 of Bodies() is this case's request and not one left by an
    // earlier case.
    processor_->requests.clear();
    // Drops the trailing letter of the getter name to get the record word, e.g. "Vendors" becomes
    // "Vendor" and the answer is a VendorQueryRs.
    const std::string word = std::string(c.master).substr(0, std::string(c.master).size() - 1);
    // One answer is queued for the one request each query sends; only the body matters here, not
    // how the answer is read.
    Answers({Rs(word + "QueryRs", "", 1, "No match")});
    auto list = std::dynamic_pointer_cast<ListCollection>(TS().gCompany->Collection(c.master));
    c.query(*list);
    // Every case sends exactly one request.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Bodies()[0], c.body);
  }
}

// A 500 status on GetAll leaves Vendors with both loaded members, while Employees and OtherNames
// drop to zero; in every list the refusal becomes one error entry with an empty field.
TEST_F(EntityListsTest, ARefusedQueryIsRecordedAndTheActiveQueriesOfTwoListsEmptyThemFirst) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.master);
    Ref<ListCollection> list = Loaded(k, Ret(k, "Acme", "A-1") + Ret(k, "Beta", "B-1"));
    ASSERT_EQ(list->Count(), 2);
    // The message is serialised with &amp;, and the recorded description holds the unescaped "Not
    // & now".
    Answers({QueryRs(k, 500, "Not &amp; now")});
    EXPECT_EQ(list->GetAll(), k.activeQueryEmpties ? 0 : 2);
    EXPECT_EQ(EntriesOf(list->Errors()), (std::vector<ErrorEntry>{{500, "", "Not & now"}}));

    // The filtered queries keep the members of every list.
    list = Loaded(k, Ret(k, "Acme", "A-1"));
    Answers({QueryRs(k, 500, "No")});
    // Even when refused, the range query returns the count of members still held, here 1.
    EXPECT_EQ(list->GetByNameRange("A", "Z"), 1);
    // Exactly one entry, the refused range query's; nothing from the first half of the loop
    // remains.
    EXPECT_EQ(list->Errors()->Count(), 1);
  }
}

// Add on an instance created apart from the company's master raises kErrNotMaster with the record
// word as source, and it empties the instance's errors and adds no member.
TEST_F(EntityListsTest, AddOnAnotherInstanceEmptiesItsErrorsAndRaises) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.master);
    auto other = std::dynamic_pointer_cast<ListCollection>(CreateCollection(k.master));
    ASSERT_TRUE(other);
    other->Errors()->Add(1, "", "earlier");
    // RaisedBy runs the call and returns the error it raised.
    AutomationError e = RaisedBy([&] { k.add(*other, "Acme"); });
    EXPECT_EQ(e.Number(), kErrNotMaster);
    EXPECT_EQ(e.Source(), k.word);
    EXPECT_EQ(other->Errors()->Count(), 0);
    EXPECT_EQ(other->Count(), 0);
  }
}

// Add clears earlier errors and returns a record that is active and New, with an address that is
// also New.
TEST_F(EntityListsTest, AddMakesAnActiveNewRecordAndRefusesANameAlreadyThere) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.master);
    Ref<ListCollection> list = Master(k);
    list->Errors()->Add(1, "", "earlier");
    Ref<ListRecord> r = k.add(*list, "Acme");
    EXPECT_EQ(list->Errors()->Count(), 0);
    EXPECT_TRUE(r->IsActive());  // also the employee, given no IsActive
    EXPECT_EQ(r->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(AddressOf(*r)->ObjectState(), qoObjectStateNew);
    // The lower-case key finds the record named "Acme", so lookup by name ignores case.
    EXPECT_EQ(list->Item(Variant("acme")), r);
    // The same name in another case is refused: the call raises a nonzero error and the count
    // stays at 1.
    EXPECT_NE(RaisedBy([&] { k.add(*list, "ACME"); }).Number(), 0);
    EXPECT_EQ(list->Count(), 1);
  }
}

// Changing only the address city leaves the record itself Clean, yet Commit still sends a Mod
// request for it carrying the new city.
TEST_F(EntityListsTest, AChangedAddressAloneIsWrittenAsAModifyRequest) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.master);
    Ref<ListCollection> list = Loaded(k, Ret(k, "Acme", "A-1") + Ret(k, "Beta", "B-1"));
    auto beta = std::dynamic_pointer_cast<ListRecord>(list->Item(Variant("Beta")));
    AddressOf(*beta)->City("Troy");
    ASSERT_EQ(beta->ObjectState(), qoObjectStateClean);
    const std::string word = k.word;
    Answers({Rs(word + "ModRs", "2", 0, "Status OK",
                Ret(k, "Beta", "B-1", "<" + std::string(k.address) + "><City>Troy</City></" + k.address + ">"))});
    EXPECT_EQ(list->Commit(), 0);
    ASSERT_EQ(Requests().size(), 1u);
    const std::string body = Bodies()[0];
    // rfind with start position 0 succeeds only at the front, so this checks that the body begins
    // with the ModRq element and Beta's ListID.
    EXPECT_EQ(body.rfind("<" + word + "ModRq requestID = \"2\"><" + word + "Mod><ListID>B-1</ListID>", 0), 0u) << body;
    EXPECT_NE(body.find("<City>Troy</City>"), std::string::npos);
    // Reading the Mod response makes the address Clean again.
    EXPECT_EQ(AddressOf(*beta)->ObjectState(), qoObjectStateClean);

    // Once the package has it, nothing is left to send.
    processor_->requests.clear();
    // With both record and address Clean, the second Commit returns 0 without sending.
    EXPECT_EQ(list->Commit(), 0);
    EXPECT_TRUE(Requests().empty());
  }
}

// Each case pairs a status and serialised message with the entry expected on the record. Status
// 3100 becomes kErrNameExists on field "Name" with a fixed description. The other statuses become
// kErrRequestFailed with the message unescaped; in the first case its leading error-message prefix
// is also dropped.
TEST_F(EntityListsTest, ARefusedCommitIsRecordedInThePackagesWords) {
  struct Case {
    const char* message;   // as serialised in the response
    int status;
    ErrorEntry onMember;
  };
  const Case cases[] = {
      {"QuickBooks error message: The name &quot;Acme&quot; is in use", 3000,
       {kErrRequestFailed, "", "The name \"Acme\" is in use"}},
      {"Bad &amp; worse", 3140, {kErrRequestFailed, "", "Bad & worse"}},
      {"The name is in use", 3100, {kErrNameExists, "Name", "Name specified already exists on file"}},
  };
  for (const Kind& k : Kinds()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.master) + " " + c.message);
      Ref<ListCollection> list = Master(k);
      // Emptied so the only member to commit is the record added next.
      list->Clear();
      Ref<ListRecord> r = k.add(*list, "Acme");
      Answers({Rs(std::string(k.word) + "AddRs", "1", c.status, c.message)});
      // The whole commit raises kErrCommitErrors with the record word as source. The collection
      // gets one kErrCommitFailed entry keyed by the member's name, "Acme"; the record gets its
      // own entry and stays New.
      AutomationError e = RaisedBy([&] { list->Commit(); });
      EXPECT_EQ(e.Number(), kErrCommitErrors);
      EXPECT_EQ(e.Source(), k.word);
      EXPECT_EQ(EntriesOf(list->Errors()), (std::vector<ErrorEntry>{{kErrCommitFailed, "", kCommitFailed, "Acme"}}));
      EXPECT_EQ(EntriesOf(r->Errors()), (std::vector<ErrorEntry>{c.onMember}));
      EXPECT_EQ(r->ObjectState(), qoObjectStateNew);
    }
  }
}

// SetUp turns raise mode on, yet the refused name-match query does not raise, and a commit with
// nothing changed returns 0 and sends nothing.
TEST_F(EntityListsTest, InRaiseModeACommitWithNothingToSendRaisesNothing) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.master);
    Ref<ListCollection> list = Loaded(k, Ret(k, "Acme", "A-1"));
    Answers({QueryRs(k, 500, "Refused")});
    list->GetByNameMatch("A", qbMatchStartsWith);
    processor_->requests.clear();
    EXPECT_EQ(list->Commit(), 0);
    EXPECT_TRUE(Requests().empty());
  }
}

// SaveToXml writes the members as a query response. LoadFromXml reads them back as New records
// with New addresses, so Commit sends both as Adds in one request and takes the answered ListIDs.
TEST_F(EntityListsTest, ASavedListLoadsAsNewRecordsThatCommitAsAdds) {
  testing::TempDir dir;
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.master);
    // A suffix has no accessor: only what was read brings it back into an add (the other
    // name's add takes it as the package's early versions did).
    const std::string address =
        "<Suffix>Jr.</Suffix><" + std::string(k.address) + "><Addr1>1 Main</Addr1></" + k.address + ">";
    Ref<ListCollection> list = Loaded(k, Ret(k, "Acme", "A-1", address) + Ret(k, "Beta", "B-1"));
    const std::string path = dir.File(std::string(k.word) + ".xml");
    ASSERT_EQ(list->SaveToXml(path), 0);
    const std::string saved = testing::ReadBytes(path);
    // The saved file gives the second record's response requestID "2".
    EXPECT_NE(saved.find("<" + std::string(k.word) + "QueryRs requestID = \"2\"><" + k.word + "Ret><ListID>B-1"),
              std::string::npos)
        << saved;

    list->LoadFromXml(path);
    ASSERT_EQ(list->Count(), 2);
    auto acme = std::dynamic_pointer_cast<ListRecord>(list->Item(Variant("Acme")));
    EXPECT_EQ(acme->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(AddressOf(*acme)->ObjectState(), qoObjectStateNew);
    const std::string word = k.word;
    // Both AddRs answers come in one response, matching the one request holding two AddRq
    // elements.
    Answers({Rs(word + "AddRs", "1", 0, "OK", Ret(k, "Acme", "A-2")) + Rs(word + "AddRs", "2", 0, "OK", Ret(k, "Beta", "B-2"))});
    EXPECT_EQ(list->Commit(), 0);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_NE(Bodies()[0].find("<" + word + "AddRq requestID = \"2\"><" + word + "Add><Name>Beta</Name>"),
              std::string::npos);
    EXPECT_NE(Bodies()[0].find("<Suffix>Jr.</Suffix><" + std::string(k.address) + "><Addr1>1 Main</Addr1>"),
              std::string::npos);
    // Acme takes the ListID A-2 from its answer, in place of the saved A-1.
    EXPECT_EQ(acme->ListID(), "A-2");
  }
}

// Each Add argument lands in its own field and in the add body. IsActive false is written as
// false. The empty HiredDate writes no element, while ReleasedDate is written as 2002-01-02.
// EmployeeAddress is written empty even with no lines.
TEST_F(EntityListsTest, EmployeesAddTakesEachArgumentToItsOwnField) {
  auto employees = std::dynamic_pointer_cast<Employees>(TS().gCompany->Collection("Employees"));
  Ref<Employee> e = employees->Add({.Name = "Ann Lee", .IsActive = false, .Phone = "555-0100", .AltPhone = "555-0101",
                                    .SSN = "123-45-6789", .HiredDate = Date(), .ReleasedDate = Date::FromYmd(2002, 1, 2)});
  EXPECT_EQ(e->Phone(), "555-0100");
  EXPECT_EQ(e->AltPhone(), "555-0101");
  EXPECT_FALSE(e->IsActive());
  Answers({Rs("EmployeeAddRs", "1", 0, "OK", "<EmployeeRet><ListID>E-1</ListID><Name>Ann Lee</Name></EmployeeRet>")});
  employees->Commit();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Bodies()[0],
            "<EmployeeAddRq requestID = \"1\"><EmployeeAdd><Name>Ann Lee</Name><IsActive>false</IsActive>"
            "<EmployeeAddress></EmployeeAddress><Phone>555-0100</Phone><AltPhone>555-0101</AltPhone>"
            "<SSN>123-45-6789</SSN><ReleasedDate>2002-01-02</ReleasedDate></EmployeeAdd></EmployeeAddRq>");
}

// The body follows the record's fixed element order, not the order of the arguments: Phone comes
// before AltPhone, and the opening balance is written last as OpenBalance. VendorType and Terms go
// out as FullName references. The raw credit limit of 1000000 is written as 100.00 and the raw
// balance of 20000 as 2.00.
TEST_F(EntityListsTest, VendorsAddTakesEachArgumentToItsOwnField) {
  auto vendors = std::dynamic_pointer_cast<Vendors>(TS().gCompany->Collection("Vendors"));
  Ref<Vendor> v = vendors->Add({.Name = "Acme", .CompanyName = "Acme Co", .VendorType = "Materials",
                                .NameOnCheck = "Acme Co.", .Terms = "Net 30", .CreditLimit = Currency::FromRaw(1000000),
                                .TaxId = "12-3", .OpeningBalance = Currency::FromRaw(20000), .AltPhone = "2",
                                .Phone = "1", .AddressLine1 = "1 Main", .AddressCountry = "US",
                                .EligibleFor1099 = true});
  EXPECT_EQ(v->VendorType(), "Materials");
  EXPECT_EQ(v->Terms(), "Net 30");
  EXPECT_EQ(v->Address()->Country(), "US");
  // Validate returns true for these values before the commit.
  EXPECT_TRUE(v->Validate());
  Answers({Rs("VendorAddRs", "1", 0, "OK", "<VendorRet><ListID>V-1</ListID><Name>Acme</Name></VendorRet>")});
  vendors->Commit();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Bodies()[0],
            "<VendorAddRq requestID = \"1\"><VendorAdd><Name>Acme</Name><IsActive>true</IsActive>"
            "<CompanyName>Acme Co</CompanyName><VendorAddress><Addr1>1 Main</Addr1><Country>US</Country>"
            "</VendorAddress><Phone>1</Phone><AltPhone>2</AltPhone><NameOnCheck>Acme Co.</NameOnCheck>"
            "<VendorTypeRef><FullName>Materials</FullName></VendorTypeRef><TermsRef><FullName>Net 30</FullName>"
            "</TermsRef><CreditLimit>100.00</CreditLimit><VendorTaxIdent>12-3</VendorTaxIdent>"
            "<IsVendorEligibleFor1099>true</IsVendorEligibleFor1099><OpenBalance>2.00</OpenBalance>"
            "</VendorAdd></VendorAddRq>");
}

// Each class is found in the registry as "Brindlet." plus its getter name and created. Its ids,
// creatability, member order and the Add parameter count are checked, and AddExisting and Rename
// must be absent. Its list type must equal that of the company's collection.
TEST_F(EntityListsTest, TypeInformation) {
  struct Case {
    const char* master;
    const char* clsid;
    const char* iid;
    size_t addParams;
  };
  const Case cases[] = {
      {"Vendors", "{8DD9847B-97B2-4B11-A0EF-883C6457B908}", "{B0AD0CB2-DAE8-4E2F-B46E-83A8DA3FC142}", 29},
      {"Employees", "{72D275FF-541C-46C9-B295-CEBEAA61D67D}", "{F1E31998-02F2-45F2-83A9-16707178244F}", 23},
      {"OtherNames", "{9D642CB0-8667-4C96-A2B4-6109B446F7E2}", "{23B393D4-83A2-4944-9711-4552FF608308}", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.master);
    const ClassInfo* found = ClassRegistry::Instance().FindLibraryClass(std::string("Brindlet.") + c.master);
    ASSERT_TRUE(found);
    Ref<AutomationObject> created = found->create();
    const ClassInfo& info = created->GetClassInfo();
    EXPECT_EQ(info.clsid, c.clsid);
    EXPECT_EQ(info.iid, c.iid);
    EXPECT_TRUE(info.creatable);
    EXPECT_EQ(info.members.front().name, "Errors");
    // Item carries the default dispatch id and NewEnum the enumerator id, so late-bound callers
    // can index and enumerate.
    EXPECT_EQ(info.GetIDOfName("Item"), kDispIdValue);
    EXPECT_EQ(info.GetIDOfName("NewEnum"), kDispIdNewEnum);
    const MemberInfo* add = info.Find("Add", InvokeKind::Method);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->params.size(), c.addParams);
    EXPECT_FALSE(info.Find("AddExisting", InvokeKind::Method));
    EXPECT_FALSE(info.Find("Rename", InvokeKind::Method));
    EXPECT_EQ(std::dynamic_pointer_cast<qcList>(created)->ListType(),
              std::dynamic_pointer_cast<qcList>(TS().gCompany->Collection(c.master))->ListType());
  }
  // Late-bound Add with the arguments left out: an active record.
  Ref<AutomationObject> employees = TS().gCompany->Collection("Employees");
  // Late-bound Add with only the name still gives an active employee.
  Variant e = Invoke(*employees, "Add", InvokeKind::Method, {Variant("Ann")});
  EXPECT_TRUE(std::dynamic_pointer_cast<Employee>(e.ToObject())->IsActive());
}

}  // namespace
}  // namespace brindlet

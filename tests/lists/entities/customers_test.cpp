/*
 * Exercises the Customers list collection against a scripted request processor. Each test queues
 * canned responses with Answers and Rs, then drives the collection's queries, lookups, Add,
 * Commit, Delete and XML save and load. It then checks the request bodies sent, the member keys
 * and states, and the error entries recorded. The fixture takes the company's master Customers
 * collection in SetUp and has helpers to preload members from one query response, fetch a member
 * by key and list keys in position order. TS().gErrorMode switches between raising and returning
 * errors, and RaisedBy captures a raised error so its number, source and description can be
 * compared.
 */
#include "brindlet/lists/entities/customers.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/entities/list_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::CustomerRet;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::JobCustomer;
using testing::PlainCustomer;
using testing::RaisedBy;
using testing::Rs;

// Collection-level descriptions expected after a validation failure, after one member's commit
// failure, and when a commit with errors raises; the double spaces belong to the expected text.
const std::string kValidationFailed = "Indicated object failed validation.  Check object's errors for details.";
const std::string kCommitFailed = "Indicated object failed commit.  Check object's errors for details.";
const std::string kCommitErrors = "Error(s) occurred during commit.  Check each object's Errors for details.";

// Gives each test the master Customers collection plus helpers to seed it and read it back in
// position order.
class CustomersTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    // dynamic_pointer_cast yields null if the company's Customers collection is some other type,
    // which the next assertion catches. The IsMaster check matters because Add and Commit raise
    // kErrNotMaster on an instance that is not the master.
    customers_ = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
    ASSERT_TRUE(customers_);
    ASSERT_TRUE(RecordTestAccess::IsMaster(*customers_));
  }

  // Loads the members from one query response holding these records.
  void Load(const std::string& records) {
    // GetAll is answered by this single canned response and replaces whatever members were loaded.
    // The recorded requests are then cleared, so later assertions see only the requests made by
    // the code under test.
    Answers({Rs("CustomerQueryRs", "", 0, "Status OK", records)});
    customers_->GetAll();
    processor_->requests.clear();
  }
  // Looks a member up by collection key, which is the full name such as parent:job, and returns it
  // typed as a Customer.
  Ref<Customer> Member(const std::string& key) { return customers_->ItemOf<Customer>(Variant(key)); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    // Positions are 1-based, so the loop runs from 1 to Count inclusive. The result shows member
    // order, which follows the order of the records in the response.
    for (int32_t i = 1; i <= customers_->Count(); ++i) out.push_back(customers_->Item(Variant(i))->CollectionKey());
    return out;
  }

  // Set once in SetUp and shared by every helper and test body.
  Ref<Customers> customers_;
};

// ---- queries ----

TEST_F(CustomersTest, BulkQueriesOnExactText) {
  // One bulk query: a label for failure messages, the call to make, and the exact request body it
  // must produce.
  struct Case {
    const char* what;
    std::function<int32_t(Customers&)> query;
    std::string body;
  };
  // A default Date() marks an open end of the span, and the cases below show that it drops that
  // element from the request.
  const Date jan1 = Date::FromYmd(2023, 1, 1), dec31 = Date::FromYmd(2023, 12, 31);
  // The expected bodies show how each query builds its request. A row limit of 0 or nullopt leaves
  // out MaxReturned. Balance filter code 4 becomes GreaterThan and code 1 becomes LessThan. Match
  // code 1 becomes StartsWith and code 3 becomes EndsWith. An ampersand in a name is escaped. Raw
  // currency counts ten-thousandths: FromRaw(1000000) prints as 100.00 and FromRaw(-25000) as
  // -2.50. GetByNameRange and GetByDateSpan send no ActiveStatus. An empty FromName is still sent
  // as an empty element.
  const std::vector<Case> cases = {
      {"GetAll", [](Customers& c) { return c.GetAll(); },
       "<CustomerQueryRq><ActiveStatus>All</ActiveStatus></CustomerQueryRq>"},
      {"GetActive with a row limit", [](Customers& c) { return c.GetActive(QueryArgs{10}); },
       "<CustomerQueryRq><MaxReturned>10</MaxReturned><ActiveStatus>ActiveOnly</ActiveStatus></CustomerQueryRq>"},
      {"GetAll with a balance filter",
       [](Customers& c) { return c.GetAll(QueryArgs{0, 4, Currency::FromRaw(1000000)}); },
       "<CustomerQueryRq><ActiveStatus>All</ActiveStatus><TotalBalanceFilter><Operator>GreaterThan</Operator>"
       "<Amount>100.00</Amount></TotalBalanceFilter></CustomerQueryRq>"},
      {"GetByNameRange", [](Customers& c) { return c.GetByNameRange("A", "M", QueryArgs{5}); },
       "<CustomerQueryRq><MaxReturned>5</MaxReturned><NameRangeFilter><FromName>A</FromName><ToName>M</ToName>"
       "</NameRangeFilter></CustomerQueryRq>"},
      {"GetByNameRange from nothing", [](Customers& c) { return c.GetByNameRange("", "Z"); },
       "<CustomerQueryRq><NameRangeFilter><FromName></FromName><ToName>Z</ToName></NameRangeFilter></CustomerQueryRq>"},
      {"GetByNameMatch", [](Customers& c) { return c.GetByNameMatch("Ac & Co", 1); },
       "<CustomerQueryRq><NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>Ac &amp; Co</Name></NameFilter>"
       "</CustomerQueryRq>"},
      {"GetByNameMatch with a balance filter",
       [](Customers& c) { return c.GetByNameMatch("co", 3, QueryArgs{std::nullopt, 1, Currency::FromRaw(-25000)}); },
       "<CustomerQueryRq><NameFilter><MatchCriterion>EndsWith</MatchCriterion><Name>co</Name></NameFilter>"
       "<TotalBalanceFilter><Operator>LessThan</Operator><Amount>-2.50</Amount></TotalBalanceFilter>"
       "</CustomerQueryRq>"},
      {"GetByDateSpan", [&](Customers& c) { return c.GetByDateSpan(jan1, dec31); },
       "<CustomerQueryRq><FromModifiedDate>2023-01-01</FromModifiedDate><ToModifiedDate>2023-12-31</ToModifiedDate>"
       "</CustomerQueryRq>"},
      {"GetByDateSpan without a start", [&](Customers& c) { return c.GetByDateSpan(Date(), dec31); },
       "<CustomerQueryRq><ToModifiedDate>2023-12-31</ToModifiedDate></CustomerQueryRq>"},
      {"GetByDateSpan without an end", [&](Customers& c) { return c.GetByDateSpan(jan1, Date(), QueryArgs{3}); },
       "<CustomerQueryRq><MaxReturned>3</MaxReturned><FromModifiedDate>2023-01-01</FromModifiedDate>"
       "</CustomerQueryRq>"},
      {"GetByDateSpan without bounds", [](Customers& c) { return c.GetByDateSpan(Date(), Date()); },
       "<CustomerQueryRq></CustomerQueryRq>"},
  };
  for (const Case& c : cases) {
    // Requests are cleared for each case so that index 0 of Bodies is this case's request. Each
    // answer holds one record, so every query must return a count of 1.
    processor_->requests.clear();
    Answers({Rs("CustomerQueryRs", "", 0, "Status OK", PlainCustomer("Acme", "A-1"))});
    EXPECT_EQ(c.query(*customers_), 1) << c.what;
    ASSERT_EQ(Requests().size(), 1u) << c.what;
    EXPECT_EQ(Bodies()[0], c.body) << c.what;
    EXPECT_EQ(processor_->tickets.back(), "T-1");
  }
}

TEST_F(CustomersTest, AFilterCodeOutsideItsTableFailsBeforeAnythingIsSent) {
  Load(PlainCustomer("Acme", "A-1"));
  // A stale error is planted to show that a call which fails still clears the collection's errors.
  customers_->Errors()->Add(1, "", "earlier");
  // Filter code 6 and match code 4 fall outside the accepted codes, so each call raises before any
  // request is built.
  EXPECT_NE(RaisedBy([&] { customers_->GetAll(QueryArgs{0, 6}); }).Number(), 0);
  EXPECT_NE(RaisedBy([&] { customers_->GetByNameMatch("A", 4); }).Number(), 0);
  // Nothing was sent, the planted error is gone and the loaded member stays, so the codes are
  // checked after errors are reset but before the members are replaced.
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(customers_->Errors()->Count(), 0);
  EXPECT_EQ(customers_->Count(), 1);
}

TEST_F(CustomersTest, AQueryReplacesTheMembersAndLinksJobsToTheirParents) {
  Load(PlainCustomer("Old", "O-1"));
  // The records put a job ahead of its parent and include a job whose parent is absent. GetAll
  // still keeps all four in response order and links the job to its parent present in the result.
  Answers({Rs("CustomerQueryRs", "", 0, "Status OK",
              JobCustomer("Acme", "Site 1", "S-1") + PlainCustomer("Acme", "A-1") + PlainCustomer("Beta", "B-1") +
                  JobCustomer("Gone", "Orphan", "G-1"))});
  // The returned count is the number of members after replacement; the earlier Old member is
  // dropped, as the key list shows.
  EXPECT_EQ(customers_->GetAll(), 4);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Acme:Site 1", "Acme", "Beta", "Gone:Orphan"}));
  Ref<Customer> acme = Member("acme");  // keys ignore letter case
  ASSERT_TRUE(acme);
  // Members built from a query start clean, so a Commit has nothing to send for them.
  EXPECT_EQ(acme->ObjectState(), qoObjectStateClean);
  ASSERT_EQ(acme->Jobs()->Count(), 1);
  EXPECT_EQ(acme->Jobs()->Item(Variant(int32_t{1}))->FullName(), "Acme:Site 1");
  EXPECT_EQ(Member("Beta")->Jobs()->Count(), 0);
}

TEST_F(CustomersTest, ARefusedQueryIsRecordedAndKeepsTheMembers) {
  Load(PlainCustomer("Acme", "A-1") + PlainCustomer("Beta", "B-1"));
  // Status 500 is a refusal. GetActive still returns 2 because the loaded members are kept, and
  // the message is recorded on the collection, decoded, with an empty source.
  Answers({Rs("CustomerQueryRs", "", 500, "Cannot &amp; will not")});
  EXPECT_EQ(customers_->GetActive(), 2);
  EXPECT_EQ(EntriesOf(customers_->Errors()), (std::vector<ErrorEntry>{{500, "", "Cannot & will not"}}));

  // Status 1 ("nothing matched") is no failure: the members are replaced by none.
  Answers({Rs("CustomerQueryRs", "", 1, "A query request did not find a matching object")});
  // The error count of 0 shows that this call also cleared the entry left by the refused query.
  EXPECT_EQ(customers_->GetAll(), 0);
  EXPECT_EQ(customers_->Errors()->Count(), 0);
}

// ---- single lookups ----

TEST_F(CustomersTest, SingleLookupsUseLoadedMembersFirst) {
  Load(PlainCustomer("Acme", "A-1") + PlainCustomer("Beta", "B-1"));
  // Planted to show that lookups clear the collection's errors even when they find the member
  // locally.
  customers_->Errors()->Add(1, "", "earlier");
  // Empty keys give null without sending any request.
  EXPECT_EQ(customers_->GetByFullName(""), nullptr);
  EXPECT_EQ(customers_->GetByListID(""), nullptr);
  // Found members are the same instances as the collection items, compared by reference.
  EXPECT_EQ(customers_->GetByFullName("Beta"), customers_->Item(Variant("Beta")));
  EXPECT_EQ(customers_->GetByListID("A-1"), customers_->Item(Variant("Acme")));
  // A loaded member is returned even with a database path; nothing is exported.
  EXPECT_EQ(customers_->GetByFullName("Acme", "/nonexistent/dir/x.mdb"), customers_->Item(Variant("Acme")));
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(customers_->Errors()->Count(), 0);
}

TEST_F(CustomersTest, ASingleLookupQueriesOnceAndKeepsWhatItFinds) {
  Load(PlainCustomer("Acme", "A-1"));
  // The answer carries request ID 1 because, as the expected body shows, a single lookup tags its
  // one request that way.
  Answers({Rs("CustomerQueryRs", "1", 0, "Status OK", JobCustomer("Acme", "Site 1", "S-1"))});
  Ref<qcListObject> found = customers_->GetByFullName("Acme:Site 1");
  ASSERT_TRUE(found);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{
                          "<CustomerQueryRq requestID = \"1\"><FullName>Acme:Site 1</FullName></CustomerQueryRq>"}));
  EXPECT_EQ(found->ObjectState(), qoObjectStateClean);
  // The record found joins the collection, raising the count to 2.
  EXPECT_EQ(customers_->Count(), 2);
  EXPECT_EQ(Member("Acme")->Jobs()->Count(), 0);  // a lookup does not link
  // The second lookup is served from the member just added, so the request count stays at 1.
  EXPECT_EQ(customers_->GetByFullName("Acme:Site 1"), found);
  EXPECT_EQ(Requests().size(), 1u);

  // A ListID lookup sends a ListID element instead of FullName.
  Answers({Rs("CustomerQueryRs", "1", 0, "Status OK", PlainCustomer("Zed", "Z-1"))});
  EXPECT_TRUE(customers_->GetByListID("Z-1"));
  EXPECT_EQ(Bodies().back(), "<CustomerQueryRq requestID = \"1\"><ListID>Z-1</ListID></CustomerQueryRq>");
}

TEST_F(CustomersTest, ALookupWithoutARecordGivesNothing) {
  // Each case holds a status to answer with and the collection errors expected afterwards.
  struct Case {
    const char* what;
    int status;
    std::vector<ErrorEntry> errors;
  };
  const std::vector<Case> cases = {
      {"no match", 1, {}},
      {"refused", 3120, {{3120, "", "Object X not found"}}},
  };
  // Status 1 means no match and leaves no error. Status 3120 is recorded with its message and an
  // empty source. In both cases the planted error is cleared, the loaded member remains and the
  // lookup gives null.
  for (const Case& c : cases) {
    Load(PlainCustomer("Acme", "A-1"));
    customers_->Errors()->Add(1, "", "earlier");
    Answers({Rs("CustomerQueryRs", "1", c.status, "Object X not found")});
    EXPECT_EQ(customers_->GetByFullName("X"), nullptr) << c.what;
    EXPECT_EQ(EntriesOf(customers_->Errors()), c.errors) << c.what;
    EXPECT_EQ(customers_->Count(), 1) << c.what;
  }
}

// ---- Add and AddExisting ----

TEST_F(CustomersTest, AddMakesANewJobUnderItsParentMember) {
  Load(PlainCustomer("Acme", "A-1"));
  // Parent names a loaded member, so the key becomes parent:name and the sublevel is one deeper
  // than the parent's. Unlike a lookup, Add links the job into the parent's Jobs list at once.
  Ref<Customer> job = customers_->Add({.Name = "Site 1", .Parent = "Acme", .CreditLimit = Currency::FromRaw(10000),
                                       .JobStatus = 1, .IsActive = false, .Phone = "555", .BillToCity = "X"});
  EXPECT_EQ(job->CollectionKey(), "Acme:Site 1");
  EXPECT_EQ(job->Sublevel(), 1);
  EXPECT_EQ(job->ObjectState(), qoObjectStateNew);
  // The bill-to address is a new child object that carries the BillToCity value.
  EXPECT_EQ(job->BillTo()->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(job->BillTo()->City(), "X");
  EXPECT_FALSE(job->IsActive());
  EXPECT_EQ(job->Phone(), "555");
  EXPECT_EQ(job->JobStatus(), 1);
  EXPECT_EQ(customers_->Item(Variant("Acme:Site 1")), job);
  ASSERT_EQ(Member("Acme")->Jobs()->Count(), 1);
  EXPECT_EQ(Member("Acme")->Jobs()->Item(Variant(int32_t{1}))->FullName(), "Acme:Site 1");

  // A Parent given as a job's full name nests one level deeper, at sublevel 2. Without a Parent
  // the member is top level, and IsActive is true when it is not given.
  EXPECT_EQ(customers_->Add({.Name = "Unit 7", .Parent = "Acme:Site 1"})->Sublevel(), 2);
  EXPECT_EQ(customers_->Add({.Name = "Top"})->Sublevel(), 0);
  EXPECT_TRUE(customers_->Add({.Name = "Top 2"})->IsActive());
  // Add only builds objects; nothing is sent until Commit.
  EXPECT_TRUE(Requests().empty());
}

TEST_F(CustomersTest, AddAndAddExistingKnowWhichInstanceIsTheMaster) {
  // A freshly made Customers is not the company's master, so Add raises kErrNotMaster with source
  // Customer and adds nothing.
  auto other = std::make_shared<Customers>();
  auto err = RaisedBy([&] { other->Add({.Name = "X"}); });
  EXPECT_EQ(err.Number(), kErrNotMaster);
  EXPECT_EQ(err.Source(), "Customer");
  EXPECT_EQ(err.Description(), "This operation is only permitted on the master collection");
  EXPECT_EQ(other->Count(), 0);

  Ref<Customer> acme = customers_->Add({.Name = "Acme"});
  // AddExisting works the other way round: it is refused on the master and allowed on other
  // instances.
  err = RaisedBy([&] { customers_->AddExisting(acme); });
  EXPECT_EQ(err.Number(), kErrMasterNotPermitted);
  EXPECT_EQ(err.Source(), "Customer");
  EXPECT_EQ(err.Description(), "This operation is not permitted on the master collection");

  // AddExisting returns the new count, 1, and holds the very same object, whose state stays New.
  EXPECT_EQ(other->AddExisting(acme), 1);
  EXPECT_EQ(other->Item(Variant(int32_t{1})), acme);
  EXPECT_EQ(acme->ObjectState(), qoObjectStateNew);
  // Duplicate keys raise rtDuplicateKey on both paths; ACME collides with Acme because key
  // matching ignores case.
  EXPECT_EQ(RaisedBy([&] { other->AddExisting(acme); }).Number(), rtDuplicateKey);
  EXPECT_EQ(RaisedBy([&] { customers_->Add({.Name = "ACME"}); }).Number(), rtDuplicateKey);
  EXPECT_EQ(customers_->Count(), 1);

  // Commit, like Add, requires the master collection.
  EXPECT_EQ(RaisedBy([&] { other->Commit(); }).Number(), kErrNotMaster);
}

// ---- Commit ----

TEST_F(CustomersTest, CommittingNothingSendsNothing) {
  // Commit returns the number of members that failed. An empty collection, all-clean members and a
  // clean member passed alone all send nothing and return 0.
  EXPECT_EQ(customers_->Commit(), 0);
  Load(PlainCustomer("Acme", "A-1"));
  EXPECT_EQ(customers_->Commit(), 0);
  EXPECT_EQ(customers_->Commit(customers_->Item(Variant("Acme"))), 0);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(CustomersTest, OneMessageWithAnInvalidMemberARefusalAndASuccess) {
  // Runs once raising errors and once returning them; the outcome on the members must match in
  // both modes.
  for (bool raise : {true, false}) {
    SCOPED_TRACE(raise ? "raise mode" : "return mode");
    // Clearing the members and the recorded requests makes each round start empty.
    customers_->Clear();
    processor_->requests.clear();
    TS().gErrorMode = raise;
    // This nameless member fails validation and gets no request, yet it still holds position 1.
    Ref<Customer> nameless = customers_->Add({});
    Ref<Customer> acme = customers_->Add({.Name = "Acme"});
    Ref<Customer> beta = customers_->Add({.Name = "Beta", .Phone = "555"});
    // A stale error on the member that will be refused shows that the refusal replaces that
    // member's errors.
    acme->Errors()->Add(1, "", "earlier");
    // Status 3100 on request 2 is turned into kErrNameExists on the Name field. Request 3 succeeds
    // and returns ListID B-1 with edit sequence 77.
    Answers({Rs("CustomerAddRs", "2", 3100, "The name &quot;Acme&quot; of the list element is already in use.") +
             Rs("CustomerAddRs", "3", 0, "Status OK", PlainCustomer("Beta", "B-1", "77"))});

    // Commit returns 2, one for the invalid member and one for the refusal. In raise mode it
    // raises kErrCommitErrors only after finishing; in return mode it returns normally.
    auto err = RaisedBy([&] { EXPECT_EQ(customers_->Commit(), 2); });
    if (raise) {
      EXPECT_EQ(err.Number(), kErrCommitErrors);
      EXPECT_EQ(err.Source(), "Customer");
      EXPECT_EQ(err.Description(), kCommitErrors);
    } else {
      EXPECT_EQ(err.Number(), 0);
    }
    // Request identifiers are the members' positions.
    EXPECT_EQ(Bodies(), (std::vector<std::string>{
                            "<CustomerAddRq requestID = \"2\"><CustomerAdd><Name>Acme</Name><IsActive>true</IsActive>"
                            "<BillAddress></BillAddress><ShipAddress></ShipAddress></CustomerAdd></CustomerAddRq>"
                            "<CustomerAddRq requestID = \"3\"><CustomerAdd><Name>Beta</Name><IsActive>true</IsActive>"
                            "<BillAddress></BillAddress><ShipAddress></ShipAddress><Phone>555</Phone></CustomerAdd>"
                            "</CustomerAddRq>"}));
    // Collection errors hold a validation entry without a key for the nameless member and a
    // commit-failure entry naming the refused member.
    EXPECT_EQ(EntriesOf(customers_->Errors()),
              (std::vector<ErrorEntry>{{kErrValidateFailed, "", kValidationFailed},
                                       {kErrCommitFailed, "", kCommitFailed, "Acme"}}));
    EXPECT_EQ(EntriesOf(acme->Errors()),
              (std::vector<ErrorEntry>{{kErrNameExists, "Name", "Name specified already exists on file"}}));
    EXPECT_EQ(acme->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(nameless->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(EntriesOf(nameless->Errors()), (std::vector<ErrorEntry>{{kErrNameNull, "Name", "Name cannot be null"}}));
    // The success is read back even when the commit raises afterwards.
    EXPECT_EQ(beta->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(beta->ListID(), "B-1");
    EXPECT_EQ(beta->EditSequence(), "77");
    EXPECT_EQ(beta->BillTo()->ObjectState(), qoObjectStateClean);
  }
}

TEST_F(CustomersTest, ARefusalRecordsThePackagesMessageUnescapedInPlaceOfEarlierErrors) {
  // Return mode, so Commit returns the failure count instead of raising.
  TS().gErrorMode = false;
  Ref<Customer> acme = customers_->Add({.Name = "Acme"});
  acme->Errors()->Add(1, "", "earlier");
  // Status 3140 becomes kErrRequestFailed with an empty field and carries the package's message
  // with its entities decoded.
  Answers({Rs("CustomerAddRs", "1", 3140, "Invalid reference &lt;Terms&gt; &amp; more")});
  EXPECT_EQ(customers_->Commit(), 1);
  EXPECT_EQ(EntriesOf(acme->Errors()), (std::vector<ErrorEntry>{{kErrRequestFailed, "",
                                                                  "Invalid reference <Terms> & more"}}));
  EXPECT_EQ(EntriesOf(customers_->Errors()), (std::vector<ErrorEntry>{{kErrCommitFailed, "", kCommitFailed, "Acme"}}));
}

TEST_F(CustomersTest, CommitOfOneMember) {
  // Each case gives the object to commit alone, the collection errors expected and the request
  // bodies expected; the return value must equal the number of collection errors.
  struct Case {
    const char* what;
    std::function<Ref<qcListObject>(Customers&)> member;
    std::vector<ErrorEntry> errors;
    std::vector<std::string> bodies;
  };
  const std::vector<Case> cases = {
      {"an invalid member", [](Customers& c) { return c.Item(Variant(int32_t{1})); },
       {{kErrValidateFailed, "", kValidationFailed}}, {}},
      {"a valid record of another collection",
       [](Customers&) {
         // A Customer built outside the collection is given a name through test access so that it
         // would validate; it is refused as not a member before anything is sent.
         auto stranger = std::make_shared<Customer>();
         RecordTestAccess::StoreText(*stranger, kFieldName, "Stranger");
         return stranger;
       },
       {{kErrNotMember, "Customer", "The specified object is not a member of the collection"}}, {}},
      {"a valid member", [](Customers& c) { return c.Item(Variant("Beta")); }, {},
       {"<CustomerAddRq requestID = \"3\"><CustomerAdd><Name>Beta</Name><IsActive>true</IsActive>"
        "<BillAddress></BillAddress><ShipAddress></ShipAddress></CustomerAdd></CustomerAddRq>"}},
  };
  TS().gErrorMode = false;
  for (const Case& c : cases) {
    customers_->Clear();
    processor_->requests.clear();
    // The positions are 1 nameless and invalid, 2 Acme and 3 Beta, so committing Beta alone goes
    // out as request 3, and its answer is queued with that ID.
    customers_->Add({});
    customers_->Add({.Name = "Acme"});
    customers_->Add({.Name = "Beta"});
    Answers({Rs("CustomerAddRs", "3", 0, "Status OK", PlainCustomer("Beta", "B-1"))});
    EXPECT_EQ(customers_->Commit(c.member(*customers_)), static_cast<int32_t>(c.errors.size())) << c.what;
    EXPECT_EQ(EntriesOf(customers_->Errors()), c.errors) << c.what;
    EXPECT_EQ(Bodies(), c.bodies) << c.what;
    // Cases that send nothing leave their queued answer unread, so it is dropped to keep it from
    // answering the next case.
    processor_->responses.clear();
  }
}

TEST_F(CustomersTest, ChangedMembersGoOutAsModifyRequests) {
  // Loaded with edit sequences 5, 6 and 7. Only changed members are sent, so unchanged Beta gets
  // no request and the IDs 1 and 3 follow the members' positions.
  Load(PlainCustomer("Acme", "A-1", "5") + PlainCustomer("Beta", "B-1", "6") + PlainCustomer("Cole", "C-1", "7"));
  Member("Acme")->Phone("555");
  Member("Cole")->ShipTo()->City("Shelbyville");  // the customer reports Dirty
  Answers({Rs("CustomerModRs", "1", 0, "Status OK", PlainCustomer("Acme", "A-1", "8")) +
           Rs("CustomerModRs", "3", 0, "Status OK", PlainCustomer("Cole", "C-1", "9"))});
  EXPECT_EQ(customers_->Commit(), 0);
  // A modify body sends ListID and EditSequence followed by every name and contact field, even
  // empty ones. The ship address block is sent in full only for the member whose address changed.
  const std::string fields =
      "<CompanyName></CompanyName><Salutation></Salutation><FirstName></FirstName><MiddleName></MiddleName>"
      "<LastName></LastName>";
  const std::string contacts = "<AltPhone></AltPhone><Fax></Fax><Email></Email><Contact></Contact>"
                               "<AltContact></AltContact><AccountNumber></AccountNumber>";
  EXPECT_EQ(Bodies(), (std::vector<std::string>{
                          "<CustomerModRq requestID = \"1\"><CustomerMod><ListID>A-1</ListID><EditSequence>5"
                          "</EditSequence>" + fields + "<Phone>555</Phone>" + contacts +
                          "</CustomerMod></CustomerModRq><CustomerModRq requestID = \"3\"><CustomerMod>"
                          "<ListID>C-1</ListID><EditSequence>7</EditSequence>" + fields +
                          "<ShipAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><City>Shelbyville</City>"
                          "<State></State><PostalCode></PostalCode><Country></Country></ShipAddress><Phone></Phone>" +
                          contacts + "</CustomerMod></CustomerModRq>"}));
  // The edit sequence from the response replaces the one sent, going from 5 to 8.
  EXPECT_EQ(Member("Acme")->EditSequence(), "8");
  EXPECT_EQ(Member("Cole")->ObjectState(), qoObjectStateClean);
  // The changed child address is also read back clean.
  EXPECT_EQ(Member("Cole")->ShipTo()->ObjectState(), qoObjectStateClean);
}

TEST_F(CustomersTest, OnlyAStatusOfThisCommitsOwnMessageIsRaised) {
  customers_->Add({.Name = "Acme"});
  processor_->responses.push_back("");  // an answer that is no response message
  auto err = RaisedBy([&] { customers_->Commit(); });
  // An answer that cannot be read raises kErrUnreadableResponse with source Customer and the
  // shared message.
  EXPECT_EQ(err.Number(), kErrUnreadableResponse);
  EXPECT_EQ(err.Source(), "Customer");
  EXPECT_EQ(err.Description(), kMsgUnreadableResponse);

  // A failed query leaves its status in the collection's builder; a commit that sends
  // nothing does not raise it.
  customers_->Clear();
  // Clear empties the members, so the Commit below has nothing to send and must not raise this
  // failed query's status.
  Answers({Rs("CustomerQueryRs", "", 500, "Query failed")});
  customers_->GetAll();
  EXPECT_EQ(RaisedBy([&] { EXPECT_EQ(customers_->Commit(), 0); }).Number(), 0);
}

TEST_F(CustomersTest, LookingUpAParentDuringCommitLeavesTheCommitsErrors) {
  TS().gErrorMode = false;
  // A nameless member at position 1 fails validation and pushes the job to position 2.
  customers_->Add({});
  Ref<Customer> job = customers_->Add({.Name = "J", .Parent = "Zed"});
  // The job's parent Zed is not loaded, so Commit first looks it up with request ID 1. It then
  // sends the add as request 2 with a ParentRef naming the parent.
  Answers({Rs("CustomerQueryRs", "1", 0, "Status OK", PlainCustomer("Zed", "Z-1")),
           Rs("CustomerAddRs", "2", 0, "Status OK", JobCustomer("Zed", "J", "J-1"))});
  // Only the nameless member fails, so the count is 1, and the lookup adds no entry to the
  // commit's errors.
  EXPECT_EQ(customers_->Commit(), 1);
  EXPECT_EQ(EntriesOf(customers_->Errors()), (std::vector<ErrorEntry>{{kErrValidateFailed, "", kValidationFailed}}));
  ASSERT_EQ(Bodies().size(), 2u);
  EXPECT_EQ(Bodies()[0], "<CustomerQueryRq requestID = \"1\"><FullName>Zed</FullName></CustomerQueryRq>");
  // rfind from position 0 returns 0 only when the body starts with this prefix.
  EXPECT_EQ(Bodies()[1].rfind("<CustomerAddRq requestID = \"2\"><CustomerAdd><Name>J</Name><IsActive>true</IsActive>"
                              "<ParentRef><FullName>Zed</FullName></ParentRef>",
                              0),
            0u);
  EXPECT_EQ(job->ObjectState(), qoObjectStateClean);
  // The members are now the nameless one, the job and the fetched parent.
  EXPECT_EQ(customers_->Count(), 3);  // the parent found is kept

  // A parent the package refuses to find fails the job; the refusal of the lookup itself
  // is not the commit's error.
  customers_->Clear();
  processor_->requests.clear();
  customers_->Add({});
  customers_->Add({.Name = "K", .Parent = "Nowhere"});
  // The parent lookup is refused with status 500, so no add is sent: there is one request in all,
  // and Commit counts 2 failures.
  Answers({Rs("CustomerQueryRs", "1", 500, "Lookup failed")});
  EXPECT_EQ(customers_->Commit(), 2);
  // The job's failure is recorded as a validation failure keyed Nowhere:K, and the job itself gets
  // kErrInvalidParent on the Parent field. The lookup's status 500 is not among the collection's
  // errors.
  EXPECT_EQ(EntriesOf(customers_->Errors()), (std::vector<ErrorEntry>{{kErrValidateFailed, "", kValidationFailed},
                                                                       {kErrValidateFailed, "", kValidationFailed,
                                                                        "Nowhere:K"}}));
  EXPECT_EQ(EntriesOf(customers_->Item(Variant("Nowhere:K"))->Errors()),
            (std::vector<ErrorEntry>{{kErrInvalidParent, "Parent", "Invalid parent specified"}}));
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(CustomersTest, ValidateChecksEveryMember) {
  customers_->Add({.Name = "Acme"});
  // A 42-character name fails validation while Acme passes.
  customers_->Add({.Name = std::string(42, 'x')});
  customers_->Errors()->Add(1, "", "earlier");
  // Validate replaces earlier collection errors with one entry per invalid member, keyed by its
  // name.
  EXPECT_FALSE(customers_->Validate());
  EXPECT_EQ(EntriesOf(customers_->Errors()),
            (std::vector<ErrorEntry>{{kErrValidateFailed, "", kValidationFailed, std::string(42, 'x')}}));
  // Removing position 2 leaves only valid members, so Validate succeeds and the error list ends
  // empty.
  customers_->Remove(Variant(int32_t{2}));
  EXPECT_TRUE(customers_->Validate());
  EXPECT_EQ(customers_->Errors()->Count(), 0);
}

// ---- Delete ----

TEST_F(CustomersTest, DeleteSendsTheIdentifierAndRemovesTheMember) {
  Load(PlainCustomer("Acme", "A-1") + PlainCustomer("Beta", "B-1"));
  // Deleting a loaded member by ListID sends one ListDelRq of type Customer and, by default,
  // removes the member.
  Answers({Rs("ListDelRs", "1", 0, "Status OK")});
  EXPECT_EQ(customers_->Delete("A-1"), 0);
  EXPECT_EQ(Bodies(), (std::vector<std::string>{
                          "<ListDelRq requestID = \"1\"><ListDelType>Customer</ListDelType><ListID>A-1</ListID>"
                          "</ListDelRq>"}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Beta"}));

  // Kept when asked; a record that had to be fetched first stays fetched.
  processor_->requests.clear();
  // Z-1 is not loaded, so Delete first queries for it, keeps the record found, and then sends the
  // delete. With false as the second argument the member stays afterwards, hence two requests and
  // two keys.
  Answers({Rs("CustomerQueryRs", "1", 0, "Status OK", PlainCustomer("Zed", "Z-1")), Rs("ListDelRs", "1", 0, "OK")});
  EXPECT_EQ(customers_->Delete("Z-1", false), 0);
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Beta", "Zed"}));
}

TEST_F(CustomersTest, ARefusedDeleteRaisesThePackagesMessage) {
  Load(PlainCustomer("Acme", "A-1"));
  // A refused delete raises kErrDeleteFailed with the package's decoded message, and the member
  // stays.
  Answers({Rs("ListDelRs", "1", 3170, "It is in use &amp; cannot go")});
  auto err = RaisedBy([&] { customers_->Delete("A-1"); });
  EXPECT_EQ(err.Number(), kErrDeleteFailed);
  EXPECT_EQ(err.Source(), "Customer");
  EXPECT_EQ(err.Description(), "It is in use & cannot go");
  EXPECT_EQ(customers_->Count(), 1);
}

// ---- saved files ----

std::vector<std::string> SavedRequestIds(const std::string& text) {
  // Collects, in order, the requestID of every CustomerQueryRs element in saved text, which shows
  // which members were written.
  std::vector<std::string> out;
  std::regex id("<CustomerQueryRs requestID = \"([0-9]+)\">");
  // Capture group 1 holds the digits of each ID.
  for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

TEST_F(CustomersTest, TheSaveWindowBoundsTheSavedMembers) {
  struct Case {
    // Each case gives the save window's start and end and the request IDs expected in the saved
    // file.
    int32_t start, end;
    std::vector<std::string> ids;
  };
  // The cases show the window rules. A start of 0 means the first member and an end of 0 means the
  // last. Both bounds are inclusive. An end past the count stops at the last member, and a start
  // past the count saves nothing.
  const std::vector<Case> cases = {
      {0, 0, {"1", "2", "3", "4", "5"}},
      {2, 3, {"2", "3"}},
      {4, 0, {"4", "5"}},
      {0, 2, {"1", "2"}},
      {5, 9, {"5"}},
      {6, 0, {}},
  };
  Load(PlainCustomer("A", "1") + PlainCustomer("B", "2") + PlainCustomer("C", "3") + PlainCustomer("D", "4") +
       PlainCustomer("E", "5"));
  testing::TempDir dir;
  for (const Case& c : cases) {
    customers_->XMLSaveStart(c.start);
    customers_->XMLSaveEnd(c.end);
    // Reading XMLSaveStart through late binding returns the value just set.
    EXPECT_EQ(Invoke(*customers_, "XMLSaveStart", InvokeKind::Get).ToInt32(), c.start);
    const std::string path = dir.File("window.xml");
    EXPECT_EQ(customers_->SaveToXml(path), 0);
    EXPECT_EQ(SavedRequestIds(testing::ReadBytes(path)), c.ids) << c.start << ".." << c.end;
  }
  // Saving never sends anything to the processor.
  EXPECT_TRUE(Requests().empty());
}

TEST_F(CustomersTest, SavedMembersLoadBackAsNewWithTheirJobsLinked) {
  // A job record carrying fields the plain helper lacks: a mobile number, an opening balance and a
  // ship city.
  Load(PlainCustomer("Acme", "A-1") +
       CustomerRet("<ListID>S-1</ListID><EditSequence>3</EditSequence><Name>Site 1</Name><IsActive>true</IsActive>"
                   "<ParentRef><FullName>Acme</FullName></ParentRef><Sublevel>1</Sublevel><Mobile>555-1</Mobile>"
                   "<OpenBalance>5.00</OpenBalance><ShipAddress><City>X</City></ShipAddress>"));
  // The UserData set here must come back on the reloaded copy.
  Member("Acme")->UserData(Variant("note"));
  testing::TempDir dir;
  const std::string path = dir.File("customers.xml");
  customers_->SaveToXml(path);
  const std::string saved = testing::ReadBytes(path);
  // The saved file starts with a Brindlet root and a request set marked continueOnError, followed
  // by one query response per member.
  EXPECT_EQ(saved.rfind("<Brindlet><QBXMLMsgsRq onError = \"continueOnError\"><CustomerQueryRs requestID = \"1\">"
                        "<CustomerRet><ListID>A-1</ListID>",
                        0),
            0u);
  // An unset job end date is written as None.
  EXPECT_NE(saved.find("<JobEndDate>None</JobEndDate>"), std::string::npos);

  // An instance that is not the master can still load from a file.
  auto copy = std::make_shared<Customers>();
  copy->LoadFromXml(path);
  ASSERT_EQ(copy->Count(), 2);
  for (int32_t i = 1; i <= 2; ++i) {
    auto c = copy->ItemOf<Customer>(Variant(i));
    // Both loaded members and their ship addresses are New, not clean.
    EXPECT_EQ(c->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(c->ShipTo()->ObjectState(), qoObjectStateNew);
  }
  auto acme = copy->ItemOf<Customer>(Variant("Acme"));
  auto site = copy->ItemOf<Customer>(Variant("Acme:Site 1"));
  // On load the job is linked to its parent, just as a query links it.
  ASSERT_EQ(acme->Jobs()->Count(), 1);
  EXPECT_EQ(acme->UserData().ToString(), "note");
  EXPECT_EQ(site->ListID(), "S-1");
  EXPECT_EQ(site->ShipTo()->City(), "X");
  EXPECT_EQ(site->OpeningBalance(), Currency());  // not part of the image
  // Building an add request from the loaded job shows that the mobile number survived the round
  // trip.
  XMLBLDR b;
  site->XMLInsert(b);
  EXPECT_NE(testing::Joined(b).find("<Mobile>555-1</Mobile>"), std::string::npos);

  // A file that is not there leaves the members alone.
  copy->LoadFromXml(dir.File("missing.xml"));
  EXPECT_EQ(copy->Count(), 2);
  EXPECT_TRUE(Requests().empty());
}

// ---- late binding ----

TEST_F(CustomersTest, LateBoundMembers) {
  // Add by position: Name, Parent, then Phone as the 29th argument.
  std::vector<Variant> args(29, Variant::Missing());
  // Name is argument 1 and Phone argument 29; every other argument stays Missing, so defaults
  // apply, such as IsActive being true.
  args[0] = Variant("Acme");
  args[28] = Variant("555");
  Variant added = Invoke(*customers_, "Add", InvokeKind::Method, args);
  auto acme = added.ToObjectAs<Customer>();
  ASSERT_TRUE(acme);
  EXPECT_EQ(acme->Phone(), "555");
  EXPECT_TRUE(acme->IsActive());
  // Two positional arguments, name and parent, make a job keyed Acme:Site 1.
  Invoke(*customers_, "Add", InvokeKind::Method, {Variant("Site 1"), Variant("Acme")});
  EXPECT_EQ(Invoke(*customers_, "Count", InvokeKind::Get).ToInt32(), 2);
  // The value dispatch ID acts like Item and accepts a key.
  EXPECT_EQ(Invoke(*customers_, kDispIdValue, InvokeKind::Method, {Variant("Acme:Site 1")}).ToObject(),
            Ref<AutomationObject>(customers_->Item(Variant(int32_t{2}))));
  EXPECT_EQ(Invoke(*customers_, "Item", InvokeKind::Method, {Variant(int32_t{1})}).ToObject(),
            Ref<AutomationObject>(acme));
  EXPECT_TRUE(Invoke(*customers_, "ItemExists", InvokeKind::Get, {Variant("acme")}).ToBool());
  // ItemExists is false for a position past the last member.
  EXPECT_FALSE(Invoke(*customers_, "ItemExists", InvokeKind::Get, {Variant(int32_t{3})}).ToBool());
  // Rename through late binding returns false here and leaves the name unchanged.
  EXPECT_FALSE(Invoke(*customers_, "Rename", InvokeKind::Method, {Variant(added), Variant("New")}).ToBool());
  EXPECT_EQ(acme->Name(), "Acme");

  // Nothing stands for no member, as a missing argument does: every member is committed.
  Answers({Rs("CustomerAddRs", "1", 0, "OK", PlainCustomer("Acme", "A-1")) +
           Rs("CustomerAddRs", "2", 0, "OK", JobCustomer("Acme", "Site 1", "S-1"))});
  // A null object argument commits every changed member, as no argument does. Both adds go out in
  // one message, hence one recorded request.
  EXPECT_EQ(Invoke(*customers_, "Commit", InvokeKind::Method, {Variant(Ref<AutomationObject>())}).ToInt32(), 0);
  EXPECT_EQ(acme->ListID(), "A-1");
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Invoke(*customers_, "Commit", InvokeKind::Method).ToInt32(), 0);  // all clean: nothing to send
  EXPECT_EQ(Requests().size(), 1u);

  // Late-bound GetAll takes the row limit, filter code and amount. Code 5 becomes GreaterThanEqual
  // and raw 10000 prints as 1.00.
  Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Acme", "A-1"))});
  EXPECT_EQ(Invoke(*customers_, "GetAll", InvokeKind::Method, {Variant(int32_t{10}), Variant(int32_t{5}),
                                                                Variant(Currency::FromRaw(10000))})
                .ToInt32(),
            1);
  EXPECT_EQ(Bodies().back(),
            "<CustomerQueryRq><MaxReturned>10</MaxReturned><ActiveStatus>All</ActiveStatus><TotalBalanceFilter>"
            "<Operator>GreaterThanEqual</Operator><Amount>1.00</Amount></TotalBalanceFilter></CustomerQueryRq>");
  // A late-bound lookup by full name returns the loaded member.
  EXPECT_EQ(Invoke(*customers_, "GetByFullName", InvokeKind::Method, {Variant("Acme")}).ToObject(),
            Ref<AutomationObject>(customers_->Item(Variant("Acme"))));

  // An unknown key raises rtInvalidCall rather than giving nothing.
  auto err = RaisedBy([&] { Invoke(*customers_, "Item", InvokeKind::Method, {Variant("Nobody")}); });
  EXPECT_EQ(err.Number(), rtInvalidCall);
}

}  // namespace
}  // namespace brindlet

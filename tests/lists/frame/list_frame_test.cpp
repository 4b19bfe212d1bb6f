// The collection frame shared by the ship methods, payment methods and sales tax codes:
// every case runs on each of the three lists.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/methods/payment_methods.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_codes.h"
#include "brindlet/lists/methods/ship_methods.h"
#include "tests/lists/accounts/accounts_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Answer;
using testing::El;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::FailedRs;
using testing::Master;
using testing::NamedRet;
using testing::QueryRs;
using testing::RaisedBy;
using testing::Rs;
using testing::ScratchFile;

// One row per list under test. The tests read only these fields, so every TEST_P body stays the
// same for all three lists and only the row changes.
struct FrameList {
  const char* master;  // the company's collection
  const char* word;    // record word and source word
  // Casts the collection by reference to its concrete type and adds a record with only Name set. A
  // row whose cast did not match its collection would throw std::bad_cast.
  std::function<Ref<ListRecord>(ListCollection&, const std::string&)> add;
  std::function<Ref<ListCollection>()> fresh;  // an instance the caller creates
  // Ret appends this text to every record it builds. Sales tax code answers therefore carry the
  // IsTaxable and Desc elements that record reads, while the two method lists need nothing extra.
  std::string extra;  // the record elements after IsActive in a response
};

// gtest calls this to print a parameter in failure messages, so a failure names the master list
// instead of dumping raw bytes.
void PrintTo(const FrameList& l, std::ostream* os) { *os << l.master; }

// Each entry runs every TEST_P below once. The instantiation at the end names each run after the
// entry's word, so the ShipMethod run ends in /ShipMethod.
const FrameList kLists[] = {
    {"ShipMethods", "ShipMethod",
     [](ListCollection& c, const std::string& n) -> Ref<ListRecord> {
       return dynamic_cast<ShipMethods&>(c).Add({.Name = n});
     },
     [] { return std::make_shared<ShipMethods>(); }, ""},
    {"PaymentMethods", "PaymentMethod",
     [](ListCollection& c, const std::string& n) -> Ref<ListRecord> {
       return dynamic_cast<PaymentMethods&>(c).Add({.Name = n});
     },
     [] { return std::make_shared<PaymentMethods>(); }, ""},
    {"SalesTaxCodes", "SalesTaxCode",
     [](ListCollection& c, const std::string& n) -> Ref<ListRecord> {
       return dynamic_cast<SalesTaxCodes&>(c).Add({.Name = n});
     },
     [] { return std::make_shared<SalesTaxCodes>(); }, "<IsTaxable>true</IsTaxable><Desc>d</Desc>"},
};

// The tests queue answers with Answers and check what was sent through Bodies and Requests. The
// parameter picks which of the three lists they act on.
class FrameListTest : public testing::ListTest, public ::testing::WithParamInterface<FrameList> {
 protected:
  std::string W() const { return GetParam().word; }
  // Fetches the company's master collection by its name. Only this instance accepts Add and
  // CommitMember, while one made with fresh raises not-master.
  Ref<ListCollection> List() const { return Master<ListCollection>(GetParam().master); }
  std::string Ret(const std::string& name, const std::string& id) const {
    // Passes the row's extra tail, so every record in an answer carries the elements its list
    // reads.
    return NamedRet(W(), name, id, GetParam().extra);
  }
  // A query response holding the named records.
  std::string Loaded(std::initializer_list<const char*> names) const {
    std::string records;
    int id = 1;
    for (const char* n : names) records += Ret(n, "ID-" + std::to_string(id++));
    return QueryRs(W(), records);
  }
  std::string QueryRq(const std::string& inner, bool withId) const {
    // Builds the exact expected text, spaces around '=' included, because it is compared by string
    // equality. Bulk queries and full-name lookups carry requestID "1"; hand-built range, match
    // and date queries carry none.
    return "<" + W() + "QueryRq" + (withId ? " requestID = \"1\"" : "") + ">" + inner + "</" + W() + "QueryRq>";
  }
};

TEST_P(FrameListTest, BulkQueriesSendTheOneElementRequestAndReplaceTheMembers) {
  auto list = List();
  Answers({Loaded({"A", "B", "C"}), Loaded({"D"})});
  EXPECT_EQ(list->GetAll(5, ""), 3);  // MaxReturned is not sent, so everything comes back
  // GetActive replaces the members instead of adding to them: afterwards the only member is D, at
  // position 1, read in as clean.
  EXPECT_EQ(list->GetActive(std::nullopt, ""), 1);
  EXPECT_EQ(list->Item(Variant(int32_t{1}))->Name(), "D");
  EXPECT_EQ(list->Item(Variant(int32_t{1}))->ObjectState(), qoObjectStateClean);
  ASSERT_EQ(Bodies().size(), 2u);
  EXPECT_EQ(Bodies()[0], QueryRq("<ActiveStatus>All</ActiveStatus>", true));
  EXPECT_EQ(Bodies()[1], QueryRq("<ActiveStatus>ActiveOnly</ActiveStatus>", true));
}

// MaxReturned goes before the filter only when the limit is positive. So 5 is sent, while 0 and -1
// leave the element out. A date span with a default Date as upper bound sends only
// FromModifiedDate.
TEST_P(FrameListTest, HandBuiltQueriesCarryMaxReturnedFirstAndNoRequestId) {
  struct Case {
    const char* what;
    std::function<int32_t(ListCollection&)> call;
    std::string inner;
  };
  const Case cases[] = {
      {"name range, limit 5", [](ListCollection& c) { return c.GetByNameRange("A", "Z", {.MaxReturned = 5}); },
       "<MaxReturned>5</MaxReturned><NameRangeFilter><FromName>A</FromName><ToName>Z</ToName></NameRangeFilter>"},
      {"name range, limit 0", [](ListCollection& c) { return c.GetByNameRange("A", "Z", {.MaxReturned = 0}); },
       "<NameRangeFilter><FromName>A</FromName><ToName>Z</ToName></NameRangeFilter>"},
      {"name match, contains", [](ListCollection& c) { return c.GetByNameMatch("Fed", qbMatchContains); },
       "<NameFilter><MatchCriterion>Contains</MatchCriterion><Name>Fed</Name></NameFilter>"},
      {"date span, no upper bound",
       [](ListCollection& c) { return c.GetByDateSpan(Date::FromYmd(2002, 1, 1), Date(), {.MaxReturned = -1}); },
       "<FromModifiedDate>2002-01-01</FromModifiedDate>"},
      {"date span, both bounds",
       [](ListCollection& c) { return c.GetByDateSpan(Date::FromYmd(2002, 1, 1), Date::FromYmd(2002, 2, 1)); },
       "<FromModifiedDate>2002-01-01</FromModifiedDate><ToModifiedDate>2002-02-01</ToModifiedDate>"},
  };
  auto list = List();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the captured requests makes Bodies()[0] refer to this case's request alone.
    processor_->requests.clear();
    // Each case gets an answer holding one record, so every call returns 1.
    Answers({Rs(W() + "QueryRs", "", 0, "Status OK", Ret("A", "ID-1"))});
    EXPECT_EQ(c.call(*list), 1);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], QueryRq(c.inner, false));
  }
}

// A failed bulk query, GetActive here, empties the members, returns 0 and puts the refusal in
// Errors.
TEST_P(FrameListTest, AFailedBulkQueryEmptiesTheMembersAndOtherQueriesKeepThem) {
  auto list = List();
  const std::vector<ErrorEntry> refused = {{3000, "", "The list is busy"}};
  Answers({Loaded({"A", "B", "C"}), FailedRs(W() + "QueryRs", 3000, "The list is busy")});
  list->GetAll();
  EXPECT_EQ(list->GetActive(), 0);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(EntriesOf(list->Errors()), refused);

  // The second answer is a refusal with status 3000. GetByNameRange keeps the three members from
  // GetAll and returns their count, 3, yet still records the same refusal.
  Answers({Loaded({"A", "B", "C"}), Rs(W() + "QueryRs", "", 3000, "The list is busy")});
  list->GetAll();
  EXPECT_EQ(list->GetByNameRange("A", "Z"), 3);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(EntriesOf(list->Errors()), refused);
}

TEST_P(FrameListTest, LookupsAskThePackageOnlyForWhatIsNotLoaded) {
  auto list = List();
  Answers({FailedRs(W() + "QueryRs", 3000, "busy")});
  list->GetAll();  // leaves one entry in Errors
  // An empty full name or ListID returns null at once. No request goes out, and the entry left by
  // GetAll stays in Errors.
  EXPECT_EQ(list->GetByFullName(""), nullptr);
  EXPECT_EQ(list->GetByListID(""), nullptr);
  EXPECT_EQ(list->Errors()->Count(), 1);
  EXPECT_EQ(Requests().size(), 1u);

  // The first answer serves the Fed Ex lookup; the failed one serves the Nobody lookup further
  // down.
  Answers({QueryRs(W(), Ret("Fed Ex", "ID-9")), FailedRs(W() + "QueryRs", 1, "no match")});
  Ref<qcListObject> found = list->GetByFullName("Fed Ex");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(Bodies().back(), QueryRq("<FullName>Fed Ex</FullName>", true));
  EXPECT_EQ(list->GetByFullName("FED EX"), found);  // a member: nothing sent
  // A lookup by ListID is served from the members too, so the request count stays at 2.
  EXPECT_EQ(list->GetByListID("ID-9"), found);
  EXPECT_EQ(Requests().size(), 2u);
  // This miss does send a request and returns null. The member count is unchanged, and afterwards
  // Errors is empty, because a lookup that reaches the package leaves no entry for a no-match
  // answer.
  EXPECT_EQ(list->GetByFullName("Nobody"), nullptr);
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Errors()->Count(), 0);
}

TEST_P(FrameListTest, CommitSendsNewMembersByPositionAndRecordsARefusal) {
  auto list = List();
  // The members end up as UPS (new, position 1), USPS (loaded clean, position 2) and Fed (new,
  // position 3). Only new members are sent, each with its position as requestID, so ids 1 and 3
  // appear and 2 does not.
  GetParam().add(*list, "UPS");
  Answers({QueryRs(W(), Ret("USPS", "ID-2"))});
  list->GetByFullName("USPS");
  GetParam().add(*list, "Fed");
  const std::string ok = Rs(W() + "AddRs", "1", 0, "Status OK", Ret("UPS", "ID-1"));
  const std::string taken = Rs(W() + "AddRs", "3", 3100, "The name Fed is already in use.");
  // Each pass first puts UPS back to new, so both the raising pass and the returning pass send the
  // same two adds.
  for (bool errorMode : {true, false}) {
    SCOPED_TRACE(errorMode ? "raising" : "returning");
    TS().gErrorMode = errorMode;
    list->Item(Variant(int32_t{1}))->FromDom(testing::Element(El(W() + "Ret", "<Name>UPS</Name>")));
    RecordTestAccess::SetState(dynamic_cast<ListRecord&>(*list->Item(Variant(int32_t{1}))), qoObjectStateNew);
    processor_->requests.clear();
    // Both answers go in one response and are matched to members by requestID, 1 to UPS and 3 to
    // Fed.
    Answers({ok + taken});
    auto commit = [&] { return list->CommitMember(nullptr); };
    if (errorMode) {
      EXPECT_RAISES(commit(), kErrCommitErrors, W(), kMsgCommitErrors);
    } else {
      // Returns 1 here, where one of the two adds was refused.
      EXPECT_EQ(commit(), 1);
    }
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find("<" + W() + "AddRq requestID = \"1\">"), std::string::npos);
    EXPECT_NE(Bodies()[0].find("<" + W() + "AddRq requestID = \"3\">"), std::string::npos);
    EXPECT_EQ(Bodies()[0].find("requestID = \"2\""), std::string::npos);
    // The accepted add copies ID-1 from the answer and makes UPS clean. Fed stays new, with a Name
    // error on the record and a commit-failed entry naming it on the list.
    EXPECT_EQ(list->Item(Variant(int32_t{1}))->ListID(), "ID-1");
    EXPECT_EQ(list->Item(Variant(int32_t{1}))->ObjectState(), qoObjectStateClean);
    Ref<qcListObject> fed = list->Item(Variant("Fed"));
    EXPECT_EQ(fed->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(EntriesOf(fed->Errors()), (std::vector<ErrorEntry>{{kErrNameExists, "Name", kMsgNameExists}}));
    EXPECT_EQ(EntriesOf(list->Errors()), (std::vector<ErrorEntry>{{kErrCommitFailed, "", kMsgCommitFailed, "Fed"}}));
  }
}

TEST_P(FrameListTest, ARefusedAddKeepsThePackagesTextAfterItsMarkerDecoded) {
  auto list = List();
  auto record = GetParam().add(*list, "Air");
  TS().gErrorMode = false;
  // Only the text after the "QuickBooks error message: " marker is kept, with &amp; decoded to &.
  Answers({Rs(W() + "AddRs", "1", 3140, "QuickBooks error message: Bad &amp; missing reference")});
  EXPECT_EQ(list->CommitMember(nullptr), 1);
  EXPECT_EQ(EntriesOf(record->Errors()),
            (std::vector<ErrorEntry>{{kErrRequestFailed, "", "Bad & missing reference"}}));
}

TEST_P(FrameListTest, ACommitThatSendsNothingRaisesNoOlderStatus) {
  auto list = List();
  Answers({Loaded({"A"}), FailedRs(W() + "QueryRs", 500, "not found", "")});
  list->GetAll();
  // Even with that status still held, a commit with no new members sends nothing, returns 0 and
  // raises nothing. The two requests counted are the two queries.
  list->GetByNameRange("B", "C");  // the builder now holds status 500
  EXPECT_EQ(list->CommitMember(nullptr), 0);
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_P(FrameListTest, CommitOfOneMemberChecksItFirst) {
  auto list = List();
  // An empty name fails Validate, so committing this member records a validate-failed entry and
  // sends nothing.
  auto invalid = GetParam().add(*list, "");
  auto stranger = GetParam().fresh();
  Answers({Loaded({"Sea"})});
  stranger->GetAll();
  TS().gErrorMode = false;
  EXPECT_EQ(list->CommitMember(invalid), 1);
  EXPECT_EQ(EntriesOf(list->Errors()), (std::vector<ErrorEntry>{{kErrValidateFailed, "", kMsgValidateFailed}}));
  EXPECT_EQ(list->CommitMember(stranger->Item(Variant("Sea"))), 1);  // clean, so valid, but not ours
  EXPECT_EQ(EntriesOf(list->Errors()), (std::vector<ErrorEntry>{{kErrNotMember, W(), kMsgNotMember}}));
  auto account = std::make_shared<Account>();
  account->FromDom(testing::Element("<AccountRet><Name>Bank</Name></AccountRet>"));
  // A record of another kind raises a type mismatch. The single request counted below is the
  // stranger's GetAll, so none of the three commits reached the package.
  EXPECT_EQ(RaisedBy([&] { list->CommitMember(account); }).Number(), rtTypeMismatch);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_P(FrameListTest, AddWorksOnlyOnTheMasterAndKeysIgnoreLetterCase) {
  auto list = List();
  auto ups = GetParam().add(*list, "UPS");
  EXPECT_EQ(ups->ObjectState(), qoObjectStateNew);
  EXPECT_TRUE(ups->IsActive());
  // Keys compare without regard to letter case, so "ups" clashes with "UPS" and the member count
  // stays 1.
  EXPECT_EQ(RaisedBy([&] { GetParam().add(*list, "ups"); }).Number(), rtDuplicateKey);
  EXPECT_EQ(list->Count(), 1);
  auto own = GetParam().fresh();
  EXPECT_RAISES(GetParam().add(*own, "UPS"), kErrNotMaster, W(), kMsgNotMaster);
  EXPECT_RAISES(own->CommitMember(nullptr), kErrNotMaster, W(), kMsgNotMaster);
}

TEST_P(FrameListTest, SaveWritesTheChosenRangeAndLoadGivesNewMembersInFileOrder) {
  auto list = List();
  std::string records;
  // M1 to M5 take positions 1 to 5 with ids ID-1 to ID-5.
  for (int i = 1; i <= 5; ++i) records += Ret("M" + std::to_string(i), "ID-" + std::to_string(i));
  Answers({QueryRs(W(), records)});
  list->GetAll();
  // The false argument leaves the file absent until SaveToXml writes it, as with the missing file
  // in the next test.
  ScratchFile file("frame_save.xml", "", false);
  struct Case {
    int32_t start, end;
    std::vector<int> written;
  };
  // Start and end are 1-based positions, and 0 means from the first or through the last. So 2-3
  // writes positions 2 and 3, 0-0 writes all five, and 4-0 writes 4 and 5. Each record is saved as
  // its own QueryRs, with its position as requestID.
  for (const Case& c : {Case{2, 3, {2, 3}}, Case{0, 0, {1, 2, 3, 4, 5}}, Case{4, 0, {4, 5}}}) {
    list->XMLSaveStart(c.start);
    list->XMLSaveEnd(c.end);
    EXPECT_EQ(list->SaveToXml(file.Path()), 0);
    std::string text = file.Read();
    std::string expectedIds;
    for (int i = 1; i <= 5; ++i) {
      bool in = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
      EXPECT_EQ(text.find("<" + W() + "QueryRs requestID = \"" + std::to_string(i) + "\">") != std::string::npos, in)
          << c.start << "-" << c.end << " position " << i;
    }
    EXPECT_EQ(text.rfind("<Brindlet><QBXMLMsgsRq onError = \"continueOnError\">", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  }
  // The file now holds the 4-0 save, so the copy gets M4 and M5 in that order. They arrive as new
  // members but keep their ListID and creation time.
  auto copy = GetParam().fresh();
  copy->LoadFromXml(file.Path());
  ASSERT_EQ(copy->Count(), 2);
  auto first = std::dynamic_pointer_cast<ListRecord>(copy->Item(Variant(int32_t{1})));
  EXPECT_EQ(first->Name(), "M4");
  EXPECT_EQ(first->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(first->ListID(), "ID-4");
  EXPECT_EQ(first->TimeCreated(), Date::FromYmdHms(2002, 10, 23, 14, 5, 0));  // the time of day is kept
  EXPECT_TRUE(copy->ItemExists(Variant("m5")));
}

TEST_P(FrameListTest, LoadingAFileThatIsNotASavedListKeepsTheMembers) {
  auto list = List();
  Answers({Loaded({"A", "B"})});
  list->GetAll();
  ScratchFile empty("frame_empty.xml", ""), broken("frame_broken.xml", "<Brindlet><QBXMLMsgsRq>"),
      missing("frame_missing.xml", "", false);
  // A file that is there but does not parse is refused; a missing one loads nothing.
  for (const ScratchFile* f : {&empty, &broken}) {
    EXPECT_EQ(RaisedBy([&] { list->LoadFromXml(f->Path()); }).Number(), kErrSavedFileUnreadable) << f->Path();
    // A refused load leaves the two members from GetAll in place.
    EXPECT_EQ(list->Count(), 2) << f->Path();
  }
  list->LoadFromXml(missing.Path());
  EXPECT_EQ(list->Count(), 2);
}

TEST_P(FrameListTest, DeleteSendsTheListsKindAndRemovesOnlyWhenAsked) {
  auto list = List();
  Answers({Loaded({"A", "B"})});
  list->GetAll();
  Answers({Rs("ListDelRs", "1", 0, "Status OK"), Rs("ListDelRs", "1", 0, "Status OK")});
  // Passing false sends the delete but keeps the member; the default form also removes it.
  EXPECT_EQ(list->Delete("ID-1", false), 0);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Delete("ID-1"), 0);
  EXPECT_EQ(list->Count(), 1);
  // ListDelType carries the list's record word, and the record is named by ListID.
  EXPECT_EQ(Bodies().back(), "<ListDelRq requestID = \"1\"><ListDelType>" + W() +
                                 "</ListDelType><ListID>ID-1</ListID></ListDelRq>");

  // An identifier nobody knows: looked up, then deleted all the same.
  Answers({FailedRs(W() + "QueryRs", 1, "no match"), Rs("ListDelRs", "1", 3120, "Object ID-7 not found.")});
  // The failed lookup is followed by the delete request anyway. Its refusal raises
  // kErrDeleteFailed with the package's text, and the member count stays 1.
  EXPECT_RAISES(list->Delete("ID-7"), kErrDeleteFailed, W(), "Object ID-7 not found.");
  EXPECT_EQ(list->Count(), 1);
}

TEST_P(FrameListTest, ValidateNamesEveryMemberThatFails) {
  auto list = List();
  GetParam().add(*list, "Ok");
  GetParam().add(*list, "");
  EXPECT_FALSE(list->Validate());
  // The list returns false when any member fails, and reports that with a single list-level entry.
  EXPECT_EQ(EntriesOf(list->Errors()), (std::vector<ErrorEntry>{{kErrValidateFailed, "", kMsgValidateFailed}}));
}

INSTANTIATE_TEST_SUITE_P(Lists, FrameListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.word); });

}  // namespace
}  // namespace brindlet

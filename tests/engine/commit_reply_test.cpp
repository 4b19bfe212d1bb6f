// The package's answer to a commit when it does not fit the requests sent: responses matched by
// requestID and kind, records applied only to their own member, and every mismatch recorded.

#include "brindlet/engine/commit_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/vendors.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet {
namespace {

using testing::Answer;
using testing::CustomerRet;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::PlainCustomer;
using testing::RaisedBy;
using testing::Rs;

// Compared to Description exactly, so the double spaces must stay as they are.
const std::string kCommitFailed = "Indicated object failed commit.  Check object's errors for details.";
const std::string kCommitErrors = "Error(s) occurred during commit.  Check each object's Errors for details.";

// List-level entry keyed by the failing member's name. kNoResponse, on the member, has no key.
ErrorEntry Failed(const std::string& key) { return {kErrCommitFailed, "", kCommitFailed, key}; }
const ErrorEntry kNoResponse{kErrNoResponse, "", kMsgNoResponse};

// The default id "1" is Acme's position, since Acme is added first. Rs takes kind, requestID,
// status code, message and body.
std::string AcmeOk(const std::string& id = "1") { return Rs("CustomerAddRs", id, 0, "Status OK", PlainCustomer("Acme", "A-1")); }
std::string BrookOk(const std::string& id = "2") {
  return Rs("CustomerAddRs", id, 0, "Status OK", PlainCustomer("Brook", "B-1"));
}

// Builds depth opening Name tags and then depth closing ones. At 150000 the test expects the whole
// answer to be reported as unreadable.
std::string Nested(int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "<Name>";
  for (int i = 0; i < depth; ++i) out += "</Name>";
  return out;
}

class CommitReplyTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    customers_ = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
    // An ASSERT in SetUp stops the test before any case runs against a missing list.
    ASSERT_TRUE(customers_);
  }
  Ref<Customers> customers_;
};

// Two new customers, Acme (requestID 1) and Brook (2), committed against a chosen answer.
TEST_F(CommitReplyTest, EachResponseReachesOnlyTheMemberItAnswers) {
  struct Case {
    const char* what;
    std::string answer;  // the processor's whole answer
    std::vector<ErrorEntry> listErrors;
    std::vector<ErrorEntry> acmeErrors, brookErrors;
    std::string acmeID, brookID;  // ListID afterwards: "" while the member stays New
  };
  // The returned record names someone other than the member, so its Name is keyed as the
  // mismatching field.
  const ErrorEntry kOtherName{kErrOtherRecordReturned, "Name", kMsgOtherRecordReturned};
  // Patterns across the cases: a swapped or repeated id keeps the record from the wrong member,
  // and an unknown id, a missing requestID or another kind leaves Brook without a response. A name
  // differing only in case is still accepted. An unreadable answer fails every member.
  const std::vector<Case> cases = {
      {"both answered in order", Answer(AcmeOk() + BrookOk()), {}, {}, {}, "A-1", "B-1"},
      {"attributes in another order",
       Answer("<CustomerAddRs statusMessage=\"OK\" statusSeverity=\"Info\" statusCode=\"0\" requestID=\"2\">" +
              PlainCustomer("Brook", "B-1") + "</CustomerAddRs>" +
              "<CustomerAddRs statusCode=\"0\" requestID=\"1\">" + PlainCustomer("Acme", "A-1") + "</CustomerAddRs>"),
       {}, {}, {}, "A-1", "B-1"},
      {"the second response without attributes",
       Answer(AcmeOk() + "<CustomerAddRs>" + PlainCustomer("Brook", "B-1") + "</CustomerAddRs>"),
       {{kErrResponseNotSent, "", kMsgResponseNotSent}, Failed("Brook")}, {}, {kNoResponse}, "A-1", ""},
      {"a response missing", Answer(AcmeOk()), {Failed("Brook")}, {}, {kNoResponse}, "A-1", ""},
      {"each other's requestID", Answer(AcmeOk("2") + BrookOk("1")), {Failed("Brook"), Failed("Acme")},
       {kOtherName}, {kOtherName}, "", ""},
      {"both with requestID 1", Answer(AcmeOk("1") + BrookOk("1")),
       {{kErrResponseRepeated, "", kMsgResponseRepeated, "1"}, Failed("Brook")}, {}, {kNoResponse}, "A-1", ""},
      {"an id never sent", Answer(AcmeOk() + BrookOk("7")),
       {{kErrResponseNotSent, "", kMsgResponseNotSent, "7"}, Failed("Brook")}, {}, {kNoResponse}, "A-1", ""},
      {"a response of another kind",
       Answer(AcmeOk() + Rs("VendorAddRs", "2", 0, "OK", "<VendorRet><ListID>V-1</ListID><Name>Brook</Name></VendorRet>")),
       {{kErrResponseNotSent, "", kMsgResponseNotSent, "2"}, Failed("Brook")}, {}, {kNoResponse}, "A-1", ""},
      {"status 0 without the record", Answer(AcmeOk() + Rs("CustomerAddRs", "2", 0, "Status OK")),
       {Failed("Brook")}, {}, {{kErrNoRecordReturned, "", kMsgNoRecordReturned}}, "A-1", ""},
      {"a record that cannot be read",
       Answer(Rs("CustomerAddRs", "1", 0, "OK", CustomerRet("<ListID>A-1</ListID><Name>Acme</Name><Bogus/>")) +
              BrookOk()),
       {Failed("Acme")}, {{kErrObject, "", "Unknown Field: Bogus"}}, {}, "", "B-1"},
      {"the name in other letters", Answer(AcmeOk() + Rs("CustomerAddRs", "2", 0, "OK", PlainCustomer("BROOK", "B-1"))),
       {}, {}, {}, "A-1", "B-1"},
      {"an answer that cannot be read", "",
       {{kErrUnreadableResponse, "", kMsgUnreadableResponse}, Failed("Acme"), Failed("Brook")}, {kNoResponse},
       {kNoResponse}, "", ""},
      {"an answer nested 150,000 levels deep",
       Answer(Rs("CustomerAddRs", "1", 0, "OK", CustomerRet(Nested(150000)))),
       {{kErrUnreadableResponse, "", kMsgUnreadableResponse}, Failed("Acme"), Failed("Brook")}, {kNoResponse},
       {kNoResponse}, "", ""},
  };
  // Record mode: Commit returns a count instead of raising, which lets each case compare every
  // member's errors afterwards.
  TS().gErrorMode = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the list restarts positions, so Acme and Brook get requestIDs 1 and 2 in every
    // case.
    customers_->Clear();
    Ref<Customer> acme = customers_->Add({.Name = "Acme"});
    Ref<Customer> brook = customers_->Add({.Name = "Brook"});
    processor_->responses.push_back(c.answer);
    // Record mode never reports a failure as success.
    EXPECT_EQ(customers_->Commit(), static_cast<int32_t>(c.listErrors.size()));
    EXPECT_EQ(EntriesOf(customers_->Errors()), c.listErrors);
    EXPECT_EQ(EntriesOf(acme->Errors()), c.acmeErrors);
    EXPECT_EQ(EntriesOf(brook->Errors()), c.brookErrors);
    EXPECT_EQ(acme->ListID(), c.acmeID);
    EXPECT_EQ(brook->ListID(), c.brookID);
    // A member with no ListID must still be New, so a rejected record never half-applies.
    EXPECT_EQ(acme->ObjectState(), c.acmeID.empty() ? qoObjectStateNew : qoObjectStateClean);
    EXPECT_EQ(brook->ObjectState(), c.brookID.empty() ? qoObjectStateNew : qoObjectStateClean);
    EXPECT_EQ(acme->Name(), "Acme");  // never renamed by another member's record
  }
}

TEST_F(CommitReplyTest, AModifyTakesOnlyARecordWithItsListID) {
  // The query loads Cole with ListID C-1 and EditSequence 4. The Phone change then makes Cole
  // Dirty.
  Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Cole", "C-1", "4"))});
  customers_->GetAll();
  Ref<Customer> cole = customers_->ItemOf<Customer>(Variant("Cole"));
  cole->Phone("555");
  // Same name but ListID X-9: a modify's response must carry the record's own ListID.
  Answers({Rs("CustomerModRs", "1", 0, "OK", PlainCustomer("Cole", "X-9", "5"))});
  TS().gErrorMode = false;
  EXPECT_EQ(customers_->Commit(), 1);
  EXPECT_EQ(EntriesOf(cole->Errors()),
            (std::vector<ErrorEntry>{{kErrOtherRecordReturned, "ListID", kMsgOtherRecordReturned}}));
  // The rejected record leaves ListID, EditSequence and the Dirty state as they were before the
  // commit.
  EXPECT_EQ(cole->ListID(), "C-1");
  EXPECT_EQ(cole->EditSequence(), "4");
  EXPECT_EQ(cole->ObjectState(), qoObjectStateDirty);
}

TEST_F(CommitReplyTest, RaiseModeRaisesAfterTheWholeAnswerIsRead) {
  Ref<Customer> acme = customers_->Add({.Name = "Acme"});
  Ref<Customer> brook = customers_->Add({.Name = "Brook"});
  Ref<Customer> cole = customers_->Add({.Name = "Cole"});
  // Three adds, two responses: the third request was never answered.
  Answers({AcmeOk() + BrookOk()});
  // ListTest leaves raise mode on. The error comes only after Acme and Brook have taken their
  // records, so both end Clean and only Cole stays New.
  AutomationError e = RaisedBy([&] { customers_->Commit(); });
  EXPECT_EQ(e.Number(), kErrCommitErrors);
  EXPECT_EQ(e.Description(), kCommitErrors);
  EXPECT_EQ(acme->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(brook->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(cole->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(EntriesOf(cole->Errors()), (std::vector<ErrorEntry>{kNoResponse}));
}

TEST_F(CommitReplyTest, RequestIdsAreWholeNumbersOfAnySize) {
  // A company far past 32,767 customers still commits its newest one.
  const int loaded = 33000;
  std::string records;
  for (int i = 1; i <= loaded; ++i) records += PlainCustomer("C" + std::to_string(i), "L-" + std::to_string(i));
  Answers({Rs("CustomerQueryRs", "", 0, "OK", records)});
  ASSERT_EQ(customers_->GetAll(), loaded);
  Ref<Customer> added = customers_->Add({.Name = "Newest"});
  // The new member's requestID is its position counting all 33000 loaded members, so the answer
  // must echo 33001.
  Answers({Rs("CustomerAddRs", "33001", 0, "OK", PlainCustomer("Newest", "N-1"))});
  EXPECT_EQ(customers_->Commit(), 0);
  EXPECT_NE(Requests().back().find("<CustomerAddRq requestID = \"33001\">"), std::string::npos);
  EXPECT_EQ(added->ListID(), "N-1");
  EXPECT_EQ(added->ObjectState(), qoObjectStateClean);
}

TEST_F(CommitReplyTest, CompanyWideCommitGivesNoListAnotherListsRecord) {
  TS().gErrorMode = false;  // the company's answers, which raise mode raises
  auto vendors = std::dynamic_pointer_cast<Vendors>(TS().gCompany->Collection("Vendors"));
  ASSERT_TRUE(vendors);
  Ref<Customer> acme = customers_->Add({.Name = "Acme"});
  Ref<Vendor> vend = vendors->Add({.Name = "Vend"});
  // Both requests carry requestID 1; the customer's response is missing.
  Answers({Rs("VendorAddRs", "1", 0, "OK",
              "<VendorRet><ListID>V-1</ListID><EditSequence>1</EditSequence><Name>Vend</Name></VendorRet>")});
  // Ids are numbered per list, so both requests carry 1. The response goes to the vendor by its
  // kind, and Acme is left without one.
  EXPECT_EQ(TS().gCompany->Commit(), kErrCommitFailed);
  EXPECT_EQ(vend->ListID(), "V-1");
  EXPECT_EQ(vend->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(acme->Name(), "Acme");
  EXPECT_EQ(acme->ListID(), "");
  EXPECT_EQ(acme->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(EntriesOf(acme->Errors()), (std::vector<ErrorEntry>{kNoResponse}));
  EXPECT_EQ(EntriesOf(customers_->Errors()), (std::vector<ErrorEntry>{Failed("Acme")}));
  EXPECT_EQ(vendors->Errors()->Count(), 0);

  // A response of a kind no list sent is reported, not given to anyone.
  Ref<Customer> brook = customers_->Add({.Name = "Brook"});
  // Only the customers are pending now, since Vend is Clean. The trailing VendorAddRs answers no
  // request, so the commit returns kErrResponseNotSent, while the customer records still apply.
  Answers({AcmeOk() + BrookOk() + Rs("VendorAddRs", "1", 0, "OK", "<VendorRet><Name>Vend</Name></VendorRet>")});
  EXPECT_EQ(TS().gCompany->Commit(), kErrResponseNotSent);
  EXPECT_EQ(acme->ListID(), "A-1");
  EXPECT_EQ(brook->ListID(), "B-1");
}

// A status code that is not a number is no refusal with the package's message (which may read
// "Status OK"): the member says its answer's status could not be read.
TEST_F(CommitReplyTest, AStatusThatIsNotANumberIsReportedAsUnreadable) {
  TS().gErrorMode = false;  // the company's answers, which raise mode raises
  Ref<Customer> acme = customers_->Add({.Name = "Acme"});
  // statusCode "OK" is not a number, even though the message reads as success.
  Answers({"<CustomerAddRs requestID=\"1\" statusCode=\"OK\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" +
           PlainCustomer("Acme", "A-1") + "</CustomerAddRs>"});
  EXPECT_EQ(TS().gCompany->Commit(), kErrCommitFailed);
  EXPECT_EQ(EntriesOf(acme->Errors()),
            (std::vector<ErrorEntry>{{kErrUnreadableResponse, "", kMsgUnreadableStatus}}));
  // The record in the body is not applied, so Acme keeps no ListID and stays New.
  EXPECT_EQ(acme->ObjectState(), qoObjectStateNew);
}

}  // namespace
}  // namespace brindlet

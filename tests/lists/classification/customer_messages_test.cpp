// Customer messages against the stand-in package.
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/customer_messages.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Entries;
using testing::RaisedBy;

// Runs each test on a fresh connection to the classification company, sending only what the test
// itself sends.
class CustomerMessagesTest : public testing::ClassificationListTest {
 protected:
  // Reaches the company's master CustomerMessages and stops before f if there is none.
  void WithMaster(const std::function<void(CustomerMessages&)>& f) {
    Connected([&](Company& company) {
      auto list = Master<CustomerMessages>(company, "CustomerMessages");
      ASSERT_TRUE(list);
      f(*list);
    });
  }
};

TEST_F(CustomerMessagesTest, CommitSendsEachValidNewMessageUnderItsPosition) {
  WithMaster([&](CustomerMessages& l) {
    const std::string whole(101, 'w');
    // The valid first message takes position 1, the nameless one position 2 and the 101-character
    // one position 3.
    l.Add({.Name = "Thanks & see you", .IsActive = false});
    l.Add({.Name = ""});
    l.Add({.Name = whole});
    TS().gErrorMode = false;
    // Only the nameless message fails; the other two are sent in one message.
    EXPECT_EQ(l.Commit(), 1);
    // The requestIDs follow positions, so 2 is skipped, and the & is encoded in the body.
    EXPECT_EQ(Sent(), std::vector<std::string>{
                          "<CustomerMsgAddRq requestID = \"1\"><CustomerMsgAdd><Name>Thanks &amp; see you</Name>"
                          "<IsActive>false</IsActive></CustomerMsgAdd></CustomerMsgAddRq>"
                          "<CustomerMsgAddRq requestID = \"3\"><CustomerMsgAdd><Name>" + whole +
                          "</Name><IsActive>true</IsActive></CustomerMsgAdd></CustomerMsgAddRq>"});
    EXPECT_EQ(Entries(*l.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.");
    // A message the package accepted becomes Clean.
    EXPECT_EQ(l.ItemOf<CustomerMessage>(Variant("Thanks & see you"))->ObjectState(), qoObjectStateClean);

    // Only the still-new message is checked and refused again; in error mode that raises.
    TS().gErrorMode = true;
    AutomationError e = RaisedBy([&] { l.Commit(); });
    EXPECT_EQ(e.Number(), kErrCommitErrors);
    // The Source is the record word "CustomerMsg".
    EXPECT_EQ(e.Source(), "CustomerMsg");
  });
}

// A failed query leaves one entry on the list. The refused Add first empties Errors, then raises
// the not-master error without adding a member.
TEST_F(CustomerMessagesTest, AddEmptiesErrorsBeforeRefusingAnInstanceThatIsNotTheMaster) {
  Connected([&](Company&) {
    CustomerMessages mine;
    Package().FailNext("CustomerMsgQueryRq", 3000, "no");
    // The failed query loads nothing.
    EXPECT_EQ(mine.GetAll(), 0);
    ASSERT_EQ(mine.Errors()->Count(), 1);
    AutomationError e = RaisedBy([&] { mine.Add({.Name = "Hello"}); });
    EXPECT_EQ(e.Number(), kErrNotMaster);
    EXPECT_EQ(e.Source(), "CustomerMsg");
    EXPECT_EQ(mine.Errors()->Count(), 0);
    EXPECT_EQ(mine.Count(), 0);
  });
}

// A new text set on a message the package holds stays local: the message stays Clean and
// keyed under its old text, yet the lookup by identifier and Delete still find it.
TEST_F(CustomerMessagesTest, RenamedMessageIsFoundAndDeletedByItsIdentifier) {
  WithMaster([&](CustomerMessages& l) {
    // Both M1 and M2 are loaded, the inactive one included.
    ASSERT_EQ(l.GetAll(), 2);
    auto m = l.ItemOf<CustomerMessage>(Variant("Thank you for your business."));
    m->Name("Cheers");
    EXPECT_EQ(m->ObjectState(), qoObjectStateClean);
    // The record's own key follows the new text, while the list still files it under the old one.
    EXPECT_EQ(m->CollectionKey(), "Cheers");
    EXPECT_FALSE(l.ItemExists(Variant("Cheers")));
    EXPECT_TRUE(l.ItemExists(Variant("Thank you for your business.")));
    Mark();
    // Clean members are not sent, so the rename goes nowhere.
    EXPECT_EQ(l.Commit(), 0);
    EXPECT_TRUE(Sent().empty());

    // The member is found locally, without a request.
    EXPECT_EQ(l.GetByListID("M1"), m);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(l.Delete("M1"), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<ListDelRq requestID = \"1\"><ListDelType>CustomerMsg</ListDelType>"
                                               "<ListID>M1</ListID></ListDelRq>"});
    EXPECT_EQ(l.Count(), 1);
    // The package deleted M1, so a reload also finds one.
    EXPECT_EQ(l.GetAll(), 1);
  });
}

// A text changed while the message is still new changes what its add sends, not its key.
TEST_F(CustomerMessagesTest, NewTextOfANewMemberIsSentUnderTheOldKey) {
  WithMaster([&](CustomerMessages& l) {
    auto m = l.Add({.Name = "Draft"});
    m->Name("Final text");
    // The add sends the current text.
    EXPECT_EQ(l.Commit(), 0);
    EXPECT_NE(Sent().back().find("<Name>Final text</Name>"), std::string::npos);
    // The list still files the member under the text it was added with.
    EXPECT_EQ(l.ItemOf<CustomerMessage>(Variant("Draft")), m);
  });
}

TEST_F(CustomerMessagesTest, QueriesUseTheRecordWord) {
  WithMaster([&](CustomerMessages& l) {
    // Only M1 is active, hence 1.
    EXPECT_EQ(l.GetActive(5), 1);
    // Only M1's text contains "business". This request is sent with MaxReturned 5 and, unlike the
    // first, with no requestID attribute.
    EXPECT_EQ(l.GetByNameMatch("business", 2, testing::MaxOf(5)), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "<CustomerMsgQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus>"
                          "</CustomerMsgQueryRq>",
                          "<CustomerMsgQueryRq><MaxReturned>5</MaxReturned><NameFilter><MatchCriterion>Contains"
                          "</MatchCriterion><Name>business</Name></NameFilter></CustomerMsgQueryRq>"}));
  });
}

}  // namespace
}  // namespace brindlet

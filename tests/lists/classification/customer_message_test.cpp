/*
 * Exercises a single CustomerMessage record with no connection: the length and empty-text rule on
 * its name, the add body it writes, reading a return element and writing it back as an image,
 * local text changes that never make the record Dirty, and the refusal of a modify body and of
 * unknown elements. Each case builds its own record, so no state carries from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/customer_message.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::RaisedBy;
using testing::Written;

// At most 101 characters pass. Validate returns true exactly when no entry was recorded, and an
// empty text gets the null-name entry instead.
TEST(CustomerMessageTest, TextRule) {
  struct Case {
    std::string text;
    std::string entries;
  };
  const Case cases[] = {
      {std::string(101, 'm'), ""},
      {std::string(102, 'm'), "80040960|Name|Message cannot exceed 101 characters"},
      {"", "800403F4|Name|Name cannot be null"},
  };
  for (const Case& c : cases) {
    CustomerMessage m;
    m.Name(c.text);
    // On a failure the message shows the text's length, not the text itself.
    EXPECT_EQ(m.Validate(), c.entries.empty()) << c.text.size();
    EXPECT_EQ(Entries(*m.Errors()), c.entries) << c.text.size();
  }
}

TEST(CustomerMessageTest, AddBodyLeavesOutAnEmptyText) {
  CustomerMessage m;
  // Sets IsActive directly, without a setter. An empty name is then left out of the add body while
  // IsActive is still written.
  RecordTestAccess::StoreBool(m, kFieldIsActive, false);
  EXPECT_EQ(Written(m, Body::Add), "<IsActive>false</IsActive>");
  const std::string whole(101, 'w');
  m.Name(whole);
  // A name of the full 101 characters is written whole.
  EXPECT_EQ(Written(m, Body::Add), "<Name>" + whole + "</Name><IsActive>false</IsActive>");
}

TEST(CustomerMessageTest, ReadAndImage) {
  CustomerMessage m;
  // The &amp; is decoded on reading and written back encoded in the image.
  m.FromDom(Element("<CustomerMsgRet><ListID>8-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
                    "<TimeModified>2002-10-23T14:05:00</TimeModified><EditSequence>3</EditSequence>"
                    "<Name>Thank you &amp; welcome</Name><IsActive>true</IsActive></CustomerMsgRet>"));
  EXPECT_EQ(m.FullName(), "Thank you & welcome");
  EXPECT_EQ(m.CollectionKey(), "Thank you & welcome");
  EXPECT_EQ(m.Sublevel(), 0);
  EXPECT_FALSE(m.SupportsChildren());
  // A record that does not support children returns null here.
  EXPECT_EQ(m.Children(), nullptr);
  EXPECT_EQ(Written(m, Body::Image),
            "<ListID>8-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
            "<TimeModified>2002-10-23T14:05:00</TimeModified>"
            "<EditSequence>3</EditSequence><Name>Thank you &amp; welcome</Name><IsActive>true</IsActive>");
}

// The text changes locally in every state; the message never turns Dirty, so a commit
// never sends the change.
TEST(CustomerMessageTest, NewTextOnACleanMessageKeepsItClean) {
  CustomerMessage m;
  m.FromDom(Element("<CustomerMsgRet><Name>Old</Name></CustomerMsgRet>"));
  // The setter changes the text, and like UserData it leaves the record Clean.
  m.Name("");
  m.UserData(Variant(int32_t{42}));
  EXPECT_EQ(m.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(m.FullName(), "");
  EXPECT_TRUE(m.Validate());  // a clean message passes whatever its text
  EXPECT_EQ(m.Errors()->Count(), 0);
  // The late-bound setter follows the same rule.
  Invoke(m, "Name", InvokeKind::Put, {Variant("Later")});
  EXPECT_EQ(m.ObjectState(), qoObjectStateClean);
  // The value dispatch id reads back the text the put stored.
  EXPECT_EQ(Invoke(m, kDispIdValue, InvokeKind::Get).ToString(), "Later");
}

TEST(CustomerMessageTest, RefusesItsModifyBodyAndUnknownElements) {
  CustomerMessage m;
  // Asking for a modify body raises, with the record's own Source.
  AutomationError modify = RaisedBy([&] { Written(m, Body::Modify); });
  EXPECT_EQ(modify.Number(), kErrObject);
  EXPECT_EQ(modify.Source(), "Brindlet: CustomerMessage");
  EXPECT_EQ(modify.Description(), "Modify not allowed");
  // FullName is not an element this record reads, so the read raises and the record stays New.
  AutomationError read = RaisedBy([&] { m.FromDom(Element("<CustomerMsgRet><FullName>x</FullName></CustomerMsgRet>")); });
  EXPECT_EQ(read.Source(), "Brindlet: CustomerMessage");
  EXPECT_EQ(read.Description(), "Unknown Field: FullName");
  EXPECT_EQ(m.ObjectState(), qoObjectStateNew);
}

}  // namespace
}  // namespace brindlet

/*
 * Checks the wire check, which validates request messages against the package's schema. Valid
 * envelopes and session queries come back with an empty result. Misplaced, unknown or truncated
 * content comes back with messages that name the offending element. The allow-list of older and
 * optional forms relaxes the schema only inside the request each form is listed for. Requests
 * reaching the simulator are collected for later validation unless a WireCheckOptOut is alive.
 * Every test is skipped when the schema cannot be loaded.
 */
#include "tests/support/wire_check.h"

#include <gtest/gtest.h>

#include "simulator/simulator.h"

namespace brindlet::test_support {
namespace {

// Wraps the requests in the full envelope, with the version spliced into the document type
// identifier. An empty requests string gives a message list with no requests, which must still
// validate.
std::string Message(const std::string& requests, const std::string& version = "1.0") {
  return "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD " + version +
         "//EN' ><QBXML><QBXMLMsgsRq onError = \"continueOnError\">" + requests + "</QBXMLMsgsRq></QBXML>";
}

class WireCheckTest : public ::testing::Test {
 protected:
  // Skipping rather than failing lets machines without the schema pass; every test body needs
  // Validate to have a schema to check against.
  void SetUp() override {
    if (!WireCheck::Instance().Available()) GTEST_SKIP() << "no qbXML schema";
  }
};

TEST_F(WireCheckTest, TheLibrarysEnvelopeAndSessionQueriesValidate) {
  // The first entry declares no document type at all, so an envelope without a declared version
  // must be accepted alongside 1.0 and 1.1.
  const std::string valid[] = {
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRq requestID = \"1\">"
      "</HostQueryRq></QBXMLMsgsRq></QBXML>",
      Message("<HostQueryRq requestID = \"1\"></HostQueryRq>"),
      Message("<CompanyQueryRq requestID = \"1\"></CompanyQueryRq>", "1.1"),
      Message("<PreferencesQueryRq requestID = \"1\"></PreferencesQueryRq>", "1.1"),
      Message(""),
  };
  // An empty string means no problems; the message is streamed so a failure shows which case
  // broke.
  for (const std::string& m : valid) EXPECT_EQ(WireCheck::Instance().Validate(m), "") << m;
}

TEST_F(WireCheckTest, ElementsOutOfOrderOrUnknownAreReportedByName) {
  struct Case {
    std::string message;
    std::string mentions;
  };
  // MaxReturned ahead of FullName breaks schema order, so the report names FullName. Cutting the
  // text at 120 characters leaves it unclosed, which the parser reports before any schema check.
  const Case cases[] = {
      {Message("<CustomerQueryRq requestID = \"1\"><MaxReturned>5</MaxReturned><FullName>A</FullName>"
               "</CustomerQueryRq>"),
       "FullName"},
      {Message("<FrobnicateRq></FrobnicateRq>"), "FrobnicateRq"},
      {Message("<HostQueryRq requestID = \"1\"></HostQueryRq>").substr(0, 120), "well-formed"},
  };
  for (const Case& c : cases) {
    const std::string messages = WireCheck::Instance().Validate(c.message);
    EXPECT_NE(messages.find(c.mentions), std::string::npos) << c.message << "\n" << messages;
  }
}

TEST_F(WireCheckTest, AllowListedOlderFormsPassButTheRestOfTheirRequestIsStillChecked) {
  // Each element in this body is admitted for OtherNameAddRq, so the whole message must validate
  // with no messages.
  const std::string older = Message(
      "<OtherNameAddRq requestID = \"1\"><OtherNameAdd><Name>Pat</Name><FirstName>Pat</FirstName>"
      "<Suffix>Jr.</Suffix><Phone>555-0100</Phone><Mobile>555-0101</Mobile><Pager>555-0102</Pager>"
      "</OtherNameAdd></OtherNameAddRq>");
  EXPECT_EQ(WireCheck::Instance().Validate(older), "");
  std::string wrong = older;
  // Only Phone is renamed, so Fone is the one unknown element left to report. Each find runs on
  // the string as the previous replace left it.
  wrong.replace(wrong.find("<Phone>"), 7, "<Fone>").replace(wrong.find("</Phone>"), 8, "</Fone>");
  EXPECT_NE(WireCheck::Instance().Validate(wrong).find("Fone"), std::string::npos);
  // An allowed form is allowed only in the request it is listed for.
  EXPECT_NE(WireCheck::Instance().Validate(
                Message("<ClassAddRq requestID = \"1\"><ClassAdd><Name>V</Name><Suffix>Jr.</Suffix></ClassAdd>"
                        "</ClassAddRq>")),
            "");
  // Every allow-list entry must carry a reason; its path is printed so an entry without one can be
  // found.
  for (const tools::AllowedForm& form : WireCheck::Instance().AllowList())
    EXPECT_FALSE(form.reason.empty()) << form.path;
}

// What the schema came to require that the package did without at 1.x may be left out; where it
// is given, and everything else the request requires, is still checked.
TEST_F(WireCheckTest, AllowListedOptionalFormsMayBeLeftOutButAreStillCheckedWhereGiven) {
  const std::string entity = "<SalesRepEntityRef><FullName>Pat</FullName></SalesRepEntityRef>";
  // Each of these omits only what an optional allow-list entry relaxes, and each must still
  // validate with no messages.
  const std::string taken[] = {
      Message("<SalesRepAddRq requestID = \"1\"><SalesRepAdd><IsActive>true</IsActive>" + entity +
              "</SalesRepAdd></SalesRepAddRq>"),
      Message("<DateDrivenTermsAddRq requestID = \"1\"><DateDrivenTermsAdd><Name>T</Name><IsActive>true</IsActive>"
              "</DateDrivenTermsAdd></DateDrivenTermsAddRq>"),
      Message("<ItemSalesTaxGroupAddRq requestID = \"1\"><ItemSalesTaxGroupAdd><Name>G</Name><ItemDesc></ItemDesc>"
              "</ItemSalesTaxGroupAdd></ItemSalesTaxGroupAddRq>"),
  };
  for (const std::string& m : taken) EXPECT_EQ(WireCheck::Instance().Validate(m), "") << m;
  struct Case {
    std::string message, mentions;
  };
  // A relaxed request is still checked on its own content: TOOLONG is refused where Initial is
  // given, and leaving out the entity reference is refused by name.
  const Case refused[] = {
      {Message("<SalesRepAddRq requestID = \"1\"><SalesRepAdd><Initial>TOOLONG</Initial>" + entity +
               "</SalesRepAdd></SalesRepAddRq>"),
       "Initial"},
      {Message("<SalesRepAddRq requestID = \"1\"><SalesRepAdd><Initial>P</Initial></SalesRepAdd></SalesRepAddRq>"),
       "SalesRepEntityRef"},
  };
  for (const Case& c : refused)
    EXPECT_NE(WireCheck::Instance().Validate(c.message).find(c.mentions), std::string::npos) << c.message;
}

TEST_F(WireCheckTest, RequestsReachingTheSimulatorAreCollectedUnlessOptedOut) {
  // A fresh simulator is put in place before the connection opens, so the session runs against it.
  simulator::Package::Instance().Reset();
  simulator::Install();
  Ref<RequestProcessor> p = CreateRequestProcessor();
  p->OpenConnection("", "wire check");
  const std::string ticket = p->BeginSession("", qbOpenModeDontCare);
  // Drains what opening the session sent, so only the requests below are compared.
  WireCheck::Instance().TakeReceived();

  // The package refuses both with its parse error; each reaches it all the same.
  const std::string invalid = Message("<HostQueryRq requestID = \"1\"><Extra/></HostQueryRq>");
  EXPECT_THROW(p->ProcessRequest(ticket, invalid), AutomationError);
  {
    // While optOut lives, requests reaching the simulator are not collected, so requestID 2 must
    // be missing below.
    WireCheckOptOut optOut;
    EXPECT_THROW(p->ProcessRequest(ticket, Message("<HostQueryRq requestID = \"2\"><Extra/></HostQueryRq>")),
                 AutomationError);
  }
  // Taken here, so that the deliberately invalid request does not fail this test.
  const std::vector<std::string> received = WireCheck::Instance().TakeReceived();
  // Exactly one request was collected, which shows the opt-out held for the second.
  ASSERT_EQ(received, std::vector<std::string>{invalid});
  // The collected text still fails validation, naming Extra, which HostQueryRq does not allow.
  EXPECT_NE(WireCheck::Instance().Validate(received[0]).find("Extra"), std::string::npos);
}

}  // namespace
}  // namespace brindlet::test_support

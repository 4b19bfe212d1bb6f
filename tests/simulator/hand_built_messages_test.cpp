// Messages built by hand and sent straight to the package's request processor: one that is not
// well-formed XML, that holds text where its schema has elements only, or that gives an
// enumerated element or attribute a value its schema does not list is refused whole with the
// processor's parse error, and nothing of it is done. Against the sample company; the messages
// break the schema on purpose, so the wire check is off where they do.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "brindlet/platform/automation/automation_error.h"
#include "simulator/company_store.h"
#include "simulator/request_dispatcher.h"
#include "tests/simulator/request_test_base.h"
#include "tests/support/raised_error.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;
const std::string kParseErrorText = "QuickBooks found an error when parsing the provided XML text stream.";
const std::string kDeclaration = "<?xml version=\"1.0\" ?>";

// The library's envelope around `requests`, with the declaration and envelope given.
std::string Envelope(const std::string& declaration, const std::string& msgsAttributes, const std::string& requests,
                     const std::string& after = "") {
  return declaration + "<QBXML><QBXMLMsgsRq " + msgsAttributes + ">" + requests + "</QBXMLMsgsRq></QBXML>" + after;
}

std::string CustomerAdd(const std::string& body) {
  return "<CustomerAddRq requestID=\"1\"><CustomerAdd>" + body + "</CustomerAdd></CustomerAddRq>";
}

std::string CustomerQuery(const std::string& attributes, const std::string& body) {
  return "<CustomerQueryRq requestID=\"2\"" + attributes + ">" + body + "</CustomerQueryRq>";
}

std::string NameFilter(const std::string& criterion) {
  return "<NameFilter><MatchCriterion>" + criterion + "</MatchCriterion><Name>C</Name></NameFilter>";
}

class HandBuiltMessagesTest : public RequestTestBase {
 protected:
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }
};

TEST_F(HandBuiltMessagesTest, AMessageTheSchemaOrXmlRefusesIsRefusedWhole) {
  test_support::WireCheckOptOut malformedOnPurpose;
  const std::string onError = "onError=\"continueOnError\"";
  // Each message first files a sound customer: the package does neither.
  const std::string sound = CustomerAdd("<Name>Sound Add</Name>");
  auto sent = [&](const std::string& requests) { return Envelope(kDeclaration, onError, sound + requests); };
  struct Case {
    const char* what;
    std::string message;
    const char* fault;  // part of the stand-in's own reason, so that each is refused for what it shows
  };
  const Case cases[] = {
      // Text among elements.
      {"text before an add's first element", sent(CustomerAdd("x<Name>Text Aside</Name>")),
       "CustomerAdd: text among its elements"},
      {"text after an add's last element", sent(CustomerAdd("<Name>Text After</Name>x")),
       "CustomerAdd: text among its elements"},
      {"a CDATA section among an add's elements", sent(CustomerAdd("<![CDATA[x]]><Name>Cdata Aside</Name>")),
       "CustomerAdd: text among its elements"},
      {"text inside a request", sent(CustomerQuery("", "x")), "CustomerQueryRq: text among its elements"},
      {"text inside a filter",
       sent(CustomerQuery("", "<NameFilter><MatchCriterion>Contains</MatchCriterion>x<Name>C</Name></NameFilter>")),
       "NameFilter: text among its elements"},
      // Not well-formed.
      {"a '<' in an attribute", sent("<CustomerQueryRq requestID=\"1<2\"></CustomerQueryRq>"),
       "'<' in an attribute value"},
      {"a name holding the bytes FF FE", sent(CustomerAdd("<Name>Bad \xFF\xFE</Name>")), "not UTF-8"},
      {"a name holding an overlong form", sent(CustomerAdd("<Name>Bad \xC0\xAF</Name>")), "not UTF-8"},
      {"a name holding a control character", sent(CustomerAdd("<Name>Bad \x01</Name>")),
       "a character XML does not allow"},
      {"a name holding a reference to one", sent(CustomerAdd("<Name>Bad &#1;</Name>")),
       "a reference to a character XML does not allow"},
      {"a name holding an undeclared entity", sent(CustomerAdd("<Name>Bad&nbsp;</Name>")),
       "an entity the message does not declare"},
      {"a misspelt declaration", Envelope("<?xml vrsion=\"1.0\" ?>", onError, sound), "without its version"},
      {"a declaration of another version", Envelope("<?xml version=\"2.0\" ?>", onError, sound), "other than 1.x"},
      {"a processing instruction left open", Envelope(kDeclaration + "<?note ", onError, sound),
       "processing instruction left open"},
      {"text after the root", Envelope(kDeclaration, onError, sound, "trailing"), "after the root element"},
      {"a second root", Envelope(kDeclaration, onError, sound, "<QBXML></QBXML>"), "after the root element"},
      {"an attribute given twice", Envelope(kDeclaration, onError + " " + onError, sound), "named twice"},
      // Values the schema does not list.
      {"a misspelt match criterion", sent(CustomerQuery("", NameFilter("Coltains"))),
       "MatchCriterion: \"Coltains\" is not one of its values"},
      {"a match criterion in another case", sent(CustomerQuery("", NameFilter("contains"))),
       "MatchCriterion: \"contains\" is not one of its values"},
      {"a match criterion with a blank", sent(CustomerQuery("", NameFilter("Contains "))),
       "MatchCriterion: \"Contains \" is not one of its values"},
      {"an empty match criterion", sent(CustomerQuery("", NameFilter(""))),
       "MatchCriterion: \"\" is not one of its values"},
      {"an active status not listed", sent(CustomerQuery("", "<ActiveStatus>Any</ActiveStatus>")),
       "ActiveStatus: \"Any\" is not one of its values"},
      {"a misspelt onError", Envelope(kDeclaration, "onError=\"continueOnE[rror\"", sound),
       "QBXMLMsgsRq: onError \"continueOnE[rror\" is not one of its values"},
      {"an onError in another case", Envelope(kDeclaration, "onError=\"ContinueOnError\"", sound),
       "QBXMLMsgsRq: onError \"ContinueOnError\" is not one of its values"},
      {"a metaData not listed", sent(CustomerQuery(" metaData=\"All\"", "")),
       "CustomerQueryRq: metaData \"All\" is not one of its values"},
      {"an iterator not listed", sent(CustomerQuery(" iterator=\"Begin\"", "")),
       "CustomerQueryRq: iterator \"Begin\" is not one of its values"},
  };
  const std::shared_ptr<CompanyStore> aside = CompanyStore::Load(Package::SampleCompanyFile());
  const size_t customers = CustomerCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutomationError e = testing::RaisedBy([&] { processor_->ProcessRequest(ticket_, c.message); });
    EXPECT_EQ(e.Number(), kErrParse);
    EXPECT_EQ(e.Description(), kParseErrorText);
    try {
      RequestDispatcher::Standard().Answer(c.message, *aside, HostSettings{});
      ADD_FAILURE() << "answered";
    } catch (const MessageParseError& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.fault), std::string::npos) << refused.what();
    }
  }
  EXPECT_EQ(CustomerNamed("Sound Add"), 500);
  EXPECT_EQ(CustomerNamed("Text Aside"), 500);
  EXPECT_EQ(CustomerCount(), customers);
}

// Every value the schema lists is taken, in the forms XML lets a text be written in; blanks,
// comments and processing instructions between elements are no text among them.
TEST_F(HandBuiltMessagesTest, EveryListedValueAndEveryWayOfWritingOneIsTaken) {
  struct Case {
    std::string message;
    int status;
  };
  auto queried = [](const std::string& attributes, const std::string& body) {
    return Envelope(kDeclaration, "onError=\"stopOnError\"", CustomerQuery(attributes, body));
  };
  const Case cases[] = {
      {queried("", NameFilter("StartsWith")), 0},
      {queried("", NameFilter("Contains")), 0},
      {queried("", NameFilter("EndsWith")), 1},
      {queried("", NameFilter("<![CDATA[Contains]]>")), 0},
      {queried("", NameFilter("Con&#116;ain<!-- split -->s")), 0},
      {queried("", "<ActiveStatus>ActiveOnly</ActiveStatus>"), 0},
      {queried("", "<ActiveStatus>InactiveOnly</ActiveStatus>"), 0},
      {queried("", "<ActiveStatus>All</ActiveStatus>"), 0},
      {queried(" metaData=\"NoMetaData\"", ""), 0},
      {Envelope(kDeclaration, "onError=\"continueOnError\" responseData=\"includeAll\"", CustomerQuery("", "")), 0},
      {Envelope(kDeclaration, "onError=\"rollbackOnError\"", CustomerQuery("", "")), 0},
      {Envelope("<?xml version='1.0' encoding='utf-8' standalone='yes'?>\r\n<!-- sent by hand -->",
                "onError='continueOnError'",
                "\r\n  <CustomerAddRq requestID='1'>\r\n    <CustomerAdd>\r\n      <?note x?><!-- the name -->"
                "<Name>Laid Out</Name>\r\n    </CustomerAdd>\r\n  </CustomerAddRq>\r\n",
                "\r\n<!-- end -->\r\n"),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    pugi::xml_document answer;
    ASSERT_TRUE(answer.load_string(processor_->ProcessRequest(ticket_, c.message).c_str()));
    EXPECT_EQ(answer.child("QBXML").child("QBXMLMsgsRs").first_child().attribute("statusCode").as_int(), c.status);
  }
  EXPECT_EQ(CustomerNamed("Laid Out"), 0);
}

}  // namespace
}  // namespace brindlet::simulator

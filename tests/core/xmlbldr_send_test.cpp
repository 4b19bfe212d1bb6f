/*
 * Tests how XMLBLDR sends a finished message through the thread's request processor and turns the
 * reply into its status. A fixture points the thread state at a FakeProcessor, which records each
 * request and ticket and either returns queued answers, one per send, or raises a set failure. The
 * cases cover the ready-made query members, the status taken from the first response, a processor
 * failure that one member raises and another catches, and creating a processor through the class
 * registry when the thread has none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/core/xmlbldr_test_support.h"

namespace brindlet {
namespace {

using testing::Answer;
using testing::ErrorOf;
using testing::FakeProcessor;
using testing::ThreadStateGuard;

// The header expected for version 1.0; kOpen10 adds the root and the messages aggregate, and
// kClose ends both, so every expected request reads kOpen10 + body + kClose.
const std::string kTop10 = "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
const std::string kOpen10 = kTop10 + "<QBXML><QBXMLMsgsRq onError = \"continueOnError\">";
const std::string kClose = "</QBXMLMsgsRq></QBXML>";

class XMLBLDRSendTest : public ::testing::Test {
 protected:
  // Each send reads the version, ticket and processor from the thread state, so every test starts
  // from version 1.0, ticket T-1 and this fixture's fake.
  void SetUp() override {
    TS().gQBXMLVersion = "1.0";
    TS().gTicket = "T-1";
    TS().gDebugLogPath.clear();
    TS().gRequestProcessor = processor_;
  }
  // Answers are used in the order queued, one per send.
  void Answers(std::initializer_list<std::string> responses) {
    for (const auto& r : responses) processor_->responses.push_back(r);
  }

  ThreadStateGuard guard_;
  // The thread state shares this object, so the test can read back what the builder sent through
  // it.
  std::shared_ptr<FakeProcessor> processor_ = std::make_shared<FakeProcessor>();
};

TEST_F(XMLBLDRSendTest, ReadyMadeQueriesSendOneWholeMessage) {
  struct Case {
    const char* what;
    std::function<Ref<XmlDocument>(XMLBLDR&)> send;
    std::string request;
  };
  // Each ready-made member builds the whole message itself with requestID 1, whatever number is
  // passed, so the element written beforehand never reaches the request.
  const std::vector<Case> cases = {
      {"full table", [](XMLBLDR& b) { return b.QueryFullTableExecute("HostQueryRq", 5); },
       kOpen10 + "<HostQueryRq requestID = \"1\"></HostQueryRq>" + kClose},
      {"single", [](XMLBLDR& b) { return b.QuerySingleExecute("CustomerQueryRq", "Smith:Job 1", "FullName", 0); },
       kOpen10 + "<CustomerQueryRq requestID = \"1\"><FullName>Smith:Job 1</FullName></CustomerQueryRq>" + kClose},
      {"single with filter",
       [](XMLBLDR& b) { return b.QuerySingleExecute("CustomerQueryRq", "A&B", "Name", 0, "NameFilter"); },
       kOpen10 + "<CustomerQueryRq requestID = \"1\"><NameFilter><Name>A&amp;B</Name></NameFilter></CustomerQueryRq>" +
           kClose},
      {"empty message",
       [](XMLBLDR& b) {
         b.NewClear();
         return b.NewSendRequest();
       },
       kOpen10 + kClose},
  };
  for (const Case& c : cases) {
    processor_->responses.push_back(Answer("<HostQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"/>"));
    XMLBLDR b;
    // Written before the send to show that the query starts over.
    b.CreateElement("Discarded", "");
    Ref<XmlDocument> doc = c.send(b);
    ASSERT_EQ(processor_->requests.size(), 1u) << c.what;
    EXPECT_EQ(processor_->requests.back(), c.request) << c.what;
    EXPECT_EQ(processor_->tickets.back(), "T-1");
    // The pieces are gone, the message stays readable.
    EXPECT_EQ(b.PieceCount(), 0);
    EXPECT_EQ(b.GetXML(), c.request);
    ASSERT_TRUE(doc);
    // Index 1 rather than 0, because the parsed document's first child node comes before the QBXML
    // root.
    EXPECT_EQ(doc->ChildNodes().Item(1).BaseName(), "QBXML");
    // Cleared so the next case again sees exactly one request.
    processor_->requests.clear();
  }
}

TEST_F(XMLBLDRSendTest, StatusOfTheFirstResponse) {
  struct Case {
    const char* what;
    std::string answer;
    int32_t number;
    std::string message;
  };
  // The status comes from the first response element only: code 1 becomes 0 with its message kept,
  // other codes are copied as they stand, and an answer that fails to parse, is empty, holds no
  // response or lacks the declaration gives kErrUnreadableResponse.
  const Case cases[] = {
      {"success", Answer("<CustomerQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"/>"),
       0, "Status OK"},
      {"no match counts as success",
       Answer("<CustomerQueryRs requestID=\"1\" statusCode=\"1\" statusSeverity=\"Info\" statusMessage=\"No match\"/>"), 0,
       "No match"},
      {"name exists",
       Answer("<CustomerAddRs requestID=\"1\" statusCode=\"3100\" statusSeverity=\"Error\" statusMessage=\"The name exists\"/>"),
       3100, "The name exists"},
      {"only the first response counts",
       Answer("<CustomerAddRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"/>"
              "<CustomerAddRs requestID=\"2\" statusCode=\"3100\" statusMessage=\"exists\"/>"),
       0, "OK"},
      {"answer that does not parse", "<QBXML><QBXMLMsgsRs>", kErrUnreadableResponse, kMsgUnreadableResponse},
      {"empty answer", "", kErrUnreadableResponse, kMsgUnreadableResponse},
      {"answer without a response", Answer(""), kErrUnreadableResponse, kMsgUnreadableResponse},
      {"answer without declaration",
       "<QBXML><QBXMLMsgsRs><HostQueryRs statusCode=\"0\"/></QBXMLMsgsRs></QBXML>", kErrUnreadableResponse,
       kMsgUnreadableResponse},
  };
  for (const Case& c : cases) {
    XMLBLDR b;
    // A failure left by an earlier message must not survive the next one.
    processor_->responses.push_back(Answer("<HostQueryRs statusCode=\"500\" statusMessage=\"earlier\"/>"));
    b.QueryFullTableExecute("HostQueryRq", 0);
    ASSERT_EQ(b.ErrNumber(), 500);
    processor_->responses.push_back(c.answer);
    b.QueryFullTableExecute("CustomerQueryRq", 0);
    EXPECT_EQ(b.ErrNumber(), c.number) << c.what;
    EXPECT_EQ(b.ErrMsg(), c.message) << c.what;
  }
  // If this code were 0, the unreadable cases could not be told apart from success.
  static_assert(kErrUnreadableResponse != 0);
}

TEST_F(XMLBLDRSendTest, ResponseLackingStatusAttributesLeavesNoEarlierStatus) {
  // A response without statusCode and statusMessage gives 0 and an empty message; the 3100 from
  // the send before does not remain.
  XMLBLDR b;
  Answers({Answer("<HostQueryRs statusCode=\"3100\" statusMessage=\"earlier\"/>"),
           Answer("<HostQueryRs requestID=\"1\"/>")});
  b.QueryFullTableExecute("HostQueryRq", 0);
  b.QueryFullTableExecute("HostQueryRq", 0);
  EXPECT_EQ(b.ErrNumber(), 0);
  EXPECT_EQ(b.ErrMsg(), "");
}

TEST_F(XMLBLDRSendTest, ProcessorFailureIsRaisedUnchangedAndKeepsThePieces) {
  XMLBLDR b;
  b.NewClear();
  b.OpenAggregateOnly("CustomerQueryRq");
  b.EndAggregate("CustomerQueryRq");
  // NewSendRequest lets this error out with its number, source and description as they were.
  processor_->failWith = std::make_unique<AutomationError>(static_cast<int32_t>(0x80040408u), "QBXMLRP", "No session");
  AutomationError e = ErrorOf([&] { b.NewSendRequest(); });
  EXPECT_EQ(e.Number(), static_cast<int32_t>(0x80040408u));
  EXPECT_EQ(e.Source(), "QBXMLRP");
  EXPECT_EQ(e.Description(), "No session");
  // The pieces of the failed message remain, so the same message can be sent again.
  EXPECT_EQ(b.PieceCount(), 7);

  // The same pieces go out again once the package answers.
  processor_->failWith.reset();
  Answers({Answer("<CustomerQueryRs statusCode=\"0\" statusMessage=\"OK\"/>")});
  // SendToQB sends the kept pieces; the two recorded requests match, and the status is read from
  // the new answer.
  b.SendToQB();
  EXPECT_EQ(processor_->requests[0], processor_->requests[1]);
  EXPECT_EQ(b.ErrMsg(), "OK");
}

TEST_F(XMLBLDRSendTest, InsertBeginAndFinishComposeOneAddRequest) {
  XMLBLDR b;
  // XMLInsertBegin opens a fresh message with requestID 2 and the add aggregates; the caller
  // writes the fields, and XMLInsertFinish closes, sends and returns the parsed reply.
  b.XMLInsertBegin("CustomerAddRq", "CustomerAdd");
  b.CreateElement("Name", "Acme");
  Answers({Answer("<CustomerAddRs requestID=\"2\" statusCode=\"0\" statusMessage=\"OK\"/>")});
  Ref<XmlDocument> doc = b.XMLInsertFinish("CustomerAddRq", "CustomerAdd");
  ASSERT_TRUE(doc);
  EXPECT_EQ(processor_->requests.back(),
            kOpen10 + "<CustomerAddRq requestID = \"2\"><CustomerAdd><Name>Acme</Name></CustomerAdd></CustomerAddRq>" +
                kClose);

  // A failure of the send is caught into the status; nothing is raised.
  processor_->failWith = std::make_unique<AutomationError>(kErrObject, "Brindlet: TypeCodes", "Unknown Code");
  b.XMLInsertBegin("CustomerAddRq", "CustomerAdd");
  // Unlike NewSendRequest, XMLInsertFinish catches the processor's error: it returns no document
  // and keeps the number and description as the status.
  Ref<XmlDocument> none = b.XMLInsertFinish("CustomerAddRq", "CustomerAdd");
  EXPECT_FALSE(none);
  EXPECT_EQ(b.ErrNumber(), -2147220501);
  EXPECT_EQ(b.ErrMsg(), "Unknown Code");
  // The failed message's pieces stay in place.
  EXPECT_EQ(b.PieceCount(), 9);
}

TEST_F(XMLBLDRSendTest, ThreadWithoutProcessorCreatesOneThroughTheRegistry) {
  ClassRegistry& registry = ClassRegistry::Instance();
  // Skipped when the class is already registered, because the first send would then succeed and
  // the failure could not be seen.
  if (registry.IsRegistered(kRequestProcessorClsid)) GTEST_SKIP() << "a package is registered in this process";
  // With no processor on the thread, the send asks the registry for one and raises
  // kClassNotRegistered while none is registered.
  TS().gRequestProcessor.reset();
  XMLBLDR b;
  EXPECT_EQ(ErrorOf([&] { b.QueryFullTableExecute("HostQueryRq", 0); }).Number(), kClassNotRegistered);

  auto created = std::make_shared<FakeProcessor>();
  created->responses.push_back(Answer("<HostQueryRs statusCode=\"0\" statusMessage=\"OK\"/>"));
  // The factory hands back the fake, so the next send creates it, uses it and keeps it in the
  // thread state.
  registry.RegisterClass(kRequestProcessorClsid, "QBXMLRP2.RequestProcessor", [created] { return created; });
  b.QueryFullTableExecute("HostQueryRq", 0);
  // Removed at once so the process-wide registry does not carry this class into other tests.
  registry.UnregisterClass(kRequestProcessorClsid);
  EXPECT_EQ(created->requests.size(), 1u);
  EXPECT_EQ(TS().gRequestProcessor, created);
}

}  // namespace
}  // namespace brindlet

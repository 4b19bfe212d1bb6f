/*
 * Tests the thread's debug log of requests and answers. SetDebugLogPath opens the file and writes
 * an opening BrindletLog line. Each send through XMLBLDR then adds an OUTGOING block, and a
 * RETURNS block if the processor answers. CloseDebugLog adds the closing root line. DebugLogText
 * is tested on its own: it removes the XML declaration and the 1.0 document type, and masks SSN
 * contents. The fixture gives each test a FakeProcessor whose queued responses answer sends in
 * order; a test sets a path, sends, then compares the file's raw bytes.
 */
#include "brindlet/core/debug_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "tests/core/xmlbldr_test_support.h"

namespace brindlet {
namespace {

using testing::Answer;
using testing::ErrorOf;
using testing::FakeProcessor;
using testing::ReadBytes;
using testing::TempDir;
using testing::ThreadStateGuard;

// The exact declaration DebugLogText removes; the same declaration in single quotes is kept, as a
// case below shows.
const std::string kDecl = "<?xml version=\"1.0\" ?>";
// Only the 1.0 document type is removed from logged text; the 1.1 one below is kept, so a 1.1 send
// logs it in front of the body.
const std::string kDocType10 = "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
const std::string kDocType11 = "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' >";

class DebugLogTest : public ::testing::Test {
 protected:
  // Clearing the path first means no log left open on this thread by an earlier test takes this
  // test's lines.
  void SetUp() override {
    TS().gDebugLogPath.clear();
    TS().gTicket = "T";
    TS().gRequestProcessor = processor_;
  }
  // Sends one host query answered by `answer`.
  void Send(const std::string& version, const std::string& answer) {
    // The version decides whether the logged body is preceded by the 1.1 document type, as
    // TwoSendsAtBothVersions shows.
    TS().gQBXMLVersion = version;
    // Responses are consumed one per send, so each Send queues exactly the answer for its own
    // request.
    processor_->responses.push_back(answer);
    XMLBLDR b;
    b.QueryFullTableExecute("HostQueryRq", 0);
  }

  ThreadStateGuard guard_;
  TempDir dir_;
  std::shared_ptr<FakeProcessor> processor_ = std::make_shared<FakeProcessor>();
};

// The cases show the rules: the declaration is removed wherever and however often it occurs, SSN
// text is masked even when empty or unclosed, a self-closed SSN and a longer tag name starting
// with SSN are left alone.
TEST(DebugLogTextTest, RemovesDeclarationAndOldDocumentTypeAndMasksSsn) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {kDecl + kDocType10 + "<QBXML/>", "<QBXML/>"},
      {kDecl + kDocType11 + "<QBXML/>", kDocType11 + "<QBXML/>"},
      {"a" + kDecl + "b" + kDecl + kDecl + "c", "abc"},
      // Only the exact texts are removed.
      {"<?xml version='1.0' ?>", "<?xml version='1.0' ?>"},
      {"<SSN>123-45-6789</SSN>", "<SSN>***</SSN>"},
      {"<A><SSN>1</SSN><B/><SSN>22</SSN></A>", "<A><SSN>***</SSN><B/><SSN>***</SSN></A>"},
      {"<SSN></SSN><SSN/>", "<SSN>***</SSN><SSN/>"},
      {"<SSNumber>5</SSNumber><SSN x=\"1\">6</SSN>", "<SSNumber>5</SSNumber><SSN x=\"1\">***</SSN>"},
      {"<SSN>123-45-6789", "<SSN>***"},
      {"no number here", "no number here"},
  };
  // Streaming the input names the failing case, since several share the same expected output.
  for (const Case& c : cases) EXPECT_EQ(DebugLogText(c.in), c.out) << c.in;
}

TEST_F(DebugLogTest, TwoSendsAtBothVersions) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  const std::string answer = Answer("<HostQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"/>");
  Send("1.0", answer);
  Send("1.1", answer);
  const std::string body =
      "<QBXML><QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRq requestID = \"1\"></HostQueryRq>"
      "</QBXMLMsgsRq></QBXML>";
  // The logged answer loses its leading declaration, so the expected text skips kDecl.size()
  // characters; this relies on Answer's text starting with exactly kDecl.
  const std::string returned = answer.substr(kDecl.size());
  // Each block is tag, CRLF, text, CRLF, closing tag, CRLF; no closing root line appears because
  // the log is never closed here.
  EXPECT_EQ(ReadBytes(log), "<BrindletLog>\r\n"
                            "<OUTGOING>\r\n" + body + "\r\n</OUTGOING>\r\n"
                            "<RETURNS>\r\n" + returned + "\r\n</RETURNS>\r\n"
                            "<OUTGOING>\r\n" + kDocType11 + body + "\r\n</OUTGOING>\r\n"
                            "<RETURNS>\r\n" + returned + "\r\n</RETURNS>\r\n");
}

TEST_F(DebugLogTest, SettingThePathAgainClosesTheOldLogOnly) {
  const std::string first = dir_.File("first.txt"), second = dir_.File("second.txt");
  // The second file already holds text; setting the path to it must leave that text in place, not
  // empty the file.
  std::ofstream(second, std::ios::binary) << "older text\r\n";
  SetDebugLogPath(first);
  SetDebugLogPath(second);
  // Switching to another path closes the first log, which gets its closing root line.
  EXPECT_EQ(ReadBytes(first), "<BrindletLog>\r\n</BrindletLog>\r\n");
  EXPECT_EQ(ReadBytes(second), "older text\r\n");
  Send("1.0", Answer("<HostQueryRs statusCode=\"0\"/>"));
  // rfind at position 0 tests for a prefix: the new block follows the old text directly.
  EXPECT_EQ(ReadBytes(second).rfind("older text\r\n<OUTGOING>\r\n", 0), 0u);
  EXPECT_EQ(ReadBytes(first), "<BrindletLog>\r\n</BrindletLog>\r\n");
}

TEST_F(DebugLogTest, EmptyPathStopsAnActiveLogAndIsRefusedOtherwise) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  // An empty path with a log active closes that log and clears the stored path, so the later send
  // writes nothing to it.
  SetDebugLogPath("");
  EXPECT_EQ(TS().gDebugLogPath, "");
  Send("1.0", Answer("<HostQueryRs statusCode=\"0\"/>"));
  EXPECT_EQ(ReadBytes(log), "<BrindletLog>\r\n</BrindletLog>\r\n");

  // With no log active, the same empty path is refused and raises instead.
  AutomationError e = ErrorOf([] { SetDebugLogPath(""); });
  EXPECT_NE(e.Number(), 0);
  EXPECT_EQ(e.Source(), "Brindlet");
  EXPECT_EQ(e.Description(), "Invalid path specified");
}

TEST_F(DebugLogTest, UnwritablePaths) {
  // A path that cannot be created: raised, and no log is active afterwards.
  AutomationError e = ErrorOf([&] { SetDebugLogPath(dir_.File("missing/log.txt")); });
  // A missing parent folder makes the open fail with 76, and the path is not stored.
  EXPECT_EQ(e.Number(), 76);
  EXPECT_EQ(e.Source(), "Brindlet");
  EXPECT_EQ(e.Description(), "Invalid path specified");
  EXPECT_EQ(TS().gDebugLogPath, "");

  // A log that becomes unwritable loses its lines silently; sending goes on.
  const std::string folder = dir_.File("gone");
  std::filesystem::create_directory(folder);
  SetDebugLogPath(folder + "/log.txt");
  // The log is open but its folder is gone, so its later writes fail.
  std::filesystem::remove_all(folder);
  EXPECT_NO_THROW(Send("1.0", Answer("<HostQueryRs statusCode=\"0\"/>")));
  // The failed log writes did not stop the request from reaching the processor.
  EXPECT_EQ(processor_->requests.size(), 1u);
  EXPECT_NO_THROW(CloseDebugLog());

  // Closing the old log fails: raised, and the old path stays.
  e = ErrorOf([&] { SetDebugLogPath(dir_.File("other.txt")); });
  EXPECT_EQ(e.Number(), 76);
  // The failed switch leaves the stored path at the old, now unreachable, log.
  EXPECT_EQ(TS().gDebugLogPath, folder + "/log.txt");
}

// A log path where a FIFO stands is refused like any unwritable path, without waiting for a
// reader and without writing into it; an active log stays where it was.
TEST_F(DebugLogTest, APathThatIsNotARegularFileIsRefused) {
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Holding a nonblocking read end lets any write-mode open of the FIFO succeed at once, so the
  // refusal below must come from the file's type, not from a failed open.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  AutomationError e = ErrorOf([&] { SetDebugLogPath(fifo); });
  // A path that is not a regular file raises 75, a different number from the 76 of a path that
  // cannot be created.
  EXPECT_EQ(e.Number(), 75);
  EXPECT_EQ(e.Description(), "Invalid path specified");
  EXPECT_EQ(TS().gDebugLogPath, "");

  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  e = ErrorOf([&] { SetDebugLogPath(fifo); });
  EXPECT_EQ(e.Number(), 75);
  EXPECT_EQ(TS().gDebugLogPath, log);
  // The active log still holds only its opening line: the refused switch neither closed it nor
  // wrote a closing line.
  EXPECT_EQ(ReadBytes(log), "<BrindletLog>\r\n");

  char byte = 0;
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // no writer ever opened the pipe
  ::close(reader);
  // The FIFO was not replaced by a regular file.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(DebugLogTest, ReleaseOfAConnectionClosesTheLogButLaterSendsStillAppend) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  // CloseDebugLog writes the closing root line but keeps the path, so the next send reopens the
  // file and appends after that line.
  CloseDebugLog();
  EXPECT_EQ(TS().gDebugLogPath, log);
  Send("1.0", Answer("<HostQueryRs statusCode=\"0\"/>"));
  EXPECT_EQ(ReadBytes(log).rfind("<BrindletLog>\r\n</BrindletLog>\r\n<OUTGOING>\r\n", 0), 0u);
}

TEST_F(DebugLogTest, FailedSendLeavesOutgoingWithoutReturns) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  // The processor now raises instead of answering, and the error number is expected to pass
  // through the send unchanged.
  processor_->failWith = std::make_unique<AutomationError>(5, "QBXMLRP", "failed");
  XMLBLDR b;
  EXPECT_EQ(ErrorOf([&] { b.QueryFullTableExecute("HostQueryRq", 0); }).Number(), 5);
  const std::string text = ReadBytes(log);
  EXPECT_NE(text.find("</OUTGOING>\r\n"), std::string::npos);
  // Only the OUTGOING block was written, since no answer came back to log.
  EXPECT_EQ(text.find("<RETURNS>"), std::string::npos);
}

TEST_F(DebugLogTest, SocialSecurityNumbersNeverReachTheLog) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  processor_->responses.push_back(
      Answer("<EmployeeAddRs statusCode=\"0\"><EmployeeRet><SSN>123-45-6789</SSN></EmployeeRet></EmployeeAddRs>"));
  XMLBLDR b;
  b.NewClear();
  b.OpenAggregateOnly("EmployeeAdd");
  b.CreateElement("SSN", "123-45-6789");
  b.EndAggregate("EmployeeAdd");
  b.NewSendRequest();
  // The package gets the number; the log does not.
  EXPECT_NE(processor_->requests.back().find("<SSN>123-45-6789</SSN>"), std::string::npos);
  const std::string text = ReadBytes(log);
  // No digits of the number remain in either the logged request or the logged answer.
  EXPECT_EQ(text.find("6789"), std::string::npos);
  EXPECT_NE(text.find("<EmployeeAdd><SSN>***</SSN></EmployeeAdd>"), std::string::npos);
  EXPECT_NE(text.find("<EmployeeRet><SSN>***</SSN></EmployeeRet>"), std::string::npos);
}

TEST_F(DebugLogTest, AnSsnTheAnswerQuotesIsMaskedWhereverItStands) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  // A refusal quoting the number in its message, once as sent and once with its escape resolved.
  processor_->responses.push_back(Answer(
      "<EmployeeAddRs requestID=\"1\" statusCode=\"3000\" statusMessage=\"The SSN 12&amp;45 is not valid\"/>"
      "<EmployeeAddRs requestID=\"2\" statusCode=\"3000\" statusMessage=\"Bad: 987654321 / 12&amp;45\"/>"));
  XMLBLDR b;
  b.NewClear();
  // Two numbers are sent in one request, one of them containing an ampersand that the builder must
  // escape.
  for (const char* ssn : {"12&45", "987654321"}) {
    b.OpenAggregateOnly("EmployeeAdd");
    b.CreateElement("SSN", ssn);
    b.EndAggregate("EmployeeAdd");
  }
  b.NewSendRequest();
  const std::string text = ReadBytes(log);
  // Searching for 12& matches both the raw and the escaped form, so neither form may survive in
  // the log.
  EXPECT_EQ(text.find("12&"), std::string::npos) << text;
  EXPECT_EQ(text.find("987654321"), std::string::npos) << text;
  // The numbers quoted inside attribute text of the answer are masked too, not just SSN element
  // contents.
  EXPECT_NE(text.find("statusMessage=\"The SSN *** is not valid\""), std::string::npos) << text;
  EXPECT_NE(text.find("statusMessage=\"Bad: *** / ***\""), std::string::npos) << text;
}

TEST_F(DebugLogTest, SwitchingToAnUnwritablePathKeepsTheOldLog) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  // The missing folder makes the switch fail before the old log is touched.
  AutomationError e = ErrorOf([&] { SetDebugLogPath(dir_.File("missing/other.txt")); });
  EXPECT_EQ(e.Number(), 76);
  EXPECT_EQ(e.Source(), "Brindlet");
  EXPECT_EQ(e.Description(), "Invalid path specified");
  EXPECT_EQ(TS().gDebugLogPath, log);
  // The old log was not closed and still takes every line.
  Send("1.0", Answer("<HostQueryRs statusCode=\"0\"/>"));
  const std::string text = ReadBytes(log);
  // The send went to the old log right after its opening line, and no closing line shows it was
  // never closed.
  EXPECT_EQ(text.rfind("<BrindletLog>\r\n<OUTGOING>\r\n", 0), 0u) << text;
  EXPECT_EQ(text.find("</BrindletLog>"), std::string::npos);
}

TEST_F(DebugLogTest, ResponseWithLineBreaksSpansSeveralLines) {
  const std::string log = dir_.File("log.txt");
  SetDebugLogPath(log);
  // The answer uses bare LF line breaks after its declaration.
  Send("1.0", "<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs/>\n</QBXML>");
  const std::string text = ReadBytes(log);
  // Removing the declaration leaves its following LF, so the RETURNS text starts with one; LF
  // breaks are kept as they are and CRLF is added only around the block.
  EXPECT_NE(text.find("<RETURNS>\r\n\n<QBXML>\n<QBXMLMsgsRs/>\n</QBXML>\r\n</RETURNS>\r\n"), std::string::npos);
}

// Sessions of several threads given one log path: the second does not empty the file under the
// first, and every message and answer stands whole between its own tags, none cut by another's.
TEST(SharedDebugLogTest, SessionsOfSeveralThreadsLoseNothingAndCutNothing) {
  TempDir dir;
  const std::string log = dir.File("shared.txt");
  constexpr int kSends = 20;
  // firstSent makes B set the path only after A's first send is logged; secondLogging holds A
  // until B's log is open, so both sessions write the same file at once.
  std::latch firstSent(1), secondLogging(1);
  // One session: its log, then `kSends` adds of customers named after it, each answered.
  auto session = [&](const std::string& name, bool first) {
    auto processor = std::make_shared<FakeProcessor>();
    TS().gTicket = "T-" + name;
    TS().gRequestProcessor = processor;
    auto send = [&](int n) {
      const std::string customer = name + "-" + std::to_string(n);
      processor->responses.push_back(Answer("<CustomerAddRs requestID=\"1\" statusCode=\"0\"><CustomerRet><Name>" +
                                            customer + "</Name></CustomerRet></CustomerAddRs>"));
      XMLBLDR b;
      b.NewClear();
      b.OpenAggregate("CustomerAddRq", "requestID", "1");
      b.OpenAggregateOnly("CustomerAdd");
      b.CreateElement("Name", customer);
      b.EndAggregate("CustomerAdd");
      b.EndAggregate("CustomerAddRq");
      b.NewSendRequest();
    };
    if (!first) firstSent.wait();
    // B opens a file A has already written to; A-0's blocks surviving shows the second open did
    // not empty it.
    SetDebugLogPath(log);
    if (first) {
      send(0);
      firstSent.count_down();
      secondLogging.wait();
    } else {
      secondLogging.count_down();
    }
    for (int n = 1; n <= kSends; ++n) send(n);
    // Each session closes its own log, which is why two closing root lines are expected.
    CloseDebugLog();
  };
  std::thread a(session, "A", true), b(session, "B", false);
  a.join();
  b.join();

  // Every block is its opening line, one line of text and its closing line; each customer is
  // named once by a message and once by an answer.
  const std::string text = ReadBytes(log);
  std::vector<std::string> lines;
  // at moves past each CRLF; text that does not end in CRLF fails the ASSERT.
  for (size_t at = 0, end; at < text.size(); at = end + 2) {
    end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "a line without its end";
    lines.push_back(text.substr(at, end - at));
  }
  std::map<std::string, int> sent, answered, roots;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "<BrindletLog>" || line == "</BrindletLog>") {
      ++roots[line];
      continue;
    }
    // Any other line here means a block was cut or interleaved by the other thread's writes.
    ASSERT_TRUE(line == "<OUTGOING>" || line == "<RETURNS>") << "line " << i << ": " << line;
    ASSERT_LT(i + 2, lines.size());
    const std::string close = line == "<OUTGOING>" ? "</OUTGOING>" : "</RETURNS>";
    EXPECT_EQ(lines[i + 2], close) << "line " << i + 2;
    const std::string& body = lines[i + 1];
    const size_t name = body.find("<Name>"), nameEnd = body.find("</Name>");
    ASSERT_NE(name, std::string::npos) << "line " << i + 1 << ": " << body;
    // name + 6 skips the six characters of "<Name>", leaving just the customer name between the
    // tags.
    ++(line == "<OUTGOING>" ? sent : answered)[body.substr(name + 6, nameEnd - name - 6)];
    i += 2;
  }
  EXPECT_EQ(roots, (std::map<std::string, int>{{"<BrindletLog>", 2}, {"</BrindletLog>", 2}}));
  std::map<std::string, int> each;
  // Session A sends 0 through 20 (21 customers), and B sends 1 through 20, so A-0 must appear
  // exactly once.
  for (int n = 0; n <= kSends; ++n) each["A-" + std::to_string(n)] = 1;
  for (int n = 1; n <= kSends; ++n) each["B-" + std::to_string(n)] = 1;
  EXPECT_EQ(sent, each);
  EXPECT_EQ(answered, each);
}

}  // namespace
}  // namespace brindlet

/*
 * Exercises the simulated package through the library's request-processor interface: sessions and
 * tickets, the call recorder and queued failures, the exact text of answers, whole messages, and
 * use from many threads. Every test starts and ends with the package singleton reset and the
 * simulator installed, so settings, open file, recorded calls and queued failures never carry over
 * between tests. Most checks either compare an answer byte for byte against text built with
 * Message and Answer, or load it with pugixml and walk the children of QBXMLMsgsRs.
 */
#include "simulator/simulator.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/support/raised_error.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// The first fixture is a company file whose company record is checked verbatim below; the second
// is a file BeginSession must refuse as not being a company.
const std::string kSmallCompany = std::string(BRINDLET_FIXTURES_DIR) + "/simulator/small_company.xml";
const std::string kNotACompany = std::string(BRINDLET_FIXTURES_DIR) + "/simulator/not_a_company.xml";

// Runs f and returns the number of the error it raised; the tests read 0 as "nothing raised", as
// the call on the still-live ticket shows.
int32_t ErrorOf(const std::function<void()>& f) { return brindlet::testing::RaisedBy(f).Number(); }

// A request message as the library writes it.
std::string Message(const std::string& requests, const std::string& onError = "continueOnError",
                    const std::string& version = "1.0") {
  // Unlike the base class's Message, the onError mode and the DTD version are parameters, so tests
  // can send stopOnError and the 1.1 document type; the defaults give the library's usual text.
  return "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD " + version +
         "//EN' ><QBXML><QBXMLMsgsRq onError = \"" + onError + "\">" + requests + "</QBXMLMsgsRq></QBXML>";
}

// The exact wrapper the package writes around its responses: a bare declaration with no DOCTYPE,
// then QBXML and QBXMLMsgsRs, so whole answers can be compared as strings.
std::string Answer(const std::string& responses) {
  return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>" + responses + "</QBXMLMsgsRs></QBXML>";
}

class SimulatorTest : public ::testing::Test {
 protected:
  // Reset comes before Install so each test sees default host settings, the sample company as the
  // open file and empty records.
  void SetUp() override {
    Package::Instance().Reset();
    Install();
  }
  // Resetting again keeps anything a test changed on the shared package from reaching tests in
  // other suites.
  void TearDown() override { Package::Instance().Reset(); }

  // A processor with an open connection and a session on `path`.
  Ref<RequestProcessor> Connect(const std::string& path = "") {
    // An empty path means the file the package has open; only the latest ticket is kept in
    // ticket_, so a second Connect replaces it.
    Ref<RequestProcessor> p = CreateRequestProcessor();
    p->OpenConnection("", "Simulator test");
    ticket_ = p->BeginSession(path, qbOpenModeDontCare);
    return p;
  }

  std::string ticket_;
};

// ---- session operations and tickets ----

TEST_F(SimulatorTest, TicketsAreFreshAndLiveOnlyAsLongAsTheirSession) {
  Ref<RequestProcessor> p = Connect();
  const std::string first = ticket_;
  // A second session on the same processor, even in another open mode, gets its own distinct
  // ticket.
  const std::string second = p->BeginSession("", qbOpenModeSingleUser);
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
  const std::string host = Message("<HostQueryRq requestID = \"1\"></HostQueryRq>");

  // Ending one session invalidates only its ticket: every call with it now raises, while the other
  // ticket still answers.
  p->EndSession(first);
  EXPECT_EQ(ErrorOf([&] { p->ProcessRequest(first, host); }), kErrInvalidTicket);
  EXPECT_EQ(ErrorOf([&] { p->EndSession(first); }), kErrInvalidTicket);
  EXPECT_EQ(ErrorOf([&] { p->GetCurrentCompanyFileName(first); }), kErrInvalidTicket);
  EXPECT_EQ(ErrorOf([&] { p->ProcessRequest(second, host); }), 0);
  EXPECT_EQ(ErrorOf([&] { p->ProcessRequest("", host); }), kErrInvalidTicket);
  EXPECT_EQ(ErrorOf([&] { p->ProcessRequest("{00000000-0000-0000-0000-000000000000}", host); }), kErrInvalidTicket);

  // Closing the connection ends the sessions still open on it.
  p->CloseConnection();
  // The second session was never ended, yet its ticket dies with the connection.
  EXPECT_EQ(ErrorOf([&] { p->ProcessRequest(second, host); }), kErrInvalidTicket);
}

TEST_F(SimulatorTest, ATicketIsGoodOnlyOnTheProcessorThatBeganItsSession) {
  Ref<RequestProcessor> a = Connect();
  Ref<RequestProcessor> b = CreateRequestProcessor();
  b->OpenConnection("", "other");
  // b has an open connection of its own, but a ticket from a's session is unknown to it.
  EXPECT_EQ(ErrorOf([&] { b->ProcessRequest(ticket_, Message("<HostQueryRq></HostQueryRq>")); }), kErrInvalidTicket);
  EXPECT_EQ(ErrorOf([&] { b->GetCurrentCompanyFileName(ticket_); }), kErrInvalidTicket);
  EXPECT_EQ(a->GetCurrentCompanyFileName(ticket_), Package::SampleCompanyFile());
}

TEST_F(SimulatorTest, BeginSessionNeedsAnOpenConnectionAndACompanyFile) {
  Ref<RequestProcessor> p = CreateRequestProcessor();
  // The connection is checked first: with none open, even a good path gives kErrNotConnected; a
  // missing file and a file that is not a company both give kErrCannotOpenFile.
  EXPECT_EQ(ErrorOf([&] { p->BeginSession("", qbOpenModeDontCare); }), kErrNotConnected);
  p->OpenConnection("", "test");
  EXPECT_EQ(ErrorOf([&] { p->BeginSession("/nonexistent/company.xml", qbOpenModeDontCare); }), kErrCannotOpenFile);
  EXPECT_EQ(ErrorOf([&] { p->BeginSession(kNotACompany, qbOpenModeDontCare); }), kErrCannotOpenFile);
  p->CloseConnection();
  EXPECT_EQ(ErrorOf([&] { p->BeginSession("", qbOpenModeDontCare); }), kErrNotConnected);
}

TEST_F(SimulatorTest, TheEmptyPathMeansTheFileThePackageHasOpen) {
  Ref<RequestProcessor> p = Connect();
  EXPECT_EQ(p->GetCurrentCompanyFileName(ticket_), Package::SampleCompanyFile());

  // Changing the open file affects sessions begun afterwards with the empty path: the new session
  // reports the small company and answers queries from it.
  Package::Instance().SetOpenCompanyFile(kSmallCompany);
  const std::string t = p->BeginSession("", qbOpenModeDontCare);
  EXPECT_EQ(p->GetCurrentCompanyFileName(t), kSmallCompany);
  const std::string rs = p->ProcessRequest(t, Message("<CompanyQueryRq requestID = \"1\"></CompanyQueryRq>"));
  EXPECT_NE(rs.find("<CompanyName>O'Neil"), std::string::npos) << rs;
}

TEST_F(SimulatorTest, ARegisteredPackageIsWhatTheLibraryCreates) {
  // With the simulator unregistered, CreateRequestProcessor raises kClassNotRegistered rather than
  // returning a processor; installing again brings back a SimulatedProcessor.
  Uninstall();
  EXPECT_EQ(ErrorOf([] { CreateRequestProcessor(); }), kClassNotRegistered);
  Install();
  Ref<RequestProcessor> p = CreateRequestProcessor();
  EXPECT_NE(std::dynamic_pointer_cast<SimulatedProcessor>(p), nullptr);
}

// ---- recorder and forced failures ----

TEST_F(SimulatorTest, RecorderKeepsEveryCallInOrderWithItsArgumentsFailedOnesToo) {
  // No Connect here, so after SetUp's reset the recorder holds only the calls below; the
  // multi-user open mode is recorded as the text "1".
  Ref<RequestProcessor> p = CreateRequestProcessor();
  p->OpenConnection("{app-id}", "Recorder test");
  const std::string t = p->BeginSession(kSmallCompany, qbOpenModeMultiUser);
  const std::string rq = Message("<HostQueryRq requestID = \"1\"></HostQueryRq>");
  p->ProcessRequest(t, rq);
  // A call that raises is still recorded, in its place among the others.
  EXPECT_NE(ErrorOf([&] { p->EndSession("bad ticket"); }), 0);
  p->GetCurrentCompanyFileName(t);
  p->EndSession(t);
  p->CloseConnection();

  const std::vector<RecordedCall> want = {
      {"OpenConnection", {"{app-id}", "Recorder test"}},
      {"BeginSession", {kSmallCompany, "1"}},
      {"ProcessRequest", {t, rq}},
      {"EndSession", {"bad ticket"}},
      {"GetCurrentCompanyFileName", {t}},
      {"EndSession", {t}},
      {"CloseConnection", {}},
  };
  const std::vector<RecordedCall> got = Package::Instance().Calls();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].operation, want[i].operation) << i;
    EXPECT_EQ(got[i].args, want[i].args) << i;
  }
  // Requests keeps only the message texts given to ProcessRequest, not the other operations.
  EXPECT_EQ(Package::Instance().Requests(), std::vector<std::string>{rq});

  Package::Instance().ClearRecords();
  EXPECT_TRUE(Package::Instance().Calls().empty());
}

TEST_F(SimulatorTest, FailNextCallRaisesOnceFromTheNamedOperation) {
  // The queued failure carries a chosen number and description; it fires once, so the retry on the
  // same processor returns a ticket.
  Package::Instance().FailNextCall("BeginSession", -2147220470, "Could not start QuickBooks.");
  Ref<RequestProcessor> p = CreateRequestProcessor();
  p->OpenConnection("", "test");
  try {
    p->BeginSession("", qbOpenModeDontCare);
    FAIL() << "BeginSession did not raise";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), -2147220470);
    EXPECT_EQ(e.Description(), "Could not start QuickBooks.");
  }
  EXPECT_FALSE(p->BeginSession("", qbOpenModeDontCare).empty());
}

TEST_F(SimulatorTest, FailNextAnswersTheNamedRequestWithTheGivenStatusOnce) {
  Ref<RequestProcessor> p = Connect(kSmallCompany);
  struct Case {
    int code;
    const char* severity;
  };
  // Queued in order; the message is written escaped.
  const Case cases[] = {{1, "Info"}, {530, "Warn"}, {3100, "Error"}};
  // Three failures are queued for one request name; each ProcessRequest uses up the next in queue
  // order, so the statuses come out 1, 530, 3100, and the fourth send answers normally.
  for (const Case& c : cases) Package::Instance().FailNext("CompanyQueryRq", c.code, "Name \"A&B\" <in use>");
  const std::string rq =
      Message("<HostQueryRq requestID = \"1\"></HostQueryRq><CompanyQueryRq requestID = \"2\"></CompanyQueryRq>");
  for (const Case& c : cases) {
    const std::string rs = p->ProcessRequest(ticket_, rq);
    // The host request in the same message is answered normally every time; only the named request
    // fails.
    EXPECT_NE(rs.find("<HostQueryRs requestID=\"1\" statusCode=\"0\""), std::string::npos) << rs;
    // Severity follows the code as the table gives it: 1 is Info, 530 Warn, 3100 Error; the
    // quotes, ampersand and angle brackets of the message come back as entities.
    const std::string failed = "<CompanyQueryRs requestID=\"2\" statusCode=\"" + std::to_string(c.code) +
                               "\" statusSeverity=\"" + c.severity +
                               "\" statusMessage=\"Name &quot;A&amp;B&quot; &lt;in use&gt;\"></CompanyQueryRs>";
    EXPECT_NE(rs.find(failed), std::string::npos) << rs;
  }
  EXPECT_NE(p->ProcessRequest(ticket_, rq).find("<CompanyRet>"), std::string::npos);
}

// ---- answers in the package's wire form ----

TEST_F(SimulatorTest, HostQueryReportsTheSettingsInWireForm) {
  Ref<RequestProcessor> p = Connect();
  // The request is written out literally to pin the exact input; the default host settings come
  // back in exactly this text, with attributes written without spaces around the equals sign.
  EXPECT_EQ(p->ProcessRequest(ticket_,
                              "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >"
                              "<QBXML><QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRq requestID = \"1\">"
                              "</HostQueryRq></QBXMLMsgsRq></QBXML>"),
            "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><HostQueryRs requestID=\"1\" statusCode=\"0\" "
            "statusSeverity=\"Info\" statusMessage=\"Status OK\"><HostRet><ProductName>QuickBooks Pro 2002"
            "</ProductName><MajorVersion>10</MajorVersion><MinorVersion>0</MinorVersion><SupportedQBXMLVersion>1.0"
            "</SupportedQBXMLVersion><SupportedQBXMLVersion>1.1</SupportedQBXMLVersion></HostRet></HostQueryRs>"
            "</QBXMLMsgsRs></QBXML>");

  // The setters change later host answers: the product name is escaped, and the supported list is
  // replaced, so only 1.0 is reported.
  Package::Instance().SetProductName("Pro & Co <9>");
  Package::Instance().SetVersion("9", "3");
  Package::Instance().SetSupportedVersions({"1.0"});
  // The 1.1 document type is read as readily as the 1.0 one.
  EXPECT_EQ(p->ProcessRequest(ticket_, Message("<HostQueryRq requestID = \"7\"></HostQueryRq>", "stopOnError", "1.1")),
            Answer("<HostQueryRs requestID=\"7\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
                   "<HostRet><ProductName>Pro &amp; Co &lt;9&gt;</ProductName><MajorVersion>9</MajorVersion>"
                   "<MinorVersion>3</MinorVersion><SupportedQBXMLVersion>1.0</SupportedQBXMLVersion></HostRet>"
                   "</HostQueryRs>"));
}

TEST_F(SimulatorTest, CompanyQueryAnswersTheSessionsCompanyRecordAsStored) {
  Ref<RequestProcessor> p = Connect(kSmallCompany);
  // The company record comes back as stored, in its element order; in element text the ampersand
  // and angle brackets become entities while the apostrophe and double quotes stay literal.
  EXPECT_EQ(p->ProcessRequest(ticket_, Message("<CompanyQueryRq requestID = \"1\"></CompanyQueryRq>")),
            Answer("<CompanyQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
                   "<CompanyRet><CompanyName>O'Neil &amp; \"Sons\" &lt;Tiles&gt;</CompanyName><Address>"
                   "<Addr1>7 Quay Lane</Addr1><City>Portsmouth</City></Address>"
                   "<FirstMonthFiscalYear>April</FirstMonthFiscalYear></CompanyRet></CompanyQueryRs>"));
  // That file stores no preferences: the company has them all unset.
  EXPECT_EQ(p->ProcessRequest(ticket_, Message("<PreferencesQueryRq requestID = \"2\"></PreferencesQueryRq>")),
            Answer("<PreferencesQueryRs requestID=\"2\" statusCode=\"0\" statusSeverity=\"Info\" "
                   "statusMessage=\"Status OK\"><PreferencesRet></PreferencesRet></PreferencesQueryRs>"));
}

TEST_F(SimulatorTest, SampleCompanyAnswersCompanyAndPreferencesInOneMessage) {
  Ref<RequestProcessor> p = Connect();
  pugi::xml_document doc;
  const std::string rs = p->ProcessRequest(
      ticket_, Message("<CompanyQueryRq requestID = \"1\"></CompanyQueryRq><PreferencesQueryRq requestID = \"2\">"
                       "</PreferencesQueryRq>",
                       "continueOnError", "1.1"));
  // Both queries in one message: the responses must sit side by side in request order, which
  // next_sibling checks.
  ASSERT_TRUE(doc.load_string(rs.c_str()));
  pugi::xml_node msgs = doc.child("QBXML").child("QBXMLMsgsRs");
  pugi::xml_node company = msgs.child("CompanyQueryRs");
  pugi::xml_node prefs = msgs.child("PreferencesQueryRs");
  EXPECT_EQ(company.next_sibling(), prefs);
  EXPECT_STREQ(company.child("CompanyRet").child_value("CompanyName"), "Harrow & Vale Builders");
  EXPECT_STREQ(prefs.attribute("statusCode").value(), "0");
  EXPECT_STREQ(prefs.child("PreferencesRet").child("SalesTaxPreferences").child_value("PaySalesTax"), "Quarterly");
}

// The sample company carries only elements the library reads off a company and a
// preferences record; anything else would fail every connect to it.
TEST_F(SimulatorTest, SampleCompanyRecordsHoldOnlyElementsTheLibraryReads) {
  pugi::xml_document doc;
  // The file is read directly rather than through a processor, so this checks what is stored, not
  // what is answered.
  ASSERT_TRUE(doc.load_file(Package::SampleCompanyFile().c_str()));
  pugi::xml_node file = doc.document_element();
  const std::set<std::string> companyFields = {
      "CompanyName", "LegalCompanyName", "Phone",       "Fax",      "Email",
      "CompanyEmailForCustomer", "CompanyWebSite", "FirstMonthFiscalYear", "FirstMonthIncomeTaxYear",
      "CompanyType", "qbEnumTaxForm", "Address", "LegalAddress", "CompanyAddressForCustomer"};
  const std::set<std::string> addressLines = {"Addr1", "Addr2", "Addr3", "City", "State", "PostalCode", "Country"};
  const std::set<std::string> months = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  pugi::xml_node company = file.child("CompanyRet");
  ASSERT_TRUE(company);
  for (pugi::xml_node f : company.children()) {
    EXPECT_TRUE(companyFields.count(f.name())) << f.name();
    const std::string name = f.name();
    // Any element whose name contains "Address" is treated as an address, and its lines must be
    // from the address set.
    if (name.find("Address") != std::string::npos) {
      for (pugi::xml_node line : f.children()) EXPECT_TRUE(addressLines.count(line.name())) << line.name();
    }
    // rfind at position 0 is a starts-with test, catching both FirstMonth elements, whose values
    // must be month names.
    if (name.rfind("FirstMonth", 0) == 0) {
      EXPECT_TRUE(months.count(f.text().get())) << f.text().get();
    }
  }

  const std::vector<std::string> sections = {
      "AccountingPreferences", "FinanceChargePreferences", "JobsAndEstimatesPreferences",
      "PurchasesAndVendorsPreferences", "ReportsPreferences", "SalesAndCustomersPreferences",
      "SalesTaxPreferences", "TimeTrackingPreferences"};
  const std::set<std::string> leaves = {
      "IsUsingAccountNumbers", "IsRequiringAccounts", "IsUsingClassTracking", "IsUsingAuditTrail",
      "IsAssigningJournalEntryNumbers", "ClosingDate", "AnnualInterestRate", "MinFinanceCharge", "GracePeriod",
      "FinanceChargeAccountRef", "IsAssessingForOverdueCharges", "CalculateChargesFrom", "IsMarkedToBePrinted",
      "IsUsingEstimates", "IsUsingProgressInvoicing", "IsPrintingItemsWithZeroAmounts", "IsUsingInventory",
      "DaysBillsAreDue", "IsAutomaticallyUsingDiscounts", "DefaultDiscountAccountRef", "AgingReportBasis",
      "SummaryReportBasis", "DefaultShipMethodRef", "DefaultFOB", "DefaultMarkup",
      "IsTrackingReimbursedExpensesAsIncome", "IsAutoApplyingPayments", "DefaultItemSalesTaxRef", "PaySalesTax",
      "DefaultTaxableSalesTaxCodeRef", "DefaultNonTaxableSalesTaxCodeRef", "FirstDayOfWeek"};
  std::vector<std::string> seenSections;
  std::set<std::string> seenLeaves;
  for (pugi::xml_node s : file.child("PreferencesRet").children()) {
    seenSections.push_back(s.name());
    for (pugi::xml_node leaf : s.children()) {
      EXPECT_TRUE(leaves.count(leaf.name())) << leaf.name();
      seenLeaves.insert(leaf.name());
    }
  }
  // The sections must appear exactly once each in this order, and every allowed leaf must be used
  // at least once, so the file stays within the list and covers it.
  EXPECT_EQ(seenSections, sections);
  EXPECT_EQ(seenLeaves, leaves);
}

// The library's builder writes, and its document reads, what the package takes and gives:
// the declaration is node 0 of a response, so QBXML is child 1 and the responses follow.
TEST_F(SimulatorTest, AMessageBuiltByTheLibraryIsAnsweredInTheShapeItReads) {
  Ref<RequestProcessor> p = Connect();
  // The builder sends through the processor and ticket held in TS(), so the work runs on a fresh
  // thread that sets them, and clears the processor before the thread ends.
  std::thread([&] {
    TS().gRequestProcessor = p;
    TS().gTicket = ticket_;
    auto builder = std::make_shared<XMLBLDR>();
    builder->NewClear();
    builder->OpenAggregate("HostQueryRq", "requestID", "1");
    builder->EndAggregate("HostQueryRq");
    builder->OpenAggregate("CompanyQueryRq", "requestID", "2");
    builder->EndAggregate("CompanyQueryRq");
    Ref<XmlDocument> doc = builder->NewSendRequest();
    EXPECT_EQ(builder->ErrNumber(), 0);
    // QBXMLMsgsRs is QBXML's first child; each response's first child is its Ret, and the company
    // name is CompanyRet's first child, read back by Text() with its ampersand unescaped.
    XmlNode msgs = doc->ChildNodes().Item(1).ChildNodes().Item(0);
    EXPECT_EQ(msgs.BaseName(), "QBXMLMsgsRs");
    EXPECT_EQ(msgs.ChildNodes().Length(), 2);
    EXPECT_EQ(msgs.ChildNodes().Item(0).ChildNodes().Item(0).BaseName(), "HostRet");
    EXPECT_EQ(msgs.ChildNodes().Item(1).ChildNodes().Item(0).ChildNodes().Item(0).Text(), "Harrow & Vale Builders");
    TS().gRequestProcessor = nullptr;
  }).join();
}

// ---- messages as a whole ----

TEST_F(SimulatorTest, EachRequestGetsOneResponseInOrderAndUnknownOnesAnError) {
  // The opt-out lasts for the whole test, since FrobnicateRq is not a known request.
  test_support::WireCheckOptOut unknownRequestsOnPurpose;
  Ref<RequestProcessor> p = Connect(kSmallCompany);
  // The first request has no requestID, and the unknown one has an ID with an escaped ampersand
  // that must come back escaped the same way.
  const std::string requests =
      "<HostQueryRq></HostQueryRq><FrobnicateRq requestID = \"x&amp;y\"></FrobnicateRq>"
      "<CompanyQueryRq requestID = \"3\"></CompanyQueryRq>";
  const std::string unknown =
      "<FrobnicateRs requestID=\"x&amp;y\" statusCode=\"3250\" statusSeverity=\"Error\" statusMessage=\"This feature "
      "is not enabled or not available in this version of QuickBooks.\"></FrobnicateRs>";

  pugi::xml_document doc;
  // Under continueOnError, the unknown request gets a 3250 error response and the company query
  // after it is still answered.
  ASSERT_TRUE(doc.load_string(p->ProcessRequest(ticket_, Message(requests)).c_str()));
  std::vector<std::string> names;
  for (pugi::xml_node rs : doc.child("QBXML").child("QBXMLMsgsRs").children()) names.push_back(rs.name());
  EXPECT_EQ(names, (std::vector<std::string>{"HostQueryRs", "FrobnicateRs", "CompanyQueryRs"}));
  // A response carries a requestID only when its request did.
  EXPECT_FALSE(doc.child("QBXML").child("QBXMLMsgsRs").child("HostQueryRs").attribute("requestID"));

  // Under stopOnError, the message ends right after the unknown request's error: QBXMLMsgsRs
  // closes straight after it and no CompanyQueryRs is written.
  const std::string stopped = p->ProcessRequest(ticket_, Message(requests, "stopOnError"));
  EXPECT_NE(stopped.find(unknown + "</QBXMLMsgsRs>"), std::string::npos) << stopped;
  EXPECT_EQ(stopped.find("CompanyQueryRs"), std::string::npos) << stopped;
}

TEST_F(SimulatorTest, AMessageThatIsNotQbxmlIsRefusedAsAWhole) {
  test_support::WireCheckOptOut malformedOnPurpose;
  Ref<RequestProcessor> p = Connect();
  // Each case breaks the message at a different level: empty text, not XML, unclosed elements, the
  // wrong root, no message set, a message set without onError, and stray text among the requests.
  const std::string cases[] = {
      "",
      "garbage",
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRq>",
      "<?xml version=\"1.0\" ?><Other><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Other>",
      "<?xml version=\"1.0\" ?><QBXML></QBXML>",
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRq><HostQueryRq></HostQueryRq></QBXMLMsgsRq></QBXML>",
      Message("text<HostQueryRq></HostQueryRq>"),
  };
  // A malformed message raises kErrParse with the fixed description for the whole call, rather
  // than answering with a status per request.
  for (const std::string& text : cases) {
    try {
      p->ProcessRequest(ticket_, text);
      ADD_FAILURE() << "answered: " << text;
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), kErrParse) << text;
      EXPECT_EQ(e.Description(), "QuickBooks found an error when parsing the provided XML text stream.");
    }
  }
  // The session survives a refused message.
  EXPECT_EQ(ErrorOf([&] { p->ProcessRequest(ticket_, Message("<HostQueryRq></HostQueryRq>")); }), 0);
}

TEST_F(SimulatorTest, ProcessorsOnManyThreadsShareOnePackage) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 25;
  // Each thread makes its own processor, connection and session on the one package, and sends this
  // message kRounds times.
  const std::string rq = Message("<HostQueryRq requestID = \"1\"></HostQueryRq><CompanyQueryRq requestID = \"2\">"
                                 "</CompanyQueryRq>");
  // The expected answer is taken once, before any thread starts, from a session on the same sample
  // company.
  const std::string expected = Connect()->ProcessRequest(ticket_, rq);
  std::mutex mu;
  std::set<std::string> tickets;
  std::vector<std::string> faults;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      try {
        Ref<RequestProcessor> p = CreateRequestProcessor();
        p->OpenConnection("", "thread");
        const std::string t = p->BeginSession("", qbOpenModeDontCare);
        for (int r = 0; r < kRounds; ++r)
          if (p->ProcessRequest(t, rq) != expected) throw std::runtime_error("different answer");
        p->EndSession(t);
        p->CloseConnection();
        // Reached only when every round matched; the set then shows whether the eight sessions got
        // distinct tickets, since a repeated ticket would leave fewer than kThreads entries.
        std::lock_guard<std::mutex> g(mu);
        tickets.insert(t);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> g(mu);
        faults.push_back(e.what());
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // The streamed message is evaluated only when the check fails, so front() is read only when
  // faults is not empty.
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(tickets.size(), static_cast<size_t>(kThreads));
}

}  // namespace
}  // namespace brindlet::simulator

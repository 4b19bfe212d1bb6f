/*
 * Drives QBConnection against a package that records each call and request it receives, to fix the
 * order of a connect. That order is: open the connection, begin a session, query the host, then
 * query the company and, above qbXML 1.0, the preferences. The tests follow what the thread's
 * state holds (ticket, request processor, version, company) after success, after each kind of
 * failure, after a close, after a second connect and after any connection object is released.
 * Every test runs in OnFreshThread, and one runs two threads holding two sessions at once. The
 * last tests read enumeration tables and type information through the same object.
 */
#include "brindlet/core/qb_connection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "brindlet/core/brindlet_globals.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/class_registry.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::CompanyFile;
using testing::ErrorOf;
using testing::OnFreshThread;
using testing::TempFile;
using Strings = std::vector<std::string>;

// A second company file, beside the package's sample company.
const std::string kOtherCompany = CompanyFile("<CompanyName>O'Neil &amp; \"Sons\" &lt;Tiles&gt;</CompanyName>",
                                              "<PreferencesRet/>");
// These are the prologues a request starts with, one per qbXML version. The host query goes out
// under 1.0, and later requests use the version the host reported.
const std::string kDocType10 = "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
const std::string kDocType11 = "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' >";

class QBConnectionTest : public testing::SimulatorTest {};

// The package's words for a ticket it does not hold, with what became of the thread's session.
const std::string kTicketOfClosedSession =
    "The ticket parameter is invalid. (the session of this thread was closed: connect again)";
// The two texts differ by what the library found in the thread's state when the package refused a
// ticket. The refused-ticket test below raises each of them.
const std::string kTicketOfNoSession =
    "The ticket parameter is invalid. (this thread holds no session: the object belongs to another thread, "
    "and an object works only on the thread that made it; or this thread has not connected)";

TEST_F(QBConnectionTest, ConnectWithoutPathOpensThePackagesOpenFileAndLoadsCompanyAndPreferences) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    int opened = 0;
    // Counting the handler's calls shows that Connect raises ConnectionOpened exactly once. The
    // ConnectForDB test below counts zero.
    Connection token = c->ConnectionOpened.Connect([&] { ++opened; });

    EXPECT_EQ(c->Connect("app-id", "Brindlet test", qbOpenModeSingleUser), 0);

    // No path was given, so the library asks the package for its open file between BeginSession
    // and the first request. The three ProcessRequest calls are the host, company and preferences
    // queries.
    EXPECT_EQ(Operations(), (Strings{"OpenConnection", "BeginSession", "GetCurrentCompanyFileName", "ProcessRequest",
                                     "ProcessRequest", "ProcessRequest"}));
    EXPECT_EQ(CallsOf("OpenConnection")[0].args, (Strings{"app-id", "Brindlet test"}));
    // The empty first argument opens the file the package has open. The second argument is the
    // mode Connect passes, not the single-user mode the caller asked for.
    EXPECT_EQ(CallsOf("BeginSession")[0].args, (Strings{"", "2"}));
    EXPECT_EQ(c->CompanyPath(), simulator::Package::SampleCompanyFile());
    // The host query goes out before any version is known; what it reports fixes the rest.
    Strings requests = Package().Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Nothing is known about the host yet, so the host query goes out under the 1.0 prologue with
    // continueOnError and request ID 1.
    EXPECT_EQ(requests[0], kDocType10 +
                               "<QBXML><QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRq requestID = \"1\">"
                               "</HostQueryRq></QBXMLMsgsRq></QBXML>");
    // rfind at position 0 tests for a prefix. The company query starts with the 1.1 prologue that
    // the host's answer led to.
    EXPECT_EQ(requests[1].rfind(kDocType11, 0), 0u);
    EXPECT_NE(requests[1].find("<CompanyQueryRq requestID = \"1\">"), std::string::npos);
    EXPECT_NE(requests[2].find("<PreferencesQueryRq requestID = \"1\">"), std::string::npos);

    EXPECT_EQ(c->ProductName(), "QuickBooks Pro 2002");
    EXPECT_EQ(c->MajorVersion(), "10");
    // The chosen version is kept both on the object and in the thread state, where later requests
    // read it.
    EXPECT_EQ(c->qbXMLVersion(), "1.1");
    EXPECT_EQ(TS().gQBXMLVersion, "1.1");
    EXPECT_FALSE(TS().gTicket.empty());
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(c->Company());
    // The connection's company and the thread's gCompany are one object, loaded together with its
    // preferences.
    EXPECT_EQ(c->Company(), TS().gCompany);
    EXPECT_EQ(c->Company()->Name(), "Harrow & Vale Builders");
    EXPECT_EQ(c->Company()->FirstMonthFiscalYear(), "10");
    EXPECT_EQ(c->Company()->FirstMonthIncomeTaxYear(), "1");
    EXPECT_TRUE(c->Company()->Preferences()->IsUsingAccountNumbers());
  });
}

TEST_F(QBConnectionTest, ConnectOpensTheGivenPathAlwaysInModeDontCare) {
  TempFile file("other_company.xml", kOtherCompany);
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_EQ(c->Connect("", "Brindlet test", qbOpenModeSingleUser, file.Path()), 0);
    // A given path goes straight to BeginSession with the same mode as the no-path case, and
    // GetCurrentCompanyFileName is never called.
    EXPECT_EQ(CallsOf("BeginSession")[0].args, (Strings{file.Path(), "2"}));
    EXPECT_TRUE(CallsOf("GetCurrentCompanyFileName").empty());
    EXPECT_EQ(c->CompanyPath(), file.Path());
    // The escaped apostrophe-free ampersand, quotes and angle brackets in the company file come
    // back as plain characters in Name.
    EXPECT_EQ(c->Company()->Name(), "O'Neil & \"Sons\" <Tiles>");
  });
}

TEST_F(QBConnectionTest, ConnectForDBPassesTheCallersModeAndRaisesNoEvent) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    int opened = 0;
    Connection token = c->ConnectionOpened.Connect([&] { ++opened; });
    EXPECT_EQ(c->ConnectForDB("", "Brindlet test", qbOpenModeSingleUser), 0);
    // ConnectForDB passes the caller's mode through, so qbOpenModeSingleUser arrives as 0. No
    // ConnectionOpened is raised, yet the company is still loaded.
    EXPECT_EQ(CallsOf("BeginSession")[0].args, (Strings{"", "0"}));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(c->Company());
  });
}

// A host major version below 10 fails both entry points. The error's source names which one was
// called: BrindletDB or Brindlet.
TEST_F(QBConnectionTest, HostMajorVersionBelowTenRefusesTheConnect) {
  struct Case {
    const char* major;
    bool forDB;
    bool refused;
  } cases[] = {{"9", false, true}, {"9", true, true}, {"10", false, false}, {"12", true, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.major) + (k.forDB ? " for the database" : ""));
    // Resets the package before each case, so the version set next and the recorded calls belong
    // to this case alone.
    Package().Reset();
    Package().SetVersion(k.major, "0");
    OnFreshThread([&] {
      auto c = std::make_shared<QBConnection>();
      auto connect = [&] {
        return k.forDB ? c->ConnectForDB("", "Brindlet test", 0) : c->Connect("", "Brindlet test", 0);
      };
      if (!k.refused) {
        EXPECT_EQ(connect(), 0);
        return;
      }
      EXPECT_AUTOMATION_ERROR(connect(), kErrHostVersion, k.forDB ? "BrindletDB" : "Brindlet",
                              "Brindlet must have QuickBooks Pro 2002 or higher installed");
      // A refused host closes the connection and sends no company query. The thread keeps no
      // ticket, processor or version, but the object still reports the major version the host
      // gave.
      EXPECT_EQ(Operations().back(), "CloseConnection");
      EXPECT_EQ(RequestsHolding("CompanyQueryRq"), 0);
      EXPECT_TRUE(TS().gTicket.empty());
      EXPECT_FALSE(TS().gRequestProcessor);
      EXPECT_EQ(TS().gQBXMLVersion, "");  // set only once the version passed
      EXPECT_EQ(c->MajorVersion(), k.major);
      EXPECT_FALSE(c->Company());
    });
  }
}

TEST_F(QBConnectionTest, PreferencesAreQueriedOnlyAboveQbXml10) {
  struct Case {
    Strings supported;
    const char* version;
    int preferenceQueries;
  } cases[] = {{{"1.0"}, "1.0", 0}, {{"1.0", "1.1"}, "1.1", 1}, {{"1.1", "1.0"}, "1.0", 0}};
  // The connection takes the last version the package lists. {1.0, 1.1} gives 1.1 and one
  // preferences query, while {1.1, 1.0} gives 1.0 and none.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Package().Reset();
    Package().SetSupportedVersions(k.supported);
    OnFreshThread([&] {
      auto c = std::make_shared<QBConnection>();
      EXPECT_EQ(c->Connect("", "Brindlet test", 0), 0);
      EXPECT_EQ(c->qbXMLVersion(), k.version);
      EXPECT_EQ(RequestsHolding("PreferencesQueryRq"), k.preferenceQueries);
      Ref<Preferences> preferences = c->Company()->Preferences();
      // Without a preferences query the company still has a Preferences object with all defaults.
      // IsUsingAccountNumbers is false there, and only Known tells that apart from a company with
      // the flag off.
      EXPECT_EQ(preferences->IsUsingAccountNumbers(), k.preferenceQueries == 1);
      // A program can tell the unknown preferences from a company's that are all off.
      EXPECT_EQ(preferences->Known(), k.preferenceQueries == 1);
      EXPECT_EQ(Invoke(*preferences, "Known", InvokeKind::Get).ToBool(), k.preferenceQueries == 1);
      const std::string& docType = std::string(k.version) == "1.0" ? kDocType10 : kDocType11;
      // The last request's prologue follows the chosen version.
      EXPECT_EQ(Package().Requests().back().rfind(docType, 0), 0u);
    });
  }
}

// A company query answered with an error status does not fail Connect. It returns 0 with the
// session open, but no company on the object or the thread.
TEST_F(QBConnectionTest, FailedCompanyQueryConnectsWithoutCompanyOrPreferences) {
  Package().FailNext("CompanyQueryRq", 500, "The company could not be read.");
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_EQ(c->Connect("", "Brindlet test", 0), 0);
    EXPECT_FALSE(c->Company());
    EXPECT_FALSE(TS().gCompany);
    EXPECT_FALSE(TS().gTicket.empty());
  });
}

// The second connect fails at the host check, before any company query. The company from the first
// connect stays on the object, while the thread's ticket is gone.
TEST_F(QBConnectionTest, FailureBeforeTheCompanyQueryKeepsTheEarlierCompany) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    c->Connect("", "Brindlet test", 0);
    Ref<Company> earlier = c->Company();
    ASSERT_TRUE(earlier);
    Package().SetVersion("9", "0");
    EXPECT_TRUE(ErrorOf([&] { c->Connect("", "Brindlet test", 0); }));
    EXPECT_EQ(c->Company(), earlier);
    EXPECT_TRUE(TS().gTicket.empty());
  });
}

TEST_F(QBConnectionTest, ProcessorFailuresCloseTheConnectionAndComeBackUnderTheLibrarysName) {
  // The same processor error is injected into each of the three calls in turn. Whichever call
  // fails, the connection is closed and the error keeps its number and text but carries the
  // library's source.
  const int32_t number = static_cast<int32_t>(0x80040403u);
  const std::string path = simulator::Package::SampleCompanyFile();
  for (const char* operation : {"OpenConnection", "BeginSession", "ProcessRequest"}) {
    SCOPED_TRACE(operation);
    Package().Reset();
    // FailNextCall makes the named processor call itself raise. FailNext, used elsewhere, has a
    // request answered with an error status.
    Package().FailNextCall(operation, number, "Could not open the specified company data file.");
    OnFreshThread([&] {
      auto c = std::make_shared<QBConnection>();
      EXPECT_AUTOMATION_ERROR(c->Connect("", "Brindlet test", 0, path), number, "Brindlet",
                              "Could not open the specified company data file.");
      // The path given is kept even though the connect failed.
      EXPECT_EQ(c->CompanyPath(), path);
      EXPECT_EQ(Operations().back(), "CloseConnection");
      EXPECT_TRUE(TS().gTicket.empty());
      // The failed processor is dropped from the thread, so the next connect starts with a new
      // one.
      EXPECT_FALSE(TS().gRequestProcessor);
    });
  }
}

// A program run without a package learns which class is missing and what to do about it.
TEST_F(QBConnectionTest, WithoutARequestProcessorTheConnectSaysWhatIsMissing) {
  // Names the class the library looked for, its identifier, and what must be done before
  // connecting.
  const std::string missing =
      "Class not registered (class \"QBXMLRP.RequestProcessor\" {2D0E74B6-021A-11D5-9054-00508BF70A94}: a request "
      "processor must be registered, or the stand-in package installed, before connecting)";
  // With no processor registered, both entry points give the same message under the library's
  // source, and no processor is left in the thread.
  simulator::Uninstall();
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_AUTOMATION_ERROR(c->Connect("", "Brindlet test", 0), kClassNotRegistered, "Brindlet", missing);
    EXPECT_AUTOMATION_ERROR(c->ConnectForDB("", "Brindlet test", 0), kClassNotRegistered, "Brindlet", missing);
    EXPECT_FALSE(TS().gRequestProcessor);
  });
  // A registered processor whose own creation fails is not reported as missing.
  ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, "Failing",
                                          []() -> Ref<AutomationObject> { RaiseRuntimeError(kClassNotRegistered); });
  // Here the class is registered but its factory raises. The bare runtime message comes back,
  // without the text about registering a processor.
  OnFreshThread([&] {
    EXPECT_AUTOMATION_ERROR(std::make_shared<QBConnection>()->Connect("", "Brindlet test", 0), kClassNotRegistered,
                            "Brindlet", "Class not registered");
  });
  // Puts the package back for the tests that follow in this fixture.
  simulator::Install();
}

// BeginSession fails, and ConnectForDB then closes the connection. When that close raises too, the
// close's error comes out unchanged, with the processor's source, and the processor stays in the
// thread.
TEST_F(QBConnectionTest, ConnectForDBRaisesAFailureToCloseAsTheProcessorRaisedIt) {
  const int32_t closing = static_cast<int32_t>(0x80040408u);
  Package().FailNextCall("BeginSession", 5, "first");
  Package().FailNextCall("CloseConnection", closing, "cannot close");
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_AUTOMATION_ERROR(c->ConnectForDB("", "Brindlet test", 0), closing, simulator::kProcessorSource,
                            "cannot close");
    EXPECT_TRUE(TS().gRequestProcessor);
  });
  // When the close succeeds, the BeginSession error is raised again under BrindletDB and the
  // processor is dropped.
  Package().FailNextCall("BeginSession", 5, "first");
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_AUTOMATION_ERROR(c->ConnectForDB("", "Brindlet test", 0), 5, "BrindletDB", "first");
    EXPECT_FALSE(TS().gRequestProcessor);
  });
}

// The company record is read in order. Name is kept, the unknown Bogus raises kErrObject, Phone
// after it is never read, and no ticket is kept.
TEST_F(QBConnectionTest, UnknownElementOfTheCompanyRecordFailsTheConnectAfterTheFieldsBeforeIt) {
  TempFile file("unknown_field.xml", CompanyFile("<CompanyName>Fenwick Ltd</CompanyName><Bogus>1</Bogus>"
                                                 "<Phone>555-0100</Phone>"));
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_AUTOMATION_ERROR(c->Connect("", "Brindlet test", 0, file.Path()), kErrObject, "Brindlet",
                            "Unknown Field: Bogus");
    // The company object exists despite the error, holding the fields read before Bogus.
    ASSERT_TRUE(c->Company());
    EXPECT_EQ(c->Company()->Name(), "Fenwick Ltd");
    EXPECT_EQ(c->Company()->Phone(), "");
    EXPECT_TRUE(TS().gTicket.empty());
  });
}

// A package that answers the host query with a given text and everything else with nothing.
class HostAnswer : public RequestProcessor {
 public:
  // Each case sets this text before connecting. It is static because the registered factory makes
  // a new HostAnswer for every connect.
  static std::string text;
  // Only the name is filled in. The info is built once, on the first call.
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo i;
      i.name = "HostAnswer";
      return i;
    }();
    return info;
  }
  // Every request gets the same text, whatever it asks. The cases below rely on Connect failing at
  // the host query's answer.
  std::string ProcessRequest(const std::string&, const std::string&) override { return text; }
  void OpenConnection(const std::string&, const std::string&) override {}
  void CloseConnection() override {}
  std::string BeginSession(const std::string&, int) override { return "ticket"; }
  void EndSession(const std::string&) override {}
  std::string GetCurrentCompanyFileName(const std::string&) override { return "company.qbw"; }
};
std::string HostAnswer::text;

class MalformedHostTest : public ::testing::Test {
 protected:
  // Replaces the registered request processor with HostAnswer for each test. TearDown reinstalls
  // the package so the tests after it find it again.
  void SetUp() override {
    ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, "HostAnswer",
                                            [] { return std::make_shared<HostAnswer>(); });
  }
  void TearDown() override { simulator::Install(); }
};

TEST_F(MalformedHostTest, HostRecordsTheLibraryCannotReadFailTheConnect) {
  auto answer = [](const std::string& response) {
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>" + response + "</QBXMLMsgsRs></QBXML>";
  };
  // Is the status attribute set of a successful response. The second case swaps it for an error
  // status.
  const std::string ok = "requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"";
  struct Case {
    std::string response;
    int32_t number;
    const char* description;
  } cases[] = {
      {"<HostQueryRs " + ok + "><HostRet><ProductName>QuickBooks Pro 2002</ProductName><MajorVersion>10"
       "</MajorVersion><BuildNumber>7</BuildNumber></HostRet></HostQueryRs>",
       kErrObject, "Unknown Field: BuildNumber"},
      {"<HostQueryRs requestID=\"1\" statusCode=\"3250\" statusSeverity=\"Error\" statusMessage=\"No host\"/>",
       rtObjectNotSet, "Object variable or With block variable not set"},
      {"<HostQueryRs " + ok + "><HostRet><MajorVersion>ten</MajorVersion></HostRet></HostQueryRs>", rtTypeMismatch,
       "Type mismatch"},
  };
  // An extra BuildNumber field raises kErrObject naming it. An error status leaves no host record,
  // so reading one finds no object. A non-numeric major version is a type mismatch. No case leaves
  // a ticket.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.description);
    HostAnswer::text = answer(k.response);
    OnFreshThread([&] {
      auto c = std::make_shared<QBConnection>();
      EXPECT_AUTOMATION_ERROR(c->Connect("", "Brindlet test", 0), k.number, "Brindlet", k.description);
      EXPECT_TRUE(TS().gTicket.empty());
    });
  }
  // The fields before an unknown one were read.
  HostAnswer::text = answer(cases[0].response);
  // Repeats the first case to show that ProductName, which comes before BuildNumber, is still kept
  // on the object.
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_TRUE(ErrorOf([&] { c->Connect("", "Brindlet test", 0); }));
    EXPECT_EQ(c->ProductName(), "QuickBooks Pro 2002");
  });
}

TEST_F(QBConnectionTest, CloseConnectionEndsTheSessionAndKeepsTheCompany) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    int closed = 0;
    Connection token = c->ConnectionClosed.Connect([&] { ++closed; });
    c->Connect("", "Brindlet test", 0);
    Ref<Company> company = c->Company();
    std::string ticket = TS().gTicket;
    Ref<RequestProcessor> processor = TS().gRequestProcessor;
    // Clears earlier records, so Operations holds only what CloseConnection does.
    Package().ClearRecords();

    c->CloseConnection();

    EXPECT_EQ(Operations(), (Strings{"EndSession", "CloseConnection"}));
    EXPECT_EQ(CallsOf("EndSession")[0].args, (Strings{ticket}));
    EXPECT_EQ(closed, 1);
    // CompanyPath is emptied but the company stays. The thread gets a new request processor in
    // place of the one the session used.
    EXPECT_EQ(c->CompanyPath(), "");
    EXPECT_EQ(c->Company(), company);
    EXPECT_TRUE(TS().gTicket.empty());
    EXPECT_TRUE(TS().gRequestProcessor);
    EXPECT_NE(TS().gRequestProcessor, processor);

    // Closing again: there is no session to end, and the package says so.
    EXPECT_AUTOMATION_ERROR(c->CloseConnection(), simulator::kErrInvalidTicket, simulator::kProcessorSource,
                            kTicketOfClosedSession);
    // The failed second close raises no second ConnectionClosed.
    EXPECT_EQ(closed, 1);
  });
}

// However a thread connects again, the session it held is ended and its connection closed
// before the next one begins, so that the package holds no session nobody uses.
TEST_F(QBConnectionTest, AConnectOnAConnectedThreadEndsTheEarlierSessionFirst) {
  // Connects again; returns the object that connected when the caller has to keep it.
  using Reconnect = std::function<Ref<QBConnection>(const Ref<QBConnection>& first)>;
  const struct {
    const char* how;
    Reconnect again;
  } cases[] = {
      {"QBConnect again",
       [](const Ref<QBConnection>& c) {
         // QBConnect works through the globals' own QBConnection, which is the object the loop
         // passes in as first.
         BrindletGlobals::Instance()->QBConnect("", "again", 0);
         return c;
       }},
      {"Connect on the same object",
       [](const Ref<QBConnection>& c) {
         c->Connect("", "again", 0);
         return c;
       }},
      {"Connect of a second object",
       [](const Ref<QBConnection>&) {
         // A separate, new object still ends the session that first began, before beginning its
         // own.
         auto second = std::make_shared<QBConnection>();
         second->Connect("", "again", 0);
         return second;
       }},
      {"ConnectForDB",
       [](const Ref<QBConnection>& c) {
         // ConnectForDB passes mode 1 here, so the earlier session is ended whatever mode the
         // reconnect asks for.
         c->ConnectForDB("", "again", 1);
         return c;
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.how);
    Package().Reset();
    OnFreshThread([&] {
      Ref<QBConnection> first = BrindletGlobals::Instance()->QBConnection();
      ASSERT_EQ(BrindletGlobals::Instance()->QBConnect("", "first", 0), 0);
      const std::string earlier = TS().gTicket;
      // Counts the calls made so far, so the four calls the reconnect makes first can be cut out
      // of the full record.
      const size_t before = Operations().size();

      Ref<QBConnection> connected = k.again(first);

      const Strings operations = Operations();
      // The reconnect first ends the earlier session and closes, then opens and begins a new one.
      // The ticket changes.
      ASSERT_GE(operations.size(), before + 4);
      EXPECT_EQ(Strings(operations.begin() + static_cast<std::ptrdiff_t>(before),
                        operations.begin() + static_cast<std::ptrdiff_t>(before + 4)),
                (Strings{"EndSession", "CloseConnection", "OpenConnection", "BeginSession"}));
      ASSERT_FALSE(CallsOf("EndSession").empty());
      EXPECT_EQ(CallsOf("EndSession")[0].args, (Strings{earlier}));
      EXPECT_NE(TS().gTicket, earlier);
      // The new session is the thread's, and works.
      auto builder = std::make_shared<XMLBLDR>();
      builder->QueryFullTableExecute("CompanyQueryRq", 0);
      EXPECT_EQ(builder->ErrNumber(), 0);

      // Closing through the object that connected leaves as many ended sessions as begun ones.
      connected->CloseConnection();
      EXPECT_EQ(CallsOf("EndSession").size(), CallsOf("BeginSession").size());
    });
  }
}

// A session that already ended (its QBConnection was released) is no obstacle to the next one.
TEST_F(QBConnectionTest, AConnectAfterAReleaseBeginsAFreshSession) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    c->Connect("", "Brindlet test", 0);
    // Making and releasing a second object ends the thread's session. The next Connect must then
    // begin a fresh session rather than trip over the ended one.
    std::make_shared<QBConnection>().reset();
    EXPECT_EQ(c->Connect("", "Brindlet test", 0), 0);
    auto builder = std::make_shared<XMLBLDR>();
    builder->QueryFullTableExecute("CompanyQueryRq", 0);
    EXPECT_EQ(builder->ErrNumber(), 0);
  });
}

TEST_F(QBConnectionTest, ReleasingAnyConnectionObjectEndsTheSessionButKeepsTheTicket) {
  TempFile log("release.log", "", false);
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    // Logs to a file, so the test can check that the release also finishes the log.
    c->DebugLogPath(log.Path());
    c->Connect("", "Brindlet test", 0);
    std::string ticket = TS().gTicket;
    Package().ClearRecords();

    // Releasing an object that never connected still ends the thread's session and drops its
    // company.
    std::make_shared<QBConnection>().reset();  // another object of the thread, never connected

    EXPECT_EQ(Operations(), (Strings{"EndSession", "CloseConnection"}));
    // The ticket outlives the release, so later requests still send it and the package refuses it
    // as belonging to a closed session.
    EXPECT_EQ(TS().gTicket, ticket);
    EXPECT_FALSE(TS().gCompany);
    EXPECT_FALSE(c->Company());
    std::string text = log.Read();
    // The last 16 characters are the log's closing tag and CRLF line end, written by the release.
    EXPECT_EQ(text.substr(text.size() - 16), "</BrindletLog>\r\n");

    // The session is over: the next request fails at the package, and is still logged.
    auto builder = std::make_shared<XMLBLDR>();
    EXPECT_AUTOMATION_ERROR(builder->QueryFullTableExecute("CompanyQueryRq", 0), simulator::kErrInvalidTicket,
                            simulator::kProcessorSource, kTicketOfClosedSession);
    // Logging goes on after the closing tag: the refused request is written after it.
    EXPECT_NE(log.Read().find("</BrindletLog>\r\n<OUTGOING>"), std::string::npos);
    c.reset();
  });
}

// A request on a ticket the package does not hold says why: the thread's session was closed, or
// the object was made on a thread that holds a session while the calling one holds none.
TEST_F(QBConnectionTest, ARefusedTicketSaysWhatBecameOfTheSession) {
  using Query = std::function<void()>;
  struct Case {
    const char* what;
    // Given the connected thread's connection and a query of its own, raises the refusal.
    std::function<void(QBConnection&, const Query&)> refuse;
    const std::string& description;
  } cases[] = {
      {"a query after CloseConnection",
       [](QBConnection& c, const Query& query) {
         c.CloseConnection();
         query();
       },
       kTicketOfClosedSession},
      {"a query after another connection object of the thread was released",
       [](QBConnection&, const Query& query) {
         std::make_shared<QBConnection>().reset();
         query();
       },
       kTicketOfClosedSession},
      {"a query on another thread",
       [](QBConnection&, const Query& query) {
         // The query runs on a new thread that never connected. Its error is carried back and
         // rethrown here, so EXPECT_AUTOMATION_ERROR sees it.
         std::optional<AutomationError> raised;
         std::thread([&] { raised = ErrorOf(query); }).join();
         if (raised) throw *raised;
       },
       kTicketOfNoSession},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      SCOPED_TRACE(c.what);
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Brindlet test", 0), 0);
      auto builder = std::make_shared<XMLBLDR>();
      EXPECT_AUTOMATION_ERROR(c.refuse(*connection, [&] { builder->QueryFullTableExecute("CompanyQueryRq", 0); }),
                              simulator::kErrInvalidTicket, simulator::kProcessorSource, c.description);
    });
  }
}

TEST_F(QBConnectionTest, SettingsLiveInTheThreadState) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    EXPECT_TRUE(c->ErrorMode());
    EXPECT_EQ(c->DatabaseMode(), 0);
    // ErrorMode and DatabaseMode are thread state. A second object on the same thread sees what
    // the first set, while a new thread starts with ErrorMode true.
    c->ErrorMode(false);
    c->DatabaseMode(qoDBappend);
    auto other = std::make_shared<QBConnection>();
    EXPECT_FALSE(other->ErrorMode());
    EXPECT_EQ(other->DatabaseMode(), qoDBappend);
    OnFreshThread([] { EXPECT_TRUE(std::make_shared<QBConnection>()->ErrorMode()); });

    EXPECT_EQ(c->Version(), "1.55.133");
    EXPECT_EQ(c->LastOpenCompanyFile(), "");  // the package's settings file is not on this machine
  });
}

TEST_F(QBConnectionTest, AdoConnectionIsMadeOnceUnopenedUnlessTheCallerGivesOne) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    // The first read makes a closed connection that every QBConnection on the thread shares.
    Ref<ado::Connection> first = c->adoConnection();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->State(), ado::adStateClosed);
    EXPECT_EQ(std::make_shared<QBConnection>()->adoConnection(), first);
    auto own = std::make_shared<ado::Connection>();
    own->ConnectionString("DSN=books");
    // A connection put by the caller replaces the shared one for this object's getter, and its
    // string is not touched.
    c->adoConnection(own);
    EXPECT_EQ(c->adoConnection(), own);
  });
}

TEST_F(QBConnectionTest, EnumerationGettersHandOutTheThreadsTables) {
  OnFreshThread([&] {
    auto c = std::make_shared<QBConnection>();
    ThreadState& ts = TS();
    struct Case {
      Ref<QCEnum> (QBConnection::*getter)();
      Ref<QCEnum>* slot;
      int32_t count;
    } cases[] = {
        {&QBConnection::MatchTypes, &ts.gEnumMatchType, 3},       {&QBConnection::Operators, &ts.gEnumOperator, 5},
        {&QBConnection::FieldNames, &ts.gEnumField, 0},           {&QBConnection::ItemTypes, &ts.gEnumItemType, 10},
        {&QBConnection::AccountTypes, &ts.gEnumAccountType, 16},  {&QBConnection::Months, &ts.gEnumMonth, 12},
        {&QBConnection::ListTypes, &ts.gEnumListType, 21},        {&QBConnection::DateMacros, &ts.gEnumDateMacro, 8},
        {&QBConnection::EmployeeTypes, &ts.gEnumEmployeeType, 4}, {&QBConnection::GenderTypes, &ts.gEnumGenderType, 2},
    };
    // Each getter returns the table kept in its thread-state slot, with a fixed count. Months has
    // 12, gender types 2, and field names none.
    for (const Case& k : cases) {
      Ref<QCEnum> table = ((*c).*k.getter)();
      EXPECT_EQ(table, *k.slot);
      EXPECT_EQ(table->Count(), k.count);
    }
    // An empty slot gets an empty table of its own, kept for the next read.
    ts.gEnumMonth.reset();
    Ref<QCEnum> made = c->Months();
    EXPECT_EQ(made->Count(), 0);
    EXPECT_EQ(ts.gEnumMonth, made);
  });
}

TEST_F(QBConnectionTest, LateBoundCallersConnectAndReadThroughTheTypeInformation) {
  const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass("Brindlet.QBConnection");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->clsid, kQBConnectionClsid);
  EXPECT_EQ(info->eventIid, kQBConnectionEventIid);
  // It is creatable, unlike Preferences, so a late-bound caller can make one through info->create.
  EXPECT_TRUE(info->creatable);
  OnFreshThread([&] {
    Ref<AutomationObject> c = info->create();
    // The company path may be left out.
    EXPECT_EQ(Invoke(*c, "Connect", InvokeKind::Method, {"", "Brindlet test", int32_t{0}}).ToInt32(), 0);
    EXPECT_EQ(Invoke(*c, "CompanyPath", InvokeKind::Get).ToString(), simulator::Package::SampleCompanyFile());
    EXPECT_EQ(Invoke(*c, "qbXMLVersion", InvokeKind::Get).ToString(), "1.1");
    // An object getter called by name returns the same thread table as the direct getter.
    Ref<AutomationObject> months = Invoke(*c, "Months", InvokeKind::Get).ToObject();
    EXPECT_EQ(months, TS().gEnumMonth);
    Invoke(*c, "ErrorMode", InvokeKind::Put, {false});
    EXPECT_FALSE(TS().gErrorMode);
    Invoke(*c, "CloseConnection", InvokeKind::Method);
    EXPECT_TRUE(TS().gTicket.empty());
  });
}

TEST_F(QBConnectionTest, TwoThreadsHoldTwoSessionsAtOnce) {
  TempFile other("two_threads.xml", kOtherCompany);
  // connected makes both threads finish connecting before either checks, so both sessions are open
  // at once. checked keeps either thread from ending its session while the other still queries.
  std::latch connected(2), checked(2);
  std::string tickets[2];
  // Nothing here may leave a thread before both have passed each latch.
  auto run = [&](int i, const std::string& path, const std::string& name) {
    OnFreshThread([&] {
      auto c = std::make_shared<QBConnection>();
      auto failed = ErrorOf([&] { c->Connect("", "Brindlet test", 0, path); });
      // Each thread stores its ticket before the latch, so the main thread can compare them after
      // both joins.
      tickets[i] = TS().gTicket;
      connected.arrive_and_wait();
      // Both sessions are open now; each thread still sees its own company.
      EXPECT_FALSE(failed) << failed->Description();
      // A failed connect leaves no company, so the check compares an empty text instead of
      // dereferencing a null company.
      EXPECT_EQ(c->Company() ? c->Company()->Name() : "", name);
      auto builder = std::make_shared<XMLBLDR>();
      EXPECT_FALSE(ErrorOf([&] { builder->QueryFullTableExecute("CompanyQueryRq", 0); }));
      EXPECT_EQ(builder->ErrNumber(), 0);
      checked.arrive_and_wait();
    });
  };
  std::thread a(run, 0, simulator::Package::SampleCompanyFile(), "Harrow & Vale Builders");
  std::thread b(run, 1, other.Path(), "O'Neil & \"Sons\" <Tiles>");
  a.join();
  b.join();
  EXPECT_FALSE(tickets[0].empty());
  // Different tickets show the package holds two sessions, one per thread.
  EXPECT_NE(tickets[0], tickets[1]);
}

}  // namespace
}  // namespace brindlet

/*
 * Tests the per-thread globals object that late-bound callers reach first. Its connection getter
 * makes one QBConnection on demand and keeps it in thread state. QBConnect opens a session through
 * the simulator, and Company and the master collection getters work only once that session holds a
 * company. Each test runs inside OnFreshThread so the thread state starts empty and no connection
 * or company carries over between tests. The checks cover the errors before a session, after a
 * failed connect and with no company, the EStr and EVal lookups, and the dispatch ids in the
 * registered type information.
 */
#include "brindlet/core/brindlet_globals.h"

#include <gtest/gtest.h>

#include "brindlet/core/company.h"
#include "brindlet/core/enumerations.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/class_registry.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::OnFreshThread;

// Derives from the simulator fixture so Package() can script responses and record the calls a
// session makes.
class BrindletGlobalsTest : public testing::SimulatorTest {
 protected:
  // Every collection getter, reached late-bound as a caller without the C++ API does.
  static void ExpectEveryGetterRaises(int32_t number, const std::string& source, const std::string& text) {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    // Walks MasterCollectionTable, so a collection added to the table is checked without changing
    // this helper; SCOPED_TRACE names the getter that failed.
    for (const MasterCollectionInfo& info : MasterCollectionTable()) {
      SCOPED_TRACE(info.name);
      EXPECT_AUTOMATION_ERROR(Invoke(*g, info.name, InvokeKind::Get), number, source, text);
    }
  }
};

TEST_F(BrindletGlobalsTest, QBConnectionIsMadeOnceAndQBConnectUsesIt) {
  OnFreshThread([&] {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    // Instance() alone must not make a connection: the thread state still has none.
    EXPECT_FALSE(TS().gConnection);
    Ref<QBConnection> c = g->QBConnection();
    ASSERT_TRUE(c);
    // The first call stores the new connection in thread state, and the second call returns that
    // same object.
    EXPECT_EQ(TS().gConnection, c);
    EXPECT_EQ(g->QBConnection(), c);
    // An empty path still opens the simulator's sample company file, as the next check shows; 0
    // means success.
    EXPECT_EQ(g->QBConnect("", "Brindlet test", qbOpenModeSingleUser), 0);
    EXPECT_EQ(c->CompanyPath(), simulator::Package::SampleCompanyFile());
    // The open mode reaches BeginSession as text, "2" for qbOpenModeSingleUser.
    EXPECT_EQ(CallsOf("BeginSession")[0].args, (std::vector<std::string>{"", "2"}));
  });
}

TEST_F(BrindletGlobalsTest, CompanyAndCollectionsNeedASession) {
  OnFreshThread([&] {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    EXPECT_AUTOMATION_ERROR(g->Company(), kErrNotConnected, "Brindlet", "QBConnect has not been called, or it failed");
    ExpectEveryGetterRaises(kErrNotConnected, "Brindlet", "QBConnect has not been called, or it failed");

    g->QBConnect("", "Brindlet test", 0);
    Ref<Company> company = g->Company();
    ASSERT_TRUE(company);
    // The company handed out is the one kept in thread state.
    EXPECT_EQ(company, TS().gCompany);
    for (const MasterCollectionInfo& info : MasterCollectionTable()) {
      SCOPED_TRACE(info.name);
      Ref<AutomationObject> master = Invoke(*g, info.name, InvokeKind::Get).ToObject();
      EXPECT_TRUE(master);
      // Each late-bound getter returns the company's own master for that name, not a new
      // collection.
      EXPECT_EQ(master, company->Collection(info.name));
    }

    // Closing the session makes the getters go back to the not-connected error, not the
    // object-not-set one.
    g->QBConnection()->CloseConnection();
    ExpectEveryGetterRaises(kErrNotConnected, "Brindlet", "QBConnect has not been called, or it failed");
  });
}

TEST_F(BrindletGlobalsTest, AFailedConnectLeavesTheThreadUnconnected) {
  // The version is set before the thread starts, so the connect made inside runs against it; the
  // test needs only that the connect raises.
  Package().SetVersion("9", "0");
  OnFreshThread([&] {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    EXPECT_TRUE(testing::ErrorOf([&] { g->QBConnect("", "Brindlet test", 0); }));
    // A failed connect leaves no partial session: Company answers exactly as if QBConnect had
    // never been called.
    EXPECT_AUTOMATION_ERROR(g->Company(), kErrNotConnected, "Brindlet", "QBConnect has not been called, or it failed");
  });
}

TEST_F(BrindletGlobalsTest, WithoutACompanyTheGettersFindNoObject) {
  const std::string notSet = "Object variable or With block variable not set";
  // Connected, but the company query failed.
  Package().FailNext("CompanyQueryRq", 500, "The company could not be read.");
  OnFreshThread([&] {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    g->QBConnect("", "Brindlet test", 0);
    // Company answers null rather than raising, while every collection getter raises
    // object-not-set because there is no company to ask.
    EXPECT_FALSE(g->Company());
    ExpectEveryGetterRaises(rtObjectNotSet, "Brindlet", notSet);
  });
  // Connected, then a QBConnection of the thread was released: the ticket stays, the company goes.
  OnFreshThread([&] {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    g->QBConnect("", "Brindlet test", 0);
    // The temporary is made and destroyed at once, and its destruction alone is enough to clear
    // the thread's company.
    std::make_shared<QBConnection>().reset();
    EXPECT_FALSE(g->Company());
    ExpectEveryGetterRaises(rtObjectNotSet, "Brindlet", notSet);
  });
}

TEST_F(BrindletGlobalsTest, EStrAndEValLookValuesUpAndNeverRaise) {
  OnFreshThread([&] {
    Ref<BrindletGlobals> g = BrindletGlobals::Instance();
    struct StrCase {
      int32_t code;
      int32_t table;
      const char* text;
    } strCases[] = {
        {2, qoeAccountType, "Accounts Receivable"},
        {14, qoeObjectType, "Customer"},
        {12, qoeListType, ""},     // the ListType table has no 12
        {3, 99, ""},               // no such table
        {70000, qoeMonth, ""},     // no 16-bit code
    };
    // Unknown codes, unknown tables and codes too large for 16 bits give an empty string instead
    // of an error.
    for (const StrCase& k : strCases) EXPECT_EQ(g->EStr(k.code, k.table), k.text) << k.code << " in " << k.table;

    struct ValCase {
      const char* text;
      int32_t table;
      int32_t code;
    } valCases[] = {
        {"Accounts Receivable", qoeAccountType, 2},
        {"AccountsReceivable", qoeAccountType, 2},
        {"Sales Tax Item", qoeItemType, 9},
        {"Receivables", qoeAccountType, 0},
        {"January", 0, 0},
    };
    // Matching also accepts the text with its spaces removed; text with no entry, or table 0,
    // answers 0.
    for (const ValCase& k : valCases) EXPECT_EQ(g->EVal(k.text, k.table), k.code) << k.text;

    EXPECT_TRUE(g->qbNullDate().IsZero());
    EXPECT_EQ(g->QBEnumerations(), TS().gEnumerations);
    // The enumerations object is the thread's shared one and holds 29 items.
    EXPECT_EQ(g->QBEnumerations()->Count(), 29);
  });
}

TEST_F(BrindletGlobalsTest, TypeInformationKeepsTheInterfaceOrder) {
  const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass(kBrindletGlobalsClsid);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->iid, kBrindletGlobalsIid);
  EXPECT_TRUE(info->creatable);
  // Methods and property getters use separate id bases, and each id follows the member's place in
  // the interface; ReceivePayments is 35 past the first property.
  EXPECT_EQ(info->GetIDOfName("EStr"), 0x60030000);
  EXPECT_EQ(info->GetIDOfName("QBConnect"), 0x60030002);
  EXPECT_EQ(info->GetIDOfName("qbNullDate"), 0x68030000);
  EXPECT_EQ(info->GetIDOfName("Company"), 0x68030003);
  EXPECT_EQ(info->GetIDOfName("Accounts"), 0x68030004);
  EXPECT_EQ(info->GetIDOfName("ReceivePayments"), 0x68030000 + 35);
  // Creating through the registry gives the thread's singleton, not a second globals object.
  OnFreshThread([&] { EXPECT_EQ(info->create(), BrindletGlobals::Instance()); });
}

}  // namespace
}  // namespace brindlet

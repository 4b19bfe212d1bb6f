/*
 * Checks that TS() gives each thread its own ThreadState. A new thread's first call finds error
 * mode on, no ticket, processor, company or connection, and a table of 29 enumerations already
 * made. Changes made on one thread are not seen on a thread it starts, and a table taken out of a
 * thread stays readable after that thread ends. Running Main() again turns error mode back on and
 * keeps the tables it finds.
 */
#include "brindlet/core/thread_state.h"

#include <gtest/gtest.h>

#include <thread>

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/enumerations.h"
#include "brindlet/core/qc_enum.h"

namespace brindlet {
namespace {

TEST(ThreadStateTest, AFreshThreadStartsWithTheStartValuesAndItsTables) {
  std::thread([] {
    ThreadState& ts = TS();
    EXPECT_TRUE(ts.gErrorMode);
    EXPECT_EQ(ts.gDatabaseMode, 0);
    EXPECT_EQ(ts.gTicket, "");
    EXPECT_EQ(ts.gQBXMLVersion, "");
    EXPECT_EQ(ts.gDebugLogPath, "");
    EXPECT_EQ(ts.gRequestProcessor, nullptr);
    EXPECT_EQ(ts.gCompany, nullptr);
    EXPECT_EQ(ts.gConnection, nullptr);
    ASSERT_NE(ts.gEnumerations, nullptr);
    EXPECT_EQ(ts.gEnumerations->Count(), 29);
    // Items 17 and 18 of the table are the same objects the state holds in its gender and employee
    // type fields, not separate copies.
    EXPECT_EQ(ts.gEnumerations->Item(17), ts.gEnumGenderType);
    EXPECT_EQ(ts.gEnumerations->Item(18), ts.gEnumEmployeeType);
    EXPECT_EQ(&TS(), &ts);
  }).join();
}

TEST(ThreadStateTest, EachThreadHasItsOwnState) {
  ThreadState* first = nullptr;
  Ref<Enumerations> firstTables;
  std::thread([&] {
    first = &TS();
    firstTables = TS().gEnumerations;
    TS().gErrorMode = false;
    TS().gTicket = "ticket-of-the-first-thread";
    TS().gDatabaseMode = qoDBappend;
    // A thread started from inside the first still begins with the start values, so nothing is
    // inherited from the thread that started it.
    std::thread([&] {
      EXPECT_NE(&TS(), first);
      EXPECT_TRUE(TS().gErrorMode);
      EXPECT_EQ(TS().gTicket, "");
      EXPECT_EQ(TS().gDatabaseMode, 0);
      EXPECT_NE(TS().gEnumerations, firstTables);
      EXPECT_NE(TS().gEnumObjectType, firstTables->Item(qoeObjectType));
      EXPECT_EQ(EnumDescription(qbAccountsPayable, qoeAccountType), "Accounts Payable");
    }).join();
    EXPECT_FALSE(TS().gErrorMode);
    EXPECT_EQ(TS().gTicket, "ticket-of-the-first-thread");
  }).join();
  // A table handed out of a thread stays usable after that thread ended.
  EXPECT_EQ(firstTables->Item(qoeMonth)->ItemByCode(12)->Description(), "December");
}

TEST(ThreadStateTest, RunningMainAgainResetsTheErrorModeAndBuildsNothing) {
  std::thread([] {
    ThreadState& ts = TS();
    Ref<QCEnum> kinds = ts.gEnumObjectType;
    ts.gErrorMode = false;
    Main();
    EXPECT_TRUE(ts.gErrorMode);
    EXPECT_EQ(ts.gEnumerations->Count(), 29);
    EXPECT_EQ(ts.gEnumObjectType, kinds);
    EXPECT_EQ(kinds->Count(), 41);
    EXPECT_EQ(ts.gEnumDoneStatus->Count(), 3);
  }).join();
}

}  // namespace
}  // namespace brindlet

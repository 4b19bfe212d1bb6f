// A commit that raises inside the end-to-end fixtures' sessions shows what the refused member
// holds in its Errors, not only the raised "Check each object's Errors".
#include "tests/support/members_errors.h"

#include <gtest/gtest.h>

#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

class MembersErrorsTest : public testing::SimulatorTest {};

TEST_F(MembersErrorsTest, ARaisedCommitNamesTheRefusedMemberAndItsReason) {
  testing::OnFreshThread([] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Members' errors", qbOpenModeDontCare), 0);
    auto customers = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
    ASSERT_TRUE(customers);
    customers->Add({.Name = "Granger Hardware"});
    customers->Add({.Name = "Fenwick, Ruth"});  // on file already: the package refuses it

    const AutomationError e = testing::RaisedBy([&] { testing::ShowingMembersErrors([&] { customers->Commit(); }); });
    EXPECT_EQ(e.Number(), kErrCommitErrors);
    EXPECT_EQ(e.Source(), "Customer");
    const std::string& text = e.Description();
    EXPECT_TRUE(text.starts_with(kMsgCommitErrors)) << text;
    EXPECT_NE(text.find("\n  Customers member 2 \"Fenwick, Ruth\": 0x800403F9 field Name: "
                        "Name specified already exists on file"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Granger Hardware"), std::string::npos) << text;  // accepted: nothing to show
  });
}

}  // namespace
}  // namespace brindlet

// Payroll wage items against the stand-in package: a read-only list whose commit never
// sends anything.
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/payroll_item_wages.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Entries;
using testing::RaisedBy;

// Each test runs against the connected company's master PayrollItemWages, fetched by its name; if
// the company has none, the assertion ends the callback before f runs.
class PayrollItemWagesTest : public testing::ClassificationListTest {
 protected:
  void WithMaster(const std::function<void(PayrollItemWages&)>& f) {
    Connected([&](Company& company) {
      auto list = Master<PayrollItemWages>(company, "PayrollItemWages");
      ASSERT_TRUE(list);
      f(*list);
    });
  }
};

TEST_F(PayrollItemWagesTest, QueriesWriteMaxReturnedOnlyWhereTheyBuildTheRequest) {
  WithMaster([&](PayrollItemWages& l) {
    // GetAll(5) returns three items but its request carries no MaxReturned, while the name-range
    // query built with MaxOf(5) writes one, and only the first request carries a requestID.
    EXPECT_EQ(l.GetAll(5), 3);
    EXPECT_EQ(l.GetByNameRange("A", "Z", testing::MaxOf(5)), 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "<PayrollItemWageQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus>"
                          "</PayrollItemWageQueryRq>",
                          "<PayrollItemWageQueryRq><MaxReturned>5</MaxReturned><NameRangeFilter><FromName>A</FromName>"
                          "<ToName>Z</ToName></NameRangeFilter></PayrollItemWageQueryRq>"}));
    // Items are found by name, and the sample company holds one named "Salary".
    auto salary = l.ItemOf<PayrollItemWage>(Variant("Salary"));
    EXPECT_EQ(salary->WageType(), qbSalary);
  });
}

// A list filled by queries has nothing to commit and raises nothing; a list loaded from a
// file holds New items, which the package never takes.
TEST_F(PayrollItemWagesTest, CommitRefusesEveryNewItem) {
  testing::TempFile file("wages_saved.xml", "", false);
  WithMaster([&](PayrollItemWages& l) {
    ASSERT_EQ(l.GetAll(), 3);
    // Mark starts a fresh record of what is sent, so Sent below covers only the commits and the
    // reload.
    Mark();
    // Items filled by a query are clean, so Commit returns 0 errors and sends nothing.
    EXPECT_EQ(l.Commit(), 0);
    EXPECT_EQ(l.SaveToXml(file.Path()), 0);
    // Loading the saved file gives New items, and committing them raises on the first, because a
    // wage item can never be added.
    l.LoadFromXml(file.Path());
    AutomationError e = RaisedBy([&] { l.Commit(); });
    EXPECT_EQ(e.Number(), kErrObject);
    EXPECT_EQ(e.Source(), "Brindlet: PayrollItemWage");
    EXPECT_EQ(e.Description(), "InsertAddRq not allowed");
    // Committing a single item, by index 2, raises the same refusal.
    AutomationError one = RaisedBy([&] { l.Commit(l.Item(Variant(int32_t{2}))); });
    EXPECT_EQ(one.Description(), "InsertAddRq not allowed");
    // Neither refused commit reached the package.
    EXPECT_TRUE(Sent().empty());

    // A list built apart from the company is not its master, and the error's source lacks the
    // "Brindlet: " prefix that the record errors carry.
    PayrollItemWages mine;
    AutomationError notMaster = RaisedBy([&] { mine.Commit(); });
    EXPECT_EQ(notMaster.Number(), kErrNotMaster);
    EXPECT_EQ(notMaster.Source(), "PayrollItemWage");
  });
}

TEST_F(PayrollItemWagesTest, CommitOfAnItemOfAnotherListRecordsNotAMember) {
  WithMaster([&](PayrollItemWages& l) {
    ASSERT_EQ(l.GetAll(), 3);
    PayrollItemWages other;
    ASSERT_EQ(other.GetAll(), 3);
    // With error mode off, the commit records the failure in the list's Errors and returns 1
    // instead of raising; with it back on, the same commit raises kErrCommitErrors.
    TS().gErrorMode = false;
    EXPECT_EQ(l.Commit(other.Item(Variant(int32_t{1}))), 1);
    EXPECT_EQ(Entries(*l.Errors()),
              "800403FE|PayrollItemWage|The specified object is not a member of the collection");
    TS().gErrorMode = true;
    EXPECT_EQ(RaisedBy([&] { l.Commit(other.Item(Variant(int32_t{1}))); }).Number(), kErrCommitErrors);
  });
}

// The status of a failed query stays in the list's builder: a commit that sends nothing
// does not raise it.
TEST_F(PayrollItemWagesTest, CommitAfterAFailedQueryRaisesNothing) {
  WithMaster([&](PayrollItemWages& l) {
    // The next wage query fails with status 3000, so GetAll returns 0, and Commit still returns 0
    // because that status stays in the list's builder.
    Package().FailNext("PayrollItemWageQueryRq", 3000, "no");
    EXPECT_EQ(l.GetAll(), 0);
    EXPECT_EQ(l.Commit(), 0);
  });
}

TEST_F(PayrollItemWagesTest, SavedItemsLoadNewWithTheirWageTypes) {
  testing::TempFile file("wages_round_trip.xml", "", false);
  testing::TempFile empty("wages_empty.xml", "", false);
  WithMaster([&](PayrollItemWages& l) {
    ASSERT_EQ(l.GetAll(), 3);
    // After XMLSaveEnd(2) the file holds only the first two of the three items, W1 and W2, each in
    // its own query response with requestID 1 and 2.
    l.XMLSaveEnd(2);
    EXPECT_EQ(l.SaveToXml(file.Path()), 0);
    EXPECT_EQ(file.Read(),
              "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\">"
              "<PayrollItemWageQueryRs requestID = \"1\"><PayrollItemWageRet><ListID>W1</ListID>"
              "<TimeCreated>2002-10-01T09:30:00</TimeCreated><TimeModified>2002-10-01T09:30:00</TimeModified>"
              "<EditSequence>1</EditSequence><Name>Regular Pay</Name><IsActive>true</IsActive>"
              "<WageType>Hourly</WageType></PayrollItemWageRet></PayrollItemWageQueryRs>"
              "<PayrollItemWageQueryRs requestID = \"2\"><PayrollItemWageRet><ListID>W2</ListID>"
              "<TimeCreated>2002-10-02T09:30:00</TimeCreated><TimeModified>2002-10-02T09:30:00</TimeModified>"
              "<EditSequence>1</EditSequence><Name>Salary</Name><IsActive>true</IsActive>"
              "<WageType>Salary</WageType></PayrollItemWageRet></PayrollItemWageQueryRs>"
              "</QBXMLMsgsRq></Brindlet>\r\n");

    PayrollItemWages other;
    // A separate list loads the file as New items that keep the ListID, wage type and TimeCreated
    // saved for each.
    other.LoadFromXml(file.Path());
    ASSERT_EQ(other.Count(), 2);
    auto salary = other.ItemOf<PayrollItemWage>(Variant("Salary"));
    EXPECT_EQ(salary->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(salary->WageType(), qbSalary);
    EXPECT_EQ(salary->ListID(), "W2");
    EXPECT_EQ(salary->TimeCreated(), Date::FromYmdHms(2002, 10, 2, 9, 30, 0));

    PayrollItemWages none;
    // An empty list still saves the envelope, with no responses inside, and returns 0.
    EXPECT_EQ(none.SaveToXml(empty.Path()), 0);
    EXPECT_EQ(empty.Read(), "<Brindlet><QBXMLMsgsRq onError = \"continueOnError\"></QBXMLMsgsRq></Brindlet>\r\n");
  });
}

TEST_F(PayrollItemWagesTest, AnEntryAddedByTheCallerFailsTheListsValidation) {
  WithMaster([&](PayrollItemWages& l) {
    ASSERT_EQ(l.GetAll(), 3);
    // Items just queried carry no entries, so the list starts out valid.
    EXPECT_TRUE(l.Validate());
    // An entry on one member fails the list's Validate with a list entry keyed "Salary", and the
    // member keeps its own entry.
    l.Item(Variant("Salary"))->Errors()->Add(1, "WageType", "checked by the caller");
    EXPECT_FALSE(l.Validate());
    EXPECT_EQ(Entries(*l.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.|Salary");
    EXPECT_EQ(l.Item(Variant("Salary"))->Errors()->Count(), 1);
  });
}

}  // namespace
}  // namespace brindlet

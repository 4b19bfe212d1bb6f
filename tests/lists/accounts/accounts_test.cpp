// The chart of accounts as a collection: its own query forms, numbered keys, adds below
// parents, the decoded reading of refused adds, and saved charts.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/clock.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/lists/accounts/accounts.h"
#include "tests/lists/accounts/accounts_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::AccountRet;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::FailedRs;
using testing::Master;
using testing::QueryRs;
using testing::RaisedBy;
using testing::Rs;
using testing::ScratchFile;

// Separator placed between an account number and its name in the numbered keys these tests build.
const std::string kDot = " \xC2\xB7 ";

class AccountsTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    // Every test works on the company's master Accounts collection, the only instance that accepts
    // Add, as a later test shows.
    accounts_ = Master<Accounts>("Accounts");
  }
  void LoadChart() {
    // The chart has four records, with Payroll below Checking. The ASSERT_EQ below stops only this
    // helper if the count is wrong, so the calling test keeps running.
    Answers({QueryRs("Account", AccountRet("Checking", "A1", "Bank", "", "1000", "100.00") +
                                    AccountRet("Payroll", "A2", "Bank", "Checking", "1010", "10.00") +
                                    AccountRet("Receivables", "A3", "AccountsReceivable", "", "1200") +
                                    AccountRet("Income", "A4", "Income", "", "4000"),
                             "")});
    ASSERT_EQ(accounts_->GetAll(), 4);
  }
  Ref<Accounts> accounts_;
};

TEST_F(AccountsTest, QueriesAreBuiltByHandAndHonourMaxReturned) {
  struct Case {
    const char* what;
    std::function<int32_t(Accounts&)> call;
    std::string inner;
  };
  // Each case gives the exact inner body of the query. MaxReturned is written before ActiveStatus
  // or AccountType, and a plain GetAll still sends ActiveStatus All.
  const Case cases[] = {
      {"all, limit 5", [](Accounts& a) { return a.GetAll(5, ""); },
       "<MaxReturned>5</MaxReturned><ActiveStatus>All</ActiveStatus>"},
      {"active", [](Accounts& a) { return a.GetActive(); }, "<ActiveStatus>ActiveOnly</ActiveStatus>"},
      {"receivables", [](Accounts& a) { return a.GetByAccountType(qbAccountsReceivable); },
       "<AccountType>AccountsReceivable</AccountType>"},
      {"credit cards, limit 3", [](Accounts& a) { return a.GetByAccountType(qbCreditCard, {.MaxReturned = 3}); },
       "<MaxReturned>3</MaxReturned><AccountType>CreditCard</AccountType>"},
      {"non posting", [](Accounts& a) { return a.GetByAccountType(qbNonPosting); },
       "<AccountType>NonPosting</AccountType>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Requests are cleared and one answer is queued for each case, so Bodies() holds exactly the
    // request of that case.
    processor_->requests.clear();
    Answers({QueryRs("Account", AccountRet("Cash", "A9", "Bank"), "")});
    EXPECT_EQ(c.call(*accounts_), 1);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], "<AccountQueryRq>" + c.inner + "</AccountQueryRq>");
  }
}

TEST_F(AccountsTest, AnUnknownAccountTypeIsRefusedBeforeSending) {
  LoadChart();
  // Zero, 17 and -1 lie outside the known account types and raise before anything is sent.
  for (int32_t code : {0, 17, -1}) {
    EXPECT_RAISES(accounts_->GetByAccountType(code), kErrObject, "Brindlet: TypeCodes", kMsgUnknownCode);
  }
  // The single request is LoadChart's own query, and the four members are untouched.
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(accounts_->Count(), 4);
}

TEST_F(AccountsTest, AFailedBulkQueryKeepsTheChart) {
  LoadChart();
  Answers({FailedRs("AccountQueryRs", 3000, "busy", "")});
  // A failed query keeps the chart already loaded and returns its current count, 4. The package's
  // status goes onto the collection's Errors with its code and message.
  EXPECT_EQ(accounts_->GetAll(), 4);
  EXPECT_EQ(EntriesOf(accounts_->Errors()), (std::vector<ErrorEntry>{{3000, "", "busy"}}));
  EXPECT_EQ(accounts_->Item(Variant("Checking"))->Children()->Count(), 1);
}

TEST_F(AccountsTest, TheDefaultReceivablesAccountComesFromAQueryByType) {
  LoadChart();
  Answers({QueryRs("Account", AccountRet("Trade AR", "B1", "AccountsReceivable") +
                                  AccountRet("Other AR", "B2", "AccountsReceivable"),
                   "")});
  // DefaultARAccount sends its own query by type and takes the first record returned, "Trade AR",
  // without loading it into the master.
  EXPECT_EQ(TS().gCompany->DefaultARAccount(), "Trade AR");
  EXPECT_EQ(testing::Body(Requests().back()),
            "<AccountQueryRq><AccountType>AccountsReceivable</AccountType></AccountQueryRq>");
  EXPECT_EQ(accounts_->Count(), 4);  // the master is left alone

  auto own = std::make_shared<Accounts>();
  Answers({QueryRs("Account", AccountRet("Trade AR", "B1", "AccountsReceivable") +
                                  AccountRet("Other AR", "B2", "AccountsReceivable"),
                   "")});
  // A separate collection fills with both receivables, in the order the package returned them.
  EXPECT_EQ(own->GetByAccountType(qbAccountsReceivable), 2);
  EXPECT_EQ(own->Item(Variant(int32_t{1}))->Name(), "Trade AR");
}

TEST_F(AccountsTest, AddKeysByFullNameAndLinksBelowAMemberParent) {
  // The parent "Assets:Current" is not a member. Sublevel is one more than the colons in the
  // parent, here 2, and the key is parent plus ":" plus the name.
  auto petty = accounts_->Add({.AccountType = qbBank, .Name = "Petty", .Parent = "Assets:Current"});
  EXPECT_EQ(petty->Sublevel(), 2);
  EXPECT_EQ(petty->CollectionKey(), "Assets:Current:Petty");
  EXPECT_EQ(petty->ObjectState(), qoObjectStateNew);
  // Keys are matched without regard to case.
  EXPECT_TRUE(accounts_->ItemExists(Variant("assets:current:petty")));

  auto current = accounts_->Add({.AccountType = qbBank, .Name = "Current"});
  EXPECT_EQ(current->Sublevel(), 0);
  // This parent is a member, so Till is linked into Current's children and takes sublevel 1.
  auto till = accounts_->Add({.AccountType = qbBank, .Name = "Till", .Parent = "Current"});
  EXPECT_EQ(till->Sublevel(), 1);
  ASSERT_EQ(current->Children()->Count(), 1);
  EXPECT_EQ(current->Children()->Item(Variant(int32_t{1}))->FullName(), "Current:Till");
  // A parent written with its account number is found as the lookups find it.
  auto drawer = accounts_->Add({.AccountType = qbBank, .Name = "Drawer", .Parent = "1000" + kDot + "Current"});
  ASSERT_EQ(current->Children()->Count(), 2);
  EXPECT_EQ(current->Children()->Item(Variant(int32_t{2}))->FullName(), drawer->FullName());

  // With no type given, AccountType stays 0 and the account still starts active.
  auto typeless = accounts_->Add({.Name = "Suspense"});
  EXPECT_EQ(typeless->AccountType(), 0);
  EXPECT_TRUE(typeless->IsActive());
}

TEST_F(AccountsTest, AddOnAnotherInstanceEmptiesErrorsAndRefuses) {
  auto own = std::make_shared<Accounts>();
  Answers({FailedRs("AccountQueryRs", 3000, "busy", "")});
  own->GetAll();
  ASSERT_EQ(own->Errors()->Count(), 1);
  // Add is refused on any collection other than the company's master. The refusal first empties
  // that collection's earlier errors and adds nothing.
  EXPECT_RAISES(own->Add({.Name = "X"}), kErrNotMaster, "Account", kMsgNotMaster);
  EXPECT_EQ(own->Errors()->Count(), 0);
  EXPECT_EQ(own->Count(), 0);
}

TEST_F(AccountsTest, NumberedKeysFindTheAccountTheyName) {
  LoadChart();
  // This account's own name contains the separator, so a lookup must also try the whole key as a
  // literal name.
  auto own = accounts_->Add({.AccountType = qbBank, .Name = "9" + kDot + "Odd"});  // its own name holds the separator
  struct Case {
    std::string key;
    bool exists;
    std::string found;  // full name of the member found
  };
  // Number prefixes are removed from each level of a numbered key before matching. A key whose
  // stripped name is missing, like Savings, is not found.
  const Case cases[] = {
      {"1000" + kDot + "Checking", true, "Checking"},
      {"1000" + kDot + "Checking:1010" + kDot + "Payroll", true, "Checking:Payroll"},
      {"CHECKING", true, "Checking"},
      {"Checking:Payroll", true, "Checking:Payroll"},
      {"9" + kDot + "Odd", true, "9" + kDot + "Odd"},
      {"1000" + kDot + "Savings", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(accounts_->ItemExists(Variant(c.key)), c.exists);
    if (c.exists) {
      EXPECT_EQ(accounts_->Item(Variant(c.key))->FullName(), c.found);
    }
  }
  // A numeric key is a 1-based position in load order: 3 is Receivables.
  EXPECT_EQ(accounts_->Item(Variant(int32_t{3}))->Name(), "Receivables");

  // Late bound, the caller's key variable takes the key that was used.
  std::vector<Variant> args = {Variant("1000" + kDot + "Checking")};
  Variant found = InvokeByRef(*accounts_, "Item", InvokeKind::Method, args);
  // Through the late-bound call, the caller's argument is rewritten to the key actually used,
  // "Checking", with the number removed.
  EXPECT_EQ(args[0].ToString(), "Checking");
  EXPECT_EQ(found.ToObjectAs<Account>()->Name(), "Checking");
  // None of the lookups above sent a query. The single request is still LoadChart's.
  EXPECT_EQ(Requests().size(), 1u);

  // Not loaded: the package is asked for the plain name.
  Answers({QueryRs("Account", AccountRet("Savings", "A7", "Bank", "Checking", "1020"))});
  // The account is missing locally, so the package is asked with the numbers removed from every
  // level, and the request carries requestID 1.
  ASSERT_NE(accounts_->GetByFullName("1000" + kDot + "Checking:1020" + kDot + "Savings"), nullptr);
  EXPECT_EQ(testing::Body(Requests().back()),
            "<AccountQueryRq requestID = \"1\"><FullName>Checking:Savings</FullName></AccountQueryRq>");
  (void)own;
}

TEST_F(AccountsTest, ARefusedAddIsReadDecoded) {
  auto ok = accounts_->Add({.AccountType = qbBank, .Name = "Cash"});
  auto dup = accounts_->Add({.AccountType = qbBank, .Name = "Checking"});
  auto bad = accounts_->Add({.AccountType = qbBank, .Name = "Odd", .Parent = "Cash"});
  TS().gErrorMode = false;
  Answers({Rs("AccountAddRs", "1", 0, "Status OK", AccountRet("Cash", "C1", "Bank")) +
           Rs("AccountAddRs", "2", 3100, "The name &quot;Checking&quot; is already in use.") +
           Rs("AccountAddRs", "3", 3140, "QuickBooks error message: Bad &amp; missing parent")});
  // Of three adds sent in one commit, only Cash succeeds, so Commit returns 2. The successful
  // record is marked Clean and takes the ListID from its response.
  EXPECT_EQ(accounts_->Commit(), 2);
  EXPECT_EQ(ok->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(ok->ListID(), "C1");
  // Status 3100 is turned into the name-in-use error on the Name field with the library's own
  // message. Status 3140 keeps the package's text, with &amp; decoded, under kErrRequestFailed.
  EXPECT_EQ(EntriesOf(dup->Errors()), (std::vector<ErrorEntry>{{kErrNameExists, "Name", kMsgNameExists}}));
  EXPECT_EQ(EntriesOf(bad->Errors()),
            (std::vector<ErrorEntry>{
                {kErrRequestFailed, "", "QuickBooks error message: Bad & missing parent"}}));
  // The collection also gets one commit-failed entry per failed record, keyed by that record's
  // full name.
  EXPECT_EQ(EntriesOf(accounts_->Errors()),
            (std::vector<ErrorEntry>{{kErrCommitFailed, "", kMsgCommitFailed, "Checking"},
                                     {kErrCommitFailed, "", kMsgCommitFailed, "Cash:Odd"}}));
}

TEST_F(AccountsTest, ACommitRaisesOnlyWhatItCausedItself) {
  Answers({FailedRs("AccountQueryRs", 3000, "busy", "")});
  accounts_->GetAll();
  // An error left over from the earlier query does not make an empty commit fail.
  EXPECT_EQ(accounts_->Commit(), 0);  // nothing to send, and the query's status is not this commit's
  accounts_->Add({.Name = ""});
  // A record with an empty name fails validation and nothing is sent. Because this commit caused
  // the failure itself, it raises kErrCommitErrors.
  EXPECT_RAISES(accounts_->Commit(), kErrCommitErrors, "Account", kMsgCommitErrors);
  EXPECT_EQ(Requests().size(), 1u);

  accounts_->Clear();
  // A record with no account type cannot be written. The error is recorded on the record and the
  // commit raises, with the request count still 1.
  accounts_->Add({.Name = "Typeless"});  // cannot be written: recorded on it, nothing sent
  EXPECT_RAISES(accounts_->Commit(), kErrCommitErrors, "Account", kMsgCommitErrors);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(AccountsTest, AParentLookupDuringACommitKeepsTheEntriesAlreadyMade) {
  accounts_->Add({.Name = ""});  // fails validation first
  // The parent "Elsewhere" is not loaded, so the commit first queries for it (the first queued
  // answer) before sending Sub's add.
  auto sub = accounts_->Add({.AccountType = qbBank, .Name = "Sub", .Parent = "Elsewhere"});
  TS().gErrorMode = false;
  Answers({QueryRs("Account", AccountRet("Elsewhere", "E1", "Bank")),
           Rs("AccountAddRs", "2", 0, "Status OK", AccountRet("Sub", "S1", "Bank", "Elsewhere"))});
  EXPECT_EQ(accounts_->Commit(), 1);
  // The validation entry made before the parent lookup survives that lookup. The looked-up parent
  // stays in the collection as a member.
  EXPECT_EQ(EntriesOf(accounts_->Errors()), (std::vector<ErrorEntry>{{kErrValidateFailed, "", kMsgValidateFailed}}));
  EXPECT_EQ(sub->ObjectState(), qoObjectStateClean);
  EXPECT_TRUE(accounts_->ItemExists(Variant("Elsewhere")));
}

TEST_F(AccountsTest, ASavedChartLoadsBackNewAndLinked) {
  // The fixed date becomes the saved accounts' opening-balance date, as the copy below shows with
  // 15 April 2003.
  SetTodayForTesting(Date::FromYmd(2003, 4, 15));
  LoadChart();
  ScratchFile file("accounts_chart.xml", "", false);
  EXPECT_EQ(accounts_->SaveToXml(file.Path()), 0);
  SetTodayForTesting(std::nullopt);
  XMLBLDR image;
  // Writing the add requests of images returns false, as the trailing comment says.
  EXPECT_FALSE(RecordTestAccess::AddRequests(*accounts_, image, true));  // images are written but not counted

  auto copy = std::make_shared<Accounts>();
  // A loaded chart comes back as new records: no ListID, a zero TimeCreated and state New. It
  // keeps number, balance, sublevel and the parent links.
  copy->LoadFromXml(file.Path());
  ASSERT_EQ(copy->Count(), 4);
  auto payroll = copy->ItemOf<Account>(Variant("Checking:Payroll"));
  ASSERT_NE(payroll, nullptr);
  EXPECT_EQ(payroll->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(payroll->ListID(), "");
  EXPECT_TRUE(payroll->TimeCreated().IsZero());
  EXPECT_EQ(payroll->Sublevel(), 1);
  EXPECT_EQ(payroll->Number(), "1010");
  EXPECT_EQ(payroll->Balance(), Currency::FromDouble(10));
  EXPECT_EQ(payroll->OpeningBalanceDate(), Date::FromYmd(2003, 4, 15));
  EXPECT_EQ(copy->Item(Variant("Checking"))->Children()->Count(), 1);
  EXPECT_EQ(copy->Errors()->Count(), 0);
}

}  // namespace
}  // namespace brindlet

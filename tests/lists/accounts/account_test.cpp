// The account record: its bodies, image, rules, numbered names and rolled-up balances.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/clock.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/accounts/accounts.h"
#include "tests/lists/accounts/accounts_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::AccountRet;
using testing::Body;
using testing::Element;
using testing::Entries;
using testing::Master;
using testing::QueryRs;
using testing::RaisedBy;
using testing::Written;


class AccountRecordTest : public ::testing::Test {
 protected:
  // Fixes today at 2003-04-15 so an undated opening balance gets a known date. TearDown clears it
  // so other tests see the real clock.
  void SetUp() override { SetTodayForTesting(Date::FromYmd(2003, 4, 15)); }
  void TearDown() override { SetTodayForTesting(std::nullopt); }

  // The name is stored directly through RecordTestAccess rather than a setter. A type of 0 is used
  // to build an account with no type.
  static Ref<Account> NewAccount(const std::string& name, int32_t type = qbBank) {
    auto a = std::make_shared<Account>();
    RecordTestAccess::StoreText(*a, kFieldName, name);
    a->AccountType(type);
    return a;
  }
  // Builds an account from a returned element. Records made this way are Clean and take setters as
  // an existing account would.
  static Ref<Account> Read(const std::string& ret) {
    auto a = std::make_shared<Account>();
    a->FromDom(Element(ret));
    return a;
  }
};

TEST_F(AccountRecordTest, AddBodies) {
  const std::string head = "<Name>Checking</Name><IsActive>true</IsActive>";
  struct Case {
    const char* what;
    std::function<void(Account&)> set;
    std::string body;
  };
  // Each case starts from a fresh NewAccount("Checking"), so only its own setter differs from the
  // shared head.
  const Case cases[] = {
      {"no opening balance: empty texts still written", [](Account&) {},
       head + "<AccountType>Bank</AccountType><AccountNumber></AccountNumber><BankNumber></BankNumber><Desc></Desc>"},
      {"opening balance without a date is dated today", [](Account& a) { a.OpeningBalance(Currency::FromDouble(250)); },
       head + "<AccountType>Bank</AccountType><AccountNumber></AccountNumber><BankNumber></BankNumber><Desc></Desc>"
              "<OpenBalance>250.00</OpenBalance><OpenBalanceDate>2003-04-15</OpenBalanceDate>"},
      {"opening balance with its date, every field",
       [](Account& a) {
         // Every NewOnly field may be set here because the account has not been created yet. The
         // ampersand comes out escaped as &amp;.
         a.Number("1000");
         a.BankNumber("12-34");
         a.Description("Main & payroll");
         a.OpeningBalance(Currency::FromDouble(99.5));
         a.OpeningBalanceDate(Date::FromYmd(2002, 12, 31));
         a.IsActive(false);
       },
       "<Name>Checking</Name><IsActive>false</IsActive><AccountType>Bank</AccountType><AccountNumber>1000"
       "</AccountNumber><BankNumber>12-34</BankNumber><Desc>Main &amp; payroll</Desc><OpenBalance>99.50</OpenBalance>"
       "<OpenBalanceDate>2002-12-31</OpenBalanceDate>"},
      {"negative opening balance sends neither opening element",
       [](Account& a) { a.OpeningBalance(Currency::FromDouble(-10)); },
       head + "<AccountType>Bank</AccountType><AccountNumber></AccountNumber><BankNumber></BankNumber><Desc></Desc>"},
      {"a sub-account names its parent",
       [](Account& a) { RecordTestAccess::StoreRefName(a, kFieldParent, "Assets:Current"); },
       head + "<ParentRef><FullName>Assets:Current</FullName></ParentRef><AccountType>Bank</AccountType>"
              "<AccountNumber></AccountNumber><BankNumber></BankNumber><Desc></Desc>"},
  };
  // SCOPED_TRACE names the failing case, since all cases share one EXPECT.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = NewAccount("Checking");
    c.set(*a);
    EXPECT_EQ(Written(*a, Body::Add), c.body);
  }
  // Writing the add body stores today's date in the account itself, not only in the text.
  auto dated = NewAccount("Savings");
  dated->OpeningBalance(Currency::FromDouble(1));
  Written(*dated, Body::Add);
  EXPECT_EQ(dated->OpeningBalanceDate(), Date::FromYmd(2003, 4, 15));  // the account keeps the date
  // With no opening balance the date stays zero, because WriteOpening returns before it is
  // reached.
  auto zero = NewAccount("Petty");
  Written(*zero, Body::Add);
  EXPECT_TRUE(zero->OpeningBalanceDate().IsZero());
}

// A type of 0 has no enum key, so writing it raises an object error from the type-code lookup.
TEST_F(AccountRecordTest, AnAccountWithoutATypeCannotBeWritten) {
  auto a = NewAccount("Nothing", 0);
  AutomationError e = RaisedBy([&] { Written(*a, Body::Add); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: TypeCodes");
  EXPECT_EQ(e.Description(), "Unknown Code");
}

TEST_F(AccountRecordTest, ImageStartsWithTheNameAndCarriesActiveTwice) {
  // Here the image carries OpenBalance 0.00 and the fixture's today as its date. Sublevel is 1
  // under the single-level parent Checking.
  auto a = Read(AccountRet("Payroll", "80-2", "Bank", "Checking", "1010", "12.50"));
  EXPECT_EQ(Written(*a, Body::Image),
            "<Name>Payroll</Name><IsActive>true</IsActive><ParentRef><FullName>Checking</FullName></ParentRef>"
            "<AccountType>Bank</AccountType><AccountNumber>1010</AccountNumber><BankNumber></BankNumber><Desc></Desc>"
            "<OpenBalance>0.00</OpenBalance><OpenBalanceDate>2003-04-15</OpenBalanceDate><IsActive>true</IsActive>"
            "<Sublevel>1</Sublevel><LastCheckNumber></LastCheckNumber><Balance>12.50</Balance>"
            "<TotalBalance>12.50</TotalBalance>");
  // UserData is written only once it is set, and it comes after TotalBalance at the very end.
  a->UserData(Variant("mine"));
  std::string image = Written(*a, Body::Image);
  const std::string tail = "<TotalBalance>12.50</TotalBalance><UserData>mine</UserData>";
  EXPECT_EQ(image.substr(image.size() - tail.size()), tail);
}

TEST_F(AccountRecordTest, ReadingTakesTheAccountsElements) {
  // ListID, TimeCreated, EditSequence and FullName are accepted but not checked. The empty
  // OpenBalance reads as a zero Currency.
  auto a = Read(
      "<AccountRet><ListID>80-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated><EditSequence>4</EditSequence>"
      "<Name>Prepaid</Name><FullName>Prepaid</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel>"
      "<AccountType>OtherCurrentAsset</AccountType><DetailAccountType>PrepaidExpenses</DetailAccountType>"
      "<AccountNumber>1400</AccountNumber><BankNumber>9</BankNumber><Desc>Paid ahead</Desc>"
      "<LastCheckNumber>77</LastCheckNumber><Balance>10.25</Balance><TotalBalance>12.00</TotalBalance>"
      "<OpenBalance></OpenBalance><OpenBalanceDate>2002-01-01</OpenBalanceDate></AccountRet>");
  EXPECT_EQ(a->AccountType(), qbOtherCurrentAsset);
  EXPECT_EQ(a->Number(), "1400");
  EXPECT_EQ(a->Description(), "Paid ahead");
  EXPECT_EQ(a->LastCheckNumber(), "77");
  EXPECT_EQ(a->Balance(), Currency::FromDouble(10.25));
  EXPECT_EQ(a->TotalBalance(), Currency::FromDouble(12));
  EXPECT_EQ(a->OpeningBalance(), Currency());
  EXPECT_EQ(a->OpeningBalanceDate(), Date::FromYmd(2002, 1, 1));
  EXPECT_EQ(a->ObjectState(), qoObjectStateClean);

  // Any element outside the kind's element list raises an error naming that element. An unknown
  // AccountType key such as Savings also raises.
  AutomationError unknown = RaisedBy([] { Read("<AccountRet><Name>X</Name><Currency>USD</Currency></AccountRet>"); });
  EXPECT_EQ(unknown.Source(), "Brindlet: Account");
  EXPECT_EQ(unknown.Description(), "Unknown Field: Currency");
  EXPECT_NE(RaisedBy([] { Read("<AccountRet><AccountType>Savings</AccountType></AccountRet>"); }).Number(), 0);
}

TEST_F(AccountRecordTest, OnlyTheActiveFlagAndUserDataChangeAfterCreation) {
  auto a = Read(AccountRet("Checking", "80-1", "Bank"));
  // A NewOnly setter on a read account raises, and the stored value stays empty.
  AutomationError e = RaisedBy([&] { a->Number("1000"); });
  EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
  EXPECT_EQ(e.Source(), "Account");
  EXPECT_EQ(a->Number(), "");
  for (auto set : std::initializer_list<std::function<void()>>{
           [&] { a->AccountType(qbExpense); }, [&] { a->BankNumber("1"); }, [&] { a->Description("d"); },
           [&] { a->LastCheckNumber("1"); }, [&] { a->OpeningBalance(Currency::FromDouble(1)); },
           [&] { a->OpeningBalanceDate(Date::FromYmd(2002, 1, 1)); }})
    EXPECT_EQ(RaisedBy(set).Number(), kErrFieldNotModifiable);
  // IsActive and UserData can change after creation, and the object state stays Clean afterwards.
  a->IsActive(false);
  a->UserData(Variant(int32_t{1}));
  EXPECT_FALSE(a->IsActive());
  EXPECT_EQ(a->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(RaisedBy([&] { Written(*a, Body::Modify); }).Description(), "XMLModify not supported");
}

TEST_F(AccountRecordTest, NameWithNumber) {
  auto a = NewAccount("Sales");
  EXPECT_EQ(a->NameWithNumber(), "Sales");
  a->Number("4000");
  // Once a number is set it comes first, then a separator, then the name. With no number the
  // result is just the name.
  EXPECT_EQ(a->NameWithNumber(), "4000 \xC2\xB7 Sales");
}

TEST_F(AccountRecordTest, OpeningDateTravelsAsTextLateBound) {
  auto a = NewAccount("Sales");
  // Late-bound access takes the date as text and returns it as a String variant. Unparseable text
  // raises and leaves the stored date unchanged.
  Invoke(*a, "OpeningBalanceDate", InvokeKind::Put, {Variant("2002-10-23")});
  EXPECT_EQ(a->OpeningBalanceDate(), Date::FromYmd(2002, 10, 23));
  Variant text = Invoke(*a, "OpeningBalanceDate", InvokeKind::Get);
  EXPECT_EQ(text.Type(), VariantType::String);
  EXPECT_EQ(text.ToDate(), Date::FromYmd(2002, 10, 23));
  EXPECT_NE(RaisedBy([&] { Invoke(*a, "OpeningBalanceDate", InvokeKind::Put, {Variant("soon")}); }).Number(), 0);
  EXPECT_EQ(a->OpeningBalanceDate(), Date::FromYmd(2002, 10, 23));
}

// --- With a company: rules that look up parents, numbered full names, roll-ups ----------

class AccountInCompanyTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    accounts_ = Master<Accounts>("Accounts");
  }
  // Loads a chart into the master: Checking 1000 (100) with Payroll 1010 (10, with Petty 1011
  // at 1) and Savings 1020 (5); Income 4000 (7) on its own.
  void LoadChart() {
    // One query answer holds all five accounts. Each parent is given by full name, as in
    // Checking:Payroll for Petty.
    Answers({QueryRs("Account", AccountRet("Checking", "A1", "Bank", "", "1000", "100.00") +
                                    AccountRet("Payroll", "A2", "Bank", "Checking", "1010", "10.00") +
                                    AccountRet("Petty", "A3", "Bank", "Checking:Payroll", "1011", "1.00") +
                                    AccountRet("Savings", "A4", "Bank", "Checking", "1020", "5.00") +
                                    AccountRet("Income", "A5", "Income", "", "4000", "7.00"),
                             "")});
    ASSERT_EQ(accounts_->GetAll(), 5);
  }
  // Looks a member up by its full name.
  Ref<Account> Member(const std::string& key) { return std::dynamic_pointer_cast<Account>(accounts_->Item(Variant(key))); }

  Ref<Accounts> accounts_;
};

// Every case starts from the Bank account Escrow. Entries are number|field|text joined by
// semicolons, in rule order.
TEST_F(AccountInCompanyTest, ValidationRulesInTheirOrder) {
  LoadChart();
  struct Case {
    const char* what;
    std::function<void(Account&)> set;
    std::string entries;
  };
  const Case cases[] = {
      {"all fine", [](Account& a) { RecordTestAccess::StoreRefName(a, kFieldParent, "Checking"); }, ""},
      {"three lengths, in rule order",
       [](Account& a) {
         // Each value is one over its limit: a name of 32, a number of 8 and a description of 30.
         // The bank number stays empty and passes.
         RecordTestAccess::StoreText(a, kFieldName, std::string(32, 'n'));
         a.Number("12345678");
         a.Description(std::string(30, 'd'));
       },
       "800403F5|Name|Name cannot exceed 31 characters;80040514|Number|Account number cannot exceed 7 characters;"
       "80040516|Description|Account description cannot exceed 29 characters"},
      {"bank number", [](Account& a) { a.BankNumber(std::string(26, '9')); },
       "80040515|BankNumber|Bank number cannot exceed 25 characters"},
      {"limits themselves pass",
       [](Account& a) {
         // Values exactly at the limits of 31, 7, 25 and 29 pass.
         RecordTestAccess::StoreText(a, kFieldName, std::string(31, 'n'));
         a.Number("1234567");
         a.BankNumber(std::string(25, '9'));
         a.Description(std::string(29, 'd'));
       },
       ""},
      {"parent of another type",
       [](Account& a) {
         // Income is of type Income, not Bank, so the parent entry comes before the number's
         // entry.
         RecordTestAccess::StoreRefName(a, kFieldParent, "Income");
         a.Number("12345678");
       },
       "80040517|Parent|Parent account type must be the same as childs;80040514|Number|Account number cannot exceed "
       "7 characters"},
      {"empty name", [](Account& a) { RecordTestAccess::StoreText(a, kFieldName, ""); },
       "800403F4|Name|Name cannot be null"},
  };
  // The last case shows that an empty name gives the null-name entry instead of the length entry.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = std::make_shared<Account>();
    RecordTestAccess::StoreText(*a, kFieldName, "Escrow");
    a->AccountType(qbBank);
    c.set(*a);
    EXPECT_EQ(a->Validate(), c.entries.empty());
    EXPECT_EQ(Entries(*a->Errors()), c.entries);
  }
  // Only LoadChart's query was sent, so each parent check was answered from the loaded members.
  EXPECT_TRUE(Requests().size() == 1u);  // every parent was a member
}

TEST_F(AccountInCompanyTest, AParentThePackageDoesNotKnowIsInvalid) {
  auto a = std::make_shared<Account>();
  RecordTestAccess::StoreText(*a, kFieldName, "Escrow");
  a->AccountType(qbBank);
  RecordTestAccess::StoreRefName(*a, kFieldParent, "Nowhere");
  // The parent is not a member, so it is queried by full name, and a failed answer makes the
  // parent invalid.
  Answers({testing::FailedRs("AccountQueryRs", 1, "no match")});
  EXPECT_FALSE(a->Validate());
  EXPECT_EQ(Entries(*a->Errors()), "800403F2|Parent|Invalid parent specified");
  EXPECT_EQ(testing::Body(Requests().back()),
            "<AccountQueryRq requestID = \"1\"><FullName>Nowhere</FullName></AccountQueryRq>");
}

TEST_F(AccountInCompanyTest, FullNameWithNumberFollowsThePreference) {
  LoadChart();
  // With account numbers on, each level of the full name carries its own number. Once Checking is
  // removed, Petty's chain cannot be resolved and the call raises rtInvalidCall.
  Ref<Account> petty = Member("Checking:Payroll:Petty");
  Ref<Account> checking = Member("Checking");
  testing::UseAccountNumbers(false);
  EXPECT_EQ(petty->FullNameWithNumber(), "Checking:Payroll:Petty");
  testing::UseAccountNumbers(true);
  EXPECT_EQ(checking->FullNameWithNumber(), "1000 \xC2\xB7 Checking");
  EXPECT_EQ(petty->FullNameWithNumber(), "1000 \xC2\xB7 Checking:1010 \xC2\xB7 Payroll:1011 \xC2\xB7 Petty");
  accounts_->Remove(Variant("Checking"));
  EXPECT_EQ(RaisedBy([&] { petty->FullNameWithNumber(); }).Number(), rtInvalidCall);
}

TEST_F(AccountInCompanyTest, RollUpBalancesSumsEveryLevelBelow) {
  LoadChart();
  // Checking is 100 + Payroll 10 + Petty 1 + Savings 5 = 116, and Payroll is 10 + 1 = 11. All of
  // it comes from the one loaded query.
  EXPECT_EQ(Member("Checking")->RollUpBalances(), Currency::FromDouble(116));
  EXPECT_EQ(Member("Checking:Payroll")->RollUpBalances(), Currency::FromDouble(11));
  EXPECT_EQ(Member("Income")->RollUpBalances(), Currency::FromDouble(7));
  EXPECT_EQ(Requests().size(), 1u);

  // A child dropped from the members is asked for once; one the package no longer has counts 0.
  accounts_->Remove(Variant("Checking:Savings"));
  accounts_->Remove(Variant("Checking:Payroll:Petty"));
  Answers({testing::FailedRs("AccountQueryRs", 500, "Checking:Payroll:Petty is not on file"),
           QueryRs("Account", AccountRet("Savings", "A4", "Bank", "Checking", "1020", "5.00"))});
  EXPECT_EQ(Member("Checking")->RollUpBalances(), Currency::FromDouble(115));
  EXPECT_EQ(Requests().size(), 3u);
}

}  // namespace
}  // namespace brindlet

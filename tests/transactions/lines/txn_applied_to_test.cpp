/*
 * Tests how an applied-to line for a payment is handled as data: how it is read from the package's
 * answer and written back as a saved image or as an add request, how its credits are ordered and
 * totalled, and which checks its credits face. It also tests which fields a read (Clean)
 * application still lets a caller change, and how its discount account is looked up. Most tests
 * build a bare `txnAppliedTos` list, sometimes owned by an `OwnerStandIn` that counts amount
 * changes. The account tests run inside a sample-company session because the lookup needs one.
 */
#include "brindlet/transactions/lines/txn_applied_to.h"

#include <gtest/gtest.h>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

using testing::Element;
using testing::WrittenLines;

// An application in the form the package answers it; lists parsed from it hold it as Clean, so
// later tests use it to reach the read-only paths.
constexpr const char* kAnswered =
    "<AppliedToTxnRet><TxnID>1F4-1071503372</TxnID><TxnType>Invoice</TxnType><TxnDate>2026-02-14</TxnDate>"
    "<RefNumber>1046</RefNumber><BalanceRemaining>0.00</BalanceRemaining><Amount>1180.00</Amount>"
    "<DiscountAmount>20.00</DiscountAmount><DiscountAccountRef><ListID>8000002A-1</ListID>"
    "<FullName>Purchase Discounts</FullName></DiscountAccountRef></AppliedToTxnRet>";

TEST(AppliedToTest, ReadsTheAnswerAndWritesItBackAsItsImage) {
  txnAppliedTos applications;
  // The parent type is set on the list before parsing, and the parsed application is expected to
  // take it from the list.
  RecordTestAccess::ParentTxnType(applications, qoObjectTypeReceivePayment);
  RecordTestAccess::AddFromDom(applications, Element(kAnswered));
  Ref<txnAppliedTo> a = applications.Item(1);
  EXPECT_EQ(a->TxnType(), qoObjectTypeInvoice);
  EXPECT_EQ(a->TxnID(), "1F4-1071503372");
  EXPECT_EQ(a->DiscountAccount(), "Purchase Discounts");
  // Raw currency units are ten-thousandths: 1180.00 is held as 11800000.
  EXPECT_EQ(a->Amount(), Currency::FromRaw(11800000));
  EXPECT_EQ(RecordTestAccess::ParentTxnType(*a), qoObjectTypeReceivePayment);
  // The image keeps every element as read, while the add form keeps only TxnID and the amounts and
  // renames Amount to PaymentAmount. It also drops the discount account's ListID and keeps its
  // full name.
  EXPECT_EQ(WrittenLines(applications, true),
            "<AppliedToTxnRet><TxnID>1F4-1071503372</TxnID><TxnType>Invoice</TxnType><TxnDate>2026-02-14</TxnDate>"
            "<RefNumber>1046</RefNumber><BalanceRemaining>0.00</BalanceRemaining><Amount>1180.00</Amount>"
            "<DiscountAmount>20.00</DiscountAmount><DiscountAccountRef><ListID>8000002A-1</ListID><FullName>"
            "Purchase Discounts</FullName></DiscountAccountRef></AppliedToTxnRet>");
  EXPECT_EQ(WrittenLines(applications, false),
            "<AppliedToTxnAdd><TxnID>1F4-1071503372</TxnID><PaymentAmount>1180.00</PaymentAmount>"
            "<DiscountAmount>20.00</DiscountAmount><DiscountAccountRef><FullName>Purchase Discounts</FullName>"
            "</DiscountAccountRef></AppliedToTxnAdd>");
}

TEST(AppliedToTest, AnAddedApplicationWritesItsCreditsBetweenPaymentAndDiscount) {
  testing::OwnerStandIn owner;
  txnAppliedTos applications;
  owner.Own(applications, qoObjectTypeReceivePayment);
  Ref<txnAppliedTo> a = applications.Add({.TxnID = "1F4-1", .PaymentAmount = Currency::FromRaw(1000000)});
  // Adding a line with an amount raises exactly one amount change on the owner.
  EXPECT_EQ(owner.AmountChanges(), 1);
  EXPECT_EQ(WrittenLines(*a, false),
            "<AppliedToTxnAdd><TxnID>1F4-1</TxnID><PaymentAmount>100.00</PaymentAmount>"
            "<DiscountAmount>0.00</DiscountAmount></AppliedToTxnAdd>");

  // A credit added with no arguments still writes an empty CreditTxnID and 0.00 in the add form.
  Ref<txnDetailLine> empty = a->Credits()->AddCredit();
  EXPECT_TRUE(empty->AsCredit());
  a->Credits()->AddCredit("2A0-1", Currency::FromRaw(55000));
  // Raw 55000 is 5.50, and credits leave the owner's amount-change count at the one raised by the
  // add.
  EXPECT_EQ(owner.AmountChanges(), 1) << "credits raise nothing";
  // In the add form each SetCredit is written in the order added, after PaymentAmount and before
  // DiscountAmount.
  EXPECT_EQ(WrittenLines(*a, false),
            "<AppliedToTxnAdd><TxnID>1F4-1</TxnID><PaymentAmount>100.00</PaymentAmount>"
            "<SetCredit><CreditTxnID></CreditTxnID><AppliedAmount>0.00</AppliedAmount></SetCredit>"
            "<SetCredit><CreditTxnID>2A0-1</CreditTxnID><AppliedAmount>5.50</AppliedAmount></SetCredit>"
            "<DiscountAmount>0.00</DiscountAmount></AppliedToTxnAdd>");
}

// Worked totals: Total sums only the payment amounts, 50.00 + 25.00 = 75.00. TotalDiscounts gives
// 1.00, and TotalCredits sums across every application, 10.00 + 5.50 = 15.50.
TEST(AppliedToTest, TotalsSumAmountsDiscountsAndTheCreditsOfEveryApplication) {
  txnAppliedTos applications;
  // An empty list totals zero rather than failing.
  EXPECT_EQ(applications.Total(), Currency());
  EXPECT_EQ(applications.TotalCredits(), Currency());
  Ref<txnAppliedTo> first = applications.Add({.TxnID = "1", .PaymentAmount = Currency::FromRaw(500000),
                                              .DiscountAmount = Currency::FromRaw(10000)});
  Ref<txnAppliedTo> second = applications.Add({.TxnID = "2", .PaymentAmount = Currency::FromRaw(250000)});
  first->Credits()->AddCredit("C1", Currency::FromRaw(100000));
  second->Credits()->AddCredit("C2", Currency::FromRaw(55000));
  EXPECT_EQ(applications.Total(), Currency::FromRaw(750000));
  EXPECT_EQ(applications.TotalDiscounts(), Currency::FromRaw(10000));
  EXPECT_EQ(applications.TotalCredits(), Currency::FromRaw(155000));
}

TEST(AppliedToTest, CreditsNextToACreditOfTheSameTransactionFailValidation) {
  struct Case {
    const char* ids;  // the credits' transactions, one letter each, '-' for none
    // The expected error entries, each as number|field(position)|, joined by ';'. An empty string
    // means validation passes.
    const char* errors;
  } cases[] = {
      {"AB", ""},
      {"ABA", ""},  // only neighbours are compared
      {"AAB", "800407F0|Credits(2)|"},
      {"-A", "800407F0|Credits(1)|"},  // an empty first credit repeats the empty start
      {"ABBB", "800407F0|Credits(3)|;800407F0|Credits(4)|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    txnAppliedTos applications;
    Ref<txnAppliedTo> a = applications.Add({.TxnID = "1"});
    for (const char* p = c.ids; *p; ++p) a->Credits()->AddCredit(*p == '-' ? "" : std::string(1, *p));
    // Validate returns true exactly when no error entry is expected.
    EXPECT_EQ(a->Validate(), std::string(c.errors).empty());
    EXPECT_EQ(testing::Entries(*a->Errors()), c.errors);
  }
  txnAppliedTos parsed;
  RecordTestAccess::AddFromDom(parsed, Element(kAnswered));
  parsed.Item(1)->Credits()->AddCredit("A");
  parsed.Item(1)->Credits()->AddCredit("A");
  // The parsed application is Clean, so the two neighbouring credits for A are never compared.
  EXPECT_TRUE(parsed.Item(1)->Validate()) << "a Clean application passes unchecked";
}

// A New application saved as an image has no TxnType element, writes its date and reference number
// as shown, and puts its credits after DiscountAmount. The add form puts them before it.
TEST(AppliedToTest, TheSavedImageKeepsCreditsAndANewApplicationWithoutType) {
  testing::OwnerStandIn owner;
  txnAppliedTos saved;
  owner.Own(saved, qoObjectTypeReceivePayment);
  Ref<txnAppliedTo> a = saved.Add({.TxnID = "1F4-1", .PaymentAmount = Currency::FromRaw(1000000)});
  a->Credits()->AddCredit("2A0-1", Currency::FromRaw(100000));
  a->Credits()->AddCredit("2A0-2", Currency::FromRaw(55000));
  std::string image = WrittenLines(saved, true);
  EXPECT_EQ(image,
            "<AppliedToTxnRet><TxnID>1F4-1</TxnID><TxnDate>None</TxnDate><RefNumber></RefNumber><BalanceRemaining>0.00"
            "</BalanceRemaining><Amount>100.00</Amount><DiscountAmount>0.00</DiscountAmount>"
            "<SetCredit><CreditTxnID>2A0-1</CreditTxnID><AppliedAmount>10.00</AppliedAmount></SetCredit>"
            "<SetCredit><CreditTxnID>2A0-2</CreditTxnID><AppliedAmount>5.50</AppliedAmount></SetCredit>"
            "</AppliedToTxnRet>");

  // Loading the image back, as the payment's collection does with a saved file.
  testing::OwnerStandIn second;
  txnAppliedTos loaded;
  second.Own(loaded, qoObjectTypeReceivePayment);
  RecordTestAccess::AddFromDom(loaded, Element(image));
  // Marking the loaded lines New makes them behave as added ones, so they write in the add form
  // and accept changes. Left Clean, the amount put below would be refused.
  RecordTestAccess::SetStates(loaded, qoObjectStateNew);
  Ref<txnAppliedTo> back = loaded.Item(1);
  ASSERT_EQ(back->Credits()->Count(), 2);
  EXPECT_EQ(back->Credits()->Item(2)->CreditTxnID(), "2A0-2");
  EXPECT_TRUE(back->Credits()->Item(2)->AsCredit());
  EXPECT_EQ(back->Credits()->Item(2)->ObjectState(), qoObjectStateNew);
  // The credits read back from the image total 10.00 + 5.50 = 15.50.
  EXPECT_EQ(loaded.TotalCredits(), Currency::FromRaw(155000));
  EXPECT_EQ(WrittenLines(loaded, false),
            "<AppliedToTxnAdd><TxnID>1F4-1</TxnID><PaymentAmount>100.00</PaymentAmount>"
            "<SetCredit><CreditTxnID>2A0-1</CreditTxnID><AppliedAmount>10.00</AppliedAmount></SetCredit>"
            "<SetCredit><CreditTxnID>2A0-2</CreditTxnID><AppliedAmount>5.50</AppliedAmount></SetCredit>"
            "<DiscountAmount>0.00</DiscountAmount></AppliedToTxnAdd>");
  // Set New again, the loaded application reaches its payment and the list takes lines.
  back->Amount(Currency::FromRaw(900000));
  loaded.Add({.TxnID = "1F4-2"});
  // The amount put on the loaded application and the new line each reach the second owner, which
  // gives two changes.
  EXPECT_EQ(second.AmountChanges(), 2);
}

// On a Clean application, TxnID, DiscountAmount and RefNumber puts succeed and leave it Clean.
// Amount accepts only its current value and refuses any other.
TEST(AppliedToTest, PutsOtherThanAmountAndDiscountAccountWorkInEveryState) {
  txnAppliedTos applications;
  RecordTestAccess::AddFromDom(applications, Element(kAnswered));
  Ref<txnAppliedTo> a = applications.Item(1);
  a->TxnID("X");
  a->DiscountAmount(Currency::FromRaw(1));
  a->RefNumber("R");
  EXPECT_EQ(a->ObjectState(), qoObjectStateClean);
  a->Amount(a->Amount());
  EXPECT_AUTOMATION_ERROR(a->Amount(Currency()), kErrFieldNotModifiable, "txnAppliedTo",
                          testing::FiledRefusal("field \"Amount\""));
  a->DiscountAccount("");  // leaves the account without a lookup
  // The account read from the answer is unchanged by the empty put.
  EXPECT_EQ(a->DiscountAccount(), "Purchase Discounts");
}

class AppliedToAccountTest : public testing::SampleCompanyTest {};

// Income and expense accounts are accepted. A bank account, the account named in the answer, and
// an unknown name are refused with their own numbers.
TEST_F(AppliedToAccountTest, TheDiscountAccountMustTakeIncomeOrExpense) {
  InSession([] {
    testing::OwnerStandIn owner;
    txnAppliedTos applications;
    owner.Own(applications, qoObjectTypeReceivePayment);
    // A refusal names the field and the account.
    auto named = [](const char* message, const char* account) {
      // Produces, for example, `Invalid... (field "DiscountAccount", name "Nowhere")` from the
      // shared message text.
      return std::string(message) + " (field \"DiscountAccount\", name \"" + account + "\")";
    };
    struct Case {
      const char* account;
      int32_t number;  // 0: accepted
      std::string message;
    } cases[] = {
        {"Job Expenses", 0, ""},
        {"Construction Income", 0, ""},
        {"Interest Expense", 0, ""},
        {"Finance Charge Income", 0, ""},
        {"Checking", kErrDiscountAccountType, named(kMsgDiscountAccountType, "Checking")},
        {"Purchase Discounts", kErrDiscountAccountType, named(kMsgDiscountAccountType, "Purchase Discounts")},
        {"Nowhere", kErrInvalidTxnAccount, named(kMsgInvalidAccount, "Nowhere")},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.account);
      const int32_t before = applications.Count();
      const int events = owner.AmountChanges();
      if (c.number == 0) {
        Ref<txnAppliedTo> a = applications.Add({.TxnID = "T", .DiscountAccount = c.account});
        EXPECT_EQ(a->DiscountAccount(), c.account);
        EXPECT_EQ(applications.Count(), before + 1);
        continue;
      }
      // The refused add carries a payment amount, yet it must leave both the list's count and the
      // owner's change count untouched.
      EXPECT_AUTOMATION_ERROR(applications.Add({.TxnID = "T", .PaymentAmount = Currency::FromRaw(10000),
                                                .DiscountAccount = c.account}),
                              c.number, "Brindlet:txnAppliedTo", c.message);
      EXPECT_EQ(applications.Count(), before);
      EXPECT_EQ(owner.AmountChanges(), events);
    }

    // A Clean application reports a wrong account before it refuses the change.
    RecordTestAccess::AddFromDom(applications, Element(kAnswered));
    // The parsed application is the last one in the list and is Clean. It checks the account
    // first, so bad names get lookup errors and only a valid name reaches the not-modifiable
    // refusal.
    Ref<txnAppliedTo> parsed = applications.Item(applications.Count());
    EXPECT_AUTOMATION_ERROR(parsed->DiscountAccount("Nowhere"), kErrInvalidTxnAccount, "Brindlet:txnAppliedTo",
                            named(kMsgInvalidAccount, "Nowhere"));
    EXPECT_AUTOMATION_ERROR(parsed->DiscountAccount("Checking"), kErrDiscountAccountType, "Brindlet:txnAppliedTo",
                            named(kMsgDiscountAccountType, "Checking"));
    EXPECT_AUTOMATION_ERROR(parsed->DiscountAccount("Job Expenses"), kErrFieldNotModifiable, "txnAppliedTo",
                            testing::FiledRefusal("field \"DiscountAccount\""));
  });
}

}  // namespace
}  // namespace brindlet

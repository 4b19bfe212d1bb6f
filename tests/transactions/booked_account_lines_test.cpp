// What a transaction shows before it is sent is what the package books, for the lines that charge
// an amount straight to an account: the expense lines of every vendor and bank kind and the lines
// of a journal entry. A caller's amount with a third or fourth decimal (10.005, a third of 100)
// is the figure the package takes in cents, so the lines, the totals, the saved file and the
// journal's balance rule all work with those cents.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;

const char* kAllied = "Allied Lumber Supply";
const char* kRental = "Job Expenses:Equipment Rental";

// The lines' amounts and the total as text, every decimal shown, so that a figure between cents
// stands out.
std::string Shown(txnExpenseLines& lines, Currency total) {
  std::string out;
  for (int32_t i = 1; i <= lines.Count(); ++i) out += DecimalToXml(lines.Item(i)->Amount()) + " ";
  return out + "total " + DecimalToXml(total);
}

// A new record's expense lines, and what it shows.
struct Added {
  Ref<txnExpenseLines> lines;
  std::function<std::string()> shown;
};

struct KindCase {
  const char* word;
  // Adds a record of the kind to the company's master.
  std::function<Added(Company&)> add;
  std::function<Ref<TxnCollection>(Company&)> master;
};

// The total may be a member of a base the kinds share (a check's Amount is its bank
// transaction's), so its class is deduced apart from the record's.
template <class R, class Owner>
Added ShownBy(Ref<R> record, Currency (Owner::*total)() const) {
  return {record->ExpenseLines(), [record, total] { return Shown(*record->ExpenseLines(), ((*record).*total)()); }};
}

std::vector<KindCase> Kinds() {
  return {
      {"Bill", [](Company& c) { return ShownBy(c.Bills()->Add({.Vendor = kAllied}), &Bill::AmountDue); },
       [](Company& c) { return Ref<TxnCollection>(c.Bills()); }},
      {"VendorCredit",
       [](Company& c) { return ShownBy(c.VendorCredits()->Add({.Vendor = kAllied}), &VendorCredit::Amount); },
       [](Company& c) { return Ref<TxnCollection>(c.VendorCredits()); }},
      {"Check",
       [](Company& c) {
         return ShownBy(c.Checks()->Add({.Account = "Checking", .PayeeEntity = kAllied}), &Check::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.Checks()); }},
      {"CreditCardCharge",
       [](Company& c) {
         return ShownBy(c.CreditCardCharges()->Add({.Account = "Company Visa", .PayeeEntity = kAllied}),
                        &CreditCardCharge::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.CreditCardCharges()); }},
      {"CreditCardCredit",
       [](Company& c) {
         return ShownBy(c.CreditCardCredits()->Add({.Account = "Company Visa", .PayeeEntity = kAllied}),
                        &CreditCardCredit::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.CreditCardCredits()); }},
  };
}

struct Split {
  const char* what;
  std::vector<Currency> amounts;
  const char* shown;  // as the package books it
};

const std::vector<Split> kSplits = {
    {"two lines of 10.005", {C(10.005), C(10.005)}, "10.01 10.01 total 20.02"},
    {"100 split three ways", {C(100.0 / 3), C(100.0 / 3), C(100.0 / 3)}, "33.33 33.33 33.33 total 99.99"},
};

class BookedAccountLinesTest : public testing::SalesTest {};

TEST_F(BookedAccountLinesTest, ExpenseLinesShowBeforeTheCommitWhatIsBooked) {
  for (const KindCase& k : Kinds()) {
    for (const Split& s : kSplits) {
      SCOPED_TRACE(std::string(k.word) + ", " + s.what);
      Connected([&](Company& company) {
        const auto [lines, shown] = k.add(company);
        // Early and late bound alike.
        lines->Add({.Account = kRental, .Amount = s.amounts[0]});
        for (size_t i = 1; i < s.amounts.size(); ++i)
          Invoke(*lines, "Add", InvokeKind::Method, {Variant(kRental), Variant(s.amounts[i])});
        const std::string before = shown();
        EXPECT_EQ(before, s.shown);
        Ref<TxnCollection> master = k.master(company);
        ASSERT_EQ(master->Commit(), 0) << Entries(*master->Errors());
        EXPECT_EQ(shown(), before);  // as read back from the package's answer
      });
    }
  }
}

// A bill saved with such lines and read back shows what it showed, and its file holds the
// total its lines come to.
TEST_F(BookedAccountLinesTest, ASavedBillReadBackShowsTheSameFigures) {
  Connected([&](Company& company) {
    Ref<Bill> bill = company.Bills()->Add({.Vendor = kAllied});
    for (int i = 0; i < 2; ++i) bill->ExpenseLines()->Add({.Account = kRental, .Amount = C(10.005)});
    const std::string before = Shown(*bill->ExpenseLines(), bill->AmountDue());
    testing::TempFile file("booked_account_lines_bills.xml", "", false);
    ASSERT_EQ(company.Bills()->SaveToXml(file.Path()), 0);
    Bills loaded;
    loaded.LoadFromXml(file.Path());
    ASSERT_EQ(loaded.Count(), 1);
    Ref<Bill> read = loaded.Item(1);
    EXPECT_EQ(Shown(*read->ExpenseLines(), read->AmountDue()), before);
  });
}

// The balance rule compares what the package compares: the lines in cents. Debits of 10.005 and
// 10.005 are 20.02, which a credit of 20.02 balances and one of 20.01 does not.
TEST_F(BookedAccountLinesTest, AJournalEntryBalancesInTheCentsItIsBookedIn) {
  struct Case {
    const char* what;
    double credit;
    const char* errors;
    double remaining;
  } cases[] = {
      {"a credit of 20.02", 20.02, "", 0},
      {"a credit of 20.01", 20.01, "80040709|Lines|Journal lines do not balance", 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connected([&](Company& company) {
      Ref<JournalEntries> entries = company.JournalEntries();
      Ref<JournalEntry> entry = entries->Add({.RefNumber = "JE-30"});
      for (int i = 0; i < 2; ++i)
        entry->Lines()->Add({.Account = "Interest Expense", .Amount = C(10.005), .IsDebit = true});
      Ref<JournalEntryLine> credit = entry->Lines()->Add({.Account = "Checking", .IsDebit = false});
      Invoke(*credit, "Amount", InvokeKind::Put, {Variant(C(c.credit))});
      EXPECT_EQ(entry->Lines()->Item(1)->Amount(), C(10.01));
      EXPECT_EQ(entry->RemainingAmount(), C(c.remaining));
      EXPECT_EQ(entry->Validate(), !*c.errors);
      EXPECT_EQ(Entries(*entry->Errors()), c.errors);

      TS().gErrorMode = false;
      const int32_t errors = entries->Commit();
      if (*c.errors) {
        // Refused here, as the package would refuse it: nothing is sent.
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(entry->ObjectState(), qoObjectStateNew);
        return;
      }
      ASSERT_EQ(errors, 0) << Entries(*entries->Errors()) << Entries(*entry->Errors());
      EXPECT_EQ(entry->ObjectState(), qoObjectStateClean);
      Ref<JournalEntryLines> booked = entry->Lines();
      ASSERT_EQ(booked->Count(), 3);
      for (int32_t i = 1; i <= 2; ++i) EXPECT_EQ(booked->Item(i)->Amount(), C(10.01));
      EXPECT_EQ(entry->RemainingAmount(), Currency());
    });
  }
}

}  // namespace
}  // namespace brindlet

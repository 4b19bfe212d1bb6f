// The expense lines as each of their five owners validates them: a line that carries an amount
// is in use whether or not it names an account, so it is never trimmed away with its amount.

#include <gtest/gtest.h>

#include <functional>

#include "brindlet/transactions/banking/bank_txns.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;

class ExpenseOwnersTest : public testing::SalesTest {};

const char* kRental = "Job Expenses:Equipment Rental";

struct Owner {
  const char* word;
  std::function<Ref<TxnRecord>(Company&)> add;  // a record that passes but for its lines
  std::function<Ref<txnExpenseLines>(TxnRecord&)> lines;
};

template <class R>
std::function<Ref<txnExpenseLines>(TxnRecord&)> LinesOf() {
  return [](TxnRecord& r) { return static_cast<R&>(r).ExpenseLines(); };
}

std::vector<Owner> Owners() {
  const char* vendor = "Allied Lumber Supply";
  return {
      {"Bill", [=](Company& c) -> Ref<TxnRecord> { return c.Bills()->Add({.Vendor = vendor}); }, LinesOf<Bill>()},
      {"VendorCredit", [=](Company& c) -> Ref<TxnRecord> { return c.VendorCredits()->Add({.Vendor = vendor}); },
       LinesOf<VendorCredit>()},
      {"Check",
       [](Company& c) -> Ref<TxnRecord> { return c.Checks()->Add({.Account = "Checking", .IsToBePrinted = false}); },
       LinesOf<BankTxn>()},
      {"CreditCardCharge",
       [](Company& c) -> Ref<TxnRecord> { return c.CreditCardCharges()->Add({.Account = "Company Visa"}); },
       LinesOf<BankTxn>()},
      {"CreditCardCredit",
       [](Company& c) -> Ref<TxnRecord> { return c.CreditCardCredits()->Add({.Account = "Company Visa"}); },
       LinesOf<BankTxn>()},
  };
}

TEST_F(ExpenseOwnersTest, AnAmountWithoutAnAccountStaysAndFails) {
  Connected([&](Company& company) {
    for (const Owner& o : Owners()) {
      SCOPED_TRACE(o.word);
      Ref<TxnRecord> record = o.add(company);
      Ref<txnExpenseLines> lines = o.lines(*record);
      lines->Add({.Account = kRental, .Amount = C(10)});
      Ref<txnExpenseLine> unaccounted = lines->Add({.Amount = C(25)});
      lines->Add();  // a blank line behind it still goes
      EXPECT_FALSE(record->Validate());
      EXPECT_EQ(Entries(*record->Errors()),
                "800403F3|ExpenseLines(2)|Indicated object failed validation.  Check object's errors for details.");
      EXPECT_EQ(Entries(*unaccounted->Errors()), "800403F6|Account|Invalid account specified");
      EXPECT_EQ(lines->Count(), 2);
      EXPECT_EQ(lines->Total(), C(35));

      // Given its account, the line passes and the record with it.
      Ref<TxnRecord> fixed = o.add(company);
      o.lines(*fixed)->Add({.Account = kRental, .Amount = C(25)});
      EXPECT_TRUE(fixed->Validate()) << Entries(*fixed->Errors());
    }
  });
}

}  // namespace
}  // namespace brindlet

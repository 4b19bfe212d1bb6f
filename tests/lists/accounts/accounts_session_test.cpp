// The account, term, tax-code and method lists against the package stand-in and its sample
// company: what a caller of a live session sees.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/methods/payment_methods.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_codes.h"
#include "brindlet/lists/methods/ship_methods.h"
#include "brindlet/lists/terms/terms.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

using testing::OnFreshThread;

// Separator placed between an account number and its name in numbered keys. The tests build keys
// such as "1000" + kDot + "Checking" from it, the same form the chart's lookups accept.
const std::string kDot = " \xC2\xB7 ";

// Each test body runs inside Connected, so the company and every collection it hands out belong to
// the connection opened for that test.
class AccountListsSessionTest : public testing::SimulatorTest {
 protected:
  // Runs f on a fresh thread connected to the sample company.
  void Connected(const std::function<void(Company&)>& f) {
    OnFreshThread([&] {
      auto c = std::make_shared<QBConnection>();
      c->Connect("", "Brindlet test", 0);
      // Package().ClearRecords() runs after Connect, so whatever it clears is emptied after the
      // connect's own traffic rather than before it.
      Package().ClearRecords();
      f(*c->Company());
    });
  }
  template <class T>
  static Ref<T> Master(Company& company, const char* name) {
    // dynamic_pointer_cast yields null when the named collection is not a T, which is why the
    // tests assert on the result before using it.
    return std::dynamic_pointer_cast<T>(company.Collection(name));
  }
  static int32_t FirstErrorNumber(const Ref<qcErrors>& errors) {
    // Errors are indexed from 1. An empty collection gives 0, a value no expected error number
    // takes, so the check fails rather than reading past the end.
    return errors->Count() ? errors->Item(Variant(int32_t{1}))->Number() : 0;
  }
};

TEST_F(AccountListsSessionTest, TheChartReadsWithNumbersAndRolledUpBalances) {
  Connected([&](Company& company) {
    auto accounts = Master<Accounts>(company, "Accounts");
    ASSERT_TRUE(accounts);
    // Only a lower bound is asserted on the size of the sample chart.
    EXPECT_GT(accounts->GetAll(), 20);
    // A numbered key reaches the same member as its plain name: "1000" + kDot + "Checking" finds
    // Checking.
    auto checking = accounts->ItemOf<Account>(Variant("1000" + kDot + "Checking"));
    ASSERT_TRUE(checking);
    EXPECT_EQ(checking->Children()->Count(), 2);
    // The balance rolled up from the local children must match the TotalBalance the package
    // reported for Checking.
    EXPECT_EQ(checking->RollUpBalances(), checking->TotalBalance());
    auto petty = accounts->ItemOf<Account>(Variant("Checking:Petty Cash"));
    ASSERT_TRUE(petty);
    EXPECT_EQ(petty->FullNameWithNumber(), "1000" + kDot + "Checking:1020" + kDot + "Petty Cash");
    EXPECT_EQ(company.DefaultARAccount(), "Accounts Receivable");

    // This is a separate collection, not the company's master. Each by-type query returns the
    // count of records read, so MaxReturned 2 caps the four banks at 2.
    auto banks = std::make_shared<Accounts>();
    EXPECT_EQ(banks->GetByAccountType(qbBank), 4);
    EXPECT_EQ(banks->GetByAccountType(qbBank, {.MaxReturned = 2}), 2);
    EXPECT_EQ(banks->GetByAccountType(qbEquity), 1);
  });
}

TEST_F(AccountListsSessionTest, ANewSubAccountWithAnOpeningBalanceReachesThePackage) {
  Connected([&](Company& company) {
    auto accounts = Master<Accounts>(company, "Accounts");
    accounts->GetAll();
    // The subaccount goes below Checking with an opening balance, so a later read shows the
    // balance in the parent's total.
    auto escrow = accounts->Add({.AccountType = qbBank, .Name = "Escrow", .Parent = "Checking", .Number = "1030",
                                 .OpeningBalance = Currency::FromDouble(500)});
    // An expense account below a bank parent is what the package refuses in this test.
    auto wrongType = accounts->Add({.AccountType = qbExpense, .Name = "Fees", .Parent = "Checking"});
    // With gErrorMode off, Commit reports failures as a count and on the record's Errors instead
    // of raising. The last test sets it back on to see the throwing form.
    TS().gErrorMode = false;
    EXPECT_EQ(accounts->Commit(escrow), 0);
    EXPECT_EQ(escrow->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(escrow->ListID().empty());
    EXPECT_EQ(escrow->Balance(), Currency::FromDouble(500));
    EXPECT_EQ(accounts->Commit(wrongType), 1);
    EXPECT_EQ(FirstErrorNumber(wrongType->Errors()), ObjectError(0x80040517));

    auto fresh = std::make_shared<Accounts>();
    fresh->GetAll();
    // Rereading into a new collection shows the package's own figures. Checking's total and
    // rolled-up balance both reach 15550, which is the earlier 15050 plus the escrow's 500.
    EXPECT_EQ(fresh->ItemOf<Account>(Variant("Checking"))->TotalBalance(), Currency::FromDouble(15550));
    EXPECT_EQ(fresh->ItemOf<Account>(Variant("Checking"))->RollUpBalances(), Currency::FromDouble(15550));
  });
}

TEST_F(AccountListsSessionTest, TermsOfBothKindsComeInOneQueryAndShareOneNameSpace) {
  Connected([&](Company& company) {
    auto terms = Master<Terms>(company, "Terms");
    // Standard and date-driven terms come back together: six records from a single GetAll.
    EXPECT_EQ(terms->GetAll(), 6);
    auto monthly = terms->ItemOf<DateDrivenTerm>(Variant("15th of month"));
    ASSERT_TRUE(monthly);
    // Under a "15th of month" term, an invoice dated 3 October falls due on 15 October of the same
    // month.
    EXPECT_EQ(monthly->CalculateDueDate(Date::FromYmd(2002, 10, 3)), Date::FromYmd(2002, 10, 15));
    EXPECT_EQ(terms->GetActive(qbDateDrivenTerms), 2);

    terms->AddStandard({.Name = "Net 60", .DueDays = 60});
    terms->AddDateDriven({.Name = "Net 30", .DayOfMonthDue = 1});  // a standard term has that name
    TS().gErrorMode = false;
    // Only the duplicate name fails, so Net 60 is committed and the count of failures is 1.
    EXPECT_EQ(terms->Commit(), 1);
    EXPECT_EQ(terms->Item(Variant("Net 60"))->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(FirstErrorNumber(terms->Item(Variant("Net 30"))->Errors()), kErrNameExists);

    std::string id = terms->Item(Variant("Net 60"))->ListID();
    EXPECT_EQ(terms->Delete(id, qbStandardTerms), 0);
    EXPECT_FALSE(terms->ItemExists(Variant("Net 60")));
    // After Net 60 is deleted, two standard terms still start with "Net".
    EXPECT_EQ(terms->GetByNameMatch("Net", qbMatchStartsWith, qbStandardTerms), 2);
  });
}

TEST_F(AccountListsSessionTest, CodesAndMethodsAreAddedQueriedAndDeleted) {
  Connected([&](Company& company) {
    auto codes = Master<SalesTaxCodes>(company, "SalesTaxCodes");
    EXPECT_EQ(codes->GetAll(), 3);
    EXPECT_TRUE(codes->ItemOf<SalesTaxCode>(Variant("Tax"))->IsTaxable());
    codes->Add({.Name = "Gov", .Description = "Government"});
    // A new code with a name and description commits with no failures.
    EXPECT_EQ(codes->Commit(), 0);

    auto ships = Master<ShipMethods>(company, "ShipMethods");
    ships->Add({.Name = "UPS"});
    TS().gErrorMode = false;
    EXPECT_EQ(ships->Commit(), 1);
    // UPS is already in the sample company, so the add is refused with kErrNameExists on the
    // record.
    EXPECT_EQ(FirstErrorNumber(ships->Item(Variant("UPS"))->Errors()), kErrNameExists);
    // Clear drops the refused UPS from the collection, so the next Commit sends only Drone and
    // returns 0.
    ships->Clear();
    auto drone = ships->Add({.Name = "Drone"});
    EXPECT_EQ(ships->Commit(), 0);
    EXPECT_EQ(ships->Delete(drone->ListID()), 0);
    // Delete also removes the member locally: Drone was the only member after Clear, so the count
    // falls to 0 before GetAll reloads three methods.
    EXPECT_EQ(ships->Count(), 0);
    EXPECT_EQ(ships->GetAll(), 3);

    auto payments = Master<PaymentMethods>(company, "PaymentMethods");
    EXPECT_EQ(payments->GetByNameRange("C", "D"), 2);  // Cash, Check
    // With the error mode on, a failed delete throws an AutomationError. It names the record class
    // as its source instead of returning a count.
    TS().gErrorMode = true;
    try {
      payments->Delete("8000FFFF-1");
      ADD_FAILURE() << "a delete of an unknown identifier succeeded";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), kErrDeleteFailed);
      EXPECT_EQ(e.Source(), "PaymentMethod");
    }
  });
}

}  // namespace
}  // namespace brindlet

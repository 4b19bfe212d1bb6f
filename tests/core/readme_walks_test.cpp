// The README's two walks through the transactions, a sale and a purchase, run against the
// stand-in package as a program of a user's own runs them: what they print and what the company
// holds afterwards are what the README says they are. The walks are the README's own text
// (tests/core/readme_code_test.cpp finds them there), compiled with the examples' flags.
#include <brindlet/brindlet.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "tests/core/session_test_support.h"
#include "tests/support/printed.h"

namespace brindlet {
namespace {

using testing::Printed;

void SalesWalk() {
  // README sales walk begins
  auto globals = BrindletGlobals::Instance();  // connected, as above
  Ref<Invoices> invoices = globals->Invoices();
  Ref<Invoice> invoice =
      invoices->Add({.Customer = "Fenwick, Ruth", .RefNumber = "2044", .TxnDate = Date::FromYmd(2026, 3, 2)});
  invoice->Terms("Net 30");  // due 2026-04-01
  invoice->ItemLines()->Add({.Item = "Labor:Framing", .Quantity = Currency::FromDouble(6)});     // 60.00 an hour
  invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = Currency::FromDouble(48)});  // 4.25, taxed
  invoices->Commit();  // raises when the package refuses it (ErrorMode true)
  std::cout << "invoice 2044: " << AmountToXml(invoice->Subtotal() + invoice->SalesTaxTotal()) << "\n";

  Ref<CreditMemos> memos = globals->CreditMemos();
  Ref<CreditMemo> memo = memos->Add({.Customer = "Fenwick, Ruth", .RefNumber = "CM-2044"});
  memo->ItemLines()->Add({.Item = "Labor:Framing"});  // an hour not worked: no quantity is one unit
  memos->Commit();

  Ref<ReceivePayments> payments = globals->ReceivePayments();
  Ref<ReceivePayment> payment =
      payments->Add({.Customer = "Fenwick, Ruth", .RefNumber = "5521", .Total = Currency::FromDouble(400)});
  payment->AppliedToTxns()
      ->Add({.TxnID = invoice->TxnID(), .PaymentAmount = payment->Total()})
      ->Credits()
      ->AddCredit(memo->TxnID(), memo->Total());  // the memo's credit goes to the same invoice
  payments->Commit();

  auto open = std::make_shared<Invoices>();  // any collection queries; only the master adds
  open->GetByEntity({"Fenwick, Ruth"}, true, TxnQueryArgs{.PaidStatus = qbPaidStatusNotPaidOnly});
  for (const auto& inv : *open)  // each a Ref<Invoice>
    std::cout << inv->RefNumber() << " due " << DateToXml(inv->DueDate()) << " owes "
              << AmountToXml(inv->BalanceRemaining()) << "\n";
  // README sales walk ends
}

void PurchaseWalk() {
  // README purchase walk begins
  auto globals = BrindletGlobals::Instance();
  Ref<Bills> bills = globals->Bills();
  Ref<Bill> bill = bills->Add({.Vendor = "Keller Concrete & Masonry", .TxnDate = Date::FromYmd(2026, 3, 2),
                               .Terms = "Net 15", .RefNumber = "K-1180"});  // due 2026-03-17
  bill->ExpenseLines()->Add({.Account = "Job Expenses:Subcontractors", .Amount = Currency::FromDouble(1850)});
  bills->Commit();

  // No bill payment kind: a check pays the vendor, its expense line on Accounts Payable.
  Ref<Checks> checks = globals->Checks();
  Ref<Check> check = checks->Add({.Account = "Checking", .PayeeEntity = "Keller Concrete & Masonry",
                                  .TxnDate = Date::FromYmd(2026, 3, 16), .RefNumber = "3107",
                                  .IsToBePrinted = false});  // numbered: written, not to be printed
  check->ExpenseLines()->Add({.Account = "Accounts Payable", .Amount = bill->AmountDue(), .Memo = "Bill K-1180"});
  checks->Commit();

  auto vendors = std::make_shared<Vendors>();  // asked afresh: the master keeps what it read before
  vendors->GetByFullName("Keller Concrete & Masonry");
  std::cout << "owed to Keller: " << AmountToXml(vendors->Item(1)->Balance()) << "\n";
  // README purchase walk ends
}

class ReadmeWalksTest : public testing::SimulatorTest {
 protected:
  // Runs f on a fresh thread connected to the stand-in's sample company.
  static void Connected(const std::function<void()>& f) {
    testing::OnFreshThread([&] {
      BrindletGlobals::Instance()->QBConnect("", "README walks", qbOpenModeDontCare);
      f();
    });
  }
};

// The invoice of 6 hours (360.00) and 48 studs (204.00, taxed at 5.75%: 11.73) comes to 575.73;
// 400.00 paid and the memo's 60.00 leave 115.73 open, and it is the customer's one open invoice.
TEST_F(ReadmeWalksTest, TheSalesWalkLeavesTheInvoiceOpenByWhatThePaymentAndCreditLeft) {
  Connected([] {
    EXPECT_EQ(Printed(SalesWalk), "invoice 2044: 575.73\n2044 due 2026-04-01 owes 115.73\n");

    Invoices invoices;
    ASSERT_EQ(invoices.GetByRefNumber("2044", "2044"), 1);
    Ref<Invoice> invoice = invoices.Item(1);
    EXPECT_EQ(AmountToXml(invoice->AppliedAmount()), "-460.00");
    EXPECT_EQ(AmountToXml(invoice->BalanceRemaining()), "115.73");

    // What a credit memo has left to apply: its total less what its linked transactions took.
    CreditMemos memos;
    memos.IncludeLinkedTxns(true);
    ASSERT_EQ(memos.GetByRefNumber("CM-2044", "CM-2044"), 1);
    Ref<CreditMemo> memo = memos.Item(1);
    Currency left = memo->Total();
    for (int32_t i = 1; i <= memo->LinkedTxns()->Count(); ++i) left += memo->LinkedTxns()->Item(i)->Amount();
    EXPECT_EQ(AmountToXml(memo->Total()), "60.00");
    EXPECT_EQ(memo->LinkedTxns()->Count(), 1);
    EXPECT_EQ(AmountToXml(left), "0.00");

    // An invoice without terms is due on its date, shown so before the commit and booked so.
    Ref<Invoice> untermed =
        BrindletGlobals::Instance()->Invoices()->Add({.Customer = "Delgado Family Dental", .RefNumber = "2045",
                                                      .TxnDate = Date::FromYmd(2026, 3, 9)});
    untermed->ItemLines()->Add({.Item = "Design Consultation"});
    EXPECT_EQ(DateToXml(untermed->DueDate()), "2026-03-09");
    BrindletGlobals::Instance()->Invoices()->Commit();
    EXPECT_EQ(DateToXml(untermed->DueDate()), "2026-03-09");
  });
}

// The bill raises what the company owes Keller and its payables by 1,850.00; the check takes
// both back down, and the bill, which nothing links the check to, still shows itself open.
TEST_F(ReadmeWalksTest, ThePurchaseWalksCheckPaysTheVendorWhatTheBillOwes) {
  Connected([] {
    EXPECT_EQ(Printed(PurchaseWalk), "owed to Keller: 0.00\n");

    Bills bills;
    ASSERT_EQ(bills.GetByRefNumber("K-1180", "K-1180"), 1);
    EXPECT_EQ(DateToXml(bills.Item(1)->DueDate()), "2026-03-17");
    EXPECT_EQ(AmountToXml(bills.Item(1)->OpenAmount()), "1850.00");
    Accounts accounts;
    accounts.GetByFullName("Accounts Payable");
    EXPECT_EQ(AmountToXml(accounts.Item(1)->Balance()), "4600.52");
  });
}

// A processor that hands each message to the stand-in and, once told, loses the answer: the
// package did what the message asked, and the program hears only that the call failed.
class AnswerLosingProcessor : public simulator::SimulatedProcessor {
 public:
  static inline std::atomic<bool> loseNext{false};
  std::string ProcessRequest(const std::string& ticket, const std::string& request) override {
    std::string answer = SimulatedProcessor::ProcessRequest(ticket, request);
    if (loseNext.exchange(false)) throw AutomationError(simulator::kErrNotConnected, "QBXMLRP", "connection lost");
    return answer;
  }
};

class LostAnswerTest : public ReadmeWalksTest {
 protected:
  void TearDown() override {
    simulator::Install();
    ReadmeWalksTest::TearDown();
  }
};

// After a commit whose answer was lost, the record is still New and a plain second commit would
// send it again; the package, asked by reference number, says it filed it, and the program takes
// it out of the master instead, so that the invoice is filed once.
TEST_F(LostAnswerTest, AfterAFailedCommitTheProgramAsksThePackageWhatWasFiledBeforeSendingAgain) {
  ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, "QBXMLRP.RequestProcessor",
                                          [] { return std::make_shared<AnswerLosingProcessor>(); });
  Connected([] {
    Ref<Invoices> invoices = BrindletGlobals::Instance()->Invoices();
    Ref<Invoice> invoice = invoices->Add({.Customer = "Fenwick, Ruth", .RefNumber = "2046"});
    invoice->ItemLines()->Add({.Item = "Design Consultation"});
    AnswerLosingProcessor::loseNext = true;
    EXPECT_NE(testing::RaisedBy([&] { invoices->Commit(); }).Number(), 0);
    EXPECT_EQ(invoice->ObjectState(), qoObjectStateNew);

    Invoices asked;
    ASSERT_EQ(asked.GetByRefNumber("2046", "2046"), 1);
    invoices->Remove(1);
    Package().ClearRecords();
    EXPECT_EQ(invoices->Commit(), 0);
    EXPECT_EQ(RequestsHolding("InvoiceAddRq"), 0);
    EXPECT_EQ(asked.GetByRefNumber("2046", "2046"), 1);
  });
}

}  // namespace
}  // namespace brindlet

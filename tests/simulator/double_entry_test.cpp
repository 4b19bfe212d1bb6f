// The stand-in's books as a program sees them through the library: one transaction of every kind
// committed to a company whose books balance, then the chart of accounts read back. Every line
// posts to its account and every transaction's counterpart takes the other side, so each
// affected account moves by what double entry says and the debits still equal the credits;
// voids and deletes take every posting back, and a transaction that others stand on (a paid
// invoice, an applied credit, a paid bill) is neither deleted nor voided while they do.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/raised_error.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;
using testing::RaisedBy;

const char* kJonah = "Carver, Jonah";
const char* kAllied = "Allied Lumber Supply";
const char* kKeller = "Keller Concrete & Masonry";
const char* kKitchen = "Carver, Jonah:Kitchen Remodel";
const char* kFenwick = "Fenwick, Ruth";
const char* kStud = "Lumber:2x4 Stud";
const char* kFraming = "Labor:Framing";
const char* kRental = "Job Expenses:Equipment Rental";
const char* kSubcontractors = "Job Expenses:Subcontractors";

// The sample company's lists with no transaction on file and its books in balance: the checking
// account's 5000.00 stands against opening balance equity, every other balance is zero.
std::string BalancedCompany() {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(simulator::Package::SampleCompanyFile().c_str()));
  pugi::xml_node root = doc.document_element();
  std::vector<pugi::xml_node> transactions;
  for (pugi::xml_node record : root.children())
    if (record.child("TxnID")) transactions.push_back(record);
  for (pugi::xml_node record : transactions) root.remove_child(record);
  for (pugi::xml_node record : root.children()) {
    const std::string name = record.child_value("Name");
    const char* opening = name == "Checking" || name == "Opening Balance Equity" ? "5000.00" : "0.00";
    for (const char* balance : {"Balance", "TotalBalance"})
      if (pugi::xml_node e = record.child(balance)) e.text().set(opening);
  }
  std::ostringstream out;
  doc.save(out);
  return out.str();
}

// Which side of the books an account's balance stands on, as the package shows balances.
int Side(int32_t accountType) {
  switch (accountType) {
    case qbAccountsPayable:
    case qbCreditCard:
    case qbOtherCurrentLiability:
    case qbLongTermLiability:
    case qbEquity:
    case qbIncome:
    case qbOtherIncome:
      return -1;  // credit
    case qbNonPosting:
      return 0;
    default:
      return 1;  // debit
  }
}

// An amount as the package writes it, so that a difference reads plainly.
std::string Text(Currency amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount.ToDouble());
  return text;
}

struct Chart {
  std::map<std::string, std::string> balances;  // by full name
  std::string debits, credits;
};

// What the members of a customer or vendor list owe, or are owed, together.
template <class L>
std::string Owed(const Ref<L>& list) {
  Currency sum;
  const int32_t count = list->GetAll();
  for (int32_t i = 1; i <= count; ++i) sum += list->Item(Variant(i))->Balance();
  return Text(sum);
}

// The chart of accounts as the library reads it, with the sums of each side.
Chart ReadChart() {
  auto accounts = std::make_shared<Accounts>();
  Chart chart;
  Currency debits, credits;
  const int32_t count = accounts->GetAll();
  for (int32_t i = 1; i <= count; ++i) {
    auto account = accounts->ItemOf<Account>(Variant(i));
    chart.balances[account->FullName()] = Text(account->Balance());
    const int side = Side(account->AccountType());
    if (side > 0) debits += account->Balance();
    if (side < 0) credits += account->Balance();
  }
  chart.debits = Text(debits);
  chart.credits = Text(credits);
  return chart;
}

// The books are level: the debits equal the credits, receivables what the customers owe and
// payables what the vendors are owed.
void ExpectLevel(Company& company, const std::string& after) {
  const Chart chart = ReadChart();
  EXPECT_EQ(chart.debits, chart.credits) << after;
  EXPECT_EQ(chart.balances.at("Accounts Receivable"), Owed(company.Customers())) << after;
  EXPECT_EQ(chart.balances.at("Accounts Payable"), Owed(company.Vendors())) << after;
}

class DoubleEntryTest : public testing::SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    company_ = std::make_unique<testing::TempFile>("balanced_company.xml", BalancedCompany());
    Package().SetOpenCompanyFile(company_->Path());
  }

  // Commits what `add` put into a master and answers the TxnID of its only new member.
  template <class M>
  static std::string Committed(const Ref<M>& master, const std::function<void()>& add) {
    add();
    auto record = master->Item(master->Count());
    EXPECT_EQ(master->Commit(), 0) << Entries(*record->Errors());
    EXPECT_FALSE(record->TxnID().empty());
    return record->TxnID();
  }

 private:
  std::unique_ptr<testing::TempFile> company_;
};

// The sample company as shipped: a program tested against it sees books in balance, with
// receivables equal to what the customers owe and payables to what the vendors are owed.
class SampleBooksTest : public testing::SalesTest {};

TEST_F(SampleBooksTest, TheSampleCompanysBooksBalance) {
  Connected([&](Company& company) { ExpectLevel(company, "as shipped"); });
}

// Every transaction of the sample, voided where its kind is voided and then deleted, twice over:
// what another transaction stands on is refused the first time and goes the second, once that
// one has gone; the bill paid by a payment the company does not hold goes at once, that payment
// holding nothing. The books are level after every request, refused or not.
TEST_F(SampleBooksTest, EveryDeleteAndVoidLeavesTheBooksLevel) {
  Connected([&](Company& company) {
    const std::vector<std::pair<const char*, Ref<TxnCollection>>> kinds = {
        {"Invoice", company.Invoices()},
        {"Estimate", company.Estimates()},
        {"SalesReceipt", company.SalesReceipts()},
        {"CreditMemo", company.CreditMemos()},
        {"ReceivePayment", company.ReceivePayments()},
        {"Bill", company.Bills()},
        {"VendorCredit", company.VendorCredits()},
        {"PurchaseOrder", company.PurchaseOrders()},
        {"Check", company.Checks()},
        {"CreditCardCharge", company.CreditCardCharges()},
        {"CreditCardCredit", company.CreditCardCredits()},
        {"JournalEntry", company.JournalEntries()},
        {"TimeTracking", company.TimeTrackings()},
    };
    // Every transaction on file, as "<kind> <TxnID>", with its collection.
    auto filed = [&] {
      std::vector<std::pair<std::string, Ref<TxnCollection>>> out;
      for (const auto& [word, kind] : kinds) {
        const int32_t count = kind->GetAll();
        for (int32_t i = 1; i <= count; ++i)
          out.emplace_back(std::string(word) + " " + kind->ItemRecord(Variant(i))->TxnID(), kind);
      }
      return out;
    };
    for (int pass = 1; pass <= 2; ++pass) {
      for (const auto& entry : filed()) {
        const std::string& txn = entry.first;
        const Ref<TxnCollection>& kind = entry.second;
        const std::string id = txn.substr(txn.find(' ') + 1);
        if (kind->Policy().voids) {
          RaisedBy([&] { kind->Void(id, false); });
          ExpectLevel(company, "void of " + txn);
        }
        RaisedBy([&] { kind->Delete(id); });
        ExpectLevel(company, "delete of " + txn);
      }
    }
    EXPECT_EQ(filed().size(), 0u);
  });
}

// The sample with the payment its bill reports on file: a journal entry taking 300.00 off
// payables for Allied Lumber, already in the books as shipped.
std::string SampleWithBillPayment() {
  std::ifstream in(simulator::Package::SampleCompanyFile(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const std::string payment =
      "<JournalEntryRet><TxnID>80000325-1033225200</TxnID><TimeCreated>2002-09-28T09:00:00-05:00</TimeCreated>"
      "<TimeModified>2002-09-28T09:00:00-05:00</TimeModified><EditSequence>1033225200</EditSequence>"
      "<TxnNumber>9</TxnNumber><TxnDate>2002-09-28</TxnDate><RefNumber>2088</RefNumber>"
      "<JournalDebitLine><TxnLineID>80000326-1033225200</TxnLineID><AccountRef><ListID>8000002C-1033412760</ListID>"
      "<FullName>Accounts Payable</FullName></AccountRef><Amount>300.00</Amount><EntityRef>"
      "<ListID>80000121-1033414000</ListID><FullName>Allied Lumber Supply</FullName></EntityRef></JournalDebitLine>"
      "<JournalCreditLine><TxnLineID>80000327-1033225200</TxnLineID><AccountRef><ListID>80000020-1033412760"
      "</ListID><FullName>Checking</FullName></AccountRef><Amount>300.00</Amount></JournalCreditLine>"
      "<IsAdjustment>false</IsAdjustment></JournalEntryRet>";
  text.insert(text.rfind("</CompanyFile>"), payment);
  return text;
}

// A bill stands while the payment it reports does; once that payment is voided or deleted it is
// off the bill, which is then open by what the payment had taken and may go itself. The books are
// level after every step.
TEST_F(SampleBooksTest, APaymentThatGoesLeavesItsBillOpenToGo) {
  const char* kBill = "80000321-1032530400";
  const char* kPayment = "80000325-1033225200";
  for (const bool voiding : {true, false}) {
    SCOPED_TRACE(voiding ? "the payment voided" : "the payment deleted");
    testing::TempFile file("sample_with_bill_payment.xml", SampleWithBillPayment());
    Package().Reset();
    Package().SetOpenCompanyFile(file.Path());
    Connected([&](Company& company) {
      ExpectLevel(company, "as shipped");
      Ref<Bills> bills = company.Bills();
      AutomationError refused = RaisedBy([&] { bills->Delete(kBill); });
      EXPECT_NE(refused.Description().find("This transaction is in use"), std::string::npos) << refused.Description();
      ASSERT_EQ(bills->GetAll(), 1);
      EXPECT_EQ(bills->Item(1)->OpenAmount(), C(410));

      Ref<JournalEntries> entries = company.JournalEntries();
      EXPECT_EQ(voiding ? entries->Void(kPayment, false) : entries->Delete(kPayment), 0) << Entries(*entries->Errors());
      ExpectLevel(company, "after the payment");
      ASSERT_EQ(bills->GetAll(), 1);
      EXPECT_EQ(bills->Item(1)->OpenAmount(), C(710));

      EXPECT_EQ(bills->Delete(kBill), 0) << Entries(*bills->Errors());
      ExpectLevel(company, "after the bill");
      EXPECT_EQ(bills->GetAll(), 0);
    });
  }
}

TEST_F(DoubleEntryTest, EveryKindPostsBothSidesAndVoidsAndDeletesTakeThemBack) {
  Connected([&](Company& company) {
    const Chart opening = ReadChart();
    ASSERT_EQ(opening.balances.at("Checking"), "5000.00");
    ASSERT_EQ(opening.debits, opening.credits);

    // Commits what `add` put into `master` and keeps how to take it back: a void, or a delete
    // for the kinds the package does not void.
    struct Undo {
      const char* what;
      std::function<int32_t()> run;
    };
    std::vector<Undo> undo;
    auto commit = [&](const auto& master, const char* what, bool voids, const std::function<void()>& add) {
      const std::string id = Committed(master, add);
      undo.push_back({what, [master, id, voids] { return voids ? master->Void(id, false) : master->Delete(id); }});
      return id;
    };

    // 100 studs (taxable, 425.00), 3 hours of framing (180.00) and 5 % off the framing
    // (-9.00), with 5.75 % sales tax on the studs (24.44): 620.44 owed.
    auto invoices = company.Invoices();
    const std::string invoice = commit(invoices, "invoice", true, [&] {
      auto inv = invoices->Add({.Customer = kJonah, .RefNumber = "2001"});
      inv->ItemLines()->Add({.Item = kStud, .Quantity = C(100)});
      inv->ItemLines()->Add({.Item = kFraming, .Quantity = C(3)});
      inv->ItemLines()->Add({.Item = "Repeat Client"});
    });
    // Two hours of framing (120.00) and a deck framing kit, whose members post each to its own
    // item's account: 40 studs (170.00), 12 plywood sheets (462.00), 16 hours of framing
    // (960.00); the tax on the lumber is 36.34. Paid at once, into undeposited funds for want of
    // an account: 1748.34.
    auto receipts = company.SalesReceipts();
    commit(receipts, "sales receipt", true, [&] {
      auto receipt = receipts->Add({.Customer = kJonah, .RefNumber = "3101"});
      receipt->ItemLines()->Add({.Item = kFraming, .Quantity = C(2)});
      receipt->ItemLines()->Add({.Item = "Deck Framing Kit", .Quantity = C(1)});
    });
    // An hour of framing taken back.
    auto memos = company.CreditMemos();
    commit(memos, "credit memo", true, [&] {
      memos->Add({.Customer = kJonah, .RefNumber = "5101"})->ItemLines()->Add({.Item = kFraming, .Quantity = C(1)});
    });
    // 500.00 into checking and a 10.00 discount, both off the invoice.
    auto payments = company.ReceivePayments();
    commit(payments, "payment", false, [&] {
      auto payment = payments->Add(
          {.Customer = kJonah, .RefNumber = "4501", .DepositToAccount = "Checking", .Total = C(500)});
      payment->AppliedToTxns()->Add(
          {.TxnID = invoice, .PaymentAmount = C(500), .DiscountAmount = C(10), .DiscountAccount = "Job Expenses"});
    });
    auto estimates = company.Estimates();
    commit(estimates, "estimate", false, [&] {
      estimates->Add({.Customer = kJonah, .RefNumber = "E-9"})->ItemLines()->Add({.Item = kFraming, .Quantity = C(5)});
    });
    auto orders = company.PurchaseOrders();
    commit(orders, "purchase order", false, [&] {
      orders->Add({.Vendor = kAllied, .RefNumber = "PO-9"})->ItemLines()->Add({.Item = kStud, .Quantity = C(100)});
    });
    // 50 studs at their 2.80 cost into stock and 300.00 of subcontracting: 440.00 owed.
    auto bills = company.Bills();
    commit(bills, "bill", true, [&] {
      auto bill = bills->Add({.Vendor = kAllied, .RefNumber = "AL-9"});
      bill->ItemLines()->Add({.Item = kStud, .Quantity = C(50)});
      bill->ExpenseLines()->Add({.Account = kSubcontractors, .Amount = C(300)});
    });
    auto credits = company.VendorCredits();
    commit(credits, "vendor credit", true, [&] {
      auto credit = credits->Add({.Vendor = kAllied, .RefNumber = "AL-C9"});
      credit->ExpenseLines()->Add({.Account = kRental, .Amount = C(25)});
    });
    auto checks = company.Checks();
    commit(checks, "check", true, [&] {
      auto check = checks->Add(
          {.Account = "Checking", .PayeeEntity = "Pioneer Tool Rental", .RefNumber = "2102", .IsToBePrinted = false});
      check->ExpenseLines()->Add({.Account = kRental, .Amount = C(75)});
      check->ExpenseLines()->Add({.Account = kSubcontractors, .Amount = C(125)});
    });
    auto charges = company.CreditCardCharges();
    commit(charges, "credit card charge", true, [&] {
      charges->Add({.Account = "Company Visa", .PayeeEntity = kAllied, .RefNumber = "V-9"})
          ->ExpenseLines()
          ->Add({.Account = kRental, .Amount = C(40)});
    });
    auto cardCredits = company.CreditCardCredits();
    commit(cardCredits, "credit card credit", true, [&] {
      cardCredits->Add({.Account = "Company Visa", .PayeeEntity = kAllied, .RefNumber = "V-10"})
          ->ExpenseLines()
          ->Add({.Account = kRental, .Amount = C(15)});
    });
    auto entries = company.JournalEntries();
    commit(entries, "journal entry", true, [&] {
      auto entry = entries->Add({.RefNumber = "JE-90"});
      entry->Lines()->Add({.Account = "Savings", .Amount = C(1000), .IsDebit = true});
      entry->Lines()->Add({.Account = "Interest Expense", .Amount = C(50), .IsDebit = true});
      entry->Lines()->Add({.Account = "Checking", .Amount = C(1050), .IsDebit = false});
    });
    auto times = company.TimeTrackings();
    commit(times, "time record", false, [&] {
      times->Add({.DurationHours = 2, .Entity = "Luis Ortega", .Customer = kJonah, .ServiceItem = kFraming});
    });

    const Chart books = ReadChart();
    EXPECT_EQ(books.debits, books.credits);
    struct Moved {
      const char* account;
      double balance;
    };
    const Moved moved[] = {
        {"Checking", 5000 + 500 - 200 - 1050},
        {"Savings", 1000},
        {"Undeposited Funds", 1748.34},
        {"Accounts Receivable", 620.44 - 60 - 510},
        {"Inventory Asset", 140},
        {"Accounts Payable", 440 - 25},
        {"Company Visa", 40 - 15},
        {"Sales Tax Payable", 24.44 + 36.34},
        {"Opening Balance Equity", 5000},
        {"Construction Income", -9},
        {"Construction Income:Labor Income", 180 + 120 + 960 - 60},
        {"Construction Income:Materials Income", 425 + 170 + 462},
        {"Job Expenses", 10},
        {kSubcontractors, 300 + 125},
        {kRental, -25 + 75 + 40 - 15},
        {"Interest Expense", 50},
    };
    std::map<std::string, std::string> expected = opening.balances;
    for (const Moved& m : moved) expected[m.account] = Text(C(m.balance));
    for (const auto& [account, balance] : expected) EXPECT_EQ(books.balances.at(account), balance) << account;

    // The customer's and the vendor's balances agree with receivables and payables.
    auto customers = std::make_shared<Customers>();
    customers->GetAll();
    EXPECT_EQ(Text(customers->ItemOf<Customer>(Variant(kJonah))->TotalBalance()), "50.44");
    auto vendors = std::make_shared<Vendors>();
    vendors->GetAll();
    EXPECT_EQ(Text(vendors->ItemOf<Vendor>(Variant(kAllied))->Balance()), "415.00");

    // Last in, first out: the payment goes before the invoice it pays.
    for (auto u = undo.rbegin(); u != undo.rend(); ++u) EXPECT_EQ(u->run(), 0) << u->what;
    const Chart undone = ReadChart();
    for (const auto& [account, balance] : opening.balances) EXPECT_EQ(undone.balances.at(account), balance) << account;
  });
}

// What the names in play owe and are owed, as the library reads them: the balances of Allied and
// Keller, then the balance and the total with its jobs of Jonah Carver, of his kitchen remodel
// job and of Ruth Fenwick.
std::vector<std::string> NameBalances() {
  auto vendors = std::make_shared<Vendors>();
  vendors->GetAll();
  auto customers = std::make_shared<Customers>();
  customers->GetAll();
  std::vector<std::string> out;
  for (const char* vendor : {kAllied, kKeller})
    out.push_back(Text(vendors->ItemOf<Vendor>(Variant(vendor))->Balance()));
  for (const char* name : {kJonah, kKitchen, kFenwick}) {
    auto customer = customers->ItemOf<Customer>(Variant(name));
    out.push_back(Text(customer->Balance()) + "/" + Text(customer->TotalBalance()));
  }
  return out;
}

// A line on receivables or payables moves what the name it stands for owes or is owed with the
// account, whichever transaction posts it: two bills paid at qbXML 1.x in full, by a check and by a
// card charge whose expense lines take them off payables naming the vendor; a card credit back
// onto payables; a journal entry whose lines name a job, a customer and a vendor. The names always
// add up to their accounts, and each void or delete takes back what its transaction moved.
TEST_F(DoubleEntryTest, NamesMoveWithTheReceivablesAndPayablesTheirLinesPostTo) {
  Connected([&](Company& company) {
    const Chart opening = ReadChart();
    const std::vector<std::string> none = {"0.00", "0.00", "0.00/0.00", "0.00/0.00", "0.00/0.00"};
    ASSERT_EQ(NameBalances(), none);
    auto bills = company.Bills();
    auto checks = company.Checks();
    auto charges = company.CreditCardCharges();
    auto cardCredits = company.CreditCardCredits();
    auto entries = company.JournalEntries();
    auto bill = [&](const char* vendor, double amount) {
      return Committed(bills, [&] {
        bills->Add({.Vendor = vendor})->ExpenseLines()->Add({.Account = kSubcontractors, .Amount = C(amount)});
      });
    };
    // A check, charge or card credit added with `args`, its one expense line on payables.
    auto onPayables = [](const auto& master, auto args, double amount) {
      return Committed(master, [&] {
        master->Add(args)->ExpenseLines()->Add({.Account = "Accounts Payable", .Amount = C(amount)});
      });
    };
    struct Step {
      const char* what;
      Ref<TxnCollection> kind;
      std::function<std::string()> commit;  // answers the TxnID
      bool voided;                          // taken back by a void, else by a delete
      std::vector<std::string> balances;    // the names' after it
    };
    const Step steps[] = {
        {"bill of 679.00",
         bills,
         [&] { return bill(kAllied, 679); },
         true,
         {"679.00", "0.00", "0.00/0.00", "0.00/0.00", "0.00/0.00"}},
        {"bill of 420.00",
         bills,
         [&] { return bill(kKeller, 420); },
         false,
         {"679.00", "420.00", "0.00/0.00", "0.00/0.00", "0.00/0.00"}},
        {"check paying the 679.00",
         checks,
         [&] {
           return onPayables(checks,
                             ChecksAddArgs{.Account = "Checking", .PayeeEntity = kAllied, .IsToBePrinted = false}, 679);
         },
         false,
         {"0.00", "420.00", "0.00/0.00", "0.00/0.00", "0.00/0.00"}},
        {"card charge paying the 420.00", charges,
         [&] { return onPayables(charges, CardTxnsAddArgs{.Account = "Company Visa", .PayeeEntity = kKeller}, 420); },
         true, none},
        {"card credit of 20.00 back onto payables",
         cardCredits,
         [&] {
           return onPayables(cardCredits, CardTxnsAddArgs{.Account = "Company Visa", .PayeeEntity = kKeller}, 20);
         },
         false,
         {"0.00", "20.00", "0.00/0.00", "0.00/0.00", "0.00/0.00"}},
        {"journal entry naming a job, a customer and a vendor",
         entries,
         [&] {
           return Committed(entries, [&] {
             auto entry = entries->Add({.RefNumber = "JE-91"});
             entry->Lines()->Add(
                 {.Account = "Accounts Receivable", .Amount = C(150), .IsDebit = true, .Entity = kKitchen});
             entry->Lines()->Add(
                 {.Account = "Accounts Receivable", .Amount = C(50), .IsDebit = false, .Entity = kFenwick});
             entry->Lines()->Add(
                 {.Account = "Accounts Payable", .Amount = C(100), .IsDebit = false, .Entity = kAllied});
           });
         },
         true,
         {"100.00", "20.00", "0.00/150.00", "150.00/150.00", "-50.00/-50.00"}},
    };
    std::vector<std::string> ids;
    for (const Step& step : steps) {
      ids.push_back(step.commit());
      EXPECT_EQ(NameBalances(), step.balances) << step.what;
      ExpectLevel(company, step.what);
    }
    for (size_t i = std::size(steps); i-- > 0;) {
      const Step& step = steps[i];
      EXPECT_EQ(step.voided ? step.kind->Void(ids[i], false) : step.kind->Delete(ids[i]), 0) << step.what;
      EXPECT_EQ(NameBalances(), i > 0 ? steps[i - 1].balances : none) << "without the " << step.what;
      ExpectLevel(company, std::string("without the ") + step.what);
    }
    EXPECT_EQ(ReadChart().balances, opening.balances);
  });
}

// Credits and payments applied to invoices hold them, and the credits, in place: a delete or void
// of any of them is refused with the package's in-use status and leaves the books as they were,
// until the payment that applied it is deleted. Invoice B (three hours of framing, 180.00) is
// paid by 70.00 and a credit of 110.00; invoice C (one hour, 60.00) in part by a credit of 55.00
// alone.
TEST_F(DoubleEntryTest, WhatAPaymentAppliedGoesOnlyAfterThePayment) {
  Connected([&](Company& company) {
    const Chart opening = ReadChart();
    auto invoices = company.Invoices();
    auto memos = company.CreditMemos();
    auto payments = company.ReceivePayments();
    auto invoice = [&](const char* ref, double hours) {
      return Committed(invoices, [&] {
        auto inv = invoices->Add({.Customer = kJonah, .RefNumber = ref});
        inv->ItemLines()->Add({.Item = kFraming, .Quantity = C(hours)});
      });
    };
    auto memo = [&](const char* ref, double amount) {
      return Committed(memos, [&] {
        memos->Add({.Customer = kJonah, .RefNumber = ref})->ItemLines()->Add({.Item = kFraming})->Cost(C(amount));
      });
    };
    auto payment = [&](const char* ref, double total, const std::string& invoiceID, const std::string& memoID,
                       double credit) {
      return Committed(payments, [&] {
        auto p = payments->Add({.Customer = kJonah, .RefNumber = ref, .Total = C(total)});
        p->AppliedToTxns()
            ->Add({.TxnID = invoiceID, .PaymentAmount = C(total)})
            ->Credits()
            ->AddCredit(memoID, C(credit));
      });
    };
    const std::string invoiceB = invoice("B", 3), invoiceC = invoice("C", 1);
    const std::string memo110 = memo("M-110", 110), memo55 = memo("M-55", 55);
    const std::string paysB = payment("P-B", 70, invoiceB, memo110, 110);
    const std::string paysC = payment("P-C", 0, invoiceC, memo55, 55);
    ExpectLevel(company, "the payments");

    struct Attempt {
      const char* what;
      std::function<int32_t()> run;
      int32_t refused;  // 0: done
    };
    const int32_t kDeleteRefused = static_cast<int32_t>(0x80040402), kVoidRefused = static_cast<int32_t>(0x80040403);
    const Attempt attempts[] = {
        {"delete of the 110.00 credit", [&] { return memos->Delete(memo110); }, kDeleteRefused},
        {"void of the 110.00 credit", [&] { return memos->Void(memo110); }, kVoidRefused},
        {"void of the 55.00 credit", [&] { return memos->Void(memo55); }, kVoidRefused},
        {"delete of invoice B", [&] { return invoices->Delete(invoiceB); }, kDeleteRefused},
        {"void of invoice C", [&] { return invoices->Void(invoiceC); }, kVoidRefused},
        {"delete of the payment of B", [&] { return payments->Delete(paysB); }, 0},
        {"delete of the payment of C", [&] { return payments->Delete(paysC); }, 0},
        {"delete of the 110.00 credit, now free", [&] { return memos->Delete(memo110); }, 0},
        {"void of the 55.00 credit, now free", [&] { return memos->Void(memo55); }, 0},
        {"delete of invoice B, now free", [&] { return invoices->Delete(invoiceB); }, 0},
        {"void of invoice C, now free", [&] { return invoices->Void(invoiceC); }, 0},
    };
    for (const Attempt& a : attempts) {
      const AutomationError e = RaisedBy([&] { a.run(); });
      EXPECT_EQ(e.Number(), a.refused) << a.what << ": " << e.Description();
      if (a.refused != 0) {
        EXPECT_NE(e.Description().find("This transaction is in use."), std::string::npos) << a.what;
      }
      ExpectLevel(company, a.what);
    }
    EXPECT_EQ(ReadChart().balances, opening.balances);
  });
}

// A payment taken on an invoice is money in: it goes to the payment item's deposit account and
// receivables keep only what is still owed. Three hours of framing (180.00) less a deposit of
// 50.00: 130.00 owed.
TEST_F(DoubleEntryTest, APaymentTakenOnAnInvoiceIsMoneyIn) {
  Connected([&](Company& company) {
    const Chart opening = ReadChart();
    auto invoices = company.Invoices();
    const std::string id = Committed(invoices, [&] {
      auto inv = invoices->Add({.Customer = kJonah, .RefNumber = "2002"});
      inv->ItemLines()->Add({.Item = kFraming, .Quantity = C(3)});
      inv->ItemLines()->Add({.Item = "Deposit"})->Amount(C(50));
    });
    const Chart books = ReadChart();
    EXPECT_EQ(books.debits, books.credits);
    EXPECT_EQ(books.balances.at("Undeposited Funds"), "50.00");
    EXPECT_EQ(books.balances.at("Accounts Receivable"), "130.00");
    EXPECT_EQ(books.balances.at("Construction Income:Labor Income"), "180.00");
    EXPECT_EQ(invoices->Void(id, false), 0);
    EXPECT_EQ(ReadChart().balances, opening.balances);
  });
}

}  // namespace
}  // namespace brindlet

// What a refused transaction keeps of the package's status message, for every transaction kind
// against the stand-in package: the whole message, whose first part names the reference and the
// name the package could not take; only a journal entry keeps just the package's own words after
// its "QuickBooks error message: " marker.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;
using testing::RaisedBy;

class TxnRefusalTest : public testing::SalesTest {};

const char* kAllied = "Allied Lumber Supply";
const char* kCarver = "Carver, Jonah";
const std::string kReason = "Invalid argument. The specified record does not exist in the list.";

std::string InvalidClass(const std::string& word) {
  return "There is an invalid reference to QuickBooks Class \"No Such Class\" in the " + word +
         ". QuickBooks error message: " + kReason;
}

// A record of the kind with one line of lumber, ready to be sent.
Ref<TxnRecord> WithLumber(Ref<TxnRecord> record) {
  Variant lines = Invoke(*record, "ItemLines", InvokeKind::Get);
  std::dynamic_pointer_cast<txnItemLines>(lines.ToObjectAs<AutomationObject>())
      ->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)});
  return record;
}

struct RefusedKind {
  const char* word;        // the record word: its add request is <word>AddRq
  std::string collection;  // the company's master of the kind
  // Adds to that master a record that passes validation.
  std::function<Ref<TxnRecord>(Company&)> add;
  bool afterMarker = false;  // the member keeps only what follows the package's marker
};

std::vector<RefusedKind> Kinds(Company& company) {
  std::vector<RefusedKind> kinds;
  for (const testing::SalesKindAdd& sale : testing::SalesKindAdds(company))
    kinds.push_back(
        {sale.word, std::string(sale.word) + "s", [add = sale.add](Company&) { return WithLumber(add()); }});
  kinds.insert(
      kinds.end(),
      {
          {"ReceivePayment", "ReceivePayments",
           [](Company& c) -> Ref<TxnRecord> {
             return c.ReceivePayments()->Add(
                 {.Customer = kCarver, .DepositToAccount = "Undeposited Funds", .Total = C(10)});
           }},
          {"PurchaseOrder", "PurchaseOrders",
           [](Company& c) { return WithLumber(c.PurchaseOrders()->Add({.Vendor = kAllied})); }},
          {"Bill", "Bills", [](Company& c) { return WithLumber(c.Bills()->Add({.Vendor = kAllied})); }},
          {"VendorCredit", "VendorCredits",
           [](Company& c) { return WithLumber(c.VendorCredits()->Add({.Vendor = kAllied})); }},
          {"Check", "Checks",
           [](Company& c) { return WithLumber(c.Checks()->Add({.Account = "Checking", .PayeeEntity = kAllied})); }},
          {"CreditCardCharge", "CreditCardCharges",
           [](Company& c) {
             return WithLumber(c.CreditCardCharges()->Add({.Account = "Company Visa", .PayeeEntity = kAllied}));
           }},
          {"CreditCardCredit", "CreditCardCredits",
           [](Company& c) {
             return WithLumber(c.CreditCardCredits()->Add({.Account = "Company Visa", .PayeeEntity = kAllied}));
           }},
          {"TimeTracking", "TimeTrackings",
           [](Company& c) -> Ref<TxnRecord> {
             return c.TimeTrackings()->Add({.DurationHours = 1, .Entity = "Marcy Tran"});
           }},
          {"JournalEntry", "JournalEntries",
           [](Company& c) -> Ref<TxnRecord> {
             Ref<JournalEntry> entry = c.JournalEntries()->Add();
             for (bool debit : {true, false}) {
               JournalEntryLinesAddArgs line;
               line.Account = debit ? "Interest Expense" : "Checking";
               line.Amount = C(10);
               line.IsDebit = debit;
               entry->Lines()->Add(line);
             }
             return entry;
           },
           true},
      });
  return kinds;
}

TEST_F(TxnRefusalTest, ARefusedMemberKeepsThePackagesWholeMessageButAJournalEntry) {
  Connected([&](Company& company) {
    for (const RefusedKind& kind : Kinds(company)) {
      SCOPED_TRACE(kind.word);
      auto master = std::dynamic_pointer_cast<TxnCollection>(company.Collection(kind.collection));
      ASSERT_TRUE(master);
      Ref<TxnRecord> record = kind.add(company);
      ASSERT_TRUE(record->Validate()) << Entries(*record->Errors());
      Package().FailNext(std::string(kind.word) + "AddRq", 3140, InvalidClass(kind.word));
      EXPECT_EQ(RaisedBy([&] { master->Commit(); }).Number(), kErrCommitErrors);
      EXPECT_EQ(Entries(*record->Errors()), "800403E9||" + (kind.afterMarker ? kReason : InvalidClass(kind.word)));
      EXPECT_EQ(record->ObjectState(), qoObjectStateNew);
      master->Clear();
    }
  });
}

// An invoice naming a class the company lacks, refused by the stand-in itself rather than by a
// failure the test sets up: the entry keeps the package's whole text, reference and name included.
TEST_F(TxnRefusalTest, AnInvoiceNamingAnUnknownClassIsToldWhichReference) {
  Connected([&](Company& company) {
    Ref<Invoices> invoices = company.Invoices();
    Ref<Invoice> invoice = invoices->Add({.Customer = kCarver});
    ASSERT_TRUE(invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)}));
    invoice->Class("No Such Class");
    EXPECT_EQ(RaisedBy([&] { invoices->Commit(); }).Number(), kErrCommitErrors);
    EXPECT_EQ(Entries(*invoice->Errors()), "800403E9||" + InvalidClass("Invoice"));
  });
}

}  // namespace
}  // namespace brindlet

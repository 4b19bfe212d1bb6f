// At qbXML 1.0 the package answers no preferences query, so the company's preferences are unknown,
// not zero: a figure that would come from one is left to the package, which books its own, and
// the record reads it from the answer to its add. Above 1.0 the same records send and show the
// preference's figure. The sample company's bills fall due 10 days after their date; its default
// tax item is Ohio Sales Tax (5.75 %); twenty studs are 85.00, taxable.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/value_forms.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;

const char* kStud = "Lumber:2x4 Stud";

struct Case {
  const char* what;
  // Adds the record with its lines to its master; answers what it shows.
  std::function<std::function<std::string()>(Company&)> add;
  std::function<Ref<TxnCollection>(Company&)> master;
  const char* element;  // what the add request carries only where the preference is known
  std::string unknown, known;  // shown before the commit at 1.0, and at 1.1 (and after either)
};

// Twenty studs sold to a taxable customer without a tax item of its own, added to the company's
// master `collection` of the sale's kind; it shows its tax item, rate and tax, and what it comes to.
template <class S>
Case SaleToACustomerWithoutATaxItem(const char* what, auto collection, Currency (S::*owed)() const) {
  return {what,
          [collection, owed](Company& c) -> std::function<std::string()> {
            Ref<S> sale = (c.*collection)()->Add({.Customer = "Fenwick, Ruth"});
            EXPECT_TRUE(sale->ItemLines()->Add({.Item = kStud, .Quantity = C(20)}));
            return [sale, owed] {
              return "[" + sale->SalesTaxItem() + "] " + DecimalToXml(sale->SalesTaxPercentage()) + "% " +
                     DecimalToXml(sale->SalesTaxTotal()) + " " + DecimalToXml(((*sale).*owed)());
            };
          },
          [collection](Company& c) -> Ref<TxnCollection> { return (c.*collection)(); }, "<ItemSalesTaxRef>",
          "[] 0.00% 0.00 85.00", "[Ohio Sales Tax] 5.75% 4.89 89.89"};
}

std::vector<Case> Cases() {
  return {
      {"a bill for a vendor without terms",
       [](Company& c) -> std::function<std::string()> {
         Ref<Bill> bill = c.Bills()->Add({.Vendor = "Allied Lumber Supply"});
         EXPECT_TRUE(bill->ExpenseLines()->Add({.Account = "Job Expenses:Equipment Rental", .Amount = C(40)}));
         return [bill] { return DateToXml(bill->DueDate()); };
       },
       [](Company& c) -> Ref<TxnCollection> { return c.Bills(); }, "<DueDate>", "None", "2024-03-25"},
      SaleToACustomerWithoutATaxItem<Invoice>("an invoice", &Company::Invoices, &Invoice::BalanceRemaining),
      SaleToACustomerWithoutATaxItem<SalesReceipt>("a sales receipt", &Company::SalesReceipts, &SalesReceipt::Total),
      SaleToACustomerWithoutATaxItem<Estimate>("an estimate", &Company::Estimates, &Estimate::Total),
  };
}

class UnknownPreferencesTest : public testing::SalesTest {};

TEST_F(UnknownPreferencesTest, AFigureFromAnUnknownPreferenceIsLeftToThePackage) {
  for (const char* version : {"1.0", "1.1"}) {
    const bool known = std::string(version) != "1.0";
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(c.what) + " at qbXML " + version);
      Package().SetSupportedVersions({version});
      Connected([&](Company& company) {
        const std::function<std::string()> shown = c.add(company);
        EXPECT_EQ(shown(), known ? c.known : c.unknown);
        Ref<TxnCollection> master = c.master(company);
        ASSERT_EQ(master->Commit(), 0) << Entries(*master->Errors());
        const std::string sent = testing::Joined(Sent());
        EXPECT_EQ(sent.find(c.element) != std::string::npos, known) << sent;
        EXPECT_EQ(shown(), c.known);
      });
    }
  }
}

}  // namespace
}  // namespace brindlet

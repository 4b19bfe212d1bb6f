// A line's figure that its transaction's totals cannot take, put or given to an Add, is refused
// as the line's own refusal naming the field and the value given, whichever family the line is
// of; a header put that carries the totals beyond the range (a figure they are measured against,
// a tax the lines take) likewise, from the transaction. The transaction, its lines and its totals
// stay as they were.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;

const char* kRental = "Job Expenses:Equipment Rental";
const char* kKitchen = "Carver, Jonah:Kitchen Remodel";
const char* kInvoice1001 = "80000201-1032185700";  // Kitchen Remodel's open invoice

class LineOverflowTest : public testing::SalesTest {};

// What a case set up: how the transaction reads, and the put it refuses.
struct Scene {
  std::function<std::string()> reads;
  std::function<void()> put;
};

template <class R>
std::string Shown(R& record, int32_t lines) {
  return std::to_string(lines) + " lines\n" + testing::Image(record);
}

Ref<ReceivePayment> KitchenPayment(Company& company, Currency total) {
  return company.ReceivePayments()->Add(
      {.Customer = kKitchen, .DepositToAccount = "Undeposited Funds", .Total = total});
}

std::string ShownPayment(ReceivePayment& p) {
  return Shown(p, p.AppliedToTxns()->Count()) + "\nunused " + Variant(p.UnusedPayment()).ToString();
}

TEST_F(LineOverflowTest, AFigureTheTotalsCannotTakeNamesItsFieldAndValue) {
  const Currency big = Currency::FromRaw(INT64_MAX - 10);  // 922337203685477.5797, held as .58
  const struct {
    const char* what;
    std::function<Scene(Company&)> make;
    const char* source;
    const char* description;
  } cases[] = {
      {"an expense line's Add beside another",
       [&](Company& company) {
         Ref<Bill> bill = company.Bills()->Add({.Vendor = "Allied Lumber Supply"});
         bill->ExpenseLines()->Add({.Account = kRental, .Amount = C(5)});
         return Scene{[bill] { return Shown(*bill, bill->ExpenseLines()->Count()); },
                      [bill, big] { bill->ExpenseLines()->Add({.Account = kRental, .Amount = big}); }};
       },
       "Brindlet:txnExpenseLine", "Overflow (field \"Amount\", value 922337203685477.5797)"},
      {"an expense line's amount put beside another",
       [](Company& company) {
         Ref<Check> check = company.Checks()->Add({.Account = "Checking"});
         check->ExpenseLines()->Add({.Account = kRental, .Amount = C(5e14)});
         Ref<txnExpenseLine> second = check->ExpenseLines()->Add({.Account = kRental, .Amount = C(1)});
         return Scene{[check] { return Shown(*check, check->ExpenseLines()->Count()); },
                      [second] { second->Amount(C(5e14)); }};
       },
       "Brindlet:txnExpenseLine", "Overflow (field \"Amount\", value 500000000000000)"},
      {"an application's Add beside another",
       [&](Company& company) {
         Ref<ReceivePayment> p = KitchenPayment(company, big);
         p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(5e14)});
         return Scene{[p] { return ShownPayment(*p); },
                      [p] { p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(5e14)}); }};
       },
       "Brindlet:txnAppliedTo", "Overflow (field \"Amount\", value 500000000000000)"},
      // What the payment leaves unused is its total less the applications.
      {"an application's amount put",
       [](Company& company) {
         Ref<ReceivePayment> p = KitchenPayment(company, C(10));
         Ref<txnAppliedTo> a = p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(5)});
         return Scene{[p] { return ShownPayment(*p); }, [a] { a->Amount(Currency::FromRaw(INT64_MIN + 10)); }};
       },
       "Brindlet:txnAppliedTo", "Overflow (field \"Amount\", value -922337203685477.5798)"},
      {"a payment's total over an application below zero",
       [&](Company& company) {
         Ref<ReceivePayment> p = KitchenPayment(company, C(10));
         p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(-5)});
         return Scene{[p] { return ShownPayment(*p); }, [p, big] { p->Total(big); }};
       },
       "ReceivePayment", "Overflow (field \"Total\", value 922337203685477.5797)"},
      // The line holds its amount untaxed; the invoice cannot take the tax on it.
      {"an item line's taxable code",
       [](Company& company) {
         Ref<Invoice> invoice = company.Invoices()->Add({.Customer = "Carver, Jonah"});
         Ref<txnItemLine> line =
             invoice->ItemLines()->Add({.Item = "Subcontracted Electrical", .Quantity = C(1)});
         line->Amount(C(9.1e14));
         return Scene{[invoice] { return Shown(*invoice, invoice->ItemLines()->Count()); },
                      [line] { line->SalesTaxCode("Tax"); }};
       },
       "Brindlet:txnItemLine", "Overflow (field \"SalesTaxCode\", value \"Tax\")"},
      {"an invoice's sales tax item at a higher rate",
       [](Company& company) {
         Ref<Invoice> invoice = company.Invoices()->Add({.Customer = "Carver, Jonah"});
         invoice->SalesTaxItem("Geauga County Tax");  // 1 %
         invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)})->Amount(C(9.1e14));
         return Scene{[invoice] { return Shown(*invoice, invoice->ItemLines()->Count()); },
                      [invoice] { invoice->SalesTaxItem("Ohio Sales Tax"); }};  // 5.75 %
       },
       "Invoice", "Overflow (field \"SalesTaxItem\", value \"Ohio Sales Tax\")"},
  };
  Connected([&](Company& company) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const Scene scene = c.make(company);
      const std::string before = scene.reads();
      EXPECT_AUTOMATION_ERROR(scene.put(), rtOverflow, c.source, c.description);
      EXPECT_EQ(scene.reads(), before);
    }
  });
}

}  // namespace
}  // namespace brindlet

// The dates terms give a new transaction of each kind that has them (invoices, bills, estimates,
// purchase orders): they follow the transaction date, whether Add gives it or it is put later,
// while a due date the caller gave stays as given; terms named to Add are the record's over the
// ones its customer or vendor has; an invoice or a purchase order without terms is due on its own
// date, a bill without terms the company's DaysBillsAreDue (10) after it. An invoice's ship date
// follows its date alike until the caller gives one.
// The add body carries what the record holds, and the stand-in package books it; one whose due
// date is left out is booked due on the date its terms gave it here, date-driven terms too.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brindlet/core/value_forms.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;

Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

// Today is 2024-03-15 (SalesTest), so a date computed from today shows.
const Date kDated = D(2024, 1, 31);
const Date kRedated = D(2024, 2, 20);
const Date kGiven = D(2024, 6, 30);
const char* kTerms = "2% 10 Net 30";  // due after 30 days, the discount's last day after 10
const char* kOnTerms = "Prairie Builders";  // a customer on kTerms
const char* kSupplier = "Orchard Timber";   // a vendor on kTerms
const char* kNoTerms = "Geauga Electric";  // a vendor of the sample company without terms
const char* kWalkIn = "Walk-in Trade";     // a customer without terms

// The text of the add body's element `name`, "" when there is none.
std::string ElementText(const std::string& body, const std::string& name = "DueDate") {
  const size_t at = body.find("<" + name + ">");
  if (at == std::string::npos) return "";
  const size_t from = at + name.size() + 2;
  return body.substr(from, body.find('<', from) - from);
}

class TermsDatesTest : public testing::SalesTest {
 protected:
  // A customer and a vendor of the master lists on the terms; the setters find them among the
  // loaded members, or once committed ask the package for them.
  static void OnTerms(Company& company) {
    ASSERT_TRUE(company.Customers()->Add({.Name = kOnTerms, .Terms = kTerms}));
    ASSERT_TRUE(company.Vendors()->Add({.Name = kSupplier, .Terms = kTerms}));
    ASSERT_TRUE(company.Customers()->Add({.Name = kWalkIn}));
  }
};

TEST_F(TermsDatesTest, DatesFromTermsFollowTheTransactionDateAndAGivenDueDateStays) {
  Connected([&](Company& company) {
    OnTerms(company);
    // Each kind's Add dated kDated, with the terms by the kind's own road and the due date
    // when it is not 0.
    const auto invoice = [&](Date due) {
      return company.Invoices()->Add({.Customer = kOnTerms, .TxnDate = kDated, .DueDate = due});
    };
    const auto bill = [&](Date due) {
      return company.Bills()->Add({.Vendor = kSupplier, .TxnDate = kDated, .DueDate = due});
    };
    const auto estimate = [&](Date due) {
      return company.Estimates()->Add({.Customer = kOnTerms, .TxnDate = kDated, .DueDate = due});
    };
    const auto order = [&](Date due) {
      return company.PurchaseOrders()->Add({.TxnDate = kDated, .DueDate = due, .Terms = kTerms});
    };
    // Net 15 named to Add for a vendor on terms of its own, due 15 days after kDated.
    const auto billNet15 = [&](Date due) {
      return company.Bills()->Add({.Vendor = kSupplier, .TxnDate = kDated, .DueDate = due, .Terms = "Net 15"});
    };
    const auto vendorsOrder = [&](const char* vendor) {
      return company.PurchaseOrders()->Add({.Vendor = vendor, .TxnDate = kDated});
    };
    const auto redated = [&](Ref<TxnRecord> r) {
      r->TxnDate(kRedated);
      return r;
    };
    // The late-bound Add of `collection`, its arguments by reference as a late-bound caller passes them.
    const auto lateBound = [&](Ref<TxnCollection> collection, std::vector<Variant> args) {
      return std::dynamic_pointer_cast<TxnRecord>(
          InvokeByRef(*collection, "Add", InvokeKind::Method, args).ToObjectAs<AutomationObject>());
    };
    struct Case {
      const char* kind;
      const char* what;
      std::function<Ref<TxnRecord>()> make;
      Date due;
      std::optional<Date> discountDate;  // the invoice's
    };
    const std::vector<Case> cases = {
        {"Invoice", "Add dated", [&] { return invoice(Date()); }, D(2024, 3, 1), D(2024, 2, 10)},
        {"Invoice", "dated later", [&] {
           auto r = invoice(Date());
           r->TxnDate(kRedated);
           return r;
         },
         D(2024, 3, 21), D(2024, 3, 1)},
        {"Invoice", "Add's due date, dated later", [&] {
           auto r = invoice(kGiven);
           r->TxnDate(kRedated);
           return r;
         },
         kGiven, D(2024, 3, 1)},
        {"Invoice", "due date put, dated later", [&] {
           auto r = invoice(Date());
           r->DueDate(kGiven);
           r->TxnDate(kRedated);
           return r;
         },
         kGiven, D(2024, 3, 1)},
        {"Invoice", "terms put over a due date put: they give it again", [&] {
           auto r = invoice(Date());
           r->DueDate(kGiven);
           r->Terms("Net 15");
           r->TxnDate(kRedated);
           return r;
         },
         D(2024, 3, 6), Date()},
        {"Invoice", "a customer without terms: due on the invoice's date",
         [&] { return company.Invoices()->Add({.Customer = kWalkIn, .TxnDate = kDated}); }, kDated, std::nullopt},
        {"Invoice", "a customer without terms, dated later", [&] {
           auto r = company.Invoices()->Add({.Customer = kWalkIn, .TxnDate = kDated});
           r->TxnDate(kRedated);
           return r;
         },
         kRedated, std::nullopt},
        {"Bill", "Add dated", [&] { return bill(Date()); }, D(2024, 3, 1), std::nullopt},
        {"Bill", "dated later", [&] {
           auto r = bill(Date());
           r->TxnDate(kRedated);
           return r;
         },
         D(2024, 3, 21), std::nullopt},
        {"Bill", "Add's due date over the vendor's terms", [&] { return bill(kGiven); }, kGiven, std::nullopt},
        {"Bill", "Add's due date, dated later", [&] {
           auto r = bill(kGiven);
           r->TxnDate(kRedated);
           return r;
         },
         kGiven, std::nullopt},
        {"Bill", "due date put, dated later", [&] {
           auto r = bill(Date());
           r->DueDate(kGiven);
           r->TxnDate(kRedated);
           return r;
         },
         kGiven, std::nullopt},
        {"Bill", "Add's terms over the vendor's", [&] { return billNet15(Date()); }, D(2024, 2, 15), std::nullopt},
        {"Bill", "Add's terms over the vendor's, dated later", [&] { return redated(billNet15(Date())); },
         D(2024, 3, 6), std::nullopt},
        {"Bill", "Add's terms and due date, dated later", [&] { return redated(billNet15(kGiven)); }, kGiven,
         std::nullopt},
        {"Bill", "late-bound Add's terms over the vendor's", [&] {
           return lateBound(company.Bills(), {Variant(kSupplier), Variant(kDated), Variant(Date()), Variant("Net 15")});
         },
         D(2024, 2, 15), std::nullopt},
        {"Bill", "a vendor put after Add's terms brings its own", [&] {
           Ref<Bill> r = company.Bills()->Add({.TxnDate = kDated, .Terms = "Net 15"});
           r->Vendor(kSupplier);
           return r;
         },
         D(2024, 3, 1), std::nullopt},
        {"Bill", "a vendor without terms: due the company's days after the bill's date",
         [&] { return company.Bills()->Add({.Vendor = kNoTerms, .TxnDate = kDated}); }, D(2024, 2, 10), std::nullopt},
        {"Bill", "a vendor without terms, dated later", [&] {
           auto r = company.Bills()->Add({.Vendor = kNoTerms, .TxnDate = kDated});
           r->TxnDate(kRedated);
           return r;
         },
         D(2024, 3, 1), std::nullopt},
        // Add sets the due date it is given, none when it is left out, over the customer's terms.
        {"Estimate", "Add dated", [&] { return estimate(Date()); }, Date(), std::nullopt},
        {"Estimate", "terms put, dated later", [&] {
           auto r = estimate(Date());
           r->Terms(kTerms);
           r->TxnDate(kRedated);
           return r;
         },
         D(2024, 3, 21), std::nullopt},
        {"Estimate", "terms put, due date put, dated later", [&] {
           auto r = estimate(Date());
           r->Terms(kTerms);
           r->DueDate(kGiven);
           r->TxnDate(kRedated);
           return r;
         },
         kGiven, std::nullopt},
        {"PurchaseOrder", "Add dated, with terms", [&] { return order(Date()); }, D(2024, 3, 1), std::nullopt},
        {"PurchaseOrder", "dated later", [&] {
           auto r = order(Date());
           r->TxnDate(kRedated);
           return r;
         },
         D(2024, 3, 21), std::nullopt},
        {"PurchaseOrder", "Add's due date with terms, dated later", [&] {
           auto r = order(kGiven);
           r->TxnDate(kRedated);
           return r;
         },
         kGiven, std::nullopt},
        {"PurchaseOrder", "Add with a vendor on terms", [&] { return vendorsOrder(kSupplier); }, D(2024, 3, 1),
         std::nullopt},
        {"PurchaseOrder", "Add with a vendor on terms, dated later", [&] { return redated(vendorsOrder(kSupplier)); },
         D(2024, 3, 21), std::nullopt},
        {"PurchaseOrder", "late-bound Add with a vendor on terms",
         [&] { return lateBound(company.PurchaseOrders(), {Variant(kSupplier), Variant(""), Variant(kDated)}); },
         D(2024, 3, 1), std::nullopt},
        {"PurchaseOrder", "a vendor without terms: due on the order's date", [&] { return vendorsOrder(kNoTerms); },
         kDated, std::nullopt},
        {"PurchaseOrder", "a vendor without terms, dated later", [&] { return redated(vendorsOrder(kNoTerms)); },
         kRedated, std::nullopt},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + ": " + c.what);
      Ref<TxnRecord> r = c.make();
      EXPECT_EQ(Invoke(*r, "DueDate", InvokeKind::Get).ToDate(), c.due);
      EXPECT_EQ(ElementText(AddBody(*r)), c.due.IsZero() ? "" : DateToXml(c.due));
      if (c.discountDate) {
        EXPECT_EQ(static_cast<Invoice&>(*r).SuggestedDiscountDate(), *c.discountDate);
      }
    }
  });
}

// An invoice's ship date is its transaction date while the caller gave none: today's on a fresh
// invoice, then the date Add gives or a later put gives. One the caller gave stays, the zero date
// too; a draft loaded from a saved file keeps the ship date it was saved with, since nothing saved
// tells whether it was given.
TEST_F(TermsDatesTest, AnInvoicesShipDateFollowsItsDateUntilOneIsGiven) {
  Connected([&](Company& company) {
    const auto add = [&](std::optional<Date> ship) {
      return company.Invoices()->Add({.Customer = "Fenwick, Ruth", .TxnDate = kDated, .ShipDate = ship});
    };
    const auto redated = [&](Ref<Invoice> r) {
      r->TxnDate(kRedated);
      return r;
    };
    const struct {
      const char* what;
      std::function<Ref<Invoice>()> make;
      Date ship;
    } cases[] = {
        {"a fresh invoice", [&] { return company.Invoices()->Add(); }, D(2024, 3, 15)},
        {"Add dated", [&] { return add(std::nullopt); }, kDated},
        {"dated later", [&] { return redated(add(std::nullopt)); }, kRedated},
        {"Add's ship date, dated later", [&] { return redated(add(kGiven)); }, kGiven},
        {"ship date put, dated later", [&] {
           auto r = add(std::nullopt);
           r->ShipDate(kGiven);
           return redated(r);
         },
         kGiven},
        {"no ship date put, dated later", [&] {
           auto r = add(std::nullopt);
           r->ShipDate(Date());
           return redated(r);
         },
         Date()},
        {"a draft loaded back, dated later", [&] {
           Ref<Invoices> invoices = company.Invoices();
           invoices->Clear();
           add(std::nullopt);
           testing::TempFile file("ship_date_draft.xml", "", false);
           EXPECT_EQ(invoices->SaveToXml(file.Path()), 0);
           invoices->LoadFromXml(file.Path());
           return redated(invoices->Item(1));
         },
         kDated},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      Ref<Invoice> r = c.make();
      EXPECT_EQ(r->ShipDate(), c.ship);
      EXPECT_EQ(ElementText(AddBody(*r), "ShipDate"), c.ship.IsZero() ? "" : DateToXml(c.ship));
    }
  });
}

// The caller of Bills.Add learns the date a bill without a due date starts from: its own, which
// without terms it falls due the company's days after, and with terms named over its vendor's by
// those. PurchaseOrders.Add tells only the transaction date: a due date left out stays left out.
TEST_F(TermsDatesTest, AddTellsTheCallerTheDatesItStartsFrom) {
  Connected([&](Company& company) {
    OnTerms(company);
    BillsAddArgs args{.Vendor = kNoTerms, .TxnDate = kDated};
    Ref<Bill> bill = company.Bills()->Add(args);
    EXPECT_EQ(args.DueDate, kDated);
    EXPECT_EQ(bill->DueDate(), D(2024, 2, 10));
    BillsAddArgs named{.Vendor = kSupplier, .TxnDate = kDated, .Terms = "Net 15"};
    company.Bills()->Add(named);
    EXPECT_EQ(named.DueDate, kDated);

    PurchaseOrdersAddArgs ordered{.Vendor = kSupplier};
    company.PurchaseOrders()->Add(ordered);
    EXPECT_EQ(ordered.TxnDate, D(2024, 3, 15));
    EXPECT_EQ(ordered.DueDate, std::nullopt);
  });
}

// A new record and the company's master of its kind, which commits it.
struct Added {
  Ref<TxnRecord> record;
  Ref<TxnCollection> master;
};

// A record of `Collection` as the package holds it, read by its TxnID.
template <class Collection>
Ref<TxnRecord> Stored(const std::string& txnID) {
  Collection stored;
  return stored.GetByTxnID(txnID);
}

// Adds a record, with a line, to the company's master of its kind.
std::function<Added(Company&)> AddInvoice(const InvoicesAddArgs& args) {
  return [args](Company& c) {
    Ref<Invoice> r = c.Invoices()->Add(args);
    EXPECT_TRUE(r->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(2)}));
    return Added{r, c.Invoices()};
  };
}
std::function<Added(Company&)> AddBill(const BillsAddArgs& args) {
  return [args](Company& c) {
    Ref<Bill> r = c.Bills()->Add(BillsAddArgs(args));
    EXPECT_TRUE(r->ExpenseLines()->Add({.Account = "Job Expenses:Equipment Rental", .Amount = C(40)}));
    return Added{r, c.Bills()};
  };
}
std::function<Added(Company&)> AddOrder(const PurchaseOrdersAddArgs& args) {
  return [args](Company& c) {
    Ref<PurchaseOrder> r = c.PurchaseOrders()->Add(PurchaseOrdersAddArgs(args));
    EXPECT_TRUE(r->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(2)}));
    return Added{r, c.PurchaseOrders()};
  };
}

// What the add request carries is what the package books: the terms and due date a new record
// shows before its commit are the ones it holds after it, with and without a due date the caller
// gave, with terms named to Add, its customer's or vendor's terms, or none; at qbXML 1.0 as above
// it. All are dated before today. At 1.0 the company's days for bills are unknown, so a bill
// without terms shows no due date and takes the package's (UnknownPreferencesTest).
TEST_F(TermsDatesTest, TheTermsAndDueDateShownAreTheOnesBooked) {
  struct Case {
    const char* what;
    // Adds the record, with a line, to the company's master of its kind.
    std::function<Added(Company&)> add;
    Ref<TxnRecord> (*stored)(const std::string& txnID);
    const char* terms;     // shown, sent and booked
    bool fromPreferences;  // due the company's days for bills after its date
  };
  const Case cases[] = {
      {"an invoice for a customer on terms", AddInvoice({.Customer = kOnTerms, .TxnDate = kDated}), &Stored<Invoices>,
       kTerms, false},
      {"a bill for a vendor without terms", AddBill({.Vendor = kNoTerms, .TxnDate = kDated}), &Stored<Bills>, "", true},
      {"a bill with terms named over its vendor's", AddBill({.Vendor = kSupplier, .TxnDate = kDated, .Terms = "Net 15"}),
       &Stored<Bills>, "Net 15", false},
      {"a bill with terms named and a due date given",
       AddBill({.Vendor = kSupplier, .TxnDate = kDated, .DueDate = kGiven, .Terms = "Net 15"}), &Stored<Bills>, "Net 15",
       false},
      {"an order for a vendor on terms", AddOrder({.Vendor = kSupplier, .TxnDate = kDated}), &Stored<PurchaseOrders>,
       kTerms, false},
      {"an order for a vendor on terms, a due date given",
       AddOrder({.Vendor = kSupplier, .TxnDate = kDated, .DueDate = kGiven}), &Stored<PurchaseOrders>, kTerms, false},
      {"an order with terms named over its vendor's",
       AddOrder({.Vendor = kSupplier, .TxnDate = kDated, .Terms = "Net 15"}), &Stored<PurchaseOrders>, "Net 15", false},
      {"an order without terms", AddOrder({.Vendor = kNoTerms, .TxnDate = kDated}), &Stored<PurchaseOrders>, "", false},
  };
  Connected([&](Company& company) {
    OnTerms(company);
    ASSERT_EQ(company.Customers()->Commit(), 0);
    ASSERT_EQ(company.Vendors()->Commit(), 0);
  });
  for (const char* version : {"1.0", "1.1"}) {
    const bool preferencesKnown = std::string(version) != "1.0";
    Package().SetSupportedVersions({version});
    for (const Case& c : cases) {
      Connected([&](Company& company) {
        SCOPED_TRACE(std::string(c.what) + " at qbXML " + version);  // on the connected thread
        const Added added = c.add(company);
        const std::string terms = Invoke(*added.record, "Terms", InvokeKind::Get).ToString();
        EXPECT_EQ(terms, c.terms);
        const Date due = Invoke(*added.record, "DueDate", InvokeKind::Get).ToDate();
        Sent();
        ASSERT_EQ(added.master->Commit(), 0) << testing::Entries(*added.master->Errors());
        const std::string sent = testing::Joined(Sent());
        EXPECT_EQ(ElementText(sent), due.IsZero() ? "" : DateToXml(due)) << sent;

        Ref<TxnRecord> booked = c.stored(added.record->TxnID());
        ASSERT_TRUE(booked);
        EXPECT_EQ(Invoke(*booked, "Terms", InvokeKind::Get).ToString(), terms);
        if (c.fromPreferences && !preferencesKnown) {
          EXPECT_TRUE(due.IsZero());
        } else {
          EXPECT_EQ(Invoke(*booked, "DueDate", InvokeKind::Get).ToDate(), due);
        }
      });
    }
  }
}

// What a record shows its terms give it: its due date and, on an invoice, the amount and last day
// of the early-payment discount they offer.
std::string GivenByTerms(TxnRecord& r) {
  std::string out = "due " + DateToXml(Invoke(r, "DueDate", InvokeKind::Get).ToDate());
  if (auto* invoice = dynamic_cast<Invoice*>(&r))
    out += ", discount " + AmountToXml(invoice->SuggestedDiscountAmount()) + " until " +
           DateToXml(invoice->SuggestedDiscountDate());
  return out;
}

// Date-driven terms give a new bill, order or invoice the due date the package books for them: one
// whose due date is left out of its add (put to none after its terms gave one) is booked due on
// the date it showed, before, on, shortly after and well after the due day, at a year's end and at
// a month's end. None of these is due on its own date. An invoice on terms with a discount ("Last
// of month": 1 % up to the 10th) is booked with the discount it showed, its last day this month's
// 10th up to that day and next month's after it; terms without one show and book none.
TEST_F(TermsDatesTest, DateDrivenTermsGiveTheDueDateThePackageBooks) {
  const struct {
    const char* kind;
    Added (*add)(Company& company, Date dated);
    Ref<TxnRecord> (*stored)(const std::string& txnID);
  } kinds[] = {
      {"Invoice", [](Company& c, Date d) { return AddInvoice({.Customer = "Fenwick, Ruth", .TxnDate = d})(c); },
       &Stored<Invoices>},
      {"Bill", [](Company& c, Date d) { return AddBill({.Vendor = kNoTerms, .TxnDate = d})(c); }, &Stored<Bills>},
      {"PurchaseOrder", [](Company& c, Date d) { return AddOrder({.Vendor = kNoTerms, .TxnDate = d})(c); },
       &Stored<PurchaseOrders>},
  };
  const Date dates[] = {D(2024, 1, 3), D(2024, 1, 12), D(2024, 1, 15), D(2024, 1, 18), D(2024, 1, 31), D(2023, 12, 20)};
  Connected([&](Company& company) {
    for (const auto& k : kinds)
      for (const char* terms : {"15th of month", "Last of month"})
        for (Date date : dates) {
          SCOPED_TRACE(std::string(k.kind) + " on " + terms + " dated " + DateToXml(date));
          const Added added = k.add(company, date);
          Invoke(*added.record, "Terms", InvokeKind::Put, {Variant(terms)});
          const std::string shown = GivenByTerms(*added.record);
          Invoke(*added.record, "DueDate", InvokeKind::Put, {Variant(Date())});
          Sent();
          ASSERT_EQ(added.master->Commit(), 0) << testing::Entries(*added.master->Errors());
          EXPECT_EQ(ElementText(testing::Joined(Sent())), "");
          Ref<TxnRecord> booked = k.stored(added.record->TxnID());
          ASSERT_TRUE(booked);
          EXPECT_EQ(Invoke(*booked, "Terms", InvokeKind::Get).ToString(), terms);
          EXPECT_EQ(GivenByTerms(*booked), shown);
        }
  });
}

// An order taken in the past and entered now, without a ship date: the invoice is sent and booked
// as shipped on its own date, not on the day the program ran.
TEST_F(TermsDatesTest, APastInvoiceWithoutAShipDateIsSentAndBookedShippedOnItsDate) {
  Connected([&](Company& company) {
    Ref<Invoice> invoice = company.Invoices()->Add({.Customer = "Fenwick, Ruth", .TxnDate = kDated});
    ASSERT_TRUE(invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(2)}));
    Sent();
    ASSERT_EQ(company.Invoices()->Commit(), 0);
    const std::string sent = testing::Joined(Sent());
    EXPECT_NE(sent.find("<ShipDate>2024-01-31</ShipDate>"), std::string::npos) << sent;

    Ref<Invoice> stored = Invoices().GetByTxnID(invoice->TxnID());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ShipDate(), kDated);
  });
}

}  // namespace
}  // namespace brindlet

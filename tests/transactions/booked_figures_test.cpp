// What a transaction shows before it is sent is what the package books: for every kind with item
// lines, each line's amount (a group's members too) and every total read before the commit equal
// the stand-in package's answer read after it, and a saved file read back shows them again; a
// received payment's unused payment likewise. The lines are chosen so that their products,
// percentages and tax fall between cents.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "brindlet/core/value_forms.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::Entries;
using testing::Joined;

const char* kCarver = "Carver, Jonah";  // taxable, Ohio Sales Tax at 5.75 %
const char* kAllied = "Allied Lumber Supply";
const char* kStud = "Lumber:2x4 Stud";                 // sold at 4.25, bought at 2.80, taxable
const char* kHardware = "Cabinet Hardware";            // sold at 12.00, bought at 7.50, taxable
const char* kKit = "Deck Framing Kit";                 // 40 studs, 12 plywood sheets, 16 hours of framing
const char* kElectrical = "Subcontracted Electrical";  // a service bought and sold: 85.00, not taxable

// The figures as text, every decimal shown, so that a figure between cents stands out.
struct Shown {
  std::string lines, totals;
};

void ShowLines(txnItemLines& lines, const std::string& prefix, std::string& out) {
  for (int32_t i = 1; i <= lines.Count(); ++i) {
    Ref<txnItemLine> line = lines.Item(i);
    const std::string name = prefix + std::to_string(i) + " " + line->Item();
    out += name + " " + DecimalToXml(line->Amount()) + "\n";
    if (line->IsGroup() && !line->IsGroupMemberLine()) ShowLines(*line->GroupLines(), name + " / ", out);
  }
}

// A record's lines and the totals it shows, by their names.
template <class R>
std::function<Shown()> ShownBy(Ref<R> record, std::vector<std::pair<const char*, Currency (R::*)() const>> totals) {
  return [record, totals] {
    Shown shown;
    ShowLines(*record->ItemLines(), "", shown.lines);
    for (const auto& [name, total] : totals)
      shown.totals += std::string(name) + " " + DecimalToXml(((*record).*total)()) + "\n";
    return shown;
  };
}

// What an invoice owes, as its totals show it.
std::function<Shown()> OwedOn(Ref<Invoice> r) {
  return ShownBy(r, {{"Subtotal", &Invoice::Subtotal},
                     {"SalesTaxTotal", &Invoice::SalesTaxTotal},
                     {"BalanceRemaining", &Invoice::BalanceRemaining}});
}

// A line of `item` given its amount, as for an item priced per job or a payment taken.
void AddWithAmount(txnItemLines& lines, const char* item, double amount) {
  Ref<txnItemLine> line = lines.Add({.Item = item});
  EXPECT_TRUE(line) << item;
  if (line) line->Amount(C(amount));
}

struct KindCase {
  const char* word;
  // Adds a record with its lines to the company's master of the kind; answers what it shows.
  std::function<std::function<Shown()>(Company&)> add;
  std::function<Ref<TxnCollection>(Company&)> master;
  std::string totals;  // as the package books them
};

// The purchase lines every vendor and bank kind carries: 1.333 × 7.50 is 9.9975, 0.125 × 2.80
// is 0.35.
void PurchaseLines(txnItemLines& lines) {
  ASSERT_TRUE(lines.Add({.Item = kHardware, .Quantity = C(1.333)}));
  ASSERT_TRUE(lines.Add({.Item = kStud, .Quantity = C(0.125)}));
}

template <class R>
std::function<Shown()> PricedAtCost(Ref<R> record, const char* totalName,
                                    std::type_identity_t<Currency (R::*)() const> total) {
  PurchaseLines(*record->ItemLines());
  return ShownBy(record, {{totalName, total}});
}

std::vector<KindCase> Kinds() {
  return {
      {"Invoice",  // two lines of 1.5 × 4.25 = 6.375
       [](Company& c) {
         Ref<Invoice> r = c.Invoices()->Add({.Customer = kCarver});
         for (int i = 0; i < 2; ++i) EXPECT_TRUE(r->ItemLines()->Add({.Item = kStud, .Quantity = C(1.5)}));
         return ShownBy(r, {{"Subtotal", &Invoice::Subtotal},
                            {"SalesTaxTotal", &Invoice::SalesTaxTotal},
                            {"BalanceRemaining", &Invoice::BalanceRemaining}});
       },
       [](Company& c) { return Ref<TxnCollection>(c.Invoices()); },
       "Subtotal 12.76\nSalesTaxTotal 0.73\nBalanceRemaining 13.49\n"},
      {"SalesReceipt",  // 29.9 × 4.25 = 127.075, its subtotal, 5 % off it
       [](Company& c) {
         Ref<SalesReceipt> r = c.SalesReceipts()->Add({.Customer = kCarver});
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kStud, .Quantity = C(29.9)}));
         for (const char* item : {"Subtotal", "Repeat Client"}) EXPECT_TRUE(r->ItemLines()->Add({.Item = item}));
         return ShownBy(r, {{"Subtotal", &SalesReceipt::Subtotal},
                            {"SalesTaxTotal", &SalesReceipt::SalesTaxTotal},
                            {"Total", &SalesReceipt::Total}});
       },
       [](Company& c) { return Ref<TxnCollection>(c.SalesReceipts()); },
       "Subtotal 120.73\nSalesTaxTotal 7.31\nTotal 128.04\n"},
      {"CreditMemo",  // a third of a kit: 13.32 studs, 3.996 sheets, 5.328 hours
       [](Company& c) {
         Ref<CreditMemo> r = c.CreditMemos()->Add({.Customer = kCarver});
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kStud, .Quantity = C(2)}));
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kKit, .Quantity = C(0.333)}));
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kHardware, .Quantity = C(0.333)}));
         return ShownBy(r, {{"Subtotal", &CreditMemo::Subtotal},
                            {"SalesTaxTotal", &CreditMemo::SalesTaxTotal},
                            {"Total", &CreditMemo::Total}});
       },
       [](Company& c) { return Ref<TxnCollection>(c.CreditMemos()); },
       "Subtotal 542.64\nSalesTaxTotal 12.82\nTotal 555.46\n"},
      {"Estimate",  // priced as an invoice would be: no markup of the items' own
       [](Company& c) {
         Ref<Estimate> r = c.Estimates()->Add({.Customer = kCarver});
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kStud, .Quantity = C(20)}));
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kElectrical, .Quantity = C(1)}));
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kStud, .Quantity = C(1.5)}));
         return ShownBy(r, {{"Subtotal", &Estimate::Subtotal},
                            {"SalesTaxTotal", &Estimate::SalesTaxTotal},
                            {"Total", &Estimate::Total}});
       },
       [](Company& c) { return Ref<TxnCollection>(c.Estimates()); },
       "Subtotal 176.38\nSalesTaxTotal 5.25\nTotal 181.63\n"},
      {"Bill",  // and a third of a kit at cost: 37.296, 115.884, 319.68
       [](Company& c) {
         Ref<Bill> r = c.Bills()->Add({.Vendor = kAllied});
         EXPECT_TRUE(r->ItemLines()->Add({.Item = kKit, .Quantity = C(0.333)}));
         return PricedAtCost(r, "AmountDue", &Bill::AmountDue);
       },
       [](Company& c) { return Ref<TxnCollection>(c.Bills()); }, "AmountDue 483.21\n"},
      {"VendorCredit",
       [](Company& c) {
         return PricedAtCost(c.VendorCredits()->Add({.Vendor = kAllied}), "Amount", &VendorCredit::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.VendorCredits()); }, "Amount 10.35\n"},
      {"PurchaseOrder",
       [](Company& c) {
         return PricedAtCost(c.PurchaseOrders()->Add({.Vendor = kAllied}), "TotalAmount", &PurchaseOrder::TotalAmount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.PurchaseOrders()); }, "TotalAmount 10.35\n"},
      {"Check",
       [](Company& c) {
         return PricedAtCost(c.Checks()->Add({.Account = "Checking", .PayeeEntity = kAllied}), "Amount",
                             &Check::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.Checks()); }, "Amount 10.35\n"},
      {"CreditCardCharge",
       [](Company& c) {
         return PricedAtCost(c.CreditCardCharges()->Add({.Account = "Company Visa", .PayeeEntity = kAllied}), "Amount",
                             &CreditCardCharge::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.CreditCardCharges()); }, "Amount 10.35\n"},
      {"CreditCardCredit",
       [](Company& c) {
         return PricedAtCost(c.CreditCardCredits()->Add({.Account = "Company Visa", .PayeeEntity = kAllied}), "Amount",
                             &CreditCardCredit::Amount);
       },
       [](Company& c) { return Ref<TxnCollection>(c.CreditCardCredits()); }, "Amount 10.35\n"},
  };
}

const char* kInvoice1001 = "80000201-1032185700";  // 1000.00 of its 1602.74 paid

// Invoice 1001 saved and read back into `loaded`: a new invoice that keeps what the package
// applied to it. Null when that failed.
Ref<Invoice> PaidInvoiceReadBack(Invoices& loaded) {
  Invoices read;
  EXPECT_TRUE(read.GetByTxnID(kInvoice1001));
  testing::TempFile file("booked_figures_paid_invoice.xml", "", false);
  EXPECT_EQ(read.SaveToXml(file.Path()), 0);
  loaded.LoadFromXml(file.Path());
  EXPECT_EQ(loaded.Count(), 1);
  return loaded.Count() == 1 ? loaded.Item(1) : nullptr;
}

class BookedFiguresTest : public testing::SalesTest {
 protected:
  // Adds the case's record, then compares what it shows with the totals the package books and
  // with the stand-in's answer after the commit; `sent` sees the requests of the commit.
  void ExpectShownIsBooked(const KindCase& k, const std::function<void(const std::string&)>& sent = {}) {
    SCOPED_TRACE(k.word);
    Connected([&](Company& company) {
      const std::function<Shown()> shown = k.add(company);
      const Shown before = shown();
      EXPECT_EQ(before.totals, k.totals);
      Ref<TxnCollection> master = k.master(company);
      Mark();
      ASSERT_EQ(master->Commit(), 0) << Entries(*master->Errors());
      if (sent) sent(Joined(Sent()));
      const Shown booked = shown();
      EXPECT_EQ(before.lines, booked.lines);
      EXPECT_EQ(before.totals, booked.totals);
    });
  }
};

TEST_F(BookedFiguresTest, EveryFigureShownBeforeTheCommitIsTheOneBooked) {
  for (const KindCase& k : Kinds()) ExpectShownIsBooked(k);
}

// Clearing a new record's lines leaves it with the totals of a record without lines, as removing
// them one by one does.
TEST_F(BookedFiguresTest, ClearedLinesLeaveTheTotalsOfNoLines) {
  for (const KindCase& k : Kinds()) {
    SCOPED_TRACE(k.word);
    std::string none;
    std::istringstream booked(k.totals);
    for (std::string name, figure; booked >> name >> figure;) none += name + " 0.00\n";
    Connected([&](Company& company) {
      const std::function<Shown()> shown = k.add(company);
      Ref<TxnCollection> master = k.master(company);
      Ref<TxnRecord> record = master->ItemRecord(Variant(master->Count()));
      Invoke(*Invoke(*record, "ItemLines", InvokeKind::Get).ToObject(), "Clear", InvokeKind::Method);
      EXPECT_EQ(shown().lines, "");
      EXPECT_EQ(shown().totals, none);
    });
  }
}

// The figures a caller gives lines of an item sold at 85.00 and bought at 70.00: a rate put to 0
// over two units bills nothing; 60.00 and -19.99 typed over two units at the item's price hold,
// and so does 1.00 typed over 300 units (300 times the rate it implies, 0.0033, is 0.99). Not
// taxed; 41.01 in all. (An estimate sends no quantity of one, which the package then keeps none
// of: two units show the same quantity on every kind.)
void GivenRateAndAmounts(txnItemLines& lines) {
  Ref<txnItemLine> line = lines.Add({.Item = kElectrical, .Quantity = C(2)});
  ASSERT_TRUE(line);
  line->Cost(Currency());
  for (double amount : {60.0, -19.99}) {
    ASSERT_TRUE(line = lines.Add({.Item = kElectrical, .Quantity = C(2)}));
    line->Amount(C(amount));
  }
  ASSERT_TRUE(line = lines.Add({.Item = kElectrical, .Quantity = C(300)}));
  line->Amount(C(1));
}

// A record of a kind with item lines added to its master (`collection` of the company) with
// `args`, filled by GivenRateAndAmounts, showing each line's quantity and rate beside its amount.
template <class R>
KindCase GivenFiguresOn(const char* word, auto collection, auto args,
                        std::vector<std::pair<const char*, Currency (R::*)() const>> totals, std::string booked) {
  return {word,
          [collection, args, totals](Company& c) -> std::function<Shown()> {
            auto given = args;
            Ref<R> r = (c.*collection)()->Add(given);
            GivenRateAndAmounts(*r->ItemLines());
            const std::function<Shown()> shown = ShownBy(r, totals);
            return [r, shown] {
              Shown s = shown();
              for (int32_t i = 1; i <= r->ItemLines()->Count(); ++i) {
                Ref<txnItemLine> line = r->ItemLines()->Item(i);
                s.lines += DecimalToXml(line->Quantity()) + " x " + DecimalToXml(line->Cost()) + "\n";
              }
              return s;
            };
          },
          [collection](Company& c) -> Ref<TxnCollection> { return (c.*collection)(); }, std::move(booked)};
}

// The quantity, rate (or cost) and amount of each item line a request carries, by their texts, "-"
// for one it leaves out.
std::vector<std::string> SentFigures(const std::string& requests) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(("<Sent>" + requests + "</Sent>").c_str())) << requests;
  std::vector<std::string> out;
  for (pugi::xpath_node line : doc.select_nodes("//*[substring(name(), string-length(name()) - 6) = 'LineAdd']")) {
    std::string figures;
    for (const char* element : {"Quantity", "Rate|Cost", "Amount"}) {
      pugi::xml_node e = element == std::string_view("Rate|Cost")
                             ? (line.node().child("Rate") ? line.node().child("Rate") : line.node().child("Cost"))
                             : line.node().child(element);
      figures += std::string(figures.empty() ? "" : " ") + (e ? e.text().get() : "-");
    }
    out.push_back(figures);
  }
  return out;
}

// A rate or an amount the caller gives a line is the one shown, sent and booked, on every kind
// with item lines. A line goes out with the rate its amount implies where that rate gives the
// amount back; 1.00 over 300 units (0.0033 a unit, which comes to 0.99) goes with its quantity
// and amount alone, and the package answers the rate they give.
TEST_F(BookedFiguresTest, ARateOrAnAmountTheCallerGivesIsTheOneBooked) {
  const std::string sales = "Subtotal 41.01\nSalesTaxTotal 0.00\n";
  const InvoicesAddArgs sold{.Customer = kCarver};
  const CardTxnsAddArgs charged{.Account = "Company Visa", .PayeeEntity = kAllied};
  const KindCase kinds[] = {
      GivenFiguresOn<Invoice>("Invoice", &Company::Invoices, sold,
                              {{"Subtotal", &Invoice::Subtotal},
                               {"SalesTaxTotal", &Invoice::SalesTaxTotal},
                               {"BalanceRemaining", &Invoice::BalanceRemaining}},
                              sales + "BalanceRemaining 41.01\n"),
      GivenFiguresOn<SalesReceipt>("SalesReceipt", &Company::SalesReceipts, SalesReceiptsAddArgs{.Customer = kCarver},
                                   {{"Subtotal", &SalesReceipt::Subtotal},
                                    {"SalesTaxTotal", &SalesReceipt::SalesTaxTotal},
                                    {"Total", &SalesReceipt::Total}},
                                   sales + "Total 41.01\n"),
      GivenFiguresOn<CreditMemo>("CreditMemo", &Company::CreditMemos, sold,
                                 {{"Subtotal", &CreditMemo::Subtotal},
                                  {"SalesTaxTotal", &CreditMemo::SalesTaxTotal},
                                  {"Total", &CreditMemo::Total}},
                                 sales + "Total 41.01\n"),
      GivenFiguresOn<Estimate>("Estimate", &Company::Estimates, EstimatesAddArgs{.Customer = kCarver},
                               {{"Subtotal", &Estimate::Subtotal},
                                {"SalesTaxTotal", &Estimate::SalesTaxTotal},
                                {"Total", &Estimate::Total}},
                               sales + "Total 41.01\n"),
      GivenFiguresOn<Bill>("Bill", &Company::Bills, BillsAddArgs{.Vendor = kAllied}, {{"AmountDue", &Bill::AmountDue}},
                           "AmountDue 41.01\n"),
      GivenFiguresOn<VendorCredit>("VendorCredit", &Company::VendorCredits, VendorCreditsAddArgs{.Vendor = kAllied},
                                   {{"Amount", &VendorCredit::Amount}}, "Amount 41.01\n"),
      GivenFiguresOn<PurchaseOrder>("PurchaseOrder", &Company::PurchaseOrders,
                                    PurchaseOrdersAddArgs{.Vendor = kAllied},
                                    {{"TotalAmount", &PurchaseOrder::TotalAmount}}, "TotalAmount 41.01\n"),
      GivenFiguresOn<Check>("Check", &Company::Checks, ChecksAddArgs{.Account = "Checking", .PayeeEntity = kAllied},
                            {{"Amount", &Check::Amount}}, "Amount 41.01\n"),
      GivenFiguresOn<CreditCardCharge>("CreditCardCharge", &Company::CreditCardCharges, charged,
                                       {{"Amount", &CreditCardCharge::Amount}}, "Amount 41.01\n"),
      GivenFiguresOn<CreditCardCredit>("CreditCardCredit", &Company::CreditCardCredits, charged,
                                       {{"Amount", &CreditCardCredit::Amount}}, "Amount 41.01\n"),
  };
  const std::vector<std::string> sent = {"0000002.0000 0000000.0000 0.00", "0000002.0000 0000030.0000 60.00",
                                         "0000002.0000 -0000009.9950 -19.99", "0000300.0000 - 1.00"};
  for (const KindCase& k : kinds)
    ExpectShownIsBooked(k, [&](const std::string& requests) { EXPECT_EQ(SentFigures(requests), sent) << requests; });
}

// An estimate's marked-up lines are booked at the amounts it shows for them, also where the
// product is held to four decimals before the markup: studs, 10 at 60.00 with 15 % (690.00), 1.5
// at their 4.25 with 50 % (9.5625), 100 at 0.01 with 0.497 % (1.00497, held to 1.0050) and 0.5
// at 2.0099 with 1.00 added (1.00495, held to 1.0050, then 2.0050); taxed at 5.75 %.
TEST_F(BookedFiguresTest, AnEstimatesMarkedUpLinesAreBookedAsShown) {
  struct MarkedUp {
    double quantity;
    std::optional<double> rate;  // the item's price when left out
    bool percent;
    double markup;
  };
  ExpectShownIsBooked(
      {"Estimate",
       [](Company& c) {
         Ref<Estimate> r = c.Estimates()->Add({.Customer = kCarver});
         for (const MarkedUp& m : {MarkedUp{10, 60, true, 15}, MarkedUp{1.5, std::nullopt, true, 50},
                                   MarkedUp{100, 0.01, true, 0.497}, MarkedUp{0.5, 2.0099, false, 1}}) {
           Ref<txnItemLine> line = r->ItemLines()->Add({.Item = kStud, .Quantity = C(m.quantity)});
           EXPECT_TRUE(line);
           if (!line) continue;
           if (m.rate) line->Cost(C(*m.rate));
           line->MarkupIsPercent(m.percent);
           line->Markup(C(m.markup));
         }
         return ShownBy(r, {{"Subtotal", &Estimate::Subtotal},
                            {"SalesTaxTotal", &Estimate::SalesTaxTotal},
                            {"Total", &Estimate::Total}});
       },
       [](Company& c) { return Ref<TxnCollection>(c.Estimates()); },
       "Subtotal 702.58\nSalesTaxTotal 40.40\nTotal 742.98\n"});
}

// Twelve studs (51.00, taxable) and an electrician's hour (85.00, not taxable).
void TaxedAndUntaxedLines(txnItemLines& lines) {
  EXPECT_TRUE(lines.Add({.Item = kStud, .Quantity = C(12)}));
  EXPECT_TRUE(lines.Add({.Item = kElectrical}));
}

const char* kDelgado = "Delgado Family Dental";  // not taxable, no tax item of its own
const char* kGeauga = "Geauga County Tax";        // 1 %

// A put that changes what the totals are worked out from (the tax item, the customer and the
// tax code and tax item it brings, the tax code, a line's tax code) leaves every total where the
// package books it, as a line change does, whether it is put early- or late-bound.
TEST_F(BookedFiguresTest, APutOfWhatTheTotalsComeFromRecomputesThemAll) {
  struct PutCase {
    const char* what;
    bool receipt;  // a sales receipt, else an invoice
    const char* customer;
    std::function<void(SalesTxn&)> put;
    const char* totals;  // "Owed": the invoice's balance, the receipt's total
  };
  const char* kTaxedAtOnePercent = "Subtotal 136.00\nSalesTaxTotal 0.51\nOwed 136.51\n";
  const char* kTaxed = "Subtotal 136.00\nSalesTaxTotal 2.93\nOwed 138.93\n";
  const char* kUntaxed = "Subtotal 136.00\nSalesTaxTotal 0.00\nOwed 136.00\n";
  const PutCase cases[] = {
      {"an invoice's tax item", false, kCarver, [](SalesTxn& r) { r.SalesTaxItem(kGeauga); }, kTaxedAtOnePercent},
      {"a sales receipt's tax item, late-bound", true, kCarver,
       [](SalesTxn& r) { Invoke(r, "SalesTaxItem", InvokeKind::Put, {Variant(kGeauga)}); }, kTaxedAtOnePercent},
      {"an invoice's customer, from one not taxed to one taxed", false, kDelgado,
       [](SalesTxn& r) { r.Customer(kCarver); }, kTaxed},
      {"a sales receipt's customer, late-bound", true, kDelgado,
       [](SalesTxn& r) { Invoke(r, "Customer", InvokeKind::Put, {Variant(kCarver)}); }, kTaxed},
      {"an invoice's tax code", false, kCarver, [](SalesTxn& r) { r.SalesTaxCode("Non"); }, kUntaxed},
      {"a line's tax code", false, kCarver, [](SalesTxn& r) { r.ItemLines()->Item(1)->SalesTaxCode("Non"); },
       kUntaxed},
  };
  for (const PutCase& p : cases) {
    ExpectShownIsBooked(
        {p.what,
         [&p](Company& c) -> std::function<Shown()> {
           const auto linesThenPut = [&p](auto r, auto owed) {
             using R = typename decltype(r)::element_type;
             TaxedAndUntaxedLines(*r->ItemLines());
             p.put(*r);
             return ShownBy<R>(r, {{"Subtotal", &R::Subtotal}, {"SalesTaxTotal", &R::SalesTaxTotal}, {"Owed", owed}});
           };
           if (p.receipt) return linesThenPut(c.SalesReceipts()->Add({.Customer = p.customer}), &SalesReceipt::Total);
           return linesThenPut(c.Invoices()->Add({.Customer = p.customer}), &Invoice::BalanceRemaining);
         },
         [&p](Company& c) {
           return p.receipt ? Ref<TxnCollection>(c.SalesReceipts()) : Ref<TxnCollection>(c.Invoices());
         },
         p.totals});
  }
}

// A subtotal line adds up the lines since the subtotal above it, not from the top, and a
// percentage below it takes its share of those: 100.00 and 50.00, subtotal 150.00; 40.00 and
// 2.50, subtotal 42.50; 5 % off that, -2.13 (not 5 % of 192.50).
TEST_F(BookedFiguresTest, ASubtotalAddsUpTheLinesSinceThePreviousOne) {
  const KindCase k = {
      "Invoice",
      [](Company& c) {
        Ref<Invoice> r = c.Invoices()->Add({.Customer = kCarver});
        txnItemLines& lines = *r->ItemLines();
        for (double amount : {100.0, 50.0, 0.0, 40.0, 2.5, 0.0}) {
          if (amount == 0) {
            EXPECT_TRUE(lines.Add({.Item = "Subtotal"}));
            continue;
          }
          AddWithAmount(lines, "Light Fixture", amount);  // taxable, priced per job
        }
        EXPECT_TRUE(lines.Add({.Item = "Repeat Client"}));
        EXPECT_EQ(lines.Item(3)->Amount(), C(150));
        EXPECT_EQ(lines.Item(6)->Amount(), C(42.5));
        EXPECT_EQ(lines.Item(7)->Amount(), C(-2.13));
        return OwedOn(r);
      },
      [](Company& c) { return Ref<TxnCollection>(c.Invoices()); },
      // 192.50 taxable at 5.75 % is 11.07.
      "Subtotal 190.37\nSalesTaxTotal 11.07\nBalanceRemaining 201.44\n"};
  ExpectShownIsBooked(k);
}

// A quantity given as 0 stays 0 and bills nothing, whether the line was added with it or put to
// it later; a left-out quantity is still one unit.
TEST_F(BookedFiguresTest, AQuantityOfNoneBillsNothing) {
  struct Case {
    const char* what;
    std::function<Ref<txnItemLine>(txnItemLines&)> add;
    double quantity;
  } cases[] = {
      {"added with 0", [](txnItemLines& l) { return l.Add({.Item = "Labor", .Quantity = Currency()}); }, 0},
      {"added with 2, put to 0",
       [](txnItemLines& l) {
         Ref<txnItemLine> line = l.Add({.Item = "Labor", .Quantity = C(2)});
         if (line) line->Quantity(Currency());
         return line;
       },
       0},
      {"added late-bound with 0",
       [](txnItemLines& l) {
         Variant made = Invoke(l, "Add", InvokeKind::Method, {Variant("Labor"), Variant(Currency())});
         return std::dynamic_pointer_cast<txnItemLine>(made.ToObjectAs<AutomationObject>());
       },
       0},
      {"added without one", [](txnItemLines& l) { return l.Add({.Item = "Labor"}); }, 1},
  };
  for (const Case& c : cases) {
    const std::string totals = "Subtotal " + DecimalToXml(C(85 + 55 * c.quantity)) + "\n";
    ExpectShownIsBooked(
        {c.what,
         [&](Company& company) -> std::function<Shown()> {
           Ref<Invoice> r = company.Invoices()->Add({.Customer = kCarver});
           EXPECT_TRUE(r->ItemLines()->Add({.Item = kElectrical}));
           EXPECT_TRUE(c.add(*r->ItemLines()));
           const std::function<Shown()> shown = ShownBy(r, {{"Subtotal", &Invoice::Subtotal}});
           // The line's quantity beside its amount, as shown and as the package answers it.
           return [r, shown] {
             Shown s = shown();
             s.lines += "quantity " + DecimalToXml(r->ItemLines()->Item(2)->Quantity()) + "\n";
             return s;
           };
         },
         [](Company& company) { return Ref<TxnCollection>(company.Invoices()); }, totals.c_str()});
  }
}

// The discount early payment earns is a share of the lines, not of their tax, in cents, whether
// the terms come before the lines or after them, early- or late-bound: 2 % of 12.76 is 0.2552,
// 0.26 (2 % of the 13.49 owed would be 0.27).
TEST_F(BookedFiguresTest, TheTermsDiscountIsTheOneBooked) {
  const char* kTwoTen = "2% 10 Net 30";
  struct Case {
    const char* what;
    std::function<void(Invoice&)> before, after;  // around the lines
  } cases[] = {
      {"terms after the lines", [](Invoice&) {}, [&](Invoice& r) { r.Terms(kTwoTen); }},
      {"terms after the lines, late-bound", [](Invoice&) {},
       [&](Invoice& r) { Invoke(r, "Terms", InvokeKind::Put, {Variant(kTwoTen)}); }},
      {"terms before the lines", [&](Invoice& r) { r.Terms(kTwoTen); }, [](Invoice&) {}},
  };
  for (const Case& c : cases) {
    ExpectShownIsBooked(
        {c.what,
         [&c](Company& company) -> std::function<Shown()> {
           Ref<Invoice> r = company.Invoices()->Add({.Customer = kCarver});
           c.before(*r);
           for (int i = 0; i < 2; ++i) EXPECT_TRUE(r->ItemLines()->Add({.Item = kStud, .Quantity = C(1.5)}));
           c.after(*r);
           return ShownBy(r, {{"Subtotal", &Invoice::Subtotal},
                              {"SalesTaxTotal", &Invoice::SalesTaxTotal},
                              {"SuggestedDiscountAmount", &Invoice::SuggestedDiscountAmount}});
         },
         [](Company& company) { return Ref<TxnCollection>(company.Invoices()); },
         "Subtotal 12.76\nSalesTaxTotal 0.73\nSuggestedDiscountAmount 0.26\n"});
  }
}

// On an invoice the package has taken payments for, saved and read back, the terms discount the
// lines less what was applied: 2 % of 1581.75 - 1000.00, 11.64, as a terms put and a later
// recalculation of the totals both show it. The terms put keeps the tax the package booked.
TEST_F(BookedFiguresTest, TheTermsDiscountTheLinesLessWhatWasApplied) {
  Connected([&](Company&) {
    Invoices loaded;
    Ref<Invoice> inv = PaidInvoiceReadBack(loaded);
    ASSERT_TRUE(inv);
    ASSERT_EQ(inv->AppliedAmount(), C(-1000));
    const std::string tax = DecimalToXml(inv->SalesTaxTotal());
    inv->Terms("2% 10 Net 30");
    EXPECT_EQ(DecimalToXml(inv->SuggestedDiscountAmount()), "11.64");
    EXPECT_EQ(DecimalToXml(inv->SalesTaxTotal()), tax);
    EXPECT_EQ(tax, "20.99");
    inv->SalesTaxCode(inv->SalesTaxCode());
    EXPECT_EQ(DecimalToXml(inv->Subtotal()), "1581.75");
    EXPECT_EQ(DecimalToXml(inv->SuggestedDiscountAmount()), "11.64");
  });
}

// A put of a received payment's total leaves what is unused of it where the package books it,
// as an application's change does: 150.00 less the 60.00 applied.
TEST_F(BookedFiguresTest, APaymentsTotalPutLeavesTheUnusedPaymentBooked) {
  struct Case {
    const char* what;
    std::function<void(ReceivePayment&)> put;
  } cases[] = {
      {"early-bound", [](ReceivePayment& p) { p.Total(C(150)); }},
      {"late-bound", [](ReceivePayment& p) { Invoke(p, "Total", InvokeKind::Put, {Variant(C(150))}); }},
  };
  for (const Case& c : cases) {
    ExpectShownIsBooked(
        {c.what,
         [&c](Company& company) -> std::function<Shown()> {
           Ref<ReceivePayment> p = company.ReceivePayments()->Add(
               {.Customer = "Carver, Jonah:Kitchen Remodel", .DepositToAccount = "Undeposited Funds", .Total = C(100)});
           EXPECT_TRUE(p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .PaymentAmount = C(60)}));
           c.put(*p);
           return [p] { return Shown{"", "UnusedPayment " + DecimalToXml(p->UnusedPayment()) + "\n"}; };
         },
         [](Company& company) { return Ref<TxnCollection>(company.ReceivePayments()); }, "UnusedPayment 90.00\n"});
  }
}

// A subtotal among a group's members holds the members above it, as the package expands the
// group: two studs (8.50), then with the hardware (12.00) 20.50; the group is its priced members.
TEST_F(BookedFiguresTest, ASubtotalInsideAGroupHoldsTheMembersAboveIt) {
  const KindCase k = {
      "Invoice",
      [](Company& c) -> std::function<Shown()> {
        Ref<Items> items = c.Items();
        Ref<ItemGroup> bundle = items->AddGroup({.Name = "Cabinet Bundle"});
        bundle->GroupLines()->Add(C(2), kStud);
        bundle->GroupLines()->Add(C(0), "Subtotal");
        bundle->GroupLines()->Add(C(1), kHardware);
        bundle->GroupLines()->Add(C(0), "Subtotal");
        EXPECT_EQ(items->Commit(), 0) << Entries(*items->Errors());
        Ref<Invoice> r = c.Invoices()->Add({.Customer = kCarver});
        EXPECT_TRUE(r->ItemLines()->Add({.Item = "Cabinet Bundle"}));
        return ShownBy(r, {{"Subtotal", &Invoice::Subtotal}, {"SalesTaxTotal", &Invoice::SalesTaxTotal}});
      },
      [](Company& c) { return Ref<TxnCollection>(c.Invoices()); },
      "Subtotal 20.50\nSalesTaxTotal 1.18\n"};
  ExpectShownIsBooked(k);
}

// A payment taken on the form comes off what is owed, as a line's amount given positive: 100.00
// and 50.00, subtotal 150.00, a deposit of 30.00, then 5 % off the line above, which is the
// payment's -30.00: +1.50. The tax is on the fixtures alone.
TEST_F(BookedFiguresTest, APaymentLineComesOffTheTotal) {
  const KindCase k = {
      "Invoice",
      [](Company& c) -> std::function<Shown()> {
        Ref<Invoice> r = c.Invoices()->Add({.Customer = kCarver});
        txnItemLines& lines = *r->ItemLines();
        for (double amount : {100.0, 50.0}) AddWithAmount(lines, "Light Fixture", amount);
        EXPECT_TRUE(lines.Add({.Item = "Subtotal"}));
        AddWithAmount(lines, "Deposit", 30);
        EXPECT_TRUE(lines.Add({.Item = "Repeat Client"}));
        return OwedOn(r);
      },
      [](Company& c) { return Ref<TxnCollection>(c.Invoices()); },
      // 150.00 taxable at 5.75 % is 8.63.
      "Subtotal 121.50\nSalesTaxTotal 8.63\nBalanceRemaining 130.13\n"};
  ExpectShownIsBooked(k);
}

// A saved invoice read back shows what it showed before it was saved, and what is then booked.
TEST_F(BookedFiguresTest, ASavedInvoiceReadBackShowsTheSameFigures) {
  Connected([&](Company& company) {
    const Shown before = Kinds()[0].add(company)();
    testing::TempFile file("booked_figures_invoices.xml", "", false);
    ASSERT_EQ(company.Invoices()->SaveToXml(file.Path()), 0);
    Ref<Invoices> loaded = std::make_shared<Invoices>();
    loaded->LoadFromXml(file.Path());
    ASSERT_EQ(loaded->Count(), 1);
    const std::function<Shown()> shown = ShownBy(loaded->Item(1), {{"Subtotal", &Invoice::Subtotal},
                                                                   {"SalesTaxTotal", &Invoice::SalesTaxTotal},
                                                                   {"BalanceRemaining", &Invoice::BalanceRemaining}});
    EXPECT_EQ(shown().lines, before.lines);
    EXPECT_EQ(shown().totals, before.totals);
  });
}

// An invoice the package has taken payments for, saved and read back, works out the balance the
// package reported: its lines and their tax, less what was applied (a negative amount).
TEST_F(BookedFiguresTest, AnInvoiceWorksOutTheBalanceAsThePackageDoes) {
  Connected([&](Company&) {
    Invoices read;
    Ref<Invoice> booked = read.GetByTxnID(kInvoice1001);
    ASSERT_TRUE(booked);
    ASSERT_EQ(booked->AppliedAmount(), C(-1000));
    Invoices loaded;
    Ref<Invoice> inv = PaidInvoiceReadBack(loaded);
    ASSERT_TRUE(inv);
    inv->SalesTaxCode(inv->SalesTaxCode());  // the lines take their codes again; the totals follow
    EXPECT_EQ(inv->Subtotal(), booked->Subtotal());
    EXPECT_EQ(inv->SalesTaxTotal(), booked->SalesTaxTotal());
    EXPECT_EQ(inv->BalanceRemaining(), booked->BalanceRemaining());
    EXPECT_EQ(inv->BalanceRemaining(), C(602.74));
  });
}

// A discount or a credit lowers what the invoice owes, not the payment: a payment of 100.00
// applied in full leaves nothing unused, and the package says so.
TEST_F(BookedFiguresTest, DiscountsAndCreditsLeaveThePaymentWhole) {
  const char* kKitchen = "Carver, Jonah:Kitchen Remodel";
  const char* kMemo5001 = "80000315-1033657200";  // 44.94 to credit
  struct Case {
    const char* what;
    double discount, credit;
  } cases[] = {{"a discount of 10.00", 10, 0}, {"a credit of 10.00", 0, 10}, {"both", 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connected([&](Company& company) {
      Ref<ReceivePayment> p = company.ReceivePayments()->Add(
          {.Customer = kKitchen, .DepositToAccount = "Undeposited Funds", .Total = C(100)});
      Ref<txnAppliedTo> app = p->AppliedToTxns()->Add({.TxnID = kInvoice1001, .DiscountAmount = C(c.discount)});
      if (c.credit) app->Credits()->AddCredit(kMemo5001, C(c.credit));
      // The whole payment applied is not too much, whatever the discount and credit.
      app->Amount(C(100));
      EXPECT_EQ(p->UnusedPayment(), Currency());
      ASSERT_EQ(company.ReceivePayments()->Commit(), 0) << Entries(*company.ReceivePayments()->Errors());
      EXPECT_EQ(p->ObjectState(), qoObjectStateClean);
      EXPECT_EQ(p->UnusedPayment(), Currency());
    });
  }
}

// A sales form with taxable and untaxed lines, a group's members among them: twelve studs (51.00)
// and the kit's studs and plywood (632.00 of its 1592.00) are taxable, the electrician's hour
// (85.00) and the kit's framing labor are not.
struct SalesKind {
  const char* word;
  std::function<Ref<SalesTxn>(Company&, const char* customer)> add;
  std::function<Ref<TxnCollection>(Company&)> master;
  std::function<Currency(SalesTxn&)> owed;  // the invoice's balance, the others' total
  bool terms;
};

template <class R>
SalesKind SalesKindOf(const char* word, auto collection, Currency (R::*owed)() const, bool terms) {
  return {word,
          [collection](Company& c, const char* customer) -> Ref<SalesTxn> {
            return (c.*collection)()->Add({.Customer = customer});
          },
          [collection](Company& c) -> Ref<TxnCollection> { return (c.*collection)(); },
          [owed](SalesTxn& r) { return (static_cast<R&>(r).*owed)(); }, terms};
}

std::vector<SalesKind> SalesKinds() {
  return {SalesKindOf("Invoice", &Company::Invoices, &Invoice::BalanceRemaining, true),
          SalesKindOf("SalesReceipt", &Company::SalesReceipts, &SalesReceipt::Total, false),
          SalesKindOf("CreditMemo", &Company::CreditMemos, &CreditMemo::Total, true),
          SalesKindOf("Estimate", &Company::Estimates, &Estimate::Total, true)};
}

std::function<Shown()> OwedBy(Ref<SalesTxn> r, std::function<Currency(SalesTxn&)> owed) {
  return [r, owed] {
    Shown shown;
    ShowLines(*r->ItemLines(), "", shown.lines);
    shown.totals = "Subtotal " + DecimalToXml(r->Subtotal()) + "\nSalesTaxTotal " + DecimalToXml(r->SalesTaxTotal()) +
                   "\nOwed " + DecimalToXml(owed(*r)) + "\n";
    return shown;
  };
}

// A saved form loaded back is New again and is committed as an add: its lines, read from the
// file, are taxed as the codes they were saved with say, and so is the form as its own code says,
// so that its first recalculation (a line added, terms put) keeps the tax the package books.
TEST_F(BookedFiguresTest, ALoadedSalesFormKeepsItsTaxThroughItsFirstRecalculation) {
  struct Recalculation {
    const char* what;
    bool needsTerms;
    std::function<void(SalesTxn&)> before;  // on the form before it is saved
    std::function<void(SalesTxn&)> after;   // on the form loaded back
    const char* totals;
  };
  const char* kTwoTen = "2% 10 Net 30";
  const Recalculation recalculations[] = {
      // 683.00 + 8.50 taxable at 5.75 %: 39.76.
      {"a line added", false, [](SalesTxn&) {},
       [](SalesTxn& r) { EXPECT_TRUE(r.ItemLines()->Add({.Item = kStud, .Quantity = C(2)})); },
       "Subtotal 1736.50\nSalesTaxTotal 39.76\nOwed 1776.26\n"},
      // 683.00 taxable at 5.75 %: 39.27.
      {"terms put", true, [](SalesTxn&) {}, [&](SalesTxn& r) { r.Terms(kTwoTen); },
       "Subtotal 1728.00\nSalesTaxTotal 39.27\nOwed 1767.27\n"},
      // A form without a code of its own is taxed as its lines say, as it was with the code.
      {"its code cleared", false, [](SalesTxn&) {}, [](SalesTxn& r) { r.SalesTaxCode(""); },
       "Subtotal 1728.00\nSalesTaxTotal 39.27\nOwed 1767.27\n"},
      // The form's own code is not taxable: a taxable line of it is taxed nothing.
      {"a line added to a form whose code is not taxable", false,
       [](SalesTxn& r) {
         r.SalesTaxCode("Non");
         r.ItemLines()->Item(1)->SalesTaxCode("Tax");
       },
       [](SalesTxn& r) { EXPECT_TRUE(r.ItemLines()->Add({.Item = kStud, .Quantity = C(2)})); },
       "Subtotal 1736.50\nSalesTaxTotal 0.00\nOwed 1736.50\n"},
  };
  for (const SalesKind& kind : SalesKinds()) {
    for (const Recalculation& recalc : recalculations) {
      if (recalc.needsTerms && !kind.terms) continue;
      const std::string what = std::string(kind.word) + ", " + recalc.what;
      ExpectShownIsBooked(
          {what.c_str(),
           [&](Company& company) -> std::function<Shown()> {
             Ref<SalesTxn> saved = kind.add(company, kCarver);
             TaxedAndUntaxedLines(*saved->ItemLines());
             EXPECT_TRUE(saved->ItemLines()->Add({.Item = kKit}));
             recalc.before(*saved);
             Ref<TxnCollection> master = kind.master(company);
             testing::TempFile file("booked_figures_loaded.xml", "", false);
             EXPECT_EQ(master->SaveToXml(file.Path()), 0);
             master->LoadFromXml(file.Path());
             EXPECT_EQ(master->Count(), 1);
             Ref<SalesTxn> loaded = std::static_pointer_cast<SalesTxn>(master->ItemRecord(Variant(1)));
             EXPECT_NE(loaded, saved);
             EXPECT_EQ(loaded->ObjectState(), qoObjectStateNew);
             recalc.after(*loaded);
             return OwedBy(loaded, kind.owed);
           },
           kind.master, recalc.totals});
    }
  }
}

// A taxable customer without a sales tax item of its own leaves the company's default one (Ohio
// Sales Tax, 5.75 %) on a sale, and on an estimate, which quotes what the invoice will charge; the
// package taxes each by it: the kit's 632.00 taxable is taxed 36.34 before the commit as after it.
TEST_F(BookedFiguresTest, ACustomerWithoutATaxItemLeavesTheCompanysDefaultOnASale) {
  for (const SalesKind& kind : SalesKinds()) {
    ExpectShownIsBooked({kind.word,
                         [&kind](Company& company) -> std::function<Shown()> {
                           Ref<SalesTxn> r = kind.add(company, "Fenwick, Ruth");
                           EXPECT_EQ(r->SalesTaxItem(), "Ohio Sales Tax");
                           EXPECT_TRUE(r->ItemLines()->Add({.Item = kKit}));
                           return OwedBy(r, kind.owed);
                         },
                         kind.master, "Subtotal 1592.00\nSalesTaxTotal 36.34\nOwed 1628.34\n"});
  }
}

// Whether a sale is taxed is its customer sales tax code's to say. A sale that names none is
// taxed as the package books it: by the code its customer names, which the package fills in, and
// where the customer names none either, as each line's own code says. Twelve studs (51.00) are
// taxed, the electrician's hour (85.00) is not; at 5.75 % that is 2.93, shown before the commit
// as booked after it.
TEST_F(BookedFiguresTest, ASaleIsTaxedAsItsCodeSaysOrWithoutOneAsItsLines) {
  const char* kJob = "Carver, Jonah:Kitchen Remodel";  // no code and no tax item of its own
  const char* kToolRental = "Hollis Tool Rental";       // made below: Ohio Sales Tax, no code
  struct Buyer {
    const char* what;
    const char* version;  // the only qbXML version the package takes; null: as it is
    const char* customer;
    std::function<void(SalesTxn&)> put;
    bool taxed;
    bool sendsCode;  // the add names a customer sales tax code
  };
  const auto nothing = [](SalesTxn&) {};
  const Buyer buyers[] = {
      {"a job whose customer names no code", nullptr, kJob, nothing, true, false},
      {"a customer of a taxable code", nullptr, "Fenwick, Ruth", nothing, true, true},
      {"a customer of a code not taxed", nullptr, kDelgado, nothing, false, true},
      {"a job, the sale's code put to one not taxed", nullptr, kJob, [](SalesTxn& r) { r.SalesTaxCode("Non"); },
       false, true},
      {"a job, the sale's code put to one not taxed and cleared", nullptr, kJob,
       [](SalesTxn& r) {
         r.SalesTaxCode("Non");
         r.SalesTaxCode("");
       },
       true, false},
      {"a customer of a code not taxed, the sale's code cleared", nullptr, kDelgado,
       [](SalesTxn& r) { r.SalesTaxCode(""); }, false, false},
      {"a customer of a taxable code, the sale's code cleared", nullptr, "Fenwick, Ruth",
       [](SalesTxn& r) { r.SalesTaxCode(""); }, true, false},
      // The preferences unknown, the sale starts without a code and takes the customer's tax item.
      {"at qbXML 1.0, a customer naming a tax item and no code", "1.0", kToolRental, nothing, true, false},
  };
  Connected([&](Company& company) {
    ASSERT_TRUE(company.Customers()->Add({.Name = kToolRental, .SalesTaxItem = "Ohio Sales Tax"}));
    ASSERT_EQ(company.Customers()->Commit(), 0) << Entries(*company.Customers()->Errors());
  });
  const std::vector<std::string> versions = Package().Host().supportedVersions;
  for (const Buyer& b : buyers) {
    Package().SetSupportedVersions(b.version ? std::vector<std::string>{b.version} : versions);
    for (const SalesKind& kind : SalesKinds()) {
      const std::string what = std::string(kind.word) + ", " + b.what;
      ExpectShownIsBooked(
          {what.c_str(),
           [&](Company& company) -> std::function<Shown()> {
             Ref<SalesTxn> r = kind.add(company, b.customer);
             EXPECT_EQ(r->SalesTaxItem(), "Ohio Sales Tax");
             TaxedAndUntaxedLines(*r->ItemLines());
             b.put(*r);
             return OwedBy(r, kind.owed);
           },
           kind.master,
           b.taxed ? "Subtotal 136.00\nSalesTaxTotal 2.93\nOwed 138.93\n"
                   : "Subtotal 136.00\nSalesTaxTotal 0.00\nOwed 136.00\n"},
          [&b](const std::string& sent) {
            EXPECT_EQ(sent.find("<CustomerSalesTaxCodeRef>") != std::string::npos, b.sendsCode) << sent;
          });
    }
  }
}

// A customer is refused, and the sale left as it was, when the tax item it brings is one a line
// carries already: its own, or the company's default for a customer without one. As the sale's
// own it is refused, as a tax item put is; and left out, the package would tax the sale naming
// none by that default: the line's tax twice.
TEST_F(BookedFiguresTest, ACustomerBringingATaxALineCarriesIsRefusedBeforeAnythingChanges) {
  for (const SalesKind& kind : SalesKinds()) {
    SCOPED_TRACE(kind.word);
    Connected([&](Company& company) {
      Ref<SalesTxn> r = kind.add(company, "");
      r->SalesTaxItem("");
      EXPECT_TRUE(r->ItemLines()->Add({.Item = kKit}));
      EXPECT_TRUE(r->ItemLines()->Add({.Item = "Ohio Sales Tax"}));
      const std::function<Shown()> shown = OwedBy(r, kind.owed);
      auto reads = [&] {
        return shown().totals + r->Customer() + "|" + r->Terms() + "|" + r->SalesTaxCode() + "|" + r->SalesTaxItem() +
               "|" + r->BillTo()->Line2();
      };
      const std::string before = reads();
      for (const char* customer : {"Fenwick, Ruth", kCarver}) {
        SCOPED_TRACE(customer);
        const AutomationError e = testing::RaisedBy([&] { r->Customer(customer); });
        EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407E1));
        EXPECT_EQ(e.Description(),
                  "Tax item is in already included within the transaction lines (field \"SalesTaxItem\", name "
                  "\"Ohio Sales Tax\")");
        EXPECT_EQ(reads(), before);
      }
    });
  }
}

// A sales tax group as a sale's tax item taxes at its members' combined rate (Middlefield
// Combined: 5.75 + 1.00 + 0.375 %), as the package books it: 683.00 taxable, 48.66.
TEST_F(BookedFiguresTest, ATaxGroupTaxesASaleAtItsCombinedRate) {
  for (const SalesKind& kind : SalesKinds()) {
    ExpectShownIsBooked({kind.word,
                         [&kind](Company& company) -> std::function<Shown()> {
                           Ref<SalesTxn> r = kind.add(company, kCarver);
                           TaxedAndUntaxedLines(*r->ItemLines());
                           EXPECT_TRUE(r->ItemLines()->Add({.Item = kKit}));
                           r->SalesTaxItem("Middlefield Combined");
                           EXPECT_EQ(r->SalesTaxPercentage(), C(7.125));
                           return OwedBy(r, kind.owed);
                         },
                         kind.master, "Subtotal 1728.00\nSalesTaxTotal 48.66\nOwed 1776.66\n"});
  }
}

// Loaded without a session, a form reads as it was saved, and what its lines are taxed waits for
// the session: until then whether a line or the form is taxed cannot be told, and asking raises
// what the totals raise; once there is one, its first recalculation taxes them as the package does.
TEST_F(BookedFiguresTest, ALoadedFormsTaxWaitsForASession) {
  testing::TempFile file("booked_figures_offline.xml", "", false);
  Connected([&](Company& company) {
    Ref<Invoice> saved = company.Invoices()->Add({.Customer = kCarver});
    TaxedAndUntaxedLines(*saved->ItemLines());
    EXPECT_TRUE(saved->ItemLines()->Add({.Item = kKit}));
    ASSERT_EQ(company.Invoices()->SaveToXml(file.Path()), 0);
  });
  testing::OnFreshThread([&] {
    auto loaded = std::make_shared<Invoices>();
    loaded->LoadFromXml(file.Path());
    ASSERT_EQ(loaded->Count(), 1);
    Ref<Invoice> inv = loaded->Item(1);
    const std::function<Shown()> shown =
        OwedBy(inv, [](SalesTxn& r) { return static_cast<Invoice&>(r).BalanceRemaining(); });
    EXPECT_EQ(shown().totals, "Subtotal 1728.00\nSalesTaxTotal 39.27\nOwed 1767.27\n");
    Ref<txnItemLines> lines = inv->ItemLines();
    ASSERT_EQ(lines->Count(), 3);
    const AutomationError totals = testing::RaisedBy([&] { lines->Total(); });
    EXPECT_EQ(totals.Number(), rtObjectNotSet);
    EXPECT_EQ(totals.Description(), "Object variable or With block variable not set (no company: connect first)");
    for (const std::function<void()>& ask : std::vector<std::function<void()>>{
             [&] { lines->Item(1)->IsTaxable(); },
             [&] { Invoke(*lines->Item(3)->GroupLines()->Item(1), "IsTaxable", InvokeKind::Get); },
             [&] { inv->TaxCodeIsTaxable(); },
         }) {
      const AutomationError e = testing::RaisedBy(ask);
      EXPECT_EQ(e.Number(), totals.Number());
      EXPECT_EQ(e.Description(), totals.Description());
    }

    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Sales", qbOpenModeDontCare), 0);
    EXPECT_TRUE(lines->Add({.Item = kStud, .Quantity = C(2)}));
    EXPECT_EQ(shown().totals, "Subtotal 1736.50\nSalesTaxTotal 39.76\nOwed 1776.26\n");
    EXPECT_TRUE(lines->Item(1)->IsTaxable());
    EXPECT_FALSE(lines->Item(2)->IsTaxable());
    EXPECT_TRUE(inv->TaxCodeIsTaxable());
  });
}

}  // namespace
}  // namespace brindlet

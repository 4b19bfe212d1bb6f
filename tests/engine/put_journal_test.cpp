// A put stores its value and then what follows from it: a sales rep's initials, the dates terms
// give, the totals a line or a field feeds. What follows looks records up and may raise once the
// value is stored: through a session a later connect replaced, one that was closed, none at all,
// or a request the package never answers. Whatever raises, the record and what the put reached
// (its owner's totals, its lines) read as they did before the put.

#include <gtest/gtest.h>
#include <malloc.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/ticket_refusal.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/put_journal.h"
#include "tests/transactions/lines/item_lines_test_support.h"
#include "tests/transactions/sales/sales_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the bytes allocated and not freed (it replaces the C library's heap).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace brindlet {
namespace {

using testing::C;
using testing::ItemRecordText;
using testing::OnFreshThread;
using testing::OwnedLines;
using testing::RaisedBy;
using testing::TempFile;

struct Case {
  const char* what;
  std::function<void()> put;
  std::function<std::string()> reads;
};

// Each put raises `number`, and what it reaches reads as before.
void ExpectEachLeavesAllAsItWas(const std::vector<Case>& cases, int32_t number) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = c.reads();
    const AutomationError e = RaisedBy(c.put);
    EXPECT_EQ(e.Number(), number) << e.Description();
    EXPECT_EQ(c.reads(), before);
  }
}

// What a sale shows of its state, customer, rep, dates and totals, and of its first line.
std::string Shown(Invoice& inv) {
  std::string out = std::to_string(inv.ObjectState()) + " " + inv.Customer() + " rep " + inv.SalesRep() + " on " +
                    DateToXml(inv.TxnDate()) + " due " + DateToXml(inv.DueDate()) + " discount " +
                    DateToXml(inv.SuggestedDiscountDate()) + " " + AmountToXml(inv.SuggestedDiscountAmount()) +
                    " subtotal " + AmountToXml(inv.Subtotal()) + " tax " + AmountToXml(inv.SalesTaxTotal()) +
                    " owed " + AmountToXml(inv.BalanceRemaining()) + " billed to " + inv.BillTo()->Line1();
  Ref<txnItemLines> lines = inv.ItemLines();
  for (int32_t i = 1; i <= lines->Count(); ++i) {
    Ref<txnItemLine> line = lines->Item(i);
    out += "\n" + line->Item() + " " + AmountToXml(line->Quantity()) + " x " + AmountToXml(line->Cost()) + " = " +
           AmountToXml(line->Amount()) + " " + line->SalesTaxCode();
  }
  return out;
}

std::string Shown(Customer& customer) { return std::to_string(customer.ObjectState()) + " rep " + customer.SalesRep(); }

std::string TextOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Sample() { return TextOf(simulator::Package::SampleCompanyFile()); }

// The one invoice of a saved file, loaded into `loaded`; null when the file holds another count.
Ref<Invoice> TheOneLoaded(Invoices& loaded, const std::string& path) {
  loaded.LoadFromXml(path);
  EXPECT_EQ(loaded.Count(), 1);
  return loaded.Count() == 1 ? loaded.Item(1) : nullptr;
}

class PutJournalTest : public testing::SalesTest {
 protected:
  // A new customer, and a new invoice with terms, a rep and a line, of the company open on the
  // thread.
  struct Made {
    Ref<Customer> customer;
    Ref<Invoice> invoice;
    Ref<txnItemLine> line;
  };
  static Made Make(Company& company) {
    Made m;
    m.customer = company.Customers()->Add({.Name = "Quill, Ada"});
    m.invoice = company.Invoices()->Add({.Customer = "Carver, Jonah", .TxnDate = Date::FromYmd(2024, 3, 1)});
    m.invoice->Terms("2% 10 Net 30");
    m.line = m.invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
    EXPECT_TRUE(m.line);
    return m;
  }
  static std::vector<Case> Puts(const Made& m) {
    return {
        {"a customer's sales rep", [m] { m.customer->SalesRep("Harrow, Thomas"); },
         [m] { return Shown(*m.customer); }},
        {"a sale's sales rep", [m] { m.invoice->SalesRep("Harrow, Thomas"); }, [m] { return Shown(*m.invoice); }},
        {"a sale's date, which its terms date", [m] { m.invoice->TxnDate(Date::FromYmd(2024, 3, 6)); },
         [m] { return Shown(*m.invoice); }},
        {"a line's quantity, which the totals follow", [m] { m.line->Quantity(C(7)); },
         [m] { return Shown(*m.invoice); }},
        {"a line's amount", [m] { m.line->Amount(C(99)); }, [m] { return Shown(*m.invoice); }},
    };
  }

  TempFile fileA_{"put_journal_a.xml", Sample()}, fileB_{"put_journal_b.xml", Sample()};
};

TEST_F(PutJournalTest, APutRefusedThroughASessionALaterConnectReplacedLeavesAllAsItWas) {
  OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Put journal", qbOpenModeDontCare, fileA_.Path()), 0);
    const Made made = Make(*connection->Company());
    ASSERT_EQ(connection->Connect("", "Put journal", qbOpenModeDontCare, fileB_.Path()), 0);
    std::vector<Case> cases = Puts(made);
    cases.push_back({"a sale's customer", [&] { made.invoice->Customer("Fenwick, Ruth"); },
                     [&] { return Shown(*made.invoice); }});
    ExpectEachLeavesAllAsItWas(cases, kErrSessionReplaced);
  });
}

// Closed, the company is still the thread's, but no request reaches the package.
TEST_F(PutJournalTest, APutRefusedThroughAClosedSessionLeavesAllAsItWas) {
  OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Put journal", qbOpenModeDontCare, fileA_.Path()), 0);
    Company& company = *connection->Company();
    const Made made = Make(company);
    // Asked of the package again: the lists the lookups would find them in are emptied.
    for (const char* list : {"SalesReps", "Items", "Terms"})
      std::dynamic_pointer_cast<qcList>(company.Collection(list))->Clear();
    connection->CloseConnection();
    ExpectEachLeavesAllAsItWas(Puts(made), kProcessorInvalidTicket);
  });
}

// The totals stored half way: the lines' total and tax are in place before the terms the discount
// takes are looked up, and the package never answers that lookup.
TEST_F(PutJournalTest, TotalsThatFailHalfWayAreTakenBackWithTheLine) {
  Connected([&](Company& company) {
    const Made made = Make(company);
    std::dynamic_pointer_cast<qcList>(company.Collection("Terms"))->Clear();
    const std::string before = Shown(*made.invoice);
    Package().FailNextCall("ProcessRequest", static_cast<int32_t>(0x80040408), "gone");
    EXPECT_EQ(RaisedBy([&] { made.line->Quantity(C(7)); }).Number(), static_cast<int32_t>(0x80040408));
    EXPECT_EQ(Shown(*made.invoice), before);
    // The line and the totals carry on from what they held.
    made.line->Quantity(C(7));
    EXPECT_EQ(made.invoice->Subtotal(), C(29.75));
  });
}

// Loaded from a saved file without a session: the terms and the items cannot be looked up.
TEST_F(PutJournalTest, APutOfAFormLoadedWithoutASessionLeavesAllAsItWas) {
  TempFile file("put_journal_saved.xml", "", false);
  Connected([&](Company& company) {
    Make(company);
    ASSERT_EQ(company.Invoices()->SaveToXml(file.Path()), 0);
  });
  OnFreshThread([&] {
    Invoices loaded;
    Ref<Invoice> inv = TheOneLoaded(loaded, file.Path());
    ASSERT_TRUE(inv);
    Ref<txnItemLine> line = inv->ItemLines()->Item(1);
    auto reads = [inv] { return Shown(*inv); };
    ExpectEachLeavesAllAsItWas({{"its date", [&] { inv->TxnDate(Date::FromYmd(2024, 3, 6)); }, reads},
                                {"a line's quantity", [&] { line->Quantity(C(7)); }, reads}},
                               rtObjectNotSet);
  });
}

// A draft loaded without a session: its totals look its items and tax item up, so a change of
// its lines the totals follow is refused, and the form, its lines and its totals read as before;
// tried again, it is refused again, and no further line goes. Saved once there is a session, it
// writes what it was loaded from.
TEST_F(PutJournalTest, ALineListChangeTheTotalsRefuseLeavesTheFormAsItWas) {
  TempFile file("put_journal_draft.xml", "", false), again("put_journal_draft_again.xml", "", false);
  Connected([&](Company& company) {
    Ref<Invoice> inv = company.Invoices()->Add({.Customer = "Carver, Jonah"});
    ASSERT_TRUE(inv->ItemLines()->Add({.Item = "Labor:Framing", .Quantity = C(2)}));
    ASSERT_TRUE(inv->ItemLines()->Add({.Item = "Equipment Rental"}));
    ASSERT_EQ(inv->BalanceRemaining(), C(270));
    ASSERT_EQ(company.Invoices()->SaveToXml(file.Path()), 0);
  });
  OnFreshThread([&] {
    Invoices loaded;
    Ref<Invoice> inv = TheOneLoaded(loaded, file.Path());
    ASSERT_TRUE(inv);
    Ref<txnItemLines> lines = inv->ItemLines();
    const struct {
      const char* what;
      std::function<void()> change;
    } changes[] = {
        {"a line removed", [&] { lines->Remove(Variant(2)); }},
        {"a line added", [&] { lines->Add({.Description = "Note"}); }},
        {"the lines cleared", [&] { lines->Clear(); }},
    };
    const std::string before = Shown(*inv);
    for (const auto& c : changes) {
      SCOPED_TRACE(c.what);
      for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_EQ(RaisedBy(c.change).Number(), rtObjectNotSet);
        EXPECT_EQ(Shown(*inv), before);
      }
    }
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Put journal", qbOpenModeDontCare), 0);
    ASSERT_EQ(loaded.SaveToXml(again.Path()), 0);
    EXPECT_EQ(TextOf(again.Path()), TextOf(file.Path()));
  });
}

// A vendor or customer is found, but the terms it brings name no term: the put is refused, and the
// record keeps the vendor or customer it had, with the terms and dates that came with it.
TEST_F(PutJournalTest, AnEntityWhoseTermsNameNoTermIsRefusedWithAllItBrought) {
  Connected([&](Company& company) {
    ASSERT_TRUE(company.Vendors()->Add({.Name = "Plain"}));
    ASSERT_TRUE(company.Vendors()->Add({.Name = "Ghostly", .Terms = "Net 99"}));
    ASSERT_TRUE(company.Customers()->Add({.Name = "Ghostly", .Terms = "Net 99"}));
    Ref<Bill> bill = company.Bills()->Add({.Vendor = "Plain", .TxnDate = Date::FromYmd(2024, 3, 1)});
    Ref<Estimate> estimate = company.Estimates()->Add({.Customer = "Carver, Jonah"});
    ExpectEachLeavesAllAsItWas(
        {{"a bill's vendor", [&] { bill->Vendor("Ghostly"); },
          [&] { return bill->Vendor() + " " + bill->Terms() + " due " + DateToXml(bill->DueDate()) + "\n" +
                       testing::Image(*bill); }},
         {"an estimate's customer", [&] { estimate->Customer("Ghostly"); },
          [&] { return estimate->Customer() + " " + estimate->Terms() + "\n" + testing::Image(*estimate); }}},
        kErrTermNotFound);
  });
}

// A date the terms (or, for a bill without them, the company's 10 days) work out from the last days
// of the range lies beyond it, where no request or saved file can carry it: the put that would
// give it is refused naming that date's field and serial, and the record keeps its dates; an Add
// given such a date appends nothing.
TEST_F(PutJournalTest, ADateTheTermsWouldTakeBeyondTheLastDayIsRefused) {
  Connected([&](Company& company) {
    const Date late = Date::FromYmd(9999, 12, 28);
    Ref<Bill> bill = company.Bills()->Add({.Vendor = "Allied Lumber Supply", .TxnDate = Date::FromYmd(2024, 3, 1)});
    Ref<Invoice> termed = company.Invoices()->Add({.Customer = "Carver, Jonah"});
    termed->Terms("2% 10 Net 30");
    Ref<Invoice> late30 =
        company.Invoices()->Add({.Customer = "Carver, Jonah", .TxnDate = Date::FromYmd(9999, 12, 15)});
    auto dates = [](auto& r) { return DateToXml(r.TxnDate()) + " due " + DateToXml(r.DueDate()) + " " + r.Terms(); };
    // The ship date follows the invoice's date, and goes back with it.
    auto shipped = [&](Invoice& r) { return dates(r) + " ship " + DateToXml(r.ShipDate()); };
    const struct {
      const char* what;
      std::function<void()> put;
      std::function<std::string()> reads;
      const char* description;
    } cases[] = {
        {"a bill's date, without terms", [&] { bill->TxnDate(late); }, [&] { return dates(*bill); },
         "Overflow (field \"DueDate\", value 2958472)"},
        {"an invoice's date, with terms", [&] { termed->TxnDate(late); }, [&] { return shipped(*termed); },
         "Overflow (field \"DueDate\", value 2958492)"},
        {"an invoice's terms, late in the range", [&] { late30->Terms("Net 30"); }, [&] { return shipped(*late30); },
         "Overflow (field \"DueDate\", value 2958479)"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string before = c.reads();
      const AutomationError e = RaisedBy(c.put);
      EXPECT_EQ(e.Number(), rtOverflow);
      EXPECT_EQ(e.Description(), c.description);
      EXPECT_EQ(c.reads(), before);
    }
    const int32_t count = company.Bills()->Count();
    EXPECT_EQ(RaisedBy([&] { company.Bills()->Add({.Vendor = "Allied Lumber Supply", .TxnDate = late}); }).Number(),
              rtOverflow);
    EXPECT_EQ(company.Bills()->Count(), count);
  });
}

// A caller's Warning handler puts while a line's item put is under way (the item is sold through
// an expense account, which the invoice warns of). A handler's put that raises is taken back by
// itself, whoever catches it; one that completes is part of the item put, and stands or goes with
// it.
class PutJournalHandlerTest : public testing::SalesTest {
 protected:
  void SetUp() override {
    SalesTest::SetUp();
    std::string company = Sample();
    company.insert(company.rfind("</CompanyFile>"),
                   ItemRecordText("ItemNonInventoryRet", "8000FF01-1", "Site Permit",
                                  "<SalesOrPurchase><Desc>Permit fee</Desc><Price>42.00</Price><AccountRef>"
                                  "<FullName>Job Expenses</FullName></AccountRef></SalesOrPurchase>"));
    file_ = std::make_unique<TempFile>("put_journal_handler.xml", company);
    Package().SetOpenCompanyFile(file_->Path());
  }
  // An invoice of ten studs (42.50) whose Warning handler is `handler`; the put of the permit on
  // its line then runs it.
  struct Warned {
    Ref<Invoice> invoice;
    Ref<txnItemLine> line;
    Connection handling;
  };
  static Warned Warn(Company& company, std::function<void()> handler) {
    Warned w;
    w.invoice = company.Invoices()->Add({.Customer = "Carver, Jonah"});
    w.line = w.invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
    EXPECT_TRUE(w.line);
    w.handling = w.invoice->Warning.Connect([handler](qoEnumWarning&, std::string&) { handler(); });
    return w;
  }
  std::unique_ptr<TempFile> file_;
};

TEST_F(PutJournalHandlerTest, AnItemPutRefusedByTheHandlerLeavesTheLineAndTotalsAsTheyWere) {
  Connected([&](Company& company) {
    Ref<Bill> bill = company.Bills()->Add({.Vendor = "Allied Lumber Supply"});
    const Warned w = Warn(company, [&] {
      bill->Vendor("Geauga Electric");
      throw AutomationError(kErrObject, "Caller", "no permits on this job");
    });
    const std::string before = Shown(*w.invoice);
    EXPECT_EQ(RaisedBy([&] { w.line->Item("Site Permit"); }).Description(), "no permits on this job");
    EXPECT_EQ(Shown(*w.invoice), before);
    // The handler's put completed, and so joined the item put: taken back with it.
    EXPECT_EQ(bill->Vendor(), "Allied Lumber Supply");
  });
}

TEST_F(PutJournalHandlerTest, AHandlersPutThatRaisesIsTakenBackThoughTheHandlerCatchesIt) {
  Connected([&](Company& company) {
    // Another invoice of ten studs, whose discount asks the package for its terms, which never
    // answers: its line's quantity is stored, and its subtotal and tax, before that.
    Ref<Invoice> other = company.Invoices()->Add({.Customer = "Carver, Jonah"});
    other->Terms("2% 10 Net 30");
    Ref<txnItemLine> otherLine = other->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
    ASSERT_TRUE(otherLine);
    std::dynamic_pointer_cast<qcList>(company.Collection("Terms"))->Clear();
    const std::string before = Shown(*other);
    int refused = 0;
    const Warned w = Warn(company, [&] {
      Package().FailNextCall("ProcessRequest", static_cast<int32_t>(0x80040408), "gone");
      try {
        otherLine->Quantity(C(7));
      } catch (const AutomationError&) {
        ++refused;
      }
    });
    w.line->Item("Site Permit");
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(Shown(*other), before);
    EXPECT_EQ(w.line->Amount(), C(420));
    EXPECT_EQ(w.invoice->Subtotal(), C(420));
  });
}

// A handler puts on the invoice whose line's item put warns. A handler's put that completes becomes
// part of the item put: it stands when the item put does, and goes with it when the handler refuses
// the item. One that raises is taken back by itself, though the item put had kept the line it
// changed, and the item put carries on. Where the item put stands, the invoice reads as a twin
// given only the puts that stand, the plain way.
TEST_F(PutJournalHandlerTest, AHandlersPutsOnTheSameInvoiceStandOrGoWithTheItemPut) {
  Connected([&](Company& company) {
    struct Lines {
      Ref<Invoice> invoice;
      Ref<txnItemLine> studs, framing;  // 42.50 and 60.00
    };
    auto make = [&company] {
      Lines l;
      l.invoice = company.Invoices()->Add({.Customer = "Carver, Jonah"});
      l.invoice->Terms("2% 10 Net 30");
      l.studs = l.invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
      l.framing = l.invoice->ItemLines()->Add({.Item = "Labor:Framing", .Quantity = C(1)});
      EXPECT_TRUE(l.studs && l.framing);
      return l;
    };
    // The lines, totals, balance and saved image. Which references carry their ListID follows
    // the lookups a record's puts made, which the twin's plain puts make otherwise.
    auto reads = [](const Lines& l) {
      std::string image = testing::Image(*l.invoice);
      for (size_t at; (at = image.find("<ListID>")) != std::string::npos;)
        image.erase(at, image.find("</ListID>", at) + 9 - at);
      return Shown(*l.invoice) + "\n" + image;
    };
    auto refuse = [] { throw AutomationError(kErrObject, "Caller", "no permits on this job"); };
    const struct {
      const char* what;
      // Run by each warning, `depth` 1 for the item put's, 2 for one a put of the handler raises.
      std::function<void(const Lines&, int depth)> handler;
      // The puts that stand, given to the twin; none where the item put is refused.
      std::function<void(const Lines&)> standing;
    } cases[] = {
        {"another line's quantity, then a refusal",
         [&](const Lines& l, int) {
           l.framing->Quantity(C(3));
           refuse();
         },
         nullptr},
        {"the quantity of the line being put, then a refusal",
         [&](const Lines& l, int) {
           l.studs->Quantity(C(2));
           refuse();
         },
         nullptr},
        // The handler's put on a record of its own joins the item put, and the record goes before
        // the item put is taken back.
        {"a record the handler lets go, then a refusal",
         [&](const Lines&, int) {
           std::make_shared<Customer>()->Notes("scratch");
           refuse();
         },
         nullptr},
        // The permit on the framing line warns again; that handler puts the studs' quantity and
        // refuses, so that the framing put raises with the studs' put in it. Caught.
        {"another line's item, refused after a put on the line being put, caught",
         [&](const Lines& l, int depth) {
           if (depth == 1) {
             EXPECT_EQ(RaisedBy([&] { l.framing->Item("Site Permit"); }).Description(), "no permits on this job");
             return;
           }
           l.studs->Quantity(C(2));
           refuse();
         },
         [](const Lines& l) { l.studs->Item("Site Permit"); }},
        {"another line's quantity",  //
         [](const Lines& l, int) { l.framing->Quantity(C(3)); },
         [](const Lines& l) {
           l.framing->Quantity(C(3));
           l.studs->Item("Site Permit");
         }},
        {"the quantity of the line being put",  //
         [](const Lines& l, int) { l.studs->Quantity(C(2)); },
         [](const Lines& l) {
           l.studs->Quantity(C(2));
           l.studs->Item("Site Permit");
         }},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const Lines l = make(), twin = make();
      const std::string before = reads(l);
      int depth = 0;
      const Connection handling = l.invoice->Warning.Connect([&](qoEnumWarning&, std::string&) {
        struct Deeper {
          int& depth;
          ~Deeper() { --depth; }
        } deeper{++depth};
        c.handler(l, depth);
      });
      const AutomationError e = RaisedBy([&] { l.studs->Item("Site Permit"); });
      if (c.standing) {
        EXPECT_EQ(e.Number(), 0) << e.Description();
        c.standing(twin);
        EXPECT_EQ(reads(l), reads(twin));
      } else {
        EXPECT_EQ(e.Description(), "no permits on this job");
        EXPECT_EQ(reads(l), before);
      }
    }
  });
}

// A group put on a purchase line makes its members one by one; a member the purchase refuses (a
// discount) ends the put with members made before it, and one made for it, gone again.
class PutJournalGroupTest : public testing::SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    std::string company = testing::kItemLineCompany;
    company.insert(company.rfind("</CompanyFile>"),
                   ItemRecordText("ItemGroupRet", "I20", "Discounted Kit",
                                  "<ItemDesc>Kit at a discount</ItemDesc><ItemGroupLine><ItemRef><FullName>Install"
                                  "</FullName></ItemRef><Quantity>2</Quantity></ItemGroupLine><ItemGroupLine>"
                                  "<ItemRef><FullName>Ten Off</FullName></ItemRef><Quantity>1</Quantity>"
                                  "</ItemGroupLine>"));
    file_ = std::make_unique<TempFile>("put_journal_group.xml", company);
    Package().SetOpenCompanyFile(file_->Path());
  }
  std::unique_ptr<TempFile> file_;
};

// A line, and each of its members.
std::string Shown(txnItemLine& line) {
  std::string out = line.Item() + " " + line.Description() + " " + AmountToXml(line.Quantity()) + " x " +
                    AmountToXml(line.Cost()) + " = " + AmountToXml(line.Amount());
  if (!line.IsGroup()) return out;
  Ref<txnItemLines> members = line.GroupLines();
  for (int32_t i = 1; i <= members->Count(); ++i) out += "\n  " + Shown(*members->Item(i));
  return out;
}

TEST_F(PutJournalGroupTest, AGroupWhoseMemberIsRefusedLeavesTheLineAndItsMembersAsTheyWere) {
  OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Put journal", qbOpenModeDontCare), 0);
    for (const char* before : {"Widget", "Kit"}) {
      SCOPED_TRACE(before);
      OwnedLines owned(qoObjectTypeBill), untouched(qoObjectTypeBill);
      Ref<txnItemLine> line = owned.lines.Add({.Item = before, .Quantity = C(3)});
      Ref<txnItemLine> same = untouched.lines.Add({.Item = before, .Quantity = C(3)});
      ASSERT_TRUE(line && same);
      EXPECT_EQ(RaisedBy([&] { line->Item("Discounted Kit"); }).Number(), kErrUnsupportedItemType);
      EXPECT_EQ(Shown(*line), Shown(*same));
      EXPECT_EQ(owned.lines.Count(), 1);
      // The line carries on from what it held.
      line->Item("Kit");
      same->Item("Kit");
      EXPECT_EQ(Shown(*line), Shown(*same));
    }
  });
}

// A step that takes a put back may put in its turn (a record's own undo). That put joins the put
// still open: it stands if that one completes and is taken back with it if it raises, after the
// open put has kept more records in the room the one taken back left.
TEST(PutJournalStepTest, APutAStepRunsGoesWithThePutStillOpen) {
  OnFreshThread([] {
    for (const bool raises : {false, true}) {
      SCOPED_TRACE(raises ? "the open put raises" : "the open put completes");
      const auto first = std::make_shared<Customer>(), taken = std::make_shared<Customer>(),
                 stepped = std::make_shared<Customer>(), later = std::make_shared<Customer>();
      first->Notes("1");
      taken->Notes("2");
      stepped->Notes("3");
      later->Notes("4");
      auto notes = [&] {
        return first->Notes() + "|" + taken->Notes() + "|" + stepped->Notes() + "|" + later->Notes();
      };
      try {
        PutJournal open(*first);
        first->Notes("first");
        try {
          PutJournal put;
          PutJournal::OnUndo([&] { stepped->Notes("stepped"); });
          taken->Notes("taken");
          throw std::runtime_error("taken back");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(notes(), "first|2|stepped|4");
        taken->Notes("again");
        later->Notes("later");
        if (raises) throw std::runtime_error("raised");
      } catch (const std::runtime_error&) {
      }
      EXPECT_EQ(notes(), raises ? "1|2|3|4" : "first|again|stepped|later");
    }
  });
}

// The bytes the heap holds for the program now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// A put keeps its record's image in room the thread keeps for the next put; a record with a great
// text once put leaves no room of that size behind once it is gone.
TEST(PutJournalRoomTest, AGreatRecordPutLeavesNoGreatRoomBehind) {
  OnFreshThread([] {
    const std::string great(4 << 20, 'x');
    const size_t before = HeapInUse();
    {
      OwnedLines owned(qoObjectTypeInvoice);
      Ref<txnItemLine> line = owned.lines.Add();
      line->Description(great);
      line->Description("short");  // keeps the image of the line with its great text
    }
    EXPECT_LT(HeapInUse(), before + (1 << 20));
  });
}

}  // namespace
}  // namespace brindlet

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
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/ticket_refusal.h"
#include "brindlet/core/value_forms.h"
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

std::string Sample() {
  std::ifstream in(simulator::Package::SampleCompanyFile(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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
    loaded.LoadFromXml(file.Path());
    ASSERT_EQ(loaded.Count(), 1);
    Ref<Invoice> inv = loaded.Item(1);
    Ref<txnItemLine> line = inv->ItemLines()->Item(1);
    auto reads = [inv] { return Shown(*inv); };
    ExpectEachLeavesAllAsItWas({{"its date", [&] { inv->TxnDate(Date::FromYmd(2024, 3, 6)); }, reads},
                                {"a line's quantity", [&] { line->Quantity(C(7)); }, reads}},
                               rtObjectNotSet);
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
    const struct {
      const char* what;
      std::function<void()> put;
      std::function<std::string()> reads;
      const char* description;
    } cases[] = {
        {"a bill's date, without terms", [&] { bill->TxnDate(late); }, [&] { return dates(*bill); },
         "Overflow (field \"DueDate\", value 2958472)"},
        {"an invoice's date, with terms", [&] { termed->TxnDate(late); }, [&] { return dates(*termed); },
         "Overflow (field \"DueDate\", value 2958492)"},
        {"an invoice's terms, late in the range", [&] { late30->Terms("Net 30"); }, [&] { return dates(*late30); },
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

// Bills and vendor credits against the stand-in package's sample company: Add with its dates and
// their write-back, the due dates terms give, the resolving setters, the amount their item and
// expense lines come to, validation with the trim of unused lines, add bodies and images on
// exact text, the package's payment lines, commits, saved files, deletes and voids. Every
// request the package receives passes the wire check.

#include <gtest/gtest.h>

#include "brindlet/platform/xml/xml_document.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;
using testing::TempFile;

class BillsTest : public testing::SalesTest {
 protected:
  // A new vendor of the master list, with terms of its own: the setters find it among the loaded
  // members without asking the package.
  static void VendorWithTerms(Company& company, const std::string& name, const std::string& terms) {
    ASSERT_TRUE(company.Vendors()->Add({.Name = name, .Terms = terms}));
  }
};

const char* kAllied = "Allied Lumber Supply";
const char* kSampleBill = "80000321-1032530400";
const char* kStud = "Lumber:2x4 Stud";
const char* kRental = "Job Expenses:Equipment Rental";

// The caller's dates come back as the dates the bill starts from: today's for both; a bill
// without terms falls due the company's ten days for bills after its date.
TEST_F(BillsTest, AddGivesBothDatesTodayAndTellsTheCaller) {
  Connected([&](Company& company) {
    Ref<Bills> bills = company.Bills();
    ASSERT_TRUE(bills);
    BillsAddArgs args;
    Ref<Bill> bill = bills->Add(args);
    EXPECT_EQ(bills->Count(), 1);
    EXPECT_EQ(bill->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(bill->ObjectType(), qoObjectTypeBill);
    EXPECT_EQ(args.TxnDate, Date::FromYmd(2024, 3, 15));
    EXPECT_EQ(args.DueDate, Date::FromYmd(2024, 3, 15));
    EXPECT_EQ(bill->DueDate(), Date::FromYmd(2024, 3, 25));
    EXPECT_EQ(bill->AmountDue(), C(0));
    EXPECT_EQ(AddBody(*bill), "<TxnDate>2024-03-15</TxnDate><DueDate>2024-03-25</DueDate><RefNumber></RefNumber>"
                              "<Memo></Memo>");
    // A zero due date is left out of the add body, never written as "None".
    bill->DueDate(Date());
    EXPECT_EQ(AddBody(*bill), "<TxnDate>2024-03-15</TxnDate><RefNumber></RefNumber><Memo></Memo>");

    // Late bound, the by-reference dates come back to the caller.
    std::vector<Variant> given = {Variant(kAllied), Variant(Date()), Variant(Date::FromYmd(2024, 5, 1))};
    Variant added = InvokeByRef(*bills, "Add", InvokeKind::Method, given);
    EXPECT_EQ(given[1].ToDate(), Date::FromYmd(2024, 3, 15));
    auto late = std::dynamic_pointer_cast<Bill>(added.ToObjectAs<AutomationObject>());
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Vendor(), kAllied);
    EXPECT_EQ(late->DueDate(), Date::FromYmd(2024, 5, 1));  // the vendor has no terms: the date stays

    // A name that resolves to nothing ends Add; nothing joins.
    EXPECT_EQ(RaisedBy([&] { bills->Add({.Vendor = "Nobody"}); }).Number(), static_cast<int32_t>(0x800407D3));
    EXPECT_EQ(RaisedBy([&] { bills->Add({.Terms = "Net 99"}); }).Number(), static_cast<int32_t>(0x800407D4));
    EXPECT_EQ(bills->Count(), 2);
    Bills own;
    AutomationError e = RaisedBy([&] { own.Add(); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403FD));
    EXPECT_EQ(e.Source(), "Bill");
  });
}

// The due date each kind of terms gives; without terms, the company's ten days for bills after
// the bill's date.
TEST_F(BillsTest, TermsGiveTheDueDate) {
  Connected([&](Company& company) {
    struct Case {
      const char* terms;
      Date txnDate, due;
    };
    const Date given = Date::FromYmd(2001, 1, 1);
    const std::vector<Case> cases = {
        {"Net 30", Date::FromYmd(2003, 1, 15), Date::FromYmd(2003, 2, 14)},
        // Due on the 15th when that is more than 5 days ahead, else on the next month's.
        {"15th of month", Date::FromYmd(2003, 3, 3), Date::FromYmd(2003, 3, 15)},
        {"15th of month", Date::FromYmd(2003, 3, 10), Date::FromYmd(2003, 4, 15)},
        {"15th of month", Date::FromYmd(2003, 3, 20), Date::FromYmd(2003, 4, 15)},
        {"15th of month", Date::FromYmd(2003, 12, 25), Date::FromYmd(2004, 1, 15)},
        // The 31st of April is its last day.
        {"Last of month", Date::FromYmd(2003, 4, 2), Date::FromYmd(2003, 4, 30)},
        {"", Date::FromYmd(2003, 4, 2), Date::FromYmd(2003, 4, 12)},
    };
    for (const Case& c : cases) {
      Ref<Bill> bill = company.Bills()->Add({.TxnDate = c.txnDate, .Terms = c.terms});
      EXPECT_EQ(bill->DueDate(), c.due) << c.terms << " " << c.txnDate.Serial();
    }

    // A later due date stands when the transaction date changes, until terms are put again.
    Ref<Bill> bill = company.Bills()->Add({.TxnDate = Date::FromYmd(2003, 1, 15), .Terms = "Net 30"});
    bill->DueDate(given);
    EXPECT_EQ(bill->DueDate(), given);
    bill->TxnDate(Date::FromYmd(2003, 2, 1));
    EXPECT_EQ(bill->DueDate(), given);
    bill->Terms("Net 15");
    EXPECT_EQ(bill->DueDate(), Date::FromYmd(2003, 2, 16));
    // Empty terms change nothing.
    bill->Terms("");
    EXPECT_EQ(bill->Terms(), "Net 15");

    // Terms named to Add are the bill's over its vendor's, and over a vendor without terms; a
    // vendor put later brings its own.
    VendorWithTerms(company, "Hillside Mill", "15th of month");
    Ref<Bill> withTerms =
        company.Bills()->Add({.Vendor = "Hillside Mill", .TxnDate = Date::FromYmd(2003, 3, 21), .Terms = "Net 30"});
    EXPECT_EQ(withTerms->Terms(), "Net 30");
    EXPECT_EQ(withTerms->DueDate(), Date::FromYmd(2003, 4, 20));
    withTerms->Vendor("Hillside Mill");
    EXPECT_EQ(withTerms->Terms(), "15th of month");
    EXPECT_EQ(withTerms->DueDate(), Date::FromYmd(2003, 4, 15));
    Ref<Bill> without = company.Bills()->Add(
        {.Vendor = "Geauga Electric", .TxnDate = Date::FromYmd(2003, 1, 15), .Terms = "Net 30"});
    EXPECT_EQ(without->Terms(), "Net 30");
    EXPECT_EQ(without->DueDate(), Date::FromYmd(2003, 2, 14));
    // A vendor whose terms name no term is refused, and the bill keeps the vendor it had.
    VendorWithTerms(company, "Odd Terms Co", "Net 99");
    AutomationError e = RaisedBy([&] { without->Vendor("Odd Terms Co"); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407D4));
    EXPECT_EQ(e.Source(), "Brindlet:Bill");
    EXPECT_EQ(without->Vendor(), "Geauga Electric");
  });
}

// The vendor and terms setters look their names up before the record's guard.
TEST_F(BillsTest, SettersOnNewAndReadRecords) {
  Connected([&](Company& company) {
    Bills bills;
    ASSERT_EQ(bills.GetAll({.IncludeLineItems = false}), 1);
    Ref<Bill> read = bills.Item(1);
    Ref<Bill> fresh = company.Bills()->Add({.Terms = "Net 30"});
    struct Case {
      const char* what;
      Ref<Bill> bill;
      std::function<void(Bill&)> set;
      uint32_t number;  // 0: no error
      const char* source;
    };
    const std::vector<Case> cases = {
        {"new, vendor empty", fresh, [](Bill& b) { b.Vendor(""); }, 0x800407D3, "Brindlet:Bill"},
        {"new, vendor unknown", fresh, [](Bill& b) { b.Vendor("Nobody"); }, 0x800407D3, "Brindlet:Bill"},
        {"new, terms empty", fresh, [](Bill& b) { b.Terms(""); }, 0, ""},
        {"new, terms unknown", fresh, [](Bill& b) { b.Terms("Net 99"); }, 0x800407D4, "Brindlet:Bill"},
        {"read, terms empty", read, [](Bill& b) { b.Terms(""); }, 0, ""},
        {"read, terms unknown", read, [](Bill& b) { b.Terms("Net 99"); }, 0x800407D4, "Brindlet:Bill"},
        {"read, terms known", read, [](Bill& b) { b.Terms("Net 15"); }, 0x800403EA, "Bill"},
        {"read, vendor unknown", read, [](Bill& b) { b.Vendor("Nobody"); }, 0x800407D3, "Brindlet:Bill"},
        {"read, vendor known", read, [](Bill& b) { b.Vendor("Geauga Electric"); }, 0x800403EA, "Bill"},
        {"read, memo", read, [](Bill& b) { b.Memo("x"); }, 0x800403EA, "Bill"},
        {"read, due date", read, [](Bill& b) { b.DueDate(Date()); }, 0x800403EA, "Bill"},
    };
    for (const Case& c : cases) {
      const std::string before = Image(*c.bill);
      AutomationError e = RaisedBy([&] { c.set(*c.bill); });
      EXPECT_EQ(static_cast<uint32_t>(e.Number()), c.number) << c.what;
      if (c.number != 0) {
        EXPECT_EQ(e.Source(), c.source) << c.what;
      }
      EXPECT_EQ(Image(*c.bill), before) << c.what;
    }
    EXPECT_EQ(RaisedBy([&] { XMLBLDR b; read->XMLModify(b); }).Description(), "XMLModify not supported");
  });
}

TEST_F(BillsTest, AmountDueFollowsItemAndExpenseLines) {
  Connected([&](Company& company) {
    Ref<Bill> bill = company.Bills()->Add({.Vendor = kAllied});
    bill->ItemLines()->Add({.Item = kStud, .Quantity = C(1)})->Cost(C(100));
    bill->ItemLines()->Add({.Item = kStud, .Quantity = C(1)})->Cost(C(25.50));
    Ref<txnExpenseLine> crane = bill->ExpenseLines()->Add({.Account = kRental, .Amount = C(40)});
    EXPECT_EQ(bill->AmountDue(), C(165.50));
    crane->Amount(C(60));
    EXPECT_EQ(bill->AmountDue(), C(185.50));
    bill->ItemLines()->Remove(Variant(1));
    EXPECT_EQ(bill->AmountDue(), C(85.50));
  });
}

TEST_F(BillsTest, ValidationTrimsUnusedLinesAndNeedsOne) {
  Connected([&](Company& company) {
    struct Case {
      const char* what;
      std::function<void(Bill&)> fill;
      bool valid;
      const char* entries;
      int32_t itemLines, expenseLines;  // left after the trim
    };
    const std::vector<Case> cases = {
        {"an empty item line goes, the expense stays",
         [](Bill& b) {
           b.Vendor(kAllied);
           b.ItemLines()->Add();
           b.ExpenseLines()->Add({.Account = kRental, .Amount = C(10)});
         },
         true, "", 0, 1},
        {"neither vendor nor lines", [](Bill&) {}, false,
         "800407E8|Vendor|Vendor is required for this type of transaction;"
         "800407E6|ExpenseLines|Transactions must have at least one line item",
         0, 0},
        {"only unused lines: the expense lines walked are counted",
         [](Bill& b) {
           b.Vendor(kAllied);
           b.ItemLines()->Add({.Description = "only words"});
           b.ExpenseLines()->Add();
           b.ExpenseLines()->Add({.Memo = "no account"});
         },
         false, "800407E6|ExpenseLines|Transactions must have at least one line item", 0, 0},
        {"an amount without an item stays and fails",
         [](Bill& b) {
           b.Vendor(kAllied);
           b.ItemLines()->Add()->Amount(C(5));
           b.ItemLines()->Add();
         },
         false, "800403F3|ItemLines(1)|Indicated object failed validation.  Check object's errors for details.", 1, 0},
    };
    for (const Case& c : cases) {
      Ref<Bill> bill = company.Bills()->Add();
      c.fill(*bill);
      EXPECT_EQ(bill->Validate(), c.valid) << c.what;
      EXPECT_EQ(Entries(*bill->Errors()), c.entries) << c.what;
      EXPECT_EQ(bill->ItemLines()->Count(), c.itemLines) << c.what;
      EXPECT_EQ(bill->ExpenseLines()->Count(), c.expenseLines) << c.what;
    }
  });
}

// What each collection's Validate records of a failing member: the sales form names its
// position, bills and orders its key (none before a commit numbers it), vendor credits nothing.
TEST_F(BillsTest, CollectionsRecordAFailingMemberInTheirOwnForm) {
  Connected([&](Company& company) {
    struct Case {
      const char* word;
      std::function<Ref<TxnCollection>()> withFailingMember;  // the second member fails
      const char* key;  // the Key of the entry; null: no entry
    };
    const auto second = [](auto collection, auto valid) {
      valid(*collection->Add({}));
      collection->Add({});
      return Ref<TxnCollection>(collection);
    };
    // Fill a member so that it passes: a vendor and an expense line, or a vendor and an item line.
    const auto withExpense = [](auto& r) {
      r.Vendor(kAllied);
      r.ExpenseLines()->Add({.Account = kRental, .Amount = C(1)});
    };
    const auto withItem = [](auto& r) {
      r.Vendor(kAllied);
      r.ItemLines()->Add({.Item = kStud, .Quantity = C(1)});
    };
    const std::string failed = "Indicated object failed validation.  Check object's errors for details.";
    const std::vector<Case> cases = {
        {"Invoices",
         [&] {
           return second(company.Invoices(), [](Invoice& i) {
             i.Customer("Carver, Jonah");
             i.ItemLines()->Add({.Item = kStud, .Quantity = C(1)});
           });
         },
         "2"},
        {"Bills", [&] { return second(company.Bills(), withExpense); }, ""},
        {"PurchaseOrders", [&] { return second(company.PurchaseOrders(), withItem); }, ""},
        {"VendorCredits", [&] { return second(company.VendorCredits(), withExpense); }, nullptr},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      Ref<TxnCollection> collection = c.withFailingMember();
      EXPECT_FALSE(collection->Validate());
      const std::string entry = c.key ? "800403F3||" + failed + (*c.key ? "|" + std::string(c.key) : "") : "";
      EXPECT_EQ(Entries(*collection->Errors()), entry);
    }
  });
}

// A bill as the package reports it: its payment lines, the amounts only the package gives, and
// its image in the saved form.
TEST_F(BillsTest, ReadBillsKeepThePackagesAmountsAndPayments) {
  Connected([&](Company& company) {
    Ref<Bills> bills = company.Bills();
    ASSERT_EQ(bills->GetAll(), 1);
    Ref<Bill> bill = bills->Item(1);
    EXPECT_EQ(bill->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(bill->AmountDue(), C(710));
    EXPECT_EQ(bill->OpenAmount(), C(410));
    EXPECT_EQ(bill->Terms(), "Net 30");
    ASSERT_EQ(bill->PaymentLines()->Count(), 1);
    EXPECT_EQ(bill->PaymentLines()->Item(1)->AppliedAmount(), C(300));
    EXPECT_TRUE(bill->Validate());
    EXPECT_EQ(Image(*bill),
              "<TxnID>80000321-1032530400</TxnID><TimeCreated>2002-09-20T09:00:00</TimeCreated>"
              "<TimeModified>2002-09-20T09:00:00</TimeModified><EditSequence>1032530400</EditSequence>"
              "<TxnNumber>10</TxnNumber><VendorRef><ListID>"
              "80000121-1033414000</ListID><FullName>Allied Lumber Supply</FullName></VendorRef><TxnDate>2002-09-20"
              "</TxnDate><DueDate>2002-10-20</DueDate><AmountDue>710.00</AmountDue><RefNumber>AL-2291</RefNumber>"
              "<TermsRef><ListID>80000041-1033412762</ListID><FullName>Net 30</FullName></TermsRef><Memo>Studs and "
              "sheathing</Memo><ExpenseLineRet><AccountRef><ListID>80000037-1033412760</ListID><FullName>Job "
              "Expenses:Equipment Rental</FullName></AccountRef><Amount>150.00</Amount><Memo>Delivery crane</Memo>"
              "</ExpenseLineRet><ItemLineRet><ItemRef><ListID>80000072-1033416360</ListID><FullName>Lumber:2x4 Stud"
              "</FullName></ItemRef><Desc>2x4x8 stud</Desc><Quantity>"
              "0000200.0000</Quantity><Cost>0000002.8000</Cost><Amount>560.00</Amount></ItemLineRet><OpenAmount>"
              "410.00</OpenAmount><PaymentLineRet><TxnID>80000325-1033225200</TxnID><TxnType>JournalEntry</TxnType>"
              "<TxnDate>2002-09-28</TxnDate><RefNumber>2088</RefNumber><TotalAmount>300.00</TotalAmount>"
              "<AppliedAmount>300.00</AppliedAmount></PaymentLineRet>");

    // Read without lines, the first line getter fetches them, all three kinds at once.
    Bills bare;
    ASSERT_EQ(bare.GetAll({.IncludeLineItems = false}), 1);
    Ref<Bill> lazy = bare.Item(1);
    EXPECT_TRUE(RecordTestAccess::LinesNotLoaded(*lazy));
    Sent();
    EXPECT_EQ(lazy->PaymentLines()->Count(), 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(lazy->ExpenseLines()->Count(), 1);
    EXPECT_TRUE(Sent().empty());

    // Only the bill's own elements are read.
    Bill other;
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<BillRet><Memo>m</Memo><LinkedTxn/></BillRet>"));
    AutomationError e = RaisedBy([&] { other.FromDom(doc.DocumentElement()); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EB));
    EXPECT_EQ(e.Source(), "Brindlet: Bill");
    EXPECT_EQ(e.Description(), "Unknown field: LinkedTxn");
    EXPECT_EQ(other.Memo(), "m");
    EXPECT_EQ(other.ObjectState(), qoObjectStateNew);
  });
}

// A loaded bill, its lists and its lines share memory with the rest of the load: whatever a caller
// keeps stays whole after the collection and the bill have gone.
TEST_F(BillsTest, ListsAndLinesAKeptBillHeldOutliveTheirCollection) {
  Connected([&](Company& company) {
    Ref<txnItemLines> items;
    Ref<txnPaymentLine> payment;
    Ref<txnExpenseLine> expense;
    {
      Bills bills;
      ASSERT_EQ(bills.GetAll(), 1);
      Ref<Bill> bill = bills.Item(1);
      items = bill->ItemLines();
      payment = bill->PaymentLines()->Item(1);
      expense = bill->ExpenseLines()->Item(1);
    }
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(items->Item(1)->Amount(), C(560));
    EXPECT_EQ(items->Item(1)->Description(), "2x4x8 stud");
    EXPECT_EQ(payment->AppliedAmount(), C(300));
    EXPECT_EQ(expense->Memo(), "Delivery crane");
    EXPECT_EQ(expense->Amount(), C(150));
    (void)company;
  });
}

TEST_F(BillsTest, CommitSendsTheBillAndTakesThePackagesAnswer) {
  Connected([&](Company& company) {
    Ref<Bills> bills = company.Bills();
    Ref<Bill> bill = bills->Add({.Vendor = kAllied, .TxnDate = Date::FromYmd(2024, 3, 1),
                                 .Terms = "Net 15", .RefNumber = "AL-3001", .Memo = "Sheathing"});
    bill->ExpenseLines()->Add({.Account = kRental, .Amount = C(75)});
    bill->ItemLines()->Add({.Item = kStud, .Quantity = C(10)});
    bill->ItemLines()->Add();  // trimmed before the send
    Sent();
    ASSERT_EQ(bills->Commit(), 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, sent[0].find("<ExpenseLineAdd>")),
              "<BillAddRq requestID = \"1\"><BillAdd><VendorRef><FullName>Allied Lumber Supply</FullName></VendorRef>"
              "<TxnDate>2024-03-01</TxnDate><DueDate>2024-03-16</DueDate><RefNumber>AL-3001</RefNumber><TermsRef>"
              "<FullName>Net 15</FullName></TermsRef><Memo>Sheathing</Memo>");
    EXPECT_EQ(bill->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(bill->TxnID().empty());
    EXPECT_EQ(bill->ItemLines()->Count(), 1);
    EXPECT_EQ(bill->ExpenseLines()->Count(), 1);
    EXPECT_EQ(bill->AmountDue(), C(75) + bill->ItemLines()->Item(1)->Amount());
    EXPECT_EQ(bill->OpenAmount(), bill->AmountDue());

    // The package holds it now; a void and a delete reach it by its TxnID.
    Bills found;
    EXPECT_EQ(found.GetByRefNumber("AL-3001", "AL-3001"), 1);
    const std::string id = bill->TxnID();
    Sent();
    EXPECT_EQ(bills->Void(id, false), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<TxnVoidRq requestID = \"1\"><TxnVoidType>Bill</TxnVoidType><TxnID>" +
                                               id + "</TxnID></TxnVoidRq>"});
    EXPECT_EQ(bills->Delete(id), 0);
    EXPECT_EQ(bills->Count(), 0);
    EXPECT_EQ(found.GetByRefNumber("AL-3001", "AL-3001"), 0);
  });
}

TEST_F(BillsTest, SavedBillsLoadBackNewAndAreSentAgain) {
  Connected([&](Company& company) {
    Bills read;
    ASSERT_EQ(read.GetAll(), 1);
    TempFile file("bills_saved.xml", "", false);
    ASSERT_EQ(read.SaveToXml(file.Path()), 0);

    Ref<Bills> bills = company.Bills();
    Sent();
    bills->LoadFromXml(file.Path());
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(bills->Count(), 1);
    Ref<Bill> loaded = bills->Item(1);
    EXPECT_EQ(loaded->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(Image(*loaded), Image(*read.Item(1)));
    EXPECT_EQ(loaded->ItemLines()->Item(1)->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(loaded->ExpenseLines()->Item(1)->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(loaded->PaymentLines()->Count(), 1);

    // The first read of the loaded lines totalled them, asking for their items.
    Sent();
    ASSERT_EQ(bills->Commit(), 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].find("<BillAddRq"), 0u);
    EXPECT_EQ(sent[0].find("PaymentLine"), std::string::npos);
    EXPECT_NE(loaded->TxnID(), kSampleBill);
    EXPECT_EQ(loaded->PaymentLines()->Count(), 0);
  });
}

// ---- vendor credits ----------------------------------------------------------------------

TEST_F(BillsTest, VendorCreditsAddSumSendAndReadBack) {
  Connected([&](Company& company) {
    Ref<VendorCredits> credits = company.VendorCredits();
    ASSERT_TRUE(credits);
    VendorCreditsAddArgs args{.Vendor = kAllied, .RefNumber = "AL-C20"};
    Ref<VendorCredit> credit = credits->Add(args);
    EXPECT_EQ(args.TxnDate, Date::FromYmd(2024, 3, 15));
    EXPECT_EQ(credit->ObjectType(), qoObjectTypeVendorCredit);
    // A vendor credit takes nothing of its vendor but the reference.
    VendorWithTerms(company, "Hillside Mill", "Net 30");
    credit->Vendor("Hillside Mill");
    EXPECT_EQ(credit->Vendor(), "Hillside Mill");
    credit->Vendor(kAllied);
    EXPECT_EQ(AddBody(*credit), "<VendorRef><FullName>Allied Lumber Supply</FullName></VendorRef><TxnDate>2024-03-15"
                                "</TxnDate><RefNumber>AL-C20</RefNumber><Memo></Memo>");
    EXPECT_FALSE(credit->Validate());
    EXPECT_EQ(Entries(*credit->Errors()), "800407E6|ExpenseLines|Transactions must have at least one line item");

    credit->ItemLines()->Add({.Item = kStud, .Quantity = C(1)})->Cost(C(12.25));
    credit->ExpenseLines()->Add({.Account = kRental, .Amount = C(7.75)});
    EXPECT_EQ(credit->Amount(), C(20));
    EXPECT_EQ(RaisedBy([&] { credit->Vendor(""); }).Number(), static_cast<int32_t>(0x800407D3));
    EXPECT_EQ(credit->Vendor(), kAllied);

    Sent();
    ASSERT_EQ(credits->Commit(), 0);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].find("<VendorCreditAddRq requestID = \"1\"><VendorCreditAdd><VendorRef>"), 0u);
    EXPECT_EQ(credit->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(credit->Amount(), C(20));
    EXPECT_EQ(credit->OpenAmount(), C(20));
    EXPECT_EQ(RaisedBy([&] { credit->Memo("late"); }).Source(), "VendorCredit");

    // The sample credit as the package reports it, and its saved image.
    VendorCredits read;
    ASSERT_EQ(read.GetByRefNumber("AL-C17", "AL-C17"), 1);
    Ref<VendorCredit> sample = read.Item(1);
    EXPECT_EQ(sample->Amount(), C(28));
    EXPECT_EQ(Image(*sample),
              "<TxnID>80000331-1033570800</TxnID><TimeCreated>2002-10-02T15:00:00</TimeCreated>"
              "<TimeModified>2002-10-02T15:00:00</TimeModified><EditSequence>1033570800</EditSequence>"
              "<TxnNumber>11</TxnNumber><VendorRef><ListID>"
              "80000121-1033414000</ListID><FullName>Allied Lumber Supply</FullName></VendorRef><TxnDate>2002-10-02"
              "</TxnDate><CreditAmount>28.00</CreditAmount><RefNumber>AL-C17</RefNumber><Memo>Split studs returned"
              "</Memo><ItemLineRet><ItemRef><ListID>80000072-1033416360</ListID><FullName>Lumber:2x4 Stud</FullName>"
              "</ItemRef><Desc>2x4x8 stud</Desc><Quantity>0000010.0000"
              "</Quantity><Cost>0000002.8000</Cost><Amount>28.00</Amount></ItemLineRet><OpenAmount>28.00"
              "</OpenAmount>");
    AutomationError e = RaisedBy([&] { XMLBLDR b; sample->XMLModify(b); });
    EXPECT_EQ(e.Source(), "Brindlet: VendorCredit");
    EXPECT_EQ(e.Description(), "ModRq not supported");

    TempFile file("vendor_credits_saved.xml", "", false);
    ASSERT_EQ(read.SaveToXml(file.Path()), 0);
    VendorCredits loaded;
    loaded.LoadFromXml(file.Path());
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Item(1)->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(Image(*loaded.Item(1)), Image(*sample));

    EXPECT_EQ(credits->Void(credit->TxnID()), 0);
    EXPECT_EQ(credits->Count(), 0);
  });
}

TEST_F(BillsTest, TypeInformationNamesTheMembersAndAliases) {
  Connected([&](Company& company) {
    EXPECT_EQ(Bills().GetClassInfo().GetIDOfName("Validate"), 0x60030015);
    EXPECT_EQ(Bills().GetClassInfo().GetIDOfName("IncludeLinkedTxns"), -1);
    EXPECT_EQ(VendorCredits().GetClassInfo().GetIDOfName("Void"), 0x60030027);
    const std::vector<std::string> aliases = VendorCredits().GetClassInfo().aliasIids;
    EXPECT_EQ(aliases, (std::vector<std::string>{"{6E081DB3-1CE3-436B-80EF-519B53490C21}",
                                                 "{8DB1A9DB-678F-46C4-BB46-03F6B7598EDB}"}));

    Ref<Bill> bill = company.Bills()->Add({.TxnDate = Date::FromYmd(2003, 1, 15)});
    Invoke(*bill, "Terms", InvokeKind::Put, {Variant("Net 30")});
    // The late-bound transaction date moves the due date as the early-bound one does.
    Invoke(*bill, 0x68030009, InvokeKind::Put, {Variant(Date::FromYmd(2003, 2, 1))});
    EXPECT_EQ(Invoke(*bill, "DueDate", InvokeKind::Get).ToDate(), Date::FromYmd(2003, 3, 3));
    Invoke(*bill, "Vendor", InvokeKind::Put, {Variant(kAllied)});
    EXPECT_EQ(Invoke(*bill, "ExpenseLines", InvokeKind::Get).ToObjectAs<AutomationObject>(),
              Ref<AutomationObject>(bill->ExpenseLines()));
  });
}

}  // namespace
}  // namespace brindlet

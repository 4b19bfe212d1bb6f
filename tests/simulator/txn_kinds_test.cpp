// The package's other transactions as the library reaches them: sales receipts, credit memos,
// received payments, bills, vendor credits, purchase orders, checks, credit card charges and
// credits, journal entries and time records; what each add works out, what payments do to
// invoices and credits, what checks and charges do to accounts, and the queries, deletes and
// voids of each; against the sample company.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tests/simulator/request_test_base.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;

// Builds a reference by FullName with the name inserted verbatim, so XML-special characters must
// arrive already escaped, as "Keller Concrete &amp; Masonry" does below.
std::string Ref(const std::string& element, const std::string& fullName) {
  return "<" + element + "><FullName>" + fullName + "</FullName></" + element + ">";
}

// Fixture for the other transaction kinds. As in the invoice tests, each test opens the sample
// company at kNow in SetUp and expects to start from it; AddRefusalsStoreNothing, for example,
// expects only the sample records after other tests have added theirs.
class TxnKindsTest : public RequestTestBase {
 protected:
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }

  // Wraps a body in the kind's add request and add elements, the same way the invoice tests do.
  pugi::xml_node Add(const std::string& kind, const std::string& body) {
    return Send("<" + kind + "AddRq requestID = \"1\"><" + kind + "Add>" + body + "</" + kind + "Add></" + kind +
                "AddRq>");
  }

  // An empty filters string asks for every record of the kind.
  pugi::xml_node Query(const std::string& kind, const std::string& filters) {
    return Send("<" + kind + "QueryRq requestID = \"1\">" + filters + "</" + kind + "QueryRq>");
  }

  // One record of a kind by its TxnID, with its lines and links.
  pugi::xml_node ByTxnID(const std::string& kind, const std::string& txnID, bool linked = false) {
    // Asks for lines and, when linked is set, linked transactions too. It returns the first
    // record, or a null node when the query finds none.
    return Query(kind, "<TxnID>" + txnID + "</TxnID><IncludeLineItems>true</IncludeLineItems>" +
                           (linked ? "<IncludeLinkedTxns>true</IncludeLinkedTxns>" : ""))
        .first_child();
  }

  // Reads the element at path from the answer's first record. An absent record or element reads as
  // "".
  std::string Value(const std::string& request, const char* path) {
    return Send(request).first_child().first_element_by_path(path).text().get();
  }
  // Reads the customer's own Balance, not TotalBalance, so the amounts owed on its jobs are not
  // included.
  std::string CustomerBalance(const std::string& name) {
    return Value("<CustomerQueryRq requestID = \"1\"><FullName>" + name + "</FullName></CustomerQueryRq>", "Balance");
  }
  // The Balance of an account or a vendor.
  std::string Balance(const std::string& list, const std::string& name) {
    return Value("<" + list + "QueryRq requestID = \"1\"><FullName>" + name + "</FullName></" + list + "QueryRq>",
                 "Balance");
  }

  // Collects each record's RefNumber in answer order; an answer with no records gives an empty
  // vector.
  static std::vector<std::string> RefNumbers(pugi::xml_node rs) {
    std::vector<std::string> out;
    for (pugi::xml_node r : rs.children()) out.push_back(r.child_value("RefNumber"));
    return out;
  }

  // Validates the last raw answer only when the WireCheck singleton can. The label is streamed on
  // failure so the kind or case can be told apart.
  void ExpectAnswerValidates(const std::string& what) {
    test_support::WireCheck& check = test_support::WireCheck::Instance();
    if (check.Available()) {
      EXPECT_EQ(check.Validate(lastAnswer_), "") << what;
    }
  }
};

// TxnIDs of sample records used across the payment and void tests. Invoice 1001 belongs to Carver,
// Jonah:Kitchen Remodel, the job the payment tests pay from, and credit memo 5001 is the credit
// they apply.
const std::string kInvoice1001 = "80000201-1032185700";
const std::string kInvoice1002 = "80000207-1033484700";
const std::string kCreditMemo5001 = "80000315-1033657200";

// ---- adds ----

// Each kind's add as the library writes it, and what the package works out for it.
TEST_F(TxnKindsTest, AddsWorkOutTotalsDefaultsAndLines) {
  struct Expected {
    const char* path;
    const char* value;
  };
  struct Case {
    std::string kind, body;
    std::vector<Expected> expected;
    // Time records opt out of schema validation; every other case validates its answer.
    bool schemaAnswer = true;  // the answer is in the schema's form (a time
                               // record's IsBillable is not)
  };
  // Fifty studs with no rate or cost, so the package prices the line from the item. On a purchase
  // that gives 50 × 2.80 = 140.00.
  const std::string studLine = "<ItemLineAdd>" + Ref("ItemRef", "Lumber:2x4 Stud") +
                               "<Desc></Desc><Quantity>0000050.0000</Quantity></ItemLineAdd>";
  // A fixed 120.50 expense line. Together with the studs line it makes the 260.50 the bill and the
  // check come to.
  const std::string rentalExpense = "<ExpenseLineAdd>" + Ref("AccountRef", "Job Expenses:Equipment Rental") +
                                    "<Amount>120.50</Amount><Memo>Lift</Memo></ExpenseLineAdd>";
  // The sales receipt is 10 × 4.25 = 42.50, with 42.50 × 5.75 % = 2.44375 answered as 2.44, for a
  // total of 44.94. The credit memo is 2 × 50.00. The bill's due date is 2002-10-06 plus 15 days.
  // The purchase order is 100 × 2.60. The journal entry balances a 40.00 debit against credits of
  // 15.00 and 25.00. The time record's PT1H30M comes back as PT1H30M0S.
  const Case cases[] = {
      {"SalesReceipt",
       Ref("CustomerRef", "Carver, Jonah") +
           "<TxnDate>2002-10-06</TxnDate><RefNumber>3002</RefNumber><BillAddress></BillAddress><ShipAddress></"
           "ShipAddress><IsPending>false</IsPending><CheckNumber>881</CheckNumber>" +
           Ref("PaymentMethodRef", "Check") + "<FOB></FOB><Memo></Memo>" + Ref("DepositToAccountRef", "Checking") +
           "<SalesReceiptLineAdd>" + Ref("ItemRef", "Lumber:2x4 Stud") +
           "<Desc></Desc><Quantity>0000010.0000</Quantity></SalesReceiptLineAdd>",
       // 10 studs at their sales price, taxed at the customer's Ohio rate.
       {{"ItemSalesTaxRef/FullName", "Ohio Sales Tax"},
        {"Subtotal", "42.50"},
        {"SalesTaxTotal", "2.44"},
        {"TotalAmount", "44.94"},
        {"SalesReceiptLineRet/Rate", "4.25"},
        {"SalesReceiptLineRet/Desc", "2x4x8 stud, kiln dried"},
        {"PaymentMethodRef/FullName", "Check"}}},
      {"CreditMemo",
       Ref("CustomerRef", "Fenwick, Ruth") +
           "<TxnDate>2002-10-06</TxnDate><RefNumber>5002</RefNumber><CreditMemoLineAdd>" + Ref("ItemRef", "Labor") +
           "<Desc>Refund</Desc><Quantity>2</Quantity><Rate>50.00</Rate></CreditMemoLineAdd>",
       {{"ARAccountRef/FullName", "Accounts Receivable"}, {"Subtotal", "100.00"}, {"TotalAmount", "100.00"}}},
      // A bill's item lines take the item's purchase cost and description; its terms the due
      // date.
      {"Bill",
       Ref("VendorRef", "Allied Lumber Supply") + "<TxnDate>2002-10-06</TxnDate><RefNumber>AL-2300</RefNumber>" +
           Ref("TermsRef", "Net 15") + "<Memo></Memo>" + rentalExpense + studLine,
       {{"DueDate", "2002-10-21"},
        {"AmountDue", "260.50"},
        {"OpenAmount", "260.50"},
        {"ExpenseLineRet/Amount", "120.50"},
        {"ExpenseLineRet/AccountRef/FullName", "Job Expenses:Equipment Rental"},
        {"ItemLineRet/Cost", "2.80"},
        {"ItemLineRet/Desc", "2x4x8 stud"},
        {"ItemLineRet/Amount", "140.00"}}},
      {"VendorCredit",
       Ref("VendorRef", "Allied Lumber Supply") +
           "<TxnDate>2002-10-06</TxnDate><RefNumber>AL-C18</RefNumber><Memo></Memo>" + studLine,
       {{"CreditAmount", "140.00"}, {"OpenAmount", "140.00"}}},
      {"PurchaseOrder",
       Ref("VendorRef", "Allied Lumber Supply") +
           "<TxnDate>2002-10-06</TxnDate><RefNumber>PO-89</RefNumber><VendorAddress></VendorAddress><ShipAddress></"
           "ShipAddress><FOB></FOB><Memo></Memo><VendorMsg></VendorMsg><IsToBePrinted>false</"
           "IsToBePrinted><PurchaseOrderLineAdd>" +
           Ref("ItemRef", "Lumber:2x4 Stud") +
           "<Desc></Desc><Quantity>0000100.0000</Quantity><Rate>0000002.6000</Rate></PurchaseOrderLineAdd>",
       {{"TotalAmount", "260.00"},
        {"PurchaseOrderLineRet/Rate", "2.60"},
        {"PurchaseOrderLineRet/ReceivedQuantity", "0"}}},
      {"Check",
       Ref("AccountRef", "Checking") + Ref("PayeeEntityRef", "Pioneer Tool Rental") +
           "<RefNumber>2102</RefNumber><TxnDate>2002-10-06</TxnDate><Memo></Memo><Address></"
           "Address><IsToBePrinted>false</IsToBePrinted>" +
           rentalExpense + studLine,
       {{"Amount", "260.50"}, {"PayeeEntityRef/FullName", "Pioneer Tool Rental"}}},
      {"CreditCardCharge",
       Ref("AccountRef", "Company Visa") + Ref("PayeeEntityRef", "Harrow, Thomas") +
           "<TxnDate>2002-10-06</TxnDate><RefNumber></RefNumber><Memo></Memo>" + rentalExpense,
       {{"Amount", "120.50"}}},
      {"CreditCardCredit",
       Ref("AccountRef", "Company Visa") + "<TxnDate>2002-10-06</TxnDate><RefNumber></RefNumber><Memo></Memo>" +
           rentalExpense,
       {{"Amount", "120.50"}}},
      {"JournalEntry",
       "<TxnDate>2002-10-06</TxnDate><RefNumber>JE-10</RefNumber><Memo></Memo><JournalDebitLine>" +
           Ref("AccountRef", "Interest Expense") + "<Amount>40.00</Amount></JournalDebitLine><JournalCreditLine>" +
           Ref("AccountRef", "Checking") +
           "<Amount>15.00</Amount><Memo>a</Memo></JournalCreditLine><JournalCreditLine>" +
           Ref("AccountRef", "Savings") + "<Amount>25.00</Amount>" + Ref("EntityRef", "Middlefield Savings Bank") +
           "</JournalCreditLine>",
       {{"JournalDebitLine/Amount", "40.00"}, {"JournalCreditLine/EntityRef/FullName", "Middlefield Savings Bank"}}},
      {"TimeTracking",
       "<TxnDate>2002-10-06</TxnDate>" + Ref("EntityRef", "Dana M. Whitfield") + Ref("CustomerRef", "Fenwick, Ruth") +
           Ref("ItemServiceRef", "Labor") +
           "<Rate>0.00</Rate><Duration>PT1H30M</Duration><Notes></Notes><IsBillable>true</IsBillable>",
       {{"Duration", "PT1H30M0S"}, {"IsBillable", "true"}, {"IsBilled", "false"}, {"Rate", "0.00"}},
       false},
  };
  // Every kind's add must succeed before its fields are read, so a refusal stops the test with the
  // kind and message printed.
  for (const Case& c : cases) {
    pugi::xml_node rs = Add(c.kind, c.body);
    ASSERT_EQ(StatusOf(rs), 0) << c.kind << ": " << MessageOf(rs);
    // The raw answer is part of the label so a validation failure shows what was sent back.
    if (c.schemaAnswer) ExpectAnswerValidates(c.kind + ": " + lastAnswer_);
    pugi::xml_node record = rs.first_child();
    // The record element is named after the kind plus "Ret".
    EXPECT_EQ(record.name(), c.kind + "Ret");
    EXPECT_FALSE(std::string(record.child_value("TxnID")).empty()) << c.kind;
    // Paths of nested elements, such as ItemLineRet/Cost, read the first line of that kind.
    for (const Expected& e : c.expected)
      EXPECT_STREQ(record.first_element_by_path(e.path).text().get(), e.value) << c.kind << " " << e.path;
    // Nothing the package keeps for itself is answered.
    for (const char* kept : {"CreditRemaining", "APAccountRef", "IsAdjustment", "IsAutoApply", "AppliedCredit"})
      EXPECT_FALSE(record.child(kept)) << c.kind << " " << kept;
  }
}

// What an add leaves out the package fills in as it books it: a bill's due date, from its terms
// or else the company's DaysBillsAreDue (10), and a purchase order's, from its terms or else its
// own date; an invoice's from its terms; a taxable sale's or estimate's tax item, from its
// customer or else the company's default one (Ohio Sales Tax, 5.75 %). Twenty studs are 85.00,
// taxable. Date-driven terms are due on this month's due day while it lies more than their days
// ahead (the 15th: 5 days; the 31st: none), else on next month's; a due day past a month's end is
// its last day.
TEST_F(TxnKindsTest, WhatAnAddLeavesOutIsFilledInAsThePackageBooksIt) {
  struct Case {
    std::string what;
    std::string kind, body;
    std::vector<std::pair<const char*, const char*>> expected;  // path, value ("" for none)
  };
  const std::string billHead = Ref("VendorRef", "Allied Lumber Supply") + "<TxnDate>2002-10-06</TxnDate>";
  const std::string rental = "<ExpenseLineAdd>" + Ref("AccountRef", "Job Expenses:Equipment Rental") +
                             "<Amount>120.50</Amount></ExpenseLineAdd>";
  const std::string ordered =
      "<PurchaseOrderLineAdd>" + Ref("ItemRef", "Lumber:2x4 Stud") + "<Quantity>20</Quantity></PurchaseOrderLineAdd>";
  // Builds a sale of twenty studs for the given customer, dated 2002-10-06, with head inserted
  // between the date and the line. Twenty studs are 20 × 4.25 = 85.00.
  auto sale = [](const std::string& kind, const std::string& customer, const std::string& head) {
    return Ref("CustomerRef", customer) + "<TxnDate>2002-10-06</TxnDate>" + head + "<" + kind + "LineAdd>" +
           Ref("ItemRef", "Lumber:2x4 Stud") + "<Quantity>20</Quantity></" + kind + "LineAdd>";
  };
  // 85.00 × 5.75 % = 4.8875, answered as 4.89.
  const std::vector<std::pair<const char*, const char*>> ohio = {
      {"ItemSalesTaxRef/FullName", "Ohio Sales Tax"}, {"SalesTaxPercentage", "5.75"}, {"SalesTaxTotal", "4.89"}};
  // A bill without terms is due 2002-10-06 plus DaysBillsAreDue's 10 days, 10-16. A purchase order
  // without terms is due on its own date. Geauga County Tax takes 0.85 of the 85.00. Delgado
  // Family Dental's sale names no tax item and has no tax. Terms given by ListID alone come back
  // with their FullName filled in.
  std::vector<Case> cases = {
      {"a bill without terms", "Bill", billHead + rental, {{"DueDate", "2002-10-16"}}},
      {"a bill with terms", "Bill", billHead + Ref("TermsRef", "Net 15") + rental, {{"DueDate", "2002-10-21"}}},
      {"a bill with its due date", "Bill", billHead + "<DueDate>2002-10-08</DueDate>" + rental,
       {{"DueDate", "2002-10-08"}}},
      {"a purchase order without terms", "PurchaseOrder", billHead + ordered, {{"DueDate", "2002-10-06"}}},
      {"a purchase order with terms", "PurchaseOrder", billHead + Ref("TermsRef", "Net 15") + ordered,
       {{"DueDate", "2002-10-21"}}},
      {"an invoice for a customer without a tax item", "Invoice", sale("Invoice", "Fenwick, Ruth", ""), ohio},
      {"a sales receipt likewise", "SalesReceipt", sale("SalesReceipt", "Fenwick, Ruth", ""), ohio},
      {"a credit memo likewise", "CreditMemo", sale("CreditMemo", "Fenwick, Ruth", ""), ohio},
      {"an estimate likewise", "Estimate", sale("Estimate", "Fenwick, Ruth", ""), ohio},
      {"a sale naming its tax item", "Invoice",
       sale("Invoice", "Fenwick, Ruth", Ref("ItemSalesTaxRef", "Geauga County Tax")),
       {{"ItemSalesTaxRef/FullName", "Geauga County Tax"}, {"SalesTaxTotal", "0.85"}}},
      {"a sale not taxed", "Invoice", sale("Invoice", "Delgado Family Dental", ""),
       {{"ItemSalesTaxRef/FullName", ""}, {"SalesTaxTotal", "0.00"}}},
      {"a bill naming date-driven terms by their ListID alone", "Bill",
       billHead + "<TermsRef><ListID>80000045-1033412762</ListID></TermsRef>" + rental,
       {{"DueDate", "2002-10-15"}, {"TermsRef/FullName", "15th of month"}}},
  };
  // On "15th of month", 2002-10-03 is 12 days before the 15th, more than the 5 days the terms
  // need, so it is due on 10-15. 2002-10-12 is only 3 days before, so it rolls to 11-15. "Last of
  // month" needs no days ahead, so 01-31 rolls to February, whose last day is the 28th, or the
  // 29th in 2004.
  const struct {
    const char *what, *terms, *date, *due;
  } dateDriven[] = {
      {"well before the due day", "15th of month", "2002-10-03", "2002-10-15"},
      {"within its days before the due day", "15th of month", "2002-10-12", "2002-11-15"},
      {"on the due day", "15th of month", "2002-10-15", "2002-11-15"},
      {"within its days after the due day", "15th of month", "2002-10-18", "2002-11-15"},
      {"after the due day", "15th of month", "2002-10-25", "2002-11-15"},
      {"at the year's end", "15th of month", "2002-12-20", "2003-01-15"},
      {"in February", "Last of month", "2002-02-05", "2002-02-28"},
      {"in February of a leap year", "Last of month", "2004-02-05", "2004-02-29"},
      {"on the 31st", "Last of month", "2002-01-31", "2002-02-28"},
  };
  // The three kinds whose due date comes from date-driven terms, each with a party and a line it
  // can be booked with.
  const struct {
    const char* kind;
    std::string party, lines;
  } onTerms[] = {{"Bill", Ref("VendorRef", "Allied Lumber Supply"), rental},
                 {"PurchaseOrder", Ref("VendorRef", "Allied Lumber Supply"), ordered},
                 {"Invoice", Ref("CustomerRef", "Fenwick, Ruth"),
                  "<InvoiceLineAdd>" + Ref("ItemRef", "Lumber:2x4 Stud") + "<Quantity>20</Quantity></InvoiceLineAdd>"}};
  // Adds every date case for every kind: 9 × 3 = 27 cases beside the 12 above.
  for (const auto& d : dateDriven)
    for (const auto& k : onTerms)
      cases.push_back({std::string(k.kind) + " on " + d.terms + ", dated " + d.what, k.kind,
                       k.party + "<TxnDate>" + d.date + "</TxnDate>" + Ref("TermsRef", d.terms) + k.lines,
                       {{"DueDate", d.due}}});
  // SCOPED_TRACE tags every failure with the case's description.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_node rs = Add(c.kind, c.body);
    ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
    ExpectAnswerValidates(lastAnswer_);
    // An expected "" passes when the element is absent, because an absent element reads as "".
    for (const auto& [path, value] : c.expected)
      EXPECT_STREQ(rs.first_child().first_element_by_path(path).text().get(), value) << path;
  }
}

// A line of an item priced by the unit that is given its amount (studs: sold at 4.25, bought at
// 2.80). Given its quantity and amount alone, the package answers the rate they give, to the five
// decimals it writes a rate in (the markup taken off on an estimate), never the item's price;
// over no units there is none. Given a rate beside them that does not come to the amount, it
// refuses the line, and the transaction with it.
TEST_F(TxnKindsTest, ALineGivenItsAmountIsPricedByItOrRefusedBesideARateThatDisagrees) {
  struct Case {
    const char* what;
    std::string kind, head, figures;
    const char* rate;  // as answered, "" for none; nullptr: the add is refused
  };
  const std::string customer = Ref("CustomerRef", "Fenwick, Ruth");
  const std::string vendor = Ref("VendorRef", "Allied Lumber Supply");
  // 1.00 / 300 = 0.003333…, answered as 0.00333 to five decimals, and -19.99 / 2 = -9.995. Marked
  // up by half, 1.00 / 1.5 / 300 = 0.0022222… gives 0.00222. Marked up by 2.00, (10.00 - 2.00) / 3
  // = 2.666666… gives 2.66667. A rate of 0.0034 gives 300 × 0.0034 = 1.02, which agrees with the
  // amount, while 0.0033 gives 0.99, which does not.
  const Case cases[] = {
      {"an invoice line of 300 units at 1.00", "Invoice", customer,
       "<Quantity>300</Quantity><Amount>1.00</Amount>", "0.00333"},
      {"a bill line of 300 units at 1.00", "Bill", vendor, "<Quantity>300</Quantity><Amount>1.00</Amount>",
       "0.00333"},
      {"a check line of no units", "Check", Ref("AccountRef", "Checking"),
       "<Quantity>0</Quantity><Amount>60.00</Amount>", ""},
      {"a purchase order line without a quantity", "PurchaseOrder", vendor, "<Amount>7.50</Amount>", "7.50"},
      {"a sales receipt line of a negative amount", "SalesReceipt", customer,
       "<Quantity>2</Quantity><Amount>-19.99</Amount>", "-9.995"},
      {"an estimate line marked up by half", "Estimate", customer,
       "<Quantity>300</Quantity><Amount>1.00</Amount><MarkupRatePercent>50</MarkupRatePercent>", "0.00222"},
      {"an estimate line marked up by 2.00", "Estimate", customer,
       "<Quantity>3</Quantity><Amount>10.00</Amount><MarkupRate>2.00</MarkupRate>", "2.66667"},
      {"an invoice line whose rate gives its amount", "Invoice", customer,
       "<Quantity>300</Quantity><Rate>0.0034</Rate><Amount>1.02</Amount>", "0.0034"},
      {"an invoice line whose rate does not", "Invoice", customer,
       "<Quantity>300</Quantity><Rate>0.0033</Rate><Amount>1.00</Amount>", nullptr},
      {"a bill line whose cost does not", "Bill", vendor,
       "<Quantity>300</Quantity><Cost>0.0033</Cost><Amount>1.00</Amount>", nullptr},
      {"a purchase order line of no quantity whose rate does not", "PurchaseOrder", vendor,
       "<Rate>0.99</Rate><Amount>1.00</Amount>", nullptr},
      // The refusal quotes the amount as the request wrote it.
      {"an invoice line whose rate does not, its amount in whole units", "Invoice", customer,
       "<Quantity>300</Quantity><Rate>0.0033</Rate><Amount>1</Amount>", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Bill and check lines are ItemLine elements priced by Cost; every other kind uses its own
    // line element priced by Rate.
    const bool purchase = c.kind == "Bill" || c.kind == "Check";
    const std::string line = purchase ? "ItemLine" : c.kind + "Line";
    const std::string rateElement = purchase ? "Cost" : "Rate";
    pugi::xml_node rs = Add(c.kind, c.head + "<" + line + "Add>" + Ref("ItemRef", "Lumber:2x4 Stud") + c.figures +
                                        "</" + line + "Add>");
    // For a refused add, the message must quote the amount exactly as the figures wrote it. Eight
    // is the length of "<Amount>".
    if (!c.rate) {
      const size_t from = c.figures.find("<Amount>") + 8;
      const std::string written = c.figures.substr(from, c.figures.find("</Amount>") - from);
      EXPECT_EQ(StatusOf(rs), 3040);
      EXPECT_EQ(MessageOf(rs), "There was an error when converting the amount \"" + written +
                                   "\" in the field \"Amount\".");
      EXPECT_FALSE(rs.first_child());
      continue;
    }
    ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
    ExpectAnswerValidates(lastAnswer_);
    // Reads the record's first line of the kind's line element.
    pugi::xml_node answered = rs.first_child().child((line + "Ret").c_str());
    EXPECT_STREQ(answered.child_value(rateElement.c_str()), c.rate);
    // The rate element is present exactly when a rate is expected. For the check line of no units
    // it must be absent rather than empty.
    EXPECT_EQ(answered.child(rateElement.c_str()).empty(), *c.rate == 0);
  }
}

TEST_F(TxnKindsTest, AddRefusalsStoreNothing) {
  struct Case {
    std::string kind, body;
    int status;
    std::string message;
  };
  // An expense line posted to Accounts Payable, which the package refuses unless a vendor stands
  // behind it.
  const std::string onPayables =
      "<ExpenseLineAdd>" + Ref("AccountRef", "Accounts Payable") + "<Amount>100.00</Amount></ExpenseLineAdd>";
  // The first journal entry debits 100.00 but credits only 60.00. The bill names a customer as its
  // vendor. The first two payables checks have no payee and a customer payee, respectively; the
  // card charge's payee is a vendor on a receivables line; the last journal entry's entity is a
  // customer on a payables line. Each message names the account.
  const Case cases[] = {
      {"JournalEntry",
       "<TxnDate>2002-10-06</TxnDate><RefNumber>JE-11</RefNumber><JournalDebitLine>" +
           Ref("AccountRef", "Interest Expense") + "<Amount>100.00</Amount></JournalDebitLine><JournalCreditLine>" +
           Ref("AccountRef", "Checking") + "<Amount>60.00</Amount></JournalCreditLine>",
       3180,
       "There was an error when saving a Journal Entry. QuickBooks error message: The transaction is not in balance.  "
       "Make sure the amounts in the transaction balance."},
      {"Check",
       Ref("AccountRef", "Checking") + "<RefNumber>2103</RefNumber><ExpenseLineAdd>" + Ref("AccountRef", "Nowhere") +
           "<Amount>1.00</Amount></ExpenseLineAdd>",
       3140,
       "There is an invalid reference to QuickBooks Account \"Nowhere\" in the Check. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"Bill", Ref("VendorRef", "Fenwick, Ruth") + "<RefNumber>X1</RefNumber>", 3140,
       "There is an invalid reference to QuickBooks Vendor \"Fenwick, Ruth\" in the Bill. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      // A duration of the schema's type (one that is not is the parser's to refuse) that is no time worked.
      {"TimeTracking",
       "<TxnDate>2002-10-06</TxnDate>" + Ref("EntityRef", "Luis Ortega") + "<Duration>-PT1H30M</Duration>", 3180,
       "There was an error when saving a Time Tracking. QuickBooks error message: The duration \"-PT1H30M\" is not a "
       "valid duration."},
      // A line on payables stands for a vendor, one on receivables for a customer: a payee or
      // entity of another list, or none, is refused, naming the account.
      {"Check", Ref("AccountRef", "Checking") + "<RefNumber>2104</RefNumber>" + onPayables, 3180,
       "There was an error when saving a Check. QuickBooks error message: Transactions to \"Accounts Payable\" must "
       "include a vendor."},
      {"Check",
       Ref("AccountRef", "Checking") + Ref("PayeeEntityRef", "Fenwick, Ruth") + "<RefNumber>2105</RefNumber>" +
           onPayables,
       3180,
       "There was an error when saving a Check. QuickBooks error message: Transactions to \"Accounts Payable\" must "
       "include a vendor."},
      {"CreditCardCharge",
       Ref("AccountRef", "Company Visa") + Ref("PayeeEntityRef", "Allied Lumber Supply") +
           "<RefNumber>V-3320</RefNumber><ExpenseLineAdd>" + Ref("AccountRef", "Accounts Receivable") +
           "<Amount>100.00</Amount></ExpenseLineAdd>",
       3180,
       "There was an error when saving a Credit Card Charge. QuickBooks error message: Transactions to \"Accounts "
       "Receivable\" must include a customer."},
      {"JournalEntry",
       "<RefNumber>JE-12</RefNumber><JournalDebitLine>" + Ref("AccountRef", "Accounts Receivable") +
           "<Amount>100.00</Amount></JournalDebitLine><JournalCreditLine>" + Ref("AccountRef", "Checking") +
           "<Amount>100.00</Amount></JournalCreditLine>",
       3180,
       "There was an error when saving a Journal Entry. QuickBooks error message: Transactions to \"Accounts "
       "Receivable\" must include a customer."},
      {"JournalEntry",
       "<RefNumber>JE-13</RefNumber><JournalDebitLine>" + Ref("AccountRef", "Accounts Payable") +
           "<Amount>100.00</Amount>" + Ref("EntityRef", "Fenwick, Ruth") + "</JournalDebitLine><JournalCreditLine>" +
           Ref("AccountRef", "Checking") + "<Amount>100.00</Amount></JournalCreditLine>",
       3180,
       "There was an error when saving a Journal Entry. QuickBooks error message: Transactions to \"Accounts "
       "Payable\" must include a vendor."},
  };
  // Every case must fail with its status and message and carry no record.
  for (const Case& c : cases) {
    pugi::xml_node rs = Add(c.kind, c.body);
    EXPECT_EQ(StatusOf(rs), c.status) << c.kind;
    EXPECT_EQ(MessageOf(rs), c.message);
    EXPECT_FALSE(rs.first_child()) << c.kind;
  }
  // Only the sample records of each kind remain.
  EXPECT_EQ(RefNumbers(Query("JournalEntry", "")), std::vector<std::string>{"JE-9"});
  EXPECT_EQ(RefNumbers(Query("Check", "")), std::vector<std::string>{"2101"});
  EXPECT_EQ(RefNumbers(Query("CreditCardCharge", "")), std::vector<std::string>{"V-3310"});
  // Nothing of a refused transaction moved an account or a name.
  const std::pair<const char*, const char*> balances[] = {
      {"Account", "Checking"},         {"Account", "Company Visa"},        {"Account", "Accounts Receivable"},
      {"Account", "Accounts Payable"}, {"Vendor", "Allied Lumber Supply"}, {"Customer", "Fenwick, Ruth"}};
  std::vector<std::string> held;
  for (const auto& [list, name] : balances) held.push_back(Balance(list, name));
  // These balances are the ones the tests below start from, for example 640.00 on Company Visa and
  // 4388.12 owed to Allied Lumber Supply.
  EXPECT_EQ(held, (std::vector<std::string>{"12500.00", "640.00", "21635.75", "4600.52", "4388.12", "875.25"}));
  EXPECT_EQ(RefNumbers(Query("Bill", "")), std::vector<std::string>{"AL-2291"});
  // The refused time record was not added to the sample's two.
  EXPECT_EQ(Query("TimeTracking", "").select_nodes("TimeTrackingRet").size(), 2u);
}

// The durations a time record may be given in, each kept in the package's own form.
TEST_F(TxnKindsTest, TimeRecordDurations) {
  // Hours and minutes are always written out with zero seconds, and 90 minutes is carried into 1
  // hour 30 minutes.
  const std::pair<const char*, const char*> cases[] = {
      {"PT1H30M", "PT1H30M0S"},   {"PT45M", "PT0H45M0S"},   {"PT2H", "PT2H0M0S"},
      {"PT1H30M0S", "PT1H30M0S"}, {"PT0H90M", "PT1H30M0S"},
  };
  // The structured binding pairs each duration as given with its form as kept.
  for (const auto& [given, kept] : cases) {
    pugi::xml_node rs = Add("TimeTracking", Ref("EntityRef", "Luis Ortega") + "<Duration>" + given + "</Duration>");
    ASSERT_EQ(StatusOf(rs), 0) << given << ": " << MessageOf(rs);
    EXPECT_STREQ(rs.child("TimeTrackingRet").child_value("Duration"), kept) << given;
  }
}

// ---- payments ----

// A payment applied to an invoice with a credit and a discount: the invoice's balance falls by
// all three, the credit memo's credit by what was taken, both link to the payment; deleting the
// payment undoes it all.
TEST_F(TxnKindsTest, PaymentAppliesToInvoicesWithCreditsAndIsUndoneByDelete) {
  const std::string job = "Carver, Jonah:Kitchen Remodel";
  // This is the job's balance before the payment; the deletion at the end must restore it.
  EXPECT_EQ(CustomerBalance(job), "2310.50");
  // The payment is 550.00. Of it, 500.00 goes to invoice 1001, and with it come 40.00 of credit
  // taken from memo 5001 and a 10.00 discount booked to the named account.
  pugi::xml_node rs =
      Add("ReceivePayment",
          Ref("CustomerRef", job) +
              "<TxnDate>2002-10-07</TxnDate><RefNumber>4420</RefNumber><TotalAmount>550.00</TotalAmount>" +
              Ref("PaymentMethodRef", "Check") + "<Memo></Memo>" + Ref("DepositToAccountRef", "Undeposited Funds") +
              "<AppliedToTxnAdd><TxnID>" + kInvoice1001 +
              "</TxnID><PaymentAmount>500.00</PaymentAmount><SetCredit><CreditTxnID>" + kCreditMemo5001 +
              "</CreditTxnID><AppliedAmount>40.00</AppliedAmount></SetCredit><DiscountAmount>10.00</DiscountAmount>" +
              Ref("DiscountAccountRef", "Purchase Discounts") + "</AppliedToTxnAdd>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  ExpectAnswerValidates("payment");
  pugi::xml_node payment = rs.child("ReceivePaymentRet");
  const std::string paymentID = payment.child_value("TxnID");
  // 550.00 received minus the 500.00 applied.
  EXPECT_STREQ(payment.child_value("UnusedPayment"), "50.00");
  EXPECT_STREQ(payment.child("ARAccountRef").child_value("FullName"), "Accounts Receivable");
  pugi::xml_node applied = payment.child("AppliedToTxnRet");
  EXPECT_STREQ(applied.child_value("RefNumber"), "1001");
  EXPECT_STREQ(applied.child_value("Amount"), "500.00");
  // The invoice's 602.74 balance minus 500.00 paid, 40.00 credit and 10.00 discount gives 52.74.
  EXPECT_STREQ(applied.child_value("BalanceRemaining"), "52.74");
  EXPECT_STREQ(applied.child("DiscountAccountRef").child_value("FullName"), "Purchase Discounts");

  pugi::xml_node invoice = ByTxnID("Invoice", kInvoice1001, true);
  // The earlier -1000.00 payment plus -500.00, -40.00 and -10.00.
  EXPECT_STREQ(invoice.child_value("AppliedAmount"), "-1550.00");
  EXPECT_STREQ(invoice.child_value("BalanceRemaining"), "52.74");
  std::vector<std::string> links;
  for (pugi::xml_node l : invoice.children("LinkedTxn"))
    links.push_back(std::string(l.child_value("TxnType")) + " " + l.child_value("RefNumber") + " " +
                    l.child_value("Amount"));
  // The links list the older payment first, then the new payment, then the memo's credit, each
  // with a negative amount.
  EXPECT_EQ(links, (std::vector<std::string>{"ReceivePayment 4417 -1000.00", "ReceivePayment 4420 -500.00",
                                             "CreditMemo 5001 -40.00"}));
  pugi::xml_node memo = ByTxnID("CreditMemo", kCreditMemo5001, true);
  // The memo links back to the payment that took its credit.
  EXPECT_STREQ(memo.child("LinkedTxn").child_value("TxnID"), paymentID.c_str());
  // The payment takes 560 off what the customer owes: 500 paid and 10 discount on the invoice,
  // 50 unused; the 40 of credit only moves from the memo to the invoice.
  EXPECT_EQ(CustomerBalance(job), "1750.50");

  // Deleting the payment must succeed before its effects are checked.
  ASSERT_EQ(StatusOf(Send("<TxnDelRq requestID = \"1\"><TxnDelType>ReceivePayment</TxnDelType><TxnID>" + paymentID +
                          "</TxnID></TxnDelRq>")),
            0);
  invoice = ByTxnID("Invoice", kInvoice1001, true);
  // The balance returns to 602.74, only the older payment's link remains, and the memo loses its
  // link.
  EXPECT_STREQ(invoice.child_value("BalanceRemaining"), "602.74");
  EXPECT_EQ(invoice.select_nodes("LinkedTxn").size(), 1u);
  EXPECT_FALSE(ByTxnID("CreditMemo", kCreditMemo5001, true).child("LinkedTxn"));
  EXPECT_EQ(CustomerBalance(job), "2310.50");
}

// Auto-apply pays the customer's open invoices oldest first; a paid invoice counts as paid.
TEST_F(TxnKindsTest, AutoApplyPaysOldestInvoicesFirst) {
  // A 4000.00 payment for the Lakeside Duplex job with no applications named, left to auto-apply.
  pugi::xml_node rs = Add("ReceivePayment", Ref("CustomerRef", "Bellweather Properties:Lakeside Duplex") +
                                                "<TotalAmount>4000.00</TotalAmount><IsAutoApply>true</IsAutoApply>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  pugi::xml_node payment = rs.child("ReceivePaymentRet");
  // Invoice 1002 is the one open invoice it reaches, so the payment lands there.
  EXPECT_STREQ(payment.child("AppliedToTxnRet").child_value("RefNumber"), "1002");
  // The whole of 1002's remaining balance, so 4000.00 - 3569.32 = 430.68 stays unused.
  EXPECT_STREQ(payment.child("AppliedToTxnRet").child_value("Amount"), "3569.32");
  EXPECT_STREQ(payment.child_value("UnusedPayment"), "430.68");
  // Invoice 1002 now counts as paid beside 1003.
  EXPECT_EQ(RefNumbers(Query("Invoice", "<PaidStatus>PaidOnly</PaidStatus>")),
            (std::vector<std::string>{"1002", "1003"}));
}

TEST_F(TxnKindsTest, PaymentRefusals) {
  struct Case {
    std::string applications;
    int status;
  };
  const std::string job = Ref("CustomerRef", "Carver, Jonah:Kitchen Remodel");
  // The invoice's remaining balance is 602.74, so 700.00 is too much. The last case's 600.00 is
  // below that but above the 500.00 total every case sends, so it is refused too.
  const Case cases[] = {
      // More than the invoice still owes.
      {"<AppliedToTxnAdd><TxnID>" + kInvoice1001 + "</TxnID><PaymentAmount>700.00</PaymentAmount></AppliedToTxnAdd>",
       3180},
      // More credit than the memo has left.
      {"<AppliedToTxnAdd><TxnID>" + kInvoice1001 +
           "</TxnID><PaymentAmount>1.00</PaymentAmount><SetCredit><CreditTxnID>" + kCreditMemo5001 +
           "</CreditTxnID><AppliedAmount>50.00</AppliedAmount></SetCredit></AppliedToTxnAdd>",
       3180},
      // Another customer's invoice, and one that is not on file.
      {"<AppliedToTxnAdd><TxnID>" + kInvoice1002 + "</TxnID><PaymentAmount>1.00</PaymentAmount></AppliedToTxnAdd>",
       3120},
      {"<AppliedToTxnAdd><TxnID>80000999-1</TxnID><PaymentAmount>1.00</PaymentAmount></AppliedToTxnAdd>", 3120},
      // More applied than paid.
      {"<AppliedToTxnAdd><TxnID>" + kInvoice1001 + "</TxnID><PaymentAmount>600.00</PaymentAmount></AppliedToTxnAdd>",
       3180},
  };
  for (const Case& c : cases) {
    // Every case sends the same 500.00 total for the job.
    pugi::xml_node rs = Add("ReceivePayment", job + "<TotalAmount>500.00</TotalAmount>" + c.applications);
    EXPECT_EQ(StatusOf(rs), c.status) << c.applications << ": " << MessageOf(rs);
  }
  // None of the refused payments touched invoice 1001.
  EXPECT_STREQ(ByTxnID("Invoice", kInvoice1001).child_value("BalanceRemaining"), "602.74");
  // Only the sample payments remain, in the order stored: 4417, then 1187.
  EXPECT_EQ(RefNumbers(Query("ReceivePayment", "")), (std::vector<std::string>{"4417", "1187"}));
}

// ---- balances ----

// Checks draw on the bank, charges add to the card and credits take off it; a void gives it
// back and keeps the record at zero; bills and vendor credits move what the vendor is owed.
TEST_F(TxnKindsTest, AccountAndVendorBalancesFollowAddsVoidsAndDeletes) {
  // A fixed 100.00 expense, so every balance in the cases moves by exactly 100.00.
  const std::string expense = "<ExpenseLineAdd>" + Ref("AccountRef", "Job Expenses:Equipment Rental") +
                              "<Amount>100.00</Amount></ExpenseLineAdd>";
  struct Case {
    std::string kind, head;
    std::string list;
    std::string of, before, after;
  };
  // A check takes 100.00 off the bank sub-account. A charge adds to what is owed on the card and a
  // credit takes off it. A bill adds to what the vendor is owed and a vendor credit reduces it.
  // The "&amp;" in the vendor's name is escaped because Ref inserts names verbatim into XML.
  const Case cases[] = {
      {"Check", Ref("AccountRef", "Checking:Payroll"), "Account", "Checking:Payroll", "2400.00", "2300.00"},
      {"CreditCardCharge", Ref("AccountRef", "Company Visa"), "Account", "Company Visa", "640.00", "740.00"},
      {"CreditCardCredit", Ref("AccountRef", "Company Visa"), "Account", "Company Visa", "640.00", "540.00"},
      {"Bill", Ref("VendorRef", "Keller Concrete &amp; Masonry"), "Vendor", "Keller Concrete &amp; Masonry", "0.00",
       "100.00"},
      {"VendorCredit", Ref("VendorRef", "Geauga Electric"), "Vendor", "Geauga Electric", "212.40", "112.40"},
  };
  // Each case checks the balance before, after the add, and after voiding that add, which must
  // restore the before figure.
  for (const Case& c : cases) {
    EXPECT_EQ(Balance(c.list, c.of), c.before) << c.kind;
    pugi::xml_node rs = Add(c.kind, c.head + expense);
    ASSERT_EQ(StatusOf(rs), 0) << c.kind << ": " << MessageOf(rs);
    const std::string txnID = rs.first_child().child_value("TxnID");
    EXPECT_EQ(Balance(c.list, c.of), c.after) << c.kind;
    rs = Send("<TxnVoidRq requestID = \"1\"><TxnVoidType>" + c.kind + "</TxnVoidType><TxnID>" + txnID +
              "</TxnID></TxnVoidRq>");
    ASSERT_EQ(StatusOf(rs), 0) << c.kind << ": " << MessageOf(rs);
    EXPECT_EQ(Balance(c.list, c.of), c.before) << c.kind;
    pugi::xml_node voided = ByTxnID(c.kind, txnID);
    // The voided record keeps its expense line with the amount set to 0.00.
    EXPECT_STREQ(voided.child("ExpenseLineRet").child_value("Amount"), "0.00") << c.kind;
    // rfind from position 0 only matches at the start, so this checks that the memo begins with
    // "VOID:".
    EXPECT_EQ(std::string(voided.child_value("Memo")).rfind("VOID:", 0), 0u) << c.kind;
  }
  // The parent account's total follows its sub-account.
  const std::string checkID =
      Add("Check", Ref("AccountRef", "Checking:Payroll") + expense).first_child().child_value("TxnID");
  // Queried after a new 100.00 check on Checking:Payroll. The parent's TotalBalance includes what
  // its sub-accounts hold.
  EXPECT_EQ(Value("<AccountQueryRq requestID = \"1\"><FullName>Checking</FullName></AccountQueryRq>", "TotalBalance"),
            "14950.00");
  // A delete undoes the check as a void does, but it leaves no record behind.
  ASSERT_EQ(StatusOf(Send("<TxnDelRq requestID = \"1\"><TxnDelType>Check</TxnDelType><TxnID>" + checkID +
                          "</TxnID></TxnDelRq>")),
            0);
  EXPECT_EQ(Balance("Account", "Checking:Payroll"), "2400.00");
}

// ---- queries, deletes and voids ----

TEST_F(TxnKindsTest, QueriesFilterEachKindByItsOwnEntityAndAccount) {
  struct Case {
    std::string kind, filters;
    int status;
    std::vector<std::string> refNumbers;
  };
  // RefNumber matches regardless of case, so "al-c17" finds AL-C17. Geauga Electric has no bill,
  // so that query gives status 1. Luis Ortega is on no journal line, so that query also gives
  // status 1. A journal entry matches an account or entity filter through its lines.
  const Case cases[] = {
      {"SalesReceipt", "", 0, {"3001"}},
      {"CreditMemo",
       "<EntityFilter><FullNameWithChildren>Carver, Jonah</FullNameWithChildren></EntityFilter>",
       0,
       {"5001"}},
      {"ReceivePayment", "<EntityFilter><FullName>Fenwick, Ruth</FullName></EntityFilter>", 0, {"1187"}},
      {"ReceivePayment", "<AccountFilter><FullName>Checking</FullName></AccountFilter>", 0, {"1187"}},
      {"Bill", "<EntityFilter><FullName>Allied Lumber Supply</FullName></EntityFilter>", 0, {"AL-2291"}},
      {"Bill", "<EntityFilter><FullName>Geauga Electric</FullName></EntityFilter>", 1, {}},
      {"Bill", "<PaidStatus>NotPaidOnly</PaidStatus>", 0, {"AL-2291"}},
      {"VendorCredit", "<RefNumber>al-c17</RefNumber>", 0, {"AL-C17"}},
      {"PurchaseOrder", "<TxnDateRangeFilter><FromTxnDate>2002-10-01</FromTxnDate></TxnDateRangeFilter>", 0, {"PO-88"}},
      {"Check", "<EntityFilter><FullName>Pioneer Tool Rental</FullName></EntityFilter>", 0, {"2101"}},
      {"Check", "<AccountFilter><FullNameWithChildren>Checking</FullNameWithChildren></AccountFilter>", 0, {"2101"}},
      {"CreditCardCharge", "<AccountFilter><FullName>Company Visa</FullName></AccountFilter>", 0, {"V-3310"}},
      {"CreditCardCredit",
       "<RefNumberFilter><MatchCriterion>EndsWith</MatchCriterion><RefNumber>11</RefNumber></RefNumberFilter>",
       0,
       {"V-3311"}},
      {"JournalEntry", "<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>", 0, {"JE-9"}},
      // A journal entry's accounts and entities are those of its lines.
      {"JournalEntry", "<AccountFilter><FullName>Interest Expense</FullName></AccountFilter>", 0, {"JE-9"}},
      {"JournalEntry", "<EntityFilter><FullName>Luis Ortega</FullName></EntityFilter>", 1, {}},
  };
  // Each case checks both the status and the RefNumbers, with the kind and filter printed.
  for (const Case& c : cases) {
    pugi::xml_node rs = Query(c.kind, c.filters);
    EXPECT_EQ(StatusOf(rs), c.status) << c.kind << " " << c.filters << ": " << MessageOf(rs);
    EXPECT_EQ(RefNumbers(rs), c.refNumbers) << c.kind << " " << c.filters;
  }
}

// The sample records answer with their lines only when asked for, in the package's order.
TEST_F(TxnKindsTest, SampleRecordsAnswerWithTheirLines) {
  struct Case {
    const char* kind;
    const char* line;
  };
  // Each kind's first sample record, and the line element that must appear only when lines are
  // asked for. A bill's first lines are expense lines and a journal entry's are debit lines.
  const Case cases[] = {
      {"SalesReceipt", "SalesReceiptLineRet"},
      {"CreditMemo", "CreditMemoLineRet"},
      {"Bill", "ExpenseLineRet"},
      {"VendorCredit", "ItemLineRet"},
      {"PurchaseOrder", "PurchaseOrderLineRet"},
      {"Check", "ExpenseLineRet"},
      {"CreditCardCharge", "ExpenseLineRet"},
      {"CreditCardCredit", "ExpenseLineRet"},
      {"JournalEntry", "JournalDebitLine"},
  };
  // Without IncludeLineItems the record must carry no lines; with it, it must.
  for (const Case& c : cases) {
    pugi::xml_node bare = Query(c.kind, "").first_child();
    ASSERT_TRUE(bare) << c.kind;
    EXPECT_FALSE(bare.child(c.line)) << c.kind;
    pugi::xml_node full = Query(c.kind, "<IncludeLineItems>true</IncludeLineItems>").first_child();
    EXPECT_TRUE(full.child(c.line)) << c.kind;
    // A bill's payment lines are the package's 1.x form, outside the schema.
    if (std::string(c.kind) != "Bill") ExpectAnswerValidates(c.kind);
  }
  // The sample bill has had 300.00 paid against it, and 410.00 is still open.
  pugi::xml_node bill = Query("Bill", "<IncludeLineItems>true</IncludeLineItems>").first_child();
  EXPECT_STREQ(bill.child("PaymentLineRet").child_value("AppliedAmount"), "300.00");
  EXPECT_STREQ(bill.child_value("OpenAmount"), "410.00");
  pugi::xml_node order = Query("PurchaseOrder", "<IncludeLineItems>true</IncludeLineItems>").first_child();
  // The sample purchase order's first line has already received 24 units.
  EXPECT_STREQ(order.child("PurchaseOrderLineRet").child_value("ReceivedQuantity"), "24");
}

TEST_F(TxnKindsTest, TimeQueryByEntity) {
  struct Case {
    std::string filters;
    int status;
    std::vector<std::string> entities;
  };
  // Records come back in stored order. Dana M. Whitfield has no sample records, so that query
  // gives status 1. Only Marcy Tran's record is dated from 2002-10-04 on.
  const Case cases[] = {
      {"", 0, {"Luis Ortega", "Marcy Tran"}},
      {"<TimeTrackingEntityFilter><FullName>Marcy Tran</FullName></TimeTrackingEntityFilter>", 0, {"Marcy Tran"}},
      {"<TimeTrackingEntityFilter><ListID>80000142-1033415060</ListID></TimeTrackingEntityFilter>", 0, {"Luis Ortega"}},
      {"<TimeTrackingEntityFilter><FullName>Dana M. Whitfield</FullName></TimeTrackingEntityFilter>", 1, {}},
      {"<TxnDateRangeFilter><FromTxnDate>2002-10-04</FromTxnDate></TxnDateRangeFilter>", 0, {"Marcy Tran"}},
  };
  // Reads each record's EntityRef FullName in answer order.
  for (const Case& c : cases) {
    pugi::xml_node rs = Query("TimeTracking", c.filters);
    EXPECT_EQ(StatusOf(rs), c.status) << c.filters;
    std::vector<std::string> entities;
    for (pugi::xml_node r : rs.children()) entities.push_back(r.child("EntityRef").child_value("FullName"));
    EXPECT_EQ(entities, c.entities) << c.filters;
  }
}

// Which kinds are deleted and voided, each by its own type.
TEST_F(TxnKindsTest, DeleteAndVoidByKind) {
  struct Case {
    const char* request;
    const char* type;
    const char* txnID;
    int status;
  };
  // The credit card credit case gives 3120 because that TxnID is a charge, found only under the
  // CreditCardCharge type. The later delete of that charge shows it exists. The bill has a payment
  // line, yet voiding it succeeds.
  const Case cases[] = {
      {"TxnVoidRq", "JournalEntry", "80000381-1033398000", 0},
      {"TxnVoidRq", "SalesReceipt", "80000311-1033570800", 0},
      {"TxnVoidRq", "CreditMemo", "80000315-1033657200", 0},
      {"TxnDelRq", "TimeTracking", "80000391-1033657200", 0},
      {"TxnDelRq", "PurchaseOrder", "80000341-1033743600", 0},
      {"TxnDelRq", "CreditCardCredit", "80000361-1033570800", 3120},
      {"TxnDelRq", "CreditCardCharge", "80000361-1033570800", 0},
      // An invoice a payment was applied to: neither voided nor deleted while the payment stands.
      {"TxnVoidRq", "Invoice", "80000201-1032185700", 3170},
      {"TxnDelRq", "Invoice", "80000201-1032185700", 3171},
      // The bill's payment is no transaction the company holds: nothing stands on the bill.
      {"TxnVoidRq", "Bill", "80000321-1032530400", 0},
  };
  // The cases run in order, so each later case sees what the earlier ones did.
  for (const Case& c : cases) {
    // A void request carries its type in TxnVoidType and a delete in TxnDelType.
    const std::string kind = std::string(c.request) == "TxnVoidRq" ? "TxnVoidType" : "TxnDelType";
    pugi::xml_node rs = Send(std::string("<") + c.request + " requestID = \"1\"><" + kind + ">" + c.type + "</" + kind +
                             "><TxnID>" + c.txnID + "</TxnID></" + c.request + ">");
    EXPECT_EQ(StatusOf(rs), c.status) << c.request << " " << c.type << ": " << MessageOf(rs);
  }
  // The voided journal entry keeps its lines at 0.00, and the voided sales receipt totals 0.00.
  pugi::xml_node journal = ByTxnID("JournalEntry", "80000381-1033398000");
  EXPECT_STREQ(journal.child("JournalCreditLine").child_value("Amount"), "0.00");
  EXPECT_STREQ(ByTxnID("SalesReceipt", "80000311-1033570800").child_value("TotalAmount"), "0.00");
  // One of the two sample time records is left; the purchase order query gives status 1 because
  // its only record was deleted.
  EXPECT_EQ(Query("TimeTracking", "").select_nodes("TimeTrackingRet").size(), 1u);
  EXPECT_EQ(StatusOf(Query("PurchaseOrder", "")), 1);
  // The voided bill keeps no payment line and nothing open.
  pugi::xml_node bill = ByTxnID("Bill", "80000321-1032530400");
  EXPECT_STREQ(bill.child_value("AmountDue"), "0.00");
  EXPECT_STREQ(bill.child_value("OpenAmount"), "0.00");
  EXPECT_FALSE(bill.child("PaymentLineRet"));
  // The void and the delete refusals share this tail and differ only in the verb.
  const std::string refused =
      "Invoice \"80000201-1032185700\". QuickBooks error message: This transaction is in use.";
  // The invoice is still refused because the payment applied to it stands.
  EXPECT_EQ(MessageOf(Send("<TxnVoidRq requestID = \"1\"><TxnVoidType>Invoice</TxnVoidType><TxnID>80000201-1032185700"
                           "</TxnID></TxnVoidRq>")),
            "An error occurred when voiding the " + refused);
  EXPECT_EQ(MessageOf(Send("<TxnDelRq requestID = \"1\"><TxnDelType>Invoice</TxnDelType><TxnID>80000201-1032185700"
                           "</TxnID></TxnDelRq>")),
            "An error occurred when deleting the " + refused);
}

}  // namespace
}  // namespace brindlet::simulator

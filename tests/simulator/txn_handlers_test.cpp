// The package's invoices and estimates as the library reaches them: adds whose lines the
// package prices, expands and totals, the transaction query with its filters and date macros
// against the package's clock, deletes and voids; against the sample company.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "simulator/txn_kinds.h"
#include "tests/simulator/request_test_base.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC, a Monday; the sample company's fiscal year starts in October.
constexpr std::time_t kNow = 1034000000;

class TxnHandlersTest : public RequestTestBase {
 protected:
  // SetUp runs before each test and opens the sample company with the clock at kNow. Later tests
  // rely on starting from that state: AddRefusalsStoreNothing expects only invoices 1001 to 1003
  // although an earlier test added 1010. The fixed clock is also what makes EditSequence,
  // TimeCreated and the date macros predictable.
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }

  // Wraps a body in the kind's request and add elements, so "Invoice" gives <InvoiceAddRq
  // requestID = "1"><InvoiceAdd>…</InvoiceAdd></InvoiceAddRq>. The returned node is what Send
  // yields for that request, and StatusOf and MessageOf read it whether the add succeeded or was
  // refused.
  pugi::xml_node Add(const std::string& kind, const std::string& body) {
    return Send("<" + kind + "AddRq requestID = \"1\"><" + kind + "Add>" + body + "</" + kind + "Add></" + kind +
                "AddRq>");
  }

  // Collects each record's RefNumber in the order of the answer. A record without one adds an
  // empty string. An answer with no records gives an empty vector, which is what the no-match
  // cases compare against.
  static std::vector<std::string> RefNumbers(pugi::xml_node rs) {
    std::vector<std::string> out;
    for (pugi::xml_node r : rs.children()) out.push_back(r.child_value("RefNumber"));
    return out;
  }

  // A customer's Balance and TotalBalance.
  std::string Balances(const std::string& fullName) {
    // Looks the customer up by full name. If no CustomerRet comes back, both reads give empty
    // strings and the result is a lone space, so a misspelt name fails the comparison instead of
    // crashing.
    pugi::xml_node c = Send("<CustomerQueryRq requestID = \"1\"><FullName>" + fullName + "</FullName></CustomerQueryRq>")
                           .child("CustomerRet");
    // Balance is the customer's own and TotalBalance adds its jobs'. After the invoice add,
    // "Carver, Jonah" shows 3470.49 and 5780.99, which differ by 2310.50.
    return std::string(c.child_value("Balance")) + " " + c.child_value("TotalBalance");
  }

  // Validates the raw text of the last answer only when the WireCheck singleton reports it can.
  // When it cannot, the check is skipped rather than failed. Validate returns an empty string for
  // an answer that passes.
  void ExpectAnswerValidates() {
    test_support::WireCheck& check = test_support::WireCheck::Instance();
    if (check.Available()) {
      EXPECT_EQ(check.Validate(lastAnswer_), "");
    }
  }
};

// ---- adds ----

// An invoice as the library writes it for a taxable customer: priced item lines, a line the
// package prices itself, a subtotal, a percentage discount and a group the package expands.
TEST_F(TxnHandlersTest, InvoiceAddPricesExpandsAndTotalsItsLines) {
  // Some figures sent here are not the ones answered. The Subtotal line carries Amount 1.00 and
  // comes back as 222.50. The framing line has neither rate nor amount, so the package prices it.
  // The last line has no item, only a description. Quantities and rates are zero-padded, as the
  // library writes them.
  pugi::xml_node rs = Add(
      "Invoice",
      "<CustomerRef><FullName>Carver, Jonah</FullName></CustomerRef><TxnDate>2002-10-05</TxnDate>"
      "<RefNumber>1010</RefNumber><BillAddress><Addr1>Jonah Carver</Addr1></BillAddress><ShipAddress></ShipAddress>"
      "<IsPending>false</IsPending><PONumber></PONumber><TermsRef><FullName>2% 10 Net 30</FullName></TermsRef>"
      "<FOB></FOB><Memo>Back porch</Memo><IsToBePrinted>true</IsToBePrinted>"
      "<InvoiceLineAdd><ItemRef><FullName>Lumber:2x4 Stud</FullName></ItemRef><Desc>Studs</Desc>"
      "<Quantity>0000010.0000</Quantity><Rate>0000004.2500</Rate><Amount>42.50</Amount></InvoiceLineAdd>"
      "<InvoiceLineAdd><ItemRef><FullName>Labor:Framing</FullName></ItemRef><Desc></Desc>"
      "<Quantity>0000003.0000</Quantity></InvoiceLineAdd>"
      "<InvoiceLineAdd><ItemRef><FullName>Subtotal</FullName></ItemRef><Desc></Desc><Amount>1.00</Amount>"
      "</InvoiceLineAdd>"
      "<InvoiceLineAdd><ItemRef><FullName>Repeat Client</FullName></ItemRef><Desc></Desc></InvoiceLineAdd>"
      "<InvoiceLineGroupAdd><ItemGroupRef><FullName>Deck Framing Kit</FullName></ItemGroupRef>"
      "<Quantity>0000002.0000</Quantity></InvoiceLineGroupAdd>"
      "<InvoiceLineAdd><Desc>Thank you</Desc></InvoiceLineAdd>");
  // ASSERT stops the test on a refusal, because every later read would be of a missing InvoiceRet.
  // The streamed message says why the add was refused.
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  ExpectAnswerValidates();
  pugi::xml_node invoice = rs.child("InvoiceRet");
  // Numbered on from the sample company's eighteen transactions.
  EXPECT_STREQ(invoice.child_value("TxnNumber"), "19");
  // EditSequence is kNow written as digits, and TimeCreated on the next line is the same instant
  // as UTC text.
  EXPECT_STREQ(invoice.child_value("EditSequence"), "1034000000");
  EXPECT_STREQ(invoice.child_value("TimeCreated"), "2002-10-07T14:13:20+00:00");

  struct Expected {
    const char* path;
    const char* value;
  };
  // Each entry pairs a path under InvoiceRet with its expected text. DueDate is TxnDate 2002-10-05
  // plus the terms' 30 days, giving 2002-11-04; SuggestedDiscountDate is plus 10 days. The taxable
  // base is 1306.50, and 1306.50 × 5.75 % = 75.12375, answered as 75.12. BalanceRemaining is
  // 3395.37 + 75.12 with nothing applied.
  const Expected head[] = {
      {"CustomerRef/ListID", "80000105-1033413360"},
      // The receivables account, the tax item and the tax code come from the package and the customer.
      {"ARAccountRef/FullName", "Accounts Receivable"},
      {"ItemSalesTaxRef/FullName", "Ohio Sales Tax"},
      {"CustomerSalesTaxCodeRef/FullName", "Tax"},
      {"TermsRef/ListID", "80000043-1033412762"},
      {"DueDate", "2002-11-04"},
      {"IsFinanceCharge", "false"},
      {"IsToBePrinted", "true"},
      // 42.50 + 180.00 = 222.50 up to the subtotal; the discount takes 5 % of the subtotal
      // (-11.13); the kit twice is 80 studs, 24 sheets and 32 hours of framing (3184.00).
      {"Subtotal", "3395.37"},
      {"SalesTaxPercentage", "5.75"},
      // Taxable: the studs (42.50) and the kit's lumber (340.00 + 924.00) at 5.75 %.
      {"SalesTaxTotal", "75.12"},
      {"AppliedAmount", "0.00"},
      {"BalanceRemaining", "3470.49"},
      // The terms' 2 % of the lines, not of their tax.
      {"SuggestedDiscountAmount", "67.91"},
      {"SuggestedDiscountDate", "2002-10-15"},
  };
  // A path that does not resolve gives an empty node whose text is "". A missing element therefore
  // fails like a wrong value, with its path printed.
  for (const Expected& e : head) EXPECT_STREQ(invoice.first_element_by_path(e.path).text().get(), e.value) << e.path;

  // Walks only the line elements and skips the head fields. A group is recorded as "group " plus
  // its item name, with its TotalAmount in place of Amount, so the three vectors hold one entry
  // per line the request sent, in order.
  std::vector<std::string> lines, amounts, ids;
  for (pugi::xml_node line : invoice.children()) {
    const std::string name = line.name();
    if (name != "InvoiceLineRet" && name != "InvoiceLineGroupRet") continue;
    lines.push_back(name == "InvoiceLineRet" ? line.child("ItemRef").child_value("FullName")
                                             : "group " + std::string(line.child("ItemGroupRef").child_value("FullName")));
    amounts.push_back(line.child(name == "InvoiceLineRet" ? "Amount" : "TotalAmount").text().get());
    ids.push_back(line.child_value("TxnLineID"));
  }
  // The item-less "Thank you" line gives an empty name and an empty amount. Repeat Client's -11.13
  // is 5 % of the 222.50 above it: 11.125 rounded to the cent.
  EXPECT_EQ(lines, (std::vector<std::string>{"Lumber:2x4 Stud", "Labor:Framing", "Subtotal", "Repeat Client",
                                             "group Deck Framing Kit", ""}));
  EXPECT_EQ(amounts, (std::vector<std::string>{"42.50", "180.00", "222.50", "-11.13", "3184.00", ""}));
  // Every line, the group included, must come back with its own TxnLineID.
  for (const std::string& id : ids) EXPECT_FALSE(id.empty());

  // A line the package prices takes the item's description, rate and tax code.
  pugi::xml_node framing = invoice.child("InvoiceLineRet").next_sibling("InvoiceLineRet");
  EXPECT_STREQ(framing.child_value("Desc"), "Framing labor");
  // The quantity sent as 0000003.0000 is answered as "3", and the studs rate sent as 0000004.2500
  // as "4.25". The package writes figures without padding. Framing's 60.00 rate gives 3 × 60.00 =
  // 180.00.
  EXPECT_STREQ(framing.child_value("Quantity"), "3");
  EXPECT_STREQ(framing.child_value("Rate"), "60.00");
  EXPECT_STREQ(framing.child("SalesTaxCodeRef").child_value("FullName"), "Non");
  EXPECT_STREQ(invoice.child("InvoiceLineRet").child_value("Rate"), "4.25");

  // The group holds its members at twice their quantities, each a line of its own.
  pugi::xml_node group = invoice.child("InvoiceLineGroupRet");
  EXPECT_STREQ(group.child_value("Desc"), "Deck framing: studs, decking and labor");
  EXPECT_STREQ(group.child_value("IsPrintItemsInGroup"), "true");
  std::vector<std::string> members;
  for (pugi::xml_node m : group.children("InvoiceLineRet"))
    members.push_back(std::string(m.child("ItemRef").child_value("FullName")) + " " + m.child_value("Quantity") +
                      " " + m.child_value("Amount") + " " + m.child("SalesTaxCodeRef").child_value("FullName"));
  EXPECT_EQ(members, (std::vector<std::string>{"Lumber:2x4 Stud 80 340.00 Tax", "Lumber:Plywood Sheet 24 924.00 Tax",
                                               "Labor:Framing 32 1920.00 Non"}));

  // Kept, and found by its number; the customer owes it.
  rs = Send("<InvoiceQueryRq requestID = \"2\"><RefNumber>1010</RefNumber></InvoiceQueryRq>");
  EXPECT_EQ(RefNumbers(rs), std::vector<std::string>{"1010"});
  // The customer's own balance now equals the new invoice's BalanceRemaining.
  EXPECT_EQ(Balances("Carver, Jonah"), "3470.49 5780.99");
}

// Four plywood sheets at their 29.00 cost, marked up 32.76 %, come to 154.0016: 154.00.
TEST_F(TxnHandlersTest, EstimateAddTotalsItsLinesWithTheirMarkups) {
  // The plywood line carries both an Amount and a MarkupRatePercent, and the two must agree. The
  // labor line has a rate but no quantity and is booked at 55.00. Fenwick, Ruth names no tax item
  // of her own.
  pugi::xml_node rs = Add("Estimate",
                          "<CustomerRef><FullName>Fenwick, Ruth</FullName></CustomerRef><TxnDate>2002-10-07</TxnDate>"
                          "<RefNumber>110</RefNumber><BillAddress></BillAddress><PONumber></PONumber>"
                          "<TermsRef><FullName>Net 15</FullName></TermsRef><FOB></FOB><Memo></Memo>"
                          "<EstimateLineAdd><ItemRef><FullName>Lumber:Plywood Sheet</FullName></ItemRef>"
                          "<Desc>Sheathing</Desc><Quantity>0000004.0000</Quantity><Rate>0000029.0000</Rate>"
                          "<Amount>154.00</Amount><MarkupRatePercent>0000032.7600</MarkupRatePercent></EstimateLineAdd>"
                          "<EstimateLineAdd><ItemRef><FullName>Labor</FullName></ItemRef><Desc>Install</Desc>"
                          "<Rate>0000055.0000</Rate><Amount>55.00</Amount></EstimateLineAdd>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  ExpectAnswerValidates();
  pugi::xml_node estimate = rs.child("EstimateRet");
  // TxnDate 2002-10-07 plus Net 15's 15 days.
  EXPECT_STREQ(estimate.child_value("DueDate"), "2002-10-22");
  // 154.00 for the plywood plus 55.00 for the labor.
  EXPECT_STREQ(estimate.child_value("Subtotal"), "209.00");
  // The customer's code is taxable and its lumber line too; the customer names no tax item, so the
  // company's default one taxes the lumber (154.00 at 5.75 %).
  EXPECT_STREQ(estimate.child("ItemSalesTaxRef").child_value("FullName"), "Ohio Sales Tax");
  EXPECT_STREQ(estimate.child_value("SalesTaxPercentage"), "5.75");
  // 154.00 × 5.75 % = 8.855, answered as 8.86. TotalAmount is 209.00 + 8.86.
  EXPECT_STREQ(estimate.child_value("SalesTaxTotal"), "8.86");
  EXPECT_STREQ(estimate.child_value("TotalAmount"), "217.86");
  EXPECT_STREQ(estimate.child("EstimateLineRet").child_value("MarkupRatePercent"), "32.76");
  // An estimate is answered without a receivables account, unlike the invoice above.
  EXPECT_FALSE(estimate.child("ARAccountRef"));
}

// An estimate line's markup prices it as its quantity and rate do: a percentage of their product
// or an amount added to it. Sent without an amount, the line is booked at the marked-up price;
// sent with one, the figures must agree, or the package refuses the line (and the estimate),
// quoting the amount as the request wrote it. A marked-up product is held to four decimals
// before the markup is worked out, as the library works it.
TEST_F(TxnHandlersTest, AnEstimateLineIsPricedWithItsMarkup) {
  // When booked is null, the case expects the whole add to be refused.
  struct Case {
    const char* what;
    std::string figures;  // the line's, after its item
    const char* booked;   // the line's amount; nullptr: refused with 3040
  };
  // The shared figures give a product of 600.00 for 10 at 60.00 and 8.40 for 3 at 2.80.
  const std::string tenAt60 = "<Quantity>10</Quantity><Rate>60.00</Rate>";
  const std::string fifteenPercent = "<MarkupRatePercent>15</MarkupRatePercent>";
  const std::string threeAt280 = "<Quantity>3</Quantity><Rate>2.80</Rate>";
  const std::string twoMore = "<MarkupRate>2.00</MarkupRate>";
  // 600.00 × 1.15 = 690.00 and 8.40 + 2.00 = 10.40. An amount of 600.00 or 8.40 is the unmarked
  // product and disagrees with the markup. For the last case, 0.5 × 2.0099 = 1.00495 and 1.00495 +
  // 1.00 = 2.00495, which rounds to 2.00. The package books 2.01, so a sent 2.00 disagrees and is
  // refused.
  const Case cases[] = {
      {"15 % on 10 at 60.00, no amount", tenAt60 + fifteenPercent, "690.00"},
      {"15 % on 10 at 60.00 with the amount they come to", tenAt60 + "<Amount>690.00</Amount>" + fifteenPercent,
       "690.00"},
      {"15 % on 10 at 60.00 with the unmarked price", tenAt60 + "<Amount>600.00</Amount>" + fifteenPercent, nullptr},
      {"15 % on 10 at 60.00 with an amount in whole units", tenAt60 + "<Amount>600</Amount>" + fifteenPercent,
       nullptr},
      {"2.00 on 3 at 2.80, no amount", threeAt280 + twoMore, "10.40"},
      {"2.00 on 3 at 2.80 with the amount they come to", threeAt280 + "<Amount>10.40</Amount>" + twoMore, "10.40"},
      {"2.00 on 3 at 2.80 with the unmarked price", threeAt280 + "<Amount>8.40</Amount>" + twoMore, nullptr},
      // 1.00497 is held to 1.0050 before the cents are taken; 0.5 × 2.0099 = 1.00495 to 1.0050.
      {"0.497 % on 100 at 0.01",
       "<Quantity>100</Quantity><Rate>0.01</Rate><MarkupRatePercent>0.497</MarkupRatePercent>", "1.01"},
      {"1.00 on 0.5 at 2.0099", "<Quantity>0.5</Quantity><Rate>2.0099</Rate><MarkupRate>1.00</MarkupRate>", "2.01"},
      {"1.00 on 0.5 at 2.0099 with the amount of the exact product",
       "<Quantity>0.5</Quantity><Rate>2.0099</Rate><Amount>2.00</Amount><MarkupRate>1.00</MarkupRate>", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case books one studs line for the same customer. With a single line the Subtotal must
    // equal that line's amount, and the loop checks both.
    pugi::xml_node rs = Add("Estimate", "<CustomerRef><FullName>Delgado Family Dental</FullName></CustomerRef>"
                                        "<EstimateLineAdd><ItemRef><FullName>Lumber:2x4 Stud</FullName></ItemRef>" +
                                            c.figures + "</EstimateLineAdd>");
    if (!c.booked) {
      // 8 is the length of "<Amount>", so from points at the amount's first character. The substr
      // runs up to "</Amount>" and yields the amount exactly as written, for example "600" rather
      // than "600.00".
      const size_t from = c.figures.find("<Amount>") + 8;
      EXPECT_EQ(StatusOf(rs), 3040);
      EXPECT_EQ(MessageOf(rs), "There was an error when converting the amount \"" +
                                   c.figures.substr(from, c.figures.find("</Amount>") - from) +
                                   "\" in the field \"Amount\".");
      // A refused add answers with no record element at all.
      EXPECT_FALSE(rs.first_child());
      continue;
    }
    ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
    ExpectAnswerValidates();
    pugi::xml_node estimate = rs.child("EstimateRet");
    EXPECT_STREQ(estimate.child("EstimateLineRet").child_value("Amount"), c.booked);
    EXPECT_STREQ(estimate.child_value("Subtotal"), c.booked);
  }
}

// Every case is refused with status 3140. Afterwards the stored invoices and estimates are still
// only the sample company's.
TEST_F(TxnHandlersTest, AddRefusalsStoreNothing) {
  struct Case {
    const char* kind;
    std::string body;
    std::string message;
  };
  const std::string customer = "<CustomerRef><FullName>Fenwick, Ruth</FullName></CustomerRef>";
  // The second case's Labor line is valid, yet the Gold Leaf line refuses the whole invoice and
  // nothing of the first line is kept. The last case names "Tax", which is the name of a tax code
  // (see CustomerSalesTaxCodeRef above), where a sales tax item is expected.
  const Case cases[] = {
      {"Invoice", "<CustomerRef><FullName>Nobody</FullName></CustomerRef>",
       "There is an invalid reference to QuickBooks Customer \"Nobody\" in the Invoice. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"Invoice",
       customer + "<InvoiceLineAdd><ItemRef><FullName>Labor</FullName></ItemRef></InvoiceLineAdd>"
                  "<InvoiceLineAdd><ItemRef><FullName>Gold Leaf</FullName></ItemRef></InvoiceLineAdd>",
       "There is an invalid reference to QuickBooks Item \"Gold Leaf\" in the Invoice. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      // A line group names a group item, nothing else.
      {"Invoice", customer + "<InvoiceLineGroupAdd><ItemGroupRef><FullName>Labor</FullName></ItemGroupRef>"
                             "</InvoiceLineGroupAdd>",
       "There is an invalid reference to QuickBooks ItemGroup \"Labor\" in the Invoice. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
      {"Estimate",
       customer + "<ItemSalesTaxRef><FullName>Tax</FullName></ItemSalesTaxRef><EstimateLineAdd><Desc>Estimate</Desc>"
                  "</EstimateLineAdd>",
       "There is an invalid reference to QuickBooks ItemSalesTax \"Tax\" in the Estimate. QuickBooks error message: "
       "Invalid argument. The specified record does not exist in the list."},
  };
  for (const Case& c : cases) {
    pugi::xml_node rs = Add(c.kind, c.body);
    // The message names the list the reference was looked up in and the kind of transaction, as
    // the expected strings show.
    EXPECT_EQ(StatusOf(rs), 3140) << c.body;
    EXPECT_EQ(MessageOf(rs), c.message);
    EXPECT_FALSE(rs.first_child());
  }
  // None of the refused adds left an invoice or an estimate behind.
  EXPECT_EQ(RefNumbers(Send("<InvoiceQueryRq requestID = \"1\"></InvoiceQueryRq>")),
            (std::vector<std::string>{"1001", "1002", "1003"}));
  EXPECT_EQ(RefNumbers(Send("<EstimateQueryRq requestID = \"1\"></EstimateQueryRq>")),
            (std::vector<std::string>{"101", "102"}));
}

// The sample company's transactions hold what the package works out: added again from their
// customers, dates, terms, tax items and lines (without amounts, with their markups), they come
// to the same sums.
TEST_F(TxnHandlersTest, SampleTransactionsAreAsThePackageWorksThemOut) {
  // Rebuilds a reference from the record's FullName alone and drops its ListID. When the element
  // is absent it yields nothing, which leaves that field for the package to fill in.
  auto ref = [](const char* element, pugi::xml_node from) {
    pugi::xml_node r = from.child(element);
    return r ? "<" + std::string(element) + "><FullName>" + r.child_value("FullName") + "</FullName></" + element + ">"
             : std::string();
  };
  // Copies one element's text verbatim, or nothing when the element is absent.
  auto text = [](const char* element, pugi::xml_node from) {
    pugi::xml_node e = from.child(element);
    return e ? "<" + std::string(element) + ">" + e.text().get() + "</" + element + ">" : std::string();
  };
  int checked = 0;
  // Each pass copies the query's answer into a document this loop owns, and the originals are read
  // from that copy while the re-adds are sent.
  for (const std::string kind : {"Invoice", "Estimate"}) {
    pugi::xml_document sample;
    sample.append_copy(Send("<" + kind + "QueryRq requestID = \"1\"><IncludeLineItems>true</IncludeLineItems></" +
                            kind + "QueryRq>"));
    for (pugi::xml_node original : sample.first_child().children()) {
      // Every copy gets RefNumber "again". Lines carry their item, quantity, rate and markup
      // figures but never an Amount, so the package must work each amount out. Groups carry only
      // their item and quantity, so the package must expand them again.
      std::string body = ref("CustomerRef", original) + text("TxnDate", original) + "<RefNumber>again</RefNumber>" +
                         ref("TermsRef", original) + ref("ItemSalesTaxRef", original) +
                         ref("CustomerSalesTaxCodeRef", original);
      std::vector<std::string> amounts;
      for (pugi::xml_node line : original.children()) {
        const std::string name = line.name();
        if (name == kind + "LineRet") {
          body += "<" + kind + "LineAdd>" + ref("ItemRef", line) + text("Quantity", line) + text("Rate", line) +
                  text("RatePercent", line) + text("MarkupRate", line) + text("MarkupRatePercent", line) + "</" +
                  kind + "LineAdd>";
          amounts.push_back(line.child_value("Amount"));
        } else if (name == kind + "LineGroupRet") {
          body += "<" + kind + "LineGroupAdd>" + ref("ItemGroupRef", line) + text("Quantity", line) + "</" + kind +
                  "LineGroupAdd>";
          amounts.push_back(line.child_value("TotalAmount"));
        }
      }
      // If the add is refused, again is a null node. The ASSERT then prints the message from the
      // first child of answer_ along with the original's RefNumber.
      pugi::xml_node again = Add(kind, body).child((kind + "Ret").c_str());
      ASSERT_TRUE(again) << kind << " " << original.child_value("RefNumber") << ": " << MessageOf(answer_.first_child());
      // These totals, dates and discounts must match the original's text exactly.
      for (const char* total : {"Subtotal", "SalesTaxPercentage", "SalesTaxTotal", "TotalAmount", "DueDate",
                                "SuggestedDiscountAmount", "SuggestedDiscountDate"})
        EXPECT_STREQ(again.child_value(total), original.child_value(total)) << original.child_value("RefNumber") << total;
      if (kind == "Invoice") {
        // A fresh copy has had nothing applied to it. The original's AppliedAmount is negative (as
        // -1000.00 payments show), so adding it to the copy's balance must give the original's
        // BalanceRemaining.
        EXPECT_EQ(AmountOf(again.child_value("BalanceRemaining")) + AmountOf(original.child_value("AppliedAmount")),
                  AmountOf(original.child_value("BalanceRemaining")))
            << original.child_value("RefNumber");
      }
      // Collects the copy's line and group amounts in the same order as amounts.
      std::vector<std::string> againAmounts;
      for (pugi::xml_node line : again.children()) {
        if (kind + "LineRet" == line.name()) againAmounts.push_back(line.child_value("Amount"));
        if (kind + "LineGroupRet" == line.name()) againAmounts.push_back(line.child_value("TotalAmount"));
      }
      EXPECT_EQ(againAmounts, amounts) << original.child_value("RefNumber");
      ++checked;
    }
  }
  // Three sample invoices and two sample estimates, so five records are rebuilt.
  EXPECT_EQ(checked, 5);
}

// ---- queries ----

TEST_F(TxnHandlersTest, InvoiceQueryFilters) {
  struct Case {
    std::string filters;
    int status;
    std::vector<std::string> refNumbers;
  };
  const std::vector<std::string> all = {"1001", "1002", "1003"};
  // TxnIDs come back in the order asked, while RefNumbers come back in stored order. An unknown
  // TxnID gives status 500, and no match gives status 1 with no records. "Carver, Jonah" alone
  // finds nothing because 1001 belongs to a job, while the lower-cased WithChildren name still
  // finds it. Several FullNames match any of them. An empty ToRefNumber leaves the range
  // open-ended. Fenwick's only invoice is the paid 1003.
  const Case cases[] = {
      {"", 0, all},
      {"<TxnID>80000207-1033484700</TxnID><TxnID>80000201-1032185700</TxnID>", 0, {"1002", "1001"}},
      {"<TxnID>80000999-1</TxnID>", 500, {}},
      {"<RefNumber>1003</RefNumber><RefNumber>1001</RefNumber>", 0, {"1001", "1003"}},
      {"<RefNumberCaseSensitive>1002</RefNumberCaseSensitive>", 0, {"1002"}},
      {"<MaxReturned>2</MaxReturned>", 0, {"1001", "1002"}},
      {"<TxnDateRangeFilter><FromTxnDate>2002-09-01</FromTxnDate><ToTxnDate>2002-09-30</ToTxnDate>"
       "</TxnDateRangeFilter>",
       0, {"1001"}},
      {"<TxnDateRangeFilter><FromTxnDate>2002-09-16</FromTxnDate></TxnDateRangeFilter>", 0, {"1001", "1002"}},
      // Date macros against the package's clock (Monday 2002-10-07; fiscal years from October).
      {"<TxnDateRangeFilter><DateMacro>ThisMonthToDate</DateMacro></TxnDateRangeFilter>", 0, {"1002"}},
      {"<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>", 0, {"1001"}},
      {"<TxnDateRangeFilter><DateMacro>LastFiscalYear</DateMacro></TxnDateRangeFilter>", 0, {"1001", "1003"}},
      {"<TxnDateRangeFilter><DateMacro>ThisFiscalQuarterToDate</DateMacro></TxnDateRangeFilter>", 0, {"1002"}},
      {"<TxnDateRangeFilter><DateMacro>ThisWeekToDate</DateMacro></TxnDateRangeFilter>", 1, {}},
      {"<ModifiedDateRangeFilter><FromModifiedDate>2002-09-16</FromModifiedDate>"
       "<ToModifiedDate>2002-09-30</ToModifiedDate></ModifiedDateRangeFilter>",
       0, {"1001"}},
      // A customer alone, or with its jobs.
      {"<EntityFilter><FullName>Carver, Jonah</FullName></EntityFilter>", 1, {}},
      {"<EntityFilter><FullNameWithChildren>carver, jonah</FullNameWithChildren></EntityFilter>", 0, {"1001"}},
      {"<EntityFilter><ListIDWithChildren>80000101-1033413120</ListIDWithChildren></EntityFilter>", 0, {"1002"}},
      {"<EntityFilter><ListID>80000109-1033413600</ListID></EntityFilter>", 0, {"1003"}},
      {"<EntityFilter><FullName>Fenwick, Ruth</FullName><FullName>Carver, Jonah:Kitchen Remodel</FullName>"
       "</EntityFilter>",
       0, {"1001", "1003"}},
      {"<AccountFilter><FullName>Accounts Receivable</FullName></AccountFilter>", 0, all},
      {"<AccountFilter><FullName>Checking</FullName></AccountFilter>", 1, {}},
      {"<RefNumberFilter><MatchCriterion>EndsWith</MatchCriterion><RefNumber>2</RefNumber></RefNumberFilter>", 0,
       {"1002"}},
      {"<RefNumberFilter><MatchCriterion>StartsWith</MatchCriterion><RefNumber>10</RefNumber></RefNumberFilter>", 0,
       all},
      {"<RefNumberRangeFilter><FromRefNumber>1002</FromRefNumber><ToRefNumber></ToRefNumber></RefNumberRangeFilter>",
       0, {"1002", "1003"}},
      // Paid in full: nothing remains.
      {"<PaidStatus>PaidOnly</PaidStatus>", 0, {"1003"}},
      {"<PaidStatus>NotPaidOnly</PaidStatus>", 0, {"1001", "1002"}},
      {"<EntityFilter><FullName>Fenwick, Ruth</FullName></EntityFilter><PaidStatus>NotPaidOnly</PaidStatus>", 1, {}},
  };
  // Each case checks both the status and the RefNumbers, with the filter printed so the failing
  // case is clear.
  for (const Case& c : cases) {
    pugi::xml_node rs = Send("<InvoiceQueryRq requestID = \"1\">" + c.filters + "</InvoiceQueryRq>");
    EXPECT_EQ(StatusOf(rs), c.status) << c.filters << ": " << MessageOf(rs);
    EXPECT_EQ(RefNumbers(rs), c.refNumbers) << c.filters;
  }
}

// Lines and linked transactions are answered only when asked for; every answer is in the
// package's element order.
TEST_F(TxnHandlersTest, LinesAndLinkedTransactionsOnlyWhenAsked) {
  struct Case {
    std::string request;
    bool lines, linked;
  };
  // The last case asks by TxnID for linked transactions without lines, so the two flags are set
  // independently.
  const Case cases[] = {
      {"<InvoiceQueryRq requestID = \"1\"><RefNumber>1001</RefNumber></InvoiceQueryRq>", false, false},
      {"<InvoiceQueryRq requestID = \"1\"><RefNumber>1001</RefNumber><IncludeLineItems>true</IncludeLineItems>"
       "</InvoiceQueryRq>",
       true, false},
      {"<InvoiceQueryRq requestID = \"1\"><RefNumber>1001</RefNumber><IncludeLineItems>true</IncludeLineItems>"
       "<IncludeLinkedTxns>true</IncludeLinkedTxns></InvoiceQueryRq>",
       true, true},
      {"<InvoiceQueryRq requestID = \"1\"><TxnID>80000201-1032185700</TxnID><IncludeLinkedTxns>true"
       "</IncludeLinkedTxns></InvoiceQueryRq>",
       false, true},
  };
  // Validating each answer checks the element order whether or not lines and links are present.
  for (const Case& c : cases) {
    pugi::xml_node invoice = Send(c.request).child("InvoiceRet");
    ASSERT_TRUE(invoice) << c.request;
    EXPECT_EQ(static_cast<bool>(invoice.child("InvoiceLineRet")), c.lines) << c.request;
    EXPECT_EQ(static_cast<bool>(invoice.child("LinkedTxn")), c.linked) << c.request;
    ExpectAnswerValidates();
  }
  // Sends cases[2] again because that request asks for both lines and links on invoice 1001.
  pugi::xml_node linked = Send(cases[2].request).child("InvoiceRet").child("LinkedTxn");
  // The link is a payment recorded against the invoice, so its amount is negative.
  EXPECT_STREQ(linked.child_value("TxnType"), "ReceivePayment");
  EXPECT_STREQ(linked.child_value("Amount"), "-1000.00");

  // Estimates come back in stored order. The second record, 102, carries a line group whose
  // TotalAmount is 1592.00.
  pugi::xml_node rs = Send("<EstimateQueryRq requestID = \"1\"><IncludeLineItems>true</IncludeLineItems>"
                           "</EstimateQueryRq>");
  EXPECT_EQ(RefNumbers(rs), (std::vector<std::string>{"101", "102"}));
  ExpectAnswerValidates();
  EXPECT_STREQ(rs.child("EstimateRet").next_sibling().child("EstimateLineGroupRet").child_value("TotalAmount"),
               "1592.00");
}

// The spans of the date macros, both ends inclusive.
TEST(DateMacroTest, SpansAgainstTheClockAndTheFiscalYear) {
  struct Case {
    const char* macro;
    const char* today;
    int fiscalFirstMonth;
    const char* from;
    const char* to;
  };
  // Weeks run from Sunday: the Monday 2002-10-07 falls in 10-06 to 10-12, and NextFourWeeks runs
  // 28 days from 10-13. LastMonthToDate on 2003-03-31 stops at February's last day, 02-28. With
  // fiscal years from November, fiscal quarters run Aug–Oct, so October lies in 08-01 to 10-31.
  // With fiscal years from March, 2000-02-29 belongs to the fiscal year that began 1999-03-01.
  const Case cases[] = {
      {"Today", "2002-10-07", 10, "2002-10-07", "2002-10-07"},
      {"Yesterday", "2002-10-07", 10, "2002-10-06", "2002-10-06"},
      // Weeks run from Sunday.
      {"ThisWeek", "2002-10-07", 10, "2002-10-06", "2002-10-12"},
      {"ThisWeekToDate", "2002-10-07", 10, "2002-10-06", "2002-10-07"},
      {"LastWeek", "2002-10-07", 10, "2002-09-29", "2002-10-05"},
      {"NextWeek", "2002-10-07", 10, "2002-10-13", "2002-10-19"},
      {"NextFourWeeks", "2002-10-07", 10, "2002-10-13", "2002-11-09"},
      {"ThisMonthToDate", "2002-10-07", 10, "2002-10-01", "2002-10-07"},
      {"LastMonth", "2002-10-07", 10, "2002-09-01", "2002-09-30"},
      {"LastMonthToDate", "2002-10-07", 10, "2002-09-01", "2002-09-07"},
      {"LastMonthToDate", "2003-03-31", 1, "2003-02-01", "2003-02-28"},
      {"NextMonth", "2002-12-15", 1, "2003-01-01", "2003-01-31"},
      {"LastMonth", "2003-01-15", 1, "2002-12-01", "2002-12-31"},
      {"ThisCalendarQuarter", "2002-10-07", 10, "2002-10-01", "2002-12-31"},
      {"LastCalendarQuarter", "2002-10-07", 10, "2002-07-01", "2002-09-30"},
      {"ThisFiscalQuarterToDate", "2002-10-07", 10, "2002-10-01", "2002-10-07"},
      {"ThisFiscalQuarter", "2002-10-07", 11, "2002-08-01", "2002-10-31"},
      {"LastFiscalQuarter", "2003-01-15", 10, "2002-10-01", "2002-12-31"},
      {"ThisFiscalYear", "2002-10-07", 10, "2002-10-01", "2003-09-30"},
      {"ThisFiscalYearToDate", "2002-09-30", 10, "2001-10-01", "2002-09-30"},
      {"LastFiscalYear", "2002-10-07", 10, "2001-10-01", "2002-09-30"},
      {"ThisCalendarYearToDate", "2002-10-07", 10, "2002-01-01", "2002-10-07"},
      {"NextCalendarYear", "2002-10-07", 10, "2003-01-01", "2003-12-31"},
      {"LastFiscalYear", "2002-10-07", 1, "2001-01-01", "2001-12-31"},
      {"ThisFiscalYearToDate", "2000-02-29", 3, "1999-03-01", "2000-02-29"},
  };
  // MacroSpan returns false for a name it does not know. Otherwise it writes both ends as day
  // numbers, which DayText turns back into text.
  for (const Case& c : cases) {
    int64_t from = 0, to = 0;
    ASSERT_TRUE(MacroSpan(c.macro, DayOf(c.today), c.fiscalFirstMonth, from, to)) << c.macro;
    EXPECT_EQ(DayText(from), c.from) << c.macro << " on " << c.today;
    EXPECT_EQ(DayText(to), c.to) << c.macro << " on " << c.today;
  }
  int64_t from = 0, to = 0;
  // Names outside the known set, including ones close to real macros, are refused.
  for (const char* macro : {"ThisDecade", "NextWeekToDate", "LastMonthly", ""})
    EXPECT_FALSE(MacroSpan(macro, DayOf("2002-10-07"), 10, from, to)) << macro;
  // Day numbers count from 1970-01-01 as day 0.
  EXPECT_EQ(DayOf("1970-01-01"), 0);
  // Only the date part of a timestamp is read.
  EXPECT_EQ(DayOf("2002-10-07T14:13:20+00:00"), DayOf("2002-10-07"));
  // Text that is not a date gives -1.
  EXPECT_EQ(DayOf("None"), -1);
  // Today turns the clock's time_t into a day number, here kNow's date.
  EXPECT_EQ(DayText(Today(kNow)), "2002-10-07");
}

// ---- delete and void ----

TEST_F(TxnHandlersTest, TxnDelRemovesAndTxnVoidZeroesButKeeps) {
  // Before the void, the job owes 12450.00. After it, the job owes 8880.68, which is 3569.32 less,
  // invoice 1002's remaining balance.
  EXPECT_EQ(Balances("Bellweather Properties:Lakeside Duplex"), "12450.00 12450.00");
  pugi::xml_node rs = Send("<TxnVoidRq requestID = \"1\"><TxnVoidType>Invoice</TxnVoidType>"
                           "<TxnID>80000207-1033484700</TxnID></TxnVoidRq>");
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  // The void answer lists exactly these elements, in this order.
  EXPECT_EQ(ElementNames(rs),
            (std::vector<std::string>{"TxnVoidType", "TxnID", "TimeCreated", "TimeModified", "RefNumber"}));
  EXPECT_STREQ(rs.child_value("RefNumber"), "1002");
  pugi::xml_node invoice = Send("<InvoiceQueryRq requestID = \"1\"><RefNumber>1002</RefNumber>"
                                "<IncludeLineItems>true</IncludeLineItems></InvoiceQueryRq>")
                               .child("InvoiceRet");
  // A void keeps the record, prefixes its memo with "VOID: ", sets every amount to 0.00, including
  // lines inside groups, and stamps TimeModified with the clock.
  EXPECT_STREQ(invoice.child_value("Memo"), "VOID: Rear deck");
  EXPECT_STREQ(invoice.child_value("Subtotal"), "0.00");
  EXPECT_STREQ(invoice.child_value("SalesTaxTotal"), "0.00");
  EXPECT_STREQ(invoice.child_value("BalanceRemaining"), "0.00");
  EXPECT_STREQ(invoice.child_value("TimeModified"), "2002-10-07T14:13:20+00:00");
  EXPECT_STREQ(invoice.child("InvoiceLineGroupRet").child("InvoiceLineRet").child_value("Amount"), "0.00");
  ExpectAnswerValidates();
  // The customer no longer owes it, nor do the customers above it.
  EXPECT_EQ(Balances("Bellweather Properties:Lakeside Duplex"), "8880.68 8880.68");
  // The parent owes nothing of its own, and its TotalBalance still includes its jobs'.
  EXPECT_EQ(Balances("Bellweather Properties"), "0.00 14880.68");

  struct Case {
    std::string request;
    int status;
  };
  // The cases run in order and depend on one another. Invoice 1003 can only be deleted once its
  // payment is gone, after which a second delete gives 3120 because the record no longer exists.
  // The estimate deleted here is 101, leaving only 102. A Deposit type gives 3250.
  const Case cases[] = {
      // Invoice 1003 stays while the payment that paid it does.
      {"<TxnDelRq requestID = \"1\"><TxnDelType>Invoice</TxnDelType><TxnID>8000020D-1029852000</TxnID></TxnDelRq>",
       3171},
      {"<TxnDelRq requestID = \"1\"><TxnDelType>ReceivePayment</TxnDelType><TxnID>80000302-1030456800</TxnID>"
       "</TxnDelRq>",
       0},
      {"<TxnDelRq requestID = \"1\"><TxnDelType>Invoice</TxnDelType><TxnID>8000020D-1029852000</TxnID></TxnDelRq>",
       0},
      {"<TxnDelRq requestID = \"1\"><TxnDelType>Invoice</TxnDelType><TxnID>8000020D-1029852000</TxnID></TxnDelRq>",
       3120},
      // The type names the kind the identifier is looked for in.
      {"<TxnDelRq requestID = \"1\"><TxnDelType>Estimate</TxnDelType><TxnID>80000201-1032185700</TxnID></TxnDelRq>",
       3120},
      {"<TxnDelRq requestID = \"1\"><TxnDelType>Estimate</TxnDelType><TxnID>80000210-1033570000</TxnID></TxnDelRq>",
       0},
      {"<TxnVoidRq requestID = \"1\"><TxnVoidType>Invoice</TxnVoidType><TxnID>80000999-1</TxnID></TxnVoidRq>", 3120},
      {"<TxnDelRq requestID = \"1\"><TxnDelType>Deposit</TxnDelType><TxnID>80000201-1032185700</TxnID></TxnDelRq>",
       3250},
  };
  // Each request's status is checked against the case, with the request printed.
  for (const Case& c : cases) EXPECT_EQ(StatusOf(Send(c.request)), c.status) << c.request;
  // The voided 1002 is still listed and the deleted 1003 is gone.
  EXPECT_EQ(RefNumbers(Send("<InvoiceQueryRq requestID = \"1\"></InvoiceQueryRq>")),
            (std::vector<std::string>{"1001", "1002"}));
  EXPECT_EQ(RefNumbers(Send("<EstimateQueryRq requestID = \"1\"></EstimateQueryRq>")),
            std::vector<std::string>{"102"});
}

}  // namespace
}  // namespace brindlet::simulator

// The customer's sales tax code of every sales kind reaches its item lines: a new customer or
// tax code makes each line take its code again, so that what the lines send and what the
// record taxes agree with the code the record sends.

#include <gtest/gtest.h>

#include "brindlet/transactions/lines/item_line.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;

class CustomerTaxCodeTest : public testing::SalesTest {};

// "Carver, Jonah" buys under the taxable code "Tax", "Delgado Family Dental" under "Non";
// lumber is a taxable item, labor is not.
TEST_F(CustomerTaxCodeTest, EverySalesKindHandsANewCodeToItsLines) {
  Connected([&](Company& company) {
    struct Change {
      const char* what;
      std::function<void(SalesTxn&)> apply;
      const char* code;  // the record's and the taxable line's code afterwards
      bool taxable;
    };
    const std::vector<Change> changes = {
        {"a customer of a non-taxable code", [](SalesTxn& s) { s.Customer("Delgado Family Dental"); }, "Non", false},
        {"a non-taxable code", [](SalesTxn& s) { s.SalesTaxCode("Non"); }, "Non", false},
        {"back to a taxable code", [](SalesTxn& s) {
           s.SalesTaxCode("Non");
           s.SalesTaxCode("Tax");
         }, "Tax", true},
    };
    for (const testing::SalesKindAdd& k : testing::SalesKindAdds(company)) {
      for (const Change& c : changes) {
        SCOPED_TRACE(std::string(k.word) + ": " + c.what);
        Ref<SalesTxn> record = k.add();
        Ref<txnItemLines> lines = record->ItemLines();
        Ref<txnItemLine> lumber = lines->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
        lumber->Cost(C(4));
        Ref<txnItemLine> labor = lines->Add({.Item = "Labor", .Quantity = C(1)});
        ASSERT_EQ(lumber->SalesTaxCode(), "Tax");
        ASSERT_TRUE(lumber->IsTaxable());

        c.apply(*record);
        EXPECT_EQ(record->SalesTaxCode(), c.code);
        EXPECT_EQ(lumber->SalesTaxCode(), c.code);
        EXPECT_EQ(lumber->IsTaxable(), c.taxable);
        // The item's own non-taxable code stands under either customer code.
        EXPECT_EQ(labor->SalesTaxCode(), "Non");
        EXPECT_FALSE(labor->IsTaxable());
        EXPECT_EQ(lines->TaxableTotal(), c.taxable ? lumber->Amount() : Currency());
        EXPECT_EQ(record->SalesTaxTotal() > Currency(), c.taxable);
        const std::string body = AddBody(*record);
        const std::string lineCode = std::string("<SalesTaxCodeRef><FullName>") + c.code + "</FullName>";
        EXPECT_NE(body.find(lineCode), std::string::npos) << body;
      }
    }
  });
}

// A record read from a saved file hands its code to the lines an Add makes, whether the record
// is still there or only its item list is, which a caller kept.
TEST_F(CustomerTaxCodeTest, LinesAddedToASavedRecordTakeItsCodeEvenAfterTheRecordIsGone) {
  Connected([&](Company&) {
    for (const bool keepRecord : {true, false}) {
      SCOPED_TRACE(keepRecord ? "record kept" : "record gone");
      auto invoice = std::make_shared<Invoice>();
      invoice->FromDom(testing::Element(
          "<InvoiceRet><TxnID>1-1</TxnID><CustomerRef><FullName>Carver, Jonah</FullName></CustomerRef>"
          "<CustomerSalesTaxCodeRef><FullName>Non</FullName></CustomerSalesTaxCodeRef>"
          "<InvoiceLineRet><ItemRef><FullName>Labor</FullName></ItemRef><Amount>1.00</Amount></InvoiceLineRet>"
          "</InvoiceRet>"));
      RecordTestAccess::MarkLoaded(*invoice);
      Ref<txnItemLines> lines = invoice->ItemLines();
      if (!keepRecord) invoice.reset();
      Ref<txnItemLine> lumber = lines->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
      EXPECT_EQ(lumber->SalesTaxCode(), "Non");
      EXPECT_FALSE(lumber->IsTaxable());
      EXPECT_EQ(lines->Item(1)->SalesTaxCode(), "") << "a line read keeps the code it was read with";
    }
  });
}

// A form the package answered knows what its codes tax without a put: invoice 1002 is coded "Tax";
// its kit's studs and plywood are taxable, the kit's framing labor and the equipment rental are
// not, and the group line itself carries no code.
TEST_F(CustomerTaxCodeTest, AFormReadFromItsAnswerKnowsWhatItsCodesTax) {
  Connected([&](Company&) {
    Invoices read;
    Ref<Invoice> invoice = read.GetByTxnID("80000207-1033484700");
    ASSERT_TRUE(invoice);
    EXPECT_TRUE(invoice->TaxCodeIsTaxable());
    Ref<txnItemLines> lines = invoice->ItemLines();
    ASSERT_EQ(lines->Count(), 2);
    Ref<txnItemLines> kit = lines->Item(1)->GroupLines();
    ASSERT_EQ(kit->Count(), 3);
    const std::vector<std::pair<Ref<txnItemLine>, bool>> expected = {
        {lines->Item(1), false}, {kit->Item(1), true}, {kit->Item(2), true}, {kit->Item(3), false},
        {lines->Item(2), false}};
    for (const auto& [line, taxable] : expected) {
      SCOPED_TRACE(line->Item());
      EXPECT_EQ(line->IsTaxable(), taxable);
      EXPECT_EQ(Invoke(*line, "IsTaxable", InvokeKind::Get).ToBool(), taxable);
    }
  });
}

}  // namespace
}  // namespace brindlet

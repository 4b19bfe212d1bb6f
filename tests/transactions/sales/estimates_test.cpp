// Estimates against the stand-in package's sample company (no preference defaults, the due date
// Add always sets, the add body without the print flag), and the validation, saving and loading
// that every transaction collection shares.

#include <gtest/gtest.h>

#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;
using testing::TempFile;

// Adds nothing to testing::SalesTest. Each test hands its body to that fixture's Connected, which
// passes it a Company, and uses the fixture's Sent and TS helpers.
class EstimatesTest : public testing::SalesTest {};

TEST_F(EstimatesTest, AddTakesTheCustomersDefaultsAndNoPreferences) {
  Connected([&](Company& company) {
    Ref<Estimates> estimates = company.Estimates();
    ASSERT_TRUE(estimates);
    // With no arguments, Add leaves FOB and the sales tax item empty and the due date zero. In the
    // invoices tests, Add for an invoice fills FOB with "Middlefield" and sets a due date.
    Ref<Estimate> bare = estimates->Add();
    EXPECT_EQ(bare->FOB(), "");
    EXPECT_EQ(bare->SalesTaxItem(), "");
    EXPECT_EQ(bare->DueDate(), Date());

    // IsToBePrinted is given as true. The expected add body has no IsToBePrinted element, while
    // the image below shows it as true, so the flag is kept on the record but not sent by Add for
    // an estimate.
    Ref<Estimate> est = estimates->Add({.Customer = "Carver, Jonah", .IsToBePrinted = true});
    EXPECT_EQ(est->SalesTaxCode(), "Tax");
    EXPECT_EQ(est->SalesTaxItem(), "Ohio Sales Tax");
    EXPECT_EQ(est->BillTo()->Line1(), "");  // the address arguments replace the customer's
    EXPECT_EQ(est->DueDate(), Date());
    // The whole body is compared as one string, so element order matters. References carry only
    // FullName here; the image also carries each ListID.
    EXPECT_EQ(AddBody(*est),
              "<CustomerRef><FullName>Carver, Jonah</FullName></CustomerRef><TxnDate>2024-03-15</TxnDate>"
              "<RefNumber></RefNumber><BillAddress></BillAddress><PONumber></PONumber><FOB></FOB>"
              "<ItemSalesTaxRef><FullName>Ohio Sales Tax</FullName></ItemSalesTaxRef><Memo></Memo>"
              "<CustomerSalesTaxCodeRef><FullName>Tax</FullName></CustomerSalesTaxCodeRef>");
    // With nothing saved yet, the image shows empty TxnID and EditSequence, "None" for unset times
    // and dates, TxnNumber 0, and 0.00 totals. The 5.75 rate comes with the customer's tax item.
    EXPECT_EQ(Image(*est),
              "<TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
              "</EditSequence><TxnNumber>0</TxnNumber><CustomerRef><ListID>80000105-1033413360</ListID>"
              "<FullName>Carver, Jonah</FullName></CustomerRef><TxnDate>2024-03-15</TxnDate><RefNumber></RefNumber>"
              "<BillAddress></BillAddress><PONumber></PONumber><DueDate>None</DueDate><FOB></FOB><Subtotal>0.00"
              "</Subtotal><ItemSalesTaxRef><ListID>80000012-1033412765</ListID><FullName>Ohio Sales Tax</FullName>"
              "</ItemSalesTaxRef><SalesTaxPercentage>5.75</SalesTaxPercentage><SalesTaxTotal>0.00</SalesTaxTotal>"
              "<TotalAmount>0.00</TotalAmount><Memo></Memo><IsToBePrinted>true</IsToBePrinted>"
              "<CustomerSalesTaxCodeRef><ListID>80000001-1033412758</ListID><FullName>Tax</FullName>"
              "</CustomerSalesTaxCodeRef>");
  });
}

TEST_F(EstimatesTest, TotalsFollowTheLinesAndTheTaxItem) {
  Connected([&](Company& company) {
    Ref<Estimate> est = company.Estimates()->Add({.Customer = "Carver, Jonah"});
    Ref<txnItemLines> lines = est->ItemLines();
    // testing::C builds the Currency value used for the quantity.
    Ref<txnItemLine> lumber = lines->Add({.Item = "Lumber:2x4 Stud", .Quantity = testing::C(10)});
    ASSERT_TRUE(lumber);
    // A positive tax total shows that the lumber line is taxed at the header item's rate.
    EXPECT_GT(est->SalesTaxTotal(), Currency());
    EXPECT_EQ(est->Total(), est->Subtotal() + est->SalesTaxTotal());

    // The tax item recomputes the tax and the total built on it.
    est->SalesTaxItem("");
    // Clearing the header tax item zeroes both the tax total and the rate. Total then falls back
    // to Subtotal.
    EXPECT_EQ(est->SalesTaxTotal(), Currency());
    EXPECT_EQ(est->SalesTaxPercentage(), Currency());
    EXPECT_EQ(est->Total(), est->Subtotal());
    lumber->Quantity(testing::C(10));
    lines->Add({.Item = "Ohio Sales Tax"});
    // Total still equals Subtotal after a line carrying the tax item is added, because the header
    // has no tax item.
    EXPECT_EQ(est->Total(), est->Subtotal());

    // A tax a line already carries cannot be the header's too.
    AutomationError e = RaisedBy([&] { est->SalesTaxItem("Ohio Sales Tax"); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800407E1));
    EXPECT_EQ(e.Description(), "Tax item is in already included within the transaction lines");
    EXPECT_EQ(est->SalesTaxItem(), "");
    // Nor can a sales tax group that holds it.
    EXPECT_EQ(RaisedBy([&] { est->SalesTaxItem("Middlefield Combined"); }).Number(), static_cast<int32_t>(0x800407E1));
    EXPECT_EQ(est->SalesTaxItem(), "");
  });
}

TEST_F(EstimatesTest, AnEstimateParsesOnlyItsOwnElements) {
  Connected([&](Company&) {
    // Made directly, outside any collection, so parsing is the only thing that fills it.
    Estimate est;
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<EstimateRet><TxnID>E-1</TxnID><RefNumber>9</RefNumber><ShipAddress><Addr1>x</Addr1>"
                            "</ShipAddress></EstimateRet>"));
    // Elements are read in document order. RefNumber comes before ShipAddress, so it is taken
    // before the unknown element raises.
    AutomationError e = RaisedBy([&] { est.FromDom(doc.DocumentElement()); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EB));
    EXPECT_EQ(e.Source(), "Brindlet: Estimate");
    EXPECT_EQ(e.Description(), "Unknown field: ShipAddress");
    EXPECT_EQ(est.RefNumber(), "9");  // what was read before stays
    // A failed parse does not change the record's state.
    EXPECT_EQ(est.ObjectState(), qoObjectStateNew);
  });
}

TEST_F(EstimatesTest, ValidationNamesTheCustomerAndTheMissingLines) {
  Connected([&](Company& company) {
    Ref<Estimates> estimates = company.Estimates();
    // No customer and no lines, so Validate reports two entries, written as
    // number|field|description.
    Ref<Estimate> est = estimates->Add();
    EXPECT_FALSE(est->Validate());
    EXPECT_EQ(Entries(*est->Errors()),
              "800407E2|Customer|Invalid customer specified;800407E6|ItemLines|Transactions must have at least one "
              "line item");
    // The collection entry ends with "1", the failing member's collection key (checked below).
    EXPECT_FALSE(estimates->Validate());
    EXPECT_EQ(Entries(*estimates->Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.|1");

    // A commit sends nothing for it, records it and raises once.
    Sent();
    AutomationError e = RaisedBy([&] { estimates->Commit(); });
    // The only member is invalid, so nothing is sent. The commit still raises once, with Source
    // "Estimate".
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403FF));
    EXPECT_EQ(e.Source(), "Estimate");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(est->CollectionKey(), "1");

    // A collection made here rather than by the company cannot commit. Adding to one is refused
    // with the same number in the invoices tests.
    Estimates own;
    EXPECT_EQ(RaisedBy([&] { own.Commit(); }).Number(), static_cast<int32_t>(0x800403FD));
    // With gErrorMode off, the same failure comes back as the return value 1 and the recorded
    // entry instead of a raise.
    TS().gErrorMode = false;
    EXPECT_EQ(estimates->Commit(est), 1);
    EXPECT_EQ(Entries(*estimates->Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.|1");
    Ref<Estimate> stranger = std::make_shared<Estimate>();
    // Clean state lets the stranger pass validation, so the only fault left is that it is not a
    // member.
    RecordTestAccess::SetState(*stranger, qoObjectStateClean);  // valid without a look at its fields
    EXPECT_EQ(estimates->Commit(stranger), 1);
    EXPECT_EQ(Entries(*estimates->Errors()), "800403FE|Estimate|The specified object is not a member of the collection");
  });
}

TEST_F(EstimatesTest, SavedFilesLoadBackAsNewRecordsWithoutAskingThePackage) {
  Connected([&](Company& company) {
    Estimates estimates;
    // The sample company has two estimates. Lines are not asked for.
    ASSERT_EQ(estimates.GetAll({.IncludeLineItems = false}), 2);
    estimates.Item(1)->UserData(Variant(12));
    TempFile file("estimates_saved.xml", "", false);
    // Each window sets the members written through XMLSaveStart and XMLSaveEnd. The expected ids
    // trace these rules: 0,0 writes both; 2,0 writes the second; 1,1 writes the first; an end of
    // 5, past the count, still writes both; a start of 2 with an end of 1 writes none.
    struct Window {
      int32_t start, end;
      const char* ids;  // the requestIDs written
    };
    for (const Window& w : {Window{0, 0, "12"}, Window{2, 0, "2"}, Window{1, 1, "1"}, Window{0, 5, "12"},
                            Window{2, 1, ""}}) {
      estimates.XMLSaveStart(w.start);
      estimates.XMLSaveEnd(w.end);
      ASSERT_EQ(estimates.SaveToXml(file.Path()), 0);
      std::string ids;
      const std::string text = file.Read();
      // Takes the one character after the quote that follows each "requestID". This works because
      // the ids here are single digits.
      for (size_t at = text.find("requestID"); at != std::string::npos; at = text.find("requestID", at + 1))
        ids += text[text.find('"', at) + 1];
      EXPECT_EQ(ids, w.ids) << w.start << ".." << w.end;
    }
    // The window is reset to all members before the file that is loaded back is written.
    estimates.XMLSaveStart(0);
    estimates.XMLSaveEnd(0);
    ASSERT_EQ(estimates.SaveToXml(file.Path()), 0);

    Sent();
    Estimates loaded;
    loaded.LoadFromXml(file.Path());
    // Loading builds the records from the file alone; nothing reaches the package.
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(loaded.Count(), 2);
    for (int32_t i = 1; i <= 2; ++i) {
      // Loaded members are new records but keep the saved TxnIDs. UserData is saved too and comes
      // back as "12".
      EXPECT_EQ(loaded.Item(i)->ObjectState(), qoObjectStateNew);
      EXPECT_EQ(loaded.Item(i)->TxnID(), estimates.Item(i)->TxnID());
    }
    EXPECT_EQ(loaded.Item(1)->UserData().ToString(), "12");

    // A file that is not there leaves the members as they were.
    TempFile missing("estimates_missing.xml", "", false);
    // A failed load raises and leaves the two members already loaded in place.
    EXPECT_NE(RaisedBy([&] { loaded.LoadFromXml(missing.Path()); }).Number(), 0);
    EXPECT_EQ(loaded.Count(), 2);
    // An invoice file is refused.
    Invoices invoices;
    invoices.GetAll({.IncludeLineItems = false});
    TempFile other("invoices_saved.xml", "", false);
    invoices.SaveToXml(other.Path());
    // A file saved by Invoices raises and changes nothing.
    EXPECT_NE(RaisedBy([&] { loaded.LoadFromXml(other.Path()); }).Number(), 0);
    EXPECT_EQ(loaded.Count(), 2);
  });
}

}  // namespace
}  // namespace brindlet

// Sales receipts and credit memos against the stand-in package's sample company: Add without
// company defaults, add bodies and record images, what sets them apart from the invoice (no
// terms on a receipt, terms without dates on a credit memo, a deposit account taken in any
// state, their customer rules), totals from the lines, commits, queries, save and load. Every
// request the package receives passes the wire check.

#include <gtest/gtest.h>

#include "brindlet/core/value_forms.h"
#include "brindlet/transactions/lines/item_line.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;

// Adds no members of its own. SalesTest fixes today at 2024-03-15 and supplies Connected and Sent,
// so each test starts with the package's records cleared and nothing counted as sent.
class ReceiptsAndMemosTest : public testing::SalesTest {};

// TxnID of the sample company's single sales receipt, fetched by ID in the save-and-load test.
const char* kSampleReceipt = "80000311-1033570800";
// TxnID of the sample credit memo, fetched by ID in the parsed-record and save-and-load tests.
const char* kSampleMemo = "80000315-1033657200";

// static_pointer_cast does no check, so this relies on every SalesTxn used here holding a
// txnItemLines collection. That is what gives callers Add and Count on the lines.
Ref<txnItemLines> Lines(SalesTxn& record) { return std::static_pointer_cast<txnItemLines>(record.ItemLines()); }

TEST_F(ReceiptsAndMemosTest, AddTakesNoCompanyDefaults) {
  Connected([&](Company& company) {
    // The customer's addresses give way to the address arguments, left-out ones included.
    Ref<CreditMemo> memo = company.CreditMemos()->Add({.Customer = "Carver, Jonah", .RefNumber = "5002",
                                                       .BillAddressLine1 = "Jonah", .PONumber = "P-1"});
    // The date comes from the clock that SalesTest fixes, because no TxnDate argument was given.
    EXPECT_EQ(memo->TxnDate(), Date::FromYmd(2024, 3, 15));
    // The A/R account stays empty unless it is passed, and the add body below then writes no
    // ARAccountRef.
    EXPECT_EQ(memo->ARAccount(), "");
    // The customer's tax item, Ohio Sales Tax (it appears in the body), supplies the 5.75
    // percentage.
    EXPECT_EQ(memo->SalesTaxPercentage(), C(5.75));
    // The add body carries FullNames only, never ListIDs. ShipAddress is written empty because the
    // address arguments replace the customer's addresses whole, including the ones left out.
    EXPECT_EQ(AddBody(*memo),
              "<CustomerRef><FullName>Carver, Jonah</FullName></CustomerRef><TxnDate>2024-03-15</TxnDate><RefNumber>5002"
              "</RefNumber><BillAddress><Addr1>Jonah</Addr1></BillAddress><ShipAddress></ShipAddress><IsPending>false"
              "</IsPending><PONumber>P-1</PONumber><FOB></FOB><ItemSalesTaxRef><FullName>Ohio Sales Tax</FullName>"
              "</ItemSalesTaxRef><Memo></Memo><IsToBePrinted>false</IsToBePrinted><CustomerSalesTaxCodeRef><FullName>"
              "Tax</FullName></CustomerSalesTaxCodeRef>");
    // UserData shows up in the record image but not in the add body.
    memo->UserData(Variant(7));
    // Unlike the add body, the image carries the resolved ListIDs of the customer, tax item and
    // tax code. Times and dates read None, and the totals read 0.00 until lines exist.
    EXPECT_EQ(Image(*memo),
              "<TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
              "</EditSequence><TxnNumber>0</TxnNumber><CustomerRef><ListID>80000105-1033413360</ListID>"
              "<FullName>Carver, Jonah</FullName></CustomerRef><TxnDate>2024-03-15</TxnDate><RefNumber>5002"
              "</RefNumber><BillAddress><Addr1>Jonah</Addr1></BillAddress><ShipAddress></ShipAddress><IsPending>false"
              "</IsPending><PONumber>P-1</PONumber><DueDate>None</DueDate><FOB></FOB><ShipDate>None</ShipDate>"
              "<Subtotal>0.00</Subtotal><ItemSalesTaxRef><ListID>80000012-1033412765</ListID><FullName>Ohio Sales Tax"
              "</FullName></ItemSalesTaxRef><SalesTaxPercentage>5.75</SalesTaxPercentage><SalesTaxTotal>0.00"
              "</SalesTaxTotal><TotalAmount>0.00</TotalAmount><Memo></Memo><IsToBePrinted>false</IsToBePrinted>"
              "<CustomerSalesTaxCodeRef><ListID>80000001-1033412758</ListID><FullName>Tax</FullName>"
              "</CustomerSalesTaxCodeRef><UserData>7</UserData>");

    // Check number, payment method, deposit account and ship date all come from the arguments, not
    // from the customer.
    Ref<SalesReceipt> receipt = company.SalesReceipts()->Add(
        {.Customer = "Carver, Jonah", .CheckNumber = "881", .DepositToAccount = "Undeposited Funds",
         .PaymentMethod = "Check", .ShipAddressCity = "Chardon", .ShipDate = Date::FromYmd(2024, 3, 20)});
    // Bill-to stays empty although the customer has addresses, because the address arguments (here
    // only a ship city) replace them.
    EXPECT_EQ(receipt->BillTo()->Line1(), "");
    // Unlike the memo's body, this one has no PONumber and ends with DepositToAccountRef.
    // PaymentMethodRef and ShipDate sit before FOB.
    EXPECT_EQ(AddBody(*receipt),
              "<CustomerRef><FullName>Carver, Jonah</FullName></CustomerRef><TxnDate>2024-03-15</TxnDate><RefNumber>"
              "</RefNumber><BillAddress></BillAddress><ShipAddress><City>Chardon</City></ShipAddress><IsPending>false"
              "</IsPending><CheckNumber>881</CheckNumber><PaymentMethodRef><FullName>Check</FullName></PaymentMethodRef>"
              "<ShipDate>2024-03-20</ShipDate><FOB></FOB><ItemSalesTaxRef><FullName>Ohio Sales Tax</FullName>"
              "</ItemSalesTaxRef><Memo></Memo><IsToBePrinted>false</IsToBePrinted><CustomerSalesTaxCodeRef><FullName>"
              "Tax</FullName></CustomerSalesTaxCodeRef><DepositToAccountRef><FullName>Undeposited Funds</FullName>"
              "</DepositToAccountRef>");
    // In the receipt's image, customer and tax refs keep only their FullName, whereas the memo's
    // image above had ListIDs.
    EXPECT_EQ(Image(*receipt),
              "<TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
              "</EditSequence><TxnNumber>0</TxnNumber><CustomerRef><FullName>Carver, Jonah</FullName></CustomerRef>"
              "<TxnDate>2024-03-15</TxnDate><RefNumber></RefNumber><BillAddress></BillAddress><ShipAddress><City>"
              "Chardon</City></ShipAddress><IsPending>false</IsPending><CheckNumber>881</CheckNumber>"
              "<PaymentMethodRef><FullName>Check</FullName></PaymentMethodRef><DueDate>None</DueDate><ShipDate>"
              "2024-03-20</ShipDate><FOB></FOB><Subtotal>0.00</Subtotal><ItemSalesTaxRef><FullName>Ohio Sales Tax"
              "</FullName></ItemSalesTaxRef><SalesTaxPercentage>5.75</SalesTaxPercentage><SalesTaxTotal>0.00"
              "</SalesTaxTotal><TotalAmount>0.00</TotalAmount><Memo></Memo><IsToBePrinted>false</IsToBePrinted>"
              "<CustomerSalesTaxCodeRef><FullName>Tax</FullName></CustomerSalesTaxCodeRef><DepositToAccountRef>"
              "<FullName>Undeposited Funds</FullName></DepositToAccountRef>");

    // Only the master adds; a failing setter leaves nothing behind.
    SalesReceipts own;
    // A collection built on its own, not taken from the company, refuses Add. Both the error
    // number and the source name of the receipt kind are checked.
    AutomationError e = RaisedBy([&] { own.Add(); });
    EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403FD));
    EXPECT_EQ(e.Source(), "SalesReceipt");
    // An A/R account of another type makes Add fail with the same number as the ARAccount setter
    // case in the next test.
    EXPECT_EQ(RaisedBy([&] { company.CreditMemos()->Add({.ARAccount = "Checking"}); }).Number(),
              static_cast<int32_t>(0x800407E4));
    // A count of 1 means only the first memo remains, so the failed Add left no record behind.
    EXPECT_EQ(company.CreditMemos()->Count(), 1);
  });
}

// Where the two kinds part from the invoice's setters and rules.
TEST_F(ReceiptsAndMemosTest, SettersAndRulesOfEachKind) {
  Connected([&](Company& company) {
    // Each case makes a fresh record, runs one action, then checks the error number raised and a
    // string read back from the record.
    struct Case {
      const char* what;
      std::function<Ref<SalesTxn>()> make;
      std::function<void(SalesTxn&)> act;
      int32_t number;  // raised; 0: nothing
      std::function<std::string(SalesTxn&)> seen;  // what the record shows afterwards
      std::string expected;
    };
    // Both makers use the same customer, so cases differ only in kind and action.
    auto memo = [&] { return Ref<SalesTxn>(company.CreditMemos()->Add({.Customer = "Carver, Jonah"})); };
    auto receipt = [&] { return Ref<SalesTxn>(company.SalesReceipts()->Add({.Customer = "Carver, Jonah"})); };
    // This cast is applied only to records made by the memo maker.
    auto asMemo = [](SalesTxn& s) -> CreditMemo& { return static_cast<CreditMemo&>(s); };
    auto entries = [](SalesTxn& s) { return Entries(*s.Errors()); };
    auto account = [&](SalesTxn& s) { return asMemo(s).ARAccount(); };
    const std::vector<Case> cases = {
        {"memo terms give no due date", memo, [](SalesTxn& s) { s.Terms("Net 15"); }, 0,
         [](SalesTxn& s) { return s.Terms() + " " + DateToXml(s.DueDate()); }, "Net 15 None"},
        {"memo account, empty", memo, [&](SalesTxn& s) { asMemo(s).ARAccount(""); }, static_cast<int32_t>(0x800407E3),
         account, ""},
        {"memo account of another type", memo, [&](SalesTxn& s) { asMemo(s).ARAccount("Checking"); },
         static_cast<int32_t>(0x800407E4), account, ""},
        {"memo lines and tax make the total", memo,
         [](SalesTxn& s) { Lines(s)->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)}); }, 0,
         [&](SalesTxn& s) {
           // Worked example: 10 studs at 4.25 give a 42.50 subtotal. 5.75% of that is 2.44375,
           // kept as 2.44, and the total is 42.50 + 2.44 = 44.94.
           return AmountToXml(s.Subtotal()) + " " + AmountToXml(s.SalesTaxTotal()) + " " +
                  AmountToXml(asMemo(s).Total());
         },
         "42.50 2.44 44.94"},
        {"receipt without customer", [&] { return Ref<SalesTxn>(company.SalesReceipts()->Add()); },
         [](SalesTxn& s) { s.Validate(); }, 0, entries,
         "800407E9|Customer|Customer is required for this type of transaction;"
         "800407E6|ItemLines|Transactions must have at least one line item"},
        {"memo without customer", [&] { return Ref<SalesTxn>(company.CreditMemos()->Add()); },
         [](SalesTxn& s) { s.Validate(); }, 0, entries,
         "800407E2|Customer|Invalid customer specified;"
         "800407E6|ItemLines|Transactions must have at least one line item"},
        // A line with a description and no item goes, however it is described.
        {"receipt trims description lines", receipt,
         [](SalesTxn& s) {
           // A line with an item and a quantity survives Validate.
           Lines(s)->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(1)});
           // Validate drops this description-only line and records no error. So the entries are
           // empty and the count reads 1, giving the expected "1".
           Lines(s)->Add({.Description = "note"});
           s.Validate();
         },
         0, [&](SalesTxn& s) { return entries(s) + std::to_string(Lines(s)->Count()); }, "1"},
    };
    for (const Case& c : cases) {
      // Labels any failure inside this iteration with the case's name.
      SCOPED_TRACE(c.what);
      Ref<SalesTxn> record = c.make();
      // When nothing is raised, RaisedBy's number is 0, which matches the cases' convention.
      EXPECT_EQ(RaisedBy([&] { c.act(*record); }).Number(), c.number);
      EXPECT_EQ(c.seen(*record), c.expected);
    }
  });
}

TEST_F(ReceiptsAndMemosTest, ParsedRecordsRefuseSettersButTheDepositAccount) {
  Connected([&](Company& company) {
    // A collection built directly reads from the package on GetAll; the sample company holds one
    // receipt.
    SalesReceipts receipts;
    ASSERT_EQ(receipts.GetAll(), 1);
    Ref<SalesReceipt> receipt = receipts.Item(1);
    EXPECT_EQ(receipt->Total(), C(240));
    EXPECT_EQ(receipt->CheckNumber(), "5520");
    // The deposit account is the one setter a parsed receipt accepts, and it leaves the object
    // state clean.
    receipt->DepositToAccount("Checking");
    EXPECT_EQ(receipt->DepositToAccount(), "Checking");
    EXPECT_EQ(receipt->ObjectState(), qoObjectStateClean);
    // Each of these setters on a parsed record raises the same number, with the receipt kind as
    // source.
    for (const auto& set : std::vector<std::function<void()>>{[&] { receipt->CheckNumber("1"); },
                                                              [&] { receipt->PaymentMethod("Cash"); },
                                                              [&] { receipt->SalesTaxCode("Tax"); }}) {
      AutomationError e = RaisedBy(set);
      EXPECT_EQ(e.Number(), static_cast<int32_t>(0x800403EA));
      EXPECT_EQ(e.Source(), "SalesReceipt");
    }

    // A credit memo as the package holds it, with what is left of its credit.
    CreditMemos memos;
    // A null Ref means the ID was not found, and ASSERT then ends the test.
    Ref<CreditMemo> memo = memos.GetByTxnID(kSampleMemo);
    ASSERT_TRUE(memo);
    // These are the same totals as the memo built line by line in the rules test.
    EXPECT_EQ(memo->Total(), C(44.94));
    EXPECT_EQ(memo->SalesTaxTotal(), C(2.44));
    EXPECT_EQ(Lines(*memo)->Count(), 1);
    // Fetching without line items still counts the one memo.
    EXPECT_EQ(memos.GetAll({.IncludeLineItems = false}), 1);
  });
}

TEST_F(ReceiptsAndMemosTest, CommitsTakeThePackagesAnswer) {
  Connected([&](Company& company) {
    Ref<CreditMemos> memos = company.CreditMemos();
    Ref<CreditMemo> memo = memos->Add({.Customer = "Carver, Jonah", .RefNumber = "5002"});
    Lines(*memo)->Add({.Item = "Lumber:2x4 Stud", .Quantity = C(10)});
    Ref<SalesReceipts> receipts = company.SalesReceipts();
    Ref<SalesReceipt> receipt = receipts->Add({.Customer = "Delgado Family Dental", .CheckNumber = "5521",
                                               .DepositToAccount = "Undeposited Funds", .PaymentMethod = "Check"});
    Lines(*receipt)->Add({.Item = "Labor:Framing", .Quantity = C(2)});
    // This call only advances the mark, so the size check below counts just the commits.
    Sent();
    // On failure, the collection's error entries are streamed into the message.
    EXPECT_EQ(memos->Commit(), 0) << Entries(*memos->Errors());
    EXPECT_EQ(receipts->Commit(), 0) << Entries(*receipts->Errors());
    // Each collection's commit sends one request.
    EXPECT_EQ(Sent().size(), 2u);
    for (TxnRecord* r : std::initializer_list<TxnRecord*>{memo.get(), receipt.get()}) {
      EXPECT_EQ(r->ObjectState(), qoObjectStateClean);
      EXPECT_FALSE(r->TxnID().empty());
    }
    // After commit, the totals come from the package's answer. The receipt's 120 is two units of
    // Labor:Framing, so 60 each.
    EXPECT_EQ(memo->Total(), C(44.94));
    EXPECT_EQ(receipt->Total(), C(120));
    EXPECT_EQ(Lines(*receipt)->Count(), 1);
    // Voiding by the TxnID the commit filled in returns 0.
    EXPECT_EQ(receipts->Void(receipt->TxnID()), 0);
  });
}

TEST_F(ReceiptsAndMemosTest, SavedFilesLoadBackAsNewRecords) {
  Connected([&](Company& company) {
    const std::string path = ::testing::TempDir() + "brindlet_receipts_memos.xml";
    SalesReceipts receipts;
    // GetByTxnID loads the sample receipt, so that the save has one record to write.
    ASSERT_EQ(receipts.GetByTxnID(kSampleReceipt) != nullptr, true);
    receipts.SaveToXml(path);
    SalesReceipts loaded;
    // Advancing the mark here lets the check below prove that loading from the file sends no
    // request.
    Sent();
    loaded.LoadFromXml(path);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(loaded.Count(), 1);
    // Loaded records are new rather than clean, so a commit would add them as fresh transactions.
    EXPECT_EQ(loaded.Item(1)->ObjectState(), qoObjectStateNew);
    // Apart from state, the loaded record's image matches the saved one exactly, TxnID and times
    // included.
    EXPECT_EQ(Image(*loaded.Item(1)), Image(*receipts.Item(1)));

    CreditMemos memos;
    ASSERT_TRUE(memos.GetByTxnID(kSampleMemo));
    // The memos overwrite the receipt file at the same path.
    memos.SaveToXml(path);
    CreditMemos memosLoaded;
    memosLoaded.LoadFromXml(path);
    ASSERT_EQ(memosLoaded.Count(), 1);
    EXPECT_EQ(Image(*memosLoaded.Item(1)), Image(*memos.Item(1)));
    EXPECT_EQ(memosLoaded.Item(1)->Total(), C(44.94));
    // Removes the shared temporary file once both round trips are done.
    std::remove(path.c_str());
  });
}

}  // namespace
}  // namespace brindlet

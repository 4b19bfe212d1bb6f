// Detail tables of plain records: transaction lines, line groups and their lines, linked
// transactions, the blocks and lines of items, and the member rows of sales tax groups, each
// row tied to its record by IDKey.
#include "tests/export/export_test_fixture.h"

namespace brindlet::testing {
namespace {

class DetailTablesTest : public ExportTest {
 protected:
  std::vector<Row> Rows(const std::string& sql) { return Db().Query(sql); }
};

TEST_P(DetailTablesTest, CheckLinesAndTheMemberLinesOfAnItemGroupAreRowsTiedToTheCheck) {
  OnThread([&] {
    ExportRecords(
        "<CheckRet><TxnID>T1</TxnID><TxnNumber>7</TxnNumber>"
        "<AccountRef><ListID>A1</ListID><FullName>Checking</FullName></AccountRef>"
        "<TxnDate>2003-01-02</TxnDate><Amount>150.00</Amount><Memo>rent</Memo>"
        "<ExpenseLineRet><TxnLineID>L1</TxnLineID><AccountRef><ListID>A2</ListID><FullName>Utilities:Gas"
        "</FullName></AccountRef><Amount>50.00</Amount></ExpenseLineRet>"
        "<ItemLineRet><TxnLineID>L2</TxnLineID><ItemRef><ListID>I1</ListID><FullName>Hammer</FullName></ItemRef>"
        "<Desc>claw</Desc><Quantity>2</Quantity><Amount>20.00</Amount></ItemLineRet>"
        "<ItemGroupLineRet><TxnLineID>L3</TxnLineID><ItemGroupRef><ListID>G1</ListID><FullName>Kit</FullName>"
        "</ItemGroupRef><Desc>kit</Desc><Quantity>1</Quantity><TotalAmount>80.00</TotalAmount>"
        "<ItemLineRet><TxnLineID>L4</TxnLineID><ItemRef><FullName>Saw</FullName></ItemRef><Amount>30.00</Amount>"
        "</ItemLineRet>"
        "<ItemLineRet><TxnLineID>L5</TxnLineID><ItemRef><FullName>Drill</FullName></ItemRef><Amount>50.00</Amount>"
        "</ItemLineRet></ItemGroupLineRet></CheckRet>",
        "Check");
  });
  EXPECT_EQ(Value("SELECT \"Memo\" FROM \"Check\" WHERE \"TxnID\" = 'T1'"), "rent");
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"AccountRef_FullName\" FROM \"TxnExpenseLineDetail\""),
            (std::vector<Row>{{"T1", "Utilities:Gas"}}));
  EXPECT_EQ(Rows("SELECT \"TxnLineID\", \"IDKey\", \"ItemRef_FullName\", \"Desc\" FROM \"TxnItemLineDetail\" "
                 "ORDER BY \"TxnLineID\""),
            (std::vector<Row>{{"L2", "T1", "Hammer", "claw"},
                              {"L4", "T1", "Saw", std::nullopt},
                              {"L5", "T1", "Drill", std::nullopt}}));
  EXPECT_EQ(Rows("SELECT \"TxnLineID\", \"IDKey\", \"ItemGroupRef_FullName\" FROM \"TxnItemGroupLineDetail\""),
            (std::vector<Row>{{"L3", "T1", "Kit"}}));
}

TEST_P(DetailTablesTest, InvoiceLinesGroupsAndLinksFillTheirTablesEmptiedOnceBeforeTheFirstRow) {
  Db().Execute("INSERT INTO \"InvoiceLineDetail\" (\"IDKey\", \"TxnLineID\") VALUES ('old', 'old')");
  OnThread([&] {
    ExportRecords(
        "<InvoiceRet><TxnID>V1</TxnID>"
        "<InvoiceLineRet><TxnLineID>1</TxnLineID><Amount>1.00</Amount></InvoiceLineRet>"
        "<InvoiceLineRet><TxnLineID>2</TxnLineID><Amount>2.00</Amount></InvoiceLineRet>"
        "<LinkedTxn><TxnID>P1</TxnID><TxnType>ReceivePayment</TxnType><Amount>-3.00</Amount></LinkedTxn>"
        "</InvoiceRet>"
        "<InvoiceRet><TxnID>V2</TxnID>"
        "<InvoiceLineRet><TxnLineID>3</TxnLineID><Amount>3.00</Amount></InvoiceLineRet>"
        "<InvoiceLineGroupRet><TxnLineID>4</TxnLineID><ItemGroupRef><FullName>Kit</FullName></ItemGroupRef>"
        "<InvoiceLineRet><TxnLineID>5</TxnLineID></InvoiceLineRet>"
        "<InvoiceLineRet><TxnLineID>6</TxnLineID></InvoiceLineRet></InvoiceLineGroupRet>"
        "</InvoiceRet>",
        "Invoice");
  });
  EXPECT_EQ(Db().Count("Invoice"), 2);
  EXPECT_EQ(Rows("SELECT \"TxnLineID\", \"IDKey\" FROM \"InvoiceLineDetail\" ORDER BY \"TxnLineID\""),
            (std::vector<Row>{{"1", "V1"}, {"2", "V1"}, {"3", "V2"}, {"5", "V2"}, {"6", "V2"}}));
  EXPECT_EQ(Rows("SELECT \"TxnLineID\", \"IDKey\", \"ItemGroupRef_FullName\" FROM \"InvoiceLineGroupDetail\""),
            (std::vector<Row>{{"4", "V2", "Kit"}}));
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"TxnID\", \"TxnType\" FROM \"LinkedTxnDetail\""),
            (std::vector<Row>{{"V1", "P1", "ReceivePayment"}}));
}

// An item's group lines and blocks: the table depends on the table word, and every row,
// even one of references only, carries its record's id.
TEST_P(DetailTablesTest, ItemBlocksAndGroupLinesGoToTheTableOfTheirTableWord) {
  const std::string group = "<ItemGroupRet><ListID>G1</ListID><Name>Kit</Name>"
                            "<ItemGroupLine><ItemRef><ListID>I1</ListID><FullName>Saw</FullName></ItemRef>"
                            "<Quantity>2</Quantity></ItemGroupLine></ItemGroupRet>";
  OnThread([&] {
    ExportRecords("<ItemServiceRet><ListID>S1</ListID><Name>Labour</Name>"
                  "<SalesOrPurchase><AccountRef><ListID>A1</ListID><FullName>Income</FullName></AccountRef>"
                  "</SalesOrPurchase><SalesAndPurchase/></ItemServiceRet>",
                  "ItemService");
    ExportRecords(group, "ItemGroup");
    ExportRecords(group, "Item");
  });
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"AccountRef_ListID\", \"AccountRef_FullName\" FROM \"SalesOrPurchaseDetail\""),
            (std::vector<Row>{{"S1", "A1", "Income"}}));
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"Desc\" FROM \"SalesAndPurchaseDetail\""),
            (std::vector<Row>{{"S1", std::nullopt}}));
  // The member's quantity is kept with its item.
  auto lines = Rows("SELECT \"IDKey\", \"ItemRef_ListID\", \"ItemRef_FullName\", \"Quantity\" FROM "
                    "\"ItemGroupLineDetail\"");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][0], "G1");
  EXPECT_EQ(lines[0][2], "Saw");
  EXPECT_EQ(std::stod(*lines[0][3]), 2.0);
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"ItemRef_FullName\" FROM \"TxnItemGroupLineDetail\""),
            (std::vector<Row>{{"G1", "Saw"}}));
}

TEST_P(DetailTablesTest, SalesTaxGroupExportedOnItsOwnWritesOneRowPerMemberAndNoMainColumn) {
  OnThread([&] {
    ExportRecords("<ItemSalesTaxGroupRet><ListID>TG</ListID><Name>County</Name>"
                  "<ItemSalesTaxRef><ListID>T1</ListID><FullName>State Tax</FullName></ItemSalesTaxRef>"
                  "<ItemSalesTaxRef><ListID>T2</ListID><FullName>East Bay Transit</FullName></ItemSalesTaxRef>"
                  "<ItemSalesTaxRef><ListID>T3</ListID><FullName>City</FullName></ItemSalesTaxRef>"
                  "</ItemSalesTaxGroupRet>",
                  "ItemSalesTaxGroup");
  });
  EXPECT_EQ(Rows("SELECT \"ListID\", \"Name\" FROM \"ItemSalesTaxGroup\""), (std::vector<Row>{{"TG", "County"}}));
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"ItemSalesTaxRef_ListID\", \"ItemSalesTaxRef_FullName\" FROM "
                 "\"ItemSalesTaxGroupLineDetail\" ORDER BY \"ItemSalesTaxRef_ListID\""),
            (std::vector<Row>{{"TG", "T1", "State Tax"}, {"TG", "T2", "East Bay Transit"}, {"TG", "T3", "City"}}));
}

INSTANTIATE_EXPORT_BACKENDS(DetailTablesTest);

}  // namespace
}  // namespace brindlet::testing

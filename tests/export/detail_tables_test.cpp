// Detail tables of plain records: transaction lines, line groups and their lines, linked
// transactions, the blocks and lines of items, and the member rows of sales tax groups, each
// row tied to its record by IDKey.
#include <algorithm>
#include <functional>
#include <map>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/export/export_schema.h"
#include "brindlet/items/items.h"
#include "tests/export/export_test_fixture.h"

namespace brindlet::testing {
namespace {

class DetailTablesTest : public ExportTest {
 protected:
  std::vector<Row> Rows(const std::string& sql) { return Db().Query(sql); }

  // The rows each record of `table` has in every detail table, by record id and detail table.
  using LinesByRecord = std::map<std::string, std::map<std::string, int>>;
  LinesByRecord LinesOf(const std::string& table) {
    const std::string key(RecordKeyColumn(*FindExportTable(table)));
    LinesByRecord lines;
    for (const ExportTable& detail : ExportSchema()) {
      if (std::none_of(detail.columns.begin(), detail.columns.end(),
                       [](const ExportColumn& c) { return c.name == "IDKey"; }))
        continue;
      for (const Row& row : Rows("SELECT \"IDKey\", COUNT(*) FROM \"" + detail.name + "\" WHERE \"IDKey\" IN (SELECT \"" +
                                 key + "\" FROM \"" + table + "\") GROUP BY \"IDKey\""))
        lines[*row[0]][detail.name] = std::stoi(*row[1]);
    }
    return lines;
  }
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

// Detail tables that several kinds write (the lines of bills, checks and card charges, the
// blocks of services and non-inventory items): an export of one kind leaves every other kind's
// records with all their lines, and a kind exported again has the lines of its last export
// only, nested lines included; appending keeps everything.
TEST_P(DetailTablesTest, ExportsOfOneKindKeepTheLinesOfOtherKindsAndReplaceTheirOwn) {
  struct Step {
    std::function<void(const std::string& db)> run;
    std::vector<std::string> tables;  // of the records whose lines are followed
  };
  auto txns = [](const char* collection, const char* table) {
    return Step{[collection](const std::string& db) {
                  auto c = std::dynamic_pointer_cast<TxnCollection>(TS().gCompany->Collection(collection));
                  ASSERT_TRUE(c) << collection;
                  c->GetAll({.sMDBPath = db});
                  EXPECT_EQ(c->Errors()->Count(), 0) << collection;
                },
                {table}};
  };
  auto items = [](int32_t kind, std::vector<std::string> tables) {
    return Step{[kind](const std::string& db) {
                  auto c = std::dynamic_pointer_cast<Items>(TS().gCompany->Collection("Items"));
                  ASSERT_TRUE(c);
                  c->GetAll(kind, {.sMDBPath = db});
                  EXPECT_EQ(c->Errors()->Count(), 0) << "items of kind " << kind;
                },
                std::move(tables)};
  };
  // A bill whose item group holds item lines of its own, each tied to the bill.
  const Step groupedBill{[this](const std::string&) {
                           ExportRecords(
                               "<BillRet><TxnID>B-G</TxnID><ItemGroupLineRet><TxnLineID>G1</TxnLineID>"
                               "<ItemGroupRef><FullName>Kit</FullName></ItemGroupRef>"
                               "<ItemLineRet><TxnLineID>G2</TxnLineID><Amount>1.00</Amount></ItemLineRet>"
                               "<ItemLineRet><TxnLineID>G3</TxnLineID><Amount>2.00</Amount></ItemLineRet>"
                               "</ItemGroupLineRet></BillRet>",
                               "Bill");
                         },
                         {"Bill"}};
  const Step bills = txns("Bills", "Bill"), checks = txns("Checks", "Check"),
             charges = txns("CreditCardCharges", "CreditCardCharge");
  struct Case {
    const char* name;
    int32_t mode;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"bills, then checks and card charges", 0, {bills, checks, charges}},
      {"checks, then bills", qoDBOverwrite, {checks, bills}},
      {"services, then non-inventory items", 0, {items(qbItemService, {"ItemService"}),
                                                 items(qbItemNonInventory, {"ItemNonInventory"})}},
      {"the whole item list, then its services again",
       0,
       {items(0, {"ItemService", "ItemNonInventory", "ItemOtherCharge", "ItemGroup"}),
        items(qbItemService, {"ItemService"})}},
      {"bills again after checks", qoDBUpdate, {bills, checks, bills}},
      {"a bill's nested lines, again after checks", 0, {groupedBill, checks, groupedBill}},
      {"appended", qoDBappend, {bills, checks, bills}},
  };
  for (const Case& c : cases) {
    std::string empty;
    for (const ExportTable& table : ExportSchema()) empty += "DELETE FROM \"" + table.name + "\";";
    // One transaction (as PostgreSQL runs several statements sent together anyway), not one each.
    Db().Execute(Db().IsPostgres() ? empty : "BEGIN;" + empty + "COMMIT;");
    std::map<std::string, LinesByRecord> first;  // each table's lines after its first export
    std::map<std::string, int> exports;
    OnConnectedThread([&] {
      TS().gDatabaseMode = c.mode;
      for (const Step& step : c.steps) {
        // A row left from before is no line of the records exported again: it goes with them.
        if (c.mode != qoDBappend)
          for (const std::string& table : step.tables)
            if (first.contains(table) && !first[table].empty()) {
              const auto& [id, details] = *first[table].begin();
              Db().Execute("INSERT INTO \"" + details.begin()->first + "\" (\"IDKey\") VALUES ('" + id + "')");
            }
        step.run(Db().ExportPath());
        for (const std::string& table : step.tables)
          if (exports[table]++ == 0) first[table] = LinesOf(table);
      }
    });
    for (const auto& [table, lines] : first) {
      EXPECT_FALSE(lines.empty()) << c.name << ": no lines of " << table << " to keep";
      LinesByRecord expected = lines;
      // Appending deletes nothing: each export adds every line again.
      if (c.mode == qoDBappend)
        for (auto& [id, details] : expected)
          for (auto& [detail, count] : details) count *= exports[table];
      EXPECT_EQ(LinesOf(table), expected) << c.name << ": the lines of " << table;
    }
  }
}

// A caller's database needs only the tables its records write: one without the shared tables of
// lines that its checks do not have still takes them, again and again.
TEST_P(DetailTablesTest, ADatabaseWithoutASharedTableTheRecordsDoNotWriteStillTakesThem) {
  Db().Execute("DROP TABLE \"TxnItemLineDetail\"");
  Db().Execute("DROP TABLE \"TxnItemGroupLineDetail\"");
  OnConnectedThread([&] {
    auto checks = std::dynamic_pointer_cast<TxnCollection>(TS().gCompany->Collection("Checks"));
    ASSERT_TRUE(checks);
    for (int i = 0; i < 2; ++i) {
      checks->GetAll({.sMDBPath = Db().ExportPath()});
      EXPECT_EQ(checks->Errors()->Count(), 0);
    }
  });
  EXPECT_EQ(Value("SELECT COUNT(*) FROM \"TxnExpenseLineDetail\" d JOIN \"Check\" c ON c.\"TxnID\" = d.\"IDKey\""),
            std::to_string(Db().Count("Check")));
}

INSTANTIATE_EXPORT_BACKENDS(DetailTablesTest);

}  // namespace
}  // namespace brindlet::testing

// The lists of several kinds: one table per record kind, an index row per record, and the
// kind tables emptied once per export.
#include "tests/export/export_test_fixture.h"

#include "brindlet/lists/terms/terms.h"

namespace brindlet::testing {
namespace {

// Adds to the shared export fixture only a shortcut for whole-row queries; each case runs once for
// every back end registered at the end of the file.
class MixedListTest : public ExportTest {
 protected:
  // Returns rows in whatever order the database yields them, so the checks that expect several
  // rows sort them with ORDER BY.
  std::vector<Row> Rows(const std::string& sql) { return Db().Query(sql); }
};

TEST_P(MixedListTest, ItemsGoToTheirKindTablesWithOneIndexRowEach) {
  // A stale row put into a kind table before the export. The check of ItemService's rows expects
  // only S1 and S2, so the export has to remove it.
  Db().Execute("INSERT INTO \"ItemService\" (\"ListID\") VALUES ('old')");
  // Three hundred characters, longer than the 255 the exported SalesDesc is expected to keep.
  const std::string memo(300, 'm');
  OnThread([&] {
    // Six records of five item kinds in one answer, exported with Items as the index table. Each
    // record lands in the table named by its element without the Ret suffix.
    ExportRecords(
        "<ItemServiceRet><ListID>S1</ListID><TimeCreated>2002-10-23T08:15:30-05:00</TimeCreated>"
        "<Name>Labour</Name><FullName>Labour</FullName>"
        "<SalesOrPurchase><Desc>work</Desc><AccountRef><ListID>A1</ListID><FullName>Income</FullName></AccountRef>"
        "</SalesOrPurchase></ItemServiceRet>"
        "<ItemServiceRet><ListID>S2</ListID><Name>Design</Name><FullName>Design</FullName></ItemServiceRet>"
        "<ItemInventoryRet><ListID>N1</ListID><Name>Saw</Name><FullName>Saw</FullName>"
        "<SalesDesc>" + memo + "</SalesDesc></ItemInventoryRet>"
        "<ItemSubtotalRet><ListID>U1</ListID><Name>Subtotal</Name></ItemSubtotalRet>"
        "<ItemSalesTaxGroupRet><ListID>TG</ListID><Name>County</Name>"
        "<ItemSalesTaxRef><ListID>T1</ListID><FullName>State Tax</FullName></ItemSalesTaxRef>"
        "<ItemSalesTaxRef><ListID>T2</ListID><FullName>East Bay Transit</FullName></ItemSalesTaxRef>"
        "</ItemSalesTaxGroupRet>"
        "<ItemGroupRet><ListID>G1</ListID><Name>Kit</Name>"
        "<ItemGroupLine><ItemRef><ListID>S1</ListID><FullName>Labour</FullName></ItemRef><Quantity>3</Quantity>"
        "</ItemGroupLine></ItemGroupRet>",
        "Items");
  });
  // Records without a FullName element, such as G1, TG and U1, get empty text in the index rather
  // than null. TableName names the kind table each record went to.
  EXPECT_EQ(Rows("SELECT \"ListID\", \"FullName\", \"TableName\" FROM \"Items\" ORDER BY \"ListID\""),
            (std::vector<Row>{{"G1", "", "ItemGroup"},
                              {"N1", "Saw", "ItemInventory"},
                              {"S1", "Labour", "ItemService"},
                              {"S2", "Design", "ItemService"},
                              {"TG", "", "ItemSalesTaxGroup"},
                              {"U1", "", "ItemSubtotal"}}));
  EXPECT_EQ(Rows("SELECT \"ListID\" FROM \"ItemService\" ORDER BY \"ListID\""),
            (std::vector<Row>{{"S1"}, {"S2"}}));
  // A kind row keeps the time of day of its time stamps, and cuts long texts at 255.
  EXPECT_EQ(Value("SELECT \"TimeCreated\" FROM \"ItemService\" WHERE \"ListID\" = 'S1'")->substr(0, 19),
            "2002-10-23 08:15:30");
  EXPECT_EQ(Value("SELECT \"SalesDesc\" FROM \"ItemInventory\""), std::string(255, 'm'));
  // The SalesOrPurchase block becomes a detail row whose IDKey is the owning item's ListID, with
  // its AccountRef flattened into AccountRef_ columns.
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"Desc\", \"AccountRef_FullName\" FROM \"SalesOrPurchaseDetail\""),
            (std::vector<Row>{{"S1", "work", "Income"}}));
  // Each ItemSalesTaxRef of the group becomes one detail row, and both rows are keyed by the group
  // TG.
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"ItemSalesTaxRef_ListID\", \"ItemSalesTaxRef_FullName\" FROM "
                 "\"ItemSalesTaxGroupLineDetail\" ORDER BY \"ItemSalesTaxRef_ListID\""),
            (std::vector<Row>{{"TG", "T1", "State Tax"}, {"TG", "T2", "East Bay Transit"}}));
  EXPECT_EQ(Rows("SELECT \"IDKey\", \"ItemRef_FullName\" FROM \"ItemGroupLineDetail\""),
            (std::vector<Row>{{"G1", "Labour"}}));
}

TEST_P(MixedListTest, AKindThatComesAgainKeepsItsEarlierRowsAndOnlyCustomersHaveAFullName) {
  OnThread([&] {
    // The second customer follows a vendor, so the Customer table is met again during the export
    // and C2 has to be added beside C1, not replace it.
    ExportRecords(
        "<CustomerRet><ListID>C1</ListID><Name>Abe</Name><FullName>Abe</FullName>"
        "<ItemSalesTaxRef><ListID>T1</ListID><FullName>State Tax</FullName></ItemSalesTaxRef></CustomerRet>"
        "<VendorRet><ListID>V1</ListID><Name>Vic</Name><Notes>private</Notes></VendorRet>"
        "<CustomerRet><ListID>C2</ListID><Name>Bea</Name><FullName>Bea</FullName></CustomerRet>",
        "Entity");
  });
  EXPECT_EQ(Rows("SELECT \"ListID\", \"FullName\", \"TableName\" FROM \"Entity\" ORDER BY \"ListID\""),
            (std::vector<Row>{{"C1", "Abe", "Customer"}, {"C2", "Bea", "Customer"}, {"V1", "", "Vendor"}}));
  // C2 had no ItemSalesTaxRef, so both of its reference columns stay null.
  EXPECT_EQ(Rows("SELECT \"ListID\", \"ItemSalesTaxRef_ListID\", \"ItemSalesTaxRef_FullName\" FROM \"Customer\" "
                 "ORDER BY \"ListID\""),
            (std::vector<Row>{{"C1", "T1", "State Tax"}, {"C2", std::nullopt, std::nullopt}}));
}

TEST_P(MixedListTest, TermsIndexRowsTakeTheTermsNameAndASingleLookupExportsIntoTerms) {
  std::string name;
  OnConnectedThread([&] {
    // List("Terms") must return a Terms object; otherwise the cast yields null and the assertion
    // ends the lambda.
    auto terms = std::dynamic_pointer_cast<Terms>(List("Terms"));
    ASSERT_TRUE(terms);
    terms->GetAll(std::nullopt, Db().ExportPath());
    ASSERT_EQ(terms->Errors()->Count(), 0);
    // More than one term has to be exported, so that the single lookup below visibly narrows the
    // table to one row.
    ASSERT_GT(Db().Count("Terms"), 1);
    // The alphabetically first standard term, kept for the lookup and for the checks after the
    // thread ends.
    name = *Value("SELECT \"Name\" FROM \"StandardTerms\" ORDER BY \"Name\"");
    EXPECT_EQ(Value("SELECT \"FullName\" FROM \"Terms\" WHERE \"TableName\" = 'StandardTerms' ORDER BY \"FullName\""),
              name);
    // The lookup is expected to return false, yet the checks below show it still exported that one
    // term.
    EXPECT_FALSE(terms->GetByFullName(name, Db().ExportPath()));
  });
  // Only the looked-up term remains: the second export emptied the rows of the first.
  EXPECT_EQ(Rows("SELECT \"FullName\", \"TableName\" FROM \"Terms\""),
            (std::vector<Row>{{name, "StandardTerms"}}));
  // One History row per export, both naming Terms.
  EXPECT_EQ(Rows("SELECT \"TableName\" FROM \"History\" ORDER BY \"ModifiedDate\""),
            (std::vector<Row>{{"Terms"}, {"Terms"}}));
}

INSTANTIATE_EXPORT_BACKENDS(MixedListTest);

}  // namespace
}  // namespace brindlet::testing

// The export driver end to end: queries given a database path write the sample company's
// lists, the History row, the database modes, and what a failure leaves behind.
#include "brindlet/core/error_codes.h"
#include "brindlet/engine/txn_collection.h"
#include "tests/export/export_test_fixture.h"

namespace brindlet::testing {
namespace {

// Each TEST_P of this suite runs once per back end through INSTANTIATE_EXPORT_BACKENDS below, and
// skips on PostgreSQL when no server is configured.
class ExportDriverTest : public ExportTest {};

TEST_P(ExportDriverTest, CustomersQueryWritesOneRowPerCustomerAndLeavesTheCollectionAlone) {
  OnConnectedThread([&] {
    Ref<qcList> customers = List("Customers");
    ASSERT_TRUE(customers);
    // Given a database path, GetAll returns 0 here: the records go to the table, not into the
    // collection, whose count comes from GetAll with an empty path as the next test shows.
    EXPECT_EQ(customers->GetAll(std::nullopt, Db().ExportPath()), 0);
    EXPECT_EQ(customers->Errors()->Count(), 0);
  });
  // The nine rows include jobs, such as Mill Street Offices, as rows of their own that carry their
  // parent's name in ParentRef_FullName.
  EXPECT_EQ(Db().Count("Customer"), 9);
  auto rows = Db().Query(
      "SELECT \"Name\", \"BillAddress_City\", \"ParentRef_FullName\", \"TimeCreated\" FROM \"Customer\" "
      "WHERE \"FullName\" = 'Bellweather Properties:Mill Street Offices'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "Mill Street Offices");
  EXPECT_EQ(rows[0][2], "Bellweather Properties");
  // A time stamp keeps the time of day the package gave.
  ASSERT_TRUE(rows[0][3]);
  // Only the first 19 characters, date and time to the second, are compared, so whatever a back
  // end writes after the seconds does not matter.
  EXPECT_EQ(rows[0][3]->substr(0, 19), "2002-09-30 08:14:00") << *rows[0][3];
  // One export writes one History row, naming the exported table and the company file the package
  // has open.
  auto history = Db().Query("SELECT \"TableName\", \"QBWFile\", \"ModifiedDate\" FROM \"History\"");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0][0], "Customer");
  EXPECT_EQ(history[0][1], simulator::Package::SampleCompanyFile());
  EXPECT_TRUE(history[0][2]);
}

// Every list collection built so far exports each of its records into its table.
TEST_P(ExportDriverTest, EveryListOfTheSampleCompanyExportsEachRecord) {
  struct Case {
    const char* collection;
    const char* table;
  };
  const Case cases[] = {
      {"Customers", "Customer"},         {"Vendors", "Vendor"},         {"Employees", "Employee"},
      {"OtherNames", "OtherName"},       {"Accounts", "Account"},       {"SalesTaxCodes", "SalesTaxCode"},
      {"PaymentMethods", "PaymentMethod"}, {"ShipMethods", "ShipMethod"}, {"Classes", "Class"},
      {"CustomerTypes", "CustomerType"}, {"VendorTypes", "VendorType"}, {"JobTypes", "JobType"},
      {"CustomerMessages", "CustomerMsg"}, {"SalesReps", "SalesRep"},   {"ToDoList", "ToDo"},
      {"PayrollItemWages", "PayrollItemWage"}, {"Terms", "Terms"},    {"Entities", "Entity"},
  };
  std::vector<std::pair<std::string, int>> loaded;
  OnConnectedThread([&] {
    for (const Case& c : cases) {
      Ref<qcList> list = List(c.collection);
      ASSERT_TRUE(list) << c.collection;
      // The first GetAll writes the table; the second, with an empty path, loads the same records
      // into memory and returns how many, which the table's count must then equal.
      list->GetAll(std::nullopt, Db().ExportPath());
      ASSERT_EQ(list->Errors()->Count(), 0) << c.collection;
      loaded.emplace_back(c.table, std::dynamic_pointer_cast<qcList>(List(c.collection))->GetAll(std::nullopt, ""));
    }
  });
  for (const auto& [table, count] : loaded) {
    EXPECT_GT(count, 0) << table;
    EXPECT_EQ(Db().Count(table), count) << table;
  }
  // Each export writes one History row, so the 18 cases leave 18 rows.
  EXPECT_EQ(Db().Count("History"), static_cast<int>(std::size(cases)));
  // The mixed lists hold the same records as the kind lists, so Entity must count as many rows as
  // Customer, Vendor, Employee and OtherName together, and Terms as many as its two kinds.
  EXPECT_EQ(Db().Count("Customer") + Db().Count("Vendor") + Db().Count("Employee") + Db().Count("OtherName"),
            Db().Count("Entity"));
  EXPECT_EQ(Db().Count("StandardTerms") + Db().Count("DateDrivenTerms"), Db().Count("Terms"));
}

// The package's own answers for the kinds whose collections come later: items of every kind
// as the mixed item list, and invoices and estimates with their lines and groups.
TEST_P(ExportDriverTest, ThePackagesItemAndSalesAnswersFillTheirTables) {
  struct Case {
    const char* request;
    const char* table;
  };
  const Case cases[] = {{"ItemQueryRq", "Items"}, {"InvoiceQueryRq", "Invoice"}, {"EstimateQueryRq", "Estimate"}};
  OnConnectedThread([&] {
    for (const Case& c : cases) {
      XMLBLDR b;
      b.NewClear();
      b.OpenAggregate(c.request, "requestID", "1");
      // Line items are asked for on the invoice and estimate queries only, so that their line
      // tables fill; the item query is sent without that element.
      if (std::string_view(c.request) != "ItemQueryRq") b.CreateElement("IncludeLineItems", "true");
      b.EndAggregate(c.request);
      Ref<XmlDocument> answer = b.NewSendRequest();
      ASSERT_EQ(b.ErrNumber(), 0) << c.request;
      // The records' parent is reached by position in the answer: its second child node, then two
      // first children down.
      XmlNode response = answer->ChildNodes().Item(1).FirstChild().FirstChild();
      ExportToDatabase(response, Db().ExportPath(), Variant(c.table));
    }
  });
  EXPECT_GT(Db().Count("Items"), 9);
  // Each row of the mixed item list is also written to the table of its own kind, so the ten kind
  // tables add up to Items.
  EXPECT_EQ(Db().Count("Items"), Db().Count("ItemService") + Db().Count("ItemInventory") +
                                     Db().Count("ItemNonInventory") + Db().Count("ItemOtherCharge") +
                                     Db().Count("ItemSubtotal") + Db().Count("ItemGroup") + Db().Count("ItemDiscount") +
                                     Db().Count("ItemPayment") + Db().Count("ItemSalesTax") +
                                     Db().Count("ItemSalesTaxGroup"));
  EXPECT_GT(Db().Count("ItemGroupLineDetail"), 0);
  EXPECT_GT(Db().Count("Invoice"), 0);
  // More line rows than invoices shows lines were written, beyond one per invoice on average.
  EXPECT_GT(Db().Count("InvoiceLineDetail"), Db().Count("Invoice"));
  // Every line row must point through IDKey to an invoice's TxnID; a count of orphan lines of 0
  // means none was written without its invoice.
  EXPECT_EQ(Value("SELECT COUNT(*) FROM \"InvoiceLineDetail\" d WHERE NOT EXISTS (SELECT 1 FROM \"Invoice\" i "
                  "WHERE i.\"TxnID\" = d.\"IDKey\")"),
            "0");
  EXPECT_GT(Db().Count("Estimate"), 0);
  EXPECT_GT(Db().Count("EstimateLineDetail"), 0);
}

TEST_P(ExportDriverTest, RefusedQueryEmptiesNoTableAndWritesNoHistory) {
  // This row stands for data from before the query; a refused query must neither empty the table
  // nor add a History row.
  Db().Execute("INSERT INTO \"Vendor\" (\"ListID\", \"Name\") VALUES ('old', 'Kept')");
  OnConnectedThread([&] {
    // FailNext makes the package refuse only the next VendorQueryRq, with error 3250, which the
    // collection records as its one error.
    Package().FailNext("VendorQueryRq", 3250, "This feature is not enabled");
    Ref<qcList> vendors = List("Vendors");
    vendors->GetAll(std::nullopt, Db().ExportPath());
    EXPECT_EQ(vendors->Errors()->Count(), 1);
  });
  EXPECT_EQ(Db().Count("Vendor"), 1);
  EXPECT_EQ(Db().Count("History"), 0);
}

// A transaction query the package refuses is no export either, whichever query form sent it.
TEST_P(ExportDriverTest, RefusedTransactionQueryEmptiesNoTableAndWritesNoHistory) {
  struct Case {
    const char* collection;
    const char* request;
    const char* table;
    std::function<void(TxnCollection&, const std::string&)> query;
  };
  // Four query forms over two collections; each passes the database path, through sMDBPath or as
  // the last argument, so each form would export.
  const Case cases[] = {
      {"Invoices", "InvoiceQueryRq", "Invoice",
       [](TxnCollection& c, const std::string& db) { c.GetAll({.sMDBPath = db}); }},
      {"Checks", "CheckQueryRq", "Check",
       [](TxnCollection& c, const std::string& db) { c.GetBySingleEntity("Abercrombie, Kristy", false, true, db); }},
      {"Invoices", "InvoiceQueryRq", "Invoice",
       [](TxnCollection& c, const std::string& db) { c.GetBySingleAccount("Accounts Receivable", false, true, db); }},
      {"Checks", "CheckQueryRq", "Check",
       [](TxnCollection& c, const std::string& db) { c.GetByRefNumber("1", "9", {.sMDBPath = db}); }},
  };
  for (const Case& c : cases) {
    // Each case starts from exactly one 'old' row, so the count after the refused query checks
    // that this row alone survived.
    Db().Execute(std::string("DELETE FROM \"") + c.table + "\"");
    Db().Execute(std::string("INSERT INTO \"") + c.table + "\" (\"TxnID\") VALUES ('old')");
    OnConnectedThread([&] {
      Package().FailNext(c.request, 3250, "This feature is not enabled");
      auto collection = std::dynamic_pointer_cast<TxnCollection>(TS().gCompany->Collection(c.collection));
      ASSERT_TRUE(collection) << c.collection;
      c.query(*collection, Db().ExportPath());
      EXPECT_EQ(collection->Errors()->Count(), 1) << c.collection;
    });
    EXPECT_EQ(Db().Value(std::string("SELECT COUNT(*) FROM \"") + c.table + "\" WHERE \"TxnID\" = 'old'"), "1")
        << c.collection;
    EXPECT_EQ(Db().Count("History"), 0) << c.collection;
  }
}

// Modes that empty a table do so once per export; append keeps the earlier rows. History is
// never emptied.
TEST_P(ExportDriverTest, DatabaseModesDecideWhetherTablesAreEmptied) {
  struct Case {
    int32_t mode;
    int rowsAfterTwoExports;
  };
  const std::string two = "<ShipMethodRet><ListID>1</ListID><Name>A</Name></ShipMethodRet>"
                          "<ShipMethodRet><ListID>2</ListID><Name>B</Name></ShipMethodRet>";
  // Two exports of two records: mode 0, overwrite and update empty the table before each export
  // and keep 2 rows, while append keeps both and ends with 2 + 2 = 4; History holds 2 rows
  // whatever the mode.
  for (Case c : {Case{0, 2}, Case{qoDBOverwrite, 2}, Case{qoDBUpdate, 2}, Case{qoDBappend, 4}}) {
    Db().Execute("DELETE FROM \"ShipMethod\"");
    Db().Execute("DELETE FROM \"History\"");
    OnThread([&] {
      // The mode is set on the thread that runs the exports, inside OnThread.
      TS().gDatabaseMode = c.mode;
      ExportRecords(two, "ShipMethod");
      ExportRecords(two, "ShipMethod");
    });
    EXPECT_EQ(Db().Count("ShipMethod"), c.rowsAfterTwoExports) << "mode " << c.mode;
    EXPECT_EQ(Db().Count("History"), 2) << "mode " << c.mode;
  }
}

TEST_P(ExportDriverTest, ResponseWithoutRecordsStillEmptiesTheTableAndWritesHistory) {
  Db().Execute("INSERT INTO \"ShipMethod\" (\"ListID\", \"Name\") VALUES ('old', 'Gone')");
  // A response with no records still counts as an export: the table is emptied of the old row and
  // History gets its row.
  OnThread([&] { ExportRecords("", "ShipMethod"); });
  EXPECT_EQ(Db().Count("ShipMethod"), 0);
  EXPECT_EQ(Db().Count("History"), 1);
}

// A failure part-way leaves every table as it was before the export, and names the element.
TEST_P(ExportDriverTest, FailureMidExportLeavesTheTablesAsTheyWere) {
  // The old row must be all that remains after the failure, so the emptying and the first record's
  // insert are both undone.
  Db().Execute("INSERT INTO \"ShipMethod\" (\"ListID\", \"Name\") VALUES ('old', 'Kept')");
  std::optional<AutomationError> error;
  OnThread([&] {
    error = ErrorOf([&] {
      ExportRecords("<ShipMethodRet><ListID>1</ListID><Name>A</Name></ShipMethodRet>"
                    "<ShipMethodRet><ListID>2</ListID><Name>B</Name><Colour>red</Colour></ShipMethodRet>",
                    "ShipMethod");
    });
  });
  ASSERT_TRUE(error);
  // The second record carries Colour, which has no column; the text names it as record 2 by
  // position and by its ListID.
  EXPECT_TRUE(error->Description().ends_with(" (element \"Colour\" of record 2, ListID \"2\")"))
      << error->Description();
  auto rows = Db().Query("SELECT \"ListID\" FROM \"ShipMethod\"");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "old");
  EXPECT_EQ(Db().Count("History"), 0);
}

TEST_P(ExportDriverTest, FailuresAreRaisedWithTheirNumberAndTheTableAndElementNamed) {
  struct Case {
    const char* name;
    std::string records;
    std::string table;
    int32_t number;
    std::string descriptionEnd;
  };
  // An empty description end marks failures raised before any record is read: an unknown table,
  // and a table word holding quotes and a semicolon, which is refused as an invalid argument
  // before it reaches the database.
  const Case cases[] = {
      {"unknown table", "<ShipMethodRet><Name>A</Name></ShipMethodRet>", "NoSuchTable", ado::kErrProvider, ""},
      {"value the column refuses", "<StandardTermsRet><Name>N</Name><StdDueDays>soon</StdDueDays></StandardTermsRet>",
       "StandardTerms", ado::kErrProvider, " (element \"StdDueDays\" of record 1)"},
      {"text too long for a column of four or fewer", "<SalesTaxCodeRet><Name>TAXABLE</Name></SalesTaxCodeRet>",
       "SalesTaxCode", ado::kErrProvider, " (element \"Name\" of record 1)"},
      {"hostile table word", "", "ShipMethod\"; DROP TABLE \"History", ado::adErrInvalidArgument, ""},
      {"element name that is no plain name", "<ShipMethodRet><Na-me>A</Na-me></ShipMethodRet>", "ShipMethod",
       ado::adErrInvalidArgument, " (element \"Na-me\" of record 1)"},
      {"element name with letters outside ASCII", "<ShipMethodRet><Nämé>A</Nämé></ShipMethodRet>", "ShipMethod",
       ado::adErrInvalidArgument, " (element \"Nämé\" of record 1)"},
      {"detail element without a detail table", "<AccountRet><ListID>1</ListID><TaxLineInfoRet><TaxLineID>1"
       "</TaxLineID></TaxLineInfoRet></AccountRet>", "Account", kErrExportElement,
       " (element \"TaxLineInfo\" of record 1, ListID \"1\")"},
      {"record kind outside the mixed list", "<ShipMethodRet><ListID>1</ListID></ShipMethodRet>", "Entity",
       kErrExportElement, " (record 1, ListID \"1\")"},
  };
  for (const Case& c : cases) {
    std::optional<AutomationError> error;
    OnThread([&] { error = ErrorOf([&] { ExportRecords(c.records, c.table); }); });
    ASSERT_TRUE(error) << c.name;
    const std::string& text = error->Description();
    EXPECT_EQ(error->Number(), c.number) << c.name << ": " << text;
    // Before any record there is nothing to name: the database's or the layer's text stands alone,
    // with no separator left hanging at its end.
    if (c.descriptionEnd.empty())
      EXPECT_TRUE(text.find("record") == std::string::npos && !text.ends_with(" ") && !text.ends_with(":"))
          << c.name << ": " << text;
    else
      EXPECT_TRUE(text.ends_with(c.descriptionEnd)) << c.name << ": " << text;
  }
  // History must still exist to be counted here, which also shows the table word with quotes
  // dropped nothing; Entity stays empty because the mixed-list case wrote no row.
  EXPECT_EQ(Db().Count("History"), 0);
  EXPECT_EQ(Db().Count("Entity"), 0);
}

// A failure inside a record names the record by its position among the answer's records and
// by its identifier when it has one, then the kind table and the element.
TEST_P(ExportDriverTest, FailureInARecordNamesTheRecordAndTheElement) {
  struct Case {
    const char* name;
    std::string records;
    std::string table;
    std::string descriptionEnd;
  };
  const std::string ok = "<ShipMethodRet><ListID>1</ListID><Name>A</Name></ShipMethodRet>";
  // A failure inside a line names the line element, InvoiceLine, not the child inside it, and a
  // record of a mixed list adds the kind table it was going into.
  const Case cases[] = {
      {"list record", ok + ok + "<ShipMethodRet><ListID>80-3</ListID><Colour>red</Colour></ShipMethodRet>",
       "ShipMethod", " (element \"Colour\" of record 3, ListID \"80-3\")"},
      {"record without an identifier", "<ShipMethodRet><Name>A</Name><Colour>red</Colour></ShipMethodRet>",
       "ShipMethod", " (element \"Colour\" of record 1)"},
      {"line of a transaction",
       "<InvoiceRet><TxnID>7-1</TxnID></InvoiceRet><InvoiceRet><TxnID>7-2</TxnID><InvoiceLineRet><TxnLineID>L"
       "</TxnLineID><Colour>red</Colour></InvoiceLineRet></InvoiceRet>",
       "Invoice", " (element \"InvoiceLine\" of record 2, TxnID \"7-2\")"},
      {"record of a mixed list",
       "<ItemServiceRet><ListID>9-1</ListID><Name>S</Name><Colour>red</Colour></ItemServiceRet>", "Items",
       " (element \"Colour\" of record 1, ListID \"9-1\", table \"ItemService\")"},
  };
  for (const Case& c : cases) {
    std::optional<AutomationError> error;
    OnThread([&] { error = ErrorOf([&] { ExportRecords(c.records, c.table); }); });
    ASSERT_TRUE(error) << c.name;
    EXPECT_TRUE(error->Description().ends_with(c.descriptionEnd)) << c.name << ": " << error->Description();
  }
}

// Records and elements are counted by the export, whatever the database: the exports of
// tens of thousands of rows run on the database file alone, as each row through a driver
// manager is a round trip of its own and would only make the suite slow.
constexpr int kMany = 40000;

// A list of 40,000 customers exports whole.
TEST_P(ExportDriverTest, FortyThousandRecordsExport) {
  // Only the file runs the 40,000-row export, as the comment on kMany explains.
  if (GetParam() != Backend::SqliteFile) GTEST_SKIP() << "counted by the export, shown on the database file";
  std::string records;
  for (int i = 1; i <= kMany; ++i) {
    const std::string n = std::to_string(i);
    // Each TotalBalance is its record number, so record 40000 must read back 40000.00, which shows
    // the last record arrived whole.
    records += "<CustomerRet><ListID>" + n + "</ListID><TimeCreated>2026-01-05T09:30:00-05:00</TimeCreated>"
               "<EditSequence>1</EditSequence><Name>C" + n + "</Name><FullName>C" + n + "</FullName>"
               "<IsActive>true</IsActive><Sublevel>0</Sublevel><Balance>0.00</Balance>"
               "<TotalBalance>" + n + ".00</TotalBalance></CustomerRet>";
  }
  OnThread([&] { ExportRecords(records, "Customer"); });
  EXPECT_EQ(Db().Count("Customer"), kMany);
  EXPECT_EQ(Db().Count("History"), 1);
  auto last = Db().Query("SELECT \"Name\", \"TotalBalance\" FROM \"Customer\" WHERE \"ListID\" = '40000'");
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0][0], "C40000");
  ASSERT_TRUE(last[0][1]);
  // Compared as a number, since back ends may give the value as text such as 40000 or 40000.00.
  EXPECT_EQ(std::stod(*last[0][1]), 40000.0);
}

// Past the 32,767th record, child of a record or child of a line, a failure is the database's
// own and names the record and element it concerns.
TEST_P(ExportDriverTest, FailureBeyondThousandsOfElementsNamesItsOwnRecordAndElement) {
  struct Case {
    const char* name;
    std::string records;
    std::string table;
    std::string descriptionEnd;
  };
  std::string names, descs;
  // 40,000 children pass 32,767, the largest signed 16-bit value, so any count of elements held in
  // such a width would wrap before the failing element.
  for (int i = 0; i < kMany; ++i) names += "<Name>N</Name>";
  for (int i = 0; i < kMany; ++i) descs += "<Desc>D</Desc>";
  std::vector<Case> cases = {
      {"40,000 children of a record",
       "<ShipMethodRet><ListID>1</ListID>" + names + "<Colour>red</Colour></ShipMethodRet>", "ShipMethod",
       " (element \"Colour\" of record 1, ListID \"1\")"},
      {"40,000 children of a line",
       "<InvoiceRet><TxnID>7-1</TxnID><InvoiceLineRet><TxnLineID>L</TxnLineID>" + descs +
           "<Colour>red</Colour></InvoiceLineRet></InvoiceRet>",
       "Invoice", " (element \"InvoiceLine\" of record 1, TxnID \"7-1\")"},
  };
  // The case of 40,000 records is added on the file only, so each record is not a round trip
  // through a driver manager.
  if (GetParam() == Backend::SqliteFile) {
    std::string records;
    for (int i = 1; i < kMany; ++i)
      records += "<ShipMethodRet><ListID>" + std::to_string(i) + "</ListID></ShipMethodRet>";
    records += "<ShipMethodRet><ListID>40000</ListID><Colour>red</Colour></ShipMethodRet>";
    cases.push_back(
        {"record 40,000", records, "ShipMethod", " (element \"Colour\" of record 40000, ListID \"40000\")"});
  }
  for (const Case& c : cases) {
    std::optional<AutomationError> error;
    OnThread([&] { error = ErrorOf([&] { ExportRecords(c.records, c.table); }); });
    ASSERT_TRUE(error) << c.name;
    // Each failure here is an unknown column, reported as adErrItemNotFound with the record and
    // element it concerns.
    EXPECT_EQ(error->Number(), ado::adErrItemNotFound) << c.name << ": " << error->Description();
    EXPECT_TRUE(error->Description().ends_with(c.descriptionEnd)) << c.name << ": " << error->Description();
  }
  // No case leaves a row, not even the 39,999 valid records before the failing one, and none
  // writes History.
  EXPECT_EQ(Db().Count("ShipMethod"), 0);
  EXPECT_EQ(Db().Count("History"), 0);
}

// On a caller's connection the export owns a transaction only when the connection commits each
// statement on its own, and leaves the connection in the mode it found it in.
TEST_P(ExportDriverTest, CallersOwnTransactionIsLeftToTheCaller) {
  if (Db().ExportPath() != "ADOCON") GTEST_SKIP() << "the export opens a database file itself";
  const std::string records = "<ShipMethodRet><ListID>1</ListID><Name>A</Name></ShipMethodRet>";
  OnThread([&] {
    const Ref<ado::Connection>& connection = TS().gAdoConnection;
    // Found in autocommit, the export runs its own transaction, commits it, and gives the
    // connection back in autocommit.
    ExportRecords(records, "ShipMethod");
    EXPECT_TRUE(connection->InAutocommit());
    // Inside the caller's transaction the export neither commits nor ends it, so the rollback
    // discards its two rows and its History row, leaving 1 and 1.
    connection->BeginTrans();
    ExportRecords(records + records, "ShipMethod");
    EXPECT_FALSE(connection->InAutocommit());
    connection->RollbackTrans();
    EXPECT_TRUE(connection->InAutocommit());
  });
  EXPECT_EQ(Db().Count("ShipMethod"), 1);
  EXPECT_EQ(Db().Count("History"), 1);
}

TEST_P(ExportDriverTest, HistoryThatCannotBeWrittenIsShownAndTheRowsStay) {
  // With History gone, the export's final write fails; the failure is shown once as a message box
  // and the ShipMethod row is still committed.
  Db().Execute("DROP TABLE \"History\"");
  std::vector<std::string> shown;
  OnThread([&] {
    MessageBoxRecorder boxes;
    ExportRecords("<ShipMethodRet><ListID>1</ListID><Name>A</Name></ShipMethodRet>", "ShipMethod");
    shown = boxes.texts;
  });
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Db().Count("ShipMethod"), 1);
}

INSTANTIATE_EXPORT_BACKENDS(ExportDriverTest);

// The choice of connection, on a database file only.
class ExportConnectionTest : public SimulatorTest {};

TEST_F(ExportConnectionTest, MissingFileIsRaisedWithTheTableWordAsSource) {
  OnFreshThread([&] {
    XmlDocument doc;
    doc.LoadXml("<R/>");
    // The error concerns no record: its text is the message, naming the path.
    // Names SQLite would take for something other than a file on disk are only paths here, and
    // the word in another letter case is a file path too.
    for (const char* path : {"/nonexistent/dir/company.db", ":memory:", "adocon"})
      EXPECT_AUTOMATION_ERROR(ExportToDatabase(doc.DocumentElement(), path, Variant("Customer")),
                              kErrDatabaseFileMissing, "Customer",
                              std::string(kMsgDatabaseFileMissing) + " (path \"" + path + "\")");
  });
}

TEST_F(ExportConnectionTest, CallersConnectionWithoutTextShowsAMessageAndWritesNothing) {
  OnFreshThread([&] {
    MessageBoxRecorder boxes;
    XmlDocument doc;
    doc.LoadXml("<R><ShipMethodRet/></R>");
    // A fresh thread has no caller's connection set, so "ADOCON" yields an empty result and one
    // message box instead of an error.
    EXPECT_TRUE(ExportToDatabase(doc.DocumentElement(), "ADOCON", Variant("ShipMethod")).IsEmpty());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], kMsgNotAValidConnection);
  });
}

TEST_F(ExportConnectionTest, CallersConnectionWithTextButClosedFailsOnItsFirstUse) {
  OnFreshThread([&] {
    auto connection = std::make_shared<ado::Connection>();
    // The connection text is set but Open is never called, so the export's first use of the
    // connection raises adErrObjectClosed.
    connection->ConnectionString("Driver=SQLite3;Database=/tmp/none.db");
    TS().gAdoConnection = connection;
    XmlDocument doc;
    doc.LoadXml("<R/>");
    auto error = ErrorOf([&] { ExportToDatabase(doc.DocumentElement(), "ADOCON", Variant("ShipMethod")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), ado::adErrObjectClosed);
  });
}

}  // namespace
}  // namespace brindlet::testing

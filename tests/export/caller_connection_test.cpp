// A program's own ODBC connection handed to the export through the public API, as the README
// shows it: the query forms of a list, of the items, of the terms and of a transaction kind,
// each given the path "ADOCON", write the sample company's records through that connection.
#include <brindlet/brindlet.h>

#include "tests/export/export_test_fixture.h"

namespace brindlet::testing {
namespace {

class CallerConnectionTest : public ExportTest {};

TEST_P(CallerConnectionTest, TheReadmesQueriesExportThroughTheProgramsConnection) {
  const std::string connectionText = Db().ConnectionText();
  int services = 0, terms = 0, invoices = 0;
  OnFreshThread([&] {
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "Nightly export", qbOpenModeDontCare);
    // README export begins
    auto database = std::make_shared<ado::Connection>();
    database->Open(connectionText);  // an ODBC connection text: "DSN=books", "Driver=SQLite3;Database=books.db", …
    globals->QBConnection()->adoConnection(database);  // what the database path "ADOCON" names
    globals->Customers()->GetAll(QueryArgs{.sMDBPath = "ADOCON"});             // a list
    globals->Items()->GetAll(qbItemService, QueryArgs{.sMDBPath = "ADOCON"});  // items: the kind, 0 for all
    globals->Terms()->GetAll(qbTerms, QueryArgs{.sMDBPath = "ADOCON"});        // terms: the kind, qbTerms for both
    globals->Invoices()->GetAll(TxnQueryArgs{.sMDBPath = "ADOCON"});           // a transaction kind
    // README export ends
    // The records went to the database, not into the collections.
    EXPECT_EQ(globals->Customers()->Count(), 0);
    EXPECT_EQ(globals->Invoices()->Count(), 0);
    services = globals->Items()->GetAll(qbItemService);
    terms = globals->Terms()->GetAll();
    invoices = globals->Invoices()->GetAll();
  });
  EXPECT_EQ(Db().Count("Customer"), 9);
  EXPECT_GT(services, 0);
  EXPECT_EQ(Db().Count("ItemService"), services);
  EXPECT_GT(terms, 0);
  EXPECT_EQ(Db().Count("StandardTerms") + Db().Count("DateDrivenTerms"), terms);
  EXPECT_GT(invoices, 0);
  EXPECT_EQ(Db().Count("Invoice"), invoices);
  EXPECT_GT(Db().Count("InvoiceLineDetail"), invoices);
  EXPECT_EQ(Db().Count("History"), 4);
}

// The databases a program reaches through a connection of its own.
INSTANTIATE_TEST_SUITE_P(Backends, CallerConnectionTest, ::testing::Values(Backend::SqliteOdbc, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace brindlet::testing

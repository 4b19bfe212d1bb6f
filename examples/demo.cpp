// Brindlet demo: connects to the stand-in package's sample company and shows what the
// session learned: the company's data, the preferences other records take defaults from,
// and the versions of the library and the package.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "brindlet/brindlet.h"
#include "simulator/simulator.h"

namespace {

using namespace brindlet;

void Line(const std::string& label, const std::string& value) {
  std::cout << "  " << label << std::string(label.size() < 30 ? 30 - label.size() : 1, ' ') << value << "\n";
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// Any list through the interface every list shares: its members by full name.
void ShowList(const std::string& title, qcList& list) {
  int32_t count = list.GetAll();
  std::cout << "\n" << title << " (" << count << ")\n";
  std::string line;
  for (const Ref<qcListObject>& record : list) {
    // A to-do note has no full name: its name is its text.
    std::string entry = record->FullName().empty() ? record->Name() : record->FullName();
    if (!line.empty() && line.size() + entry.size() > 100) {
      std::cout << "  " << line << "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " | ") + entry;
  }
  if (!line.empty()) std::cout << "  " << line << "\n";
}

// Customers and their jobs, indented by level, with their balances.
void ShowCustomers(const Customers& customers) {
  for (const Ref<Customer>& c : customers) {
    const int32_t jobs = c->Jobs()->Count();
    std::cout << "  " << std::string(2 * c->Sublevel(), ' ') << c->Name()
              << std::string(c->Name().size() + 2 * c->Sublevel() < 34 ? 34 - c->Name().size() - 2 * c->Sublevel() : 1, ' ')
              << AmountToXml(c->TotalBalance())
              << (jobs ? "  (" + std::to_string(jobs) + (jobs == 1 ? " job)" : " jobs)") : "")
              << "\n";
  }
}

// Characters, not bytes: numbered names carry a middle dot.
size_t Width(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The chart of accounts, numbered, indented by level: each account's own balance and the
// balance rolled up from every account below it.
void ShowChart(const Accounts& accounts) {
  for (const Ref<Account>& a : accounts) {
    std::string name = std::string(2 * a->Sublevel(), ' ') + a->NameWithNumber();
    std::string balance = AmountToXml(a->Balance());
    std::cout << "  " << name << std::string(Width(name) < 38 ? 38 - Width(name) : 1, ' ')
              << std::string(balance.size() < 10 ? 10 - balance.size() : 0, ' ') << balance;
    if (a->Children()->Count()) std::cout << "   rolled up " << AmountToXml(a->RollUpBalances());
    std::cout << "\n";
  }
}

std::string Lines(const Address& a) {
  std::string out;
  for (const std::string* part : {&a.Line1(), &a.Line2(), &a.Line3(), &a.City(), &a.State(), &a.PostalCode(),
                                  &a.Country()})
    if (!part->empty()) out += (out.empty() ? "" : ", ") + *part;
  return out;
}

// The customers, and the combined entity list with a table per kind, exported into a new
// SQLite file made from the export's schema; the row counts read back from the file.
void ExportToSqlite(Company& company) {
  const std::string path = "/tmp/brindlet-demo.db";
  std::filesystem::remove(path);
  std::ofstream(path).close();  // the export writes only into a database file that exists
  {
    std::ifstream in(BRINDLET_EXPORT_SCHEMA);
    std::stringstream ddl;
    ddl << in.rdbuf();
    auto db = std::make_shared<ado::Connection>();
    db->OpenDatabaseFile(path, path);
    ado::Command command;
    command.ActiveConnection(db);
    command.CommandText(ddl.str());
    command.Execute();
  }
  for (const char* name : {"Customers", "Entities"})
    std::dynamic_pointer_cast<qcList>(company.Collection(name))->GetAll(std::nullopt, path);
  std::cout << "\nExported to " << path << "\n";
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (const char* table : {"Customer", "Vendor", "Employee", "OtherName", "Entity", "History"}) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + std::string(table) + "\"").c_str(), -1, &stmt, nullptr);
    Line(table, sqlite3_step(stmt) == SQLITE_ROW ? std::to_string(sqlite3_column_int(stmt, 0)) + " rows" : "?");
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
}

// A balanced journal entry (debits come to the credits), committed and read back with its lines.
void AddJournalEntry(Company& company) {
  std::cout << "\nJournal entry\n";
  Ref<JournalEntries> entries = company.JournalEntries();
  Ref<JournalEntry> entry = entries->Add({.RefNumber = "D-2", .Memo = "Truck loan interest"});
  entry->Lines()->Add({.Account = "Interest Expense", .Amount = Currency::FromDouble(61.4), .IsDebit = true});
  entry->Lines()->Add({.Account = "Checking", .Amount = Currency::FromDouble(61.4), .IsDebit = false});
  Line("Left to balance", AmountToXml(entry->RemainingAmount()));
  entries->Commit();
  JournalEntries found;
  Ref<JournalEntry> back = found.GetByTxnID(entry->TxnID());
  Line("Committed", entry->TxnID() + ", read back with " + std::to_string(back->Lines()->Count()) + " lines");
}

// A check to a vendor: a rental as an expense line, studs bought as an item line.
void WriteCheck(Company& company) {
  std::cout << "\nCheck\n";
  Ref<Checks> checks = company.Checks();
  Ref<Check> check = checks->Add({.Account = "Checking", .PayeeEntity = "Pioneer Tool Rental", .RefNumber = "2051",
                                  .IsToBePrinted = false, .Memo = "Saw rental and studs"});
  check->ExpenseLines()->Add({.Account = "Job Expenses:Equipment Rental", .Amount = Currency::FromDouble(85)});
  check->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = Currency::FromDouble(10)});
  Line("Amount", AmountToXml(check->Amount()));
  checks->Commit();
  Checks found;
  Ref<Check> back = found.GetByTxnID(check->TxnID());
  Line("Committed", check->TxnID() + ", read back with " + std::to_string(back->ExpenseLines()->Count()) +
                        " expense and " + std::to_string(back->ItemLines()->Count()) + " item lines");
}

}  // namespace

int main() {
  simulator::Install();
  Ref<BrindletGlobals> globals = BrindletGlobals::Instance();
  try {
    globals->QBConnect("", "Brindlet demo", qbOpenModeDontCare);
    Ref<QBConnection> connection = globals->QBConnection();
    Ref<Company> company = globals->Company();

    std::cout << "Connected to " << connection->CompanyPath() << "\n\nCompany\n";
    Line("Name", company->Name());
    Line("Legal name", company->LegalName());
    Line("Address", Lines(*company->Address()));
    Line("Legal address", Lines(*company->LegalAddress()));
    Line("Phone / fax", company->Phone() + " / " + company->Fax());
    Line("E-mail", company->Email());
    Line("Web site", company->WebSite());
    Line("Fiscal year begins", globals->EStr(std::stoi(company->FirstMonthFiscalYear()), qoeMonth));
    Line("Income tax year begins", globals->EStr(std::stoi(company->FirstMonthIncomeTaxYear()), qoeMonth));
    Line("Tax form", company->qbEnumTaxForm());
    Line("Registered lists", std::to_string(company->Lists()->Count()));

    Ref<Preferences> p = company->Preferences();
    std::cout << "\nPreferences\n";
    Line("Account numbers in use", YesNo(p->IsUsingAccountNumbers()));
    Line("Class tracking", YesNo(p->IsUsingClassTracking()));
    Line("Inventory", YesNo(p->IsUsingInventory()));
    Line("Estimates", YesNo(p->IsUsingEstimates()));
    Line("Closing date", DateToXml(p->ClosingDate()));
    Line("Annual interest rate", AmountToXml(p->AnnualInterestRate()) + "%");
    Line("Default ship method", p->DefaultShipMethod());
    Line("Default FOB", p->DefaultFOB());
    Line("Default sales tax item", p->DefaultItemSalesTax());
    Line("Default taxable tax code", p->DefaultTaxableSalesTaxCode());
    Line("New sales marked to print", YesNo(p->IsMarkedToBePrinted()));
    Line("Week begins on", globals->EStr(p->FirstDayOfWeek(), qoeDayOfWeek));

    // Customers: read them, add one, commit it, and save the list to a file and load it back.
    Ref<Customers> customers = company->Customers();
    std::cout << "\nCustomers and jobs (" << customers->GetAll(QueryArgs{}) << ")\n";
    ShowCustomers(*customers);
    auto added = customers->Add({.Name = "Brindlet Demo Ltd", .CompanyName = "Brindlet Demo Ltd", .Phone = "555-0100",
                                 .BillToLine1 = "1 Demo Street", .BillToCity = "Springfield"});
    customers->Commit(added);
    std::cout << "\nAdded \"" << added->FullName() << "\": ListID " << added->ListID() << ", edit sequence "
              << added->EditSequence() << "\n";
    std::string path = "/tmp/brindlet-demo-customers.xml";
    customers->SaveToXml(path);
    Customers copy;
    copy.LoadFromXml(path);
    std::cout << "Saved " << customers->Count() << " customers to " << path << " and loaded " << copy.Count()
              << " back (state New, ready to be added elsewhere)\n";

    // The other parties, the combined entity list, and the classification lists.
    for (const char* name : {"Vendors", "Employees", "OtherNames", "Entities", "Classes", "CustomerTypes",
                             "VendorTypes", "JobTypes", "CustomerMessages", "SalesReps", "ToDoList",
                             "PayrollItemWages", "ShipMethods", "PaymentMethods", "SalesTaxCodes"})
      ShowList(name, *std::dynamic_pointer_cast<qcList>(company->Collection(name)));

    // The chart of accounts with numbers and rolled-up balances, and what payment terms make of a date.
    Ref<Accounts> accounts = company->Accounts();
    std::cout << "\nChart of accounts (" << accounts->GetAll() << ")\n";
    ShowChart(*accounts);
    Line("Full numbered name", accounts->Item(Variant("Checking:Petty Cash"))->FullNameWithNumber());
    Ref<Terms> terms = company->Terms();
    const Date posted = Date::FromYmd(2002, 10, 20);
    std::cout << "\nPayment terms (" << terms->GetAll() << "), for an invoice dated " << DateToXml(posted) << "\n";
    for (const Ref<qcListObject>& record : *terms) {
      auto term = std::dynamic_pointer_cast<qcTerm>(record);
      Date discount = term->CalculateDiscountDate(posted);
      Line(record->Name(), "due " + DateToXml(term->CalculateDueDate(posted)) +
                     (discount.IsZero() ? "" : ", " + AmountToXml(term->DiscountPercent()) + "% off until " +
                                                   DateToXml(discount)));
    }

    ExportToSqlite(*company);

    // The item list by kind, and the tax a sales tax group charges on an amount.
    auto items = std::dynamic_pointer_cast<Items>(company->Collection("Items"));
    std::cout << "\nItems (" << items->GetAll() << ")\n";
    const char* kKinds[] = {"", "Service", "Inventory part", "Non-inventory part", "Other charge", "Subtotal",
                            "Group", "Discount", "Payment", "Sales tax", "Sales tax group"};
    for (int32_t kind = qbItemService; kind <= qbItemSalesTaxGroup; ++kind) {
      std::string names;
      for (int32_t i = 1; i <= items->Count(); ++i) {
        Ref<qcItem> item = items->ItemOfKey(Variant(i));
        if (item->ItemType() == kind) names += (names.empty() ? "" : ", ") + item->FullName();
      }
      Line(kKinds[kind], names);
    }
    auto combined = std::dynamic_pointer_cast<ItemSalesTaxGroup>(items->Item(Variant("Middlefield Combined")));
    const Currency amount = Currency::FromDouble(215.47);
    Line("Middlefield Combined on " + AmountToXml(amount),
         DecimalToXml(combined->CalculateMemberTaxes(amount)) + " at " + DecimalToXml(combined->TaxRate()) + "%");

    // A new invoice with an item line and a group line for a sample customer, committed and
    // queried back.
    std::cout << "\nInvoice\n";
    Ref<Invoices> invoices = company->Invoices();
    Ref<Invoice> invoice = invoices->Add({.Customer = "Carver, Jonah", .RefNumber = "D-1"});
    invoice->Terms("2% 10 Net 30");
    invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = Currency::FromDouble(24)});
    invoice->ItemLines()->Add({.Item = "Deck Framing Kit", .Quantity = Currency::FromDouble(1)});
    Line("Subtotal", AmountToXml(invoice->Subtotal()));
    Line("Sales tax", AmountToXml(invoice->SalesTaxTotal()) + " at " + AmountToXml(invoice->SalesTaxPercentage()) + "%");
    Line("Due", DateToXml(invoice->DueDate()) + ", " + AmountToXml(invoice->SuggestedDiscountAmount()) +
                    " off until " + DateToXml(invoice->SuggestedDiscountDate()));
    invoices->Commit();
    Invoices found;
    Ref<Invoice> back = found.GetByTxnID(invoice->TxnID());
    Line("Committed", invoice->TxnID() + ", read back with " + std::to_string(back->ItemLines()->Count()) +
                          " lines, balance " + AmountToXml(back->BalanceRemaining()));

    // The customer pays the balance: a received payment applied to the invoice.
    Ref<ReceivePayments> payments = company->ReceivePayments();
    Ref<ReceivePayment> payment = payments->Add({.Customer = "Carver, Jonah", .DepositToAccount = "Undeposited Funds",
                                                 .PaymentMethod = "Check", .Total = back->BalanceRemaining()});
    payment->AppliedToTxns()->Add({.TxnID = invoice->TxnID(), .PaymentAmount = back->BalanceRemaining()});
    payments->Commit();
    Invoices paid;
    Line("Payment received", payment->TxnID() + ", invoice balance now " +
                                 AmountToXml(paid.GetByTxnID(invoice->TxnID())->BalanceRemaining()));

    WriteCheck(*company);
    AddJournalEntry(*company);

    std::cout << "\nVersions\n";
    Line("Brindlet", connection->Version());
    Line("Package", connection->ProductName() + " " + connection->MajorVersion() + "." + connection->MinorVersion());
    Line("qbXML", connection->qbXMLVersion());

    connection->CloseConnection();
  } catch (const AutomationError& e) {
    std::cerr << "Error " << e.Number() << " (" << e.Source() << "): " << e.Description() << "\n";
    return 1;
  }
  return 0;
}

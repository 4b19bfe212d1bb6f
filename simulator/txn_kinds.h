#pragma once
// The package's transactions (invoices, estimates …) answered by one set of handlers, as the
// list kinds are: a transaction kind is a table entry naming its requests, the elements of its
// head, of its lines and of its line groups in the package's order, the references of each,
// and the totals the package works out for it. The handlers (txn_handlers.cpp,
// txn_filters.cpp) assign identifiers and numbers, resolve references also inside lines,
// expand group items into their members, price lines from their items, and query, delete and
// void transactions of every kind alike.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "simulator/ledger.h"
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

// What the lines of a transaction come to, worked out by the shared handlers.
struct TxnTotals {
  int64_t subtotal = 0;   // every line but subtotal lines, in ten-thousandths
  int64_t taxable = 0;    // the lines whose sales tax code is taxable
  int64_t taxRate = 0;    // percent of the head's sales tax item, in ten-thousandths (7.25 % is 72500)
  int64_t salesTax = 0;   // taxable × rate, in ten-thousandths rounded to cents
  int64_t plain = 0;      // the plain lines (expense lines)
};

// Lines the package keeps as given, priced by nothing: expense lines, journal lines. A request
// gives them as `given` ("ExpenseLineAdd", "JournalDebitLine"), the answer holds them as
// `answered` ("ExpenseLineRet", "JournalDebitLine").
struct PlainLine {
  ListKind shape;
  std::string given, answered;
};

struct TxnKind {
  // The head: kind word ("Invoice"), word for messages, the query and add requests, the
  // TxnDelType, the head's elements in answer order (the line elements last) and references.
  ListKind head;
  // A line ("InvoiceLine": InvoiceLineAdd in requests, InvoiceLineRet in answers) and a line
  // group ("InvoiceLineGroup"), each with its elements in answer order and its references.
  // A kind without item lines leaves both empty.
  ListKind line;
  ListKind group;
  std::vector<PlainLine> plainLines;
  std::string voidType;  // TxnVoidType naming the kind; empty: the kind is not voided
  bool paidStatus = false;  // the query takes PaidStatus
  // Lines priced from the purchase side of their items (cost and purchase description), the
  // line's price in `rateElement` ("Cost" on bills, "Rate" on purchase orders and sales).
  bool purchase = false;
  std::string rateElement = "Rate";
  // The references naming whom the transaction is with, which EntityFilter (and a time query's
  // TimeTrackingEntityFilter) looks at, and those AccountFilter looks at: head elements, or
  // "JournalDebitLine/AccountRef" in each line. The head element among the entities names the
  // customer or vendor the transaction's entries on receivables and payables stand for; a
  // journal entry's lines each name their own.
  std::vector<std::string> entityElements = {"CustomerRef"};
  std::vector<std::string> accountElements;
  // The entity's elements a new transaction takes when its request leaves them out:
  // {transaction element, customer element}.
  std::vector<std::pair<std::string, std::string>> fromCustomer;
  // The preference, as a path below the preferences record, that gives the days after its date a
  // new transaction without terms falls due ("PurchasesAndVendorsPreferences/DaysBillsAreDue");
  // empty: due on its date.
  std::string dueDaysPreference;
  // Whatever else the package fills in on a new transaction (a default account).
  std::function<void(const TxnKind& kind, pugi::xml_node record, CompanyStore& company)> complete;
  // Writes the totals into the head.
  std::function<void(const TxnTotals& totals, pugi::xml_node record, CompanyStore& company)> writeTotals;
  // The rest of a new transaction that is neither head nor line (a payment's applications),
  // built into the draft once its lines are; or the package's own refusal of the draft.
  std::function<std::optional<Status>(pugi::xml_node add, pugi::xml_node draft, CompanyStore& company)> build;
  // The elements of an add that `build` reads and that are neither head nor line, as paths below
  // the add element ("AppliedToTxnAdd", "AppliedToTxnAdd/TxnID"); the children of one are judged
  // only when paths below it are listed. Every other element refuses the add: the stand-in does
  // not model it, though the package would take it.
  std::vector<std::string> takes;
  // What the transaction does to other records (the invoices and credits a payment applies):
  // done with sign 1 once it is filed, undone with -1 before it is deleted, and undone and done
  // again around a void.
  std::function<void(const TxnKind& kind, pugi::xml_node record, CompanyStore& company, int sign)> post;
  // Its double entry, read from its record: the debits and credits it makes on the chart of
  // accounts (and so on the balances of the names it owes or is owed), posted and taken back
  // with `post`. A kind without one (an estimate, an order, a time record) moves no account.
  std::function<void(const TxnKind& kind, pugi::xml_node record, Ledger& ledger)> journal;
};

// Adds the kind's query and add requests to the table, and the kind to those TxnDelRq and
// TxnVoidRq find. The kind must outlive the table (a static).
void RegisterTxnKind(RequestDispatcher& table, TxnKind& kind);

// ---- days ----

// A day as a count from 1970-01-01, and back; days are compared and stepped as numbers.
int64_t DayNumber(int year, int month, int day);
struct CivilDay {
  int year, month, day;
};
CivilDay CivilOf(int64_t dayNumber);
// "2002-10-07" (the first ten characters of a date or a time stamp); -1 when it is not one.
int64_t DayOf(std::string_view text);
std::string DayText(int64_t dayNumber);
// The package's day: the date of its clock.
int64_t Today(std::time_t now);

// The days a DateMacro names ("ThisFiscalQuarterToDate"), both ends inclusive, for a company
// whose fiscal year starts in `fiscalFirstMonth`; false for a text that names no span.
bool MacroSpan(std::string_view macro, int64_t today, int fiscalFirstMonth, int64_t& from, int64_t& to);

// ---- terms ----

// The terms a transaction names in its TermsRef (by ListID or FullName), standard or date-driven;
// null when it names none or terms the company does not hold.
pugi::xml_node TermsOf(CompanyStore& company, pugi::xml_node record);
// The day terms make a transaction of `date` due: standard terms their days after it; date-driven
// terms their day of this month while it lies more than DueNextMonthDays ahead of the date, else
// next month's (a day past a month's end is its last day), so never before the date.
int64_t TermsDueDate(pugi::xml_node terms, int64_t date);
// The last day of the early-payment discount terms offer a transaction of `date`: standard terms
// their discount days after it; date-driven terms their discount day of this month up to that
// day, of next month after it; none when date-driven terms name no discount day.
std::optional<int64_t> TermsDiscountDate(pugi::xml_node terms, int64_t date);

// The records of a transaction query, in answer order, and its status.
struct TxnQueryResult {
  Status status;
  std::vector<pugi::xml_node> records;
};
TxnQueryResult RunTxnQuery(pugi::xml_node request, CompanyStore& company, const TxnKind& kind, int64_t today);

// ---- shared by the kinds ----

// The elements every transaction begins with, and a kind's order made of them and its own.
const std::vector<std::string>& TxnHeadOrder();
std::vector<std::string> Order(const std::vector<std::string>& head, std::vector<std::string> own);
// A kind named by its word ("Bill"): its requests, TxnDelType and its head's elements.
TxnKind NewTxnKind(const std::string& word, std::vector<std::string> head);
// The item lines ("ItemLineAdd", "ItemGroupLineAdd") and expense lines ("ExpenseLineAdd") of
// bills, vendor credits, checks and credit card charges and credits, priced at cost.
void WithPurchaseLines(TxnKind& kind);
// The double entry of a purchase: its item and expense lines debited to their accounts and
// `counter` (the payables, bank or card account) credited with `total`; `direction` -1 turns both
// round, for what a vendor or a card gives back.
void PurchaseJournal(pugi::xml_node record, Ledger& ledger, pugi::xml_node counter, int64_t total, int direction);
// The first account of a type ("AccountsPayable") named into `element` of a record that names none.
void DefaultAccount(const ListKind& head, pugi::xml_node record, CompanyStore& company, const std::string& element,
                    std::string_view accountType);
// Whether a sale is taxed: its customer sales tax code is taxable, or it names none.
bool SaleIsTaxable(CompanyStore& company, pugi::xml_node record);
// A registered transaction kind by its word ("Invoice"), or null.
const TxnKind* FindTxnKind(const std::string& word);
// The package's refusal to save a transaction of a type ("JournalEntry"): "There was an error when
// saving a Journal Entry. …".
Status TxnSaveFailed(const std::string& type, const std::string& reason);
inline constexpr int kTxnSaveFailed = 3180;

}  // namespace brindlet::simulator

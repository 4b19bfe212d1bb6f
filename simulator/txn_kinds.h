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
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "simulator/list_kinds.h"

namespace brindlet::simulator {

// What the lines of a transaction come to, worked out by the shared handlers.
struct TxnTotals {
  int64_t subtotal = 0;   // every line but subtotal lines, in ten-thousandths
  int64_t taxable = 0;    // the lines whose sales tax code is taxable
  int64_t taxRate = 0;    // percent of the head's sales tax item, in ten-thousandths (7.25 % is 72500)
  int64_t salesTax = 0;   // taxable × rate, in ten-thousandths rounded to cents
};

struct TxnKind {
  // The head: kind word ("Invoice"), word for messages, the query and add requests, the
  // TxnDelType, the head's elements in answer order (the line elements last) and references.
  ListKind head;
  // A line ("InvoiceLine": InvoiceLineAdd in requests, InvoiceLineRet in answers) and a line
  // group ("InvoiceLineGroup"), each with its elements in answer order and its references.
  ListKind line;
  ListKind group;
  std::string voidType;  // TxnVoidType naming the kind; empty: the kind is not voided
  bool paidStatus = false;  // the query takes PaidStatus
  // The customer owes the transaction's BalanceRemaining: it counts in the customer's balance.
  bool owedByCustomer = false;
  // The head elements AccountFilter looks at.
  std::vector<std::string> accountElements;
  // The entity's elements a new transaction takes when its request leaves them out:
  // {transaction element, customer element}.
  std::vector<std::pair<std::string, std::string>> fromCustomer;
  // Whatever else the package fills in on a new transaction (a default account).
  std::function<void(pugi::xml_node record, CompanyStore& company)> complete;
  // Writes the totals into the head.
  std::function<void(const TxnTotals& totals, pugi::xml_node record, CompanyStore& company)> writeTotals;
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

// The records of a transaction query, in answer order, and its status.
struct TxnQueryResult {
  Status status;
  std::vector<pugi::xml_node> records;
};
TxnQueryResult RunTxnQuery(pugi::xml_node request, CompanyStore& company, const TxnKind& kind, int64_t today);

}  // namespace brindlet::simulator

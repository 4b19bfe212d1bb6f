#pragma once
// The books: what a transaction does to the chart of accounts. Each transaction kind enters its
// debits and credits into a ledger (every line on its account, the transaction's counterpart on
// the bank, receivables, payables, sales tax payable or undeposited funds account), so that what
// one transaction debits it also credits; the ledger then moves the accounts' balances.
//
// An account's Balance is kept as the package shows it: a debit raises the balance of an asset or
// an expense account, a credit the balance of a liability, equity or income account. A
// non-posting account (the one purchase orders stand on) never moves.
//
// Receivables and payables are owed by and to names: an entry on an accounts receivable account
// stands for a customer, one on an accounts payable account for a vendor, and moves that name's
// balance as it moves the account's, so that what the names owe and are owed adds up to the
// accounts. The package files no entry on those accounts without its name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "simulator/company_store.h"

namespace brindlet::simulator {

class Ledger {
 public:
  // `party` is a reference to the name the transaction's entries stand for (a check's payee, a
  // bill's vendor, an invoice's customer); an entry may name its own (a journal line's entity).
  Ledger(CompanyStore& company, pugi::xml_node party) : company_(company), party_(party) {}

  // `account` is an account record; a null one (a reference that names no account) is passed over.
  void Debit(pugi::xml_node account, int64_t amount) { Debit(account, amount, party_); }
  void Debit(pugi::xml_node account, int64_t amount, pugi::xml_node party);
  void Credit(pugi::xml_node account, int64_t amount) { Debit(account, -amount); }
  void Credit(pugi::xml_node account, int64_t amount, pugi::xml_node party) { Debit(account, -amount, party); }

  // Why the package would not file the entries: one on receivables that names no customer, or
  // on payables that names no vendor; the reason names the account.
  std::optional<std::string> Unnamed() const;

  // Moves each account's Balance, and the TotalBalance of it and every account above it, by
  // what was entered, and the balances of the names entries on receivables and payables stand
  // for (a customer's TotalBalance and those of the customers above it too); a sign of -1 takes
  // the entries back.
  void Post(int sign) const;

  CompanyStore& Company() const { return company_; }

 private:
  struct Entry {
    pugi::xml_node account;
    int64_t debit;         // negative: a credit
    pugi::xml_node party;  // on receivables or payables, the customer or vendor it names
  };

  CompanyStore& company_;
  pugi::xml_node party_;
  std::vector<Entry> entries_;
};

// The account a reference (`<AccountRef><ListID/><FullName/></AccountRef>`) names, or null.
pugi::xml_node AccountOf(CompanyStore& company, pugi::xml_node ref);
// The accounts the package keeps for itself, found by the names it gives them.
pugi::xml_node UndepositedFunds(CompanyStore& company);
pugi::xml_node SalesTaxPayable(CompanyStore& company);
// The account money received goes to: the one the reference names, else undeposited funds.
pugi::xml_node DepositAccount(CompanyStore& company, pugi::xml_node ref);

// Enters a transaction's item lines (`lineRet`, "InvoiceLineRet", also inside its line groups
// `groupRet`) on their items' accounts: debited with `side` 1, credited with -1. A sale posts a
// line to its item's income account (a discount's own account, sales tax payable for a tax
// item), a payment line the other way, to its item's deposit account; a purchase to its item's
// expense, asset or cost account; subtotal lines and lines without an item post nothing.
void EnterItemLines(Ledger& ledger, pugi::xml_node record, const std::string& lineRet, const std::string& groupRet,
                    bool purchase, int side);

}  // namespace brindlet::simulator

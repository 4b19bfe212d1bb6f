// Banking, journal and time: checks drawn on a bank account, credit card charges and credits on
// a credit card account (each posting its lines against that account), journal entries whose
// debits and credits must balance, and time records (which post nothing).
#include <cstdio>
#include <cstdlib>

#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

namespace {

// A check or a credit card charge or credit: paid from (or back into) the account it names, to
// a payee of any entity list. A check and a charge debit their lines and credit the account (a
// check draws on the bank, a charge adds to what is owed on the card); a credit (`direction` -1)
// turns both round. A line on receivables or payables stands for the payee, which must then be
// a customer or a vendor: a bill paid at qbXML 1.x is a check whose expense line takes the
// payment off payables, and what is owed to its payee with it.
TxnKind AccountTxn(const std::string& word, std::vector<std::string> head, int direction) {
  TxnKind k = NewTxnKind(word, std::move(head));
  WithPurchaseLines(k);
  k.head.recordOrder.insert(k.head.recordOrder.end(), {"ExpenseLineRet", "ItemLineRet", "ItemGroupLineRet"});
  k.head.references = {{"AccountRef", {"Account"}, "Account"},
                       {"PayeeEntityRef", {"Customer", "Vendor", "Employee", "OtherName"}, "Entity"}};
  k.voidType = word;
  k.entityElements = {"PayeeEntityRef"};
  k.accountElements = {"AccountRef"};
  k.writeTotals = [word](const TxnTotals& t, pugi::xml_node record, CompanyStore&) {
    SetText(record, FindTxnKind(word)->head, "Amount", AmountText(t.subtotal + t.plain));
  };
  k.journal = [direction](const TxnKind&, pugi::xml_node record, Ledger& ledger) {
    PurchaseJournal(record, ledger, AccountOf(ledger.Company(), record.child("AccountRef")),
                    AmountOf(record.child_value("Amount")), direction);
  };
  return k;
}

TxnKind& CheckKind() {
  static TxnKind k = [] {
    TxnKind c = AccountTxn(
        "Check", {"AccountRef", "PayeeEntityRef", "RefNumber", "TxnDate", "Amount", "Memo", "Address", "IsToBePrinted"},
        1);
    c.head.defaults = {{"IsToBePrinted", "false"}};
    return c;
  }();
  return k;
}

TxnKind& CreditCardChargeKind() {
  static TxnKind k = [] {
    return AccountTxn("CreditCardCharge", {"AccountRef", "PayeeEntityRef", "TxnDate", "Amount", "RefNumber", "Memo"},
                      1);
  }();
  return k;
}

TxnKind& CreditCardCreditKind() {
  static TxnKind k = [] {
    return AccountTxn("CreditCardCredit", {"AccountRef", "PayeeEntityRef", "TxnDate", "Amount", "RefNumber", "Memo"},
                      -1);
  }();
  return k;
}

// A journal line, debit or credit alike.
PlainLine JournalLine(const std::string& element) {
  PlainLine line;
  line.shape.kind = element;
  line.shape.word = "JournalEntry";
  line.shape.recordOrder = {"TxnLineID", "AccountRef", "Amount", "Memo", "EntityRef", "ClassRef"};
  line.shape.references = {{"AccountRef", {"Account"}, "Account"},
                           {"EntityRef", {"Customer", "Vendor", "Employee", "OtherName"}, "Entity"},
                           {"ClassRef", {"Class"}, "Class"}};
  line.given = line.answered = element;
  return line;
}

// The package files a journal entry only when its debits come to its credits.
std::optional<Status> CheckBalanced(pugi::xml_node draft) {
  int64_t balance = 0;
  for (pugi::xml_node l : draft.children("JournalDebitLine")) balance += AmountOf(l.child_value("Amount"));
  for (pugi::xml_node l : draft.children("JournalCreditLine")) balance -= AmountOf(l.child_value("Amount"));
  if (balance == 0) return std::nullopt;
  return TxnSaveFailed("JournalEntry",
                       "The transaction is not in balance.  Make sure the "
                       "amounts in the transaction balance.");
}

TxnKind& JournalEntryKind() {
  static TxnKind k = [] {
    TxnKind j = NewTxnKind("JournalEntry", {"TxnDate", "RefNumber", "Memo", "JournalDebitLine", "JournalCreditLine"});
    j.head.hidden = {"IsAdjustment"};
    j.plainLines = {JournalLine("JournalDebitLine"), JournalLine("JournalCreditLine")};
    j.voidType = "JournalEntry";
    j.entityElements = {"JournalDebitLine/EntityRef", "JournalCreditLine/EntityRef"};
    j.accountElements = {"JournalDebitLine/AccountRef", "JournalCreditLine/AccountRef"};
    j.build = [](pugi::xml_node, pugi::xml_node draft, CompanyStore&) { return CheckBalanced(draft); };
    // Each line stands for the name it gives.
    j.journal = [](const TxnKind&, pugi::xml_node record, Ledger& ledger) {
      auto enter = [&ledger](pugi::xml_node line, int side) {
        ledger.Debit(AccountOf(ledger.Company(), line.child("AccountRef")), side * AmountOf(line.child_value("Amount")),
                     line.child("EntityRef"));
      };
      for (pugi::xml_node line : record.children("JournalDebitLine")) enter(line, 1);
      for (pugi::xml_node line : record.children("JournalCreditLine")) enter(line, -1);
    };
    return j;
  }();
  return k;
}

// A duration of the package's type ("PT1H30M", "PT45M", "PT2H", "PT1H30M0S") as minutes; -1 for
// a text that is not one.
long DurationMinutes(std::string_view text) {
  if (text.substr(0, 2) != "PT" || text.size() == 2) return -1;
  text.remove_prefix(2);
  long minutes = 0;
  while (!text.empty()) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits == text.size()) return -1;
    const long n = std::atol(std::string(text.substr(0, digits)).c_str());
    const char unit = text[digits];
    if (unit == 'H') {
      minutes += n * 60;
    } else if (unit == 'M') {
      minutes += n;
    } else if (unit != 'S') {
      return -1;
    }
    text.remove_prefix(digits + 1);
  }
  return minutes;
}

// Time worked by an employee, vendor or other name, perhaps for a customer and billable to it.
// The package keeps the duration in its own form ("PT1H30M0S") and refuses one it cannot read.
TxnKind& TimeTrackingKind() {
  static TxnKind k = [] {
    TxnKind t = NewTxnKind("TimeTracking", {"TxnDate", "EntityRef", "CustomerRef", "ItemServiceRef", "Rate", "Duration",
                                            "ClassRef", "PayrollItemWageRef", "Notes", "IsBillable", "IsBilled"});
    t.head.references = {{"EntityRef", {"Employee", "Vendor", "OtherName"}, "Entity"},
                         {"CustomerRef", {"Customer"}, "Customer"},
                         {"ItemServiceRef", {"ItemService"}, "ItemService"},
                         {"ClassRef", {"Class"}, "Class"},
                         {"PayrollItemWageRef", {"PayrollItemWage"}, "PayrollItemWage"}};
    t.head.defaults = {{"IsBillable", "false"}, {"IsBilled", "false"}};
    t.entityElements = {"EntityRef"};
    t.build = [](pugi::xml_node, pugi::xml_node draft, CompanyStore&) -> std::optional<Status> {
      const ListKind& head = TimeTrackingKind().head;
      const long minutes = DurationMinutes(draft.child_value("Duration"));
      if (minutes < 0)
        return TxnSaveFailed("TimeTracking", "The duration \"" + std::string(draft.child_value("Duration")) +
                                                 "\" is not a valid duration.");
      char duration[48];
      std::snprintf(duration, sizeof duration, "PT%ldH%ldM0S", minutes / 60, minutes % 60);
      SetText(draft, head, "Duration", duration);
      if (draft.child("Rate")) SetText(draft, head, "Rate", AmountText(AmountOf(draft.child_value("Rate"))));
      return std::nullopt;
    };
    return t;
  }();
  return k;
}

}  // namespace

void AddBankingKinds(RequestDispatcher& table) {
  RegisterTxnKind(table, CheckKind());
  RegisterTxnKind(table, CreditCardChargeKind());
  RegisterTxnKind(table, CreditCardCreditKind());
  RegisterTxnKind(table, JournalEntryKind());
  RegisterTxnKind(table, TimeTrackingKind());
}

}  // namespace brindlet::simulator

// Received payments: money from a customer applied to its invoices, by the caller or by the
// package (IsAutoApply, oldest invoice first), with credits taken from the customer's credit
// memos and early-payment discounts. Applying lowers each invoice's balance and links the
// invoice and the payment (and the credit memo) to each other; what the payment does not apply
// stays the customer's as UnusedPayment. The payment posts to the deposit account and
// receivables. A delete undoes all of it.
#include <algorithm>
#include <vector>

#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

namespace {

const char* const kNotApplicable = "The amount applied to a transaction is greater than its open balance.";

TxnKind& ReceivePaymentKind();

// Adds a LinkedTxn naming `other` to `record`, or with a negative sign takes every link to it
// off.
void Link(const TxnKind& kind, pugi::xml_node record, pugi::xml_node other, const std::string& type, int64_t amount,
          int sign) {
  const std::string otherID = other.child_value("TxnID");
  if (sign < 0) {
    for (pugi::xml_node l = record.child("LinkedTxn"), next; l; l = next) {
      next = l.next_sibling("LinkedTxn");
      if (otherID == l.child_value("TxnID")) record.remove_child(l);
    }
    return;
  }
  pugi::xml_node link = NewElement(record, kind.head, "LinkedTxn");
  link.append_child("TxnID").text().set(otherID.c_str());
  link.append_child("TxnType").text().set(type.c_str());
  link.append_child("TxnDate").text().set(other.child_value("TxnDate"));
  link.append_child("RefNumber").text().set(other.child_value("RefNumber"));
  link.append_child("Amount").text().set(AmountText(-amount).c_str());
}

// An invoice pays off `amount` more (less, with a negative amount). What the customer owes moves
// with receivables, by the payment's own entries.
void PayInvoice(pugi::xml_node invoice, int64_t amount) {
  const ListKind& head = FindTxnKind("Invoice")->head;
  SetText(invoice, head, "AppliedAmount", AmountText(AmountOf(invoice.child_value("AppliedAmount")) - amount));
  SetText(invoice, head, "BalanceRemaining", AmountText(AmountOf(invoice.child_value("BalanceRemaining")) - amount));
}

struct Application {
  pugi::xml_node invoice;
  int64_t amount = 0, discount = 0;
  pugi::xml_node discountAccount;                           // the request's DiscountAccountRef
  std::vector<std::pair<pugi::xml_node, int64_t>> credits;  // credit memo, amount taken
};

std::optional<Status> Refused(const std::string& reason) { return TxnSaveFailed("ReceivePayment", reason); }

// The applications a request names, checked against the invoices and credits on file.
std::optional<Status> ReadApplications(pugi::xml_node add, CompanyStore& company, const std::string& customerID,
                                       std::vector<Application>& out) {
  for (pugi::xml_node a : add.children("AppliedToTxnAdd")) {
    Application app;
    const std::string txnID = a.child_value("TxnID");
    app.invoice = company.FindByTxnID("Invoice", txnID);
    if (!app.invoice || customerID != app.invoice.child("CustomerRef").child_value("ListID"))
      return status::ObjectNotFound(txnID);
    app.amount = AmountOf(a.child_value("PaymentAmount"));
    app.discount = AmountOf(a.child_value("DiscountAmount"));
    app.discountAccount = a.child("DiscountAccountRef");
    int64_t applied = app.amount + app.discount;
    for (pugi::xml_node c : a.children("SetCredit")) {
      const std::string creditID = c.child_value("CreditTxnID");
      pugi::xml_node memo = company.FindByTxnID("CreditMemo", creditID);
      if (!memo || customerID != memo.child("CustomerRef").child_value("ListID"))
        return status::ObjectNotFound(creditID);
      const int64_t taken = AmountOf(c.child_value("AppliedAmount"));
      if (taken > AmountOf(memo.child_value("CreditRemaining"))) return Refused(kNotApplicable);
      app.credits.emplace_back(memo, taken);
      applied += taken;
    }
    if (applied > AmountOf(app.invoice.child_value("BalanceRemaining"))) return Refused(kNotApplicable);
    out.push_back(std::move(app));
  }
  return std::nullopt;
}

// Auto-apply: the payment goes to the customer's open invoices, oldest first, until it is
// spent.
std::vector<Application> AutoApplications(CompanyStore& company, const std::string& customerID, int64_t total) {
  std::vector<pugi::xml_node> open;
  for (pugi::xml_node i = company.First("Invoice"); i; i = i.next_sibling())
    if (customerID == i.child("CustomerRef").child_value("ListID") && AmountOf(i.child_value("BalanceRemaining")) > 0)
      open.push_back(i);
  std::stable_sort(open.begin(), open.end(), [](pugi::xml_node a, pugi::xml_node b) {
    return DayOf(a.child_value("TxnDate")) < DayOf(b.child_value("TxnDate"));
  });
  std::vector<Application> out;
  for (pugi::xml_node invoice : open) {
    if (total <= 0) break;
    Application app;
    app.invoice = invoice;
    app.amount = std::min(total, AmountOf(invoice.child_value("BalanceRemaining")));
    total -= app.amount;
    out.push_back(app);
  }
  return out;
}

std::optional<Status> BuildPayment(pugi::xml_node add, pugi::xml_node draft, CompanyStore& company) {
  const ListKind& head = ReceivePaymentKind().head;
  const std::string customerID = draft.child("CustomerRef").child_value("ListID");
  const int64_t total = AmountOf(draft.child_value("TotalAmount"));
  SetText(draft, head, "TotalAmount", AmountText(total));
  std::vector<Application> applications;
  if (std::string_view(add.child_value("IsAutoApply")) == "true") {
    applications = AutoApplications(company, customerID, total);
  } else if (auto failed = ReadApplications(add, company, customerID, applications)) {
    return failed;
  }
  int64_t paid = 0;
  for (const Application& app : applications) paid += app.amount;
  if (paid > total) return Refused("The amounts applied are greater than the amount of the payment.");

  for (const Application& app : applications) {
    pugi::xml_node ret = NewElement(draft, head, "AppliedToTxnRet");
    ret.append_child("TxnID").text().set(app.invoice.child_value("TxnID"));
    ret.append_child("TxnType").text().set("Invoice");
    ret.append_child("TxnDate").text().set(app.invoice.child_value("TxnDate"));
    ret.append_child("RefNumber").text().set(app.invoice.child_value("RefNumber"));
    int64_t settled = app.amount + app.discount;
    for (const auto& [memo, taken] : app.credits) settled += taken;
    ret.append_child("BalanceRemaining")
        .text()
        .set(AmountText(AmountOf(app.invoice.child_value("BalanceRemaining")) - settled).c_str());
    ret.append_child("Amount").text().set(AmountText(app.amount).c_str());
    if (app.discount != 0 || app.discountAccount) {
      ret.append_child("DiscountAmount").text().set(AmountText(app.discount).c_str());
      if (app.discountAccount) {
        Resolved account;
        const ListReference ref{"DiscountAccountRef", {"Account"}, "Account"};
        if (auto failed = Resolve(company, head.word, ref, app.discountAccount, account)) return failed;
        FillReference(ret.append_child("DiscountAccountRef"), account.listID, account.fullName);
      }
    }
    // The credits are the package's to remember; its answer does not carry them.
    for (const auto& [memo, taken] : app.credits) {
      pugi::xml_node credit = NewElement(draft, head, "AppliedCredit");
      credit.append_child("TxnID").text().set(app.invoice.child_value("TxnID"));
      credit.append_child("CreditTxnID").text().set(memo.child_value("TxnID"));
      credit.append_child("AppliedAmount").text().set(AmountText(taken).c_str());
    }
  }
  SetText(draft, head, "UnusedPayment", AmountText(total - paid));
  SetText(draft, head, "UnusedCredits", AmountText(0));
  return std::nullopt;
}

// Applies a filed payment to its invoices and credit memos (sign 1), or takes it back (-1).
void PostPayment(const TxnKind& kind, pugi::xml_node payment, CompanyStore& company, int sign) {
  const TxnKind* memos = FindTxnKind("CreditMemo");
  const TxnKind* invoices = FindTxnKind("Invoice");
  for (pugi::xml_node app : payment.children("AppliedToTxnRet")) {
    pugi::xml_node invoice = company.FindByTxnID("Invoice", app.child_value("TxnID"));
    if (!invoice) continue;
    const int64_t amount = AmountOf(app.child_value("Amount"));
    PayInvoice(invoice, sign * (amount + AmountOf(app.child_value("DiscountAmount"))));
    Link(*invoices, invoice, payment, kind.head.kind, amount, sign);
  }
  for (pugi::xml_node credit : payment.children("AppliedCredit")) {
    pugi::xml_node invoice = company.FindByTxnID("Invoice", credit.child_value("TxnID"));
    pugi::xml_node memo = company.FindByTxnID("CreditMemo", credit.child_value("CreditTxnID"));
    if (!invoice || !memo) continue;
    const int64_t taken = AmountOf(credit.child_value("AppliedAmount"));
    PayInvoice(invoice, sign * taken);
    SetText(memo, memos->head, "CreditRemaining",
            AmountText(AmountOf(memo.child_value("CreditRemaining")) - sign * taken));
    Link(*invoices, invoice, memo, "CreditMemo", taken, sign);
    Link(*memos, memo, payment, kind.head.kind, taken, sign);
  }
}

// The account a discount goes to: the one its application names, else the company's default
// discount account.
pugi::xml_node DiscountAccount(CompanyStore& company, pugi::xml_node application) {
  if (pugi::xml_node ref = application.child("DiscountAccountRef")) return AccountOf(company, ref);
  pugi::xml_node preferences = company.First("Preferences");
  return AccountOf(company,
                   preferences.first_element_by_path("PurchasesAndVendorsPreferences/DefaultDiscountAccountRef"));
}

// The money goes where the payment deposits it and off receivables; a discount comes off
// receivables too, onto its discount account (none without one). Credits taken from credit
// memos stay within receivables.
void PaymentJournal(const TxnKind&, pugi::xml_node payment, Ledger& ledger) {
  CompanyStore& company = ledger.Company();
  pugi::xml_node receivables = AccountOf(company, payment.child("ARAccountRef"));
  const int64_t total = AmountOf(payment.child_value("TotalAmount"));
  ledger.Debit(DepositAccount(company, payment.child("DepositToAccountRef")), total);
  ledger.Credit(receivables, total);
  for (pugi::xml_node app : payment.children("AppliedToTxnRet")) {
    const int64_t discount = AmountOf(app.child_value("DiscountAmount"));
    pugi::xml_node account = DiscountAccount(company, app);
    if (discount == 0 || !account) continue;
    ledger.Debit(account, discount);
    ledger.Credit(receivables, discount);
  }
}

TxnKind& ReceivePaymentKind() {
  static TxnKind k = [] {
    TxnKind p = NewTxnKind("ReceivePayment",
                           {"CustomerRef", "ARAccountRef", "TxnDate", "RefNumber", "TotalAmount", "PaymentMethodRef",
                            "Memo", "DepositToAccountRef", "UnusedPayment", "UnusedCredits", "AppliedToTxnRet"});
    p.head.hidden = {"IsAutoApply", "AppliedCredit"};
    p.head.references = {{"CustomerRef", {"Customer"}, "Customer"},
                         {"ARAccountRef", {"Account"}, "Account"},
                         {"PaymentMethodRef", {"PaymentMethod"}, "PaymentMethod"},
                         {"DepositToAccountRef", {"Account"}, "Account"}};
    p.accountElements = {"ARAccountRef", "DepositToAccountRef"};
    p.complete = [](const TxnKind& kind, pugi::xml_node record, CompanyStore& company) {
      DefaultAccount(kind.head, record, company, "ARAccountRef", "AccountsReceivable");
    };
    p.build = [](pugi::xml_node add, pugi::xml_node draft, CompanyStore& company) {
      return BuildPayment(add, draft, company);
    };
    p.takes = {"AppliedToTxnAdd",
               "AppliedToTxnAdd/TxnID",
               "AppliedToTxnAdd/PaymentAmount",
               "AppliedToTxnAdd/SetCredit",
               "AppliedToTxnAdd/SetCredit/CreditTxnID",
               "AppliedToTxnAdd/SetCredit/AppliedAmount",
               "AppliedToTxnAdd/DiscountAmount",
               "AppliedToTxnAdd/DiscountAccountRef"};
    p.post = PostPayment;
    p.journal = PaymentJournal;
    return p;
  }();
  return k;
}

}  // namespace

void AddPaymentKinds(RequestDispatcher& table) { RegisterTxnKind(table, ReceivePaymentKind()); }

}  // namespace brindlet::simulator

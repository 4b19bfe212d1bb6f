#include "simulator/ledger.h"

#include <string>
#include <string_view>

#include "simulator/list_kinds.h"
#include "simulator/record_edit.h"

namespace brindlet::simulator {

namespace {

// How an account's Balance moves with a debit: up for assets and expenses, down for what the
// company owes, its equity and its income, not at all for a non-posting account.
int DebitSense(pugi::xml_node account) {
  static const std::string_view kCreditTypes[] = {"AccountsPayable", "CreditCard", "OtherCurrentLiability",
                                                  "LongTermLiability", "Equity", "Income", "OtherIncome"};
  const std::string_view type = account.child_value("AccountType");
  if (type == "NonPosting") return 0;
  for (std::string_view credit : kCreditTypes)
    if (type == credit) return -1;
  return 1;
}

// A record's Balance moves by `delta`, and in a list that keeps totals (accounts, customers) the
// total of the record and of every record above it.
void MoveBalance(CompanyStore& company, const std::string& list, pugi::xml_node record, int64_t delta) {
  const ListKind* kind = FindListKind(list);
  if (!kind || !record || delta == 0) return;
  SetText(record, *kind, "Balance", AmountText(AmountOf(record.child_value("Balance")) + delta));
  if (kind->totalElement.empty()) return;
  const char* total = kind->totalElement.c_str();
  for (pugi::xml_node r = record; r; r = FindNamed(company, list, r.child("ParentRef")))
    SetText(r, *kind, total, AmountText(AmountOf(r.child_value(total)) + delta));
}

// The accounts owed by or to names, and the list their entries' names come from.
struct Owed {
  std::string_view accountType;
  std::string list;
  std::string_view word;  // the name as the package's refusal words it
};

const Owed* OwedOn(pugi::xml_node account) {
  static const Owed kOwed[] = {{"AccountsReceivable", "Customer", "customer"}, {"AccountsPayable", "Vendor", "vendor"}};
  const std::string_view type = account.child_value("AccountType");
  for (const Owed& owed : kOwed)
    if (type == owed.accountType) return &owed;
  return nullptr;
}

pugi::xml_node ItemOf(CompanyStore& company, pugi::xml_node ref) {
  if (!ref) return {};
  for (const std::string& kind : ItemKindNames())
    if (pugi::xml_node item = FindNamed(company, kind, ref)) return item;
  return {};
}

// Where the package finds the account an item's line posts to, by kind of item; the first
// reference present wins.
struct ItemAccounts {
  std::string_view kind;
  std::vector<const char*> sale, purchase;
};

const std::vector<ItemAccounts>& ItemAccountPaths() {
  static const std::vector<const char*> kBlockSale = {"SalesOrPurchase/AccountRef",
                                                      "SalesAndPurchase/IncomeAccountRef"};
  static const std::vector<const char*> kBlockPurchase = {"SalesOrPurchase/AccountRef",
                                                          "SalesAndPurchase/ExpenseAccountRef"};
  static const std::vector<ItemAccounts> paths = {
      {"ItemService", kBlockSale, kBlockPurchase},
      {"ItemNonInventory", kBlockSale, kBlockPurchase},
      {"ItemOtherCharge", kBlockSale, kBlockPurchase},
      // Stock bought is an asset until it is sold.
      {"ItemInventory", {"IncomeAccountRef"}, {"AssetAccountRef", "COGSAccountRef"}},
      {"ItemDiscount", {"AccountRef"}, {"AccountRef"}},
      {"ItemPayment", {"DepositToAccountRef"}, {"DepositToAccountRef"}},
  };
  return paths;
}

pugi::xml_node LineAccount(CompanyStore& company, pugi::xml_node item, bool purchase) {
  const std::string kind = item.name();
  if (kind == "ItemSalesTaxRet" || kind == "ItemSalesTaxGroupRet") return SalesTaxPayable(company);
  for (const ItemAccounts& a : ItemAccountPaths()) {
    if (kind != std::string(a.kind) + "Ret") continue;
    for (const char* path : purchase ? a.purchase : a.sale)
      if (pugi::xml_node ref = item.first_element_by_path(path)) return AccountOf(company, ref);
    // A payment item that names no account deposits where received money goes by default.
    return a.kind == "ItemPayment" ? UndepositedFunds(company) : pugi::xml_node();
  }
  return {};
}

}  // namespace

void Ledger::Debit(pugi::xml_node account, int64_t amount, pugi::xml_node party) {
  if (!account) return;
  // A reference to a name of another list (a customer on payables) names none there.
  const Owed* owed = OwedOn(account);
  entries_.push_back(
      {account, amount,
       owed && party && HasElementChildren(party) ? FindNamed(company_, owed->list, party) : pugi::xml_node()});
}

std::optional<std::string> Ledger::Unnamed() const {
  for (const Entry& e : entries_)
    if (const Owed* owed = OwedOn(e.account); owed && !e.party)
      return "Transactions to \"" + NameOf(e.account) + "\" must include a " + std::string(owed->word) + ".";
  return std::nullopt;
}

void Ledger::Post(int sign) const {
  // A name's balance moves as its account's does: a debit raises what a customer owes and
  // lowers what the company owes a vendor.
  for (const Entry& e : entries_) {
    const int64_t delta = sign * DebitSense(e.account) * e.debit;
    MoveBalance(company_, "Account", e.account, delta);
    if (e.party) MoveBalance(company_, OwedOn(e.account)->list, e.party, delta);
  }
}

pugi::xml_node AccountOf(CompanyStore& company, pugi::xml_node ref) {
  return ref && HasElementChildren(ref) ? FindNamed(company, "Account", ref) : pugi::xml_node();
}

pugi::xml_node UndepositedFunds(CompanyStore& company) {
  return company.FindByFullName("Account", "Undeposited Funds");
}

pugi::xml_node SalesTaxPayable(CompanyStore& company) {
  return company.FindByFullName("Account", "Sales Tax Payable");
}

pugi::xml_node DepositAccount(CompanyStore& company, pugi::xml_node ref) {
  pugi::xml_node named = AccountOf(company, ref);
  return named ? named : UndepositedFunds(company);
}

void EnterItemLines(Ledger& ledger, pugi::xml_node record, const std::string& lineRet, const std::string& groupRet,
                    bool purchase, int side) {
  CompanyStore& company = ledger.Company();
  auto enter = [&](pugi::xml_node line) {
    pugi::xml_node item = ItemOf(company, line.child("ItemRef"));
    if (!item) return;
    // Money taken on the form stands on the other side from what the lines earn: it comes in.
    const int sense = std::string_view(item.name()) == "ItemPaymentRet" ? -1 : 1;
    ledger.Debit(LineAccount(company, item, purchase), sense * side * AmountOf(line.child_value("Amount")));
  };
  for (pugi::xml_node line : record.children(lineRet.c_str())) enter(line);
  for (pugi::xml_node group : record.children(groupRet.c_str()))
    for (pugi::xml_node line : group.children(lineRet.c_str())) enter(line);
}

}  // namespace brindlet::simulator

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

void MoveBalance(CompanyStore& company, const ListKind& accounts, pugi::xml_node account, int64_t delta) {
  if (delta == 0) return;
  SetText(account, accounts, "Balance", AmountText(AmountOf(account.child_value("Balance")) + delta));
  for (pugi::xml_node a = account; a; a = FindNamed(company, "Account", a.child("ParentRef")))
    SetText(a, accounts, "TotalBalance", AmountText(AmountOf(a.child_value("TotalBalance")) + delta));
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

void Ledger::Debit(pugi::xml_node account, int64_t amount) {
  if (account && amount != 0) entries_.emplace_back(account, amount);
}

void Ledger::Post(int sign) const {
  const ListKind* accounts = FindListKind("Account");
  if (!accounts) return;
  for (const auto& [account, debit] : entries_)
    MoveBalance(company_, *accounts, account, sign * DebitSense(account) * debit);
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

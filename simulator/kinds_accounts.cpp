// The chart of accounts (hierarchical, with balances that add up to the parents), the
// payment terms of both kinds in one name space, sales tax codes, ship methods and payment
// methods. None of them is ever modified from outside.
#include "simulator/list_handlers.h"
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

namespace {

const std::vector<std::string> kHead = {"ListID", "TimeCreated", "TimeModified", "EditSequence"};

std::vector<std::string> Order(std::vector<std::string> own) {
  std::vector<std::string> out = kHead;
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

// A list added, queried and deleted under one word: "ShipMethod" gives ShipMethodQueryRq,
// ShipMethodAddRq and ListDelType ShipMethod.
ListKind AddOnly(const std::string& kind, const std::string& word, std::vector<std::string> own) {
  ListKind k;
  k.kind = kind;
  k.word = word;
  k.queryRq = kind + "QueryRq";
  k.addRq = kind + "AddRq";
  k.add = kind + "Add";
  k.delType = kind;
  k.recordOrder = Order(std::move(own));
  k.defaults = {{"IsActive", "true"}};
  return k;
}

ListKind& AccountKind() {
  static ListKind k = [] {
    ListKind a = AddOnly("Account", "Account",
                         {"Name", "FullName", "IsActive", "ParentRef", "Sublevel", "AccountType", "AccountNumber",
                          "BankNumber", "Desc", "Balance", "TotalBalance", "LastCheckNumber"});
    a.hierarchical = true;
    // An account's total holds every account below it; an opening balance is where a new
    // account's balance starts, and its date is not kept.
    a.totalElement = "TotalBalance";
    a.storedAs = {{"OpenBalance", {"Balance", "TotalBalance"}}, {"OpenBalanceDate", {}}};
    a.defaults = {{"IsActive", "true"}, {"Balance", "0.00"}, {"TotalBalance", "0.00"}};
    a.extraFilter = [](pugi::xml_node request, pugi::xml_node record) {
      pugi::xml_node type = request.child("AccountType");
      return !type || std::string_view(type.text().get()) == record.child_value("AccountType");
    };
    return a;
  }();
  return k;
}

// Standard and date-driven terms are one list to the package: one name space, one query.
ListKind& StandardTermsKind() {
  static ListKind k = [] {
    ListKind t = AddOnly("StandardTerms", "Standard Terms",
                         {"Name", "IsActive", "StdDueDays", "StdDiscountDays", "DiscountPct"});
    t.sharedNames = {"DateDrivenTerms"};
    t.defaults = {{"IsActive", "true"}, {"StdDueDays", "0"}, {"StdDiscountDays", "0"}, {"DiscountPct", "0.00"}};
    return t;
  }();
  return k;
}

ListKind& DateDrivenTermsKind() {
  static ListKind k = [] {
    ListKind t = AddOnly("DateDrivenTerms", "Date Driven Terms",
                         {"Name", "IsActive", "DayOfMonthDue", "DueNextMonthDays", "DiscountDayOfMonth", "DiscountPct"});
    t.sharedNames = {"StandardTerms"};
    t.defaults = {{"IsActive", "true"}, {"DueNextMonthDays", "0"}, {"DiscountDayOfMonth", "0"}, {"DiscountPct", "0.00"}};
    return t;
  }();
  return k;
}

ListKind& SalesTaxCodeKind() {
  static ListKind k = [] {
    ListKind c = AddOnly("SalesTaxCode", "Sales Tax Code", {"Name", "IsActive", "IsTaxable", "Desc"});
    c.defaults = {{"IsActive", "true"}, {"IsTaxable", "false"}};
    return c;
  }();
  return k;
}

ListKind& ShipMethodKind() {
  static ListKind k = AddOnly("ShipMethod", "Ship Method", {"Name", "IsActive"});
  return k;
}

ListKind& PaymentMethodKind() {
  static ListKind k = AddOnly("PaymentMethod", "Payment Method", {"Name", "IsActive"});
  return k;
}

}  // namespace

void AddAccountKinds(RequestDispatcher& table) {
  for (ListKind* kind : {&AccountKind(), &StandardTermsKind(), &DateDrivenTermsKind(), &SalesTaxCodeKind(),
                         &ShipMethodKind(), &PaymentMethodKind()})
    RegisterListKind(table, *kind);
  table.Add("TermsQueryRq", ListQueryHandler({&StandardTermsKind(), &DateDrivenTermsKind()}));
}

}  // namespace brindlet::simulator

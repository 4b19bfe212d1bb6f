// Purchases: bills (what the company owes a vendor, with the payments made against them),
// vendor credits and purchase orders (with the quantities received so far). Bills and vendor
// credits carry item lines priced at the items' cost and expense lines on accounts; what they
// come to posts to the payables account, and so to the vendor's balance.
#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

void WithPurchaseLines(TxnKind& k) {
  k.purchase = true;
  k.rateElement = "Cost";
  k.line.kind = "ItemLine";
  k.line.word = k.head.word;
  k.line.recordOrder = {"TxnLineID", "ItemRef", "Desc", "Quantity", "Cost", "Amount", "CustomerRef", "ClassRef"};
  k.line.references = {{"ItemRef", ItemKindNames(), "Item"},
                       {"CustomerRef", {"Customer"}, "Customer"},
                       {"ClassRef", {"Class"}, "Class"}};
  k.group.kind = "ItemGroupLine";
  k.group.word = k.head.word;
  k.group.recordOrder = {"TxnLineID", "ItemGroupRef", "Desc", "Quantity", "TotalAmount", "ItemLineRet"};
  k.group.references = {{"ItemGroupRef", {"ItemGroup"}, "ItemGroup"}};
  PlainLine expense;
  expense.shape.kind = "ExpenseLine";
  expense.shape.word = k.head.word;
  expense.shape.recordOrder = {"TxnLineID", "AccountRef", "Amount", "Memo", "CustomerRef", "ClassRef"};
  expense.shape.references = {{"AccountRef", {"Account"}, "Account"},
                              {"CustomerRef", {"Customer"}, "Customer"},
                              {"ClassRef", {"Class"}, "Class"}};
  expense.given = "ExpenseLineAdd";
  expense.answered = "ExpenseLineRet";
  k.plainLines.push_back(std::move(expense));
}

void PurchaseJournal(pugi::xml_node record, Ledger& ledger, pugi::xml_node counter, int64_t total, int direction) {
  EnterItemLines(ledger, record, "ItemLineRet", "ItemGroupLineRet", true, direction);
  for (pugi::xml_node line : record.children("ExpenseLineRet"))
    ledger.Debit(AccountOf(ledger.Company(), line.child("AccountRef")),
                 direction * AmountOf(line.child_value("Amount")));
  ledger.Credit(counter, direction * total);
}

namespace {

const ListReference kVendor{"VendorRef", {"Vendor"}, "Vendor"};
const ListReference kTerms{"TermsRef", {"StandardTerms", "DateDrivenTerms"}, "Terms"};

// What the payments on a bill or vendor credit have taken of it.
int64_t PaidOn(pugi::xml_node record) {
  int64_t paid = 0;
  for (pugi::xml_node p : record.children("PaymentLineRet")) paid += AmountOf(p.child_value("AppliedAmount"));
  return paid;
}

// A bill or a vendor credit: its lines, its total in `totalElement`, what is still open of it,
// and the payables account it stands on (kept without being answered). `direction` is 1 for
// what the company owes, -1 for what it is owed.
TxnKind VendorTxn(const std::string& word, std::vector<std::string> head, const std::string& totalElement,
                  int direction) {
  TxnKind k = NewTxnKind(word, std::move(head));
  WithPurchaseLines(k);
  k.head.recordOrder.insert(k.head.recordOrder.end(),
                            {"ExpenseLineRet", "ItemLineRet", "ItemGroupLineRet", "OpenAmount", "PaymentLineRet"});
  k.head.hidden = {"APAccountRef"};
  k.head.references = {kVendor, kTerms, {"APAccountRef", {"Account"}, "Account"}};
  // Payment lines come with the company's own records only: no request gives them.
  k.plainLines.push_back(PlainLine{ListKind{}, "", "PaymentLineRet"});
  k.voidType = word;
  k.entityElements = {"VendorRef"};
  k.accountElements = {"APAccountRef"};
  k.complete = [](const TxnKind& kind, pugi::xml_node record, CompanyStore& company) {
    DefaultAccount(kind.head, record, company, "APAccountRef", "AccountsPayable");
  };
  k.writeTotals = [word, totalElement](const TxnTotals& t, pugi::xml_node record, CompanyStore&) {
    const ListKind& h = FindTxnKind(word)->head;
    const int64_t total = t.subtotal + t.plain;
    SetText(record, h, totalElement, AmountText(total));
    SetText(record, h, "OpenAmount", AmountText(std::max<int64_t>(total - PaidOn(record), 0)));
  };
  // The whole of it stands on payables, owed to the vendor; what payments took off it they took
  // off both themselves.
  k.journal = [direction, totalElement](const TxnKind&, pugi::xml_node record, Ledger& ledger) {
    PurchaseJournal(record, ledger, AccountOf(ledger.Company(), record.child("APAccountRef")),
                    AmountOf(record.child_value(totalElement.c_str())), direction);
  };
  return k;
}

TxnKind& BillKind() {
  static TxnKind k = [] {
    TxnKind b = VendorTxn("Bill", {"VendorRef", "TxnDate", "DueDate", "AmountDue", "RefNumber", "TermsRef", "Memo"},
                          "AmountDue", 1);
    b.dueDaysPreference = "PurchasesAndVendorsPreferences/DaysBillsAreDue";
    return b;
  }();
  return k;
}

TxnKind& VendorCreditKind() {
  static TxnKind k = [] {
    return VendorTxn("VendorCredit", {"VendorRef", "TxnDate", "CreditAmount", "RefNumber", "Memo"}, "CreditAmount", -1);
  }();
  return k;
}

// An order to a vendor: it owes nothing and moves no balance; each line counts what has been
// received of it.
TxnKind& PurchaseOrderKind() {
  static TxnKind k = [] {
    TxnKind o = NewTxnKind("PurchaseOrder",
                           {"VendorRef", "ClassRef", "ShipToEntityRef", "TxnDate", "RefNumber", "VendorAddress",
                            "ShipAddress", "TermsRef", "DueDate", "ExpectedDate", "ShipMethodRef", "FOB", "TotalAmount",
                            "Memo", "VendorMsg", "IsToBePrinted", "PurchaseOrderLineRet", "PurchaseOrderLineGroupRet"});
    o.head.references = {kVendor,
                         kTerms,
                         {"ClassRef", {"Class"}, "Class"},
                         {"ShipToEntityRef", {"Customer", "Vendor", "Employee", "OtherName"}, "Entity"},
                         {"ShipMethodRef", {"ShipMethod"}, "ShipMethod"}};
    o.head.defaults = {{"IsToBePrinted", "false"}};
    o.purchase = true;
    o.line.kind = "PurchaseOrderLine";
    o.line.word = "PurchaseOrder";
    o.line.recordOrder = {"TxnLineID",       "ItemRef",  "Desc",   "Quantity",    "Rate",
                          "RatePercent",     "ClassRef", "Amount", "CustomerRef", "ServiceDate",
                          "ReceivedQuantity"};
    o.line.references = {{"ItemRef", ItemKindNames(), "Item"},
                         {"ClassRef", {"Class"}, "Class"},
                         {"CustomerRef", {"Customer"}, "Customer"}};
    o.group.kind = "PurchaseOrderLineGroup";
    o.group.word = "PurchaseOrder";
    o.group.recordOrder = {"TxnLineID",           "ItemGroupRef", "Desc",        "Quantity",
                           "IsPrintItemsInGroup", "TotalAmount",  "ServiceDate", "PurchaseOrderLineRet"};
    o.group.references = {{"ItemGroupRef", {"ItemGroup"}, "ItemGroup"}};
    o.entityElements = {"VendorRef"};
    o.writeTotals = [](const TxnTotals& t, pugi::xml_node record, CompanyStore&) {
      const TxnKind& kind = PurchaseOrderKind();
      SetText(record, kind.head, "TotalAmount", AmountText(t.subtotal));
      // Nothing of a new line has been received yet.
      auto received = [&](pugi::xml_node line) {
        if (!line.child("ReceivedQuantity")) SetText(line, kind.line, "ReceivedQuantity", "0");
      };
      for (pugi::xml_node line : record.children("PurchaseOrderLineRet")) received(line);
      for (pugi::xml_node group : record.children("PurchaseOrderLineGroupRet"))
        for (pugi::xml_node line : group.children("PurchaseOrderLineRet")) received(line);
    };
    return o;
  }();
  return k;
}

}  // namespace

void AddPurchaseKinds(RequestDispatcher& table) {
  RegisterTxnKind(table, BillKind());
  RegisterTxnKind(table, VendorCreditKind());
  RegisterTxnKind(table, PurchaseOrderKind());
}

}  // namespace brindlet::simulator

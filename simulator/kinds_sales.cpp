// Sales transactions: invoices (owed by the customer until paid) and estimates (quotes that
// owe nothing). Both take their terms, sales tax item and tax code from the customer when the
// request leaves them out, and the package works out their subtotal and sales tax.
#include <cstdlib>

#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

namespace {

const std::vector<std::string> kTxnHead = {"TxnID", "TimeCreated", "TimeModified", "EditSequence", "TxnNumber"};

std::vector<std::string> Order(const std::vector<std::string>& head, std::vector<std::string> own) {
  std::vector<std::string> out = head;
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

const std::vector<ListReference> kHeadReferences = {
    {"CustomerRef", {"Customer"}, "Customer"},
    {"ClassRef", {"Class"}, "Class"},
    {"ARAccountRef", {"Account"}, "Account"},
    {"TermsRef", {"StandardTerms", "DateDrivenTerms"}, "Terms"},
    {"SalesRepRef", {"SalesRep"}, "SalesRep"},
    {"ShipMethodRef", {"ShipMethod"}, "ShipMethod"},
    {"ItemSalesTaxRef", {"ItemSalesTax", "ItemSalesTaxGroup"}, "ItemSalesTax"},
    {"CustomerMsgRef", {"CustomerMsg"}, "CustomerMsg"},
    {"CustomerSalesTaxCodeRef", {"SalesTaxCode"}, "SalesTaxCode"},
};

// A sales transaction of the kind word `kind`: its lines are `<kind>Line` and its line
// groups `<kind>LineGroup`, each element of either in the order given.
TxnKind Sales(const std::string& kind, std::vector<std::string> head, std::vector<std::string> line,
              std::vector<std::string> group) {
  TxnKind k;
  k.head.kind = kind;
  k.head.word = kind;
  k.head.queryRq = kind + "QueryRq";
  k.head.addRq = kind + "AddRq";
  k.head.add = kind + "Add";
  k.head.delType = kind;
  k.head.recordOrder = Order(kTxnHead, std::move(head));
  k.head.recordOrder.insert(k.head.recordOrder.end(), {kind + "LineRet", kind + "LineGroupRet"});
  k.head.references = kHeadReferences;
  k.line.kind = kind + "Line";
  k.line.word = kind;
  k.line.recordOrder = Order({"TxnLineID"}, std::move(line));
  k.line.references = {{"ItemRef", ItemKindNames(), "Item"}, {"ClassRef", {"Class"}, "Class"},
                       {"SalesTaxCodeRef", {"SalesTaxCode"}, "SalesTaxCode"}};
  k.group.kind = kind + "LineGroup";
  k.group.word = kind;
  k.group.recordOrder = Order({"TxnLineID"}, std::move(group));
  k.group.recordOrder.push_back(kind + "LineRet");
  k.group.references = {{"ItemGroupRef", {"ItemGroup"}, "ItemGroup"}};
  k.fromCustomer = {{"TermsRef", "TermsRef"},
                    {"SalesRepRef", "SalesRepRef"},
                    {"ItemSalesTaxRef", "ItemSalesTaxRef"},
                    {"CustomerSalesTaxCodeRef", "SalesTaxCodeRef"}};
  return k;
}

void WriteSalesTax(const TxnTotals& t, pugi::xml_node record, const ListKind& head) {
  SetText(record, head, "Subtotal", AmountText(t.subtotal));
  SetText(record, head, "SalesTaxPercentage", PriceText(FixedText(t.taxRate)));
  SetText(record, head, "SalesTaxTotal", AmountText(t.salesTax));
}

// The receivables account an invoice is owed on when its request names none.
void DefaultReceivables(const ListKind& head, pugi::xml_node record, CompanyStore& company) {
  if (record.child("ARAccountRef")) return;
  for (pugi::xml_node a = company.First("Account"); a; a = a.next_sibling()) {
    if (std::string_view(a.child_value("AccountType")) != "AccountsReceivable") continue;
    SetReference(record, head, "ARAccountRef", a.child_value("ListID"), NameOf(a));
    return;
  }
}

// What is owed: the lines and their tax, less what payments and credits have paid; terms with
// an early-payment discount suggest it, counted from the invoice's date.
void WriteInvoiceTotals(const TxnKind& kind, const TxnTotals& t, pugi::xml_node record, CompanyStore& company) {
  WriteSalesTax(t, record, kind.head);
  const int64_t applied = AmountOf(record.child_value("AppliedAmount"));
  SetText(record, kind.head, "AppliedAmount", AmountText(applied));
  SetText(record, kind.head, "BalanceRemaining", AmountText(t.subtotal + t.salesTax + applied));
  pugi::xml_node terms = company.FindByListID("StandardTerms", record.child("TermsRef").child_value("ListID"));
  const int64_t percent = terms ? AmountOf(terms.child_value("DiscountPct")) : 0;
  if (percent == 0) return;
  const int64_t total = t.subtotal + t.salesTax;
  SetText(record, kind.head, "SuggestedDiscountAmount",
          AmountText(static_cast<int64_t>(static_cast<__int128>(total) * percent / 1000000)));
  SetText(record, kind.head, "SuggestedDiscountDate",
          DayText(DayOf(record.child_value("TxnDate")) + WholeNumberOf(terms.child_value("StdDiscountDays"))));
}

TxnKind& InvoiceKind() {
  static TxnKind k = [] {
    TxnKind i = Sales(
        "Invoice",
        {"CustomerRef", "ClassRef", "ARAccountRef", "TxnDate", "RefNumber", "BillAddress", "ShipAddress", "IsPending",
         "IsFinanceCharge", "PONumber", "TermsRef", "DueDate", "SalesRepRef", "FOB", "ShipDate", "ShipMethodRef",
         "Subtotal", "ItemSalesTaxRef", "SalesTaxPercentage", "SalesTaxTotal", "AppliedAmount", "BalanceRemaining",
         "Memo", "CustomerMsgRef", "IsToBePrinted", "CustomerSalesTaxCodeRef", "SuggestedDiscountAmount",
         "SuggestedDiscountDate", "LinkedTxn"},
        {"ItemRef", "Desc", "Quantity", "Rate", "RatePercent", "ClassRef", "Amount", "ServiceDate", "SalesTaxCodeRef"},
        {"ItemGroupRef", "Desc", "Quantity", "IsPrintItemsInGroup", "TotalAmount", "ServiceDate"});
    i.head.defaults = {{"IsPending", "false"}, {"IsFinanceCharge", "false"}, {"IsToBePrinted", "false"}};
    i.voidType = "Invoice";
    i.paidStatus = true;
    i.owedByCustomer = true;
    i.accountElements = {"ARAccountRef"};
    i.complete = [](pugi::xml_node record, CompanyStore& company) {
      DefaultReceivables(InvoiceKind().head, record, company);
    };
    i.writeTotals = [](const TxnTotals& t, pugi::xml_node record, CompanyStore& company) {
      WriteInvoiceTotals(InvoiceKind(), t, record, company);
    };
    return i;
  }();
  return k;
}

TxnKind& EstimateKind() {
  static TxnKind k = [] {
    TxnKind e = Sales("Estimate",
                      {"CustomerRef", "ClassRef", "TxnDate", "RefNumber", "BillAddress", "PONumber", "TermsRef",
                       "DueDate", "SalesRepRef", "FOB", "Subtotal", "ItemSalesTaxRef", "SalesTaxPercentage",
                       "SalesTaxTotal", "TotalAmount", "Memo", "CustomerMsgRef", "CustomerSalesTaxCodeRef"},
                      {"ItemRef", "Desc", "Quantity", "Rate", "RatePercent", "ClassRef", "Amount", "SalesTaxCodeRef",
                       "MarkupRate", "MarkupRatePercent"},
                      {"ItemGroupRef", "Desc", "Quantity", "IsPrintItemsInGroup", "TotalAmount"});
    e.writeTotals = [](const TxnTotals& t, pugi::xml_node record, CompanyStore&) {
      WriteSalesTax(t, record, EstimateKind().head);
      SetText(record, EstimateKind().head, "TotalAmount", AmountText(t.subtotal + t.salesTax));
    };
    return e;
  }();
  return k;
}

}  // namespace

void AddSalesKinds(RequestDispatcher& table) {
  RegisterTxnKind(table, InvoiceKind());
  RegisterTxnKind(table, EstimateKind());
}

}  // namespace brindlet::simulator

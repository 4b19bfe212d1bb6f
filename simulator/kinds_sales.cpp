// Sales transactions: invoices (owed by the customer until paid), estimates (quotes that
// owe nothing), sales receipts (paid at once) and credit memos (credits the customer holds).
// They take their sales tax item and tax code (invoices and estimates their terms too) from the
// customer when the request leaves them out, and the package works out their subtotal and
// sales tax. A taxable sale or estimate whose customer has no tax item either takes the company's
// default one. All but the estimates post to the books.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "simulator/ledger.h"
#include "simulator/record_edit.h"
#include "simulator/txn_kinds.h"

namespace brindlet::simulator {

namespace {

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
    {"PaymentMethodRef", {"PaymentMethod"}, "PaymentMethod"},
    {"DepositToAccountRef", {"Account"}, "Account"},
};

// The lines of invoices, sales receipts and credit memos, and their groups.
const std::vector<std::string> kSalesLine = {"ItemRef",  "Desc",   "Quantity",    "Rate",           "RatePercent",
                                             "ClassRef", "Amount", "ServiceDate", "SalesTaxCodeRef"};
const std::vector<std::string> kSalesGroup = {"ItemGroupRef", "Desc",       "Quantity", "IsPrintItemsInGroup",
                                              "TotalAmount",  "ServiceDate"};

// A taxable sale that names no sales tax item, itself or through its customer, is taxed by the
// company's default one.
void DefaultTaxItem(const ListKind& head, pugi::xml_node record, CompanyStore& company) {
  if (record.child("ItemSalesTaxRef") || !SaleIsTaxable(company, record)) return;
  pugi::xml_node preferred =
      company.First("Preferences").first_element_by_path("SalesTaxPreferences/DefaultItemSalesTaxRef");
  if (preferred) CopyFrom(record, head, "ItemSalesTaxRef", preferred);
}

// A sales transaction of the kind word `kind`: its lines are `<kind>Line` and its line
// groups `<kind>LineGroup`, each element of either in the order given.
TxnKind Sales(const std::string& kind, std::vector<std::string> head, std::vector<std::string> line,
              std::vector<std::string> group) {
  TxnKind k = NewTxnKind(kind, std::move(head));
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
  k.complete = [](const TxnKind& kind, pugi::xml_node record, CompanyStore& company) {
    DefaultTaxItem(kind.head, record, company);
  };
  return k;
}

void WriteSalesTax(const TxnTotals& t, pugi::xml_node record, const ListKind& head) {
  SetText(record, head, "Subtotal", AmountText(t.subtotal));
  SetText(record, head, "SalesTaxPercentage", PriceText(FixedText(t.taxRate)));
  SetText(record, head, "SalesTaxTotal", AmountText(t.salesTax));
}

// The sales tax and the total of a transaction that is paid or credited as a whole.
void WriteSalesTotals(const TxnTotals& t, pugi::xml_node record, const ListKind& head) {
  WriteSalesTax(t, record, head);
  SetText(record, head, "TotalAmount", AmountText(t.subtotal + t.salesTax));
}

// What is owed: the lines and their tax, less what payments and credits have paid; terms with
// an early-payment discount, standard or date-driven, suggest their share of the lines less what
// was applied (not of the tax), up to the last day they give from the invoice's date.
void WriteInvoiceTotals(const TxnKind& kind, const TxnTotals& t, pugi::xml_node record, CompanyStore& company) {
  WriteSalesTax(t, record, kind.head);
  const int64_t applied = AmountOf(record.child_value("AppliedAmount"));
  SetText(record, kind.head, "AppliedAmount", AmountText(applied));
  SetText(record, kind.head, "BalanceRemaining", AmountText(t.subtotal + t.salesTax + applied));
  pugi::xml_node terms = TermsOf(company, record);
  const int64_t percent = terms ? AmountOf(terms.child_value("DiscountPct")) : 0;
  if (percent == 0) return;
  SetText(record, kind.head, "SuggestedDiscountAmount", AmountText(PercentOf(t.subtotal + applied, percent)));
  if (const auto until = TermsDiscountDate(terms, DayOf(record.child_value("TxnDate"))))
    SetText(record, kind.head, "SuggestedDiscountDate", DayText(*until));
}

// A sale credits its lines' income accounts and the sales tax it charges to the sales tax
// payable, and debits `counter` (receivables, or where the money went) with what it comes to; a
// credit memo (`direction` -1) turns every entry round.
void SalesJournal(const TxnKind& kind, pugi::xml_node record, Ledger& ledger, pugi::xml_node counter, int64_t total,
                  int direction) {
  EnterItemLines(ledger, record, kind.line.kind + "Ret", kind.group.kind + "Ret", false, -direction);
  ledger.Credit(SalesTaxPayable(ledger.Company()), direction * AmountOf(record.child_value("SalesTaxTotal")));
  ledger.Debit(counter, direction * total);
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
        kSalesLine, kSalesGroup);
    i.head.defaults = {{"IsPending", "false"}, {"IsFinanceCharge", "false"}, {"IsToBePrinted", "false"}};
    i.voidType = "Invoice";
    i.paidStatus = true;
    i.accountElements = {"ARAccountRef"};
    // The receivables account an invoice is owed on when its request names none, and what any
    // sale takes.
    i.complete = [sale = std::move(i.complete)](const TxnKind& kind, pugi::xml_node record, CompanyStore& company) {
      DefaultAccount(kind.head, record, company, "ARAccountRef", "AccountsReceivable");
      sale(kind, record, company);
    };
    i.writeTotals = [](const TxnTotals& t, pugi::xml_node record, CompanyStore& company) {
      WriteInvoiceTotals(InvoiceKind(), t, record, company);
    };
    // What the customer is charged stands on receivables, whatever payments take off it later.
    i.journal = [](const TxnKind& kind, pugi::xml_node record, Ledger& ledger) {
      const int64_t charged = AmountOf(record.child_value("Subtotal")) + AmountOf(record.child_value("SalesTaxTotal"));
      SalesJournal(kind, record, ledger, AccountOf(ledger.Company(), record.child("ARAccountRef")), charged, 1);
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
      WriteSalesTotals(t, record, EstimateKind().head);
    };
    return e;
  }();
  return k;
}

// Money taken with the sale: the total goes into the account the receipt deposits to.
TxnKind& SalesReceiptKind() {
  static TxnKind k = [] {
    TxnKind r = Sales("SalesReceipt",
                      {"CustomerRef", "ClassRef", "TxnDate", "RefNumber", "BillAddress", "ShipAddress", "IsPending",
                       "CheckNumber", "PaymentMethodRef", "DueDate", "SalesRepRef", "ShipDate", "ShipMethodRef", "FOB",
                       "Subtotal", "ItemSalesTaxRef", "SalesTaxPercentage", "SalesTaxTotal", "TotalAmount", "Memo",
                       "CustomerMsgRef", "IsToBePrinted", "CustomerSalesTaxCodeRef", "DepositToAccountRef"},
                      kSalesLine, kSalesGroup);
    r.head.defaults = {{"IsPending", "false"}, {"IsToBePrinted", "false"}};
    r.fromCustomer = {{"SalesRepRef", "SalesRepRef"},
                      {"ItemSalesTaxRef", "ItemSalesTaxRef"},
                      {"CustomerSalesTaxCodeRef", "SalesTaxCodeRef"}};
    r.voidType = "SalesReceipt";
    r.accountElements = {"DepositToAccountRef"};
    r.writeTotals = [](const TxnTotals& t, pugi::xml_node record, CompanyStore&) {
      WriteSalesTotals(t, record, SalesReceiptKind().head);
    };
    r.journal = [](const TxnKind& kind, pugi::xml_node record, Ledger& ledger) {
      SalesJournal(kind, record, ledger, DepositAccount(ledger.Company(), record.child("DepositToAccountRef")),
                   AmountOf(record.child_value("TotalAmount")), 1);
    };
    return r;
  }();
  return k;
}

// A credit the customer may take against its invoices: payments apply what is left of it
// (CreditRemaining, which the package keeps without answering it).
TxnKind& CreditMemoKind() {
  static TxnKind k = [] {
    TxnKind c = Sales("CreditMemo",
                      {"CustomerRef", "ClassRef", "ARAccountRef", "TxnDate", "RefNumber", "BillAddress", "ShipAddress",
                       "IsPending", "PONumber", "TermsRef", "DueDate", "SalesRepRef", "FOB", "ShipDate",
                       "ShipMethodRef", "Subtotal", "ItemSalesTaxRef", "SalesTaxPercentage", "SalesTaxTotal",
                       "TotalAmount", "Memo", "CustomerMsgRef", "IsToBePrinted", "CustomerSalesTaxCodeRef",
                       "LinkedTxn"},
                      kSalesLine, kSalesGroup);
    c.head.hidden = {"CreditRemaining"};
    c.head.defaults = {{"IsPending", "false"}, {"IsToBePrinted", "false"}};
    c.voidType = "CreditMemo";
    c.accountElements = {"ARAccountRef"};
    c.complete = [sale = std::move(c.complete)](const TxnKind& kind, pugi::xml_node record, CompanyStore& company) {
      DefaultAccount(kind.head, record, company, "ARAccountRef", "AccountsReceivable");
      sale(kind, record, company);
    };
    // What payments have taken of the credit stays taken; a void takes the rest away.
    c.writeTotals = [](const TxnTotals& t, pugi::xml_node record, CompanyStore&) {
      const ListKind& head = CreditMemoKind().head;
      const int64_t used = record.child("CreditRemaining") ? AmountOf(record.child_value("TotalAmount")) -
                                                                 AmountOf(record.child_value("CreditRemaining"))
                                                           : 0;
      WriteSalesTotals(t, record, head);
      const int64_t total = AmountOf(record.child_value("TotalAmount"));
      SetText(record, head, "CreditRemaining", AmountText(std::max<int64_t>(total - used, 0)));
    };
    c.journal = [](const TxnKind& kind, pugi::xml_node record, Ledger& ledger) {
      SalesJournal(kind, record, ledger, AccountOf(ledger.Company(), record.child("ARAccountRef")),
                   AmountOf(record.child_value("TotalAmount")), -1);
    };
    return c;
  }();
  return k;
}

}  // namespace

void AddSalesKinds(RequestDispatcher& table) {
  RegisterTxnKind(table, InvoiceKind());
  RegisterTxnKind(table, EstimateKind());
  RegisterTxnKind(table, SalesReceiptKind());
  RegisterTxnKind(table, CreditMemoKind());
}

}  // namespace brindlet::simulator

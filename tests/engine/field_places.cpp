// The kinds and the deliberate gaps of field_places.h.
#include "tests/engine/field_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/items/item_blocks.h"
#include "brindlet/items/item_discount.h"
#include "brindlet/items/item_group.h"
#include "brindlet/items/item_group_lines.h"
#include "brindlet/items/item_inventory.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/items/item_payment.h"
#include "brindlet/items/item_record.h"
#include "brindlet/items/item_sales_tax.h"
#include "brindlet/items/item_sales_tax_group.h"
#include "brindlet/items/item_service.h"
#include "brindlet/items/item_subtotal.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/lists/classification/customer_message.h"
#include "brindlet/lists/classification/customer_type.h"
#include "brindlet/lists/classification/job_type.h"
#include "brindlet/lists/classification/payroll_item_wage.h"
#include "brindlet/lists/classification/sales_rep.h"
#include "brindlet/lists/classification/to_do.h"
#include "brindlet/lists/classification/vendor_type.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/lists/terms/date_driven_term.h"
#include "brindlet/lists/terms/standard_term.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/transactions/banking/bank_txn.h"
#include "brindlet/transactions/journal/journal_entry.h"
#include "brindlet/transactions/lines/detail/line_access.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/lines/txn_detail_line.h"
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/lines/txn_payment_line.h"
#include "brindlet/transactions/payments/receive_payment.h"
#include "brindlet/transactions/purchases/bill.h"
#include "brindlet/transactions/purchases/purchase_order.h"
#include "brindlet/transactions/purchases/vendor_credit.h"
#include "brindlet/transactions/sales/credit_memo.h"
#include "brindlet/transactions/sales/estimate.h"
#include "brindlet/transactions/sales/invoice.h"
#include "brindlet/transactions/sales/sales_receipt.h"
#include "brindlet/transactions/time/time_tracking.h"
#include "simulator/txn_kinds.h"

namespace brindlet::testing {
namespace {

// Builds the StandIn for a list kind. The name labels messages, and the file says where to edit.
// The lookup runs only when a check calls find, so shapes registered by
// RequestDispatcher::Standard at the start of ExpectOnlyDeliberateGaps are found. The lambda holds
// the string_view, so the text it views must outlive the StandIn; every call here passes a
// literal.
StandIn ListShape(std::string_view kind, std::string_view file) {
  // A null result reaches FindGaps, which records a failure naming the shape and the file and
  // skips that StandIn for the field.
  return {kind, file, [kind] { return sim::FindListKind(std::string(kind)); }};
}
// The same for a transaction's head. The word finds the transaction kind, and its head shape is
// where head fields are looked for.
StandIn TxnHead(std::string_view word, std::string_view file) {
  return {word, file, [word]() -> const sim::ListKind* {
            // With no transaction kind by that word, the lookup answers null rather than taking a
            // member's address from a null pointer.
            const sim::TxnKind* k = sim::FindTxnKind(std::string(word));
            return k ? &k->head : nullptr;
          }};
}
// A transaction's line shape. The label and the lookup word differ, as with "Invoice line" against
// "Invoice", so messages tell the line apart from the head of the same kind.
StandIn TxnLine(std::string_view shape, std::string_view word, std::string_view file) {
  return {shape, file, [word]() -> const sim::ListKind* {
            const sim::TxnKind* k = sim::FindTxnKind(std::string(word));
            return k ? &k->line : nullptr;
          }};
}
// A plain line of a transaction kind, by the element the package answers it in.
StandIn PlainLine(std::string_view shape, std::string_view word, std::string_view answered, std::string_view file) {
  return {shape, file, [word, answered]() -> const sim::ListKind* {
            const sim::TxnKind* k = sim::FindTxnKind(std::string(word));
            if (!k) return nullptr;
            // Answers the first plain line whose answered element matches, such as ExpenseLineRet
            // on a Bill. A kind without one gives null, which is reported like a missing shape.
            for (const sim::PlainLine& p : k->plainLines)
              if (p.answered == answered) return &p.shape;
            return nullptr;
          }};
}

// An item line writes the elements of its owner's family: those of one owner of each family.
std::vector<WriteLists> ItemLineFamilies() {
  // Each entry is named txnItemLine(Owner). These names, not the row name txnItemLine, are what
  // FindWriteGaps reports and what DeliberateGaps entries for the add and image places list. Add
  // steps come from ItemLineSteps with false and image steps with true. The modify list is null,
  // so FindWriteGaps checks no modify body for item lines.
  std::vector<WriteLists> out;
  // Four owners stand for the families. Bill stands for the purchase family, whose line shape the
  // Kinds comment says bills, vendor credits, checks and card records share.
  for (auto [owner, word] : {std::pair{qoObjectTypeBill, "Bill"}, std::pair{qoObjectTypePurchaseOrder, "PurchaseOrder"},
                             std::pair{qoObjectTypeInvoice, "Invoice"}, std::pair{qoObjectTypeEstimate, "Estimate"}})
    out.push_back({"txnItemLine(" + std::string(word) + ")", &detail::LineAccess::ItemLineSteps(owner, false),
                   nullptr, &detail::LineAccess::ItemLineSteps(owner, true)});
  // The vector holds one entry per owner listed above, in that order, which is the order their
  // gaps are reported in.
  return out;
}

// Paths that appear only in messages, telling a maintainer where to add a missing member or
// element. Nothing here opens them, and several rows share each one.
constexpr std::string_view kEntities = "brindlet/lists/entities/entities_type_info.cpp";
constexpr std::string_view kClassification = "brindlet/lists/classification/classification_type_info.cpp";
// The simulator files, named in StandIn messages as the place to add an element the shape lacks.
constexpr std::string_view kSimEntities = "simulator/kinds_entities.cpp";
constexpr std::string_view kSimAccounts = "simulator/kinds_accounts.cpp";
constexpr std::string_view kSimClassification = "simulator/kinds_classification.cpp";
constexpr std::string_view kSimItems = "simulator/kinds_items.cpp";
constexpr std::string_view kSimSales = "simulator/kinds_sales.cpp";
constexpr std::string_view kSimPurchases = "simulator/kinds_purchases.cpp";
constexpr std::string_view kSimBanking = "simulator/kinds_banking.cpp";
constexpr std::string_view kSimPayments = "simulator/kinds_payments.cpp";
// The sales rows split between two member files: invoices and estimates use this one, and sales
// receipts and credit memos use kSalesKindsTypeInfo.
constexpr std::string_view kSalesTypeInfo = "brindlet/transactions/sales/sales_type_info.cpp";
constexpr std::string_view kSalesKindsTypeInfo = "brindlet/transactions/sales/sales_kinds_type_info.cpp";
constexpr std::string_view kPurchaseTypeInfo = "brindlet/transactions/purchases/purchase_type_info.cpp";
constexpr std::string_view kBankingTypeInfo = "brindlet/transactions/banking/banking_type_info.cpp";

// Together with the next overload, lets KindOf take a Kind() that answers either a RecordKind or
// an ItemKind.
const RecordKind& AsRecordKind(const RecordKind& kind) { return kind; }
// For an item kind the fields live in its record part, so both checks read an item's fields like
// any other kind's.
const RecordKind& AsRecordKind(const ItemKind& kind) { return kind.record; }

// Wraps T::Kind() in a function, so building the rows calls no kind's Kind(). Each one is called
// only when a check asks for row.kind().
template <class T>
std::function<const RecordKind&()> KindOf() {
  return []() -> const RecordKind& { return AsRecordKind(T::Kind()); };
}

}  // namespace

// Each row gives, in order: the kind's name, its kind, the file of its field table, its class
// name, the file of its member list, the StandIn shapes, the export tables, the Add members whose
// arguments make a field settable, and, for txnItemLine, the function giving its write lists.
// FindGaps and FindWriteGaps read every row on every run.
const std::vector<KindRow>& Kinds() {
  // Built on the first call and kept after that. Seven rows name no StandIn shape, so only their
  // members, export columns and write lists are checked; txnDetailLine names no export table
  // either. Five rows name no Add member: PayrollItemWage, the two item blocks, txnPaymentLine and
  // txnLinkedTransaction. For those, only a set rule, a type or a put can make a field settable.
  static const std::vector<KindRow> rows = {
      // Named parties.
      {"Customer", KindOf<Customer>(), "brindlet/lists/entities/customer_fields.def", "Customer", kEntities,
       {ListShape("Customer", kSimEntities)}, {"Customer"}, "Customers.Add"},
      {"Vendor", KindOf<Vendor>(), "brindlet/lists/entities/vendor_fields.def", "Vendor", kEntities,
       {ListShape("Vendor", kSimEntities)}, {"Vendor"}, "Vendors.Add"},
      {"Employee", KindOf<Employee>(), "brindlet/lists/entities/employee_fields.def", "Employee", kEntities,
       {ListShape("Employee", kSimEntities)}, {"Employee"}, "Employees.Add"},
      {"OtherName", KindOf<OtherName>(), "brindlet/lists/entities/other_name_fields.def", "OtherName", kEntities,
       {ListShape("OtherName", kSimEntities)}, {"OtherName"}, "OtherNames.Add"},
      // Accounts, terms, codes and methods.
      {"Account", KindOf<Account>(), "brindlet/lists/accounts/account_fields.def", "Account",
       "brindlet/lists/accounts/accounts_type_info.cpp", {ListShape("Account", kSimAccounts)}, {"Account"},
       "Accounts.Add"},
      {"StandardTerm", KindOf<StandardTerm>(), "brindlet/lists/terms/standard_term_fields.def", "StandardTerm",
       "brindlet/lists/terms/terms_type_info.cpp", {ListShape("StandardTerms", kSimAccounts)}, {"StandardTerms"},
       "Terms.AddStandard"},
      {"DateDrivenTerm", KindOf<DateDrivenTerm>(), "brindlet/lists/terms/date_driven_term_fields.def",
       "DateDrivenTerm", "brindlet/lists/terms/terms_type_info.cpp", {ListShape("DateDrivenTerms", kSimAccounts)},
       {"DateDrivenTerms"}, "Terms.AddDateDriven"},
      {"SalesTaxCode", KindOf<SalesTaxCode>(), "brindlet/lists/sales_tax_codes/sales_tax_code_fields.def",
       "SalesTaxCode", "brindlet/lists/sales_tax_codes/sales_tax_codes_type_info.cpp",
       {ListShape("SalesTaxCode", kSimAccounts)}, {"SalesTaxCode"}, "SalesTaxCodes.Add"},
      {"ShipMethod", KindOf<ShipMethod>(), "brindlet/lists/methods/ship_method.cpp", "ShipMethod",
       "brindlet/lists/methods/methods_type_info.cpp", {ListShape("ShipMethod", kSimAccounts)}, {"ShipMethod"},
       "ShipMethods.Add"},
      {"PaymentMethod", KindOf<PaymentMethod>(), "brindlet/lists/methods/payment_method.cpp", "PaymentMethod",
       "brindlet/lists/methods/methods_type_info.cpp", {ListShape("PaymentMethod", kSimAccounts)},
       {"PaymentMethod"}, "PaymentMethods.Add"},
      // Classification lists.
      {"Class", KindOf<Class>(), "brindlet/lists/classification/class_record_fields.def", "Class", kClassification,
       {ListShape("Class", kSimClassification)}, {"Class"}, "Classes.Add"},
      {"CustomerType", KindOf<CustomerType>(), "brindlet/lists/classification/customer_type.cpp", "CustomerType",
       kClassification, {ListShape("CustomerType", kSimClassification)}, {"CustomerType"}, "CustomerTypes.Add"},
      {"JobType", KindOf<JobType>(), "brindlet/lists/classification/job_type.cpp", "JobType", kClassification,
       {ListShape("JobType", kSimClassification)}, {"JobType"}, "JobTypes.Add"},
      {"VendorType", KindOf<VendorType>(), "brindlet/lists/classification/vendor_type.cpp", "VendorType",
       kClassification, {ListShape("VendorType", kSimClassification)}, {"VendorType"}, "VendorTypes.Add"},
      {"CustomerMessage", KindOf<CustomerMessage>(), "brindlet/lists/classification/customer_message.cpp",
       "CustomerMessage", kClassification, {ListShape("CustomerMsg", kSimClassification)}, {"CustomerMsg"},
       "CustomerMessages.Add"},
      {"SalesRep", KindOf<SalesRep>(), "brindlet/lists/classification/sales_rep_fields.def", "SalesRep",
       kClassification, {ListShape("SalesRep", kSimClassification)}, {"SalesRep"}, "SalesReps.Add"},
      {"ToDo", KindOf<ToDo>(), "brindlet/lists/classification/to_do_fields.def", "ToDo", kClassification,
       {ListShape("ToDo", kSimClassification)}, {"ToDo"}, "ToDoList.Add"},
      {"PayrollItemWage", KindOf<PayrollItemWage>(), "brindlet/lists/classification/payroll_item_wage_fields.def",
       "PayrollItemWage", kClassification, {ListShape("PayrollItemWage", kSimClassification)}, {"PayrollItemWage"}},
      // Items, their blocks and a group's lines.
      {"ItemService", KindOf<ItemService>(), "brindlet/items/item_service_fields.def", "ItemService",
       "brindlet/items/item_service.cpp", {ListShape("ItemService", kSimItems)}, {"ItemService"},
       "Items.AddServiceWithSalesOrPurchase Items.AddServiceWithSalesAndPurchase"},
      {"ItemNonInventory", KindOf<ItemNonInventory>(), "brindlet/items/item_service_fields.def", "ItemNonInventory",
       "brindlet/items/item_service.cpp", {ListShape("ItemNonInventory", kSimItems)}, {"ItemNonInventory"},
       "Items.AddNonInventoryWithSalesOrPurchase Items.AddNonInventoryWithSalesAndPurchase"},
      {"ItemOtherCharge", KindOf<ItemOtherCharge>(), "brindlet/items/item_service_fields.def", "ItemOtherCharge",
       "brindlet/items/item_service.cpp", {ListShape("ItemOtherCharge", kSimItems)}, {"ItemOtherCharge"},
       "Items.AddOtherChargeWithSalesOrPurchase Items.AddOtherChargeWithSalesAndPurchase"},
      {"ItemInventory", KindOf<ItemInventory>(), "brindlet/items/item_inventory_fields.def", "ItemInventory",
       "brindlet/items/item_inventory.cpp", {ListShape("ItemInventory", kSimItems)}, {"ItemInventory"},
       "Items.AddInventory"},
      {"ItemSubtotal", KindOf<ItemSubtotal>(), "brindlet/items/item_subtotal_fields.def", "ItemSubtotal",
       "brindlet/items/item_subtotal.cpp", {ListShape("ItemSubtotal", kSimItems)}, {"ItemSubtotal"},
       "Items.AddSubTotal"},
      {"ItemGroup", KindOf<ItemGroup>(), "brindlet/items/item_group_fields.def", "ItemGroup",
       "brindlet/items/item_group.cpp", {ListShape("ItemGroup", kSimItems)}, {"ItemGroup"}, "Items.AddGroup"},
      {"ItemDiscount", KindOf<ItemDiscount>(), "brindlet/items/item_discount_fields.def", "ItemDiscount",
       "brindlet/items/item_discount.cpp", {ListShape("ItemDiscount", kSimItems)}, {"ItemDiscount"},
       "Items.AddDiscount"},
      {"ItemPayment", KindOf<ItemPayment>(), "brindlet/items/item_payment_fields.def", "ItemPayment",
       "brindlet/items/item_payment.cpp", {ListShape("ItemPayment", kSimItems)}, {"ItemPayment"}, "Items.AddPayment"},
      {"ItemSalesTax", KindOf<ItemSalesTax>(), "brindlet/items/item_sales_tax_fields.def", "ItemSalesTax",
       "brindlet/items/item_sales_tax.cpp", {ListShape("ItemSalesTax", kSimItems)}, {"ItemSalesTax"},
       "Items.AddSalesTax"},
      {"ItemSalesTaxGroup", KindOf<ItemSalesTaxGroup>(), "brindlet/items/item_sales_tax_group_fields.def",
       "ItemSalesTaxGroup", "brindlet/items/item_sales_tax_group.cpp", {ListShape("ItemSalesTaxGroup", kSimItems)},
       {"ItemSalesTaxGroup"}, "Items.AddSalesTaxGroup"},
      // The stand-in keeps a block and a group line inside its item's record as given.
      {"itemSalesOrPurchase", KindOf<itemSalesOrPurchase>(), "brindlet/items/item_block_fields.def",
       "itemSalesOrPurchase", "brindlet/items/item_blocks.cpp", {}, {"SalesOrPurchaseDetail"}},
      {"itemSalesAndPurchase", KindOf<itemSalesAndPurchase>(), "brindlet/items/item_block_fields.def",
       "itemSalesAndPurchase", "brindlet/items/item_blocks.cpp", {}, {"SalesAndPurchaseDetail"}},
      {"itemGroupLine", KindOf<itemGroupLine>(), "brindlet/items/item_group_line_fields.def", "itemGroupLine",
       "brindlet/items/item_group_lines.cpp", {}, {"ItemGroupLineDetail"}, "itemGroupLines.Add"},
      // Transactions.
      {"Invoice", KindOf<Invoice>(), "brindlet/transactions/sales/invoice_fields.def", "Invoice", kSalesTypeInfo,
       {TxnHead("Invoice", kSimSales)}, {"Invoice"}, "Invoices.Add"},
      {"Estimate", KindOf<Estimate>(), "brindlet/transactions/sales/estimate_fields.def", "Estimate",
       kSalesTypeInfo, {TxnHead("Estimate", kSimSales)}, {"Estimate"}, "Estimates.Add"},
      {"SalesReceipt", KindOf<SalesReceipt>(), "brindlet/transactions/sales/sales_receipt_fields.def",
       "SalesReceipt", kSalesKindsTypeInfo, {TxnHead("SalesReceipt", kSimSales)}, {"SalesReceipt"},
       "SalesReceipts.Add"},
      {"CreditMemo", KindOf<CreditMemo>(), "brindlet/transactions/sales/credit_memo_fields.def", "CreditMemo",
       kSalesKindsTypeInfo, {TxnHead("CreditMemo", kSimSales)}, {"CreditMemo"}, "CreditMemos.Add"},
      {"ReceivePayment", KindOf<ReceivePayment>(), "brindlet/transactions/payments/receive_payment_fields.def",
       "ReceivePayment", "brindlet/transactions/payments/payments_type_info.cpp",
       {TxnHead("ReceivePayment", kSimPayments)}, {"ReceivePayment"}, "ReceivePayments.Add"},
      {"Bill", KindOf<Bill>(), "brindlet/transactions/purchases/bill_fields.def", "Bill", kPurchaseTypeInfo,
       {TxnHead("Bill", kSimPurchases)}, {"Bill"}, "Bills.Add"},
      {"VendorCredit", KindOf<VendorCredit>(), "brindlet/transactions/purchases/vendor_txn_fields.def",
       "VendorCredit", kPurchaseTypeInfo, {TxnHead("VendorCredit", kSimPurchases)}, {"VendorCredit"},
       "VendorCredits.Add"},
      {"PurchaseOrder", KindOf<PurchaseOrder>(), "brindlet/transactions/purchases/purchase_order_fields.def",
       "PurchaseOrder", kPurchaseTypeInfo, {TxnHead("PurchaseOrder", kSimPurchases)}, {"PurchaseOrder"},
       "PurchaseOrders.Add"},
      {"Check", KindOf<Check>(), "brindlet/transactions/banking/bank_txn_fields.def", "Check", kBankingTypeInfo,
       {TxnHead("Check", kSimBanking)}, {"Check"}, "Checks.Add"},
      {"CreditCardCharge", KindOf<CreditCardCharge>(), "brindlet/transactions/banking/bank_txn_fields.def",
       "CreditCardCharge", kBankingTypeInfo, {TxnHead("CreditCardCharge", kSimBanking)}, {"CreditCardCharge"},
       "CreditCardCharges.Add"},
      {"CreditCardCredit", KindOf<CreditCardCredit>(), "brindlet/transactions/banking/bank_txn_fields.def",
       "CreditCardCredit", kBankingTypeInfo, {TxnHead("CreditCardCredit", kSimBanking)}, {"CreditCardCredit"},
       "CreditCardCredits.Add"},
      {"JournalEntry", KindOf<JournalEntry>(), "brindlet/transactions/journal/journal_entry_fields.def",
       "JournalEntry", "brindlet/transactions/journal/journal_type_info.cpp", {TxnHead("JournalEntry", kSimBanking)},
       {"JournalEntry"}, "JournalEntries.Add"},
      {"TimeTracking", KindOf<TimeTracking>(), "brindlet/transactions/time/time_tracking_fields.def",
       "TimeTracking", "brindlet/transactions/time/time_type_info.cpp", {TxnHead("TimeTracking", kSimBanking)},
       {"TimeTracking"}, "TimeTrackings.Add"},
      // Lines. Item lines take the elements of their owner's family; the purchase family's
      // shape is one for bills, vendor credits, checks and card records (WithPurchaseLines).
      {"txnItemLine", KindOf<txnItemLine>(), "brindlet/transactions/lines/item_line_fields.def", "txnItemLine",
       "brindlet/transactions/lines/item_line_type_info.cpp",
       {TxnLine("Invoice line", "Invoice", kSimSales), TxnLine("Estimate line", "Estimate", kSimSales),
        TxnLine("SalesReceipt line", "SalesReceipt", kSimSales), TxnLine("CreditMemo line", "CreditMemo", kSimSales),
        TxnLine("PurchaseOrder line", "PurchaseOrder", kSimPurchases), TxnLine("Bill line", "Bill", kSimPurchases)},
       {"InvoiceLineDetail", "EstimateLineDetail", "SalesReceiptLineDetail", "CreditMemoLineDetail",
        "PurchaseOrderLineDetail", "TxnItemLineDetail"},
       "txnItemLines.Add", ItemLineFamilies},
      {"txnExpenseLine", KindOf<txnExpenseLine>(), "brindlet/transactions/lines/txn_expense_line_fields.def",
       "txnExpenseLine", "brindlet/transactions/lines/txn_expense_line.cpp",
       {PlainLine("Bill expense line", "Bill", "ExpenseLineRet", kSimPurchases)}, {"TxnExpenseLineDetail"},
       "txnExpenseLines.Add"},
      {"JournalEntryLine", KindOf<JournalEntryLine>(), "brindlet/transactions/lines/journal_entry_line_fields.def",
       "JournalEntryLine", "brindlet/transactions/lines/journal_entry_line.cpp",
       {PlainLine("JournalEntry debit line", "JournalEntry", "JournalDebitLine", kSimBanking)},
       {"JournalDebitLineDetail", "JournalCreditLineDetail"}, "JournalEntryLines.Add"},
      // The stand-in keeps applications, payment lines, links and credits as it builds them.
      {"txnAppliedTo", KindOf<txnAppliedTo>(), "brindlet/transactions/lines/txn_applied_to_fields.def",
       "txnAppliedTo", "brindlet/transactions/lines/txn_applied_to.cpp", {}, {"AppliedToTxnDetail"},
       "txnAppliedTos.Add"},
      {"txnPaymentLine", KindOf<txnPaymentLine>(), "brindlet/transactions/lines/txn_payment_line_fields.def",
       "txnPaymentLine", "brindlet/transactions/lines/txn_payment_line.cpp", {}, {"TxnPaymentLineDetail"}},
      {"txnLinkedTransaction", KindOf<txnLinkedTransaction>(),
       "brindlet/transactions/lines/txn_linked_transaction_fields.def", "txnLinkedTransaction",
       "brindlet/transactions/lines/txn_linked_transaction.cpp", {}, {"LinkedTxnDetail"}},
      {"txnDetailLine", KindOf<txnDetailLine>(), "brindlet/transactions/lines/txn_detail_line_fields.def",
       "txnDetailLine", "brindlet/transactions/lines/txn_detail_line.cpp", {}, {}, "txnDetailLines.AddCredit"},
  };
  return rows;
}

// A linear search by row name. An unknown name records a failure and answers null, so the test
// goes on and the caller must not dereference the result.
const KindRow* KindRowNamed(std::string_view name) {
  for (const KindRow& row : Kinds())
    if (row.name == name) return &row;
  ADD_FAILURE() << "no kind " << name << " in Kinds()";
  return nullptr;
}

// Registry names carry a Brindlet prefix before the class name, as in Brindlet.Customer. When the
// class is absent, FindGaps and FindWriteGaps return no gaps for the row, so the failure added
// here is the only report of it.
const ClassInfo* ClassOf(const KindRow& row) {
  const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass("Brindlet." + std::string(row.className));
  if (!info) ADD_FAILURE() << row.name << ": no class " << row.className << " in the class registry";
  return info;
}

// The words match the enumerator names. The entry FindGaps suggests in its message, written with
// Place:: before the word, can then be pasted into DeliberateGaps as it stands.
const char* PlaceWord(Place p) {
  switch (p) {
    case Place::Get: return "Get";
    case Place::Put: return "Put";
    case Place::StandIn: return "StandIn";
    case Place::Export: return "Export";
    case Place::Add: return "Add";
    case Place::Modify: return "Modify";
    case Place::Image: return "Image";
  }
  // Reached only for a value outside the seven enumerators.
  return "?";
}

// Each entry gives the kinds as space-separated words, then the field, the place and a reason;
// only the first three decide what it excuses. Empty kinds excuse the field at that place in every
// kind, and such an entry is faulted only when it excused nothing at all. Item-line entries for
// the add, image and modify places name txnItemLine(Owner), as ItemLineFamilies does, while
// entries for the other places name txnItemLine.
const std::vector<Deliberate>& DeliberateGaps() {
  // Two entries with the same field and place can both excuse one gap. Each then records it, so
  // neither is reported as out of date.
  static const std::vector<Deliberate> gaps = {
      // Fields every list record or transaction holds.
      {"", "EditSequence", Place::Get,
       "the package's change counter, sent back in modify and delete requests; only TimeTracking publishes it"},
      {"", "TxnNumber", Place::Get, "the package's own number of a transaction, kept for saved files only"},
      {"", "FullNameAsRead", Place::Get,
       "the full name as the package answered it; FullName publishes the computed one"},
      {"", "StoredFullName", Place::Get,
       "the full name as the package answered it; FullName publishes the computed one"},
      // Named parties.
      {"Customer Vendor OtherName Employee", "Suffix", Place::Get,
       "read and saved, but the published interface has no such property"},
      {"Customer Vendor OtherName", "Mobile", Place::Get,
       "read and saved, but the published interface has no such property"},
      {"Customer Vendor OtherName", "Pager", Place::Get,
       "read and saved, but the published interface has no such property"},
      {"Customer Vendor Account", "OpeningBalance", Place::Export,
       "sent with a new record only: the package answers it as the balance"},
      {"Customer Vendor Account", "OpeningBalanceDate", Place::Export,
       "sent with a new record only: the package keeps no date of the opening balance"},
      {"Customer Vendor ToDo TimeTracking", "Notes", Place::Export, "the export writes a record's Notes nowhere"},
      {"Customer Vendor", "AppendNotes", Place::StandIn,
       "sent in requests only: the package adds the text to the notes and answers Notes"},
      {"Customer Vendor", "AppendNotes", Place::Export,
       "sent in requests only: the package adds the text to the notes and answers Notes"},
      // Accounts and the small lists.
      {"Account", "DetailAccountType", Place::Get, "kept from a response; no public member reads it"},
      {"Account", "DetailAccountType", Place::StandIn,
       "kept only when a package answers it; the library never sends or saves it"},
      {"Account", "DetailAccountType", Place::Export, "kept only when a package answers it; no column of the table"},
      {"DateDrivenTerm", "ListID", Place::Get, "the interface has no ListID: callers read it through qcListObject"},
      {"ShipMethod PaymentMethod", "Name", Place::Put, "the interface reads it only: callers give it to Add"},
      {"ShipMethod PaymentMethod", "IsActive", Place::Put, "the interface reads it only: callers give it to Add"},
      {"SalesRep", "Name", Place::Get,
       "a representative has no name of its own: the package files it under its entity's name"},
      {"ToDo", "Name", Place::Export, "a to-do note has no name: the package keeps one it never answers"},
      // Items.
      {"ItemService ItemNonInventory ItemOtherCharge", "Block", Place::Get,
       "published by its alternatives, SalesOrPurchase and SalesAndPurchase"},
      {"ItemInventory", "TotalValue", Place::Get, "no property: sent in the add body only"},
      {"ItemInventory", "InventoryDate", Place::Get, "no property: sent in the add body only"},
      {"ItemInventory", "TotalValue", Place::Export,
       "sent with a new item only: the package puts the opening value into the books, not into the item"},
      {"ItemInventory", "InventoryDate", Place::Export,
       "sent with a new item only: the package puts the opening value into the books, not into the item"},
      // Transactions: fields of a table several kinds share that one kind does not have.
      {"Estimate", "IsToBePrinted", Place::StandIn,
       "the package's estimate has no such element: only the library's saved image holds it"},
      {"Estimate", "IsToBePrinted", Place::Export,
       "the package's estimate has no such element: only the library's saved image holds it"},
      {"SalesReceipt", "PONumber", Place::Get,
       "a sales receipt has no PO number; the field comes with every sales kind"},
      {"SalesReceipt", "PONumber", Place::Put,
       "a sales receipt has no PO number; the field comes with every sales kind"},
      {"SalesReceipt", "PONumber", Place::StandIn,
       "a sales receipt has no PO number; the field comes with every sales kind"},
      {"SalesReceipt", "PONumber", Place::Export,
       "a sales receipt has no PO number; the field comes with every sales kind"},
      {"SalesReceipt", "Terms", Place::Get, "a sales receipt has no terms; the field comes with every sales kind"},
      {"SalesReceipt", "Terms", Place::StandIn, "a sales receipt has no terms; the field comes with every sales kind"},
      {"SalesReceipt", "Terms", Place::Export, "a sales receipt has no terms; the field comes with every sales kind"},
      {"CreditCardCharge CreditCardCredit", "Address", Place::StandIn,
       "a card record has no address; the field comes with every bank kind"},
      {"CreditCardCharge CreditCardCredit", "Address", Place::Export,
       "a card record has no address; the field comes with every bank kind"},
      {"CreditCardCharge CreditCardCredit", "IsToBePrinted", Place::Get,
       "a card record is never printed; the field comes with every bank kind"},
      {"CreditCardCharge CreditCardCredit", "IsToBePrinted", Place::Put,
       "a card record is never printed; the field comes with every bank kind"},
      {"ReceivePayment", "IsAutoApply", Place::Get, "the interface publishes a put only"},
      {"ReceivePayment", "IsAutoApply", Place::Export, "the package keeps it without answering it"},
      {"TimeTracking", "DurationText", Place::Get,
       "the duration as the package wrote it; Hours and Minutes publish it"},
      // Item lines: each owner family carries some of the line's elements (item_line_elements.cpp).
      {"txnItemLine", "QuantityEntered", Place::Get, "the line's own note of whether a quantity was given"},
      {"txnItemLine", "QuantityPerGroup", Place::Get, "a member line's quantity in one group, kept for scaling"},
      {"txnItemLine", "TxnLineID", Place::Get,
       "the package's identifier of a line, kept for a group's saved image only"},
      {"txnItemLine", "PrintItemsInGroup", Place::StandIn,
       "a group line's element: the stand-in keeps it with the line group's elements"},
      {"txnItemLine", "PrintItemsInGroup", Place::Export,
       "a group line's element: the export writes it into the line group tables"},
      {"txnItemLine", "ServiceDate", Place::StandIn, "estimate lines and purchase item lines carry no service date"},
      {"txnItemLine", "ServiceDate", Place::Export, "purchase item lines carry no service date"},
      {"txnItemLine", "ReceivedQuantity", Place::StandIn, "only a purchase order's lines count what was received"},
      {"txnItemLine", "ReceivedQuantity", Place::Export, "only a purchase order's lines count what was received"},
      {"txnItemLine", "Markup", Place::StandIn, "only estimate lines carry a markup"},
      {"txnItemLine", "Markup", Place::Export, "only estimate lines carry a markup"},
      {"txnItemLine", "Customer", Place::StandIn, "sales lines name no customer: the head's customer is theirs"},
      {"txnItemLine", "Customer", Place::Export, "sales lines name no customer: the head's customer is theirs"},
      {"txnItemLine", "SalesTaxCode", Place::StandIn, "purchase lines carry no sales tax code"},
      {"txnItemLine", "SalesTaxCode", Place::Export, "purchase lines carry no sales tax code"},
      // The write lists: what a kind's add body, modify body or record image leaves out.
      {"Customer Vendor", "AppendNotes", Place::Add,
       "read from an answer only: a new record has no notes to append to, its notes go as Notes"},
      {"Customer Vendor", "AppendNotes", Place::Image, "read from an answer only: the image saves the notes as Notes"},
      {"Customer Vendor", "OpeningBalance", Place::Image,
       "sent with a new record only: the package answers it as the balance, which the image keeps"},
      {"Customer Vendor", "OpeningBalanceDate", Place::Image,
       "sent with a new record only: the package keeps no date of the opening balance"},
      {"Customer", "PrintAs", Place::Add,
       "the customer's print name is saved, never sent: its add body names no PrintAs (the employee's does)"},
      {"Vendor", "Balance", Place::Add,
       "the package's vendor add takes no balance: a new vendor's balance is sent as its opening balance"},
      {"Employee", "SSN", Place::Image,
       "a saved file must not carry the number in the clear; the package never answers it"},
      {"Account", "LastCheckNumber", Place::Add,
       "the package's account add takes no check number: it reports the last one it wrote"},
      {"Estimate", "IsToBePrinted", Place::Add,
       "the package's estimate add has no such element: only the library's saved image holds it"},
      {"SalesReceipt", "PONumber", Place::Add,
       "a sales receipt has no PO number; the field comes with every sales kind"},
      {"SalesReceipt", "PONumber", Place::Image,
       "a sales receipt has no PO number; the field comes with every sales kind"},
      {"Check CreditCardCharge CreditCardCredit", "Amount", Place::Add,
       "the total of the lines: the package works it out from the lines it is sent"},
      {"CreditCardCharge CreditCardCredit", "Address", Place::Add,
       "a card record has no address; the field comes with every bank kind"},
      {"CreditCardCharge CreditCardCredit", "Address", Place::Image,
       "a card record has no address; the field comes with every bank kind"},
      {"txnItemLine(Bill) txnItemLine(Estimate)", "ServiceDate", Place::Add,
       "the package's estimate and purchase item lines carry no service date"},
      {"txnItemLine(Bill) txnItemLine(Estimate)", "ServiceDate", Place::Image,
       "the package's estimate and purchase item lines carry no service date"},
      {"txnItemLine(Bill) txnItemLine(PurchaseOrder) txnItemLine(Invoice)", "Markup", Place::Add,
       "only estimate lines carry a markup (the put refuses it elsewhere)"},
      {"txnItemLine(Bill) txnItemLine(PurchaseOrder) txnItemLine(Invoice)", "Markup", Place::Image,
       "only estimate lines carry a markup (the put refuses it elsewhere)"},
      {"txnItemLine(Invoice) txnItemLine(Estimate)", "Customer", Place::Add,
       "sales lines name no customer: the head's customer is theirs"},
      {"txnItemLine(Invoice) txnItemLine(Estimate)", "Customer", Place::Image,
       "sales lines name no customer: the head's customer is theirs"},
      {"txnItemLine(Bill) txnItemLine(PurchaseOrder)", "SalesTaxCode", Place::Add,
       "purchase lines carry no sales tax code"},
      {"txnItemLine(Bill) txnItemLine(PurchaseOrder)", "SalesTaxCode", Place::Image,
       "purchase lines carry no sales tax code"},
      {"txnAppliedTo", "TxnType", Place::Add,
       "describes the transaction paid as the package reports it: the add names that transaction by TxnID alone"},
      {"txnAppliedTo", "TxnDate", Place::Add,
       "describes the transaction paid as the package reports it: the add names that transaction by TxnID alone"},
      {"txnAppliedTo", "RefNumber", Place::Add,
       "describes the transaction paid as the package reports it: the add names that transaction by TxnID alone"},
      {"txnAppliedTo", "BalanceRemaining", Place::Add,
       "describes the transaction paid as the package reports it: the add names that transaction by TxnID alone"},
      {"txnPaymentLine", "TxnType", Place::Add,
       "a payment the package reports against a bill: never added, only saved"},
      {"txnPaymentLine", "TxnDate", Place::Add,
       "a payment the package reports against a bill: never added, only saved"},
      {"txnPaymentLine", "RefNumber", Place::Add,
       "a payment the package reports against a bill: never added, only saved"},
      {"txnPaymentLine", "TotalAmount", Place::Add,
       "a payment the package reports against a bill: never added, only saved"},
      {"txnPaymentLine", "AppliedAmount", Place::Add,
       "a payment the package reports against a bill: never added, only saved"},
      {"txnLinkedTransaction", "TxnID", Place::Add, "a link the package reports: never added, only saved"},
      {"txnLinkedTransaction", "Amount", Place::Add, "a link the package reports: never added, only saved"},
      // Settable fields without an element of their own.
      {"CreditCardCharge CreditCardCredit", "IsToBePrinted", Place::Add,
       "a card record is never printed; the field comes with every bank kind"},
      {"CreditCardCharge CreditCardCredit", "IsToBePrinted", Place::Image,
       "a card record is never printed; the field comes with every bank kind"},
      {"TimeTracking", "Hours", Place::Add, "sent with the minutes as the one Duration element"},
      {"TimeTracking", "Hours", Place::Image, "saved with the minutes as the one Duration element"},
      {"TimeTracking", "Minutes", Place::Add, "sent with the hours as the one Duration element"},
      {"TimeTracking", "Minutes", Place::Image, "saved with the hours as the one Duration element"},
      {"txnItemLine(Bill)", "CostIsPercent", Place::Add,
       "a bill's line is never priced in percent: the put refuses it, and so does an item priced so"},
      {"txnItemLine(Bill)", "CostIsPercent", Place::Image,
       "a bill's line is never priced in percent: the put refuses it, and so does an item priced so"},
      {"txnItemLine(PurchaseOrder)", "CostIsPercent", Place::Add,
       "the package's order line takes a rate only: an order line in percent fails validation, never sent"},
      {"txnItemLine(Bill) txnItemLine(PurchaseOrder) txnItemLine(Invoice)", "MarkupIsPercent", Place::Add,
       "only estimate lines carry a markup (the put refuses it elsewhere)"},
      {"txnItemLine(Bill) txnItemLine(PurchaseOrder) txnItemLine(Invoice)", "MarkupIsPercent", Place::Image,
       "only estimate lines carry a markup (the put refuses it elsewhere)"},
      {"JournalEntryLine", "IsDebit", Place::Add, "chooses the line's element: JournalDebitLine or JournalCreditLine"},
      {"JournalEntryLine", "IsDebit", Place::Image,
       "chooses the line's element: JournalDebitLine or JournalCreditLine"},
      {"txnDetailLine", "AsCredit", Place::Add, "marks a credit AddCredit made; nothing sends or reads it"},
      {"txnDetailLine", "AsCredit", Place::Image, "marks a credit AddCredit made; nothing saves or reads it"},
  };
  return gaps;
}

// Splits the text on single spaces. When no space is left, find answers npos, and min turns that
// into the end of the text.
std::vector<std::string_view> Words(std::string_view kinds) {
  std::vector<std::string_view> out;
  for (size_t at = 0; at < kinds.size();) {
    // A run of spaces gives empty pieces, which the next line skips. So "Customer  Vendor" still
    // gives two words, and an empty text gives none.
    const size_t end = std::min(kinds.find(' ', at), kinds.size());
    if (end > at) out.push_back(kinds.substr(at, end - at));
    // Stepping past the space can go beyond the end after the last word, and the loop test then
    // stops.
    at = end + 1;
  }
  return out;
}

// Field and place must match exactly. Then either the entry lists no kinds, or the gap's kind is
// one of its words. For example, the Suffix entry for Get excuses Customer.Suffix, but not Suffix
// at Export and not a Get gap on another field.
bool Excuses(const Deliberate& d, const Gap& g) {
  if (d.field != g.field || d.place != g.place) return false;
  const std::vector<std::string_view> kinds = Words(d.kinds);
  // The comparison is of whole words, so the word txnItemLine never excuses a gap reported as
  // txnItemLine(Bill).
  return kinds.empty() || std::find(kinds.begin(), kinds.end(), g.kind) != kinds.end();
}

// The elements a field is read from.
std::vector<std::string_view> ElementsOf(const RecordKind& kind, uint16_t field) {
  std::vector<std::string_view> out;
  for (const ElementDef& e : kind.elements)
    if (e.field == field && !e.element.empty()) out.push_back(e.element);
  return out;
}

// A member counts only when both its name and its kind match. Passing Put and PutRef together lets
// either form of setter satisfy the put check.
bool Publishes(const ClassInfo& info, std::string_view name, std::initializer_list<InvokeKind> kinds) {
  for (const MemberInfo& m : info.members)
    if (m.name == name && std::find(kinds.begin(), kinds.end(), m.kind) != kinds.end()) return true;
  return false;
}

// Each word has the form List.Member and is split at its first dot. The part before names the
// class, looked up with the Brindlet prefix, and the part after names a method on it. The
// parameter names of every such method are gathered with duplicates kept, so for a row with two
// Add members, like the service items, a field counts as settable if either member takes it.
std::vector<std::string> AddArguments(const KindRow& row) {
  std::vector<std::string> names;
  for (std::string_view add : Words(row.adds)) {
    const size_t dot = add.find('.');
    const ClassInfo* maker = ClassRegistry::Instance().FindLibraryClass("Brindlet." + std::string(add.substr(0, dot)));
    const MemberInfo* member = maker ? maker->Find(add.substr(dot + 1), InvokeKind::Method) : nullptr;
    // An unknown class or method records a failure, and only that word is skipped; the other words
    // still contribute their names.
    if (!member) {
      ADD_FAILURE() << row.name << ": no member " << add << " in the class registry";
      continue;
    }
    // Only the names are kept. Settable then compares a field's name with them by text, so a
    // parameter counts only when it is spelled exactly like the field.
    for (const ParamInfo& p : member->params) names.push_back(p.name);
  }
  return names;
}

// A field counts as settable on any of five grounds: a set rule other than None, an address type,
// a block or lines type, a published put, or an Add parameter bearing the field's name.
// FindWriteGaps asks the add body and the image only about such fields, so a field that cannot be
// set from outside is never required of them.
bool Settable(const FieldDef& def, const ClassInfo& info, const std::vector<std::string>& addArguments) {
  return def.set != SetRule::None || def.type == FieldType::Address || def.type == FieldType::Block ||
         def.type == FieldType::Lines || Publishes(info, def.name, {InvokeKind::Put, InvokeKind::PutRef}) ||
         std::find(addArguments.begin(), addArguments.end(), def.name) != addArguments.end();
}

// One that still takes a value once the package holds the record.
bool Modifiable(const FieldDef& def) {
  return def.set == SetRule::Modifiable || def.set == SetRule::IfChanged || def.set == SetRule::Free ||
         def.type == FieldType::Address;
}

}  // namespace brindlet::testing

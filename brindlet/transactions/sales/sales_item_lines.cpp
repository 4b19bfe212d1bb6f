// The sales records' use of their item lines.
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet::sales_lines {

Ref<brindlet::LineList> Make() { return std::make_shared<txnExpenseLines>(); }

void Read(brindlet::LineList& lines, const XmlNode& element, bool) { lines.AddFromDom(element); }

bool UsedByItem(const LineRecord& line) { return !line.RefName(txnExpenseLine::kAccount).empty(); }
bool UsedByItemOrDescription(const LineRecord& line) { return UsedByItem(line); }

Currency Total(brindlet::LineList& lines) { return lines.Sum(txnExpenseLine::kAmount); }
Currency TaxableTotal(const brindlet::LineList&) { return Currency(); }
void ShareCustomerTaxCode(brindlet::LineList&, const Ref<qcListObjectRef>&) {}
bool HoldTax(const brindlet::LineList&, const qcItemTax&) { return false; }

}  // namespace brindlet::sales_lines

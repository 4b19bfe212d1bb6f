#pragma once
// The line families' way to their lines' and lists' internal members from outside the family's
// own classes: the owning transactions read line elements into their lists, hand the item lines
// the customer's sales tax code and ask whether credits were applied through here, and the tests
// reach the same members through RecordTestAccess. The header is not installed, so a caller of
// the library cannot read elements into a list or change what its lines share with the owner.

#include <cstdint>

#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_applied_to.h"

namespace brindlet::detail {

struct LineAccess {
  static int32_t AddFromDom(txnItemLines& lines, const XmlNode& node, bool bIsGroup) {
    return lines.AddFromDom(node, bIsGroup);
  }
  static int32_t AddFromDom(JournalEntryLines& lines, bool IsDebit, const XmlNode& node) {
    return lines.AddFromDom(IsDebit, node);
  }
  static Ref<txnItemLine> Line(const txnItemLines& lines, int32_t position) { return lines.Line(position); }
  static void CustomerSalesTaxCode(txnItemLines& lines, const Ref<qcListObjectRef>& code) {
    lines.CustomerSalesTaxCode(code);
  }
  static void HoldCustomerSalesTaxCode(txnItemLines& lines, const Ref<qcListObjectRef>& code) {
    lines.HoldCustomerSalesTaxCode(code);
  }
  static const Ref<qcListObjectRef>& CustomerSalesTaxCode(const txnItemLines& lines) {
    return lines.CustomerSalesTaxCode();
  }
  static Currency QuantityPerGroup(const txnItemLine& line) { return line.QuantityPerGroup(); }
  static bool AmountKnown(const txnItemLine& line) { return line.AmountKnown(); }
  static bool HasCredits(const txnAppliedTo& application) { return application.HasCredits(); }
};

}  // namespace brindlet::detail

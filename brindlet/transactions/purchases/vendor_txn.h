#pragma once
// What bills and vendor credits share: the vendor with its reference number and memo, the
// amount their item and expense lines come to, the open amount only the package reports, and
// three line lists: item lines, expense lines and the payments the package reports against
// the record. A record needs a vendor and at least one line left after the unused ones at the
// end are trimmed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "brindlet/transactions/lines/txn_payment_line.h"
#include "brindlet/transactions/purchases/vendor_txn_fields.def"

namespace brindlet {

class qcListObject;

class VendorTxn : public TxnRecord {
 public:
  // The shared fields, after the head, at the same index in both kinds (vendor_txn_fields.def);
  // a kind adds its own.
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_VENDOR_TXN_FIELDS, kTxnHeadFields) kVendorFields };
  enum Slot : size_t { kItemLinesSlot, kExpenseLinesSlot, kPaymentLinesSlot };

  std::string RefNumber() const { return Text(kRefNumber); }
  void RefNumber(std::string value) { SetText(kRefNumber, std::move(value)); }
  std::string Memo() const { return Text(kMemo); }
  void Memo(std::string value) { SetText(kMemo, std::move(value)); }
  Currency OpenAmount() const { return CurrencyValue(kOpenAmount); }

  std::string Vendor() const { return RefName(kVendor); }
  // Looks the vendor up first: a name no vendor has, the empty one included, is refused before
  // the record's guard; then the kind takes what it needs of the vendor.
  void Vendor(const std::string& name);

  // The lines: a record read without lines fetches them first.
  Ref<txnItemLines> ItemLines() { return LinesAs<txnItemLines>(kItemLinesSlot); }
  Ref<txnExpenseLines> ExpenseLines() { return LinesAs<txnExpenseLines>(kExpenseLinesSlot); }
  Ref<txnPaymentLines> PaymentLines() { return LinesAs<txnPaymentLines>(kPaymentLinesSlot); }

 protected:
  explicit VendorTxn(const TxnKind& kind) : TxnRecord(kind) {}

  // What the kind takes of a vendor once it is stored.
  virtual void TakeVendor(const qcListObject& /*vendor*/) {}
  // The amount follows every amount change of the lines: item lines' total plus the expenses.
  void OnAmountChange() override;

};

// The shared parts of the kinds' tables: the head's and the shared fields with their elements
// (the amount under the kind's own name and element) and the three line slots' elements, which
// begin a kind's tables; and the slots themselves.
void VendorTxnKindFields(TxnKind& k, std::string_view amountName, std::string_view amountElement);
std::vector<LineSlot> VendorTxnSlots();
// The expense lines: fetched on first use, New again on load, and walked by validation, where
// a line counts when it names an account.
LineSlot ExpenseLinesSlot();
// What item and expense lines come to together: the item lines' total plus every expense.
Currency ItemAndExpenseTotal(txnItemLines& items, const txnExpenseLines& expenses);

}  // namespace brindlet

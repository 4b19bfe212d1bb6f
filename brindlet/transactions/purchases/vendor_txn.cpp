/*
 * Implements what bills and vendor credits share. It sets the vendor through a lookup row and
 * keeps the amount equal to the item lines' total plus the expense lines' total. It also builds
 * the shared fields, elements and line slots a kind's tables start from. VendorTxnKindFields lays
 * down the head's fields first, then appends the shared ones from kTxnHeadFields, so they land at
 * the indices the Field enum gives them.
 */
#include "brindlet/transactions/purchases/vendor_txn.h"

#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/transactions/purchases/purchase_rows.h"

namespace brindlet {
namespace {

using V = VendorTxn;

// An expense line counts when it names an account.
bool ExpenseLineUsed(const LineRecord& line) {
  return !detail::StoreOf(line).RefName(txnExpenseLine::kAccount).empty();
}

}  // namespace

void VendorTxn::Vendor(const std::string& name) {
  // Built once per process. Its callback casts the record back to VendorTxn and hands the found
  // vendor to TakeVendor, which a kind overrides to take what it needs.
  static const RefSetterRow row =
      VendorRow(kVendor, [](TxnRecord& r, const Ref<qcListObject>& found) { static_cast<V&>(r).TakeVendor(*found); });
  PutRef(row, name);
}

Currency ItemAndExpenseTotal(txnItemLines& items, const txnExpenseLines& expenses) {
  return items.Total() + expenses.Total();
}

void VendorTxn::OnAmountChange() {
  // Stores the raw value of the sum: item lines of 100.00 and expenses of 25.50 store 125.50.
  Store().StoreInt(kAmount, ItemAndExpenseTotal(OwnLines<txnItemLines>(kItemLinesSlot),
                                        OwnLines<txnExpenseLines>(kExpenseLinesSlot)).Raw());
}

void VendorTxnKindFields(TxnKind& k, std::string_view amountName, std::string_view amountElement) {
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_VENDOR_TXN_FIELDS));
  // Each kind names the shared amount field; the vendor credit passes "Amount".
  k.fields[V::kAmount].name = amountName;
  // Item lines and item group lines both feed the item lines slot; the group element alone passes
  // true as its third argument.
  std::vector<ElementDef> own = {
      {amountElement, V::kAmount},
      LineElement("ItemLineRet", V::kItemLinesSlot),
      LineElement("ItemGroupLineRet", V::kItemLinesSlot, true),
      LineElement("ExpenseLineRet", V::kExpenseLinesSlot),
      LineElement("PaymentLineRet", V::kPaymentLinesSlot),
  };
  k.elements.insert(k.elements.end(), own.begin(), own.end());
}

LineSlot ExpenseLinesSlot() {
  return LineSlot{.name = "ExpenseLines", .make = &NewListOf<txnExpenseLines>, .lazy = true, .newOnLoad = true,
                  .used = &ExpenseLineUsed};
}

std::vector<LineSlot> VendorTxnSlots() {
  // Payments are only ever read: never walked, and a saved record keeps them as they were.
  LineSlot payments{.name = "PaymentLines", .make = &NewListOf<txnPaymentLines>, .lazy = true};
  // The order matches the Slot enum (item, expense, payment), so each slot index names its own
  // list.
  return {ItemLinesSlot(false), ExpenseLinesSlot(), payments};
}

}  // namespace brindlet

// What the sales records ask of their item lines beyond the lines' own members.
#include "brindlet/core/qc_item_tax.h"
#include "brindlet/items/item_record.h"
#include "brindlet/transactions/lines/detail/line_access.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet::sales_lines {
namespace {

const txnItemLines& Items(const brindlet::LineList& lines) { return static_cast<const txnItemLines&>(lines); }

bool IsTaxKind(qbEnumItemType type) { return type == qbItemSalesTax || type == qbItemSalesTaxGroup; }

}  // namespace

// A tax line, or a tax member of a group line, whose tax the header item contains.
bool HoldTax(const brindlet::LineList& lines, const qcItemTax& tax) {
  const txnItemLines& items = Items(lines);
  for (int32_t i = 1; i <= items.Count(); ++i) {
    Ref<txnItemLine> line = detail::LineAccess::Line(items, i);
    Ref<ItemRecord> item = line->ItemObject();
    if (!item) continue;
    if (IsTaxKind(item->ItemType()) && tax.ContainsTax(line->Item())) return true;
    if (item->ItemType() != qbItemGroup) continue;
    Ref<txnItemLines> members = line->GroupLines();
    for (int32_t m = 1; members && m <= members->Count(); ++m) {
      Ref<txnItemLine> member = detail::LineAccess::Line(*members, m);
      Ref<ItemRecord> memberItem = member->ItemObject();
      if (memberItem && IsTaxKind(memberItem->ItemType()) && tax.ContainsTax(member->Item())) return true;
    }
  }
  return false;
}

}  // namespace brindlet::sales_lines

// What the sales records ask of their item lines, in one place.
#include "brindlet/core/qc_item_tax.h"
#include "brindlet/items/item_record.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/sales/sales_txn.h"

namespace brindlet::sales_lines {
namespace {

txnItemLines& Items(brindlet::LineList& lines) { return static_cast<txnItemLines&>(lines); }
const txnItemLines& Items(const brindlet::LineList& lines) { return static_cast<const txnItemLines&>(lines); }
const txnItemLine& Line(const LineRecord& line) { return static_cast<const txnItemLine&>(line); }

bool IsTaxKind(qbEnumItemType type) { return type == qbItemSalesTax || type == qbItemSalesTaxGroup; }

}  // namespace

Ref<brindlet::LineList> Make() { return std::make_shared<txnItemLines>(); }

void Read(brindlet::LineList& lines, const XmlNode& element, bool group) { Items(lines).AddFromDom(element, group); }

bool UsedByItem(const LineRecord& line) { return !Line(line).Item().empty(); }
bool UsedByItemOrDescription(const LineRecord& line) {
  return !Line(line).Item().empty() || !Line(line).Description().empty();
}

Currency Total(brindlet::LineList& lines) { return Items(lines).Total(); }
Currency TaxableTotal(const brindlet::LineList& lines) { return Items(lines).TaxableTotal(); }

void ShareCustomerTaxCode(brindlet::LineList& lines, const Ref<qcListObjectRef>& code) {
  Items(lines).CustomerSalesTaxCode(code);
}

// A tax line, or a tax member of a group line, whose tax the header item contains.
bool HoldTax(const brindlet::LineList& lines, const qcItemTax& tax) {
  const txnItemLines& items = Items(lines);
  for (int32_t i = 1; i <= items.Count(); ++i) {
    Ref<txnItemLine> line = items.Line(i);
    Ref<ItemRecord> item = line->ItemObject();
    if (!item) continue;
    if (IsTaxKind(item->ItemType()) && tax.ContainsTax(line->Item())) return true;
    if (item->ItemType() != qbItemGroup) continue;
    Ref<txnItemLines> members = line->GroupLines();
    for (int32_t m = 1; members && m <= members->Count(); ++m) {
      Ref<txnItemLine> member = members->Line(m);
      Ref<ItemRecord> memberItem = member->ItemObject();
      if (memberItem && IsTaxKind(memberItem->ItemType()) && tax.ContainsTax(member->Item())) return true;
    }
  }
  return false;
}

}  // namespace brindlet::sales_lines

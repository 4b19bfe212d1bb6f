// The totalling walk of an item line list: each line in order, by its item's kind, sets its
// amount from the lines above it where the kind says so (in cents, worked out exactly, as the
// package books it; a subtotal line sums the lines since the previous one), and adds to the
// running total and to its taxable part. The running
// figures after each line are kept, so that a walk resumes after the lines that have not
// changed since the last one passed them: adding a line to a long list walks that line alone.

#include <string>
#include <utility>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/items/item_sales_tax.h"
#include "brindlet/items/item_sales_tax_group.h"
#include "brindlet/transactions/lines/item_line.h"

namespace brindlet {
namespace {

bool IsPlainKind(qbEnumItemType kind) {
  return kind == qbItemService || kind == qbItemInventory || kind == qbItemNonInventory || kind == qbItemOtherCharge;
}

}  // namespace

// The items of one walk, each looked up once: a name the item list does not have is asked
// of the package once per walk, however many lines (or members) name it, and recorded on
// each such line once.
class txnItemLines::WalkItems {
 public:
  Ref<ItemRecord> Of(txnItemLine& line) {
    const std::string name = line.Item();
    if (name.empty()) return nullptr;
    for (const auto& [known, item] : seen_)
      if (known == name) return Recorded(line, item);
    Ref<ItemRecord> item = line.ItemObject();
    seen_.emplace_back(name, item);
    return Recorded(line, item);
  }
  // True once a line named an item that was not found. Such a line is asked for and recorded
  // by every walk, so no walk may resume after it.
  bool Missed() const { return missed_; }

 private:
  Ref<ItemRecord> Recorded(txnItemLine& line, const Ref<ItemRecord>& item) {
    if (!item) {
      missed_ = true;
      qcErrors& errors = *line.Errors();
      for (const Ref<qcError>& e : errors)
        if (e->Number() == kErrInvalidItem && e->Field() == "Item") return nullptr;
      errors.Add(kErrInvalidItem, "Item", WithSubject(kMsgInvalidItem, Subject("name", line.Item())));
    }
    return item;
  }

  std::vector<std::pair<std::string, Ref<ItemRecord>>> seen_;
  bool missed_ = false;
};

Currency txnItemLines::Total() {
  WalkItems items;
  const int32_t from = WalkedThrough();
  walkFigures_.resize(static_cast<size_t>(Count()));
  WalkFigures figures = from > 0 ? walkFigures_[static_cast<size_t>(from - 1)] : WalkFigures{};
  for (int32_t i = from + 1; i <= Count(); ++i) {
    WalkOver(*Line(i), items, figures);
    walkFigures_[static_cast<size_t>(i - 1)] = figures;
    if (!items.Missed()) MarkWalked();
  }
  taxableTotal_ = figures.taxable;
  return figures.total;
}

void txnItemLines::WalkOver(txnItemLine& line, WalkItems& items, WalkFigures& figures) const {
  Currency& total = figures.total;
  Currency& previous = figures.previous;
  Currency& taxable = figures.taxable;
  Ref<ItemRecord> item = items.Of(line);
  if (!item) return;
  const Currency totalBefore = total;
  const qbEnumItemType kind = item->ItemType();
  switch (kind) {
    case qbItemService:
    case qbItemNonInventory:
    case qbItemOtherCharge:
    case qbItemInventory:
      // A percentage price on a sale is a share of the line above.
      if (kind != qbItemInventory && item->SalesCostIsPercent() && !PurchaseOwner())
        line.SetAmountInternal(CentsOfPercent(previous, line.Cost()));
      previous = line.Amount();
      total += line.Amount();
      if (line.IsTaxable()) taxable += line.Amount();
      break;
    case qbItemSubtotal:
      // The lines since the previous subtotal, as the package books it: a second subtotal does
      // not count the first one's lines again, and a percentage below it takes its share of
      // those lines only.
      line.SetAmountInternal(figures.sinceSubtotal);
      previous = line.Amount();
      figures.sinceSubtotal = Currency();
      break;
    case qbItemGroup: {
      Currency g;
      if (line.groupLines_) {
        txnItemLines& members = *line.groupLines_;
        for (int32_t m = 1; m <= members.Count(); ++m) {
          txnItemLine& member = *members.Line(m);
          Ref<ItemRecord> memberItem = items.Of(member);
          if (!memberItem) continue;
          if (IsPlainKind(memberItem->ItemType())) {
            member.SetAmountInternal(CentsOfProduct(member.PricedQuantity(), member.Cost()));
            g += member.Amount();
            if (member.IsTaxable()) taxable += member.Amount();
          } else if (memberItem->ItemType() == qbItemSubtotal) {
            member.SetAmountInternal(g);
          }
        }
      }
      line.SetAmountInternal(g);
      previous = g;
      total += g;
      break;
    }
    case qbItemDiscount:
      line.SetAmountInternal(line.CostIsPercent() ? -CentsOfPercent(previous, line.Cost()) : -line.Cost());
      previous = line.Amount();
      total += line.Amount();
      if (line.IsTaxable()) taxable += line.Amount();
      break;
    case qbItemPayment:
      previous = -line.Amount();
      total -= line.Amount();
      break;
    case qbItemSalesTax:
      line.SetAmountInternal(CentsOfPercent(previous, static_cast<ItemSalesTax&>(*item).TaxRate()));
      previous = line.Amount();
      total += line.Amount();
      break;
    case qbItemSalesTaxGroup:
      line.SetAmountInternal(static_cast<ItemSalesTaxGroup&>(*item).CalculateMemberTaxes(previous));
      previous = line.Amount();
      total += line.Amount();
      break;
    default:
      RaiseObjectError("txnItemLines", "Unknow item type");
  }
  figures.sinceSubtotal += total - totalBefore;
}

}  // namespace brindlet

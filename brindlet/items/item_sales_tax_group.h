#pragma once
// ItemSalesTaxGroup: several sales tax items charged as one tax, a city tax and a state
// tax, say. A flat kind; its members are group lines of quantity 1, each naming a sales
// tax item.

#include <string>

#include "brindlet/core/qc_item_tax.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_group_lines.h"
#include "brindlet/items/item_sales_tax_group_fields.def"
#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemSalesTax;

class ItemSalesTaxGroup : public ItemRecord, public qcItemTax {
 public:
  // The sales tax group's own fields, after the item's (item_sales_tax_group_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_SALES_TAX_GROUP_FIELDS, kItemFirstOwnField) };

  ItemSalesTaxGroup();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Stored in any state.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string v) { SetText(kDescription, std::move(v)); }
  // The member lines; the group keeps a list it is given as its own. Given nothing, the
  // next read makes a new empty list.
  Ref<itemGroupLines> GroupLines() const;
  void GroupLines(Ref<itemGroupLines> lines);

  // The tax of the default interface (CalculateTax there): each member's tax, rounded to
  // four decimals, summed. Transaction lines ask this one.
  Currency CalculateMemberTaxes(Currency Amount) const;

  // qcItemTax: the members' rates summed and applied once, so the result may differ from
  // CalculateMemberTaxes in the fourth decimal. A member the item list does not have, or
  // one that is no sales tax item, raises an error of ours naming it.
  bool IsGroup() const override { return true; }
  Currency CalculateTax(Currency Amount) const override;
  // True for a member's full name or the group's own name (letter case counts).
  bool ContainsTax(const std::string& TaxCode) const override;
  Currency TaxRate() const override;

 private:
  Ref<ItemSalesTax> Member(const itemGroupLine& line) const;
};

}  // namespace brindlet

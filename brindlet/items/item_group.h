#pragma once
// ItemGroup: a bundle of other items, each with a quantity, that one transaction line
// stands for. A flat kind; its members are group lines.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_group_fields.def"
#include "brindlet/items/item_group_lines.h"
#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemGroup : public ItemRecord {
 public:
  // The group item's own fields, after the item's (item_group_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_GROUP_FIELDS, kItemFirstOwnField) };

  ItemGroup();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Given only while the group is new.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string v) { SetText(kDescription, std::move(v)); }
  bool PrintItemsInGroup() const { return Bool(kPrintItemsInGroup); }
  void PrintItemsInGroup(bool v) { SetBool(kPrintItemsInGroup, v); }
  // The member lines, edited in any state.
  Ref<itemGroupLines> GroupLines() const;

  // False at the first member without separate sales and purchase data; true without
  // members. A member the item list does not have raises an error of ours.
  bool HasSalesAndPurchase() const override;
  // True at the first member that posts to an expense account.
  bool ContainsExpenseAccount() const override;
};

}  // namespace brindlet

#pragma once
// ItemSubtotal: the item that stands for the subtotal of the lines above it on a
// transaction. A flat kind with only a description; the one item kind the package lets
// the library modify, and whose validation speaks in entries of its own form.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_subtotal_fields.def"
#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemSubtotal : public ItemRecord {
 public:
  // The subtotal item's own fields, after the item's (item_subtotal_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_SUBTOTAL_FIELDS, kItemFirstOwnField) };

  ItemSubtotal();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Stored in any state; a Clean item sends it only once its state is set Dirty.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string value) { SetText(kDescription, std::move(value)); }
};

}  // namespace brindlet

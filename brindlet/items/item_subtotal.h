#pragma once
// ItemSubtotal: the item that stands for the subtotal of the lines above it on a
// transaction. A flat kind with only a description; the one item kind the package lets
// the library modify, and whose validation speaks in entries of its own form.

#include <string>

#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemSubtotal : public ItemRecord {
 public:
  enum Field : uint16_t { kDescription = kItemFirstOwnField };

  ItemSubtotal();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Stored in any state; a Clean item sends it only once its state is set Dirty.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string value) { SetText(kDescription, std::move(value)); }
};

}  // namespace brindlet

#pragma once
// The three item kinds that keep their prices and accounts in a sales and purchase block:
// services (ItemService), non-inventory parts (ItemNonInventory) and other charges
// (ItemOtherCharge). One family: a hierarchical item with a sales tax code and exactly one
// live block, the sales-or-purchase block until it is switched.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_blocks.h"
#include "brindlet/items/item_record.h"
#include "brindlet/items/item_service_fields.def"

namespace brindlet {

class ItemWithBlocks : public ItemRecord {
 public:
  // The family's own fields, after the item's (item_service_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_WITH_BLOCKS_FIELDS, kItemFirstOwnField) };
  // The block's alternatives, in the order of the field's sub-records.
  enum Alternative : size_t { kSalesOrPurchase, kSalesAndPurchase };

  std::string SalesTaxCode() const override { return RefName(kSalesTaxCode); }
  void SalesTaxCode(std::string value) { SetRefName(kSalesTaxCode, std::move(value)); }
  bool HasSalesAndPurchase() const override { return BlockAlternative(kBlock) == kSalesAndPurchase; }
  // The live block; the other is null.
  Ref<itemSalesOrPurchase> SalesOrPurchase() const;
  Ref<itemSalesAndPurchase> SalesAndPurchase() const;

  // qcItem, from the live block.
  std::string SalesDescription() const override;
  std::string PurchaseDescription() const override;
  Currency SalesCost() const override;
  Currency PurchaseCost() const override;
  bool SalesCostIsPercent() const override;
  bool PurchaseCostIsPercent() const override { return SalesCostIsPercent(); }
  // True when the sales-or-purchase block's account, looked up by its full name, is an
  // expense or other expense account.
  bool ContainsExpenseAccount() const override;

 protected:
  explicit ItemWithBlocks(const ItemKind& kind) : ItemRecord(kind) {}
  // Makes a new, empty block of that kind the live one, also when it already is: whatever
  // the old block held is gone. No state rule.
  void SetHasSalesAndPurchaseInternal(bool salesAndPurchase);
  // The block is named by the property of its live alternative.
  std::string_view FieldName(uint16_t field) const override;
};

class ItemService : public ItemWithBlocks {
 public:
  ItemService();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;
};

class ItemNonInventory : public ItemWithBlocks {
 public:
  ItemNonInventory();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;
};

class ItemOtherCharge : public ItemWithBlocks {
 public:
  ItemOtherCharge();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;
  // Public here, and only while the item is new.
  void HasSalesAndPurchase(bool value);
  using ItemWithBlocks::HasSalesAndPurchase;
};

}  // namespace brindlet

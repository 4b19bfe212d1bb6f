#pragma once
// ItemInventory: goods the company stocks, with a sales side, a purchase side, the
// inventory asset account, a reorder point and the quantities the package keeps. Can sit
// below another inventory part; every field is given only while the item is new.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_inventory_fields.def"
#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemInventory : public ItemRecord {
 public:
  // The inventory part's own fields, after the item's (item_inventory_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_INVENTORY_FIELDS, kItemFirstOwnField) };

  ItemInventory();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string SalesTaxCode() const override { return RefName(kSalesTaxCode); }
  void SalesTaxCode(std::string v) { SetRefName(kSalesTaxCode, std::move(v)); }
  std::string IncomeAccount() const { return RefName(kIncomeAccount); }
  void IncomeAccount(std::string v) { SetRefName(kIncomeAccount, std::move(v)); }
  std::string COGSAccount() const { return RefName(kCOGSAccount); }
  void COGSAccount(std::string v) { SetRefName(kCOGSAccount, std::move(v)); }
  std::string AssetAccount() const { return RefName(kAssetAccount); }
  void AssetAccount(std::string v) { SetRefName(kAssetAccount, std::move(v)); }
  std::string Vendor() const { return RefName(kVendor); }
  void Vendor(std::string v) { SetRefName(kVendor, std::move(v)); }
  std::string SalesDescription() const override { return Text(kSalesDescription); }
  void SalesDescription(std::string v) { SetText(kSalesDescription, std::move(v)); }
  Currency SalesPrice() const { return CurrencyValue(kSalesPrice); }
  void SalesPrice(Currency v) { SetCurrency(kSalesPrice, v); }
  std::string PurchaseDescription() const override { return Text(kPurchaseDescription); }
  void PurchaseDescription(std::string v) { SetText(kPurchaseDescription, std::move(v)); }
  Currency PurchaseCost() const override { return CurrencyValue(kPurchaseCost); }
  void PurchaseCost(Currency v) { SetCurrency(kPurchaseCost, v); }
  Currency ReOrderPoint() const { return CurrencyValue(kReOrderPoint); }
  void ReOrderPoint(Currency v) { SetCurrency(kReOrderPoint, v); }
  // Kept by the package; read from its answers and saved files only.
  Currency QuantityOnHand() const { return CurrencyValue(kQuantityOnHand); }
  Currency AverageCost() const { return CurrencyValue(kAverageCost); }
  Currency QuantityOnOrder() const { return CurrencyValue(kQuantityOnOrder); }
};

}  // namespace brindlet

#pragma once
// ItemDiscount: the item that takes an amount or a percentage off a sale, booked to an
// account. Can sit below another discount item.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_discount_fields.def"
#include "brindlet/items/item_record.h"

namespace brindlet {

class ItemDiscount : public ItemRecord {
 public:
  // The discount item's own fields, after the item's (item_discount_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_DISCOUNT_FIELDS, kItemFirstOwnField) };

  ItemDiscount();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Given only while the item is new.
  std::string Account() const { return RefName(kAccount); }
  void Account(std::string value) { SetRefName(kAccount, std::move(value)); }
  std::string SalesTaxCode() const override { return RefName(kSalesTaxCode); }
  void SalesTaxCode(std::string value) { SetRefName(kSalesTaxCode, std::move(value)); }
  // Stored in any state; a Clean item keeps them to itself.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string value) { SetText(kDescription, std::move(value)); }
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency value) { SetCurrency(kAmount, value); }
  // True: Amount is a percentage (DiscountRatePercent); false: a sum (DiscountRate).
  bool AmountIsPercent() const { return Bool(kAmountIsPercent); }
  void AmountIsPercent(bool value) { SetBool(kAmountIsPercent, value); }
};

}  // namespace brindlet

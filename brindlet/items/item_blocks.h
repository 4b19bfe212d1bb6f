#pragma once
// The sales and purchase blocks of service, non-inventory and other-charge items: one
// description, price or percentage and account for an item that is either sold or bought
// (itemSalesOrPurchase), or both sides with a preferred vendor for one that is both
// (itemSalesAndPurchase). A block reads and writes its own element inside the item's and
// keeps its own Errors; its state stays New, the item's state tells what was sent.

#include <string>

#include "brindlet/engine/field_record.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_block_fields.def"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

// What the two blocks share: a field record whose state reading does not change.
class ItemBlock : public AutomationObject, public FieldRecord {
 public:
  using FieldRecord::FieldRecord;
};

class itemSalesOrPurchase : public ItemBlock {
 public:
  // The block's fields, from the first (item_block_fields.def).
  enum Field : uint16_t { BRINDLET_ITEM_SALES_OR_PURCHASE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  itemSalesOrPurchase();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string Description() const { return Text(kDescription); }
  void Description(std::string v) { SetText(kDescription, std::move(v)); }
  Currency Amount() const { return CurrencyValue(kAmount); }
  void Amount(Currency v) { SetCurrency(kAmount, v); }
  bool AmountIsPercent() const { return Bool(kAmountIsPercent); }
  void AmountIsPercent(bool v) { SetBool(kAmountIsPercent, v); }
  // The account reference's full name; a new name drops the identifier read with the old.
  std::string Account() const { return RefName(kAccount); }
  void Account(std::string v) { SetRefName(kAccount, std::move(v)); }
};

class itemSalesAndPurchase : public ItemBlock {
 public:
  // The block's fields, from the first (item_block_fields.def).
  enum Field : uint16_t { BRINDLET_ITEM_SALES_AND_PURCHASE_FIELDS(BRINDLET_FIELD_ENUMERATOR) };

  itemSalesAndPurchase();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  std::string SalesDescription() const { return Text(kSalesDescription); }
  void SalesDescription(std::string v) { SetText(kSalesDescription, std::move(v)); }
  Currency SalesPrice() const { return CurrencyValue(kSalesPrice); }
  void SalesPrice(Currency v) { SetCurrency(kSalesPrice, v); }
  std::string PurchaseDescription() const { return Text(kPurchaseDescription); }
  void PurchaseDescription(std::string v) { SetText(kPurchaseDescription, std::move(v)); }
  Currency PurchaseCost() const { return CurrencyValue(kPurchaseCost); }
  void PurchaseCost(Currency v) { SetCurrency(kPurchaseCost, v); }
  std::string IncomeAccount() const { return RefName(kIncomeAccount); }
  void IncomeAccount(std::string v) { SetRefName(kIncomeAccount, std::move(v)); }
  std::string ExpenseAccount() const { return RefName(kExpenseAccount); }
  void ExpenseAccount(std::string v) { SetRefName(kExpenseAccount, std::move(v)); }
  std::string Vendor() const { return RefName(kVendor); }
  void Vendor(std::string v) { SetRefName(kVendor, std::move(v)); }
};

}  // namespace brindlet

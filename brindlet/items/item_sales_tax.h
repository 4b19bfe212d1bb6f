#pragma once
// ItemSalesTax: one sales tax, its rate in percent and the vendor it is paid to. A flat
// kind, and the item that computes sales tax on an amount (also for the sales tax groups
// it is a member of).

#include <string>

#include "brindlet/core/qc_item_tax.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/items/item_sales_tax_fields.def"
#include "brindlet/items/item_record.h"

namespace brindlet {

// Amount times a rate in percent: the product in currency arithmetic, then over 100 as a
// double, back to currency. Four decimals, never rounded to cents.
Currency TaxAtRate(Currency amount, Currency ratePercent);

class ItemSalesTax : public ItemRecord, public qcItemTax {
 public:
  // The sales tax item's own fields, after the item's (item_sales_tax_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_ITEM_SALES_TAX_FIELDS, kItemFirstOwnField) };

  ItemSalesTax();
  static const ItemKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // All three are stored in any state.
  std::string Description() const { return Text(kDescription); }
  void Description(std::string value) { SetText(kDescription, std::move(value)); }
  Currency TaxRate() const override { return CurrencyValue(kTaxRate); }
  void TaxRate(Currency value) { SetCurrency(kTaxRate, value); }
  std::string Vendor() const { return RefName(kVendor); }
  void Vendor(std::string value) { SetRefName(kVendor, std::move(value)); }

  // qcItemTax.
  bool IsGroup() const override { return false; }
  Currency CalculateTax(Currency Amount) const override { return TaxAtRate(Amount, TaxRate()); }
  // Exact comparison: letter case counts.
  bool ContainsTax(const std::string& TaxCode) const override { return TaxCode == Name(); }
};

}  // namespace brindlet

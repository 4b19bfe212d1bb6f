/*
 * Describes the sales tax item kind and its automation class, and computes tax at a percent rate.
 * MakeKind assembles the field table, the written forms and the validation rules. Kind caches the
 * result in a function-local static, and KindInfo pairs that kind with the member list the
 * automation layer dispatches on. The file-scope registrar adds the class when the library loads.
 * The header's qcItemTax methods reach TaxAtRate through the stored rate.
 */
#include "brindlet/items/item_sales_tax.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using T = ItemSalesTax;

ItemKind MakeKind() {
  ItemKind k = ItemKindHead("ItemSalesTax", "ItemSalesTaxes", qoObjectTypeItemSalesTax, qbItemSalesTax, false, false,
                            "Modify not allowed", false);
  RecordKind& r = k.record;
  // Own fields are numbered from kItemFirstOwnField, the same base the Field enum uses, so
  // T::kTaxRate and T::kVendor index their own rows.
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_SALES_TAX_FIELDS));
  ItemDescription(k, T::kDescription);
  // The rate is written as a decimal and the vendor as a by-name reference.
  AppendToBoth(k, {{T::kTaxRate, W::Decimal}, {T::kVendor, W::RefByName}});
  // Validation checks the name first, then whether the vendor reference resolves; a failure is
  // reported with kErrInvalidVendor.
  r.rules = {ItemNameRule(), ItemRefRule(T::kVendor, false, kErrInvalidVendor, kMsgInvalidVendor)};
  // Generic sales cost answers read the tax rate, and flag it as a percent, so a rate of 8.25
  // means 8.25 percent, not an amount.
  k.answers.salesCost = T::kTaxRate;
  k.answers.salesCostAlwaysPercent = true;
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  static const ClassInfo info = ItemClassInfo(
      T::Kind(), "ItemSalesTax", "{DA9487B2-A4F0-4332-B208-7A9DCC92AA32}", "{E161E3B7-D29C-4394-AE72-657F3BFAB59E}",
      {{"ObjectState", I::Get, 0x68030025}, {"ItemType", I::Get, 0x6803000D}, {"ListID", I::Get, 0x6803000C},
       {"Name", I::Get, 0}, {"CollectionKey", I::Get, 0x6803000B}, {"Errors", I::Get, 0x6803000A},
       {"UserData", I::Put, 0x68030009}, {"UserData", I::Get, 0x68030009}, {"IsActive", I::Get, 0x68030008},
       {"TimeCreated", I::Get, 0x68030007}, {"TimeModified", I::Get, 0x68030006}, {"FullName", I::Get, 0x68030004},
       {"Description", I::Get, 0x68030002}, {"TaxRate", I::Get, 0x68030001}, {"Vendor", I::Get, 0x68030000},
       {"Vendor", I::Put, 0x68030000}, {"Validate", I::Method, 0x60030040}, {"Description", I::Put, 0x68030002},
       {"TaxRate", I::Put, 0x68030001}},
      // The public Validate answers -1 or 0, as a whole number.
      {MethodMember("Validate", [](AutomationObject& o, std::vector<Variant>&) {
        // int32_t keeps the answer an integer variant rather than a boolean one.
        return Variant(int32_t{dynamic_cast<T&>(o).Validate() ? -1 : 0});
      })});
  return info;
}

// Constructing this namespace-scope object registers the class; the static in KindInfo keeps the
// info alive for the library's lifetime.
LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

Currency TaxAtRate(Currency amount, Currency ratePercent) {
  // Worked example: amount 200 at rate 8.25 gives a product of 1650, and 1650 / 100.0 gives a tax
  // of 16.5.
  return Currency::FromDouble((amount * ratePercent).ToDouble() / 100.0);
}

const ItemKind& ItemSalesTax::Kind() {
  // Built on the first call and shared by every instance and by KindInfo.
  static const ItemKind kind = MakeKind();
  return kind;
}

ItemSalesTax::ItemSalesTax() : ItemRecord(Kind()) {}

const ClassInfo& ItemSalesTax::GetClassInfo() const { return KindInfo(); }

}  // namespace brindlet

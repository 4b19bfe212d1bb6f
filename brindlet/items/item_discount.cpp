/*
 * Describes the ItemDiscount item kind: its own fields after the item's, the two rate elements
 * that fill one amount and its percent flag, and the steps of its add request and saved image. It
 * also gives the validation rules and the fields that answer the generic item questions. The kind
 * and the class description are function-local statics, and the registrar at namespace scope
 * registers the class at static initialization.
 */
#include "brindlet/items/item_discount.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using D = ItemDiscount;

ItemKind MakeKind() {
  ItemKind k = ItemKindHead("ItemDiscount", "ItemDiscounts", qoObjectTypeItemDiscount, qbItemDiscount, true, true,
                            "Modify not allowed", false);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_DISCOUNT_FIELDS));
  // DiscountRate sets kAmountIsPercent false and DiscountRatePercent sets it true; both write
  // kAmount.
  r.elements.insert(r.elements.end(), {{"DiscountRate", D::kAmount, D::kAmountIsPercent, false},
                                       {"DiscountRatePercent", D::kAmount, D::kAmountIsPercent, true}});
  ItemDescription(k, D::kDescription);
  // The add body sends a rate only when there is one; the image always keeps it, so that
  // the flag survives a save.
  for (bool image : {false, true}) {
    // The first pass fills addBody and the second the image, so an amount of 0 is left out of the
    // add request but kept in the image.
    std::vector<WriteStep>& steps = image ? r.image : r.addBody;
    steps.insert(steps.end(), {{D::kSalesTaxCode, W::RefByName},
                               Choice(D::kAmount, image ? W::Decimal : W::DecimalIfNonZero, D::kAmountIsPercent),
                               {D::kAccount, W::RefByName}});
  }
  // The name and parent rules come first, then the sales tax code and account references, each
  // with its own error number and text.
  r.rules = {ItemNameRule(), ItemParentRule(),
             ItemRefRule(D::kSalesTaxCode, false, kErrInvalidSalesTaxCode,
                         kMsgInvalidSalesTaxCode),
             ItemRefRule(D::kAccount, true, kErrInvalidAccount, kMsgInvalidAccount)};
  // The generic item answers about sales cost and tax code read these discount fields, with the
  // percent flag telling how to read the cost.
  k.answers.salesCost = D::kAmount;
  k.answers.salesCostIsPercent = D::kAmountIsPercent;
  k.answers.salesTaxCode = D::kSalesTaxCode;
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  static const ClassInfo info = ItemClassInfo(
      D::Kind(), "ItemDiscount", "{E930E33C-CE17-4368-8C32-986B7A5EB0AB}", "{76C0A622-4CD3-4063-8C17-55A6D675DCE3}",
      {{"ObjectState", I::Get, 0x68030028}, {"ItemType", I::Get, 0x68030011}, {"ListID", I::Get, 0x68030010},
       {"Name", I::Get, 0}, {"CollectionKey", I::Get, 0x6803000F}, {"Errors", I::Get, 0x6803000E},
       {"UserData", I::Put, 0x6803000D}, {"UserData", I::Get, 0x6803000D}, {"IsActive", I::Get, 0x6803000C},
       {"TimeCreated", I::Get, 0x6803000B}, {"TimeModified", I::Get, 0x6803000A}, {"Account", I::Get, 0x68030008},
       {"Account", I::Put, 0x68030008}, {"SalesTaxCode", I::Get, 0x68030007}, {"SalesTaxCode", I::Put, 0x68030007},
       {"Parent", I::Get, 0x68030006}, {"Children", I::Get, 0x68030005}, {"FullName", I::Get, 0x68030004},
       {"Sublevel", I::Get, 0x68030003}, {"Description", I::Get, 0x68030002}, {"Amount", I::Get, 0x68030001},
       {"AmountIsPercent", I::Get, 0x68030000}, {"Validate", I::Method, 0x60030040},
       {"Description", I::Put, 0x68030002}, {"Amount", I::Put, 0x68030001}, {"AmountIsPercent", I::Put, 0x68030000}});
  return info;
}

LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

const ItemKind& ItemDiscount::Kind() {
  static const ItemKind kind = MakeKind();
  return kind;
}

// A record read without either rate element reports a percentage.
ItemDiscount::ItemDiscount() : ItemRecord(Kind()) { Store().StoreBool(kAmountIsPercent, true); }

const ClassInfo& ItemDiscount::GetClassInfo() const { return KindInfo(); }

}  // namespace brindlet

/*
 * Defines the inventory part's item kind and its type information, and registers the class when
 * the library loads. The kind starts from the shared hierarchical head and appends the inventory
 * fields. Its add body and its record image share one run of sales and purchase steps and then
 * differ: the add body carries the opening value and its date, while the image carries the average
 * cost and the quantity on order. Rules check the name, the references and the parent. The answer
 * table points the qcItem questions at the sales and purchase fields.
 */
#include "brindlet/items/item_inventory.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using V = ItemInventory;

ItemKind MakeKind() {
  // The head is hierarchical (it adds the FullName, ParentRef and Sublevel elements and a
  // ParentRef add step) and supports children. Its modify answer is a refusal, so XMLModify raises
  // it. Its image writes the full name as it was read.
  ItemKind k = ItemKindHead("ItemInventory", "ItemInventories", qoObjectTypeItemInventory, qbItemInventory, true, true,
                            "XMLModify not supported", true);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_INVENTORY_FIELDS));
  // The add body and the image share the sales and purchase sides.
  const std::vector<WriteStep> sides = {{V::kSalesTaxCode, W::RefByName},
                                        {V::kSalesDescription, W::Text},
                                        {V::kSalesPrice, W::Decimal},
                                        {V::kIncomeAccount, W::RefByName},
                                        {V::kPurchaseDescription, W::Text},
                                        {V::kPurchaseCost, W::Decimal},
                                        {V::kCOGSAccount, W::RefByName},
                                        {V::kVendor, W::RefByName},
                                        {V::kAssetAccount, W::RefByName},
                                        {V::kReOrderPoint, W::Quantity},
                                        {V::kQuantityOnHand, W::Quantity}};
  // These steps follow the head's Name, IsActive and ParentRef steps.
  r.addBody.insert(r.addBody.end(), sides.begin(), sides.end());
  // These two go only into the add body, and the date only when it has been set.
  r.addBody.insert(r.addBody.end(), {{V::kTotalValue, W::Amount},
                                     {V::kInventoryDate, W::DateIfSet}});
  // The opening value and its date go into the package's books, not into the item.
  r.image.insert(r.image.end(), sides.begin(), sides.end());
  // These come after the shared sides. FinishItemKind appends UserData after them.
  r.image.insert(r.image.end(), {{V::kAverageCost, W::Decimal},
                                 {V::kQuantityOnOrder, W::Quantity}});
  // Required references (the three accounts) use RefExists; the sales tax code and the vendor may
  // be empty and use RefValid. The parent must be another item of this kind.
  r.rules = {ItemNameRule(),
             ItemRefRule(V::kSalesTaxCode, false, kErrInvalidSalesTaxCode, kMsgInvalidSalesTaxCode),
             ItemRefRule(V::kCOGSAccount, true, kErrInvalidAccount, kMsgInvalidAccount),
             ItemRefRule(V::kIncomeAccount, true, kErrInvalidAccount, kMsgInvalidAccount),
             ItemRefRule(V::kAssetAccount, true, kErrInvalidAccount, kMsgInvalidAccount),
             ItemParentRule(),
             ItemRefRule(V::kVendor, false, kErrInvalidVendor, kMsgInvalidVendor)};
  // Sales cost answers from the sales price and purchase cost from the purchase cost.
  // salesCostIsPercent is left unset, so SalesCostIsPercent answers false.
  ItemAnswers& a = k.answers;
  a.salesDescription = V::kSalesDescription;
  a.purchaseDescription = V::kPurchaseDescription;
  a.salesCost = V::kSalesPrice;
  a.purchaseCost = V::kPurchaseCost;
  a.salesTaxCode = V::kSalesTaxCode;
  a.hasSalesAndPurchase = true;
  // Closes the image with UserData and finishes the record kind.
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  // ItemClassInfo adds the ItemType get as an own member; the ids attach to the members in the
  // order listed.
  static const ClassInfo info = ItemClassInfo(
      V::Kind(), "ItemInventory", "{7AFF8F38-881C-4676-854E-12E95C06D715}", "{A2ED100F-8348-4486-BF27-8B3CE05F20BD}",
      {{"ObjectState", I::Get, 0x6803002F}, {"ItemType", I::Get, 0x68030019}, {"Name", I::Get, 0},
       {"CollectionKey", I::Get, 0x68030017}, {"Errors", I::Get, 0x68030016}, {"UserData", I::Put, 0x68030015},
       {"UserData", I::Get, 0x68030015}, {"IsActive", I::Get, 0x68030014}, {"TimeCreated", I::Get, 0x68030013},
       {"TimeModified", I::Get, 0x68030012}, {"Parent", I::Get, 0x68030010}, {"Children", I::Get, 0x6803000F},
       {"FullName", I::Get, 0x6803000E}, {"Sublevel", I::Get, 0x6803000D}, {"SalesTaxCode", I::Get, 0x6803000C},
       {"SalesTaxCode", I::Put, 0x6803000C}, {"IncomeAccount", I::Get, 0x6803000B},
       {"IncomeAccount", I::Put, 0x6803000B}, {"COGSAccount", I::Get, 0x6803000A}, {"COGSAccount", I::Put, 0x6803000A},
       {"AssetAccount", I::Get, 0x68030009}, {"AssetAccount", I::Put, 0x68030009}, {"Vendor", I::Get, 0x68030008},
       {"Vendor", I::Put, 0x68030008}, {"SalesDescription", I::Put, 0x68030007},
       {"SalesDescription", I::Get, 0x68030007}, {"SalesPrice", I::Put, 0x68030006}, {"SalesPrice", I::Get, 0x68030006},
       {"PurchaseDescription", I::Put, 0x68030005}, {"PurchaseDescription", I::Get, 0x68030005},
       {"PurchaseCost", I::Put, 0x68030004}, {"PurchaseCost", I::Get, 0x68030004}, {"ReOrderPoint", I::Put, 0x68030003},
       {"ReOrderPoint", I::Get, 0x68030003}, {"QuantityOnHand", I::Get, 0x68030002},
       {"AverageCost", I::Get, 0x68030001}, {"QuantityOnOrder", I::Get, 0x68030000},
       {"Validate", I::Method, 0x6003004A}, {"ListID", I::Get, 0x6803004C}});
  return info;
}

// Registered during static initialisation, which builds the kind and the info at that point.
LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

const ItemKind& ItemInventory::Kind() {
  static const ItemKind kind = MakeKind();
  return kind;
}

ItemInventory::ItemInventory() : ItemRecord(Kind()) {}

const ClassInfo& ItemInventory::GetClassInfo() const { return KindInfo(); }

}  // namespace brindlet

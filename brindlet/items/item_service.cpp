/*
 * Describes the kinds and automation classes of the three item kinds that share ItemWithBlocks,
 * and implements the family's block-based answers. MakeKind takes a FamilyRow, which differs per
 * kind only in names, type codes and how the sales tax code may be set and written. FamilyInfo
 * builds each interface's member list, whose order and ids vary by kind. The single kBlock field
 * holds whichever sub-record alternative is live, and the two block getters tell which by casting.
 * Only ItemOtherCharge may switch blocks from outside, and only while it is new.
 */
#include "brindlet/items/item_service.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/sub_record_row.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

namespace {

using W = WriteForm;
using I = InvokeKind;
using B = ItemWithBlocks;

// One row per kind: the class name and plural error word, the two type codes, the rule for setting
// SalesTaxCode, and the form the code takes in the record image.
struct FamilyRow {
  std::string_view className, errorWord;
  qoEnumListObjectType objectType;
  qbEnumItemType itemType;
  SetRule taxCodeRule;
  WriteForm taxCodeInImage;
};

ItemKind MakeKind(const FamilyRow& row) {
  ItemKind k = ItemKindHead(row.className, row.errorWord, row.objectType, row.itemType, true, true,
                            "XMLModify not supported", true);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_WITH_BLOCKS_FIELDS));
  // The service's tax code is Free to set; the non-inventory and other charge rows use NewOnly.
  r.fields[B::kSalesTaxCode].set = row.taxCodeRule;
  // Either block is read under its own element into the one field.
  r.fields[B::kBlock].subs = {SubRecordRow<itemSalesOrPurchase>("SalesOrPurchase"),
                              SubRecordRow<itemSalesAndPurchase>("SalesAndPurchase")};
  r.elements.insert(r.elements.end(), {{"SalesOrPurchase", B::kBlock}, {"SalesAndPurchase", B::kBlock}});
  // Appended after whatever the item base already placed: the tax code by name, then the live
  // block's sub-records.
  r.addBody.insert(r.addBody.end(),
                   {{B::kSalesTaxCode, W::RefByName}, {B::kBlock, W::SubRecords}});
  // In the image, the tax code follows row.taxCodeInImage: RefOwn for services, RefByName for the
  // other two kinds.
  r.image.insert(r.image.end(),
                 {{B::kSalesTaxCode, row.taxCodeInImage}, {B::kBlock, W::SubRecordsImage}});
  // The block checks itself; its entries join the item's after the item's own.
  r.rules = {ItemNameRule(), ItemParentRule(),
             ItemRefRule(B::kSalesTaxCode, false, kErrInvalidSalesTaxCode, kMsgInvalidSalesTaxCode),
             {RuleKind::SubRecords, B::kBlock}};
  // Points the generic sales tax code answer at this field.
  k.answers.salesTaxCode = B::kSalesTaxCode;
  return FinishItemKind(k);
}

// The members of the three interfaces: ListID stands third in the service's and after
// Validate in the two others'; the other charge ends with its block switch.
ClassInfo FamilyInfo(const ItemKind& kind, std::string name, std::string clsid, std::string iid, bool service,
                     bool otherCharge) {
  // Starts with the entries common to all three kinds, in interface order. ListID is placed below,
  // and the Validate id differs for the service.
  std::vector<ItemMember> m = {{"ObjectState", I::Get, 0x68030026}, {"ItemType", I::Get, 0x68030010},
                               {"Name", I::Get, 0}, {"CollectionKey", I::Get, 0x6803000E},
                               {"Errors", I::Get, 0x6803000D}, {"UserData", I::Put, 0x6803000C},
                               {"UserData", I::Get, 0x6803000C}, {"IsActive", I::Get, 0x6803000B},
                               {"TimeCreated", I::Get, 0x6803000A}, {"TimeModified", I::Get, 0x68030009},
                               {"SalesTaxCode", I::Get, 0x68030007}, {"SalesTaxCode", I::Put, 0x68030007},
                               {"Parent", I::Get, 0x68030006}, {"Children", I::Get, 0x68030005},
                               {"FullName", I::Get, 0x68030004}, {"Sublevel", I::Get, 0x68030003},
                               {"HasSalesAndPurchase", I::Get, 0x68030002}, {"SalesOrPurchase", I::Get, 0x68030001},
                               {"SalesAndPurchase", I::Get, 0x68030000},
                               {"Validate", I::Method, service ? 0x60030042 : 0x60030041}};
  if (service)
    m.insert(m.begin() + 2, {"ListID", I::Get, 0x6803000F});
  else
    m.push_back({"ListID", I::Get, 0x68030043});
  // Only the other charge's interface lists a put for HasSalesAndPurchase.
  if (otherCharge) m.push_back({"HasSalesAndPurchase", I::Put, 0x68030002});
  // Each block property answers nothing while the other block is live.
  auto block = [](bool sap) {
    // sap selects which alternative this property reports.
    return GetMember(sap ? "SalesAndPurchase" : "SalesOrPurchase", [sap](AutomationObject& o, std::vector<Variant>&) {
      auto& item = dynamic_cast<B&>(o);
      return item.HasSalesAndPurchase() == sap ? Variant(detail::StoreOf(item).Block(B::kBlock)) : Variant();
    });
  };
  // These are the handlers behind the block getters and the HasSalesAndPurchase pair. The put
  // handler casts to ItemOtherCharge, and only the other charge's member list has a Put entry that
  // reaches it.
  std::vector<MemberInfo> own = {
      block(false), block(true),
      GetMember("HasSalesAndPurchase", [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(dynamic_cast<B&>(o).HasSalesAndPurchase());
      }),
      PutMember("HasSalesAndPurchase", [](AutomationObject& o, std::vector<Variant>& a) {
        // Goes through ItemOtherCharge::HasSalesAndPurchase, so the new-state check applies.
        dynamic_cast<ItemOtherCharge&>(o).HasSalesAndPurchase(a[0].ToBool());
        return Variant();
      })};
  return ItemClassInfo(kind, std::move(name), std::move(clsid), std::move(iid), m, own);
}

const ClassInfo& ServiceInfo() {
  // Each info is built once on first use and then reused by GetClassInfo and the registrar.
  static const ClassInfo info = FamilyInfo(ItemService::Kind(), "ItemService", "{516519AD-4630-4369-BF63-A26B6ACED872}",
                                           "{27504A9E-4537-4347-A844-5EA88C515F50}", true, false);
  return info;
}
const ClassInfo& NonInventoryInfo() {
  static const ClassInfo info =
      FamilyInfo(ItemNonInventory::Kind(), "ItemNonInventory", "{3AFEBF71-F7A7-4C79-A391-56BD5B10328D}",
                 "{D5261E63-1A1D-4886-81E5-F6A1216D8F65}", false, false);
  return info;
}
const ClassInfo& OtherChargeInfo() {
  static const ClassInfo info =
      FamilyInfo(ItemOtherCharge::Kind(), "ItemOtherCharge", "{281755FB-AB1C-4E08-9BA1-33F1977208CD}",
                 "{913EBAED-48A7-40E9-9316-182339225FAB}", false, true);
  return info;
}

// These three namespace-scope objects register the family's classes at library load.
LibraryClassRegistrar serviceRegistrar(&ServiceInfo());
LibraryClassRegistrar nonInventoryRegistrar(&NonInventoryInfo());
LibraryClassRegistrar otherChargeRegistrar(&OtherChargeInfo());

}  // namespace

Ref<itemSalesOrPurchase> ItemWithBlocks::SalesOrPurchase() const {
  // Null when the live alternative is the sales-and-purchase block, because the cast fails.
  return std::dynamic_pointer_cast<itemSalesOrPurchase>(Block(kBlock));
}

Ref<itemSalesAndPurchase> ItemWithBlocks::SalesAndPurchase() const {
  return std::dynamic_pointer_cast<itemSalesAndPurchase>(Block(kBlock));
}

void ItemWithBlocks::SetHasSalesAndPurchaseInternal(bool salesAndPurchase) {
  // The alternative indices match the order of the sub-record rows set in MakeKind,
  // sales-or-purchase first.
  Store().SwitchBlock(kBlock, salesAndPurchase ? kSalesAndPurchase : kSalesOrPurchase);
}

std::string ItemWithBlocks::SalesDescription() const {
  // A sales-and-purchase block gives its own sales description; otherwise the single block's
  // description serves both sides.
  if (auto both = SalesAndPurchase()) return both->SalesDescription();
  return SalesOrPurchase()->Description();
}
std::string ItemWithBlocks::PurchaseDescription() const {
  if (auto both = SalesAndPurchase()) return both->PurchaseDescription();
  return SalesOrPurchase()->Description();
}
Currency ItemWithBlocks::SalesCost() const {
  // The sales cost is the sales price, or else the single block's amount, which may be a percent.
  if (auto both = SalesAndPurchase()) return both->SalesPrice();
  return SalesOrPurchase()->Amount();
}
Currency ItemWithBlocks::PurchaseCost() const {
  if (auto both = SalesAndPurchase()) return both->PurchaseCost();
  return SalesOrPurchase()->Amount();
}
bool ItemWithBlocks::SalesCostIsPercent() const {
  // Only a sales-or-purchase block can hold a percent, so a sales-and-purchase item answers false.
  auto one = SalesOrPurchase();
  return one && one->AmountIsPercent();
}

bool ItemWithBlocks::ContainsExpenseAccount() const {
  auto one = SalesOrPurchase();
  // With no sales-or-purchase block live, the answer is false without any lookup.
  if (!one) return false;
  // By name only: an identifier the block holds may be stale.
  qcListObjectRef ref(qoListAccounts);
  ref.SetFullNameInternal(one->Account());
  auto account = std::dynamic_pointer_cast<Account>(ResolveListRef(ref));
  // A name that resolves to nothing, or to something other than an Account, also answers false.
  if (!account) return false;
  return account->AccountType() == qbExpense || account->AccountType() == qbOtherExpense;
}

ItemService::ItemService() : ItemWithBlocks(Kind()) {}
const ItemKind& ItemService::Kind() {
  static const ItemKind kind = MakeKind(
      {"ItemService", "ItemServices", qoObjectTypeItemService, qbItemService, SetRule::Free, WriteForm::RefOwn});
  return kind;
}
const ClassInfo& ItemService::GetClassInfo() const { return ServiceInfo(); }

ItemNonInventory::ItemNonInventory() : ItemWithBlocks(Kind()) {}
const ItemKind& ItemNonInventory::Kind() {
  static const ItemKind kind = MakeKind({"ItemNonInventory", "ItemNonInventories", qoObjectTypeItemNonInventory,
                                         qbItemNonInventory, SetRule::NewOnly, WriteForm::RefByName});
  return kind;
}
const ClassInfo& ItemNonInventory::GetClassInfo() const { return NonInventoryInfo(); }

ItemOtherCharge::ItemOtherCharge() : ItemWithBlocks(Kind()) {}
const ItemKind& ItemOtherCharge::Kind() {
  static const ItemKind kind = MakeKind({"ItemOtherCharge", "ItemOtherCharges", qoObjectTypeItemOtherCharge,
                                         qbItemOtherCharge, SetRule::NewOnly, WriteForm::RefByName});
  return kind;
}
const ClassInfo& ItemOtherCharge::GetClassInfo() const { return OtherChargeInfo(); }

std::string_view ItemWithBlocks::FieldName(uint16_t field) const {
  // The block field is named after its live alternative, so entries about the block name the
  // element the item actually holds.
  if (field == kBlock) return HasSalesAndPurchase() ? "SalesAndPurchase" : "SalesOrPurchase";
  return ItemRecord::FieldName(field);
}

void ItemOtherCharge::HasSalesAndPurchase(bool value) {
  // Not a field of the table: the put picks which of the two blocks the item holds.
  if (Store().State() != qoObjectStateNew)
    RaiseNotModifiable(Kind().record.className, Subject("field", "HasSalesAndPurchase"), Kind().record.notNewReason);
  SetHasSalesAndPurchaseInternal(value);
}

}  // namespace brindlet

/*
 * Implements the Items collection: its list policy, the table mapping each item type code to its
 * class, query names and factory, and the Add methods that build new records. Each Add calls
 * Start, which may clear Errors, calls CheckMaster and makes the record. It then fills fields,
 * some straight into the field store and others through the record's setters. Most Adds end in
 * Keep, which adds the record to the collection and marks it new. Queries route an item type
 * through Kinds to its request and result names, with type 0 standing for the whole list.
 */
#include "brindlet/items/items.h"

#include <algorithm>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/items/items_type_info.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

// Adapts MakeRecord to the factory form KindTable rows take, returning the base ListRecord.
template <class T>
Ref<ListRecord> Make() {
  return MakeRecord<T>();
}

// The whole list answers and exports its bulk and date-span queries as "Items".
constexpr QueryTarget kAllItems{"ItemQueryRq", "Items"};

ListPolicy MakePolicy() {
  // This file only sets the policy; ListCollection reads it.
  ListPolicy p;
  p.word = "Item";
  p.queryRq = "ItemQueryRq";
  p.listType = qoListItems;
  p.activeQuery = ActiveQueryForm::SingleRequest;
  p.activeQueryEmptiesFirst = true;
  p.linkChildren = true;
  p.addEmptiesErrors = true;
  p.busyKeepsErrors = true;
  p.dateSpanLinksChildren = false;
  p.refusalKeepsEntries = true;
  p.nameInUseText = "There was an error when saving this Items list.  The name of this list element is already in use.";
  return p;
}

}  // namespace

// Built once; the constructor hands the same policy to ListCollection.
const ListPolicy& Items::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Items::Items() : ListCollection(Policy()) {}

const ClassInfo& Items::GetClassInfo() const { return ItemsTypeInfo(); }

const KindTable& Items::Kinds() {
  // Row 0 has no result element or factory and stands for the whole list. Every other row pairs an
  // item type with its class name, query request, result element, factory and object type.
  static const KindTable table(
      {{0, "Item", "ItemQueryRq", ""},
       {qbItemService, "ItemService", "ItemServiceQueryRq", "ItemServiceRet", Make<ItemService>, qoObjectTypeItemService},
       {qbItemInventory, "ItemInventory", "ItemInventoryQueryRq", "ItemInventoryRet", Make<ItemInventory>,
        qoObjectTypeItemInventory},
       {qbItemNonInventory, "ItemNonInventory", "ItemNonInventoryQueryRq", "ItemNonInventoryRet",
        Make<ItemNonInventory>, qoObjectTypeItemNonInventory},
       {qbItemOtherCharge, "ItemOtherCharge", "ItemOtherChargeQueryRq", "ItemOtherChargeRet", Make<ItemOtherCharge>,
        qoObjectTypeItemOtherCharge},
       {qbItemSubtotal, "ItemSubtotal", "ItemSubtotalQueryRq", "ItemSubtotalRet", Make<ItemSubtotal>,
        qoObjectTypeItemSubtotal},
       {qbItemGroup, "ItemGroup", "ItemGroupQueryRq", "ItemGroupRet", Make<ItemGroup>, qoObjectTypeItemGroup},
       {qbItemDiscount, "ItemDiscount", "ItemDiscountQueryRq", "ItemDiscountRet", Make<ItemDiscount>,
        qoObjectTypeItemDiscount},
       {qbItemPayment, "ItemPayment", "ItemPaymentQueryRq", "ItemPaymentRet", Make<ItemPayment>,
        qoObjectTypeItemPayment},
       {qbItemSalesTax, "ItemSalesTax", "ItemSalesTaxQueryRq", "ItemSalesTaxRet", Make<ItemSalesTax>,
        qoObjectTypeItemSalesTax},
       {qbItemSalesTaxGroup, "ItemSalesTaxGroup", "ItemSalesTaxGroupQueryRq", "ItemSalesTaxGroupRet",
        Make<ItemSalesTaxGroup>, qoObjectTypeItemSalesTaxGroup}},
      {"Items", "Bad type in GetByType", "Unknown Item"});
  return table;
}

// A new object made without a type is a service.
Ref<ListRecord> Items::NewObject() const { return MakeRecord<ItemService>(); }

int16_t Items::SublevelFromParent(const std::string& parent) {
  if (parent.empty()) return 0;
  // The sublevel is one more than the number of colons in the parent's full name: no parent gives
  // 0, "Tools" gives 1, and "Tools:Hand" gives 2.
  return static_cast<int16_t>(std::count(parent.begin(), parent.end(), ':') + 1);
}

Ref<qcListObject> Items::RecordFromElement(const XmlNode& element, bool asNew) {
  // Kinds picks the class from the element and builds the record.
  return Kinds().RecordFromElement(element, asNew);
}

// ---- factories ----

template <class T>
Ref<T> Items::Start(bool clearFirst) {
  // Passing false lets the caller clear Errors itself, after the master check.
  if (clearFirst) Errors()->Clear();
  CheckMaster();
  return MakeRecord<T>();
}

template <class T>
Ref<T> Items::Keep(const Ref<T>& record) {
  // The record is added first and then marked New, so the caller gets it back already in the
  // collection.
  AddToCollection(record);
  record->ObjectState(qoObjectStateNew);
  return record;
}

Ref<ItemDiscount> Items::AddDiscount(const ItemsAddDiscountArgs& a) {
  // The one factory that looks at the master flag before it empties Errors.
  auto d = Start<ItemDiscount>(false);
  // Because the clear comes after CheckMaster, a check that raises leaves the previous Errors
  // entries in place.
  Errors()->Clear();
  const std::string parent = a.Parent.value_or("");
  // Name, parent, sublevel and active are written straight into the field store; the remaining
  // values go through the item's setters.
  detail::StoreOf(*d).StoreText(kFieldName, a.Name.value_or(""));
  detail::StoreOf(*d).StoreRefName(kFieldParent, parent);
  detail::StoreOf(*d).StoreInt(kFieldSublevel, SublevelFromParent(parent));
  // IsActive defaults to true when it is not given.
  detail::StoreOf(*d).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  d->Description(a.Description.value_or(""));
  d->Account(a.Account.value_or(""));
  // Other missing optional values fall back to empty text, a default Currency or false.
  d->Amount(a.Amount.value_or(Currency()));
  d->AmountIsPercent(a.AmountIsPercent.value_or(false));
  d->SalesTaxCode(a.SalesTaxCode.value_or(""));
  return Keep(d);
}

Ref<ItemGroup> Items::AddGroup(const ItemsAddGroupArgs& a) {
  auto g = Start<ItemGroup>(true);
  detail::StoreOf(*g).StoreText(kFieldName, a.Name.value_or(""));
  g->Description(a.Description.value_or(""));
  detail::StoreOf(*g).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  g->PrintItemsInGroup(a.PrintItemsInGroup.value_or(false));
  return Keep(g);
}

Ref<ItemInventory> Items::AddInventory(const ItemsAddInventoryArgs& a) {
  auto v = Start<ItemInventory>(true);
  const std::string parent = a.Parent.value_or("");
  v->AssetAccount(a.AssetAccount.value_or(""));
  v->COGSAccount(a.COGSAccount.value_or(""));
  v->IncomeAccount(a.IncomeAccount.value_or(""));
  detail::StoreOf(*v).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  detail::StoreOf(*v).StoreText(kFieldName, a.Name.value_or(""));
  detail::StoreOf(*v).StoreRefName(kFieldParent, parent);
  detail::StoreOf(*v).StoreInt(kFieldSublevel, SublevelFromParent(parent));
  v->PurchaseCost(a.PurchaseCost.value_or(Currency()));
  v->PurchaseDescription(a.PurchaseDescription.value_or(""));
  v->ReOrderPoint(a.ReOrderPoint.value_or(Currency()));
  v->SalesDescription(a.SalesDescription.value_or(""));
  v->SalesPrice(a.SalesPrice.value_or(Currency()));
  v->SalesTaxCode(a.SalesTaxCode.value_or(""));
  v->Vendor(a.Vendor.value_or(""));
  return Keep(v);
}

template <class T>
Ref<T> Items::WithSalesOrPurchase(const std::optional<std::string>& Name, const std::optional<std::string>& Parent,
                                  const std::optional<std::string>& SalesTaxCode, const std::optional<bool>& IsActive,
                                  const std::optional<std::string>& Account,
                                  const std::optional<std::string>& Description, Currency Amount,
                                  bool AmountIsPercent) {
  auto item = Start<T>(true);
  // A percent amount is refused before anything is stored, for every kind but the other charge.
  // The check reads the new record's own type.
  if (AmountIsPercent && item->ItemType() != qbItemOtherCharge)
    RaiseObjectError("Items:AddWithSalesOrPurchase", "Percent not allowed");
  const std::string parent = Parent.value_or("");
  // Switching first gives the item a new, empty sales-or-purchase block, so the SalesOrPurchase
  // call below returns it rather than null.
  detail::StoreOf(*item).SwitchBlock(ItemWithBlocks::kBlock, ItemWithBlocks::kSalesOrPurchase);
  detail::StoreOf(*item).StoreBool(kFieldIsActive, IsActive.value_or(true));
  detail::StoreOf(*item).StoreText(kFieldName, Name.value_or(""));
  detail::StoreOf(*item).StoreRefName(kFieldParent, parent);
  detail::StoreOf(*item).StoreInt(kFieldSublevel, SublevelFromParent(parent));
  item->SalesTaxCode(SalesTaxCode.value_or(""));
  // The block is filled in place through the returned reference.
  Ref<itemSalesOrPurchase> block = item->SalesOrPurchase();
  block->Account(Account.value_or(""));
  block->Description(Description.value_or(""));
  block->Amount(Amount);
  block->AmountIsPercent(AmountIsPercent);
  // Added directly rather than through Keep, so ObjectState stays as the new record has it.
  AddToCollection(item);
  return item;
}

template <class T>
Ref<T> Items::WithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& a) {
  auto item = Start<T>(true);
  const std::string parent = a.Parent.value_or("");
  // Same steps as the sales-or-purchase path, but the sales-and-purchase block is made live, and
  // there is no percent check.
  detail::StoreOf(*item).SwitchBlock(ItemWithBlocks::kBlock, ItemWithBlocks::kSalesAndPurchase);
  detail::StoreOf(*item).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  detail::StoreOf(*item).StoreText(kFieldName, a.Name.value_or(""));
  detail::StoreOf(*item).StoreRefName(kFieldParent, parent);
  detail::StoreOf(*item).StoreInt(kFieldSublevel, SublevelFromParent(parent));
  item->SalesTaxCode(a.SalesTaxCode.value_or(""));
  Ref<itemSalesAndPurchase> block = item->SalesAndPurchase();
  block->ExpenseAccount(a.ExpenseAccount.value_or(""));
  block->IncomeAccount(a.IncomeAccount.value_or(""));
  block->PurchaseCost(a.PurchaseCost.value_or(Currency()));
  block->PurchaseDescription(a.PurchaseDescription.value_or(""));
  block->SalesDescription(a.SalesDescription.value_or(""));
  block->SalesPrice(a.SalesPrice.value_or(Currency()));
  block->Vendor(a.Vendor.value_or(""));
  return Keep(item);
}

Ref<ItemNonInventory> Items::AddNonInventoryWithSalesOrPurchase(const ItemsAddNonInventoryWithSalesOrPurchaseArgs& a) {
  // Price maps to the block's Amount, and the percent flag is always false for non-inventory
  // items.
  return WithSalesOrPurchase<ItemNonInventory>(a.Name, a.Parent, a.SalesTaxCode, a.IsActive, a.Account, a.Description,
                                               a.Price.value_or(Currency()), false);
}
Ref<ItemNonInventory> Items::AddNonInventoryWithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& a) {
  return WithSalesAndPurchase<ItemNonInventory>(a);
}
Ref<ItemOtherCharge> Items::AddOtherChargeWithSalesOrPurchase(const ItemsAddOtherChargeWithSalesOrPurchaseArgs& a) {
  // Only other charges pass on the caller's percent flag.
  return WithSalesOrPurchase<ItemOtherCharge>(a.Name, a.Parent, a.SalesTaxCode, a.IsActive, a.Account, a.Description,
                                              a.Amount.value_or(Currency()), a.AmountIsPercent.value_or(false));
}
Ref<ItemOtherCharge> Items::AddOtherChargeWithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& a) {
  return WithSalesAndPurchase<ItemOtherCharge>(a);
}
Ref<ItemService> Items::AddServiceWithSalesOrPurchase(const ItemsAddServiceWithSalesOrPurchaseArgs& a) {
  // The service's Amount goes to the block, and the percent flag is always false.
  return WithSalesOrPurchase<ItemService>(a.Name, a.Parent, a.SalesTaxCode, a.IsActive, a.Account, a.Description,
                                          a.Amount.value_or(Currency()), false);
}
Ref<ItemService> Items::AddServiceWithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& a) {
  return WithSalesAndPurchase<ItemService>(a);
}

Ref<ItemPayment> Items::AddPayment(const ItemsAddPaymentArgs& a) {
  auto p = Start<ItemPayment>(true);
  p->DepositToAccount(a.DepositToAccount.value_or(""));
  p->Description(a.Description.value_or(""));
  detail::StoreOf(*p).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  detail::StoreOf(*p).StoreText(kFieldName, a.Name.value_or(""));
  p->PaymentMethod(a.PaymentMethod.value_or(""));
  return Keep(p);
}

Ref<ItemSalesTax> Items::AddSalesTax(const ItemsAddSalesTaxArgs& a) {
  auto t = Start<ItemSalesTax>(true);
  t->Description(a.Description.value_or(""));
  detail::StoreOf(*t).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  detail::StoreOf(*t).StoreText(kFieldName, a.Name.value_or(""));
  t->TaxRate(a.TaxRate.value_or(Currency()));
  t->Vendor(a.Vendor.value_or(""));
  return Keep(t);
}

Ref<ItemSalesTaxGroup> Items::AddSalesTaxGroup(const ItemsAddDescribedArgs& a) {
  auto g = Start<ItemSalesTaxGroup>(true);
  g->Description(a.Description.value_or(""));
  detail::StoreOf(*g).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  detail::StoreOf(*g).StoreText(kFieldName, a.Name.value_or(""));
  return Keep(g);
}

Ref<ItemSubtotal> Items::AddSubTotal(const ItemsAddDescribedArgs& a) {
  auto s = Start<ItemSubtotal>(true);
  s->Description(a.Description.value_or(""));
  detail::StoreOf(*s).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  detail::StoreOf(*s).StoreText(kFieldName, a.Name.value_or(""));
  return Keep(s);
}

// ---- queries ----

int32_t Items::Bulk(int32_t activeStatus, int32_t ItemType, const QueryArgs& args) {
  // Type 0 queries the whole list and exports under "Items"; any other type takes its request from
  // Kinds().Target.
  const QueryTarget target = ItemType == 0 ? kAllItems : Kinds().Target(ItemType);
  return Query(activeStatus, args, target);
}

// GetAll and GetActive differ only in the active status they pass to Bulk.
int32_t Items::GetAll(int32_t ItemType, const QueryArgs& args) { return Bulk(3, ItemType, args); }
int32_t Items::GetActive(int32_t ItemType, const QueryArgs& args) { return Bulk(1, ItemType, args); }

int32_t Items::GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  // The short forms query type 0, every item kind, with only MaxReturned and the path set.
  return GetAll(0, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}
int32_t Items::GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return GetActive(0, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

int32_t Items::GetByNameRange(const std::string& FromName, const std::string& ToName, const QueryArgs& args,
                              int32_t ItemType) {
  // Unlike Bulk, type 0 here also goes through Kinds().Target rather than kAllItems.
  return ListCollection::GetByNameRange(FromName, ToName, args, Kinds().Target(ItemType));
}

int32_t Items::GetByNameMatch(const std::string& MatchString, int32_t MatchType, const QueryArgs& args,
                              int32_t ItemType) {
  return ListCollection::GetByNameMatch(MatchString, MatchType, args, Kinds().Target(ItemType));
}

int32_t Items::GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args) {
  // Date-span queries always cover the whole list, with no type filter.
  return ListCollection::GetByDateSpan(FromDate, ToDate, args, kAllItems);
}

Ref<qcItem> Items::GetByFullName(const std::string& sFullName, const std::string& sMDBPath) {
  // AsItem turns the looked-up list object into the qcItem interface.
  return AsItem(LookupByFullName(sFullName, sMDBPath));
}

Ref<qcItem> Items::GetByListID(const std::string& sListID, const std::string& sMDBPath) {
  return AsItem(LookupByListID(sListID, sMDBPath));
}

int32_t Items::Delete(const std::string& ListID, int32_t ItemType, bool bRemove) {
  const KindEntry* kind = Kinds().Find(ItemType);
  // An unknown type, or a kind whose delType is 0, raises kErrInvalidItemType before any delete is
  // attempted.
  if (!kind || kind->delType == 0) Raise(kErrInvalidItemType, "Invalid item type specified");
  // Otherwise the kind's delete type is passed on together with the caller's bRemove.
  return DeleteAs(ListID, kind->delType, bRemove);
}

}  // namespace brindlet

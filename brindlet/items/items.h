#pragma once
// Items: the package's items of all ten kinds in one collection, keyed by full name. Each
// query names the kind it asks for (qbEnumItemType, 0 for all kinds); each kind has its
// own factory; commits, saves and loads take every kind side by side.

#include <optional>
#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/engine/kind_table.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/items/item_discount.h"
#include "brindlet/items/item_group.h"
#include "brindlet/items/item_inventory.h"
#include "brindlet/items/item_payment.h"
#include "brindlet/items/item_sales_tax.h"
#include "brindlet/items/item_sales_tax_group.h"
#include "brindlet/items/item_service.h"
#include "brindlet/items/item_subtotal.h"

namespace brindlet {

struct ItemsAddDiscountArgs {
  std::optional<std::string> Name{}, Parent{}, Account{}, Description{};
  std::optional<Currency> Amount{};
  std::optional<bool> AmountIsPercent{};
  std::optional<std::string> SalesTaxCode{};
  std::optional<bool> IsActive{};  // true when missing
};

struct ItemsAddGroupArgs {
  std::optional<std::string> Name{}, Description{};
  std::optional<bool> PrintItemsInGroup{};
  std::optional<bool> IsActive{};
};

struct ItemsAddInventoryArgs {
  std::optional<std::string> Name{}, IncomeAccount{}, COGSAccount{}, AssetAccount{}, Parent{};
  std::optional<Currency> PurchaseCost{};
  std::optional<std::string> PurchaseDescription{};
  std::optional<Currency> SalesPrice{};
  std::optional<std::string> SalesDescription{};
  std::optional<Currency> ReOrderPoint{};
  std::optional<std::string> SalesTaxCode{}, Vendor{};
  std::optional<bool> IsActive{};
};

// The sales-or-purchase factories: services and non-inventory parts take no percentage
// (the non-inventory factory calls its amount Price); other charges may.
struct ItemsAddServiceWithSalesOrPurchaseArgs {
  std::optional<std::string> Name{}, Parent{}, Description{};
  std::optional<Currency> Amount{};
  std::optional<std::string> Account{}, SalesTaxCode{};
  std::optional<bool> IsActive{};
};
struct ItemsAddNonInventoryWithSalesOrPurchaseArgs {
  std::optional<std::string> Name{}, Parent{}, Description{};
  std::optional<Currency> Price{};
  std::optional<std::string> Account{}, SalesTaxCode{};
  std::optional<bool> IsActive{};
};
struct ItemsAddOtherChargeWithSalesOrPurchaseArgs {
  std::optional<std::string> Name{}, Parent{}, Description{};
  std::optional<Currency> Amount{};
  std::optional<bool> AmountIsPercent{};
  std::optional<std::string> Account{}, SalesTaxCode{};
  std::optional<bool> IsActive{};
};

// The sales-and-purchase factories of the three kinds take the same arguments.
struct ItemsAddWithSalesAndPurchaseArgs {
  std::optional<std::string> Name{}, Parent{}, SalesTaxCode{}, ExpenseAccount{}, IncomeAccount{};
  std::optional<Currency> PurchaseCost{};
  std::optional<std::string> PurchaseDescription{};
  std::optional<Currency> SalesPrice{};
  std::optional<std::string> SalesDescription{}, Vendor{};
  std::optional<bool> IsActive{};
};

struct ItemsAddPaymentArgs {
  std::optional<std::string> Name{}, Description{}, PaymentMethod{}, DepositToAccount{};
  std::optional<bool> IsActive{};
};

struct ItemsAddSalesTaxArgs {
  std::optional<std::string> Name{}, Description{};
  std::optional<Currency> TaxRate{};
  std::optional<std::string> Vendor{};
  std::optional<bool> IsActive{};
};

// AddSalesTaxGroup and AddSubTotal: a name and a description.
struct ItemsAddDescribedArgs {
  std::optional<std::string> Name{}, Description{};
  std::optional<bool> IsActive{};
};

class Items : public ListCollection {
 public:
  // Members of every kind as the common item record: `items->Item(Variant("Lumber"))`, and
  // `for (const Ref<ItemRecord>& item : *items)`.
  BRINDLET_LIST_MEMBERS(ItemRecord)
  Items();
  static const ListPolicy& Policy();
  // The ten kinds by qbEnumItemType, 0 standing for all.
  static const KindTable& Kinds();
  const ClassInfo& GetClassInfo() const override;

  // New items (state New) under their full names; only on the company's master collection.
  // No factory validates, and none links a new sub-item to its parent.
  Ref<ItemDiscount> AddDiscount(const ItemsAddDiscountArgs& args = {});
  Ref<ItemGroup> AddGroup(const ItemsAddGroupArgs& args = {});
  Ref<ItemInventory> AddInventory(const ItemsAddInventoryArgs& args = {});
  Ref<ItemNonInventory> AddNonInventoryWithSalesOrPurchase(const ItemsAddNonInventoryWithSalesOrPurchaseArgs& args = {});
  Ref<ItemNonInventory> AddNonInventoryWithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& args = {});
  Ref<ItemOtherCharge> AddOtherChargeWithSalesOrPurchase(const ItemsAddOtherChargeWithSalesOrPurchaseArgs& args = {});
  Ref<ItemOtherCharge> AddOtherChargeWithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& args = {});
  Ref<ItemService> AddServiceWithSalesOrPurchase(const ItemsAddServiceWithSalesOrPurchaseArgs& args = {});
  Ref<ItemService> AddServiceWithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& args = {});
  Ref<ItemPayment> AddPayment(const ItemsAddPaymentArgs& args = {});
  Ref<ItemSalesTax> AddSalesTax(const ItemsAddSalesTaxArgs& args = {});
  Ref<ItemSalesTaxGroup> AddSalesTaxGroup(const ItemsAddDescribedArgs& args = {});
  Ref<ItemSubtotal> AddSubTotal(const ItemsAddDescribedArgs& args = {});

  // The kind of a query: 0 for all kinds, 1 to 10 for one; any other code raises "Bad type
  // in GetByType" before anything is cleared or sent.
  int32_t GetAll(int32_t ItemType = 0, const QueryArgs& args = {});
  int32_t GetActive(int32_t ItemType = 0, const QueryArgs& args = {});
  int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, const QueryArgs& args = {},
                         int32_t ItemType = 0);
  int32_t GetByNameMatch(const std::string& MatchString, int32_t MatchType, const QueryArgs& args = {},
                         int32_t ItemType = 0);
  // Always all kinds, and the children are not linked to their parents.
  int32_t GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args = {});
  // The typed lookups hide the list interface's untyped ones on purpose: through Items a
  // lookup answers the item interface (the list interface still reaches the untyped ones).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  Ref<qcItem> GetByFullName(const std::string& sFullName, const std::string& sMDBPath = "");
  Ref<qcItem> GetByListID(const std::string& sListID, const std::string& sMDBPath = "");
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  // Deletes the item of that kind (1 to 10) from the package, and from the members when
  // bRemove is true and the item is one.
  int32_t Delete(const std::string& ListID, int32_t ItemType, bool bRemove = true);
  using ListCollection::Commit;
  // The member as the item interface.
  Ref<qcItem> ItemOfKey(const Variant& vntIndexKey) const { return Item(vntIndexKey); }

  // qcList: the bulk queries take all kinds.
  int32_t GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) override;
  int32_t GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) override;

  // The depth of a new item below the parent of that full name: its number of parts.
  static int16_t SublevelFromParent(const std::string& parent);

 protected:
  Ref<ListRecord> NewObject() const override;
  // The record element's name chooses the kind; any other raises "Unknown Item".
  Ref<qcListObject> RecordFromElement(const XmlNode& element, bool asNew) override;
  bool OwnsElement(std::string_view element) const override { return Kinds().Owns(element); }

 private:
  template <class T>
  Ref<T> Start(bool clearFirst);
  template <class T>
  Ref<T> Keep(const Ref<T>& record);
  template <class T>
  Ref<T> WithSalesOrPurchase(const std::optional<std::string>& Name, const std::optional<std::string>& Parent,
                             const std::optional<std::string>& SalesTaxCode, const std::optional<bool>& IsActive,
                             const std::optional<std::string>& Account, const std::optional<std::string>& Description,
                             Currency Amount, bool AmountIsPercent);
  template <class T>
  Ref<T> WithSalesAndPurchase(const ItemsAddWithSalesAndPurchaseArgs& args);
  int32_t Bulk(int32_t activeStatus, int32_t ItemType, const QueryArgs& args);
};

}  // namespace brindlet

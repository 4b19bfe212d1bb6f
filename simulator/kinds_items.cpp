// The item list: ten kinds of item in one name space. Services, inventory parts, non-inventory
// parts, other charges and discounts can sit below an item of their own kind; subtotals,
// groups, payments, sales taxes and sales tax groups are flat. Service-like items keep their
// prices and accounts in a sales-or-purchase or a sales-and-purchase block; groups and sales
// tax groups list their members. Only the subtotal's modify request is answered: the library
// modifies no other kind of item.
#include <cmath>

#include "simulator/list_handlers.h"
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

namespace {

const ListReference kSalesTaxCodeRef{"SalesTaxCodeRef", {"SalesTaxCode"}, "SalesTaxCode"};

ListReference AccountRef(const std::string& element) { return {element, {"Account"}, "Account"}; }
ListReference VendorRef(const std::string& element) { return {element, {"Vendor"}, "Vendor"}; }

// A kind of item: its requests are named after it, it is deleted under its own name, and its
// name may not be one that an item of any kind already has.
ListKind Item(const std::string& kind, bool hierarchical, std::vector<std::string> own) {
  ListKind k;
  k.kind = kind;
  k.word = "Item";
  k.queryRq = kind + "QueryRq";
  k.addRq = kind + "AddRq";
  k.add = kind + "Add";
  k.delType = kind;
  k.hierarchical = hierarchical;
  for (const std::string& other : ItemKindNames())
    if (other != kind) k.sharedNames.push_back(other);
  k.sharedNamesList = "Items";
  k.recordOrder = {"ListID", "TimeCreated", "TimeModified", "EditSequence", "Name"};
  if (hierarchical) {
    k.recordOrder.insert(k.recordOrder.end(), {"FullName", "IsActive", "ParentRef", "Sublevel"});
  } else {
    k.recordOrder.push_back("IsActive");
  }
  k.recordOrder.insert(k.recordOrder.end(), own.begin(), own.end());
  k.defaults = {{"IsActive", "true"}};
  return k;
}

// Services, non-inventory parts and other charges: one of two blocks holds what the item is
// sold and bought for.
ListKind WithBlocks(const std::string& kind) {
  ListKind k = Item(kind, true, {"SalesTaxCodeRef", "SalesOrPurchase", "SalesAndPurchase"});
  k.references = {kSalesTaxCodeRef, AccountRef("SalesOrPurchase/AccountRef"),
                  AccountRef("SalesAndPurchase/IncomeAccountRef"), AccountRef("SalesAndPurchase/ExpenseAccountRef"),
                  VendorRef("SalesAndPurchase/PrefVendorRef")};
  return k;
}

ListKind& ServiceKind() {
  static ListKind k = WithBlocks("ItemService");
  return k;
}
ListKind& NonInventoryKind() {
  static ListKind k = WithBlocks("ItemNonInventory");
  return k;
}
ListKind& OtherChargeKind() {
  static ListKind k = WithBlocks("ItemOtherCharge");
  return k;
}

// The average cost of a new part is what its opening stock cost a unit: the value given for
// it over its quantity, or its purchase cost when no value is given.
void OpeningAverageCost(pugi::xml_node add, pugi::xml_node record) {
  const int64_t quantity = AmountOf(record.child_value("QuantityOnHand"));
  int64_t average = 0;
  if (quantity != 0) {
    pugi::xml_node value = add.child("TotalValue");
    average = value ? std::llround(static_cast<double>(AmountOf(value.text().get())) * 10000.0 / quantity)
                    : AmountOf(record.child_value("PurchaseCost"));
  }
  record.child("AverageCost").text().set(AmountText(average).c_str());
}

ListKind& InventoryKind() {
  static ListKind k = [] {
    ListKind i = Item("ItemInventory", true,
                      {"SalesTaxCodeRef", "SalesDesc", "SalesPrice", "IncomeAccountRef", "PurchaseDesc",
                       "PurchaseCost", "COGSAccountRef", "PrefVendorRef", "AssetAccountRef", "ReorderPoint",
                       "QuantityOnHand", "AverageCost", "QuantityOnOrder"});
    i.references = {kSalesTaxCodeRef, AccountRef("IncomeAccountRef"), AccountRef("COGSAccountRef"),
                    VendorRef("PrefVendorRef"), AccountRef("AssetAccountRef")};
    // The opening value and its date go into the books, not into the item's record.
    i.storedAs = {{"TotalValue", {}}, {"InventoryDate", {}}};
    i.quantities = {"ReorderPoint", "QuantityOnHand"};
    i.defaults = {{"IsActive", "true"},   {"SalesPrice", "0.00"},  {"PurchaseCost", "0.00"},
                  {"QuantityOnHand", "0"}, {"AverageCost", "0.00"}, {"QuantityOnOrder", "0"}};
    i.derive = OpeningAverageCost;
    return i;
  }();
  return k;
}

ListKind& SubtotalKind() {
  static ListKind k = [] {
    ListKind s = Item("ItemSubtotal", false, {"ItemDesc"});
    s.modRq = "ItemSubtotalModRq";
    s.mod = "ItemSubtotalMod";
    return s;
  }();
  return k;
}

// A group's members may be items of any kind, each with its quantity.
ListKind& GroupKind() {
  static ListKind k = [] {
    ListKind g = Item("ItemGroup", false, {"ItemDesc", "IsPrintItemsInGroup", "ItemGroupLine"});
    g.references = {{"ItemGroupLine/ItemRef", ItemKindNames(), "Item"}};
    g.quantities = {"ItemGroupLine/Quantity"};
    g.defaults = {{"IsActive", "true"}, {"IsPrintItemsInGroup", "false"}};
    return g;
  }();
  return k;
}

// A discount is a sum of money or a percentage: the request names one of the two rates.
ListKind& DiscountKind() {
  static ListKind k = [] {
    ListKind d =
        Item("ItemDiscount", true, {"ItemDesc", "SalesTaxCodeRef", "DiscountRate", "DiscountRatePercent", "AccountRef"});
    d.references = {kSalesTaxCodeRef, AccountRef("AccountRef")};
    return d;
  }();
  return k;
}

ListKind& PaymentKind() {
  static ListKind k = [] {
    ListKind p = Item("ItemPayment", false, {"ItemDesc", "DepositToAccountRef", "PaymentMethodRef"});
    p.references = {AccountRef("DepositToAccountRef"), {"PaymentMethodRef", {"PaymentMethod"}, "PaymentMethod"}};
    return p;
  }();
  return k;
}

ListKind& SalesTaxKind() {
  static ListKind k = [] {
    ListKind t = Item("ItemSalesTax", false, {"ItemDesc", "TaxRate", "TaxVendorRef"});
    t.references = {VendorRef("TaxVendorRef")};
    return t;
  }();
  return k;
}

// A sales tax group's members are sales tax items only.
ListKind& SalesTaxGroupKind() {
  static ListKind k = [] {
    ListKind g = Item("ItemSalesTaxGroup", false, {"ItemDesc", "ItemSalesTaxRef"});
    g.references = {{"ItemSalesTaxRef", {"ItemSalesTax"}, "ItemSalesTax"}};
    return g;
  }();
  return k;
}

}  // namespace

const std::vector<std::string>& ItemKindNames() {
  static const std::vector<std::string> kinds = {"ItemService",     "ItemInventory", "ItemNonInventory",
                                                 "ItemOtherCharge", "ItemSubtotal",  "ItemGroup",
                                                 "ItemDiscount",    "ItemPayment",   "ItemSalesTax",
                                                 "ItemSalesTaxGroup"};
  return kinds;
}

void AddItemKinds(RequestDispatcher& table) {
  std::vector<const ListKind*> all;
  for (ListKind* kind : {&ServiceKind(), &InventoryKind(), &NonInventoryKind(), &OtherChargeKind(), &SubtotalKind(),
                         &GroupKind(), &DiscountKind(), &PaymentKind(), &SalesTaxKind(), &SalesTaxGroupKind()}) {
    RegisterListKind(table, *kind);
    all.push_back(kind);
  }
  table.Add("ItemQueryRq", ListQueryHandler(std::move(all)));
}

}  // namespace brindlet::simulator

#include "brindlet/items/items_type_info.h"

#include "brindlet/engine/record_members.h"
#include "brindlet/items/items.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;
using I = InvokeKind;

Items& Self(AutomationObject& o) { return As<Items>(o); }

std::optional<std::string> Text(const Variant& v) { return OptionalText(v); }
std::optional<Currency> Money(const Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return v.ToCurrency();
}
std::optional<bool> Flag(const Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return v.ToBool();
}
std::optional<int32_t> Count(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return std::nullopt;
  return v.ToInt32();
}
int32_t Kind(const Variant& v) { return v.IsMissing() ? 0 : v.ToInt32(); }
QueryArgs Query(const Variant& maxReturned, const Variant& path) {
  QueryArgs q;
  q.MaxReturned = Count(maxReturned);
  q.sMDBPath = Text(path);
  return q;
}
Variant Object(Ref<AutomationObject> o) { return o ? Variant(std::move(o)) : Variant(); }

// The parameters of a factory: every one optional, IsActive true when missing.
std::vector<ParamInfo> Params(std::initializer_list<const char*> names) {
  std::vector<ParamInfo> out;
  for (const char* n : names) out.push_back(Optional(n, std::string_view(n) == "IsActive" ? Variant(true) : Variant()));
  return out;
}

MemberInfo Factory(const char* name, std::initializer_list<const char*> params, MemberFn fn) {
  return MethodMember(name, std::move(fn), Params(params));
}

Variant SalesAndPurchase(AutomationObject& o, Args& a, int kind) {
  ItemsAddWithSalesAndPurchaseArgs x{Text(a[0]), Text(a[1]), Text(a[2]), Text(a[3]), Text(a[4]), Money(a[5]),
                                     Text(a[6]),  Money(a[7]), Text(a[8]), Text(a[9]), Flag(a[10])};
  if (kind == qbItemService) return Object(Self(o).AddServiceWithSalesAndPurchase(x));
  if (kind == qbItemNonInventory) return Object(Self(o).AddNonInventoryWithSalesAndPurchase(x));
  return Object(Self(o).AddOtherChargeWithSalesAndPurchase(x));
}

const std::initializer_list<const char*> kSalesAndPurchase = {
    "Name", "Parent", "SalesTaxCode", "ExpenseAccount", "IncomeAccount", "PurchaseCost",
    "PurchaseDescription", "SalesPrice", "SalesDescription", "Vendor", "IsActive"};

std::vector<MemberInfo> OwnMembers() {
  auto bulk = [](const char* name, bool all) {
    return MethodMember(name, [all](AutomationObject& o, Args& a) {
      QueryArgs q = Query(a[1], a[2]);
      return Variant(all ? Self(o).GetAll(Kind(a[0]), q) : Self(o).GetActive(Kind(a[0]), q));
    }, {Optional("ItemType", Variant(int32_t{0})), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))});
  };
  auto lookup = [](const char* name, bool byName) {
    return MethodMember(name, [byName](AutomationObject& o, Args& a) {
      std::string key = a[0].ToString(), path = a[1].ToString();
      return Object(byName ? Self(o).LookupByFullName(key, path) : Self(o).LookupByListID(key, path));
    }, {Required(byName ? "sFullName" : "sListID"), Optional("sMDBPath", Variant(""))});
  };
  return {
      Factory("AddDiscount", {"Name", "Parent", "Account", "Description", "Amount", "AmountIsPercent", "SalesTaxCode", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddDiscount({Text(a[0]), Text(a[1]), Text(a[2]), Text(a[3]), Money(a[4]),
                                                   Flag(a[5]), Text(a[6]), Flag(a[7])}));
              }),
      Factory("AddGroup", {"Name", "Description", "PrintItemsInGroup", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddGroup({Text(a[0]), Text(a[1]), Flag(a[2]), Flag(a[3])}));
              }),
      Factory("AddInventory", {"Name", "IncomeAccount", "COGSAccount", "AssetAccount", "Parent", "PurchaseCost",
                               "PurchaseDescription", "SalesPrice", "SalesDescription", "ReOrderPoint", "SalesTaxCode",
                               "Vendor", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddInventory({Text(a[0]), Text(a[1]), Text(a[2]), Text(a[3]), Text(a[4]),
                                                    Money(a[5]), Text(a[6]), Money(a[7]), Text(a[8]), Money(a[9]),
                                                    Text(a[10]), Text(a[11]), Flag(a[12])}));
              }),
      Factory("AddNonInventoryWithSalesOrPurchase",
              {"Name", "Parent", "Description", "Price", "Account", "SalesTaxCode", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddNonInventoryWithSalesOrPurchase(
                    {Text(a[0]), Text(a[1]), Text(a[2]), Money(a[3]), Text(a[4]), Text(a[5]), Flag(a[6])}));
              }),
      Factory("AddNonInventoryWithSalesAndPurchase", kSalesAndPurchase,
              [](AutomationObject& o, Args& a) { return SalesAndPurchase(o, a, qbItemNonInventory); }),
      Factory("AddOtherChargeWithSalesOrPurchase",
              {"Name", "Parent", "Description", "Amount", "AmountIsPercent", "Account", "SalesTaxCode", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddOtherChargeWithSalesOrPurchase({Text(a[0]), Text(a[1]), Text(a[2]), Money(a[3]),
                                                                         Flag(a[4]), Text(a[5]), Text(a[6]), Flag(a[7])}));
              }),
      Factory("AddOtherChargeWithSalesAndPurchase", kSalesAndPurchase,
              [](AutomationObject& o, Args& a) { return SalesAndPurchase(o, a, qbItemOtherCharge); }),
      Factory("AddServiceWithSalesOrPurchase",
              {"Name", "Parent", "Description", "Amount", "Account", "SalesTaxCode", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddServiceWithSalesOrPurchase(
                    {Text(a[0]), Text(a[1]), Text(a[2]), Money(a[3]), Text(a[4]), Text(a[5]), Flag(a[6])}));
              }),
      Factory("AddServiceWithSalesAndPurchase", kSalesAndPurchase,
              [](AutomationObject& o, Args& a) { return SalesAndPurchase(o, a, qbItemService); }),
      Factory("AddPayment", {"Name", "Description", "PaymentMethod", "DepositToAccount", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddPayment({Text(a[0]), Text(a[1]), Text(a[2]), Text(a[3]), Flag(a[4])}));
              }),
      Factory("AddSalesTax", {"Name", "Description", "TaxRate", "Vendor", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddSalesTax({Text(a[0]), Text(a[1]), Money(a[2]), Text(a[3]), Flag(a[4])}));
              }),
      Factory("AddSalesTaxGroup", {"Name", "Description", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddSalesTaxGroup({Text(a[0]), Text(a[1]), Flag(a[2])}));
              }),
      Factory("AddSubTotal", {"Name", "Description", "IsActive"},
              [](AutomationObject& o, Args& a) {
                return Object(Self(o).AddSubTotal({Text(a[0]), Text(a[1]), Flag(a[2])}));
              }),
      bulk("GetAll", true),
      bulk("GetActive", false),
      lookup("GetByFullName", true),
      lookup("GetByListID", false),
      MethodMember("GetByNameRange", [](AutomationObject& o, Args& a) {
        return Variant(Self(o).GetByNameRange(a[0].ToString(), a[1].ToString(), Query(a[2], a[3]), Kind(a[4])));
      }, {Required("FromName"), Required("ToName"), Optional("MaxReturned"), Optional("sMDBPath", Variant("")),
          Optional("ItemType", Variant(int32_t{0}))}),
      MethodMember("GetByNameMatch", [](AutomationObject& o, Args& a) {
        return Variant(Self(o).GetByNameMatch(a[0].ToString(), a[1].ToInt32(), Query(a[2], a[3]), Kind(a[4])));
      }, {Required("MatchString"), Required("MatchType"), Optional("MaxReturned"), Optional("sMDBPath", Variant("")),
          Optional("ItemType", Variant(int32_t{0}))}),
      MethodMember("GetByDateSpan", [](AutomationObject& o, Args& a) {
        return Variant(Self(o).GetByDateSpan(a[0].ToDate(), a[1].ToDate(), Query(a[2], a[3])));
      }, {Required("FromDate"), Required("ToDate"), Optional("MaxReturned"), Optional("sMDBPath", Variant("")),
          Optional("ItemType")}),
      MethodMember("Delete", [](AutomationObject& o, Args& a) {
        return Variant(Self(o).Delete(a[0].ToString(), a[1].ToInt32(), a[2].ToBool()));
      }, {ByVal("ListID"), ByVal("ItemType"), Optional("bRemove", Variant(true))}),
  };
}

struct Slot {
  const char* name;
  InvokeKind kind;
  DispId id;
};

const Slot kSlots[] = {
    {"Errors", I::Get, 0x68030002},
    {"ItemExists", I::Get, 0x68030001},
    {"Item", I::Method, 0},
    {"Clear", I::Method, 0x60030017},
    {"Count", I::Get, 0x68030000},
    {"NewEnum", I::Get, kDispIdNewEnum},
    {"Remove", I::Method, 0x60030018},
    {"AddDiscount", I::Method, 0x6003001a},
    {"AddGroup", I::Method, 0x6003001b},
    {"AddInventory", I::Method, 0x6003001c},
    {"AddNonInventoryWithSalesOrPurchase", I::Method, 0x6003001f},
    {"AddNonInventoryWithSalesAndPurchase", I::Method, 0x60030020},
    {"AddOtherChargeWithSalesOrPurchase", I::Method, 0x60030021},
    {"AddOtherChargeWithSalesAndPurchase", I::Method, 0x60030022},
    {"AddServiceWithSalesOrPurchase", I::Method, 0x60030023},
    {"AddServiceWithSalesAndPurchase", I::Method, 0x60030024},
    {"AddPayment", I::Method, 0x60030025},
    {"AddSalesTax", I::Method, 0x60030026},
    {"AddSalesTaxGroup", I::Method, 0x60030027},
    {"AddSubTotal", I::Method, 0x60030028},
    {"GetAll", I::Method, 0x6003002c},
    {"GetActive", I::Method, 0x6003002d},
    {"GetByFullName", I::Method, 0x6003002e},
    {"GetByListID", I::Method, 0x6003002f},
    {"GetByNameRange", I::Method, 0x60030030},
    {"GetByNameMatch", I::Method, 0x60030031},
    {"Commit", I::Method, 0x60030033},
    {"Validate", I::Method, 0x60030037},
    {"SaveToXml", I::Method, 0x6003003b},
    {"LoadFromXml", I::Method, 0x6003003c},
    {"GetByDateSpan", I::Method, 0x60030057},
    {"Delete", I::Method, 0x60030071},
    {"XMLSaveStart", I::Get, 0x68030059},
    {"XMLSaveStart", I::Put, 0x68030059},
    {"XMLSaveEnd", I::Get, 0x68030058},
    {"XMLSaveEnd", I::Put, 0x68030058},
};

ClassInfo Make() {
  std::vector<MemberSpec> specs;
  for (const Slot& s : kSlots) specs.push_back({s.name, s.kind});
  ClassInfo c;
  c.name = "Items";
  c.clsid = "{395754E2-82D0-432D-929A-4C4B76A51E07}";
  c.iid = "{4392704D-9733-4113-BE47-A632BA3DE6F3}";
  c.creatable = true;
  c.create = [] { return Ref<AutomationObject>(std::make_shared<Items>()); };
  c.members = CollectionMembers(specs, OwnMembers());
  for (size_t i = 0; i < c.members.size(); ++i) c.members[i].dispId = kSlots[i].id;
  return Finish(std::move(c));
}

}  // namespace

const ClassInfo& ItemsTypeInfo() {
  static const ClassInfo info = Make();
  return info;
}

namespace {
CollectionRegistrar<Items> registrar(ItemsTypeInfo());
}  // namespace

}  // namespace brindlet

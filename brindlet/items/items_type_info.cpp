/*
 * Makes Items callable by late binding. The factory members come from one argument table per
 * argument struct. The query, lookup and Delete members come from small lambdas that read
 * positional variants. OwnMembers joins both groups. Make merges them with the collection's common
 * members and stamps each one with its dispatch id from kSlots, by position. ItemsTypeInfo builds
 * this class info once, and the registrar at the end hands it over during static initialization.
 */
#include "brindlet/items/items_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/items/items.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;
using I = InvokeKind;

// Every member lambda reaches the typed Items through this, starting from the generic object the
// dispatcher passes in.
Items& Self(AutomationObject& o) { return As<Items>(o); }

std::optional<std::string> Text(const Variant& v) { return OptionalText(v); }
// Missing and empty both leave MaxReturned unset (std::nullopt) rather than 0, so a left-out limit
// is never sent as a limit of zero.
std::optional<int32_t> Count(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return std::nullopt;
  return v.ToInt32();
}
// A left-out ItemType becomes 0, the code for all kinds. Any value given passes through unchecked,
// so range checking is left to Items.
int32_t Kind(const Variant& v) { return v.IsMissing() ? 0 : v.ToInt32(); }
// Packs the two query arguments that every Get member shares, MaxReturned and sMDBPath, into one
// QueryArgs.
QueryArgs Query(const Variant& maxReturned, const Variant& path) {
  QueryArgs q;
  q.MaxReturned = Count(maxReturned);
  q.sMDBPath = Text(path);
  return q;
}
// A null reference becomes an empty Variant, so a lookup that returns nothing gives the caller an
// empty value rather than a null object.
Variant Object(Ref<AutomationObject> o) { return o ? Variant(std::move(o)) : Variant(); }

// Every factory argument may be left out: a text is then empty, a number 0 and a Boolean
// false, except IsActive, which is true.
template <class A, class T>
AddArg<A> Arg(std::string_view name, std::optional<T> A::*field) {
  // The default follows the field's value type through T{}, so no table lists per-field defaults.
  // The test is on the argument name, so an IsActive field exposed under another name would
  // default to false.
  return {name, field, name == "IsActive" ? Variant(true) : Variant(T{})};
}

// A factory's late-bound member: its argument table unpacked into the early-bound call.
template <auto Add, class A>
MemberInfo Factory(std::string name, const AddArgTable<A>& table) {
  // Add is a member-function pointer fixed at compile time, so the lambda captures nothing. The
  // table turns the variant arguments into one A, and the lambda calls that Items method on the
  // object.
  return table.Method(std::move(name), [](AutomationObject& o, const A& x) { return (Self(o).*Add)(x); });
}

// Each table is a function-local static, built on the first call and reused if Factories runs
// again.
std::vector<MemberInfo> Factories() {
  using Discount = ItemsAddDiscountArgs;
  static const AddArgTable<Discount> kDiscount = {
      Arg("Name", &Discount::Name),          Arg("Parent", &Discount::Parent),
      Arg("Account", &Discount::Account),    Arg("Description", &Discount::Description),
      Arg("Amount", &Discount::Amount),      Arg("AmountIsPercent", &Discount::AmountIsPercent),
      Arg("SalesTaxCode", &Discount::SalesTaxCode), Arg("IsActive", &Discount::IsActive)};
  using Group = ItemsAddGroupArgs;
  static const AddArgTable<Group> kGroup = {Arg("Name", &Group::Name), Arg("Description", &Group::Description),
                                            Arg("PrintItemsInGroup", &Group::PrintItemsInGroup),
                                            Arg("IsActive", &Group::IsActive)};
  using Inventory = ItemsAddInventoryArgs;
  static const AddArgTable<Inventory> kInventory = {
      Arg("Name", &Inventory::Name),
      Arg("IncomeAccount", &Inventory::IncomeAccount),
      Arg("COGSAccount", &Inventory::COGSAccount),
      Arg("AssetAccount", &Inventory::AssetAccount),
      Arg("Parent", &Inventory::Parent),
      Arg("PurchaseCost", &Inventory::PurchaseCost),
      Arg("PurchaseDescription", &Inventory::PurchaseDescription),
      Arg("SalesPrice", &Inventory::SalesPrice),
      Arg("SalesDescription", &Inventory::SalesDescription),
      Arg("ReOrderPoint", &Inventory::ReOrderPoint),
      Arg("SalesTaxCode", &Inventory::SalesTaxCode),
      Arg("Vendor", &Inventory::Vendor),
      Arg("IsActive", &Inventory::IsActive)};
  using NonInventory = ItemsAddNonInventoryWithSalesOrPurchaseArgs;
  static const AddArgTable<NonInventory> kNonInventory = {
      Arg("Name", &NonInventory::Name),       Arg("Parent", &NonInventory::Parent),
      Arg("Description", &NonInventory::Description), Arg("Price", &NonInventory::Price),
      Arg("Account", &NonInventory::Account), Arg("SalesTaxCode", &NonInventory::SalesTaxCode),
      Arg("IsActive", &NonInventory::IsActive)};
  using OtherCharge = ItemsAddOtherChargeWithSalesOrPurchaseArgs;
  static const AddArgTable<OtherCharge> kOtherCharge = {
      Arg("Name", &OtherCharge::Name),       Arg("Parent", &OtherCharge::Parent),
      Arg("Description", &OtherCharge::Description), Arg("Amount", &OtherCharge::Amount),
      Arg("AmountIsPercent", &OtherCharge::AmountIsPercent), Arg("Account", &OtherCharge::Account),
      Arg("SalesTaxCode", &OtherCharge::SalesTaxCode), Arg("IsActive", &OtherCharge::IsActive)};
  using Service = ItemsAddServiceWithSalesOrPurchaseArgs;
  static const AddArgTable<Service> kService = {
      Arg("Name", &Service::Name),       Arg("Parent", &Service::Parent),
      Arg("Description", &Service::Description), Arg("Amount", &Service::Amount),
      Arg("Account", &Service::Account), Arg("SalesTaxCode", &Service::SalesTaxCode),
      Arg("IsActive", &Service::IsActive)};
  // The three kinds with both blocks take one argument list.
  using Both = ItemsAddWithSalesAndPurchaseArgs;
  static const AddArgTable<Both> kBoth = {
      Arg("Name", &Both::Name),
      Arg("Parent", &Both::Parent),
      Arg("SalesTaxCode", &Both::SalesTaxCode),
      Arg("ExpenseAccount", &Both::ExpenseAccount),
      Arg("IncomeAccount", &Both::IncomeAccount),
      Arg("PurchaseCost", &Both::PurchaseCost),
      Arg("PurchaseDescription", &Both::PurchaseDescription),
      Arg("SalesPrice", &Both::SalesPrice),
      Arg("SalesDescription", &Both::SalesDescription),
      Arg("Vendor", &Both::Vendor),
      Arg("IsActive", &Both::IsActive)};
  using Payment = ItemsAddPaymentArgs;
  static const AddArgTable<Payment> kPayment = {
      Arg("Name", &Payment::Name), Arg("Description", &Payment::Description),
      Arg("PaymentMethod", &Payment::PaymentMethod), Arg("DepositToAccount", &Payment::DepositToAccount),
      Arg("IsActive", &Payment::IsActive)};
  using SalesTax = ItemsAddSalesTaxArgs;
  static const AddArgTable<SalesTax> kSalesTax = {Arg("Name", &SalesTax::Name),
                                                  Arg("Description", &SalesTax::Description),
                                                  Arg("TaxRate", &SalesTax::TaxRate), Arg("Vendor", &SalesTax::Vendor),
                                                  Arg("IsActive", &SalesTax::IsActive)};
  // AddSalesTaxGroup and AddSubTotal: a name and a description.
  using Described = ItemsAddDescribedArgs;
  static const AddArgTable<Described> kDescribed = {Arg("Name", &Described::Name),
                                                    Arg("Description", &Described::Description),
                                                    Arg("IsActive", &Described::IsActive)};
  // Thirteen factory members. The three SalesAndPurchase ones share kBoth, and AddSalesTaxGroup
  // and AddSubTotal share kDescribed, so editing either shared table changes every factory that
  // uses it.
  return {
      Factory<&Items::AddDiscount>("AddDiscount", kDiscount),
      Factory<&Items::AddGroup>("AddGroup", kGroup),
      Factory<&Items::AddInventory>("AddInventory", kInventory),
      Factory<&Items::AddNonInventoryWithSalesOrPurchase>("AddNonInventoryWithSalesOrPurchase", kNonInventory),
      Factory<&Items::AddNonInventoryWithSalesAndPurchase>("AddNonInventoryWithSalesAndPurchase", kBoth),
      Factory<&Items::AddOtherChargeWithSalesOrPurchase>("AddOtherChargeWithSalesOrPurchase", kOtherCharge),
      Factory<&Items::AddOtherChargeWithSalesAndPurchase>("AddOtherChargeWithSalesAndPurchase", kBoth),
      Factory<&Items::AddServiceWithSalesOrPurchase>("AddServiceWithSalesOrPurchase", kService),
      Factory<&Items::AddServiceWithSalesAndPurchase>("AddServiceWithSalesAndPurchase", kBoth),
      Factory<&Items::AddPayment>("AddPayment", kPayment),
      Factory<&Items::AddSalesTax>("AddSalesTax", kSalesTax),
      Factory<&Items::AddSalesTaxGroup>("AddSalesTaxGroup", kDescribed),
      Factory<&Items::AddSubTotal>("AddSubTotal", kDescribed),
  };
}

std::vector<MemberInfo> OwnMembers() {
  // The two bulk queries differ only in the Items method they call. Their parameters are ItemType,
  // MaxReturned and sMDBPath in that order, so a[0] is the kind and a[1] and a[2] feed Query.
  auto bulk = [](const char* name, bool all) {
    return MethodMember(name, [all](AutomationObject& o, Args& a) {
      QueryArgs q = Query(a[1], a[2]);
      return Variant(all ? Self(o).GetAll(Kind(a[0]), q) : Self(o).GetActive(Kind(a[0]), q));
    }, {Optional("ItemType", Variant(int32_t{0})), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))});
  };
  // GetByFullName and GetByListID go through LookupByFullName and LookupByListID and return the
  // result as an object Variant, or an empty one when nothing comes back. sMDBPath defaults to an
  // empty string.
  auto lookup = [](const char* name, bool byName) {
    return MethodMember(name, [byName](AutomationObject& o, Args& a) {
      std::string key = a[0].ToString(), path = a[1].ToString();
      return Object(byName ? Self(o).LookupByFullName(key, path) : Self(o).LookupByListID(key, path));
    }, {Required(byName ? "sFullName" : "sListID"), Optional("sMDBPath", Variant(""))});
  };
  // Factories come first, then the queries, lookups and Delete in the order listed here.
  std::vector<MemberInfo> out = Factories();
  for (MemberInfo& m : std::vector<MemberInfo>{
      bulk("GetAll", true),
      bulk("GetActive", false),
      lookup("GetByFullName", true),
      lookup("GetByListID", false),
      MethodMember("GetByNameRange", [](AutomationObject& o, Args& a) {
        // Here ItemType is the last parameter, a[4], whereas GetAll and GetActive take it first.
        // Each lambda's indexes must follow its own member's parameter list.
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
        // ListID and ItemType are required by value, and bRemove defaults to true, the same
        // default as the typed Delete.
        return Variant(Self(o).Delete(a[0].ToString(), a[1].ToInt32(), a[2].ToBool()));
      }, {ByVal("ListID"), ByVal("ItemType"), Optional("bRemove", Variant(true))}),
  })
    out.push_back(std::move(m));
  return out;
}

// One row of the class's member layout: the member name, whether it is a property get, a property
// put or a method, and the dispatch id clients call it by.
struct Slot {
  const char* name;
  InvokeKind kind;
  DispId id;
};

// Make assigns ids by position, so this order must match, entry for entry, the member list that
// CollectionMembers returns. XMLSaveStart and XMLSaveEnd each take two rows, a get and a put under
// one id. Item's id 0 is Automation's default-member id.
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
  // Only the names and kinds go to CollectionMembers; the ids stay in kSlots for the stamping loop
  // below.
  for (const Slot& s : kSlots) specs.push_back({s.name, s.kind});
  ClassInfo c;
  c.name = "Items";
  c.clsid = "{395754E2-82D0-432D-929A-4C4B76A51E07}";
  c.iid = "{4392704D-9733-4113-BE47-A632BA3DE6F3}";
  c.creatable = true;
  // A late-bound client's create request builds a fresh, empty Items held by a shared pointer.
  c.create = [] { return Ref<AutomationObject>(std::make_shared<Items>()); };
  c.members = CollectionMembers(specs, OwnMembers());
  // Ids are stamped by index into kSlots, so each member gets the id from the row at its position.
  // Reordering kSlots without the member list, or the reverse, would give members the wrong ids.
  for (size_t i = 0; i < c.members.size(); ++i) c.members[i].dispId = kSlots[i].id;
  return Finish(std::move(c));
}

}  // namespace

const ClassInfo& ItemsTypeInfo() {
  // Built on the first call and kept. C++ runs this initialization only once, even with concurrent
  // callers, and the registrar below may be the first caller during static initialization.
  static const ClassInfo info = Make();
  return info;
}

namespace {
// Runs during this file's static initialization and registers Items with its class info.
// ItemsTypeInfo builds that info on demand, so it does not need to exist beforehand.
CollectionRegistrar<Items> registrar(ItemsTypeInfo());
}  // namespace

}  // namespace brindlet

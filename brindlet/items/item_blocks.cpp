/*
 * Builds the record kinds and automation class descriptions of the two item sales/purchase blocks
 * and registers both classes with the library at static initialization. Each kind lists the
 * block's fields, the elements they are read from, the steps that write them in an add request and
 * in the saved image, and the reference rules checked on validation. Kind() and the Info functions
 * hold their results in function-local statics built on first use, so the registrars at namespace
 * scope get complete objects whatever the order in which files are initialized.
 */
#include "brindlet/items/item_blocks.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/items/item_record.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using SOP = itemSalesOrPurchase;
using SAP = itemSalesAndPurchase;

// Both blocks use their class name as the error word, and readLeavesState matches their state
// staying New when they are read.
RecordKind BlockHead(std::string_view name) {
  RecordKind k;
  k.className = name;
  k.errorWord = name;
  k.readLeavesState = true;
  return k;
}

RecordKind MakeSalesOrPurchase() {
  RecordKind k = BlockHead("itemSalesOrPurchase");
  // The field table starts at 0 because a block has no inherited fields, unlike item kinds, which
  // start at kItemFirstOwnField.
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_SALES_OR_PURCHASE_FIELDS));
  // Both elements fill kAmount; the last value goes to kAmountIsPercent, so reading PricePercent
  // marks the amount as a percentage and Price marks it as a sum.
  k.elements.insert(k.elements.end(), {{"Price", SOP::kAmount, SOP::kAmountIsPercent, false},
                                       {"PricePercent", SOP::kAmount, SOP::kAmountIsPercent, true}});
  k.addBody = {{SOP::kDescription, W::TextIfSet},
               Choice(SOP::kAmount, W::Decimal, SOP::kAmountIsPercent),
               {SOP::kAccount, W::RefOwn}};
  // The image repeats the add body step for step, so a saved block writes the same elements it
  // would send.
  k.image = k.addBody;
  k.rules = {ItemRefRule(SOP::kAccount, true, kErrInvalidAccount, kMsgInvalidAccount)};
  k.Finish();
  return k;
}

RecordKind MakeSalesAndPurchase() {
  RecordKind k = BlockHead("itemSalesAndPurchase");
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_SALES_AND_PURCHASE_FIELDS));
  k.addBody = {{SAP::kSalesDescription, W::TextIfSet},
               {SAP::kSalesPrice, W::Decimal},
               {SAP::kIncomeAccount, W::RefOwn},
               {SAP::kPurchaseDescription, W::TextIfSet},
               {SAP::kPurchaseCost, W::Decimal},
               {SAP::kExpenseAccount, W::RefOwn},
               {SAP::kVendor, W::RefOwn}};
  k.image = k.addBody;
  k.rules = {ItemRefRule(SAP::kIncomeAccount, true, kErrInvalidAccount, kMsgInvalidAccount),
             ItemRefRule(SAP::kExpenseAccount, true, kErrInvalidAccount, kMsgInvalidAccount),
             ItemRefRule(SAP::kVendor, false, kErrInvalidVendor, kMsgInvalidVendor)};
  k.Finish();
  return k;
}

ClassInfo BlockInfo(const RecordKind& kind, std::string name, std::string clsid, std::string iid,
                    const std::vector<ItemMember>& members) {
  ClassInfo c;
  c.name = std::move(name);
  c.clsid = std::move(clsid);
  c.iid = std::move(iid);
  // MembersWithIds pairs each member name with its dispatch id for this kind; a property's Get and
  // Put share one id.
  c.members = MembersWithIds(kind, members);
  return Finish(std::move(c));
}

const ClassInfo& SalesOrPurchaseInfo() {
  static const ClassInfo info = BlockInfo(
      SOP::Kind(), "itemSalesOrPurchase", "{EF66D7BA-3807-430D-9A77-98CC6B8401B6}",
      "{1F6424E7-1197-476B-895F-57556746E648}",
      {{"ObjectState", I::Get, 0x68030007}, {"Errors", I::Get, 0x68030005}, {"UserData", I::Put, 0x68030004},
       {"UserData", I::Get, 0x68030004}, {"Account", I::Get, 0x68030003}, {"Account", I::Put, 0x68030003},
       {"Description", I::Get, 0x68030002}, {"Amount", I::Get, 0x68030001}, {"AmountIsPercent", I::Get, 0x68030000},
       {"Description", I::Put, 0x68030002}, {"Amount", I::Put, 0x68030001}, {"AmountIsPercent", I::Put, 0x68030000}});
  return info;
}

const ClassInfo& SalesAndPurchaseInfo() {
  static const ClassInfo info = BlockInfo(
      SAP::Kind(), "itemSalesAndPurchase", "{8133274A-DA72-41E6-9C99-4BD60C750CBC}",
      "{CF1F638F-73FB-4274-9497-936D913476A3}",
      {{"ObjectState", I::Get, 0x6803000A}, {"Errors", I::Get, 0x68030008}, {"UserData", I::Put, 0x68030007},
       {"UserData", I::Get, 0x68030007}, {"IncomeAccount", I::Get, 0x68030006}, {"IncomeAccount", I::Put, 0x68030006},
       {"ExpenseAccount", I::Get, 0x68030005}, {"ExpenseAccount", I::Put, 0x68030005}, {"Vendor", I::Get, 0x68030004},
       {"Vendor", I::Put, 0x68030004}, {"SalesDescription", I::Get, 0x68030003}, {"SalesPrice", I::Get, 0x68030002},
       {"PurchaseDescription", I::Get, 0x68030001}, {"PurchaseCost", I::Get, 0x68030000},
       {"Validate", I::Method, 0x6003000E}, {"SalesDescription", I::Put, 0x68030003},
       {"SalesPrice", I::Put, 0x68030002}, {"PurchaseDescription", I::Put, 0x68030001},
       {"PurchaseCost", I::Put, 0x68030000}});
  return info;
}

// Constructed at static initialization; each registrar calls its Info function, which also builds
// the kind through Kind().
LibraryClassRegistrar sopRegistrar(&SalesOrPurchaseInfo());
LibraryClassRegistrar sapRegistrar(&SalesAndPurchaseInfo());

}  // namespace

const RecordKind& itemSalesOrPurchase::Kind() {
  // Built on the first call; C++ initializes a function-local static exactly once, even across
  // threads.
  static const RecordKind kind = MakeSalesOrPurchase();
  return kind;
}
itemSalesOrPurchase::itemSalesOrPurchase() : ItemBlock(Kind()) {}
const ClassInfo& itemSalesOrPurchase::GetClassInfo() const { return SalesOrPurchaseInfo(); }

const RecordKind& itemSalesAndPurchase::Kind() {
  static const RecordKind kind = MakeSalesAndPurchase();
  return kind;
}
itemSalesAndPurchase::itemSalesAndPurchase() : ItemBlock(Kind()) {}
const ClassInfo& itemSalesAndPurchase::GetClassInfo() const { return SalesAndPurchaseInfo(); }

}  // namespace brindlet

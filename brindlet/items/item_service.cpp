#include "brindlet/items/item_service.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/detail/xml_walk.h"

namespace brindlet {

namespace {

using W = WriteForm;
using I = InvokeKind;
using B = ItemWithBlocks;

// The element of either block: read by the item itself (ItemWithBlocks::ReadPseudoField).
constexpr uint16_t kFieldBlockElement = 0xFFF8;

// What BlockHeldAs says: nothing read yet, the alternative (+1) whose values the Held fields
// keep, or that the block's slot was asked for and the object, if any, is the one.
enum BlockHeld : int16_t { kNothingHeld = 0, kBlockMade = 3 };

// Per alternative, the item's Held field of each block field (the first of two for a
// reference), by the block field's type and its place among the fields of that type; holds is
// false when the block has a field the Held fields have no room or no form for.
struct HeldMap {
  std::vector<uint16_t> of;
  bool holds = true;
};

HeldMap MakeHeldMap(const RecordKind& block) {
  HeldMap m;
  size_t texts = 0, amounts = 0, flags = 0, refs = 0;
  auto next = [&m](size_t& used, size_t room, uint16_t first, uint16_t step) {
    if (used == room) {
      m.holds = false;
      return kNoItemField;
    }
    return static_cast<uint16_t>(first + step * used++);
  };
  for (const FieldDef& f : block.fields) {
    switch (f.type) {
      case FieldType::Text:
        m.of.push_back(next(texts, 2, B::kHeldText0, 1));
        break;
      case FieldType::Currency:
        m.of.push_back(next(amounts, 2, B::kHeldAmount0, 1));
        break;
      case FieldType::Boolean:
        m.of.push_back(next(flags, 1, B::kHeldFlag0, 1));
        break;
      case FieldType::Ref:
        m.of.push_back(next(refs, 3, B::kHeldRef0ListID, 2));
        break;
      default:
        m.holds = false;
        m.of.push_back(kNoItemField);
    }
  }
  return m;
}

const HeldMap& HeldMapOf(size_t alternative) {
  static const HeldMap maps[] = {MakeHeldMap(itemSalesOrPurchase::Kind()), MakeHeldMap(itemSalesAndPurchase::Kind())};
  return maps[alternative];
}

const std::vector<SubRecordDef>& BlockSubs() { return ItemService::Kind().record.fields[B::kBlock].subs; }

size_t AlternativeOf(std::string_view element) {
  const std::vector<SubRecordDef>& subs = BlockSubs();
  for (size_t i = 0; i < subs.size(); ++i)
    if (subs[i].element == element) return i;
  return 0;
}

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
  r.fields[B::kSalesTaxCode].set = row.taxCodeRule;
  // Either block is read under its own element into the one field.
  r.fields[B::kBlock].subs = {{"SalesOrPurchase", {}, itemSalesOrPurchase::Kind, itemSalesOrPurchase::Make},
                              {"SalesAndPurchase", {}, itemSalesAndPurchase::Kind, itemSalesAndPurchase::Make}};
  r.elements.insert(r.elements.end(),
                    {{"SalesOrPurchase", kFieldBlockElement}, {"SalesAndPurchase", kFieldBlockElement}});
  r.addBody.insert(r.addBody.end(),
                   {{B::kSalesTaxCode, "SalesTaxCodeRef", W::RefByName}, {B::kBlock, "", W::SubRecords}});
  r.image.insert(r.image.end(),
                 {{B::kSalesTaxCode, "SalesTaxCodeRef", row.taxCodeInImage}, {B::kBlock, "", W::SubRecordsImage}});
  // The block checks itself; its entries join the item's after the item's own.
  r.rules = {ItemNameRule(), ItemParentRule(),
             ItemRefRule(B::kSalesTaxCode, false, kErrInvalidSalesTaxCode, "SalesTaxCode", kMsgInvalidSalesTaxCode),
             {RuleKind::SubRecords, B::kBlock}};
  k.answers.salesTaxCode = B::kSalesTaxCode;
  return FinishItemKind(k);
}

// The members of the three interfaces: ListID stands third in the service's and after
// Validate in the two others'; the other charge ends with its block switch.
ClassInfo FamilyInfo(const ItemKind& kind, std::string name, std::string clsid, std::string iid, bool service,
                     bool otherCharge) {
  std::vector<ItemMember> m = {{"ObjectState", I::Get, 0x68030026}, {"ItemType", I::Get, 0x68030010}};
  if (service) m.push_back({"ListID", I::Get, 0x6803000F});
  m.insert(m.end(), {{"Name", I::Get, 0}, {"CollectionKey", I::Get, 0x6803000E}, {"Errors", I::Get, 0x6803000D},
                     {"UserData", I::Put, 0x6803000C}, {"UserData", I::Get, 0x6803000C},
                     {"IsActive", I::Get, 0x6803000B}, {"TimeCreated", I::Get, 0x6803000A},
                     {"TimeModified", I::Get, 0x68030009}, {"SalesTaxCode", I::Get, 0x68030007},
                     {"SalesTaxCode", I::Put, 0x68030007}, {"Parent", I::Get, 0x68030006},
                     {"Children", I::Get, 0x68030005}, {"FullName", I::Get, 0x68030004},
                     {"Sublevel", I::Get, 0x68030003}, {"HasSalesAndPurchase", I::Get, 0x68030002},
                     {"SalesOrPurchase", I::Get, 0x68030001}, {"SalesAndPurchase", I::Get, 0x68030000},
                     {"Validate", I::Method, service ? 0x60030042 : 0x60030041}});
  if (!service) m.push_back({"ListID", I::Get, 0x68030043});
  if (otherCharge) m.push_back({"HasSalesAndPurchase", I::Put, 0x68030002});
  // Each block property answers nothing while the other block is live.
  auto block = [](bool sap) {
    return GetMember(sap ? "SalesAndPurchase" : "SalesOrPurchase", [sap](AutomationObject& o, std::vector<Variant>&) {
      auto& item = dynamic_cast<B&>(o);
      return item.HasSalesAndPurchase() == sap ? Variant(detail::RecordAccess::Block(item, B::kBlock)) : Variant();
    });
  };
  std::vector<MemberInfo> own = {
      block(false), block(true),
      GetMember("HasSalesAndPurchase", [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(dynamic_cast<B&>(o).HasSalesAndPurchase());
      }),
      PutMember("HasSalesAndPurchase", [](AutomationObject& o, std::vector<Variant>& a) {
        dynamic_cast<ItemOtherCharge&>(o).HasSalesAndPurchase(a[0].ToBool());
        return Variant();
      })};
  return ItemClassInfo(kind, std::move(name), std::move(clsid), std::move(iid), m, own);
}

const ClassInfo& ServiceInfo() {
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

LibraryClassRegistrar serviceRegistrar(&ServiceInfo());
LibraryClassRegistrar nonInventoryRegistrar(&NonInventoryInfo());
LibraryClassRegistrar otherChargeRegistrar(&OtherChargeInfo());

}  // namespace

Ref<itemSalesOrPurchase> ItemWithBlocks::SalesOrPurchase() const {
  return std::dynamic_pointer_cast<itemSalesOrPurchase>(Block(kBlock));
}

Ref<itemSalesAndPurchase> ItemWithBlocks::SalesAndPurchase() const {
  return std::dynamic_pointer_cast<itemSalesAndPurchase>(Block(kBlock));
}

bool ItemWithBlocks::HasSalesAndPurchase() const {
  const int32_t held = Int(kBlockHeldAs);
  if (held != kNothingHeld && held != kBlockMade) return held - 1 == kSalesAndPurchase;
  return BlockAlternative(kBlock) == kSalesAndPurchase;
}

void ItemWithBlocks::ReadPseudoField(uint16_t field, const XmlNode& child) {
  if (field != kFieldBlockElement) {
    ItemRecord::ReadPseudoField(field, child);
    return;
  }
  const size_t alternative = AlternativeOf(child.BaseName());
  if (Int(kBlockHeldAs) != kBlockMade && HoldBlock(alternative, child)) return;
  // The element decides the alternative, whatever was live before, and the new block reads it.
  SwitchBlock(kBlock, alternative);
  BlockRecord(kBlock).FromDom(child);
}

bool ItemWithBlocks::HoldBlock(size_t alternative, const XmlNode& element) {
  const RecordKind& block = BlockSubs()[alternative].kind();
  const HeldMap& map = HeldMapOf(alternative);
  const pugi::xml_node e = Pugi(element.Raw());
  if (!map.holds || *e.value() != '\0') return false;
  // A new block holds nothing of an earlier element.
  if (Int(kBlockHeldAs) != kNothingHeld) {
    for (uint16_t f = kHeldText0; f <= kHeldRef2FullName; ++f)
      if (Kind().fields[f].type == FieldType::Text)
        AssignText(f, {});
      else
        StoreInt(f, 0);
  }
  std::string scratch;
  for (pugi::xml_node c = e.first_child();; c = c.next_sibling()) {
    const pugi::xml_node_type type = c.type();  // node_null past the last child
    if (type == pugi::node_null) break;
    if (type != pugi::node_element) continue;
    const std::string_view name = c.name();
    const ElementDef* def = nullptr;
    for (const ElementDef& d : block.elements)
      if (d.element == name) def = &d;
    if (!def || def->field >= map.of.size() || map.of[def->field] == kNoItemField) return false;
    const uint16_t held = map.of[def->field];
    const FieldDef& f = block.fields[def->field];
    std::string_view text;
    if (f.type != FieldType::Ref && !OnePieceText(c, text)) text = NodeOf(c, element.Tree()).TextView(scratch);
    switch (f.type) {
      case FieldType::Text:
        AssignText(held, text);
        break;
      case FieldType::Currency:
        if (f.flags & kPlainCurrency) return false;
        StoreInt(held, XmlToCurrency(text).Raw());
        break;
      case FieldType::Ref: {
        qcListObjectRef::ElementTexts texts;
        qcListObjectRef::ReadElementTexts(c.internal_object(), element.Tree(), texts);
        if (texts.hasListID) AssignText(held, texts.listID);
        if (texts.hasFullName) AssignText(held + 1, texts.fullName);
        break;
      }
      default:
        return false;
    }
    if (def->flag != kNoField) {
      if (def->flag >= map.of.size() || map.of[def->flag] == kNoItemField) return false;
      StoreBool(map.of[def->flag], def->flagValue);
    }
  }
  StoreInt(kBlockHeldAs, static_cast<int64_t>(alternative) + 1);
  return true;
}

Ref<AutomationObject> ItemWithBlocks::HeldBlock(uint16_t field) const {
  if (field != kBlock) return nullptr;
  // Asked for once: from here on the slot is the block's, and the Held fields are let go.
  auto& self = const_cast<ItemWithBlocks&>(*this);
  const int32_t held = Int(kBlockHeldAs);
  self.StoreInt(kBlockHeldAs, kBlockMade);
  if (held == kNothingHeld || held == kBlockMade) return nullptr;
  const size_t alternative = static_cast<size_t>(held - 1);
  Ref<AutomationObject> made = BlockSubs()[alternative].make();
  FieldRecord& block = *AsFieldRecord(*made);
  const HeldMap& map = HeldMapOf(alternative);
  using detail::RecordAccess;
  for (uint16_t f = 0; f < map.of.size(); ++f) {
    const uint16_t h = map.of[f];
    if (h == kNoItemField) continue;
    switch (block.Kind().fields[f].type) {
      case FieldType::Text:
        RecordAccess::StoreText(block, f, Text(h));
        self.StoreText(h, {});
        break;
      case FieldType::Currency:
        RecordAccess::StoreInt(block, f, CurrencyValue(h).Raw());
        break;
      case FieldType::Boolean:
        RecordAccess::StoreInt(block, f, Bool(h) ? 1 : 0);
        break;
      case FieldType::Ref:
        if (std::string id = Text(h), name = Text(h + 1); !id.empty() || !name.empty()) {
          Ref<qcListObjectRef> ref = RecordAccess::RefField(block, f);
          ref->SetListIDInternal(std::move(id));
          ref->SetFullNameInternal(std::move(name));
          self.StoreText(h, {});
          self.StoreText(h + 1, {});
        }
        break;
      default:
        break;
    }
  }
  return made;
}

void ItemWithBlocks::SetHasSalesAndPurchaseInternal(bool salesAndPurchase) {
  SwitchBlock(kBlock, salesAndPurchase ? kSalesAndPurchase : kSalesOrPurchase);
}

std::string ItemWithBlocks::SalesDescription() const {
  if (auto both = SalesAndPurchase()) return both->SalesDescription();
  return SalesOrPurchase()->Description();
}
std::string ItemWithBlocks::PurchaseDescription() const {
  if (auto both = SalesAndPurchase()) return both->PurchaseDescription();
  return SalesOrPurchase()->Description();
}
Currency ItemWithBlocks::SalesCost() const {
  if (auto both = SalesAndPurchase()) return both->SalesPrice();
  return SalesOrPurchase()->Amount();
}
Currency ItemWithBlocks::PurchaseCost() const {
  if (auto both = SalesAndPurchase()) return both->PurchaseCost();
  return SalesOrPurchase()->Amount();
}
bool ItemWithBlocks::SalesCostIsPercent() const {
  auto one = SalesOrPurchase();
  return one && one->AmountIsPercent();
}

bool ItemWithBlocks::ContainsExpenseAccount() const {
  auto one = SalesOrPurchase();
  if (!one) return false;
  // By name only: an identifier the block holds may be stale.
  qcListObjectRef ref(qoListAccounts);
  ref.SetFullNameInternal(one->Account());
  auto account = std::dynamic_pointer_cast<Account>(ResolveListRef(ref));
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

void ItemOtherCharge::HasSalesAndPurchase(bool value) {
  MarkDirty(true);
  SetHasSalesAndPurchaseInternal(value);
}

}  // namespace brindlet

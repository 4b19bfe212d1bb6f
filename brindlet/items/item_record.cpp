/*
 * Holds the parts the item kinds share: a head builder that seeds a kind's fields, elements, add
 * body and image, helpers that append steps and a description, the closing step, and the common
 * rules. It also holds ItemRecord's methods. These answer qcItem from the kind's answer table,
 * falling back to an empty text, zero or false when no field is mapped. They also give flat kinds
 * a sublevel of 0 and a list of children that is always empty. The type-information helpers pair a
 * kind's field-made members with their dispatch ids.
 */
#include "brindlet/items/item_record.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;

}  // namespace

ItemKind ItemKindHead(std::string_view className, std::string_view errorWord, qoEnumListObjectType objectType,
                      qbEnumItemType itemType, bool hierarchical, bool supportsChildren,
                      std::string_view modifyAnswer, bool imageWritesFullName) {
  ItemKind k;
  k.itemType = itemType;
  k.supportsChildren = supportsChildren;
  k.modifyAnswer = modifyAnswer;
  RecordKind& r = k.record;
  r.className = className;
  r.errorWord = errorWord;
  r.objectType = objectType;
  r.ownListType = qoListItems;
  r.hierarchical = hierarchical;
  r.fields = CommonFields();
  // Pushed directly after the common fields, so its index is kItemFirstOwnField minus one, that is
  // kItemFullNameAsRead, and each kind's own field table starts at kItemFirstOwnField.
  r.fields.push_back({"FullNameAsRead", FieldType::Text});
  r.elements = FrameElements();
  r.addBody = {{kFieldName, W::Text}, {kFieldIsActive, W::Bool}};
  // The image head includes the as-read full name only for kinds that ask for it.
  r.image = ListImageHead(imageWritesFullName ? std::optional<uint16_t>(kItemFullNameAsRead) : std::nullopt,
                          hierarchical);
  // Only hierarchical kinds read the full name, parent and sublevel, and only they write a parent,
  // by name, when adding.
  if (hierarchical) {
    r.elements.insert(r.elements.end(), {{"FullName", kItemFullNameAsRead},
                                         {"ParentRef", kFieldParent},
                                         {"Sublevel", kFieldSublevel}});
    r.addBody.push_back({kFieldParent, W::RefByName});
  }
  return k;
}

void AppendToBoth(ItemKind& kind, const std::vector<WriteStep>& steps) {
  // The same steps go to both lists, in the same order, after whatever each list already holds.
  kind.record.addBody.insert(kind.record.addBody.end(), steps.begin(), steps.end());
  kind.record.image.insert(kind.record.image.end(), steps.begin(), steps.end());
}

void ItemDescription(ItemKind& kind, uint16_t description) {
  kind.record.elements.push_back({"ItemDesc", description});
  AppendToBoth(kind, {{description, W::Text}});
  // Both description answers point at the one field.
  kind.answers.salesDescription = kind.answers.purchaseDescription = description;
}

ItemKind& FinishItemKind(ItemKind& kind) {
  // UserData must be the image's last step, so this runs after the kind has appended everything
  // else; Finish then builds the indexes.
  kind.record.image.push_back({kFieldUserData, W::UserData});
  kind.record.Finish();
  return kind;
}

Rule ItemNameRule() { return FrameNameRule("Name cannot exceed 31 characters"); }

// A custom rule carries no field, number or message of its own; the check function does the
// reporting.
Rule ItemOwnRule(void (*check)(detail::FieldView)) { return Rule{RuleKind::Custom, 0, 0, 0, "", check}; }

Rule ItemParentRule() {
  return Rule{RuleKind::ParentSameKind, kNoField, 0, kErrParentKindDiffers,
              "Parent item type must be the same as the child's"};
}

Rule ItemRefRule(uint16_t field, bool required, int32_t number, std::string_view message) {
  // A required reference must exist (RefExists); an optional one only has to be valid when it is
  // given (RefValid).
  return Rule{required ? RuleKind::RefExists : RuleKind::RefValid, field, 0, number, message};
}

// Only the pointer to the kind is kept, so the kind must outlive the record; the kinds are
// function-local statics.
ItemRecord::ItemRecord(const ItemKind& kind) : ListRecord(kind.record), item_(&kind) {}

// Flat kinds always answer 0.
int16_t ItemRecord::Sublevel() const { return Kind().hierarchical ? ListRecord::Sublevel() : 0; }
bool ItemRecord::SupportsChildren() const { return item_->supportsChildren; }
qbEnumItemType ItemRecord::ItemType() const { return item_->itemType; }
bool ItemRecord::HasSalesAndPurchase() const { return item_->answers.hasSalesAndPurchase; }

ItemRecord::~ItemRecord() = default;

Ref<qcListObjectRefs> ItemRecord::Children() const {
  if (Kind().hierarchical) return ListRecord::Children();
  // A flat kind has no sub-items, but still answers an (always empty) list.
  if (!flatChildren_) flatChildren_ = std::make_shared<qcListObjectRefs>(Session());
  return flatChildren_;
}

void ItemRecord::ObjectState(qoEnumObjectState state) { Store().SetState(state); }

int32_t ItemRecord::XMLModify(XMLBLDR& bldr) {
  // A non-empty modify answer is raised as an object error under the class name; only a kind with
  // an empty answer writes its modify body.
  if (!item_->modifyAnswer.empty()) RaiseObjectError(std::string(Kind().className), std::string(item_->modifyAnswer));
  Store().Write(Kind().modifyBody, bldr, false);
  return 0;
}

std::string ItemRecord::SalesDescription() const {
  uint16_t f = item_->answers.salesDescription;
  // An unmapped field (kNoItemField) gives an empty text.
  return f == kNoItemField ? std::string() : Text(f);
}

std::string ItemRecord::PurchaseDescription() const {
  uint16_t f = item_->answers.purchaseDescription;
  return f == kNoItemField ? std::string() : Text(f);
}

bool ItemRecord::SalesCostIsPercent() const {
  // A kind that is always a percentage answers true without looking at any field; otherwise it
  // answers the mapped flag, or false when there is none.
  if (item_->answers.salesCostAlwaysPercent) return true;
  uint16_t f = item_->answers.salesCostIsPercent;
  return f != kNoItemField && Bool(f);
}

Currency ItemRecord::SalesCost() const {
  uint16_t f = item_->answers.salesCost;
  // An unmapped cost gives a default Currency.
  return f == kNoItemField ? Currency() : CurrencyValue(f);
}

Currency ItemRecord::PurchaseCost() const {
  uint16_t f = item_->answers.purchaseCost;
  return f == kNoItemField ? Currency() : CurrencyValue(f);
}

std::string ItemRecord::SalesTaxCode() const {
  uint16_t f = item_->answers.salesTaxCode;
  // The tax code answers with the name of its reference.
  return f == kNoItemField ? std::string() : RefName(f);
}

// Null when the record is not an item, or when it is null itself.
Ref<ItemRecord> AsItem(const Ref<qcListObject>& record) { return std::dynamic_pointer_cast<ItemRecord>(record); }

MemberInfo ItemTypeMember() {
  return GetMember("ItemType", [](AutomationObject& o, std::vector<Variant>&) {
    // dynamic_cast to a reference throws if the object is not an ItemRecord.
    return Variant(static_cast<int32_t>(dynamic_cast<ItemRecord&>(o).ItemType()));
  });
}

std::vector<MemberInfo> MembersWithIds(const RecordKind& kind, const std::vector<ItemMember>& members,
                                       const std::vector<MemberInfo>& own) {
  std::vector<MemberSpec> specs;
  for (const ItemMember& m : members) specs.push_back({m.name, m.kind});
  std::vector<MemberInfo> out = RecordMembersWith(kind, specs, own);
  // Ids are assigned by position: out's first members.size() entries must match `members` in
  // order. For example, out[0] takes members[0].id.
  for (size_t i = 0; i < members.size(); ++i) out[i].dispId = members[i].id;
  return out;
}

ClassInfo ItemClassInfo(const ItemKind& kind, std::string name, std::string clsid, std::string iid,
                        const std::vector<ItemMember>& members, std::vector<MemberInfo> own) {
  // `own` is a copy, so adding ItemType here leaves the caller's vector unchanged.
  own.push_back(ItemTypeMember());
  ClassInfo c;
  c.name = std::move(name);
  c.clsid = std::move(clsid);
  c.iid = std::move(iid);
  c.members = MembersWithIds(kind.record, members, own);
  return Finish(std::move(c));
}

}  // namespace brindlet

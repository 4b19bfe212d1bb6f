/*
 * Describes the ItemGroup item kind, whose members are itemGroupLine sub-records, and answers
 * questions about the group from its members. Validation runs the name rule and CheckMembers,
 * which records member problems in the group's Errors along with the line's position. The add
 * request sends the lines as sub-records and the image keeps them in image form, with
 * PrintItemsInGroup written to both. The kind and the class description are function-local statics
 * registered at static initialization.
 */
#include "brindlet/items/item_group.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/sub_record_row.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using G = ItemGroup;

// A member with a quantity may not be a discount; a member that cannot be found is
// recorded as such instead of failing the whole validation.
void CheckMembers(detail::FieldView record) {
  const std::string_view list = record.FieldName(G::kGroupLines);
  // position is 1-based and counted before any skip, so it is the line's place in the list: the
  // third line reports position 3 even when earlier lines were skipped.
  int32_t position = 0;
  for (const auto& line : record.As<G>().GroupLines()->Snapshot()) {
    ++position;
    // Lines with no quantity or no item name are not checked.
    if (line->Quantity().Raw() == 0 || line->Item().empty()) continue;
    // When no item is found for the reference, an error is added and the loop goes on to the next
    // line.
    auto item = AsItem(line->ItemRef()->Object());
    if (!item)
      record.Errors()->Add(kErrMemberNotFound, LinePath(list, position, "Item"),
                          "Member item not found: " + line->Item());
    else if (item->ItemType() == qbItemDiscount)
      record.Errors()->Add(kErrDiscountQuantity, LinePath(list, position, "Quantity"),
                          "Cannot specify Quanity if Item is of type Discount.");
  }
}

ItemKind MakeKind() {
  ItemKind k = ItemKindHead("ItemGroup", "ItemGroups", qoObjectTypeItemGroup, qbItemGroup, false, false,
                            "modify not supported", false);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_GROUP_FIELDS));
  // Group lines are read and written as ItemGroupLine elements holding itemGroupLine records.
  GroupLinesField(r.fields[G::kGroupLines], SubRecordRow<itemGroupLine>("ItemGroupLine"));
  ItemDescription(k, G::kDescription);
  AppendToBoth(k, {{G::kPrintItemsInGroup, W::Bool}});
  r.addBody.push_back({G::kGroupLines, W::SubRecords});
  r.image.push_back({G::kGroupLines, W::SubRecordsImage});
  r.rules = {ItemNameRule(), ItemOwnRule(CheckMembers)};
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  static const ClassInfo info = ItemClassInfo(
      G::Kind(), "ItemGroup", "{D833C6B6-3469-4990-AE89-3A31FAAFEB8C}", "{CB0C38E0-3409-4D62-8502-D5ABDD5EE946}",
      {{"ObjectState", I::Get, 0x68030022}, {"ItemType", I::Get, 0x6803000C}, {"Name", I::Get, 0},
       {"CollectionKey", I::Get, 0x6803000A}, {"Errors", I::Get, 0x68030009}, {"UserData", I::Put, 0x68030008},
       {"UserData", I::Get, 0x68030008}, {"FullName", I::Get, 0x68030007}, {"IsActive", I::Get, 0x68030006},
       {"TimeCreated", I::Get, 0x68030005}, {"TimeModified", I::Get, 0x68030004},
       {"PrintItemsInGroup", I::Put, 0x68030002}, {"PrintItemsInGroup", I::Get, 0x68030002},
       {"GroupLines", I::Get, 0x68030001}, {"Description", I::Put, 0x68030000}, {"Description", I::Get, 0x68030000},
       {"Validate", I::Method, 0x6003003C}, {"ListID", I::Get, 0x6803003E}});
  return info;
}

LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

const ItemKind& ItemGroup::Kind() {
  static const ItemKind kind = MakeKind();
  return kind;
}

ItemGroup::ItemGroup() : ItemRecord(Kind()) {}

const ClassInfo& ItemGroup::GetClassInfo() const { return KindInfo(); }

Ref<itemGroupLines> ItemGroup::GroupLines() const {
  return std::static_pointer_cast<itemGroupLines>(LineList(kGroupLines));
}

bool ItemGroup::HasSalesAndPurchase() const {
  // True only when every member has both sides; an empty group answers true.
  for (const auto& line : GroupLines()->Snapshot())
    if (!line->MemberItem("ItemGroup")->HasSalesAndPurchase()) return false;
  return true;
}

bool ItemGroup::ContainsExpenseAccount() const {
  // True as soon as one member contains an expense account; an empty group answers false.
  for (const auto& line : GroupLines()->Snapshot())
    if (line->MemberItem("ItemGroup")->ContainsExpenseAccount()) return true;
  return false;
}

}  // namespace brindlet

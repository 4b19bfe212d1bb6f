#include "brindlet/items/item_subtotal.h"

#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using S = ItemSubtotal;

// The subtotal records its name entries keyed "0", with the number 0; a name holding the
// separator of full names is refused as every list record's is.
void CheckName(detail::FieldView record) {
  std::string name = record.Text(kFieldName);
  const char* text = name.empty() ? "Name must be entered" : CharCount(name) > 31 ? "Name length cannot exceed 31" : nullptr;
  if (text) {
    auto entry = std::make_shared<qcError>();
    entry->KeyInternal("0");
    entry->NumberInternal(0);
    entry->FieldInternal("Name");
    entry->DescriptionInternal(text);
    record.Errors()->AddObject(entry);
  }
  CheckNameSeparator(*record.Errors(), name);
}

ItemKind MakeKind() {
  ItemKind k = ItemKindHead("ItemSubtotal", "ItemSubtotals", qoObjectTypeItemSubtotal, qbItemSubtotal, false, true, "",
                            false);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_SUBTOTAL_FIELDS));
  ItemDescription(k, S::kDescription);
  r.modifyBody = {{kFieldListID, W::Text},
                  {kFieldEditSequence, W::Text},
                  {S::kDescription, W::TextIfSet}};
  r.rules = {ItemOwnRule(CheckName)};
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  static const ClassInfo info = ItemClassInfo(
      S::Kind(), "ItemSubtotal", "{82122F4F-8626-4D86-B86C-6921501B4A86}", "{A9247DD1-BEF1-4B9B-81E7-080BA06E3268}",
      {{"ObjectState", I::Get, 0x68030020}, {"ItemType", I::Get, 0x6803000A}, {"ListID", I::Get, 0x68030009},
       {"Name", I::Get, 0}, {"CollectionKey", I::Get, 0x68030008}, {"Errors", I::Get, 0x68030007},
       {"UserData", I::Put, 0x68030006}, {"UserData", I::Get, 0x68030006}, {"FullName", I::Get, 0x68030005},
       {"IsActive", I::Get, 0x68030004}, {"TimeCreated", I::Get, 0x68030003}, {"TimeModified", I::Get, 0x68030002},
       {"Description", I::Get, 0x68030000}, {"Validate", I::Method, 0x60030038},
       {"Description", I::Put, 0x68030000}});
  return info;
}

LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

const ItemKind& ItemSubtotal::Kind() {
  static const ItemKind kind = MakeKind();
  return kind;
}

ItemSubtotal::ItemSubtotal() : ItemRecord(Kind()) {}

const ClassInfo& ItemSubtotal::GetClassInfo() const { return KindInfo(); }

}  // namespace brindlet

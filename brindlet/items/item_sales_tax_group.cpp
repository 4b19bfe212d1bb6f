/*
 * Describes the sales tax group item, whose one list field holds member lines, each read from and
 * written as an ItemSalesTaxRef element that carries only a full name. ReadMember and WriteMember
 * convert between that element and a group line. CheckMembers runs as the kind's own rule during
 * validation. KindInfo exposes the automation CalculateTax through CalculateMemberTaxes. The tax
 * methods walk a snapshot of the lines and resolve each one to a sales tax item through Member,
 * which throws when a line leads to no such item.
 */
#include "brindlet/items/item_sales_tax_group.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/sub_record_row.h"
#include "brindlet/items/item_kind.h"
#include "brindlet/items/item_sales_tax.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
using I = InvokeKind;
using G = ItemSalesTaxGroup;

// A member stands as a reference to its sales tax item: kept by its full name alone with the
// quantity 1, written by its full name, also an empty one, without the quantity.
void ReadMember(detail::FieldWriter record, const XmlNode& element) {
  qcListObjectRef::ElementTexts texts;
  qcListObjectRef::ReadElementTexts(element.Raw(), element.Tree(), texts);
  // Only the full name from the element's texts is kept.
  record.StoreRefName(itemGroupLine::kItem, texts.fullName);
  // The raw value Currency::kScale is a quantity of exactly 1, the value CheckMembers requires.
  record.StoreInt(itemGroupLine::kQuantity, Currency::kScale);
}

void WriteMember(detail::FieldView record, XMLBLDR& b, std::string_view element) {
  // OpenAggregateOnly and EndAggregate must be paired with the same element name.
  b.OpenAggregateOnly(element);
  b.CreateElement("FullName", record.RefName(itemGroupLine::kItem));
  b.EndAggregate(element);
}

void CheckMembers(detail::FieldView record) {
  Ref<itemGroupLines> lines = record.As<G>().GroupLines();
  // The package refuses a group without members.
  if (lines->Count() == 0)
    AddFieldError(record, G::kGroupLines, kErrTaxGroupEmpty, "A sales tax group must have at least one member");
  // The list's own field name starts each line's error path.
  const std::string_view list = record.FieldName(G::kGroupLines);
  // Positions are 1-based: the first line reports as position 1.
  int32_t position = 0;
  for (const auto& line : lines->Snapshot()) {
    ++position;
    // Every line whose quantity is not 1 gets its own entry, and the loop keeps going after the
    // first one.
    if (line->Quantity() != Currency::FromRaw(Currency::kScale))
      record.Errors()->Add(kErrTaxGroupQuantity, LinePath(list, position, "Quantity"),
                          "Quantity must be 1 for sales tax group lines");
  }
}

ItemKind MakeKind() {
  ItemKind k = ItemKindHead("ItemSalesTaxGroup", "ItemSalesTaxGroups", qoObjectTypeItemSalesTaxGroup,
                            qbItemSalesTaxGroup, false, false, "XMLModify not supported", false);
  RecordKind& r = k.record;
  AppendFieldTable(r, kItemFirstOwnField, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_SALES_TAX_GROUP_FIELDS));
  // Member lines are parsed from ItemSalesTaxRef elements with no extra texts, using the reader
  // and writer above.
  GroupLinesField(r.fields[G::kGroupLines],
                  SubRecordRow<itemGroupLine>("ItemSalesTaxRef", {}, ReadMember, WriteMember));
  ItemDescription(k, G::kDescription);
  r.addBody.push_back({G::kGroupLines, W::SubRecords});
  r.image.push_back({G::kGroupLines, W::SubRecordsImage});
  // The name rule runs first, then the member check.
  r.rules = {ItemNameRule(), ItemOwnRule(CheckMembers)};
  return FinishItemKind(k);
}

const ClassInfo& KindInfo() {
  static const ClassInfo info = ItemClassInfo(
      G::Kind(), "ItemSalesTaxGroup", "{51FC6906-3074-438C-8A2E-C992AA657E0A}",
      "{A18A9930-D231-428B-8FC6-4B91860B6256}",
      {{"ObjectState", I::Get, 0x68030023}, {"ItemType", I::Get, 0x6803000B}, {"ListID", I::Get, 0x6803000A},
       {"Name", I::Get, 0}, {"CollectionKey", I::Get, 0x68030009}, {"Errors", I::Get, 0x68030008},
       {"UserData", I::Put, 0x68030007}, {"UserData", I::Get, 0x68030007}, {"FullName", I::Get, 0x68030006},
       {"IsActive", I::Get, 0x68030005}, {"TimeCreated", I::Get, 0x68030004}, {"TimeModified", I::Get, 0x68030003},
       {"GroupLines", I::Get, 0x68030001}, {"Description", I::Get, 0x68030000},
       {"CalculateTax", I::Method, 0x6003003E}, {"Validate", I::Method, 0x60030040},
       {"GroupLines", I::PutRef, 0x68030001}, {"Description", I::Put, 0x68030000}},
      {MethodMember("CalculateTax", [](AutomationObject& o, std::vector<Variant>& a) {
         // a[0] is the required Amount. The automation method answers the per-member sum, not the
         // qcItemTax CalculateTax.
         return Variant(As<G>(o).CalculateMemberTaxes(a[0].ToCurrency()));
       }, {Required("Amount")})});
  return info;
}

LibraryClassRegistrar registrar(&KindInfo());

}  // namespace

const ItemKind& ItemSalesTaxGroup::Kind() {
  static const ItemKind kind = MakeKind();
  return kind;
}

ItemSalesTaxGroup::ItemSalesTaxGroup() : ItemRecord(Kind()) {}

const ClassInfo& ItemSalesTaxGroup::GetClassInfo() const { return KindInfo(); }

void ItemSalesTaxGroup::GroupLines(Ref<itemGroupLines> lines) { Store().SetLineList(kGroupLines, std::move(lines)); }

Ref<itemGroupLines> ItemSalesTaxGroup::GroupLines() const {
  // The field is set up through GroupLinesField, so the stored list is cast straight to
  // itemGroupLines.
  return std::static_pointer_cast<itemGroupLines>(LineList(kGroupLines));
}

Ref<ItemSalesTax> ItemSalesTaxGroup::Member(const itemGroupLine& line) const {
  // The owner's name is passed for the error text. dynamic_pointer_cast yields null when the
  // member resolves to some other kind of item.
  auto tax = std::dynamic_pointer_cast<ItemSalesTax>(line.MemberItem("ItemSalesTaxGroup"));
  if (!tax)
    throw AutomationError(kErrMemberNotFound, "ItemSalesTaxGroup", "Member is not a sales tax item: " + line.Item());
  return tax;
}

Currency ItemSalesTaxGroup::CalculateMemberTaxes(Currency Amount) const {
  // Starts from the default Currency, so a group with no lines answers that value.
  Currency sum;
  // Each member computes and rounds its own tax before adding: at 100 with rates 2.5 and 1.125,
  // the taxes 2.5 and 1.125 sum to 3.625.
  for (const auto& line : GroupLines()->Snapshot()) sum += Member(*line)->CalculateTax(Amount);
  return sum;
}

Currency ItemSalesTaxGroup::TaxRate() const {
  Currency sum;
  // Each line resolves its member again, so a member lookup failure throws here just as it does in
  // CalculateMemberTaxes.
  for (const auto& line : GroupLines()->Snapshot()) sum += Member(*line)->TaxRate();
  return sum;
}

Currency ItemSalesTaxGroup::CalculateTax(Currency Amount) const {
  // Worked example: amount 200 with member rates 6 and 2.25 gives a summed rate of 8.25, so 200 ×
  // 0.0825 = 16.5, computed once in double.
  return Currency::FromDouble(Amount.ToDouble() * (TaxRate().ToDouble() / 100.0));
}

bool ItemSalesTaxGroup::ContainsTax(const std::string& TaxCode) const {
  // Compares each line's stored item name without resolving it through Member, so a member missing
  // from the item list is no error here.
  for (const auto& line : GroupLines()->Snapshot())
    if (line->Item() == TaxCode) return true;
  return TaxCode == Name();
}

}  // namespace brindlet

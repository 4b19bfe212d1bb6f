/*
 * Builds the record table and automation type information for an item group's member lines and for
 * the ordered list that holds them, and registers both classes when the library loads. Each line's
 * record kind is built once, on first use, and comes from the line fields plus a two-step add body
 * that is reused as the record image. The list creates a line on Add and appends it. It hands
 * lines back by 1-based position, and the engine builds the list through the factory that
 * GroupLinesField installs. A line turns its item reference into an ItemRecord through MemberItem.
 * When the reference resolves to no item, MemberItem raises an error that names both the asking
 * group and the item.
 */
#include "brindlet/items/item_group_lines.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/make_record.h"
#include "brindlet/items/item_record.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using I = InvokeKind;
using L = itemGroupLine;
using Args = std::vector<Variant>;

// Only itemGroupLine::Kind calls this, through its function-local static, so the table is built
// once, whether that first call comes from a constructor or from the type information below.
RecordKind MakeKind() {
  RecordKind k;
  k.className = "itemGroupLine";
  k.errorWord = "itemGroupLines";
  k.readLeavesState = true;
  AppendFieldTable(k, 0, BRINDLET_FIELD_ROWS(BRINDLET_ITEM_GROUP_LINE_FIELDS));
  // The member by full name only, never by its identifier.
  k.addBody = {{L::kItem, WriteForm::RefFullNameIfSet}, {L::kQuantity, WriteForm::QuantityIfNonZero}};
  // The image is a copy of the add body at this point, so a line writes the same two steps whether
  // it is being added or written back inside its group.
  k.image = k.addBody;
  // Finish runs only after the field table, the add body and the image are all in place.
  k.Finish();
  return k;
}

// Built once. MembersWithIds gives each listed member the id beside it, by its position in the
// list. ItemRef is supplied as an own member because it returns the reference object, wrapped as
// an automation object, rather than a field value.
const ClassInfo& LineInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "itemGroupLine";
    c.clsid = "{DFE46FE4-F8D2-47DE-AAB1-79BF9C76EDCF}";
    c.iid = "{19B7110B-A5C0-4901-92C5-6B71AC45E3A0}";
    c.members = MembersWithIds(
        L::Kind(),
        {{"ObjectState", I::Get, 0x68030006}, {"Errors", I::Get, 0x68030004}, {"UserData", I::Put, 0x68030003},
         {"UserData", I::Get, 0x68030003}, {"Quantity", I::Put, 0x68030002}, {"Quantity", I::Get, 0x68030002},
         {"ItemRef", I::Get, 0x68030001}, {"Item", I::Get, 0x68030000}, {"Item", I::Put, 0x68030000}},
        {GetMember("ItemRef", [](AutomationObject& o, Args&) { return Variant(Ref<AutomationObject>(As<L>(o).ItemRef())); })});
    return Finish(std::move(c));
  }();
  return info;
}

// Narrows the dispatched object to the list for the lambdas below.
itemGroupLines& Lines(AutomationObject& o) { return As<itemGroupLines>(o); }

const ClassInfo& LinesInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "itemGroupLines";
    c.clsid = "{169D33CD-0C7C-4DB3-B0DA-E6A27B0A0973}";
    c.iid = "{CAAD0DD6-9600-47A7-98CD-98386CE931C1}";
    c.members = {
        MethodMember("Add", [](AutomationObject& o, Args& a) {
          // The arguments arrive in the declared order: a[0] is the quantity, converted to
          // currency, and a[1] is the item's full name as text.
          return Variant(Ref<AutomationObject>(Lines(o).Add(a[0].ToCurrency(), a[1].ToString())));
        }, {Required("Quantity"), Required("ItemRef")}, 0x60030002),
        GetMember("ItemExists", [](AutomationObject& o, Args& a) { return Variant(Lines(o).ItemExists(a[0])); },
                  {Required("vntIndexKey")}, 0x68030001),
        MethodMember("Item", [](AutomationObject& o, Args& a) {
          return Variant(Ref<AutomationObject>(Lines(o).Item(a[0])));
        }, {Required("vntIndexKey")}, kDispIdValue),
        GetMember("Count", [](AutomationObject& o, Args&) { return Variant(Lines(o).Count()); }, {}, 0x68030000),
        GetMember("NewEnum", [](AutomationObject& o, Args&) { return Variant(Lines(o).NewEnum()); }, {}, kDispIdNewEnum),
        MethodMember("Validate", [](AutomationObject& o, Args& a) {
          auto line = a[0].ToObjectAs<L>();
          // An argument that is not an itemGroupLine raises a type mismatch before Validate is
          // ever reached.
          if (!line) RaiseRuntimeError(rtTypeMismatch);
          return Variant(Lines(o).Validate(*line));
        }, {Required("cItemGroupLine")}, 0x60030003),
        MethodMember("Remove", [](AutomationObject& o, Args& a) {
          Lines(o).Remove(a[0]);
          // Remove has no result, so the dispatcher gets an empty Variant.
          return Variant();
        }, {Required("vntIndexKey")}, 0x6003000A),
    };
    return Finish(std::move(c));
  }();
  return info;
}

// These run during static initialisation. Taking the addresses builds both infos, and with them
// the line's record kind, at that point.
LibraryClassRegistrar lineRegistrar(&LineInfo());
LibraryClassRegistrar linesRegistrar(&LinesInfo());

}  // namespace

const RecordKind& itemGroupLine::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

itemGroupLine::itemGroupLine() : FieldRecord(Kind()) {}

const ClassInfo& itemGroupLine::GetClassInfo() const { return LineInfo(); }

// Looks up the object behind the item reference and narrows it to an item. A reference that
// resolves to nothing, or to a list object that is not an item, throws kErrMemberNotFound with
// `owner` as the source. For example, an unresolved "Widget" gives "Member item not found:
// Widget".
Ref<ItemRecord> itemGroupLine::MemberItem(std::string_view owner) const {
  Ref<ItemRecord> item = AsItem(ItemRef()->Object());
  if (!item) throw AutomationError(kErrMemberNotFound, std::string(owner), "Member item not found: " + Item());
  return item;
}

const ClassInfo& itemGroupLines::GetClassInfo() const { return LinesInfo(); }

// With the single sub-record and this factory installed, the engine creates an itemGroupLines
// whenever it reads the field.
void GroupLinesField(FieldDef& field, SubRecordDef sub) {
  field.subs = {sub};
  field.makeList = itemGroupLines::Make;
}

// Returns a new, empty list typed as its RecordList base.
Ref<RecordList> itemGroupLines::Make() { return std::make_shared<itemGroupLines>(); }

Ref<itemGroupLine> itemGroupLines::Add(Currency Quantity, const std::string& ItemRef) {
  auto line = MakeRecord<itemGroupLine>();
  // The session is copied first, so the new line shares its list's session before its fields are
  // set.
  line->Session(Session());
  line->Quantity(Quantity);
  line->Item(ItemRef);
  AddLine(line);
  return line;
}

Ref<itemGroupLine> itemGroupLines::Item(const Variant& vntIndexKey) const {
  // The cast is unchecked: it assumes every element of the list is an itemGroupLine.
  return std::static_pointer_cast<itemGroupLine>(RecordList::Item(vntIndexKey));
}

bool itemGroupLines::Validate(itemGroupLine& cItemGroupLine) const {
  cItemGroupLine.Errors()->Clear();
  // Always true; clearing the Errors only drops what an earlier check left on the line.
  return true;
}

std::vector<Ref<itemGroupLine>> itemGroupLines::Snapshot() const {
  std::vector<Ref<itemGroupLine>> out;
  // Positions are 1-based, so the loop runs through Count inclusive; three lines give Item(1),
  // Item(2), Item(3). The returned vector keeps its references even if the list later changes.
  for (int32_t i = 1; i <= Count(); ++i) out.push_back(Item(Variant(i)));
  return out;
}

}  // namespace brindlet

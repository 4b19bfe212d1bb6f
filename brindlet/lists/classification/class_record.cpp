/*
 * Builds the shared kind table and default interface of the hierarchical class family, and
 * implements the family record's internal setters; Class is the first member wired to them.
 * MakeClassFamilyKind appends parent and sublevel elements and the family's field rows to the
 * common ones, lists the fields an add request writes, and sets the saved image and rules. Each
 * internal setter runs a new-only guard for its field when the member's setters are new-only, then
 * stores the value.
 */
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;
constexpr uint16_t kStored = ClassFamilyRecord::kStoredFullName;

}  // namespace

RecordKind MakeClassFamilyKind(const ClassFamilyTraits& t) {
  RecordKind k;
  k.className = t.word;
  k.errorWord = t.word;
  k.objectType = static_cast<int16_t>(t.objectType);
  k.ownListType = static_cast<int16_t>(t.listType);
  k.hierarchical = true;
  k.fields = CommonFields();
  k.elements = FrameElements();
  // The parent reference and the sublevel are read from elements with these names, after the frame
  // elements.
  k.elements.insert(k.elements.end(), {{"ParentRef", kFieldParent}, {"Sublevel", kFieldSublevel}});
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_CLASS_FAMILY_FIELDS));
  // An add request carries only the name, the active flag and the parent, and the parent is
  // written by its full name.
  k.addBody = {
      {kFieldName, W::Text},
      {kFieldIsActive, W::Bool},
      {kFieldParent, W::RefByName},
  };
  // The image keeps the full name the package sent, not the one computed from the parent.
  k.image = ListImageHead(kStored, /*nests=*/true);
  k.image.insert(k.image.end(), {
      {kFieldUserData, W::UserData},
  });
  // Two rules: the frame name rule with its 31-character message, and the parent check, made
  // against the kind's own list type.
  k.rules = {
      FrameNameRule("Name cannot exceed 31 characters"),
      {RuleKind::Parent, 0, 0, 0, ""},
  };
  k.modifyRefusal = "XMLModify not allowed";
  k.Finish();
  return k;
}

ClassInfo MakeClassFamilyInfo(const RecordKind& kind, const char* name, const char* clsid, const char* iid,
                              bool userDataFirst) {
  using I = InvokeKind;
  // In this list, index 1 is right after ObjectState and index 5 right after Errors, which is
  // where the UserData pair is inserted.
  std::vector<MemberSpec> specs = {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
                                   {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"Parent"}, {"Children"},
                                   {"FullName"}, {"Sublevel"}, {"Validate", I::Method}};
  // The UserData pair stands right after ObjectState, or after Errors.
  specs.insert(specs.begin() + (userDataFirst ? 1 : 5), {{"UserData", I::Put}, {"UserData"}});
  ClassInfo c;
  c.name = name;
  c.clsid = clsid;
  c.iid = iid;
  c.creatable = false;
  c.members = RecordMembers(kind, specs);
  return FinishRecordClass(std::move(c));
}

ClassFamilyRecord::ClassFamilyRecord(const RecordKind& kind, bool newOnlySetters)
    : ListRecord(kind), newOnlySetters_(newOnlySetters) {}

// With new-only setters, each internal set first goes through MarkDirty for its field, which
// refuses a record that is not New. Without them, the value is stored with no guard.
void ClassFamilyRecord::GuardNewOnly(uint16_t field) {
  if (newOnlySetters_) Store().MarkDirty(true, field);
}

void ClassFamilyRecord::SetNameInternal(std::string name) {
  GuardNewOnly(kFieldName);
  Store().StoreText(kFieldName, std::move(name));
}

void ClassFamilyRecord::SetIsActive(bool active) {
  GuardNewOnly(kFieldIsActive);
  Store().StoreBool(kFieldIsActive, active);
}

void ClassFamilyRecord::SetParent(std::string parentFullName) {
  GuardNewOnly(kFieldParent);
  Store().StoreRefName(kFieldParent, parentFullName);
}

const ClassFamilyTraits& Class::Traits() {
  // Class keeps newOnlySetters false, so its internal setters never refuse a record.
  static const ClassFamilyTraits traits{"Class", qoObjectTypeClass, qoListClasses, false};
  return traits;
}

const RecordKind& Class::Kind() {
  static const RecordKind kind = MakeClassFamilyKind(Traits());
  return kind;
}

Class::Class() : ClassFamilyRecord(Kind(), Traits().newOnlySetters) {}

const ClassInfo& Class::GetClassInfo() const { return ClassTypeInfo(); }

}  // namespace brindlet

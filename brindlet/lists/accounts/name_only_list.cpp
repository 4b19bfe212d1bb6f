/*
 * Provides helpers for lists whose records hold only a name and an active flag. One builds a
 * record ClassInfo with a fixed member order, where CollectionKey can be a property or a method.
 * The other wraps a typed add function as an automation Add with two optional arguments.
 */
#include "brindlet/lists/accounts/name_only_list.h"

#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

ClassInfo NameOnlyRecordClassInfo(const RecordKind& kind, std::string name, std::string clsid, std::string iid,
                                  CollectionKeyForm keyForm) {
  using I = InvokeKind;
  ClassInfo c;
  c.name = std::move(name);
  c.clsid = std::move(clsid);
  c.iid = std::move(iid);
  c.creatable = false;
  std::vector<MemberInfo> own;
  MemberSpec key{"CollectionKey"};
  // In method form, CollectionKey gets its own body and a method slot. Otherwise the plain spec
  // takes the generic member.
  if (keyForm == CollectionKeyForm::Method) {
    own.push_back(MethodMember("CollectionKey", [](AutomationObject& o, std::vector<Variant>&) {
      return Variant(As<ListRecord>(o).CollectionKey());
    }));
    key = {"CollectionKey", I::Method};
  }
  c.members = RecordMembersWith(kind,
                                {{"ObjectState"}, {"ListID"}, {"Name"}, key, {"Errors"}, {"UserData", I::Put},
                                 {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"FullName"},
                                 {"Validate", I::Method}},
                                own);
  return FinishRecordClass(std::move(c));
}

MemberInfo NameOnlyAddMember(Ref<AutomationObject> (*add)(AutomationObject&, const NameOnlyAddArgs&)) {
  return MethodMember("Add", [add](AutomationObject& o, std::vector<Variant>& a) {
    NameOnlyAddArgs x;
    // A missing argument leaves its optional empty, so the add function applies its own default.
    // The Optional defaults here are "" and true.
    if (!a[0].IsMissing()) x.Name = a[0].ToString();
    if (!a[1].IsMissing()) x.IsActive = a[1].ToBool();
    return Variant(add(o, x));
  }, {Optional("Name", Variant("")), Optional("IsActive", Variant(true))});
}

}  // namespace brindlet

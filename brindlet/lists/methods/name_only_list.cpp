/*
 * Builds the late-bound tables shared by the name-only lists: the record interface, run through
 * RecordMembersWith and then FinishRecordClass, and the Add member, whose arguments fall back to
 * defaults.
 */
#include "brindlet/lists/methods/name_only_list.h"

#include "brindlet/engine/detail/add_args.h"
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
  // The Method form supplies its own CollectionKey member and switches the spec to Method so that
  // RecordMembersWith picks it up. The Property form leaves the spec plain for RecordMembers to
  // fill.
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
  using A = NameOnlyAddArgs;
  // These defaults match the value_or fallbacks in NameOnlyList::Add.
  static const AddArgTable<A> kAdd = {{"Name", &A::Name, Variant("")}, {"IsActive", &A::IsActive, Variant(true)}};
  return kAdd.Method("Add", add);
}

}  // namespace brindlet

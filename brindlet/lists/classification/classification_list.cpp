/*
 * Implements the shared Add of the class family, the type check of its collections and the fixing
 * of dispatch ids. AddObject accepts only records of the policy's object type. AddRecord checks
 * the master, then names, flags and parents a fresh record before FinishAdd. FixDispIds overwrites
 * dispatch ids by member name.
 */
#include "brindlet/lists/classification/classification_list.h"

#include "brindlet/core/detail/list_access.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

void ClassFamilyList::AddObject(const Ref<qcListObject>& oObject) {
  // A null object, or one of another object type, raises rtTypeMismatch before anything is added.
  if (!oObject || oObject->ObjectType() != Policy().objectType) RaiseRuntimeError(rtTypeMismatch);
  AddToCollection(oObject);
}

void ClassFamilyList::AddRecord(const Ref<ClassFamilyRecord>& record, const ClassesAddArgs& args) {
  CheckMaster();
  // A missing name becomes "", a missing flag true, and a missing parent "", which places the
  // record at the top level.
  detail::ListAccess::SetNameInternal(*record, args.Name.value_or(""));
  detail::ListAccess::SetIsActive(*record, args.IsActive.value_or(true));
  detail::ListAccess::SetParent(*record, args.ParentFullName.value_or(""));
  FinishAdd(record);
}

MemberInfo ClassFamilyList::AddMember(Ref<AutomationObject> (*add)(AutomationObject&, const ClassesAddArgs&)) {
  using A = ClassesAddArgs;
  static const AddArgTable<A> kAdd = {{"Name", &A::Name, Variant("")},
                                      {"IsActive", &A::IsActive, Variant(true)},
                                      {"ParentFullName", &A::ParentFullName, Variant("")}};
  return kAdd.Method("Add", add);
}

// Every member whose name matches receives the id, so the get and put of one property share it;
// names that match no member are ignored.
void FixDispIds(ClassInfo& info, const std::vector<std::pair<std::string_view, DispId>>& ids) {
  for (auto& m : info.members)
    for (const auto& [name, id] : ids)
      if (m.name == name) m.dispId = id;
}

}  // namespace brindlet

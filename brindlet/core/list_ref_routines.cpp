#include "brindlet/core/list_ref_routines.h"

#include <limits>

#include "brindlet/core/enumerations.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_lookup_memo.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

Ref<qcList> ListOfKind(qoEnumListType list) { return LookUpList(ListKeyOf(list)); }

Ref<qcListObject> LookUpListObject(const std::string& fullName, qoEnumListType listType) {
  auto list = ListOfKind(listType);
  if (list->ItemExists(Variant(fullName))) return list->Item(Variant(fullName));
  return list->GetByFullName(fullName);
}

// Links the member into the Children of its parent when the parent is a member of the list.
// The parent is looked up once, by the text the member holds.
void LinkChild(const qcList& list, const qcListObject& member, qoEnumListType listType) {
  std::string scratch;
  const std::string_view parentName = member.ParentView(scratch);
  if (parentName.empty()) return;
  const qcListObject* parent = list.MemberUnderInternal(parentName);
  if (!parent) return;
  Ref<qcListObjectRefs> children = parent->Children();
  if (!children) RaiseRuntimeError(rtObjectNotSet);
  children->AddLink(member.FullName(), listType);
}

}  // namespace

std::string ListKeyOf(qoEnumListType list) {
  if (list < std::numeric_limits<int16_t>::min() || list > std::numeric_limits<int16_t>::max())
    RaiseRuntimeError(rtOverflow);
  return TS().gEnumerations->Item(qoeListType)->ItemByCode(static_cast<int16_t>(list))->CollectionKey();
}

Ref<qcListObject> ResolveListRef(qcListObjectRef& ref) {
  auto list = ListOfKind(ref.List());
  if (list->ItemExists(Variant(ref.FullName()))) return list->Item(Variant(ref.FullName()));
  if (!ref.ListID().empty()) return list->GetByListID(ref.ListID());
  auto record = list->GetByFullName(ref.FullName());
  if (record) ref.SetListIDInternal(record->ListID());
  return record;
}

bool ListRefExists(qcListObjectRef& ref) { return ResolveListRef(ref) != nullptr; }

bool ListRefIsValid(qcListObjectRef& ref) { return ref.IsEmpty() || ListRefExists(ref); }

Ref<qcListObject> FindListObject(const std::string& FullName, qoEnumListType ListType) {
  if (ListLookupMemo* memo = TS().gListLookupMemo) return memo->Find(FullName, ListType, LookUpListObject);
  return LookUpListObject(FullName, ListType);
}

Ref<qcListObject> ValidateParent(qcListObject& Record, qoEnumListType ListType) {
  const std::string parent = Record.Parent();
  if (parent.empty()) return nullptr;
  if (auto found = FindListObject(parent, ListType)) return found;
  Record.Errors()->Add(kErrInvalidParent, "Parent", kMsgInvalidParent);
  return nullptr;
}

void InsertListRef(const qcListObjectRef& ref, XMLBLDR& Builder, const std::string& Tag, bool bForceFullName) {
  const char* element;
  const std::string* value;
  if (!ref.FullName().empty() || bForceFullName) {
    element = "FullName";
    value = &ref.FullName();
  } else if (!ref.ListID().empty()) {
    element = "ListID";
    value = &ref.ListID();
  } else {
    return;
  }
  Builder.OpenAggregateOnly(Tag);
  Builder.CreateElement(element, *value);
  Builder.EndAggregate(Tag);
}

void LinkAllChildren(qcList& List) {
  const qoEnumListType listType = List.ListType();
  const int32_t count = List.Count();
  for (int32_t position = 1; position <= count; ++position)
    if (const qcListObject* member = List.MemberAtInternal(position)) LinkChild(List, *member, listType);
}

void LinkToParent(qcList& List, qcListObject& Record) {
  try {
    LinkChild(List, Record, List.ListType());
  } catch (const AutomationError&) {
    // A child linked already, or a parent that takes no children: the record stays unlinked.
  }
}

}  // namespace brindlet

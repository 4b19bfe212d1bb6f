#include "brindlet/core/list_ref_routines.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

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

// The member's parent when the parent is a member of the list, looked up once by the text
// the member holds.
const qcListObject* ParentAmong(const qcList& list, const qcListObject& member) {
  std::string scratch;
  const std::string_view parentName = member.ParentView(scratch);
  return parentName.empty() ? nullptr : list.MemberUnderInternal(parentName);
}

// Links the member into the Children of its parent.
void LinkChild(const qcListObject& parent, const qcListObject& member, qoEnumListType listType) {
  Ref<qcListObjectRefs> children = parent.Children();
  if (!children) RaiseRuntimeError(rtObjectNotSet);
  std::string scratch;
  children->AddLink(member.FullNameView(scratch), listType);
}

// A child of the list found below a parent of the list, at its 1-based position.
struct FoundChild {
  const qcListObject* parent;
  int32_t position;
  uint32_t nameAt;  // its full name in the batch's text
  uint32_t nameLength;
};

// Hands each parent its children's links in one shared batch, grouped by parent: a load then
// makes no entry, key or reference per child until a parent's children are read. Declines,
// changing nothing, where linking one by one could fail part way (a parent without a children
// collection or with children already, two children under one full name), so that such a run
// fails as it always did.
bool LinkInBatch(std::vector<FoundChild> found, ChildLinkBatch&& names) {
  std::sort(found.begin(), found.end(), [](const FoundChild& a, const FoundChild& b) {
    return a.parent != b.parent ? std::less<>()(a.parent, b.parent) : a.position < b.position;
  });
  std::vector<Ref<qcListObjectRefs>> tables;
  for (size_t i = 0; i < found.size(); ++i) {
    if (i > 0 && found[i].parent == found[i - 1].parent) continue;
    Ref<qcListObjectRefs> children = found[i].parent->Children();
    if (!children || children->Count() != 0) return false;
    tables.push_back(std::move(children));
  }
  auto batch = std::make_shared<ChildLinkBatch>(std::move(names));
  batch->spans.reserve(found.size());
  for (const FoundChild& child : found) batch->spans.emplace_back(child.nameAt, child.nameLength);
  size_t first = 0;
  for (Ref<qcListObjectRefs>& children : tables) {
    size_t last = first;
    while (last < found.size() && found[last].parent == found[first].parent) ++last;
    children->AdoptLinks(batch, static_cast<uint32_t>(first), static_cast<uint32_t>(last - first));
    first = last;
  }
  return true;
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
  std::vector<FoundChild> found;
  ChildLinkBatch names{listType, {}, {}};
  // A child that is its own list's member under its full name has a full name no other
  // member has, so its parent cannot see it twice.
  bool distinct = true;
  std::string scratch;
  for (int32_t position = 1; position <= count; ++position) {
    const qcListObject* member = List.MemberAtInternal(position);
    const qcListObject* parent = member ? ParentAmong(List, *member) : nullptr;
    if (!parent) continue;
    const std::string_view fullName = member->FullNameView(scratch);
    distinct = distinct && List.MemberUnderInternal(fullName) == member;
    found.push_back({parent, position, static_cast<uint32_t>(names.names.size()), static_cast<uint32_t>(fullName.size())});
    names.names.append(fullName);
  }
  if (found.empty() || (distinct && LinkInBatch(found, std::move(names)))) return;
  for (const FoundChild& child : found) LinkChild(*child.parent, *List.MemberAtInternal(child.position), listType);
}

void LinkToParent(qcList& List, qcListObject& Record) {
  try {
    if (const qcListObject* parent = ParentAmong(List, Record)) LinkChild(*parent, Record, List.ListType());
  } catch (const AutomationError&) {
    // A child linked already, or a parent that takes no children: the record stays unlinked.
  }
}

}  // namespace brindlet

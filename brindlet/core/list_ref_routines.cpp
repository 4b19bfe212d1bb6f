#include "brindlet/core/list_ref_routines.h"

#include <bit>
#include <cstdint>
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

// Numbers the parents in the order they are first met, so that the children group by parent
// in one pass: a table over the parents' addresses, probed linearly, at most half full.
class ParentNumbers {
 public:
  explicit ParentNumbers(size_t children) : slots_(std::bit_ceil(children * 2 + 2)) {}

  // The parent's number, a new one (the count so far) for a parent not met before.
  uint32_t Of(const qcListObject* parent) {
    const size_t mask = slots_.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(parent) * 0x9e3779b97f4a7c15ull >> 32) & mask;
    for (; slots_[i].parent; i = (i + 1) & mask)
      if (slots_[i].parent == parent) return slots_[i].number;
    slots_[i] = {parent, count_};
    return count_++;
  }
  uint32_t Count() const { return count_; }

 private:
  struct Slot {
    const qcListObject* parent = nullptr;
    uint32_t number = 0;
  };
  std::vector<Slot> slots_;
  uint32_t count_ = 0;
};

// Hands each parent its children's links in one shared batch, grouped by parent in the order
// of the members: a load then makes no entry, key or reference per child until a parent's
// children are read. Declines, changing nothing, where linking one by one could fail part way
// (a parent without a children collection or with children already), so that such a run fails
// as it always did.
bool LinkInBatch(const std::vector<FoundChild>& found, ChildLinkBatch&& names) {
  ParentNumbers numbers(found.size());
  std::vector<uint32_t> parentOf(found.size());
  std::vector<Ref<qcListObjectRefs>> tables;
  for (size_t i = 0; i < found.size(); ++i) {
    parentOf[i] = numbers.Of(found[i].parent);
    if (parentOf[i] < tables.size()) continue;
    Ref<qcListObjectRefs> children = found[i].parent->Children();
    if (!children || children->Count() != 0) return false;
    tables.push_back(std::move(children));
  }
  // Each parent's run starts where the runs of the parents met before it end.
  std::vector<uint32_t> runAt(tables.size() + 1, 0);
  for (uint32_t parent : parentOf) ++runAt[parent + 1];
  for (size_t p = 1; p < runAt.size(); ++p) runAt[p] += runAt[p - 1];
  auto batch = std::make_shared<ChildLinkBatch>(std::move(names));
  batch->spans.resize(found.size());
  std::vector<uint32_t> filled(runAt.begin(), runAt.end() - 1);
  for (size_t i = 0; i < found.size(); ++i)
    batch->spans[filled[parentOf[i]]++] = {found[i].nameAt, found[i].nameLength};
  for (size_t p = 0; p < tables.size(); ++p) tables[p]->AdoptLinks(batch, runAt[p], runAt[p + 1] - runAt[p]);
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

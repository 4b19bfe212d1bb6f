#include "brindlet/core/list_ref_routines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/enumerations.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_lookup_memo.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/own_lookup.h"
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

// The source of a lookup refused for a replaced session.
constexpr const char* kLookupSource = "Brindlet";

Ref<qcList> ListOfKind(qoEnumListType list) { return LookUpList(ListKeyOf(list)); }

Ref<qcListObject> LookUpListObject(const std::string& fullName, qoEnumListType listType) {
  OwnLookup own;
  auto list = ListOfKind(listType);
  if (list->ItemExists(Variant(fullName))) return list->Item(Variant(fullName));
  return list->GetByFullName(fullName);
}

// The member's parent when the parent is a member of the list, looked up once by the text
// the member holds.
const qcListObject* ParentAmong(const qcList& list, const qcListObject& member) {
  std::string scratch;
  const std::string_view parentName = detail::ListAccess::ParentView(member, scratch);
  return parentName.empty() ? nullptr : detail::ListAccess::MemberUnderInternal(list, parentName);
}

// The parents of a load's members, in order. The package answers a list parent first, each
// child after its parent or after a sibling, so the member just before and the parent the last
// child named are tried first, by the texts they hold, before the list looks the name up: a
// lookup reaches into the key index at random, and the others read what the walk just read.
class ParentFinder {
 public:
  explicit ParentFinder(const qcList& list) : list_(list) {}
  // ParentAmong for the member at that position.
  const qcListObject* Of(const qcListObject& member, int32_t position) {
    const std::string_view name = detail::ListAccess::ParentView(member, scratch_);
    if (name.empty()) return nullptr;
    if (found_ && name == lastName_) return last_;
    // A key held exactly so is the one a lookup by the name finds: no two keys differ only in case.
    last_ = position > 1 && detail::ListAccess::KeyedAsInternal(list_, position - 1, name)
                ? detail::ListAccess::MemberAtInternal(list_, position - 1)
                : detail::ListAccess::MemberUnderInternal(list_, name);
    lastName_.assign(name);
    found_ = true;
    return last_;
  }

 private:
  const qcList& list_;
  std::string scratch_, lastName_;
  const qcListObject* last_ = nullptr;
  bool found_ = false;
};

// Links the member into the Children of its parent.
void LinkChild(const qcListObject& parent, const qcListObject& member, qoEnumListType listType) {
  Ref<qcListObjectRefs> children = parent.Children();
  if (!children) RaiseRuntimeError(rtObjectNotSet);
  std::string scratch;
  children->AddLink(detail::ListAccess::FullNameView(member, scratch), listType);
}

// Numbers the parents in the order they are first met, so that the children group by parent
// without sorting: a table of numbers over the parents' addresses, probed linearly, at most
// half full.
class ParentNumbers {
 public:
  // The parent's number, a new one (the count so far) for a parent not met before.
  uint32_t Of(const qcListObject* parent) {
    if (parents_.size() * 2 + 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t i = Home(parent, mask);
    for (; slots_[i] != kEmpty; i = (i + 1) & mask)
      if (parents_[slots_[i]] == parent) return slots_[i];
    slots_[i] = static_cast<uint32_t>(parents_.size());
    parents_.push_back(parent);
    return slots_[i];
  }
  // The parents in the order of their numbers; the numbering ends and its table goes.
  std::vector<const qcListObject*> TakeParents() {
    std::vector<uint32_t>().swap(slots_);
    return std::move(parents_);
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static size_t Home(const qcListObject* parent, size_t mask) {
    return (reinterpret_cast<uintptr_t>(parent) * 0x9e3779b97f4a7c15ull >> 32) & mask;
  }
  void Grow() {
    slots_.assign(std::max<size_t>(64, std::bit_ceil(parents_.size() * 4 + 4)), kEmpty);
    const size_t mask = slots_.size() - 1;
    for (uint32_t n = 0; n < parents_.size(); ++n) {
      size_t i = Home(parents_[n], mask);
      while (slots_[i] != kEmpty) i = (i + 1) & mask;
      slots_[i] = n;
    }
  }

  std::vector<uint32_t> slots_;
  std::vector<const qcListObject*> parents_;
};

// The children a linking run found, in the order of the members: each one's parent by its
// number, and where its full name ends in `names`.
struct FoundChildren {
  ParentNumbers numbers;
  std::vector<uint32_t> parentOf;
  std::vector<uint32_t> nameEnd;
  std::string names;
};

// Hands each parent its children's links in one shared batch, grouped by parent in the order
// of the members: a load then makes no entry, key or reference per child until a parent's
// children are read. Declines, changing nothing, where linking one by one could fail part way
// (a parent without a children collection or with children already), so that such a run fails
// as it always did.
bool LinkInBatch(FoundChildren&& found, qoEnumListType listType) {
  const std::vector<const qcListObject*> parents = found.numbers.TakeParents();
  for (const qcListObject* parent : parents) {
    Ref<qcListObjectRefs> children = parent->Children();
    if (!children || children->Count() != 0) return false;
  }
  // Each parent's run starts where the runs of the parents numbered before it end; filling a
  // run moves its start on to its end, which is where the next run starts.
  std::vector<uint32_t> runAt(parents.size(), 0);
  for (uint32_t parent : found.parentOf)
    if (parent + 1 < runAt.size()) ++runAt[parent + 1];
  for (size_t p = 1; p < runAt.size(); ++p) runAt[p] += runAt[p - 1];
  auto batch = std::make_shared<ChildLinkBatch>(ChildLinkBatch{listType, std::move(found.names), {}});
  batch->spans.resize(found.parentOf.size());
  for (size_t i = 0; i < found.parentOf.size(); ++i) {
    const uint32_t nameAt = i == 0 ? 0 : found.nameEnd[i - 1];
    batch->spans[runAt[found.parentOf[i]]++] = {nameAt, found.nameEnd[i] - nameAt};
  }
  for (size_t p = 0; p < parents.size(); ++p) {
    const uint32_t first = p == 0 ? 0 : runAt[p - 1];
    parents[p]->Children()->AdoptLinks(batch, first, runAt[p] - first);
  }
  return true;
}

}  // namespace

std::string ListKeyOf(qoEnumListType list) {
  if (list < std::numeric_limits<int16_t>::min() || list > std::numeric_limits<int16_t>::max())
    RaiseRuntimeError(rtOverflow);
  return TS().gEnumerations->Item(qoeListType)->ItemByCode(static_cast<int16_t>(list))->CollectionKey();
}

void CheckLookupSession(const SessionMark& session) { session.Check(kLookupSource); }

Ref<qcListObject> ResolveListRef(qcListObjectRef& ref) {
  CheckLookupSession(ref.Session());
  OwnLookup own;
  auto list = ListOfKind(ref.List());
  if (list->ItemExists(Variant(ref.FullName()))) return list->Item(Variant(ref.FullName()));
  if (!ref.ListID().empty()) return list->GetByListID(ref.ListID());
  auto record = list->GetByFullName(ref.FullName());
  if (record) ref.SetListIDInternal(record->ListID());
  return record;
}

bool ListRefExists(qcListObjectRef& ref) { return ResolveListRef(ref) != nullptr; }

bool ListRefIsValid(qcListObjectRef& ref) { return ref.IsEmpty() || ListRefExists(ref); }

Ref<qcListObject> FindListObject(const std::string& FullName, qoEnumListType ListType, const SessionMark& session) {
  if (ListLookupMemo* memo = TS().gListLookupMemo) {
    // A lookup failing while a file is written counts as finding nothing.
    if (session.Foreign()) return nullptr;
    return memo->Find(FullName, ListType, LookUpListObject);
  }
  CheckLookupSession(session);
  return LookUpListObject(FullName, ListType);
}

Ref<qcListObject> ValidateParent(qcListObject& Record, qoEnumListType ListType, const SessionMark& session) {
  const std::string parent = Record.Parent();
  if (parent.empty()) return nullptr;
  if (auto found = FindListObject(parent, ListType, session)) return found;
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

void InsertWholeListRef(std::string_view ListID, std::string_view FullName, XMLBLDR& Builder, std::string_view Tag,
                        bool bForceFullName) {
  if (ListID.empty() && FullName.empty() && !bForceFullName) return;
  Builder.OpenAggregateOnly(Tag);
  if (!ListID.empty()) Builder.CreateElement("ListID", ListID);
  if (!FullName.empty() || bForceFullName) Builder.CreateElement("FullName", FullName);
  Builder.EndAggregate(Tag);
}

void LinkAllChildren(qcList& List) {
  const qoEnumListType listType = List.ListType();
  const int32_t count = List.Count();
  FoundChildren found;
  // A child that is its own list's member under its full name has a full name no other
  // member has, so its parent cannot see it twice.
  bool distinct = true;
  std::string scratch;
  ParentFinder parents(List);
  for (int32_t position = 1; position <= count; ++position) {
    const qcListObject* member = detail::ListAccess::MemberAtInternal(List, position);
    const qcListObject* parent = member ? parents.Of(*member, position) : nullptr;
    if (!parent) continue;
    const std::string_view fullName = detail::ListAccess::FullNameView(*member, scratch);
    distinct = distinct && (detail::ListAccess::KeyedAsInternal(List, position, fullName) ||
                            detail::ListAccess::MemberUnderInternal(List, fullName) == member);
    found.parentOf.push_back(found.numbers.Of(parent));
    found.names.append(fullName);
    found.nameEnd.push_back(static_cast<uint32_t>(found.names.size()));
  }
  if (found.parentOf.empty() || (distinct && LinkInBatch(std::move(found), listType))) return;
  // One by one, as linking always went: the first child that cannot be linked stops the run.
  for (int32_t position = 1; position <= count; ++position) {
    const qcListObject* member = detail::ListAccess::MemberAtInternal(List, position);
    if (const qcListObject* parent = member ? ParentAmong(List, *member) : nullptr)
      LinkChild(*parent, *member, listType);
  }
}

void LinkToParent(qcList& List, qcListObject& Record) {
  try {
    if (const qcListObject* parent = ParentAmong(List, Record)) LinkChild(*parent, Record, List.ListType());
  } catch (const AutomationError&) {
    // A child linked already, or a parent that takes no children: the record stays unlinked.
  }
}

}  // namespace brindlet

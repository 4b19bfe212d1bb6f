#pragma once
// qcListObjectRefs: the children of a hierarchical record, as references keyed by their
// full names in insertion order. Filled by LinkAllChildren and LinkToParent.
//
// A load links every child of a list, while callers read the children of few records; so a
// link holds only the child's full name and list kind, and its reference object is made the
// first time it is read, then kept (a caller sees the same object on every read). A load
// links its children in one run: their names go into one text that all the parents' collections
// share, and a collection files its run of them only when it is first read or changed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/position_iterator.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class qcListObject;

inline constexpr const char* kQcListObjectRefsClsid = "{2AAD3374-E72B-45E4-8776-4690A22A82CA}";
inline constexpr const char* kQcListObjectRefsIid = "{86219D02-1399-4D4A-AB62-BA6682B3465B}";

// The children's full names of one linking run, side by side in one text, each parent's
// children next to each other in `spans` (offset and length in `names`).
struct ChildLinkBatch {
  qoEnumListType list{};
  std::string names;
  std::vector<std::pair<uint32_t, uint32_t>> spans;

  std::string_view Name(size_t i) const { return std::string_view(names).substr(spans[i].first, spans[i].second); }
};

class qcListObjectRefs : public AutomationObject {
 public:
  qcListObjectRefs() = default;
  // The children of a record of `session`: their references are looked up for it.
  explicit qcListObjectRefs(const SessionMark& session) : session_(session) {}
  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

  // Appends a reference under FullName and returns it; the duplicate-key error (457)
  // leaves the collection as it was.
  Ref<qcListObjectRef> Add(const std::string& FullName, qoEnumListType ListType, const std::string& ListID = "");
  // Internal: appends the link of a child, a reference under FullName with that list kind and
  // no identifier, as Add does, but makes the reference object only when it is first read.
  void AddLink(std::string_view FullName, qoEnumListType ListType);
  // Internal: takes `count` links of a batch from `first` on, under full names distinct from
  // one another, into an empty collection; they are filed when the collection is first read.
  void AdoptLinks(std::shared_ptr<const ChildLinkBatch> batch, uint32_t first, uint32_t count);
  // True when Item would succeed; never fails.
  bool ItemExists(const Variant& vntIndexKey) const;
  // A 1-based position or a full name.
  Ref<qcListObjectRef> Item(const Variant& vntIndexKey) const;
  // The record that the reference at that key or position names (ResolveListRef), or null.
  Ref<qcListObject> Object(const Variant& vKey) const;
  int32_t Count() const { return held_ ? static_cast<int32_t>(heldCount_) : refs_.Count(); }
  // Range-for over the references in order.
  BRINDLET_POSITION_RANGE
  Ref<AutomationObject> NewEnum() const;
  void Remove(const Variant& vntIndexKey) { Refs().Remove(vntIndexKey); }
  void Clear();

 private:
  // A reference, or the list kind to make it with: its full name is the entry's key.
  struct Entry {
    mutable Ref<qcListObjectRef> ref;
    qoEnumListType list;
  };
  // The reference at that 1-based position, made now when it was not yet.
  const Ref<qcListObjectRef>& RefAt(int32_t position) const;
  // The references, with the adopted links filed first.
  KeyedCollection<Entry>& Refs() const;

  mutable KeyedCollection<Entry> refs_;
  mutable std::shared_ptr<const ChildLinkBatch> held_;  // adopted links not yet filed
  uint32_t heldFirst_ = 0;
  mutable uint32_t heldCount_ = 0;
  SessionMark session_ = SessionMark::Current();
};

}  // namespace brindlet

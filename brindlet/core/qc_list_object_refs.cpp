/*
 * Keeps a record's child references in a KeyedCollection keyed by full name. Add builds the
 * reference object at once. AddLink stores only the list kind. AdoptLinks holds a span of a shared
 * ChildLinkBatch without filing it. Every read or change goes through Refs(), which first files
 * any held links, and then through RefAt(), which makes a missing reference object on first access
 * and stores it in the entry, so later reads return that same object. Clear drops both the held
 * batch and the filed entries.
 */
#include "brindlet/core/qc_list_object_refs.h"

#include <stdexcept>

#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

Ref<qcListObjectRef> qcListObjectRefs::Add(const std::string& FullName, qoEnumListType ListType,
                                           const std::string& ListID) {
  // The reference carries the collection's session, so its lookups are made for the parent
  // record's session.
  auto ref = std::make_shared<qcListObjectRef>(ListType, session_);
  ref->SetFullNameInternal(FullName);
  ref->SetListIDInternal(ListID);
  Refs().Add(Entry{ref, ListType}, FullName);
  return ref;
}

void qcListObjectRefs::AddLink(std::string_view FullName, qoEnumListType ListType) {
  // A null ref marks a link; RefAt makes its object later from the entry's list kind and key.
  Refs().Add(Entry{nullptr, ListType}, FullName);
}

void qcListObjectRefs::AdoptLinks(std::shared_ptr<const ChildLinkBatch> batch, uint32_t first, uint32_t count) {
  // While links are held, Count reports heldCount_ alone and ignores refs_, so adopting into a
  // collection that already has entries would misreport its size.
  if (held_ || refs_.Count() != 0) throw std::logic_error("links adopted into a filled collection");
  // With nothing to adopt, held_ stays null and Count keeps reading refs_.
  if (count == 0) return;
  held_ = std::move(batch);
  heldFirst_ = first;
  heldCount_ = count;
}

KeyedCollection<qcListObjectRefs::Entry>& qcListObjectRefs::Refs() const {
  if (held_) {
    size_t keyBytes = 0;
    // The key lengths are summed so that Reserve can size once. For example, three names of 4, 6
    // and 5 bytes give Reserve(3, 15).
    for (uint32_t i = heldFirst_; i < heldFirst_ + heldCount_; ++i) keyBytes += held_->spans[i].second;
    refs_.Reserve(heldCount_, keyBytes);
    for (uint32_t i = heldFirst_; i < heldFirst_ + heldCount_; ++i) refs_.Add(Entry{nullptr, held_->list}, held_->Name(i));
    // Filing happens once; later calls return refs_ directly.
    held_.reset();
    heldCount_ = 0;
  }
  return refs_;
}

// The held batch is dropped too; otherwise the next read would file the old links into the emptied
// collection.
void qcListObjectRefs::Clear() {
  held_.reset();
  heldCount_ = 0;
  refs_.Clear();
}

const Ref<qcListObjectRef>& qcListObjectRefs::RefAt(int32_t position) const {
  const Entry& entry = Refs().At(position);
  if (!entry.ref) {
    entry.ref = std::make_shared<qcListObjectRef>(entry.list, session_);
    // refs_ is read directly because Refs() above has already filed any held links.
    entry.ref->SetFullNameInternal(*refs_.KeyAt(position));
  }
  return entry.ref;
}

// Any AutomationError from the lookup is reported as false rather than passed on.
bool qcListObjectRefs::ItemExists(const Variant& vntIndexKey) const {
  try {
    return Refs().Exists(vntIndexKey);
  } catch (const AutomationError&) {
    return false;
  }
}

Ref<qcListObjectRef> qcListObjectRefs::Item(const Variant& vntIndexKey) const {
  // Only a string is taken as a key. Any other Variant is converted to a 1-based position, so the
  // string "3" names a child and does not select the third entry.
  if (vntIndexKey.IsString()) return RefAt(Refs().PositionOfKey(vntIndexKey.ToString()));
  return RefAt(vntIndexKey.ToInt32());
}

Ref<qcListObject> qcListObjectRefs::Object(const Variant& vKey) const { return ResolveListRef(*Item(vKey)); }

Ref<AutomationObject> qcListObjectRefs::NewEnum() const { return Enumerator::Of(*this); }

namespace {

using Args = std::vector<Variant>;
qcListObjectRefs& Self(AutomationObject& o) { return As<qcListObjectRefs>(o); }

const ClassInfo& QcListObjectRefsClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "qcListObjectRefs",
      kQcListObjectRefsClsid,
      kQcListObjectRefsIid,
      "",
      false,
      {
          MethodMember(
              "Add",
              [](AutomationObject& o, Args& a) -> Variant {
                // A missing ListID argument becomes an empty string, so the reference holds only
                // its full name.
                return Self(o).Add(a[0].ToString(), static_cast<qoEnumListType>(a[1].ToInt32()),
                                   a[2].IsMissing() ? std::string() : a[2].ToString());
              },
              {Required("FullName"), Required("ListType"), Optional("ListID")}),
          GetMember(
              "ItemExists", [](AutomationObject& o, Args& a) -> Variant { return Self(o).ItemExists(a[0]); },
              {Required("vntIndexKey")}),
          MethodMember(
              "Item", [](AutomationObject& o, Args& a) -> Variant { return Self(o).Item(a[0]); },
              {Required("vntIndexKey")}, kDispIdValue),
          GetMember(
              "Object", [](AutomationObject& o, Args& a) -> Variant { return Self(o).Object(a[0]); },
              {Required("vKey")}),
          GetMember("Count", [](AutomationObject& o, Args&) -> Variant { return Self(o).Count(); }),
          GetMember(
              "NewEnum", [](AutomationObject& o, Args&) -> Variant { return Self(o).NewEnum(); }, {},
              kDispIdNewEnum),
          MethodMember(
              "Remove",
              [](AutomationObject& o, Args& a) -> Variant {
                Self(o).Remove(a[0]);
                return {};
              },
              {Required("vntIndexKey")}),
          MethodMember("Clear",
                       [](AutomationObject& o, Args&) -> Variant {
                         Self(o).Clear();
                         return {};
                       }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcListObjectRefsClassInfo());

}  // namespace

const ClassInfo& qcListObjectRefs::TypeInfo() { return QcListObjectRefsClassInfo(); }
const ClassInfo& qcListObjectRefs::GetClassInfo() const { return QcListObjectRefsClassInfo(); }

}  // namespace brindlet

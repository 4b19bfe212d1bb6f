/*
 * Lists stores the company's list collections as plain automation objects in one keyed collection.
 * Each member is narrowed to a list collection only when Item reads it. The class info exposes the
 * collection to automation callers, with Item as the default member and NewEnum for enumeration. A
 * static registrar records the class with the library when the program starts.
 */
#include "brindlet/core/lists.h"

#include "brindlet/core/qc_list.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

void Lists::AddObject(Ref<AutomationObject> NewObject, const std::string& Key) {
  lists_.Add(std::move(NewObject), Key);
}

Ref<qcList> Lists::Item(const Variant& vntIndexKey) const {
  const Ref<AutomationObject>& member = const_cast<KeyedCollection<Ref<AutomationObject>>&>(lists_).Item(vntIndexKey);
  // AddObject accepts any automation object, so a member that is not a qcList only shows up here,
  // as type mismatch (13).
  auto list = std::dynamic_pointer_cast<qcList>(member);
  if (!list) RaiseRuntimeError(rtTypeMismatch);
  return list;
}

// The enumerator is built from lists_.Snapshot() rather than from the live collection.
Ref<AutomationObject> Lists::NewEnum() const { return Enumerator::Of(lists_.Snapshot()); }

const ClassInfo& Lists::TypeInfo() {
  using Args = std::vector<Variant>;
  static const ClassInfo info = Finish(ClassInfo{
      "Lists",
      kListsClsid,
      kListsIid,
      "",
      false,
      {
          MethodMember("AddObject",
                       [](AutomationObject& o, Args& a) -> Variant {
                         Ref<AutomationObject> object = a[0].ToObject();
                         // A Nothing argument is refused with 91 before the key is read, so no
                         // empty slot is ever stored.
                         if (!object) RaiseRuntimeError(rtObjectNotSet);
                         As<Lists>(o).AddObject(std::move(object), a[1].ToString());
                         return Variant();
                       },
                       {Required("NewObject"), Required("Key")}),
          MethodMember(
              "Item", [](AutomationObject& o, Args& a) -> Variant { return As<Lists>(o).Item(a[0]); },
              {Required("vntIndexKey")}, kDispIdValue),
          GetMember("Count", [](AutomationObject& o, Args&) -> Variant { return As<Lists>(o).Count(); }),
          GetMember(
              "NewEnum", [](AutomationObject& o, Args&) -> Variant { return As<Lists>(o).NewEnum(); }, {},
              kDispIdNewEnum),
      },
      nullptr});
  return info;
}

const ClassInfo& Lists::GetClassInfo() const { return TypeInfo(); }

namespace {
// Static initialization registers the class info, so the class is known before any automation
// caller asks for it.
const LibraryClassRegistrar registrar(&Lists::TypeInfo());
}  // namespace

}  // namespace brindlet

/*
 * Publishes the qcListObject interface to late-bound callers. The table holds read-only properties
 * for identity, names, hierarchy and state, plus the FromDom and Validate methods. Enums are
 * returned as their int32 values, and FromDom receives its node through XmlNodeFromVariant. Unlike
 * qcItem's table, it has no put for ObjectState. The registrar adds the table to the registry as
 * the program loads.
 */
#include "brindlet/core/qc_list_object.h"

#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node_object.h"

namespace brindlet {
namespace {

// The record is reached with As rather than a dynamic_cast, unlike the cross casts of the item
// interfaces.
qcListObject& Self(AutomationObject& o) { return As<qcListObject>(o); }

const ClassInfo& QcListObjectClassInfo() {
  using Args = std::vector<Variant>;
  // A function-local static is built once, on the first call; the registrar below makes that call
  // during static initialisation.
  static const ClassInfo info = Finish(ClassInfo{
      "qcListObject",
      kQcListObjectClsid,
      kQcListObjectIid,
      "",
      false,
      {
          GetMember("ObjectType",
                    [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).ObjectType()); }),
          GetMember("ListID", [](AutomationObject& o, Args&) -> Variant { return Self(o).ListID(); }),
          GetMember("Name", [](AutomationObject& o, Args&) -> Variant { return Self(o).Name(); }),
          GetMember("CollectionKey", [](AutomationObject& o, Args&) -> Variant { return Self(o).CollectionKey(); }),
          GetMember("Errors", [](AutomationObject& o, Args&) -> Variant { return Self(o).Errors(); }),
          GetMember("SupportsChildren",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).SupportsChildren(); }),
          GetMember("Parent", [](AutomationObject& o, Args&) -> Variant { return Self(o).Parent(); }),
          GetMember("Children", [](AutomationObject& o, Args&) -> Variant { return Self(o).Children(); }),
          GetMember("FullName", [](AutomationObject& o, Args&) -> Variant { return Self(o).FullName(); }),
          GetMember("Sublevel", [](AutomationObject& o, Args&) -> Variant { return Self(o).Sublevel(); }),
          GetMember("ObjectState",
                    [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).ObjectState()); }),
          MethodMember(
              "FromDom",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).FromDom(XmlNodeFromVariant(a[0])); },
              {Required("obj")}),
          MethodMember("Validate", [](AutomationObject& o, Args&) -> Variant { return Self(o).Validate(); }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcListObjectClassInfo());

}  // namespace

// TypeInfo gives the table without needing an object.
const ClassInfo& qcListObject::TypeInfo() { return QcListObjectClassInfo(); }
// Implementing records override this with their own tables, so only a record without an override
// reports the interface's.
const ClassInfo& qcListObject::GetClassInfo() const { return QcListObjectClassInfo(); }

}  // namespace brindlet

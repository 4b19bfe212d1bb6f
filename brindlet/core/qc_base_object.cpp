/*
 * Builds the late-bound table of the qcBase interface. Each member converts its arguments back to
 * C++ objects, finds the qcBase side of the called object through Self, and calls the virtual
 * member, so the record's own implementation runs. The creation function gives a bare
 * qcBaseObject.
 */
#include "brindlet/core/qc_base_object.h"

#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node_object.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

// Raises a type mismatch when the object does not also derive from qcBase, so callers always get a
// usable reference.
qcBase& Self(AutomationObject& o) {
  auto* record = dynamic_cast<qcBase*>(&o);
  if (!record) RaiseRuntimeError(rtTypeMismatch);
  return *record;
}

// A writer member: hands the builder argument to one of the three block writers.
MemberInfo Writer(const char* name, int32_t (qcBase::*write)(XMLBLDR&)) {
  return MethodMember(
      name,
      [write](AutomationObject& o, Args& a) -> Variant {
        // The builder is checked before the record: nothing passed raises object-not-set, and
        // another class raises a type mismatch.
        Ref<AutomationObject> given = a[0].ToObject();
        if (!given) RaiseRuntimeError(rtObjectNotSet);
        auto* builder = dynamic_cast<XMLBLDR*>(given.get());
        if (!builder) RaiseRuntimeError(rtTypeMismatch);
        return (Self(o).*write)(*builder);
      },
      {Required("cXMLBldr")});
}

}  // namespace

const ClassInfo& qcBaseObject::TypeInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "qcBase",
      kQcBaseClsid,
      kQcBaseIid,
      "",
      true,
      {
          Writer("XMLInsert", &qcBase::XMLInsert),
          Writer("XMLQueryRs", &qcBase::XMLQueryRs),
          Writer("XMLModify", &qcBase::XMLModify),
          GetMember("ObjectType",
                    [](AutomationObject& o, Args&) -> Variant { return static_cast<int32_t>(Self(o).ObjectType()); }),
          MethodMember(
              "FromDom",
              [](AutomationObject& o, Args& a) -> Variant {
                // The record's own result is dropped, and this entry always answers an empty
                // value.
                Self(o).FromDom(XmlNodeFromVariant(a[0]));
                return Variant();
              },
              {Required("obj")}),
      },
      [] { return Ref<AutomationObject>(std::make_shared<qcBaseObject>()); }});
  return info;
}

namespace {
const LibraryClassRegistrar registrar(&qcBaseObject::TypeInfo());
}  // namespace

}  // namespace brindlet

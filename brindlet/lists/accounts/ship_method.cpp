#include "brindlet/lists/accounts/ship_method.h"

#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

const ClassInfo& ShipMethodTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "ShipMethod";
    c.clsid = kShipMethodClsid;
    c.iid = kShipMethodIid;
    c.creatable = false;
    std::vector<MemberInfo> own;
    // This interface publishes CollectionKey as a method, unlike its twin's property.
    own.push_back(MethodMember("CollectionKey", [](AutomationObject& o, Args&) { return Variant(As<ShipMethod>(o).CollectionKey()); }));
    c.members = RecordMembersWith(ShipMethod::Kind(),
                                  {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey", I::Method}, {"Errors"},
                                   {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"},
                                   {"TimeModified"}, {"FullName"}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&ShipMethodTypeInfo());

}  // namespace

const RecordKind& ShipMethod::Kind() {
  static const RecordKind kind = NameOnlyKind("ShipMethod", qoObjectTypeShipMethod, qoListShipMethods, "Modify not allowed");
  return kind;
}

ShipMethod::ShipMethod() : ListRecord(Kind()) {}

const ClassInfo& ShipMethod::GetClassInfo() const { return ShipMethodTypeInfo(); }

}  // namespace brindlet

#include "brindlet/lists/methods/ship_method.h"

#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

const ClassInfo& ShipMethodTypeInfo() {
  static const ClassInfo info =
      NameOnlyRecordClassInfo(ShipMethod::Kind(), "ShipMethod", kShipMethodClsid, kShipMethodIid,
                              CollectionKeyForm::Method);
  return info;
}

LibraryClassRegistrar registrar(&ShipMethodTypeInfo());

}  // namespace

const RecordKind& ShipMethod::Kind() {
  static const RecordKind kind = NameOnlyKind("ShipMethod", qoObjectTypeShipMethod, qoListShipMethods, "Modify not allowed");
  return kind;
}

ShipMethod::ShipMethod() : NameOnlyRecord(Kind()) {}

const ClassInfo& ShipMethod::GetClassInfo() const { return ShipMethodTypeInfo(); }

}  // namespace brindlet

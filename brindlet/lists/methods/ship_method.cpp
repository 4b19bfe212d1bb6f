/*
 * Gives ShipMethod one shared RecordKind, built on first use by NameOnlyKind with the ship-method
 * object and list types, and points its class info at ShipMethodTypeInfo.
 */
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/methods/methods_type_info.h"

#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
const RecordKind& ShipMethod::Kind() {
  static const RecordKind kind = NameOnlyKind("ShipMethod", qoObjectTypeShipMethod, qoListShipMethods, "Modify not allowed");
  return kind;
}

ShipMethod::ShipMethod() : NameOnlyRecord(Kind()) {}

const ClassInfo& ShipMethod::GetClassInfo() const { return ShipMethodTypeInfo(); }

}  // namespace brindlet

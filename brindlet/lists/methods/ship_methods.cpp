/*
 * Gives ShipMethods one FramePolicy, built on first use with the ShipMethodQueryRq request and
 * passed to NameOnlyList at construction; its class info is ShipMethodsTypeInfo.
 */
#include "brindlet/lists/methods/ship_methods.h"
#include "brindlet/lists/methods/methods_type_info.h"

#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
const ListPolicy& ShipMethods::Policy() {
  static const ListPolicy policy =
      FramePolicy("ShipMethod", "ShipMethodQueryRq", qoListShipMethods, qoObjectTypeShipMethod);
  return policy;
}

ShipMethods::ShipMethods() : NameOnlyList(Policy()) {}

const ClassInfo& ShipMethods::GetClassInfo() const { return ShipMethodsTypeInfo(); }

}  // namespace brindlet

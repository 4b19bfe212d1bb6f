#include "brindlet/lists/methods/ship_methods.h"

#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
namespace {

const ClassInfo& ShipMethodsTypeInfo() {
  static const ClassInfo info =
      ShipMethods::ClassInfoOf<ShipMethods>("ShipMethods", kShipMethodsClsid, kShipMethodsIid);
  return info;
}

CollectionRegistrar<ShipMethods> registrar(ShipMethodsTypeInfo());

}  // namespace

const ListPolicy& ShipMethods::Policy() {
  static const ListPolicy policy =
      FramePolicy("ShipMethod", "ShipMethodQueryRq", qoListShipMethods, qoObjectTypeShipMethod);
  return policy;
}

ShipMethods::ShipMethods() : NameOnlyList(Policy()) {}

const ClassInfo& ShipMethods::GetClassInfo() const { return ShipMethodsTypeInfo(); }

}  // namespace brindlet

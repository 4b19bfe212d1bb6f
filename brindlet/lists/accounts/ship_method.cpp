/*
 * Ties ShipMethod to a name-only record kind whose modify refusal reads "Modify not allowed", and
 * to its automation type info.
 */
#include "brindlet/lists/accounts/ship_method.h"
#include "brindlet/lists/accounts/accounts_type_info.h"

#include "brindlet/lists/accounts/type_ids.h"

namespace brindlet {
const RecordKind& ShipMethod::Kind() {
  static const RecordKind kind = NameOnlyKind("ShipMethod", qoObjectTypeShipMethod, qoListShipMethods, "Modify not allowed");
  return kind;
}

ShipMethod::ShipMethod() : NameOnlyRecord(Kind()) {}

const ClassInfo& ShipMethod::GetClassInfo() const { return ShipMethodTypeInfo(); }

}  // namespace brindlet

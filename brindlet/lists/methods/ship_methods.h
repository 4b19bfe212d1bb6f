#pragma once
// ShipMethods: the package's list of ShipMethods, on the frame shared by the account and
// classification lists.

#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/methods/name_only_list.h"

namespace brindlet {

using ShipMethodsAddArgs = NameOnlyAddArgs;

class ShipMethods : public NameOnlyList<ShipMethod> {
 public:
  ShipMethods();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet

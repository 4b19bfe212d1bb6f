#pragma once
// ShipMethod: one way of shipping goods, named by the ship-method reference of sales forms and purchase orders. A name and an
// active flag, both given only when the record is created; never modified in the package.

#include "brindlet/lists/methods/name_only_list.h"

namespace brindlet {

class ShipMethod : public NameOnlyRecord {
 public:
  ShipMethod();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet

#pragma once
// ShipMethod: one way of shipping goods, named by the ship-method reference of sales forms and purchase orders. A name and an
// active flag, both given only when the record is created; never modified in the package.

#include <string>

#include "brindlet/engine/list_record.h"

namespace brindlet {

class ShipMethod : public ListRecord {
 public:
  ShipMethod();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // New-only: refused with "Field cannot be modified" once the record came from the package.
  void Name(std::string value) { SetText(kFieldName, std::move(value)); }
  using ListRecord::Name;
  void IsActive(bool value) { SetBool(kFieldIsActive, value); }
  using ListRecord::IsActive;
};

}  // namespace brindlet

#pragma once
// PayrollItemWage: a payroll item that pays an employee by the hour or by salary. The list
// is read-only: a wage item is only queried, saved and loaded, never written to the package.

#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/classification/payroll_item_wage_fields.def"

namespace brindlet {

class PayrollItemWage : public ListRecord {
 public:
  // The wage item's own fields, after the common ones (payroll_item_wage_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_PAYROLL_ITEM_WAGE_FIELDS, kCommonFieldCount) };

  PayrollItemWage();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // 0 until a response or a saved image names the wage type.
  qbEnumWageType WageType() const { return static_cast<qbEnumWageType>(Int(kWageType)); }

  // Refused: the package takes no wage item from the library.
  int32_t XMLInsert(XMLBLDR& bldr) override;
  // No rule: a wage item is valid while nobody has put an entry in its Errors, whatever
  // its state; the entries are left as they are.
  bool Validate() override;
};

}  // namespace brindlet

#pragma once
// PaymentMethod: one way a customer pays, named by the payment-method reference of payments and sales receipts. A name and an
// active flag, both given only when the record is created; never modified in the package.

#include <string>

#include "brindlet/engine/list_record.h"

namespace brindlet {

class PaymentMethod : public ListRecord {
 public:
  PaymentMethod();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // New-only: refused with "Field cannot be modified" once the record came from the package.
  void Name(std::string value) { SetText(kFieldName, std::move(value)); }
  using ListRecord::Name;
  void IsActive(bool value) { SetBool(kFieldIsActive, value); }
  using ListRecord::IsActive;
};

}  // namespace brindlet

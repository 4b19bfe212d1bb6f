#pragma once
// PaymentMethod: one way a customer pays, named by the payment-method reference of payments and sales receipts. A name and an
// active flag, both given only when the record is created; never modified in the package.

#include "brindlet/lists/methods/name_only_list.h"

namespace brindlet {

class PaymentMethod : public NameOnlyRecord {
 public:
  PaymentMethod();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet

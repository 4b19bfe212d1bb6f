#pragma once
// PaymentMethods: the package's list of PaymentMethods, on the frame shared by the account and
// classification lists.

#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/lists/methods/name_only_list.h"

namespace brindlet {

using PaymentMethodsAddArgs = NameOnlyAddArgs;

class PaymentMethods : public NameOnlyList<PaymentMethod> {
 public:
  PaymentMethods();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet

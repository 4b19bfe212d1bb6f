/*
 * Gives PaymentMethods one FramePolicy, built on first use with the PaymentMethodQueryRq request
 * and handed to NameOnlyList at construction; its class info is PaymentMethodsTypeInfo.
 */
#include "brindlet/lists/methods/payment_methods.h"
#include "brindlet/lists/methods/methods_type_info.h"

#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
const ListPolicy& PaymentMethods::Policy() {
  static const ListPolicy policy =
      FramePolicy("PaymentMethod", "PaymentMethodQueryRq", qoListPaymentMethods, qoObjectTypePaymentMethod);
  return policy;
}

PaymentMethods::PaymentMethods() : NameOnlyList(Policy()) {}

const ClassInfo& PaymentMethods::GetClassInfo() const { return PaymentMethodsTypeInfo(); }

}  // namespace brindlet

#include "brindlet/lists/methods/payment_methods.h"

#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
namespace {

const ClassInfo& PaymentMethodsTypeInfo() {
  static const ClassInfo info =
      PaymentMethods::ClassInfoOf<PaymentMethods>("PaymentMethods", kPaymentMethodsClsid, kPaymentMethodsIid);
  return info;
}

CollectionRegistrar<PaymentMethods> registrar(PaymentMethodsTypeInfo());

}  // namespace

const ListPolicy& PaymentMethods::Policy() {
  static const ListPolicy policy =
      FramePolicy("PaymentMethod", "PaymentMethodQueryRq", qoListPaymentMethods, qoObjectTypePaymentMethod);
  return policy;
}

PaymentMethods::PaymentMethods() : NameOnlyList(Policy()) {}

const ClassInfo& PaymentMethods::GetClassInfo() const { return PaymentMethodsTypeInfo(); }

}  // namespace brindlet

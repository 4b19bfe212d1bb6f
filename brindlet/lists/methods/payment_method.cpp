/*
 * Gives PaymentMethod one shared RecordKind, built on first use by NameOnlyKind with the
 * payment-method object and list types, and points its class info at PaymentMethodTypeInfo.
 */
#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/lists/methods/methods_type_info.h"

#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
const RecordKind& PaymentMethod::Kind() {
  static const RecordKind kind = NameOnlyKind("PaymentMethod", qoObjectTypePaymentMethod, qoListPaymentMethods, "Modify not allowed");
  return kind;
}

PaymentMethod::PaymentMethod() : NameOnlyRecord(Kind()) {}

const ClassInfo& PaymentMethod::GetClassInfo() const { return PaymentMethodTypeInfo(); }

}  // namespace brindlet

#include "brindlet/lists/methods/payment_method.h"

#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

const ClassInfo& PaymentMethodTypeInfo() {
  static const ClassInfo info =
      NameOnlyRecordClassInfo(PaymentMethod::Kind(), "PaymentMethod", kPaymentMethodClsid, kPaymentMethodIid,
                              CollectionKeyForm::Property);
  return info;
}

LibraryClassRegistrar registrar(&PaymentMethodTypeInfo());

}  // namespace

const RecordKind& PaymentMethod::Kind() {
  static const RecordKind kind = NameOnlyKind("PaymentMethod", qoObjectTypePaymentMethod, qoListPaymentMethods, "Modify not allowed");
  return kind;
}

PaymentMethod::PaymentMethod() : NameOnlyRecord(Kind()) {}

const ClassInfo& PaymentMethod::GetClassInfo() const { return PaymentMethodTypeInfo(); }

}  // namespace brindlet

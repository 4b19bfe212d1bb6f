/*
 * Builds the type information of the payment and ship methods and of their collections, each once
 * in a function-local static, and registers all four while the program's statics are initialized.
 * The registrars call the getters, so each ClassInfo, and the record Kind() it reads, is made on
 * that first call whatever the order of translation units.
 */
#include "brindlet/lists/methods/methods_type_info.h"

#include "brindlet/engine/record_members.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/lists/methods/payment_methods.h"
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/methods/ship_methods.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

const ClassInfo& PaymentMethodTypeInfo() {
  static const ClassInfo info =
      NameOnlyRecordClassInfo(PaymentMethod::Kind(), "PaymentMethod", kPaymentMethodClsid, kPaymentMethodIid,
                              CollectionKeyForm::Property);
  return info;
}

const ClassInfo& PaymentMethodsTypeInfo() {
  static const ClassInfo info =
      PaymentMethods::ClassInfoOf<PaymentMethods>("PaymentMethods", kPaymentMethodsClsid, kPaymentMethodsIid);
  return info;
}

const ClassInfo& ShipMethodTypeInfo() {
  // Ship methods publish CollectionKey as a method, where payment methods keep it a property, so
  // the two record interfaces differ in that member's kind.
  static const ClassInfo info =
      NameOnlyRecordClassInfo(ShipMethod::Kind(), "ShipMethod", kShipMethodClsid, kShipMethodIid,
                              CollectionKeyForm::Method);
  return info;
}

const ClassInfo& ShipMethodsTypeInfo() {
  static const ClassInfo info =
      ShipMethods::ClassInfoOf<ShipMethods>("ShipMethods", kShipMethodsClsid, kShipMethodsIid);
  return info;
}

namespace {

const LibraryClassRegistrar paymentMethodRegistrar(&PaymentMethodTypeInfo());
const CollectionRegistrar<PaymentMethods> paymentMethodsRegistrar(PaymentMethodsTypeInfo());
const LibraryClassRegistrar shipMethodRegistrar(&ShipMethodTypeInfo());
const CollectionRegistrar<ShipMethods> shipMethodsRegistrar(ShipMethodsTypeInfo());

}  // namespace

}  // namespace brindlet

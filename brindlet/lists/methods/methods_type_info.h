#pragma once
// The type information of the payment and ship methods and their collections:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& PaymentMethodTypeInfo();
const ClassInfo& PaymentMethodsTypeInfo();
const ClassInfo& ShipMethodTypeInfo();
const ClassInfo& ShipMethodsTypeInfo();

}  // namespace brindlet

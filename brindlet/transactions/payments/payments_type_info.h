#pragma once
// The type information of the received payment and its collection: interfaces in slot order
// with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& ReceivePaymentTypeInfo();
const ClassInfo& ReceivePaymentsTypeInfo();

}  // namespace brindlet

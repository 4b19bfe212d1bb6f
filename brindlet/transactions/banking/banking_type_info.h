#pragma once
// The type information of the checks, credit card charges and credits and their collections:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& CheckTypeInfo();
const ClassInfo& ChecksTypeInfo();
const ClassInfo& CreditCardChargeTypeInfo();
const ClassInfo& CreditCardChargesTypeInfo();
const ClassInfo& CreditCardCreditTypeInfo();
const ClassInfo& CreditCardCreditsTypeInfo();

}  // namespace brindlet

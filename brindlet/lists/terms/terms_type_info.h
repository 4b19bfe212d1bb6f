#pragma once
// The type information of the standard and date-driven terms and their collection:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& DateDrivenTermTypeInfo();
const ClassInfo& StandardTermTypeInfo();
const ClassInfo& TermsTypeInfo();

}  // namespace brindlet

#pragma once
// The type information of the sales tax codes and their collection:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& SalesTaxCodeTypeInfo();
const ClassInfo& SalesTaxCodesTypeInfo();

}  // namespace brindlet

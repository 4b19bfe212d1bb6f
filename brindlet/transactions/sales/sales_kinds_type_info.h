#pragma once
// The type information of the sales receipts and credit memos and their collections:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& SalesReceiptTypeInfo();
const ClassInfo& SalesReceiptsTypeInfo();
const ClassInfo& CreditMemoTypeInfo();
const ClassInfo& CreditMemosTypeInfo();

}  // namespace brindlet

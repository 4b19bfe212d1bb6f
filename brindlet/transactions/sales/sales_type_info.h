#pragma once
// The type information of the sales records and their collections: interfaces in slot order
// with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& InvoiceTypeInfo();
const ClassInfo& InvoicesTypeInfo();
const ClassInfo& EstimateTypeInfo();
const ClassInfo& EstimatesTypeInfo();

}  // namespace brindlet

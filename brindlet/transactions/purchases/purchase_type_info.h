#pragma once
// The type information of bills, vendor credits and purchase orders and their collections: interfaces in slot
// order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& BillTypeInfo();
const ClassInfo& BillsTypeInfo();
const ClassInfo& VendorCreditTypeInfo();
const ClassInfo& VendorCreditsTypeInfo();
const ClassInfo& PurchaseOrderTypeInfo();
const ClassInfo& PurchaseOrdersTypeInfo();

}  // namespace brindlet

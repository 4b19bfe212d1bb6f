#pragma once
// The type information of the time records and their collection:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& TimeTrackingTypeInfo();
const ClassInfo& TimeTrackingsTypeInfo();

}  // namespace brindlet

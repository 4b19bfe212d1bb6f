#pragma once
// The type information of the Items collection.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& ItemsTypeInfo();

}  // namespace brindlet

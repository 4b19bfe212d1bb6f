#pragma once
// The type information of the journal entries and their collection:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

const ClassInfo& JournalEntryTypeInfo();
const ClassInfo& JournalEntriesTypeInfo();

}  // namespace brindlet

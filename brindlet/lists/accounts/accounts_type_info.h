#pragma once
// The type information of the accounts and their collection:
// interfaces in slot order with the dispatch ids their type library fixes.

#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

template <class A>
class AddArgTable;

const ClassInfo& AccountTypeInfo();
const ClassInfo& AccountsTypeInfo();

// The Add's arguments, shared with its late-bound member.
const AddArgTable<AccountsAddArgs>& AccountsAddArgTable();

}  // namespace brindlet

#pragma once
// The seam between list references and the company's registry of master collections.
// References, FindListObject and ValidateParent reach a list only through LookUpList.

#include <functional>
#include <string>

#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class qcList;

// The calling thread's company's list registered under listKey (a key of the ListType
// table: "Customer", "Terms", ...). The keyed collection's not-found error for a key the
// registry does not hold; RaiseNoCompanyObject when the thread has no company object.
// Defined with the company.
Ref<qcList> FindRegisteredList(const std::string& listKey);

// Raised when a list is looked up, or anything else needs the company, on a thread without a
// company object (no connect yet, or the connect's company query failed): 91, "Object variable
// or With block variable not set", as the platform raised for the missing object, saying what
// is missing and what gives it ("(no company: connect first)").
[[noreturn]] void RaiseNoCompanyObject();

// What the library's own lookups call: FindRegisteredList, unless a test replaced it.
Ref<qcList> LookUpList(const std::string& listKey);

// Tests only: replaces the registry for every thread until called with an empty function.
using ListRegistryOverride = std::function<Ref<qcList>(const std::string& listKey)>;
void SetListRegistryOverride(ListRegistryOverride lookUp);

}  // namespace brindlet

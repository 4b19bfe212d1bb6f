/*
 * Every list lookup goes through a function-local override: a function installed for tests
 * replaces the company registry for all threads, and an empty function brings FindRegisteredList
 * back.
 */
#include "brindlet/core/list_registry.h"

#include "brindlet/core/qc_list.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

ListRegistryOverride& Override() {
  static ListRegistryOverride lookUp;
  return lookUp;
}

}  // namespace

void RaiseNoCompanyObject() { RaiseRuntimeErrorFor(rtObjectNotSet, "no company: connect first"); }

Ref<qcList> LookUpList(const std::string& listKey) {
  if (const auto& lookUp = Override()) return lookUp(listKey);
  return FindRegisteredList(listKey);
}

void SetListRegistryOverride(ListRegistryOverride lookUp) { Override() = std::move(lookUp); }

}  // namespace brindlet

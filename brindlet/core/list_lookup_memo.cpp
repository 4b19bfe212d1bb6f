/*
 * Caches the thread's list lookups while a memo is open: the first memo built registers itself in
 * the thread state, Find keeps each result by list and case-folded name, and only the registering
 * memo unregisters.
 */
#include "brindlet/core/list_lookup_memo.h"

#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/case_fold.h"

namespace brindlet {

ListLookupMemo::ListLookupMemo() {
  ThreadState& ts = TS();
  // A memo built inside another stays unregistered, so the outer one keeps answering.
  if (ts.gListLookupMemo) return;
  ts.gListLookupMemo = this;
  open_ = true;
}

ListLookupMemo::~ListLookupMemo() {
  if (open_) TS().gListLookupMemo = nullptr;
}

Ref<qcListObject> ListLookupMemo::Find(const std::string& fullName, qoEnumListType list, LookUp lookUp) {
  // Names are keys of the lists, which compare them without regard to letter case.
  auto key = std::make_pair(list, FoldKey(fullName));
  auto at = found_.find(key);
  if (at != found_.end()) return at->second;
  Ref<qcListObject> record;
  // A lookup that raises is stored as a null record, so that name is never asked again.
  try {
    record = lookUp(fullName, list);
  } catch (const AutomationError&) {
  }
  return found_.emplace(std::move(key), std::move(record)).first->second;
}

}  // namespace brindlet

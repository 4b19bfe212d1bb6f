/*
 * Builds the to-do list's policy and covers each way a note enters the list. Add makes a note with
 * no key. Loading keys each note by its position through OnLoadedRecord. GetByDoneStatus sends one
 * bulk query filtered by a status description. GetByFullName sends nothing and answers from the
 * collection's keys only.
 */
#include "brindlet/lists/classification/to_do_list.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_enum_value.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("ToDo", "ToDoQueryRq", qoListToDo, qoObjectTypeToDo);
  p.refusal = RefusalReading::AfterMarker;
  p.addEmptiesErrors = true;
  p.emptyKeyUnkeyed = true;      // notes made by Add or found by a lookup have no key
  p.deleteRemovesFound = true;   // a note's full name is not its key
  return p;
}

}  // namespace

const ListPolicy& ToDoList::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

ToDoList::ToDoList() : ClassificationList(Policy()) {}

const ClassInfo& ToDoList::GetClassInfo() const { return ToDoListTypeInfo(); }

Ref<ToDo> ToDoList::Add(const ToDoListAddArgs& args) {
  auto record = std::make_shared<ToDo>();
  Errors()->Clear();
  CheckMaster();
  record->Notes(args.Notes.value_or(""));
  detail::StoreOf(*record).StoreBool(kFieldIsActive, args.IsActive.value_or(true));
  record->IsDone(args.IsDone.value_or(false));
  record->ReminderDate(args.ReminderDate.value_or(Date()));
  FinishAdd(record);
  return record;
}

void ToDoList::OnLoadedRecord(qcListObject& record, int32_t position) {
  detail::ListAccess::SetCollectionKeyInternal(static_cast<ToDo&>(record), std::to_string(position) + "~");
}

int32_t ToDoList::GetByDoneStatus(int32_t DoneStatus, const QueryArgs& args) {
  // The range is checked before the narrowing cast, so a code such as 40000 raises an overflow
  // instead of wrapping to another code.
  if (DoneStatus < INT16_MIN || DoneStatus > INT16_MAX) RaiseRuntimeError(rtOverflow);
  // The code is looked up in the thread's DoneStatus enum, and the item's description is the text
  // placed in the DoneStatus element.
  const std::string status = TS().gEnumDoneStatus->ItemByCode(static_cast<int16_t>(DoneStatus))->Description();
  return SendBulkQuery([&status](XMLBLDR& b) { b.CreateElement("DoneStatus", status); }, args, DefaultTarget());
}

Ref<qcListObject> ToDoList::GetByFullName(const std::string& sFullName) { return GetByFullName(sFullName, ""); }

// The path argument is ignored, so both overloads behave the same.
Ref<qcListObject> ToDoList::GetByFullName(const std::string& sFullName, const std::string&) {
  // An empty name finds nothing and skips the lookup setup.
  if (sFullName.empty()) return nullptr;
  Ref<XMLBLDR> own;
  BeginLookup(own);
  // The name is tried as a collection key, so only loaded notes with keys such as "2~" can match.
  return ItemExists(Variant(sFullName)) ? Item(Variant(sFullName)) : nullptr;
}

}  // namespace brindlet

#include "brindlet/lists/classification/to_do.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;

// Adds at most one error per call. Empty notes give kErrNotesNull. Notes whose CharCount is over
// 4095 give kErrNotesTooLong, so exactly 4095 passes.
void CheckNotes(detail::FieldView record) {
  std::string notes = record.Text(ToDo::kNotes);
  if (notes.empty())
    AddFieldError(record, ToDo::kNotes, kErrNotesNull, kMsgNotesNull);
  else if (CharCount(notes) > 4095)
    AddFieldError(record, ToDo::kNotes, kErrNotesTooLong, kMsgNotesTooLong);
}

RecordKind MakeKind() {
  RecordKind k;
  k.className = "ToDo";
  k.errorWord = "ToDo";
  k.objectType = qoObjectTypeToDo;
  k.ownListType = qoListToDo;
  k.fields = CommonFields();
  // Reading a response fills these common fields. Name is read into kFieldName, where FullName
  // finds it.
  k.elements = {
      {"EditSequence", kFieldEditSequence}, {"IsActive", kFieldIsActive},       {"ListID", kFieldListID},
      {"Name", kFieldName},                 {"TimeCreated", kFieldTimeCreated}, {"TimeModified", kFieldTimeModified},
      UserDataElement(),
  };
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_TO_DO_FIELDS));
  // Notes and the reminder date are written only when set. Both flags are always written.
  k.addBody = {
      {ToDo::kNotes, W::TextIfSet},
      {kFieldIsActive, W::Bool},
      {ToDo::kIsDone, W::Bool},
      {ToDo::kReminderDate, W::DateIfSet},
  };
  // The name the package may send is not kept in the image.
  k.image = {
      {kFieldListID, W::Text},
      {kFieldTimeCreated, W::DateTime},
      {kFieldTimeModified, W::DateTime},
      {kFieldEditSequence, W::Text},
      {ToDo::kNotes, W::Text},
      {kFieldIsActive, W::Bool},
      {ToDo::kIsDone, W::Bool},
      {ToDo::kReminderDate, W::Date},
      {kFieldUserData, W::UserData},
  };
  // The single rule is the custom one. Its numeric and text slots stay zero and empty, because
  // CheckNotes carries its own limits and messages.
  k.rules = {{RuleKind::Custom, 0, 0, 0, "", CheckNotes}};
  // A note is never modified; asking for its modify body is harmless and writes nothing.
  k.Finish();
  return k;
}

}  // namespace

const RecordKind& ToDo::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

ToDo::ToDo() : ListRecord(Kind()) {}

const ClassInfo& ToDo::GetClassInfo() const { return ToDoTypeInfo(); }

}  // namespace brindlet

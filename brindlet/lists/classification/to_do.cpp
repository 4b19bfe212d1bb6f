#include "brindlet/lists/classification/to_do.h"

#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using F = FieldType;
using S = SetRule;
using W = WriteForm;

void CheckNotes(FieldRecord& r) {
  std::string notes = detail::RecordAccess::Text(r, ToDo::kNotes);
  if (notes.empty())
    r.Errors()->Add(kErrNotesNull, "Notes", kMsgNotesNull);
  else if (CharCount(notes) > 4095)
    r.Errors()->Add(kErrNotesTooLong, "Notes", kMsgNotesTooLong);
}

RecordKind MakeKind() {
  RecordKind k;
  k.className = "ToDo";
  k.errorWord = "ToDo";
  k.objectType = qoObjectTypeToDo;
  k.ownListType = qoListToDo;
  k.fields = CommonFields();
  k.fields.push_back({"Notes", F::Text, S::NewOnly});
  k.fields.push_back({"IsDone", F::Boolean, S::NewOnly});
  k.fields.push_back({"ReminderDate", F::Date, S::NewOnly});
  k.elements = {
      {"EditSequence", kFieldEditSequence}, {"IsActive", kFieldIsActive},       {"IsDone", ToDo::kIsDone},
      {"ListID", kFieldListID},             {"Name", kFieldName},               {"Notes", ToDo::kNotes},
      {"ReminderDate", ToDo::kReminderDate}, {"TimeCreated", kFieldTimeCreated}, {"TimeModified", kFieldTimeModified},
      {"UserData", kFieldUserData},
  };
  k.addBody = {
      {ToDo::kNotes, "Notes", W::TextIfSet},
      {kFieldIsActive, "IsActive", W::Bool},
      {ToDo::kIsDone, "IsDone", W::Bool},
      {ToDo::kReminderDate, "ReminderDate", W::DateIfSet},
  };
  // The name the package may send is not kept in the image.
  k.image = {
      {kFieldListID, "ListID", W::Text},
      {kFieldTimeCreated, "TimeCreated", W::Date},
      {kFieldTimeModified, "TimeModified", W::Date},
      {kFieldEditSequence, "EditSequence", W::Text},
      {ToDo::kNotes, "Notes", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {ToDo::kIsDone, "IsDone", W::Bool},
      {ToDo::kReminderDate, "ReminderDate", W::Date},
      {kFieldUserData, "UserData", W::UserData},
  };
  k.rules = {{RuleKind::Custom, 0, 0, 0, "", "", CheckNotes}};
  // A note is never modified; asking for its modify body is harmless and writes nothing.
  k.Finish();
  return k;
}

const ClassInfo& ToDoTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "ToDo";
    c.clsid = kToDoClsid;
    c.iid = kToDoIid;
    c.creatable = false;
    c.members = RecordMembers(ToDo::Kind(),
                              {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
                               {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"},
                               {"FullName"}, {"Notes"}, {"Notes", I::Put}, {"IsDone"}, {"IsDone", I::Put},
                               {"ReminderDate"}, {"ReminderDate", I::Put}, {"Validate", I::Method}});
    for (auto& m : c.members)
      if (m.name == "Name") {
        m.fn = [](AutomationObject& o, std::vector<Variant>&) { return Variant(As<ToDo>(o).Name()); };
        m.dispId = kDispIdValue;
      }
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&ToDoTypeInfo());

}  // namespace

const RecordKind& ToDo::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

ToDo::ToDo() : ListRecord(Kind()) {}

const ClassInfo& ToDo::GetClassInfo() const { return ToDoTypeInfo(); }

}  // namespace brindlet

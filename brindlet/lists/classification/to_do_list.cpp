#include "brindlet/lists/classification/to_do_list.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_enum_value.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

std::optional<int32_t> OptInt(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return std::nullopt;
  return v.ToInt32();
}

const ClassInfo& ToDoListTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "ToDoList";
    c.clsid = kToDoListClsid;
    c.iid = kToDoListIid;
    c.aliasIids = {"{5B9FE6F8-FE4F-4D83-92E6-F471E347F15A}", "{5B5C015D-7389-42E9-AC45-63382A3179E8}"};
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<ToDoList>()); };
    using A = ToDoListAddArgs;
    static const AddArgTable<A> kAdd = {{"Notes", &A::Notes, Variant("")},
                                        {"IsActive", &A::IsActive, Variant(true)},
                                        {"IsDone", &A::IsDone, Variant(false)},
                                        {"ReminderDate", &A::ReminderDate}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<ToDoList>(o).Add(x); });
    MemberInfo byDone = MethodMember("GetByDoneStatus", [](AutomationObject& o, std::vector<Variant>& a) {
      QueryArgs q;
      q.MaxReturned = OptInt(a[1]);
      if (!a[2].IsMissing()) q.sMDBPath = a[2].ToString();
      return Variant(As<ToDoList>(o).GetByDoneStatus(a[0].ToInt32(), q));
    }, {Required("DoneStatus"), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))});
    MemberInfo byName = MethodMember("GetByFullName", [](AutomationObject& o, std::vector<Variant>& a) {
      Ref<qcListObject> found = As<ToDoList>(o).GetByFullName(a[0].ToString(), a[1].ToString());
      return found ? Variant(Ref<AutomationObject>(found)) : Variant();
    }, {Required("sFullName"), Optional("sMDBPath", Variant(""))});
    c.members = CollectionMembers(
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Clear", I::Method}, {"Count"}, {"NewEnum"},
         {"Remove", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method}, {"GetByFullName", I::Method},
         {"GetByListID", I::Method}, {"GetByNameRange", I::Method}, {"GetByNameMatch", I::Method},
         {"GetByDoneStatus", I::Method}, {"Commit", I::Method}, {"Validate", I::Method}, {"SaveToXml", I::Method},
         {"LoadFromXml", I::Method}, {"GetByDateSpan", I::Method}, {"Add", I::Method}, {"Delete", I::Method},
         {"XMLSaveStart"}, {"XMLSaveStart", I::Put}, {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        {add, byDone, byName});
    FixDispIds(c, {{"Errors", 0x68030002}, {"ItemExists", 0x68030001}, {"Clear", 0x60030017}, {"Count", 0x68030000},
                   {"Remove", 0x60030018}, {"GetAll", 0x6003001C}, {"GetActive", 0x6003001D},
                   {"GetByFullName", 0x6003001E}, {"GetByListID", 0x6003001F}, {"GetByNameRange", 0x60030020},
                   {"GetByNameMatch", 0x60030021}, {"GetByDoneStatus", 0x60030022}, {"Commit", 0x60030024},
                   {"Validate", 0x60030028}, {"SaveToXml", 0x6003002B}, {"LoadFromXml", 0x6003002C},
                   {"GetByDateSpan", 0x60030044}, {"Add", 0x6003005C}, {"Delete", 0x6003005D},
                   {"XMLSaveStart", 0x68030046}, {"XMLSaveEnd", 0x68030045}});
    return Finish(std::move(c));
  }();
  return info;
}

CollectionRegistrar<ToDoList> registrar(ToDoListTypeInfo());

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("ToDo", "ToDoQueryRq", qoListToDo, qoObjectTypeToDo);
  p.refusal = RefusalReading::Decoded;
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
  detail::RecordAccess::SetIsActiveInternal(*record, args.IsActive.value_or(true));
  record->IsDone(args.IsDone.value_or(false));
  record->ReminderDate(args.ReminderDate.value_or(Date()));
  FinishAdd(record);
  return record;
}

void ToDoList::OnLoadedRecord(qcListObject& record, int32_t position) {
  static_cast<ToDo&>(record).SetCollectionKeyInternal(std::to_string(position) + "~");
}

int32_t ToDoList::GetByDoneStatus(int32_t DoneStatus, const QueryArgs& args) {
  if (DoneStatus < INT16_MIN || DoneStatus > INT16_MAX) RaiseRuntimeError(rtOverflow);
  const std::string status = TS().gEnumDoneStatus->ItemByCode(static_cast<int16_t>(DoneStatus))->Description();
  return SendBulkQuery([&status](XMLBLDR& b) { b.CreateElement("DoneStatus", status); }, args, DefaultTarget());
}

Ref<qcListObject> ToDoList::GetByFullName(const std::string& sFullName) { return GetByFullName(sFullName, ""); }

Ref<qcListObject> ToDoList::GetByFullName(const std::string& sFullName, const std::string&) {
  if (sFullName.empty()) return nullptr;
  Builder().Clear();
  Errors()->Clear();
  return ItemExists(Variant(sFullName)) ? Item(Variant(sFullName)) : nullptr;
}

}  // namespace brindlet

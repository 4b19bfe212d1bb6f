/*
 * Builds the late-bound type info of every classification record and collection, and registers
 * them all during static initialization. Each info is a function-local static built on its first
 * call, so the registrars at the end of the file and any other caller share one instance. The four
 * class-family records go through MakeClassFamilyInfo, and their collections combine the frame
 * slots with the family Add. The other classes list their members in order by hand, and some add
 * members of their own or set fixed dispatch ids, always before Finish.
 */
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/lists/classification/classes.h"
#include "brindlet/lists/classification/customer_message.h"
#include "brindlet/lists/classification/customer_messages.h"
#include "brindlet/lists/classification/customer_type.h"
#include "brindlet/lists/classification/customer_types.h"
#include "brindlet/lists/classification/job_type.h"
#include "brindlet/lists/classification/job_types.h"
#include "brindlet/lists/classification/payroll_item_wage.h"
#include "brindlet/lists/classification/payroll_item_wages.h"
#include "brindlet/lists/classification/sales_rep.h"
#include "brindlet/lists/classification/sales_reps.h"
#include "brindlet/lists/classification/to_do.h"
#include "brindlet/lists/classification/to_do_list.h"
#include "brindlet/lists/classification/vendor_type.h"
#include "brindlet/lists/classification/vendor_types.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

// The late-bound Add of a collection of the class family.
template <class T>
Ref<AutomationObject> AddLateBound(AutomationObject& o, const ClassesAddArgs& args) {
  // Each family list defines Add on ClassesAddArgs, so this one template serves all four; the
  // record it returns converts to the automation object.
  return As<T>(o).Add(args);
}

}  // namespace

const ClassInfo& ClassTypeInfo() {
  // true puts the UserData pair right after ObjectState; the three type records pass false, which
  // puts it right after Errors.
  static const ClassInfo info = MakeClassFamilyInfo(Class::Kind(), "Class", kClassClsid, kClassIid, true);
  return info;
}

const ClassInfo& ClassesTypeInfo() {
  // The frame slots give the shared collection order; Add is the only member defined here.
  static const ClassInfo info = CollectionClassInfo<Classes>(
      "Classes", kClassesClsid, kClassesIid, FrameCollectionSlots(),
      {ClassFamilyList::AddMember(AddLateBound<Classes>)});
  return info;
}

const ClassInfo& CustomerMessageTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "CustomerMessage";
    c.clsid = kCustomerMessageClsid;
    c.iid = kCustomerMessageIid;
    c.creatable = false;
    // The spec list holds a put entry and a get entry for Name, and for UserData; FullName and the
    // times are get-only.
    c.members = RecordMembers(CustomerMessage::Kind(),
                              {{"ObjectState"}, {"ListID"}, {"Name", I::Put}, {"Name"}, {"CollectionKey"}, {"Errors"},
                               {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"},
                               {"FullName"}, {"Validate", I::Method}});
    // Both Name entries match, so the get and the put share kDispIdValue, which makes Name the
    // default member.
    for (auto& m : c.members)
      if (m.name == "Name") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

const ClassInfo& CustomerMessagesTypeInfo() {
  // Uses the AddEighthSlots order with the name-only Add, and the record's Add returns the new
  // CustomerMessage.
  static const ClassInfo info = CollectionClassInfo<CustomerMessages>(
      "CustomerMessages", kCustomerMessagesClsid, kCustomerMessagesIid, AddEighthSlots(),
      {NameOnlyAddMember([](AutomationObject& o, const NameOnlyAddArgs& a) {
        return Ref<AutomationObject>(As<CustomerMessages>(o).Add(a));
      })});
  return info;
}

const ClassInfo& CustomerTypeTypeInfo() {
  // false puts UserData right after Errors.
  static const ClassInfo info = MakeClassFamilyInfo(CustomerType::Kind(), "CustomerType", kCustomerTypeClsid, kCustomerTypeIid, false);
  return info;
}

const ClassInfo& CustomerTypesTypeInfo() {
  static const ClassInfo info = CollectionClassInfo<CustomerTypes>(
      "CustomerTypes", kCustomerTypesClsid, kCustomerTypesIid, FrameCollectionSlots(),
      {ClassFamilyList::AddMember(AddLateBound<CustomerTypes>)});
  return info;
}

const ClassInfo& JobTypeTypeInfo() {
  static const ClassInfo info = MakeClassFamilyInfo(JobType::Kind(), "JobType", kJobTypeClsid, kJobTypeIid, false);
  return info;
}

const ClassInfo& JobTypesTypeInfo() {
  static const ClassInfo info = CollectionClassInfo<JobTypes>(
      "JobTypes", kJobTypesClsid, kJobTypesIid, FrameCollectionSlots(),
      {ClassFamilyList::AddMember(AddLateBound<JobTypes>)});
  return info;
}

const ClassInfo& PayrollItemWageTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "PayrollItemWage";
    c.clsid = kPayrollItemWageClsid;
    c.iid = kPayrollItemWageIid;
    c.creatable = false;
    // Name, FullName and WageType have no put entry here; only UserData is writable.
    c.members = RecordMembers(PayrollItemWage::Kind(),
                              {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
                               {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"},
                               {"FullName"}, {"WageType"}, {"Validate", I::Method}});
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

const ClassInfo& PayrollItemWagesTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    // The spec list names neither Add nor Delete, and no members of its own are passed.
    return CollectionClassInfo<PayrollItemWages>("PayrollItemWages", kPayrollItemWagesClsid, kPayrollItemWagesIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method}, {"GetByFullName", I::Method},
         {"GetByListID", I::Method}, {"GetByNameRange", I::Method}, {"GetByNameMatch", I::Method},
         {"Commit", I::Method}, {"SaveToXml", I::Method}, {"LoadFromXml", I::Method}, {"Validate", I::Method},
         {"GetByDateSpan", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put}, {"XMLSaveEnd"},
         {"XMLSaveEnd", I::Put}});
  }();
  return info;
}

const ClassInfo& SalesRepTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "SalesRep";
    c.clsid = kSalesRepClsid;
    c.iid = kSalesRepIid;
    c.creatable = false;
    // The spec list has no Name entry. Entity has both a put and a get, and both are made the
    // default member below.
    c.members = RecordMembers(SalesRep::Kind(),
                              {{"ObjectState"}, {"ListID"}, {"CollectionKey"}, {"Errors"}, {"UserData", I::Put},
                               {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"FullName"},
                               {"Initial", I::Put}, {"Initial"}, {"Entity", I::Put}, {"Entity"},
                               {"Validate", I::Method}});
    for (auto& m : c.members)
      if (m.name == "Entity") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

const ClassInfo& SalesRepsTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "SalesReps";
    c.clsid = kSalesRepsClsid;
    c.iid = kSalesRepsIid;
    // The two alias iids are carried in the class info beside its own iid.
    c.aliasIids = {"{A8848B30-5C82-4423-8004-58F4B4958F50}", "{7EB04D7B-B387-40EE-A7A1-A1BD7754ED25}"};
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<SalesReps>()); };
    using A = SalesRepsAddArgs;
    // Add takes Initial, IsActive and EntityFullName, which are "", true and "" when missing.
    static const AddArgTable<A> kAdd = {{"Initial", &A::Initial, Variant("")},
                                        {"IsActive", &A::IsActive, Variant(true)},
                                        {"EntityFullName", &A::EntityFullName, Variant("")}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<SalesReps>(o).Add(x); });
    c.members = CollectionMembers(AddEighthSlots(), {add});
    // The ids are set after the members are built and before Finish. A name that matches no member
    // is skipped, and the XMLSave ids cover both the get and the put entry of each property.
    FixDispIds(c, {{"Errors", 0x68030002}, {"ItemExists", 0x68030001}, {"Count", 0x68030000},
                   {"Remove", 0x60030017}, {"Clear", 0x60030018}, {"Add", 0x6003001A}, {"GetAll", 0x6003001D},
                   {"GetActive", 0x6003001E}, {"GetByFullName", 0x6003001F}, {"GetByListID", 0x60030020},
                   {"GetByNameRange", 0x60030021}, {"GetByNameMatch", 0x60030022}, {"Commit", 0x60030024},
                   {"SaveToXml", 0x60030027}, {"LoadFromXml", 0x60030028}, {"Validate", 0x6003002B},
                   {"GetByDateSpan", 0x60030043}, {"Delete", 0x6003005B}, {"XMLSaveStart", 0x68030045},
                   {"XMLSaveEnd", 0x68030044}});
    return Finish(std::move(c));
  }();
  return info;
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
    // ReminderDate has no default, so a missing one stays unset in the args.
    static const AddArgTable<A> kAdd = {{"Notes", &A::Notes, Variant("")},
                                        {"IsActive", &A::IsActive, Variant(true)},
                                        {"IsDone", &A::IsDone, Variant(false)},
                                        {"ReminderDate", &A::ReminderDate}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<ToDoList>(o).Add(x); });
    // Reads DoneStatus at 0, MaxReturned at 1 through OptionalNumber, and sMDBPath at 2 only when
    // given.
    MemberInfo byDone = MethodMember("GetByDoneStatus", [](AutomationObject& o, std::vector<Variant>& a) {
      QueryArgs q;
      q.MaxReturned = OptionalNumber(a[1]);
      if (!a[2].IsMissing()) q.sMDBPath = a[2].ToString();
      return Variant(As<ToDoList>(o).GetByDoneStatus(a[0].ToInt32(), q));
    }, {Required("DoneStatus"), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))});
    // Returns an empty Variant when nothing is found, and the record as an automation object
    // otherwise.
    MemberInfo byName = MethodMember("GetByFullName", [](AutomationObject& o, std::vector<Variant>& a) {
      Ref<qcListObject> found = As<ToDoList>(o).GetByFullName(a[0].ToString(), a[1].ToString());
      return found ? Variant(Ref<AutomationObject>(found)) : Variant();
    }, {Required("sFullName"), Optional("sMDBPath", Variant(""))});
    // The spec list sets the interface order, including GetByDoneStatus after the name queries;
    // add, byDone and byName supply the members defined here.
    c.members = CollectionMembers(
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Clear", I::Method}, {"Count"}, {"NewEnum"},
         {"Remove", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method}, {"GetByFullName", I::Method},
         {"GetByListID", I::Method}, {"GetByNameRange", I::Method}, {"GetByNameMatch", I::Method},
         {"GetByDoneStatus", I::Method}, {"Commit", I::Method}, {"Validate", I::Method}, {"SaveToXml", I::Method},
         {"LoadFromXml", I::Method}, {"GetByDateSpan", I::Method}, {"Add", I::Method}, {"Delete", I::Method},
         {"XMLSaveStart"}, {"XMLSaveStart", I::Put}, {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        {add, byDone, byName});
    // As with SalesReps, the fixed ids are applied before Finish, and each id covers every entry
    // of its name.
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

const ClassInfo& VendorTypeTypeInfo() {
  // false puts UserData right after Errors, as for the other two type records.
  static const ClassInfo info = MakeClassFamilyInfo(VendorType::Kind(), "VendorType", kVendorTypeClsid, kVendorTypeIid, false);
  return info;
}

const ClassInfo& VendorTypesTypeInfo() {
  // Built by hand rather than through CollectionClassInfo; along with the frame slots and the
  // family Add, it carries alias iids and fixed ids.
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "VendorTypes";
    c.clsid = kVendorTypesClsid;
    c.iid = kVendorTypesIid;
    c.aliasIids = {"{93DF7181-4E6B-4C8D-8113-B4635F08EB41}", "{311DEC28-9EEA-43AD-AB7D-EE5A460F9B3D}"};
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<VendorTypes>()); };
    c.members = CollectionMembers(FrameCollectionSlots(), {ClassFamilyList::AddMember(AddLateBound<VendorTypes>)});
    // Add takes its id here together with the frame members.
    FixDispIds(c, {{"Add", 0x60030018}, {"Errors", 0x68030002}, {"ItemExists", 0x68030001}, {"Count", 0x68030000},
                   {"Remove", 0x60030019}, {"Clear", 0x6003001A}, {"GetAll", 0x6003001D}, {"GetActive", 0x6003001E},
                   {"GetByFullName", 0x6003001F}, {"GetByListID", 0x60030020}, {"GetByNameRange", 0x60030021},
                   {"GetByNameMatch", 0x60030022}, {"Commit", 0x60030024}, {"Validate", 0x60030029},
                   {"SaveToXml", 0x6003002A}, {"LoadFromXml", 0x6003002B}, {"GetByDateSpan", 0x60030043},
                   {"Delete", 0x6003005B}, {"XMLSaveStart", 0x68030045}, {"XMLSaveEnd", 0x68030044}});
    return Finish(std::move(c));
  }();
  return info;
}

namespace {

// These registrars run during static initialization, each pulling its info from the functions
// above and building it on first use. Records register as library classes, and collections
// register through CollectionRegistrar.
const LibraryClassRegistrar classRegistrar(&ClassTypeInfo());
const CollectionRegistrar<Classes> classesRegistrar(ClassesTypeInfo());
const LibraryClassRegistrar customerMessageRegistrar(&CustomerMessageTypeInfo());
const CollectionRegistrar<CustomerMessages> customerMessagesRegistrar(CustomerMessagesTypeInfo());
const LibraryClassRegistrar customerTypeRegistrar(&CustomerTypeTypeInfo());
const CollectionRegistrar<CustomerTypes> customerTypesRegistrar(CustomerTypesTypeInfo());
const LibraryClassRegistrar jobTypeRegistrar(&JobTypeTypeInfo());
const CollectionRegistrar<JobTypes> jobTypesRegistrar(JobTypesTypeInfo());
const LibraryClassRegistrar payrollItemWageRegistrar(&PayrollItemWageTypeInfo());
const CollectionRegistrar<PayrollItemWages> payrollItemWagesRegistrar(PayrollItemWagesTypeInfo());
const LibraryClassRegistrar salesRepRegistrar(&SalesRepTypeInfo());
const CollectionRegistrar<SalesReps> salesRepsRegistrar(SalesRepsTypeInfo());
const LibraryClassRegistrar toDoRegistrar(&ToDoTypeInfo());
const CollectionRegistrar<ToDoList> toDoListRegistrar(ToDoListTypeInfo());
const LibraryClassRegistrar vendorTypeRegistrar(&VendorTypeTypeInfo());
const CollectionRegistrar<VendorTypes> vendorTypesRegistrar(VendorTypesTypeInfo());

}  // namespace

}  // namespace brindlet

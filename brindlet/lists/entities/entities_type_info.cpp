/*
 * Builds the automation descriptions of the four party record classes and their four collections,
 * each one only once, and registers all nine when the program starts. A record class starts from
 * RecordMembers over its record kind's fields, restricted to the names listed with their invoke
 * kinds. It is marked as not creatable, and the entry named Name becomes its default member. A
 * collection goes through CollectionClassInfo with its member slots and extra methods. Each
 * collection's Add member is made from that collection's argument table, so late-bound calls bind
 * the same fields as the typed Add. Entities has no Add, and its one extra method is Delete.
 */
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/employees.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/lists/entities/entities.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/other_names.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/lists/entities/vendors.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

// The lambda runs once, on the first call. A property that automation can write appears twice in
// the list, once plain and once with I::Put.
const ClassInfo& CustomerTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "Customer";
    c.clsid = kCustomerClsid;
    c.iid = kCustomerIid;
    c.creatable = false;
    c.members = RecordMembers(Customer::Kind(), {
        {"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"}, {"UserData", I::Put}, {"UserData"},
        {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"Parent"}, {"Jobs"}, {"FullName"}, {"Sublevel"},
        {"CustomerType"}, {"CustomerType", I::Put}, {"Terms"}, {"Terms", I::Put}, {"SalesRep"},
        {"SalesRep", I::Put}, {"SalesTaxCode"}, {"SalesTaxCode", I::Put}, {"SalesTaxItem"},
        {"SalesTaxItem", I::Put}, {"Balance"}, {"OpeningBalance", I::Put}, {"OpeningBalance"},
        {"OpeningBalanceDate", I::Put}, {"OpeningBalanceDate"}, {"TotalBalance"}, {"ResaleNumber", I::Put},
        {"ResaleNumber"}, {"CreditLimit", I::Put}, {"CreditLimit"}, {"Notes"}, {"BillTo"}, {"ShipTo"},
        {"CompanyName", I::Put}, {"CompanyName"}, {"Salutation", I::Put}, {"Salutation"}, {"FirstName", I::Put},
        {"FirstName"}, {"MiddleName", I::Put}, {"MiddleName"}, {"LastName", I::Put}, {"LastName"},
        {"Phone", I::Put}, {"Phone"}, {"AltPhone", I::Put}, {"AltPhone"}, {"Fax", I::Put}, {"Fax"},
        {"Email", I::Put}, {"Email"}, {"Contact", I::Put}, {"Contact"}, {"AltContact", I::Put}, {"AltContact"},
        {"AccountNumber", I::Put}, {"AccountNumber"}, {"JobStartDate", I::Put}, {"JobStartDate"},
        {"JobProjectedEndDate", I::Put}, {"JobProjectedEndDate"}, {"JobEndDate", I::Put}, {"JobEndDate"},
        {"JobDescription", I::Put}, {"JobDescription"}, {"JobType"}, {"JobType", I::Put}, {"JobStatus", I::Put},
        {"JobStatus"}, {"DeliveryMethod", I::Put}, {"DeliveryMethod"}, {"PrintAs", I::Put}, {"PrintAs"},
        {"Notes", I::Put}, {"AppendNotes", I::Put}, {"AppendNotes"}, {"IsStatementWithParent", I::Put},
        {"IsStatementWithParent"}, {"Validate", I::Method},
    }, "Jobs");
    // Clone ignores its arguments and returns the record's Clone wrapped as an automation object.
    c.members.push_back(MethodMember("Clone", [](AutomationObject& o, std::vector<Variant>&) {
      return Variant(Ref<AutomationObject>(As<Customer>(o).Clone()));
    }));
    // a[0] is the FromCustomer argument declared Required below. A value that is not a Customer
    // raises rtTypeMismatch, and nothing is copied.
    c.members.push_back(MethodMember("Copy", [](AutomationObject& o, std::vector<Variant>& a) {
      auto from = a[0].ToObjectAs<Customer>();
      if (!from) RaiseRuntimeError(rtTypeMismatch);
      As<Customer>(o).Copy(*from);
      return Variant();
    }, {Required("FromCustomer")}));
    // The default member is the name.
    for (auto& m : c.members)
      if (m.name == "Name") m.dispId = kDispIdValue;
    // Finish receives the description only after the default member has been marked.
    return Finish(std::move(c));
  }();
  return info;
}

// Unlike Employees, OtherNames and Vendors, this collection lists its own slots, which add Rename
// and AddExisting, and it turns balanceFilter on.
const ClassInfo& CustomersTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = CustomersAddArgs;
    // The table converts the late-bound arguments into a CustomersAddArgs, which the lambda passes
    // to the typed Add.
    MemberInfo add = CustomersAddArgTable().Method("Add", [](AutomationObject& o, const A& x) { return As<Customers>(o).Add(x); });
    return CollectionClassInfo<Customers>(
        "Customers", kCustomersClsid, kCustomersIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"Add", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
         {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetByNameRange", I::Method},
         {"GetByNameMatch", I::Method}, {"Commit", I::Method}, {"Validate", I::Method}, {"SaveToXml", I::Method},
         {"LoadFromXml", I::Method}, {"GetByDateSpan", I::Method}, {"Rename", I::Method},
         {"AddExisting", I::Method}, {"Delete", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put},
         {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        {add}, /*balanceFilter=*/true);
  }();
  return info;
}

// Unlike Customer, this class has no Clone or Copy member, and it lists ListID last.
const ClassInfo& EmployeeTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "Employee";
    c.clsid = kEmployeeClsid;
    c.iid = kEmployeeIid;
    c.creatable = false;
    c.members = RecordMembers(Employee::Kind(), {
        {"ObjectState"}, {"Name"}, {"CollectionKey"}, {"Errors"}, {"UserData", I::Put}, {"UserData"},
        {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"FullName"}, {"EmployeeType", I::Put},
        {"EmployeeType"}, {"Gender", I::Put}, {"Gender"}, {"Salutation", I::Put}, {"Salutation"},
        {"FirstName", I::Put}, {"FirstName"}, {"MiddleName", I::Put}, {"MiddleName"}, {"LastName", I::Put},
        {"LastName"}, {"PrintAs", I::Put}, {"PrintAs"}, {"Phone", I::Put}, {"Phone"}, {"AltPhone", I::Put},
        {"AltPhone"}, {"SSN", I::Put}, {"SSN"}, {"Email", I::Put}, {"Email"}, {"HiredDate", I::Put},
        {"HiredDate"}, {"ReleasedDate", I::Put}, {"ReleasedDate"}, {"AccountNumber", I::Put},
        {"AccountNumber"}, {"Address"}, {"Validate", I::Method}, {"ListID"},
    });
    // Every entry named Name is given kDispIdValue, which makes it the object's default member.
    for (auto& m : c.members)
      if (m.name == "Name") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

// Uses the shared party slots and leaves balanceFilter off.
const ClassInfo& EmployeesTypeInfo() {
  static const ClassInfo info = [] {
    using A = EmployeesAddArgs;
    MemberInfo add = EmployeesAddArgTable().Method("Add", [](AutomationObject& o, const A& x) { return As<Employees>(o).Add(x); });
    return CollectionClassInfo<Employees>(
        "Employees", kEmployeesClsid, kEmployeesIid,
        PartyCollectionSlots(),
        {add});
  }();
  return info;
}

// Entities has no Add. Its one extra member is a Delete whose bRemove defaults to true, the same
// default as the typed Delete.
const ClassInfo& EntitiesTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    MemberInfo del = MethodMember("Delete", [](AutomationObject& o, std::vector<Variant>& a) {
      // The three arguments are converted to a string, an int32 and a bool, and the int32 that
      // Delete returns becomes the result.
      return Variant(As<Entities>(o).Delete(a[0].ToString(), a[1].ToInt32(), a[2].ToBool()));
    }, {Required("ListID"), Required("EntityType"), Optional("bRemove", Variant(true))});
    return CollectionClassInfo<Entities>(
        "Entities", kEntitiesClsid, kEntitiesIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Clear", I::Method}, {"Count"}, {"NewEnum"},
         {"Remove", I::Method}, {"GetByFullName", I::Method}, {"GetByListID", I::Method},
         {"GetAll", I::Method}, {"GetActive", I::Method}, {"GetByNameRange", I::Method},
         {"GetByNameMatch", I::Method}, {"Commit", I::Method}, {"Validate", I::Method},
         {"SaveToXml", I::Method}, {"LoadFromXml", I::Method}, {"GetByDateSpan", I::Method},
         {"Delete", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put}, {"XMLSaveEnd"},
         {"XMLSaveEnd", I::Put}},
        {del});
  }();
  return info;
}

// This is the only record class that registers CollectionKey as a method rather than a property.
const ClassInfo& OtherNameTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "OtherName";
    c.clsid = kOtherNameClsid;
    c.iid = kOtherNameIid;
    c.creatable = false;
    c.members = RecordMembers(OtherName::Kind(), {
        {"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey", I::Method}, {"Errors"}, {"UserData", I::Put},
        {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"FullName"}, {"CompanyName", I::Put},
        {"CompanyName"}, {"Salutation", I::Put}, {"Salutation"}, {"FirstName", I::Put}, {"FirstName"},
        {"MiddleName", I::Put}, {"MiddleName"}, {"LastName", I::Put}, {"LastName"}, {"Phone", I::Put},
        {"Phone"}, {"AltPhone", I::Put}, {"AltPhone"}, {"Fax", I::Put}, {"Fax"}, {"Email", I::Put}, {"Email"},
        {"Contact", I::Put}, {"Contact"}, {"AltContact", I::Put}, {"AltContact"}, {"AccountNumber", I::Put},
        {"AccountNumber"}, {"Address"}, {"Validate", I::Method},
    });
    for (auto& m : c.members)
      if (m.name == "Name") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

const ClassInfo& OtherNamesTypeInfo() {
  static const ClassInfo info = [] {
    using A = OtherNamesAddArgs;
    MemberInfo add = OtherNamesAddArgTable().Method("Add", [](AutomationObject& o, const A& x) { return As<OtherNames>(o).Add(x); });
    return CollectionClassInfo<OtherNames>(
        "OtherNames", kOtherNamesClsid, kOtherNamesIid,
        PartyCollectionSlots(),
        {add});
  }();
  return info;
}

// This is the only record class that lists ObjectType and XMLQueryRs, and the only one whose
// Balance is writable.
const ClassInfo& VendorTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "Vendor";
    c.clsid = kVendorClsid;
    c.iid = kVendorIid;
    c.creatable = false;
    c.members = RecordMembers(Vendor::Kind(), {
        {"ObjectType"}, {"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
        {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"}, {"FullName"},
        {"EligibleFor1099", I::Put}, {"EligibleFor1099"}, {"VendorType"}, {"VendorType", I::Put}, {"Terms"},
        {"Terms", I::Put}, {"CompanyName", I::Put}, {"CompanyName"}, {"Salutation", I::Put}, {"Salutation"},
        {"FirstName", I::Put}, {"FirstName"}, {"MiddleName", I::Put}, {"MiddleName"}, {"LastName", I::Put},
        {"LastName"}, {"Phone", I::Put}, {"Phone"}, {"AltPhone", I::Put}, {"AltPhone"}, {"Fax", I::Put},
        {"Fax"}, {"Email", I::Put}, {"Email"}, {"Contact", I::Put}, {"Contact"}, {"AltContact", I::Put},
        {"AltContact"}, {"NameOnCheck", I::Put}, {"NameOnCheck"}, {"Notes", I::Put}, {"Notes"},
        {"AppendNotes", I::Put}, {"AppendNotes"}, {"AccountNumber", I::Put}, {"AccountNumber"},
        {"CreditLimit", I::Put}, {"CreditLimit"}, {"TaxId", I::Put}, {"TaxId"}, {"Balance", I::Put},
        {"Balance"}, {"OpeningBalance", I::Put}, {"OpeningBalance"}, {"OpeningBalanceDate", I::Put},
        {"OpeningBalanceDate"}, {"Address"}, {"XMLQueryRs", I::Method}, {"Validate", I::Method},
    });
    for (auto& m : c.members)
      if (m.name == "Name") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

// Like Customers, this collection turns balanceFilter on.
const ClassInfo& VendorsTypeInfo() {
  static const ClassInfo info = [] {
    using A = VendorsAddArgs;
    MemberInfo add = VendorsAddArgTable().Method("Add", [](AutomationObject& o, const A& x) { return As<Vendors>(o).Add(x); });
    return CollectionClassInfo<Vendors>(
        "Vendors", kVendorsClsid, kVendorsIid,
        PartyCollectionSlots(),
        {add}, /*balanceFilter=*/true);
  }();
  return info;
}

namespace {

// Each registrar calls its TypeInfo function during static initialisation. Because the
// descriptions and record kinds are function-local statics, they are built on first use rather
// than depending on the order in which other files are initialised. Record classes are registered
// by pointer, and collections by reference along with their own type.
const LibraryClassRegistrar customerRegistrar(&CustomerTypeInfo());
const CollectionRegistrar<Customers> customersRegistrar(CustomersTypeInfo());
const LibraryClassRegistrar employeeRegistrar(&EmployeeTypeInfo());
const CollectionRegistrar<Employees> employeesRegistrar(EmployeesTypeInfo());
const CollectionRegistrar<Entities> entitiesRegistrar(EntitiesTypeInfo());
const LibraryClassRegistrar otherNameRegistrar(&OtherNameTypeInfo());
const CollectionRegistrar<OtherNames> otherNamesRegistrar(OtherNamesTypeInfo());
const LibraryClassRegistrar vendorRegistrar(&VendorTypeInfo());
const CollectionRegistrar<Vendors> vendorsRegistrar(VendorsTypeInfo());

}  // namespace

}  // namespace brindlet

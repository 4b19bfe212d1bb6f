#include "brindlet/lists/entities/employees.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p;
  p.word = "Employee";
  p.queryRq = "EmployeeQueryRq";
  p.listType = qoListEmployees;
  p.objectType = qoObjectTypeEmployee;
  p.freshCommitBuilder = false;
  p.refusal = RefusalReading::Raw;
  p.activeQuery = ActiveQueryForm::SingleWithMax;
  p.activeQueryEmptiesFirst = true;
  p.addressChangeModifies = true;
  return p;
}

const ClassInfo& EmployeesTypeInfo() {
  static const ClassInfo info = [] {
    // Add takes its 23 arguments late-bound by position, in the order of EmployeesAddArgs.
    static const char* kAddParams[] = {
        "Name", "IsActive", "Salutation", "FirstName", "MiddleName", "LastName", "AddressLine1", "AddressLine2",
        "AddressLine3", "AddressCity", "AddressState", "AddressPostalCode", "AddressCountry", "PrintAs", "Phone",
        "AltPhone", "SSN", "Email", "EmployeeType", "Gender", "HiredDate", "ReleasedDate", "AccountNumber"};
    std::vector<ParamInfo> addParams;
    for (const char* n : kAddParams) addParams.push_back(Optional(n));
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      EmployeesAddArgs x;
      x.Name = OptionalText(a[0]);
      if (!a[1].IsMissing()) x.IsActive = a[1].ToBool();
      std::optional<std::string>* texts1[] = {
          &x.Salutation, &x.FirstName, &x.MiddleName, &x.LastName, &x.AddressLine1, &x.AddressLine2,
          &x.AddressLine3, &x.AddressCity, &x.AddressState, &x.AddressPostalCode, &x.AddressCountry,
          &x.PrintAs, &x.Phone, &x.AltPhone, &x.SSN, &x.Email};
      for (size_t i = 0; i < 16; ++i) *texts1[i] = OptionalText(a[2 + i]);
      if (!a[18].IsMissing()) x.EmployeeType = a[18].ToInt32();
      if (!a[19].IsMissing()) x.Gender = a[19].ToInt32();
      if (!a[20].IsMissing()) x.HiredDate = a[20].ToDate();
      if (!a[21].IsMissing()) x.ReleasedDate = a[21].ToDate();
      x.AccountNumber = OptionalText(a[22]);
      return Variant(Ref<AutomationObject>(As<Employees>(o).Add(x)));
    }, addParams);
    return CollectionClassInfo<Employees>(
        "Employees", kEmployeesClsid, kEmployeesIid,
        PartyCollectionSlots(),
        {add});
  }();
  return info;
}

const CollectionRegistrar<Employees> registrar(EmployeesTypeInfo());

}  // namespace

const ListPolicy& Employees::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Employees::Employees() : ListCollection(Policy()) {}

const ClassInfo& Employees::GetClassInfo() const { return EmployeesTypeInfo(); }

Ref<Employee> Employees::Add(const EmployeesAddArgs& a) {
  auto e = std::make_shared<Employee>();
  // Even a refused Add leaves the errors of the last operation behind it.
  Errors()->Clear();
  CheckMaster();
  e->SetNameInternal(a.Name.value_or(""));
  // An employee is added to work: one given no state is active.
  e->SetIsActiveInternal(a.IsActive.value_or(true));
  if (a.Salutation) e->Salutation(*a.Salutation);
  if (a.FirstName) e->FirstName(*a.FirstName);
  if (a.MiddleName) e->MiddleName(*a.MiddleName);
  if (a.LastName) e->LastName(*a.LastName);
  FillAddressLines(*e->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity, a.AddressState,
                                   a.AddressPostalCode, a.AddressCountry});
  if (a.PrintAs) e->PrintAs(*a.PrintAs);
  if (a.Phone) e->Phone(*a.Phone);
  if (a.AltPhone) e->AltPhone(*a.AltPhone);
  if (a.SSN) e->SSN(*a.SSN);
  if (a.Email) e->Email(*a.Email);
  if (a.EmployeeType) e->EmployeeType(*a.EmployeeType);
  if (a.Gender) e->Gender(*a.Gender);
  if (a.AccountNumber) e->AccountNumber(*a.AccountNumber);
  if (a.HiredDate && !a.HiredDate->IsZero()) e->HiredDate(*a.HiredDate);
  if (a.ReleasedDate && !a.ReleasedDate->IsZero()) e->ReleasedDate(*a.ReleasedDate);
  FinishAdd(e);
  return e;
}

}  // namespace brindlet

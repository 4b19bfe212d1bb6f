#include "brindlet/lists/entities/employees.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/add_args.h"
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
    using A = EmployeesAddArgs;
    static const AddArgTable<A> kAdd = {
        {"Name", &A::Name}, {"IsActive", &A::IsActive}, {"Salutation", &A::Salutation}, {"FirstName", &A::FirstName},
        {"MiddleName", &A::MiddleName}, {"LastName", &A::LastName}, {"AddressLine1", &A::AddressLine1},
        {"AddressLine2", &A::AddressLine2}, {"AddressLine3", &A::AddressLine3}, {"AddressCity", &A::AddressCity},
        {"AddressState", &A::AddressState}, {"AddressPostalCode", &A::AddressPostalCode},
        {"AddressCountry", &A::AddressCountry}, {"PrintAs", &A::PrintAs}, {"Phone", &A::Phone},
        {"AltPhone", &A::AltPhone}, {"SSN", &A::SSN}, {"Email", &A::Email}, {"EmployeeType", &A::EmployeeType},
        {"Gender", &A::Gender}, {"HiredDate", &A::HiredDate}, {"ReleasedDate", &A::ReleasedDate},
        {"AccountNumber", &A::AccountNumber}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<Employees>(o).Add(x); });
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

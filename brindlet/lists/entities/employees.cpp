/*
 * Builds the employee list collection. A ListPolicy built once fixes how the collection queries
 * and commits. Add makes one Employee from an EmployeesAddArgs: it stores the name and active
 * state directly and passes the rows that have setters to the argument table. It fills the address
 * as a whole, sets the two dates only when they are given and non-zero, and then hands the record
 * to FinishAdd. The same table is exposed through EmployeesAddArgTable, so the late-bound Add
 * binds its arguments in the same order as the typed one.
 */
#include "brindlet/lists/entities/employees.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_store.h"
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
  p.refusal = RefusalReading::AfterMarker;
  p.activeQuery = ActiveQueryForm::SingleWithMax;
  p.activeQueryEmptiesFirst = true;
  p.addressChangeModifies = true;
  return p;
}

// The arguments in call order; those the Add does not treat itself go to the employee's
// own setters.
const AddArgTable<EmployeesAddArgs>& AddArgs() {
  using A = EmployeesAddArgs;
  using R = Employee;
  // Built once, on the first call. Rows without a setter (name, active state, the seven address
  // lines and the two dates) are only named here; Add reads those fields itself.
  static const AddArgTable<A> kAdd = {
      {"Name", &A::Name},
      {"IsActive", &A::IsActive},
      SetArg("Salutation", &A::Salutation, &R::Salutation),
      SetArg("FirstName", &A::FirstName, &R::FirstName),
      SetArg("MiddleName", &A::MiddleName, &R::MiddleName),
      SetArg("LastName", &A::LastName, &R::LastName),
      {"AddressLine1", &A::AddressLine1},
      {"AddressLine2", &A::AddressLine2},
      {"AddressLine3", &A::AddressLine3},
      {"AddressCity", &A::AddressCity},
      {"AddressState", &A::AddressState},
      {"AddressPostalCode", &A::AddressPostalCode},
      {"AddressCountry", &A::AddressCountry},
      SetArg("PrintAs", &A::PrintAs, &R::PrintAs),
      SetArg("Phone", &A::Phone, &R::Phone),
      SetArg("AltPhone", &A::AltPhone, &R::AltPhone),
      SetArg("SSN", &A::SSN, &R::SSN),
      SetArg("Email", &A::Email, &R::Email),
      SetArg("EmployeeType", &A::EmployeeType, &R::EmployeeType),
      SetArg("Gender", &A::Gender, &R::Gender),
      {"HiredDate", &A::HiredDate},
      {"ReleasedDate", &A::ReleasedDate},
      SetArg("AccountNumber", &A::AccountNumber, &R::AccountNumber),
  };
  return kAdd;
}

}  // namespace

// The Add's arguments, shared with its late-bound member.
const AddArgTable<EmployeesAddArgs>& EmployeesAddArgTable() { return AddArgs(); }

const ListPolicy& Employees::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Employees::Employees() : ListCollection(Policy()) {}

const ClassInfo& Employees::GetClassInfo() const { return EmployeesTypeInfo(); }

// The order matters here: the error list is cleared first and CheckMaster runs before any field is
// stored.
Ref<Employee> Employees::Add(const EmployeesAddArgs& a) {
  auto e = std::make_shared<Employee>();
  // Even a refused Add leaves the errors of the last operation behind it.
  Errors()->Clear();
  CheckMaster();
  // This writes the store directly, bypassing the setter; a missing name is stored as an empty
  // string.
  detail::StoreOf(*e).StoreText(kFieldName, a.Name.value_or(""));
  // An employee is added to work: one given no state is active.
  detail::StoreOf(*e).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  // This runs after the name and active state are stored, and covers only the rows that carry a
  // setter.
  AddArgs().Apply(*e, a);
  // All seven optional lines go in together, in the struct's order, to fill the record's one
  // address.
  FillAddressLines(*e->Address(), {a.AddressLine1, a.AddressLine2, a.AddressLine3, a.AddressCity, a.AddressState,
                                   a.AddressPostalCode, a.AddressCountry});
  // A date that is given but zero counts as left out; for example, a HiredDate that IsZero leaves
  // the record's initial hired date in place.
  if (a.HiredDate && !a.HiredDate->IsZero()) e->HiredDate(*a.HiredDate);
  if (a.ReleasedDate && !a.ReleasedDate->IsZero()) e->ReleasedDate(*a.ReleasedDate);
  // FinishAdd runs only once every field has been set.
  FinishAdd(e);
  return e;
}

}  // namespace brindlet

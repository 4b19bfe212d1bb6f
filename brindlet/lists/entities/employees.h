/*
 * Declares the employee list collection and the argument bundle of its Add, in which every field
 * is optional and each one left out keeps the new record's initial value.
 */
#pragma once
// Employees: the list collection of employees.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/entities/employee.h"

namespace brindlet {

// EmployeesTypeInfo passes these two identifiers to CollectionClassInfo when it registers the
// collection.
inline constexpr const char* kEmployeesClsid = "{72D275FF-541C-46C9-B295-CEBEAA61D67D}";
inline constexpr const char* kEmployeesIid = "{F1E31998-02F2-45F2-83A9-16707178244F}";

// The arguments of Employees::Add; a field left out keeps the new record's initial value.
struct EmployeesAddArgs {
  std::optional<std::string> Name{};
  std::optional<bool> IsActive{};  // left out: active
  std::optional<std::string> Salutation{}, FirstName{}, MiddleName{}, LastName{};
  std::optional<std::string> AddressLine1{}, AddressLine2{}, AddressLine3{}, AddressCity{}, AddressState{},
      AddressPostalCode{}, AddressCountry{};
  std::optional<std::string> PrintAs{}, Phone{}, AltPhone{}, SSN{}, Email{};
  std::optional<int32_t> EmployeeType{}, Gender{};
  // Add treats a zero date the same as one that is left out.
  std::optional<Date> HiredDate{}, ReleasedDate{};
  std::optional<std::string> AccountNumber{};
};

class Employees : public ListCollection {
 public:
  BRINDLET_LIST_MEMBERS(Employee)
  Employees();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  Ref<Employee> Add(const EmployeesAddArgs& args = {});


 protected:
  // Each member the collection makes for itself starts as a blank Employee.
  Ref<ListRecord> NewObject() const override { return MakeRecord<Employee>(); }
};

}  // namespace brindlet

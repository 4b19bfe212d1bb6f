#pragma once
// Employee: one record of the employee list; flat, with one address. The social security
// number travels only in the add body: it is never read back and never saved.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/lists/entities/party_record.h"
#include "brindlet/lists/entities/employee_fields.def"

namespace brindlet {

class Address;

inline constexpr const char* kEmployeeClsid = "{04304FD4-F56F-42AE-B84E-32766BB49DA7}";
inline constexpr const char* kEmployeeIid = "{7506019C-63E0-4EB0-839C-C22822FABA9C}";

class Employee : public PartyRecord<Employee> {
 public:
  // The employee's own fields, after the common ones (employee_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_EMPLOYEE_FIELDS, kCommonFieldCount) };

  Employee();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  Ref<brindlet::Address> Address() const { return AddressField(kAddress); }

  int32_t EmployeeType() const { return Int(kEmployeeType); }
  void EmployeeType(int32_t v) { SetInt(kEmployeeType, v); }
  int32_t Gender() const { return Int(kGender); }
  void Gender(int32_t v) { SetInt(kGender, v); }
  std::string PrintAs() const { return Text(kPrintAs); }
  void PrintAs(std::string v) { SetText(kPrintAs, std::move(v)); }
  std::string SSN() const { return Text(kSSN); }
  void SSN(std::string v) { SetText(kSSN, std::move(v)); }
  Date HiredDate() const { return DateValue(kHiredDate); }
  void HiredDate(Date v) { SetDate(kHiredDate, v); }
  Date ReleasedDate() const { return DateValue(kReleasedDate); }
  void ReleasedDate(Date v) { SetDate(kReleasedDate, v); }
};

}  // namespace brindlet

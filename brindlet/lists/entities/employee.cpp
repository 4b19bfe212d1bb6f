#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using E = Employee;
using W = WriteForm;

// The package's employee address has no third line and no country: a request naming them
// is refused as a whole, so they stay with the record (and its saved image) only.
void WriteAddress(const FieldRecord& r, XMLBLDR& b, bool everyLine) {
  const Ref<Address> a = detail::RecordAccess::AddressField(r, E::kAddress);
  const std::pair<const char*, const std::string*> lines[] = {
      {"Addr1", &a->Line1()}, {"Addr2", &a->Line2()}, {"City", &a->City()},
      {"State", &a->State()}, {"PostalCode", &a->PostalCode()}};
  b.OpenAggregateOnly("EmployeeAddress");
  for (const auto& [tag, text] : lines)
    if (everyLine || !text->empty()) b.CreateElement(tag, *text);
  b.EndAggregate("EmployeeAddress");
}

void WriteAddressAdd(const FieldRecord& r, XMLBLDR& b) { WriteAddress(r, b, false); }
// A cleared line must reach the package, so the modify body carries every line.
void WriteAddressMod(const FieldRecord& r, XMLBLDR& b) { WriteAddress(r, b, true); }

RecordKind MakeKind() {
  RecordKind k;
  const PersonNameFields names{E::kSalutation, E::kFirstName, E::kMiddleName, E::kLastName};
  k.className = "Employee";
  k.errorWord = "Employee";
  k.objectType = qoObjectTypeEmployee;
  k.ownListType = qoListEmployees;
  k.fields = CommonFields();
  k.elements = ListElementHead();
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_EMPLOYEE_FIELDS));
  k.elements.push_back({"UserData", kFieldUserData});

  // The two tables' display texts are their keys, so the display form writes the key.
  k.addBody = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
  };
  AppendPersonNameSteps(k.addBody, names, W::TextIfSet);
  k.addBody.insert(k.addBody.end(), {
      {E::kSuffix, "Suffix", W::TextIfSet},
      {E::kAddress, "EmployeeAddress", W::Custom, WriteAddressAdd},
      {E::kPrintAs, "PrintAs", W::TextIfSet},
      {E::kPhone, "Phone", W::TextIfSet},
      {E::kAltPhone, "AltPhone", W::TextIfSet},
      {E::kSSN, "SSN", W::TextIfSet},
      {E::kEmail, "Email", W::TextIfSet},
      {E::kEmployeeType, "EmployeeType", W::EnumDescIfSet},
      {E::kGender, "Gender", W::EnumDescIfSet},
      {E::kHiredDate, "HiredDate", W::DateIfSet},
      {E::kReleasedDate, "ReleasedDate", W::DateIfSet},
      {E::kAccountNumber, "AccountNumber", W::TextIfSet},
  });

  k.modifyBody = {
      {kFieldListID, "ListID", W::Text},
      {kFieldEditSequence, "EditSequence", W::Text},
      {kFieldName, "Name", W::Text},
      {E::kSalutation, "Salutation", W::Text},
      {E::kFirstName, "FirstName", W::Text},
      {E::kMiddleName, "MiddleName", W::Text},
      LastNameUnlessFirstStep(names),
      {E::kAddress, "EmployeeAddress", W::Custom, WriteAddressMod},
      {E::kPrintAs, "PrintAs", W::Text},
      {E::kPhone, "Phone", W::Text},
      {E::kAltPhone, "AltPhone", W::Text},
      {E::kEmail, "Email", W::Text},
      {E::kAccountNumber, "AccountNumber", W::Text},
  };

  // No SSN in the image: a saved file must not carry the number in the clear.
  k.image = ListImageHead();
  AppendPersonNameSteps(k.image, names, W::Text);
  k.image.insert(k.image.end(), {
      {E::kSuffix, "Suffix", W::Text},
      {E::kAddress, "EmployeeAddress", W::AddressAlways},
      {E::kPrintAs, "PrintAs", W::Text},
      {E::kPhone, "Phone", W::Text},
      {E::kAltPhone, "AltPhone", W::Text},
      {E::kEmail, "Email", W::Text},
      {E::kEmployeeType, "EmployeeType", W::EnumDescIfSet},
      {E::kGender, "Gender", W::EnumDescIfSet},
      {E::kHiredDate, "HiredDate", W::Date},
      {E::kReleasedDate, "ReleasedDate", W::Date},
      {E::kAccountNumber, "AccountNumber", W::Text},
      {kFieldUserData, "UserData", W::UserData},
  });

  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, "Name", kMsgNameTooLong},
  };
  AppendPersonNameRules(k.rules, names);
  k.rules.insert(k.rules.end(), {
      LastNameNotFirstRule(E::kFirstName, E::kLastName),
      {RuleKind::Address, E::kAddress, 0, 0, "Employee Address", {}},
      {RuleKind::MaxLength, E::kPrintAs, 41, kErrPrintAsTooLong, "Print As", kMsgPrintAsTooLong},
      PhoneRule(E::kPhone, "Phone"),
      PhoneRule(E::kAltPhone, "Alt Phone"),
      {RuleKind::MaxLength, E::kSSN, 15, kErrSSNTooLong, "SSN", kMsgSSNTooLong},
      EmailRule(E::kEmail),
      AccountNumberRule(E::kAccountNumber),
  });
  return k.Finish(), k;
}

}  // namespace

const RecordKind& Employee::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

Employee::Employee() : ListRecord(Kind()) {}

const ClassInfo& Employee::GetClassInfo() const { return EmployeeTypeInfo(); }

}  // namespace brindlet

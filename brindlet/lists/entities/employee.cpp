#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using E = Employee;
using W = WriteForm;

// The package's employee address has no third line and no country: a request naming them
// is refused as a whole, so they stay with the record (and its saved image) only.
void WriteAddress(detail::FieldView record, XMLBLDR& b, std::string_view tag, bool everyLine) {
  const Ref<const Address> a = record.AddressField(E::kAddress);
  const std::pair<const char*, const std::string*> lines[] = {
      {"Addr1", &a->Line1()}, {"Addr2", &a->Line2()}, {"City", &a->City()},
      {"State", &a->State()}, {"PostalCode", &a->PostalCode()}};
  b.OpenAggregateOnly(tag);
  for (const auto& [line, text] : lines)
    if (everyLine || !text->empty()) b.CreateElement(line, *text);
  b.EndAggregate(tag);
}

void WriteAddressAdd(detail::FieldView record, XMLBLDR& b, std::string_view tag) {
  WriteAddress(record, b, tag, false);
}
// A cleared line must reach the package, so the modify body carries every line.
void WriteAddressMod(detail::FieldView record, XMLBLDR& b, std::string_view tag) {
  WriteAddress(record, b, tag, true);
}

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
  k.elements.push_back(UserDataElement());

  // The two tables' display texts are their keys, so the display form writes the key.
  k.addBody = {
      {kFieldName, W::Text},
      {kFieldIsActive, W::Bool},
      {E::kSalutation, W::TextIfSet},
      {E::kFirstName, W::TextIfSet},
      {E::kMiddleName, W::TextIfSet},
      {E::kLastName, W::TextIfSet},
      {E::kSuffix, W::TextIfSet},
      {E::kAddress, W::Custom, WriteAddressAdd},
      {E::kPrintAs, W::TextIfSet},
      {E::kPhone, W::TextIfSet},
      {E::kAltPhone, W::TextIfSet},
      // Sent, but never read back nor saved: the only place the element is named.
      {E::kSSN, "SSN", W::TextIfSet},
      {E::kEmail, W::TextIfSet},
      {E::kEmployeeType, W::EnumDescIfSet},
      {E::kGender, W::EnumDescIfSet},
      {E::kHiredDate, W::DateIfSet},
      {E::kReleasedDate, W::DateIfSet},
      {E::kAccountNumber, W::TextIfSet},
  };

  k.modifyBody = {
      {kFieldListID, W::Text},
      {kFieldEditSequence, W::Text},
      {kFieldName, W::Text},
      {E::kSalutation, W::Text},
      {E::kFirstName, W::Text},
      {E::kMiddleName, W::Text},
      When(LastNameNotFirst<Employee>, {E::kLastName, W::Text}),
      {E::kAddress, W::Custom, WriteAddressMod},
      {E::kPrintAs, W::Text},
      {E::kPhone, W::Text},
      {E::kAltPhone, W::Text},
      {E::kEmail, W::Text},
      {E::kAccountNumber, W::Text},
  };

  // No SSN in the image: a saved file must not carry the number in the clear.
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
      {E::kSalutation, W::Text},
      {E::kFirstName, W::Text},
      {E::kMiddleName, W::Text},
      {E::kLastName, W::Text},
      {E::kSuffix, W::Text},
      {E::kAddress, W::AddressAlways},
      {E::kPrintAs, W::Text},
      {E::kPhone, W::Text},
      {E::kAltPhone, W::Text},
      {E::kEmail, W::Text},
      {E::kEmployeeType, W::EnumDescIfSet},
      {E::kGender, W::EnumDescIfSet},
      {E::kHiredDate, W::Date},
      {E::kReleasedDate, W::Date},
      {E::kAccountNumber, W::Text},
      {kFieldUserData, W::UserData},
  });

  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, kMsgNameTooLong},
  };
  AppendPersonNameRules(k.rules, names);
  k.rules.insert(k.rules.end(), {
      LastNameNotFirstRule(E::kFirstName, E::kLastName),
      {RuleKind::Address, E::kAddress, 0, 0, {}},
      {RuleKind::MaxLength, E::kPrintAs, 41, kErrPrintAsTooLong, kMsgPrintAsTooLong},
      PhoneRule(E::kPhone),
      PhoneRule(E::kAltPhone),
      {RuleKind::MaxLength, E::kSSN, 15, kErrSSNTooLong, kMsgSSNTooLong},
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

Employee::Employee() : PartyRecord(Kind()) {}

const ClassInfo& Employee::GetClassInfo() const { return EmployeeTypeInfo(); }

}  // namespace brindlet

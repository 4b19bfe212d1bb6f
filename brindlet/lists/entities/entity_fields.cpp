/*
 * Builds rule values and a write condition that the entity kinds share; each kind copies them into
 * its own lists with its own field indexes, and nothing here keeps state. It also gives the member
 * order of the party collections.
 */
#include "brindlet/lists/entities/entity_fields.h"

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"

namespace brindlet {

// First and last name share one error code and message, so that code alone does not say which of
// the two was too long.
void AppendPersonNameRules(std::vector<Rule>& rules, const PersonNameFields& f) {
  rules.push_back({RuleKind::MaxLength, f.salutation, 15, kErrSalutationTooLong, kMsgSalutationTooLong});
  rules.push_back(
      {RuleKind::MaxLength, f.firstName, 25, kErrFirstLastNameTooLong, kMsgFirstLastNameTooLong});
  rules.push_back({RuleKind::MaxLength, f.middleName, 5, kErrMiddleNameTooLong, kMsgMiddleNameTooLong});
  rules.push_back(
      {RuleKind::MaxLength, f.lastName, 25, kErrFirstLastNameTooLong, kMsgFirstLastNameTooLong});
}

template <class Party>
bool LastNameNotFirst(detail::FieldView record) {
  // Empty equals empty, so a record with neither name sends no last name in its modify body.
  return record.Text(Party::kLastName) != record.Text(Party::kFirstName);
}
template bool LastNameNotFirst<Vendor>(detail::FieldView record);
template bool LastNameNotFirst<Employee>(detail::FieldView record);
template bool LastNameNotFirst<OtherName>(detail::FieldView record);

Rule LastNameNotFirstRule(uint16_t firstName, uint16_t lastName) {
  // The lambda captures both indexes by value, so the rule stays usable after this call returns.
  // Example: first and last both the same 30-character name give no error here, since CharCount
  // exceeds 25; the 25-character length rule on the last name reports it instead.
  return {RuleKind::Custom, 0, 0, 0, {}, [firstName, lastName](detail::FieldView record) {
            const std::string last = record.Text(lastName);
            if (!last.empty() && CharCount(last) <= 25 && last == record.Text(firstName))
              AddFieldError(record, lastName, kErrLastNameSameAsFirst, kMsgLastNameSameAsFirst);
          }};
}

Rule PhoneRule(uint16_t field) {
  return {RuleKind::MaxLength, field, 21, kErrPhoneTooLong, kMsgPhoneTooLong};
}

Rule EmailRule(uint16_t field) { return {RuleKind::MaxLength, field, 99, kErrEmailTooLong, kMsgEmailTooLong}; }

Rule AccountNumberRule(uint16_t field) {
  return {RuleKind::MaxLength, field, 99, kErrAccountNumberTooLong, kMsgAccountNumberTooLong};
}

std::vector<MemberSpec> PartyCollectionSlots() {
  using I = InvokeKind;
  // XMLSaveStart and XMLSaveEnd each appear twice, plain and as I::Put; moving any entry shifts
  // every slot after it.
  return {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
          {"Clear", I::Method}, {"Add", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
          {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetByNameRange", I::Method},
          {"GetByNameMatch", I::Method}, {"Commit", I::Method}, {"SaveToXml", I::Method},
          {"LoadFromXml", I::Method}, {"Validate", I::Method}, {"GetByDateSpan", I::Method},
          {"Delete", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put}, {"XMLSaveEnd"},
          {"XMLSaveEnd", I::Put}};
}

}  // namespace brindlet

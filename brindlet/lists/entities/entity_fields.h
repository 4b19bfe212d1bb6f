#pragma once
// The name and contact fields the entity kinds (customer, vendor, employee, other name)
// share: their length rules are built here once from the kind's own field indexes, so that a
// limit or a message is the same wherever the field appears. Each kind writes the fields in
// its own write lists, in the order the package takes them from that kind.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/record_members.h"

namespace brindlet {

// The four parts of a person's name as fields of a kind.
struct PersonNameFields {
  uint16_t salutation;
  uint16_t firstName;
  uint16_t middleName;
  uint16_t lastName;
};

// Appends the length rules of Salutation (15), First Name (25), Middle Name (5) and
// Last Name (25), in that order.
void AppendPersonNameRules(std::vector<Rule>& rules, const PersonNameFields& f);

// Whether a party's last name differs from its first (as a write condition): the package
// keeps the last name apart only then, so a modify body sends it only then.
// (Made for the vendor, the employee and the other name.)
template <class Party>
bool LastNameNotFirst(detail::FieldView record);

// A last name equal to the first name is refused, unless the last name is already too
// long (its length rule reports it): the employee's and the other name's rule. The vendor
// refuses an equal last name whatever its length, with a rule of its own (vendor.cpp).
Rule LastNameNotFirstRule(uint16_t firstName, uint16_t lastName);

// The length rule of a phone number (21).
Rule PhoneRule(uint16_t field);
// The length rules of Email (99) and Account Number (99).
Rule EmailRule(uint16_t field);
Rule AccountNumberRule(uint16_t field);

// The member order of the vendor, employee and other-name collections.
std::vector<MemberSpec> PartyCollectionSlots();

}  // namespace brindlet

#pragma once
// The name and contact fields the entity kinds (customer, vendor, employee, other name)
// share: their length rules and write steps are built here once from the kind's own field
// indexes, so that a limit or a message is the same wherever the field appears.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/engine/record_kind.h"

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

// Appends the steps of Salutation, FirstName, MiddleName and LastName, in that order, all
// written in one form.
void AppendPersonNameSteps(std::vector<WriteStep>& steps, const PersonNameFields& f, WriteForm form);

// A last name equal to the first name is refused, unless the last name is already too
// long (its length rule reports it).
Rule LastNameNotFirstRule(uint16_t firstName, uint16_t lastName);

// The length rule of a phone number (21) under its label: "Phone", "Alt Phone", "Fax".
Rule PhoneRule(uint16_t field, std::string_view label);
// The length rules of Email (99) and Account Number (99).
Rule EmailRule(uint16_t field);
Rule AccountNumberRule(uint16_t field);

}  // namespace brindlet

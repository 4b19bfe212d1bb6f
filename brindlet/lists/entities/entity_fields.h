#pragma once
// The name and contact fields the entity kinds (customer, vendor, employee, other name)
// share: their length rules and write steps are built here once from the kind's own field
// indexes, so that a limit or a message is the same wherever the field appears.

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

// Appends the steps of Salutation, FirstName, MiddleName and LastName, in that order, all
// written in one form.
void AppendPersonNameSteps(std::vector<WriteStep>& steps, const PersonNameFields& f, WriteForm form);

// The LastName step of a modify body: the package keeps the last name apart only when it
// differs from the first name.
WriteStep LastNameUnlessFirstStep(const PersonNameFields& f);

// The phone, e-mail and contact fields of a kind.
struct ContactFields {
  uint16_t phone;
  uint16_t mobile;
  uint16_t pager;
  uint16_t altPhone;
  uint16_t fax;
  uint16_t email;
  uint16_t contact;
  uint16_t altContact;
};

// Appends the steps of Phone, Mobile, Pager (only with mobileAndPager), AltPhone, Fax,
// Email, Contact and AltContact, in that order, all written in one form.
void AppendContactSteps(std::vector<WriteStep>& steps, const ContactFields& f, WriteForm form, bool mobileAndPager);

// A last name equal to the first name is refused, unless the last name is already too
// long (its length rule reports it).
Rule LastNameNotFirstRule(uint16_t firstName, uint16_t lastName);

// The length rule of a phone number (21) under its label: "Phone", "Alt Phone", "Fax".
Rule PhoneRule(uint16_t field, std::string_view label);
// The length rules of Email (99) and Account Number (99).
Rule EmailRule(uint16_t field);
Rule AccountNumberRule(uint16_t field);

// The member order of the vendor, employee and other-name collections.
std::vector<MemberSpec> PartyCollectionSlots();

}  // namespace brindlet

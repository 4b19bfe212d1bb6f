// Temporary: the OtherName kind as written out by hand, against the one from its field table.
#include "brindlet/lists/entities/other_name.h"

#include <gtest/gtest.h>

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "tests/lists/kind_table_compare.h"

namespace brindlet {
namespace {

// The ids run from kCommonFieldCount in the same order as the own rows appended after
// CommonFields() at the insert below, from Address to AccountNumber.
struct OldOtherName {
  enum Field : uint16_t {
    kAddress = kCommonFieldCount,
    kCompanyName, kSalutation, kFirstName, kMiddleName, kLastName, kSuffix, kPhone, kMobile, kPager,
    kAltPhone, kFax, kEmail, kContact, kAltContact, kAccountNumber,
  };
};
using O = OldOtherName;
using F = FieldType;
using S = SetRule;
using W = WriteForm;



// Builds the OtherName record kind step by step. The test expects ExpectSameKind to find it equal
// to OtherName::Kind() row by row: fields, element map, the three bodies and the rules.
RecordKind OldKind() {
  RecordKind k;
  // The name and contact id groups are handed to the shared helpers that append steps and rules,
  // so each group's ids must keep the order those helpers expect.
  const PersonNameFields names{O::kSalutation, O::kFirstName, O::kMiddleName, O::kLastName};
  const ContactFields contacts{O::kPhone, O::kMobile,  O::kPager,   O::kAltPhone,
                               O::kFax,   O::kEmail,   O::kContact, O::kAltContact};
  k.className = "OtherName";
  k.errorWord = "OtherName";
  k.objectType = qoObjectTypeOtherName;
  k.ownListType = qoListOtherNames;
  k.fields = CommonFields();
  // Address, Suffix, Mobile and Pager carry no SetRule, unlike the other rows, which are
  // Modifiable.
  std::vector<FieldDef> own = {
      {"Address", F::Address},
      {"CompanyName", F::Text, S::Modifiable},
      {"Salutation", F::Text, S::Modifiable},
      {"FirstName", F::Text, S::Modifiable},
      {"MiddleName", F::Text, S::Modifiable},
      {"LastName", F::Text, S::Modifiable},
      {"Suffix", F::Text},
      {"Phone", F::Text, S::Modifiable},
      {"Mobile", F::Text},
      {"Pager", F::Text},
      {"AltPhone", F::Text, S::Modifiable},
      {"Fax", F::Text, S::Modifiable},
      {"Email", F::Text, S::Modifiable},
      {"Contact", F::Text, S::Modifiable},
      {"AltContact", F::Text, S::Modifiable},
      {"AccountNumber", F::Text, S::Modifiable},
  };
  k.fields.insert(k.fields.end(), own.begin(), own.end());

  // Maps each response element to its field id for reading. OtherNameAddress sits after Suffix
  // here, matching the body steps.
  k.elements = {
      {"ListID", kFieldListID}, {"TimeCreated", kFieldTimeCreated}, {"TimeModified", kFieldTimeModified},
      {"EditSequence", kFieldEditSequence}, {"Name", kFieldName}, {"IsActive", kFieldIsActive},
      {"CompanyName", O::kCompanyName}, {"Salutation", O::kSalutation}, {"FirstName", O::kFirstName},
      {"MiddleName", O::kMiddleName}, {"LastName", O::kLastName}, {"Suffix", O::kSuffix},
      {"OtherNameAddress", O::kAddress}, {"Phone", O::kPhone}, {"Mobile", O::kMobile}, {"Pager", O::kPager},
      {"AltPhone", O::kAltPhone}, {"Fax", O::kFax}, {"Email", O::kEmail}, {"Contact", O::kContact},
      {"AltContact", O::kAltContact}, {"AccountNumber", O::kAccountNumber}, {"UserData", kFieldUserData},
  };

  // Name and IsActive are always written in an add, while the rest are written only when set.
  k.addBody = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {O::kCompanyName, "CompanyName", W::TextIfSet},
  };
  AppendPersonNameSteps(k.addBody, names, W::TextIfSet);
  k.addBody.insert(k.addBody.end(), {
      {O::kSuffix, "Suffix", W::TextIfSet},
      {O::kAddress, "OtherNameAddress", W::AddressAlways},
  });
  // Mobile and Pager go into the add body and the image, but not into the modify body below.
  AppendContactSteps(k.addBody, contacts, W::TextIfSet, /*mobileAndPager=*/true);
  k.addBody.insert(k.addBody.end(), {
      {O::kAccountNumber, "AccountNumber", W::TextIfSet},
  });

  // A cleared address line must reach the package, so modify bodies carry every line.
  k.modifyBody = {
      {kFieldListID, "ListID", W::Text},
      {kFieldEditSequence, "EditSequence", W::Text},
      {kFieldName, "Name", W::Text},
      {O::kCompanyName, "CompanyName", W::Text},
      {O::kSalutation, "Salutation", W::Text},
      {O::kFirstName, "FirstName", W::Text},
      {O::kMiddleName, "MiddleName", W::Text},
      LastNameUnlessFirstStep(names),
      {O::kAddress, "OtherNameAddress", W::AddressAllLines},
  };
  AppendContactSteps(k.modifyBody, contacts, W::Text, /*mobileAndPager=*/false);
  k.modifyBody.insert(k.modifyBody.end(), {
      {O::kAccountNumber, "AccountNumber", W::Text},
  });

  // The image starts from the shared list head, then writes every field in the add order and ends
  // with UserData.
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
      {O::kCompanyName, "CompanyName", W::Text},
  });
  AppendPersonNameSteps(k.image, names, W::Text);
  k.image.insert(k.image.end(), {
      {O::kSuffix, "Suffix", W::Text},
      {O::kAddress, "OtherNameAddress", W::AddressAlways},
  });
  AppendContactSteps(k.image, contacts, W::Text, /*mobileAndPager=*/true);
  k.image.insert(k.image.end(), {
      {O::kAccountNumber, "AccountNumber", W::Text},
      {kFieldUserData, "UserData", W::UserData},
  });

  // Name and company name are capped at 41; the company name uses the vendor name error code and
  // message. Address rules take no length or code.
  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, "Name", kMsgNameTooLong},
      {RuleKind::MaxLength, O::kCompanyName, 41, kErrVendorNameTooLong, "Company Name", kMsgVendorNameTooLong},
  };
  AppendPersonNameRules(k.rules, names);
  k.rules.insert(k.rules.end(), {
      LastNameNotFirstRule(O::kFirstName, O::kLastName),
      {RuleKind::Address, O::kAddress, 0, 0, "OtherName Address", {}},
      PhoneRule(O::kPhone, "Phone"),
      PhoneRule(O::kAltPhone, "Alt Phone"),
      PhoneRule(O::kFax, "Fax"),
      EmailRule(O::kEmail),
      {RuleKind::MaxLength, O::kContact, 41, kErrContactNameTooLong, "Contact", kMsgContactNameTooLong},
      {RuleKind::MaxLength, O::kAltContact, 41, kErrContactNameTooLong, "Alt Contact", kMsgContactNameTooLong},
      AccountNumberRule(O::kAccountNumber),
  });
  // The comma operator calls Finish on k, then returns k.
  return k.Finish(), k;
}

// Fails on the first row where the kind built here differs from OtherName::Kind().
TEST(OtherNameTableMove, SameRowsAsTheHandWrittenTable) { testing::ExpectSameKind(OldKind(), OtherName::Kind()); }

}  // namespace
}  // namespace brindlet

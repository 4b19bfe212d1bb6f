// Temporary: the Vendor kind as written out by hand, against the one from its field table.
#include "brindlet/lists/entities/vendor.h"

#include <gtest/gtest.h>

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "tests/lists/kind_table_compare.h"

namespace brindlet {
namespace {

// The field numbers continue from kCommonFieldCount in the same order as the own rows appended to
// k.fields. Each enumerator therefore lines up with its row if CommonFields() yields
// kCommonFieldCount rows.
struct OldVendor {
  enum Field : uint16_t {
    kAddress = kCommonFieldCount,
    kCompanyName, kSalutation, kFirstName, kMiddleName, kLastName, kSuffix, kPhone, kMobile, kPager,
    kAltPhone, kFax, kEmail, kContact, kAltContact,
    kBalance, kOpeningBalance, kOpeningBalanceDate,
    kNameOnCheck, kNotes, kAppendNotes, kAccountNumber, kCreditLimit, kTaxId, kEligibleFor1099,
    kVendorType, kTerms,
  };
};
using V = OldVendor;
using F = FieldType;
using S = SetRule;
using W = WriteForm;



// The opening balance and its date travel together; the package takes no "None" for the
// date, so a balance without a date goes alone and the package dates it.
void WriteOpenBalance(const FieldRecord& r, XMLBLDR& b) {
  // A raw balance of zero means there is no opening balance, so nothing is written, and a date set
  // on its own never goes. A negative balance passes this test and is written, so -755000 raw goes
  // out as -75.50.
  if (r.CurrencyValue(V::kOpeningBalance).Raw() == 0) return;
  b.CreateElement("OpenBalance", AmountToXml(r.CurrencyValue(V::kOpeningBalance)));
  // With a zero date, only OpenBalance is written; the package then supplies the date itself.
  if (!r.DateValue(V::kOpeningBalanceDate).IsZero())
    b.CreateElement("OpenBalanceDate", DateToXml(r.DateValue(V::kOpeningBalanceDate)));
}

// The check applies only to a vendor marked eligible. Because tax id and address are joined by ||,
// a vendor missing both still gets a single entry.
void Check1099(FieldRecord& r) {
  if (!r.Bool(V::kEligibleFor1099)) return;
  if (r.Text(V::kTaxId).empty() || r.AddressField(V::kAddress)->IsEmpty())
    r.Errors()->Add(kErrVendor1099Required, "Eligible For 1099", kMsgVendor1099Required);
}

// An empty last name is skipped, so two empty names pass. The comparison is exact, so "Ann" and
// "ann" differ.
void CheckLastName(FieldRecord& r) {
  const std::string last = r.Text(V::kLastName);
  if (!last.empty() && last == r.Text(V::kFirstName))
    r.Errors()->Add(kErrLastNameSameAsFirst, "Last Name", kMsgLastNameSameAsFirst);
}

// Builds the Vendor kind step by step: its field rows, the answer elements mapped to fields, the
// add, modify and image bodies, and the rules. Finish runs last.
RecordKind OldKind() {
  RecordKind k;
  // These groups hand the Append helpers their field numbers, and the helpers write steps in the
  // order the groups list the fields.
  const PersonNameFields names{V::kSalutation, V::kFirstName, V::kMiddleName, V::kLastName};
  const ContactFields contacts{V::kPhone, V::kMobile,  V::kPager,   V::kAltPhone,
                               V::kFax,   V::kEmail,   V::kContact, V::kAltContact};
  k.className = "Vendor";
  k.errorWord = "Vendor";
  k.objectType = qoObjectTypeVendor;
  k.ownListType = qoListVendors;
  // The common fields come first, so the own rows start at index kCommonFieldCount.
  k.fields = CommonFields();
  // Each row gives a name, a type and a SetRule. A fourth value names the list a Ref points into,
  // and a fifth sets a currency form. Address, Suffix, Mobile and Pager give no SetRule.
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
      // The package takes balances only with a new vendor, so a changed balance of a
      // vendor it holds could never reach it: these are given while the vendor is new.
      {"Balance", F::Currency, S::NewOnly, 0, kPlainCurrency},
      {"OpeningBalance", F::Currency, S::NewOnly},
      {"OpeningBalanceDate", F::Date, S::NewOnly},
      {"NameOnCheck", F::Text, S::Modifiable},
      {"Notes", F::Text, S::NewOnly},
      {"AppendNotes", F::Text, S::NewOnly},
      {"AccountNumber", F::Text, S::Modifiable},
      {"CreditLimit", F::Currency, S::NewOnly, 0, kPlainCurrency},
      {"TaxId", F::Text, S::NewOnly},
      {"EligibleFor1099", F::Boolean, S::NewOnly},
      {"VendorType", F::Ref, S::NewOnly, qoListVendorTypes},
      {"Terms", F::Ref, S::NewOnly, qoListTerms},
  };
  // Appending after the common rows keeps own fields at the indices the enumerators above assume.
  k.fields.insert(k.fields.end(), own.begin(), own.end());

  // This table maps each element of a package answer to a field, and reading an element missing
  // from it fails as an unknown field. Several element names differ from the member names:
  // VendorAddress, VendorTaxIdent, OpenBalance and IsVendorEligibleFor1099.
  k.elements = {
      {"ListID", kFieldListID}, {"TimeCreated", kFieldTimeCreated}, {"TimeModified", kFieldTimeModified},
      {"EditSequence", kFieldEditSequence}, {"Name", kFieldName}, {"IsActive", kFieldIsActive},
      {"CompanyName", V::kCompanyName}, {"Salutation", V::kSalutation}, {"FirstName", V::kFirstName},
      {"MiddleName", V::kMiddleName}, {"LastName", V::kLastName}, {"Suffix", V::kSuffix},
      {"VendorAddress", V::kAddress}, {"Phone", V::kPhone}, {"Mobile", V::kMobile}, {"Pager", V::kPager},
      {"AltPhone", V::kAltPhone}, {"Fax", V::kFax}, {"Email", V::kEmail}, {"Contact", V::kContact},
      {"AltContact", V::kAltContact}, {"NameOnCheck", V::kNameOnCheck}, {"Notes", V::kNotes},
      {"AppendNotes", V::kAppendNotes}, {"AccountNumber", V::kAccountNumber},
      {"VendorTypeRef", V::kVendorType}, {"TermsRef", V::kTerms}, {"CreditLimit", V::kCreditLimit},
      {"VendorTaxIdent", V::kTaxId}, {"IsVendorEligibleFor1099", V::kEligibleFor1099},
      {"Balance", V::kBalance}, {"OpenBalance", V::kOpeningBalance}, {"OpenBalanceDate", V::kOpeningBalanceDate},
      {"UserData", kFieldUserData},
  };

  // Name and IsActive are always written; TextIfSet steps leave empty text out.
  k.addBody = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {V::kCompanyName, "CompanyName", W::TextIfSet},
  };
  // The person-name steps land between CompanyName and Suffix, in salutation, first, middle, last
  // order.
  AppendPersonNameSteps(k.addBody, names, W::TextIfSet);
  // AddressAlways writes the address element even when it holds no lines, as the bare add bodies
  // in the tests show.
  k.addBody.insert(k.addBody.end(), {
      {V::kSuffix, "Suffix", W::TextIfSet},
      {V::kAddress, "VendorAddress", W::AddressAlways},
  });
  // Passing true includes Mobile and Pager; the modify body below passes false.
  AppendContactSteps(k.addBody, contacts, W::TextIfSet, /*mobileAndPager=*/true);
  // The credit limit and the opening balance are written by value, with negative limits dropped.
  // The opening balance comes last through WriteOpenBalance, which decides about its date.
  k.addBody.insert(k.addBody.end(), {
      {V::kNameOnCheck, "NameOnCheck", W::TextIfSet},
      // The package takes the notes after the account number.
      {V::kAccountNumber, "AccountNumber", W::TextIfSet},
      {V::kNotes, "Notes", W::TextIfSet},
      {V::kVendorType, "", W::RefOwn},
      {V::kTerms, "", W::RefOwn},
      {V::kCreditLimit, "CreditLimit", W::AmountIfPositive},  // a negative limit means none
      {V::kTaxId, "VendorTaxIdent", W::TextIfSet},
      {V::kEligibleFor1099, "IsVendorEligibleFor1099", W::Bool},
      {V::kOpeningBalance, "OpenBalance", W::Custom, WriteOpenBalance},
  });

  // A cleared address line must reach the package, so modify bodies carry every line.
  // Balances are not sent: the package refuses them in a modify request.
  k.modifyBody = {
      {kFieldListID, "ListID", W::Text},
      {kFieldEditSequence, "EditSequence", W::Text},
      {kFieldName, "Name", W::Text},
      {V::kCompanyName, "CompanyName", W::Text},
      {V::kSalutation, "Salutation", W::Text},
      {V::kFirstName, "FirstName", W::Text},
      {V::kMiddleName, "MiddleName", W::Text},
      LastNameUnlessFirstStep(names),
      {V::kAddress, "VendorAddress", W::AddressAllLines},
  };
  // Passing false leaves Mobile and Pager out of the modify body.
  AppendContactSteps(k.modifyBody, contacts, W::Text, /*mobileAndPager=*/false);
  // Only these two follow the contacts in a modify body. References, the tax id, the 1099 flag,
  // notes and balances are left out, which matches their NewOnly rules.
  k.modifyBody.insert(k.modifyBody.end(), {
      {V::kNameOnCheck, "NameOnCheck", W::Text},
      {V::kAccountNumber, "AccountNumber", W::Text},
  });

  // ListImageHead starts the image with the list fields that come before CompanyName.
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
      {V::kCompanyName, "CompanyName", W::Text},
  });
  // Plain Text steps make the image write empty name fields too.
  AppendPersonNameSteps(k.image, names, W::Text);
  k.image.insert(k.image.end(), {
      {V::kSuffix, "Suffix", W::Text},
      {V::kAddress, "VendorAddress", W::AddressAlways},
  });
  AppendContactSteps(k.image, contacts, W::Text, /*mobileAndPager=*/true);
  // Here Notes comes before AccountNumber, the reverse of the add body. The image keeps Balance
  // and UserData but writes no opening balance or its date.
  k.image.insert(k.image.end(), {
      {V::kNameOnCheck, "NameOnCheck", W::Text},
      {V::kNotes, "Notes", W::Text},
      {V::kAccountNumber, "AccountNumber", W::Text},
      {V::kVendorType, "", W::RefOwn},
      {V::kTerms, "", W::RefOwn},
      {V::kCreditLimit, "CreditLimit", W::Amount},
      {V::kTaxId, "VendorTaxIdent", W::Text},
      {V::kEligibleFor1099, "IsVendorEligibleFor1099", W::Bool},
      {V::kBalance, "Balance", W::Amount},
      {kFieldUserData, "UserData", W::UserData},
  });

  // Rules run in this order, and Errors lists their findings in the same order. The name limit is
  // 41: in the tests 41 two-byte characters pass and 42 fail.
  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, "Name", kMsgNameTooLong},
      {RuleKind::MaxLength, V::kCompanyName, 41, kErrVendorNameTooLong, "Company Name", kMsgVendorNameTooLong},
  };
  // The person-name rules come before CheckLastName. With long equal names, both length entries
  // therefore precede the same-name entry.
  AppendPersonNameRules(k.rules, names);
  // Custom rows leave every other column empty and carry only the check function.
  k.rules.insert(k.rules.end(), {
      {RuleKind::Custom, 0, 0, 0, {}, {}, CheckLastName},
      {RuleKind::Address, V::kAddress, 0, 0, "Vendor Address", {}},
      PhoneRule(V::kPhone, "Phone"),
      PhoneRule(V::kAltPhone, "Alt Phone"),
      PhoneRule(V::kFax, "Fax"),
      EmailRule(V::kEmail),
      {RuleKind::MaxLength, V::kContact, 41, kErrContactNameTooLong, "Contact", kMsgContactNameTooLong},
      {RuleKind::MaxLength, V::kAltContact, 41, kErrContactNameTooLong, "Alt Contact", kMsgContactNameTooLong},
      {RuleKind::MaxLength, V::kNameOnCheck, 41, kErrNameOnCheckTooLong, "Name On Check", kMsgNameOnCheckTooLong},
      AccountNumberRule(V::kAccountNumber),
      {RuleKind::MaxLength, V::kVendorType, 159, kErrVendorTypeTooLong, "Vendor Type: Full Name",
       kMsgVendorTypeTooLong},
      {RuleKind::MaxLength, V::kTerms, 31, kErrTermsRefTooLong, "TermsRef: Full Name", kMsgTermsRefTooLong},
      {RuleKind::MaxLength, V::kTaxId, 15, kErrVendorTaxIDTooLong, "Tax ID", kMsgVendorTaxIDTooLong},
      {RuleKind::Custom, 0, 0, 0, {}, {}, Check1099},
  });
  // The comma operator runs Finish on k before k is returned.
  return k.Finish(), k;
}

// ExpectSameKind compares the hand-built kind with Vendor::Kind() row by row.
TEST(VendorTableMove, SameRowsAsTheHandWrittenTable) { testing::ExpectSameKind(OldKind(), Vendor::Kind()); }

}  // namespace
}  // namespace brindlet

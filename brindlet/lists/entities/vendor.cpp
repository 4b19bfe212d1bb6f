/*
 * Describes the vendor record kind as the other kinds are described, with two vendor-only checks:
 * a last name equal to the first is refused at any length, and a vendor marked EligibleFor1099
 * needs a tax id and a non-empty address. The add body sends the opening balance and its date only
 * for a nonzero balance, and the modify body sends neither. MakeKind runs once through Kind(), and
 * every Vendor shares its result.
 */
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using V = Vendor;
using W = WriteForm;

// The opening balance and its date travel together; the package takes no "None" for the
// date, so a balance without a date goes alone and the package dates it.
bool HasOpenBalance(detail::FieldView record) { return record.As<const Vendor>().OpeningBalance().Raw() != 0; }

// Example: EligibleFor1099 true with a tax id but an empty address gives one error, placed on the
// EligibleFor1099 field rather than on the missing one; with the flag false nothing is checked.
void Check1099(detail::FieldView record) {
  if (!record.Bool(V::kEligibleFor1099)) return;
  if (record.Text(V::kTaxId).empty() || record.AddressField(V::kAddress)->IsEmpty())
    AddFieldError(record, V::kEligibleFor1099, kErrVendor1099Required, kMsgVendor1099Required);
}

// Example: first and last both "A" give kErrLastNameSameAsFirst on the last name; an empty last
// name never does.
void CheckLastName(detail::FieldView record) {
  const std::string last = record.Text(V::kLastName);
  if (!last.empty() && last == record.Text(V::kFirstName))
    AddFieldError(record, V::kLastName, kErrLastNameSameAsFirst, kMsgLastNameSameAsFirst);
}

// Builds the vendor kind in the same steps as the other kinds: fields, elements, add body, modify
// body, image, rules, then Finish.
RecordKind MakeKind() {
  RecordKind k;
  const PersonNameFields names{V::kSalutation, V::kFirstName, V::kMiddleName, V::kLastName};
  k.className = "Vendor";
  k.errorWord = "Vendor";
  k.objectType = qoObjectTypeVendor;
  k.ownListType = qoListVendors;
  k.fields = CommonFields();
  k.elements = ListElementHead();
  // Vendor rows follow the kCommonFieldCount common fields, as the enum in vendor.h does, so each
  // V::k index names its own row.
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_VENDOR_FIELDS));
  k.elements.push_back(UserDataElement());

  // Trace: an opening balance of 250 with no date sends the balance alone, as DateIfSet skips the
  // unset date; an opening balance of 0 sends neither, even with a date set. A credit limit of
  // zero is left out by AmountIfPositive as well.
  k.addBody = {
      {kFieldName, W::Text},
      {kFieldIsActive, W::Bool},
      {V::kCompanyName, W::TextIfSet},
      {V::kSalutation, W::TextIfSet},
      {V::kFirstName, W::TextIfSet},
      {V::kMiddleName, W::TextIfSet},
      {V::kLastName, W::TextIfSet},
      {V::kSuffix, W::TextIfSet},
      {V::kAddress, W::AddressAlways},
      {V::kPhone, W::TextIfSet},
      {V::kMobile, W::TextIfSet},
      {V::kPager, W::TextIfSet},
      {V::kAltPhone, W::TextIfSet},
      {V::kFax, W::TextIfSet},
      {V::kEmail, W::TextIfSet},
      {V::kContact, W::TextIfSet},
      {V::kAltContact, W::TextIfSet},
      {V::kNameOnCheck, W::TextIfSet},
      // The package takes the notes after the account number.
      {V::kAccountNumber, W::TextIfSet},
      {V::kNotes, W::TextIfSet},
      {V::kVendorType, W::RefOwn},
      {V::kTerms, W::RefOwn},
      {V::kCreditLimit, W::AmountIfPositive},  // a negative limit means none
      {V::kTaxId, W::TextIfSet},
      {V::kEligibleFor1099, W::Bool},
      When(HasOpenBalance, {V::kOpeningBalance, W::Amount}),
      When(HasOpenBalance, {V::kOpeningBalanceDate, W::DateIfSet}),
  };

  // A cleared address line must reach the package, so modify bodies carry every line.
  // Balances are not sent: the package refuses them in a modify request.
  k.modifyBody = {
      {kFieldListID, W::Text},
      {kFieldEditSequence, W::Text},
      {kFieldName, W::Text},
      {V::kCompanyName, W::Text},
      {V::kSalutation, W::Text},
      {V::kFirstName, W::Text},
      {V::kMiddleName, W::Text},
      When(LastNameNotFirst<Vendor>, {V::kLastName, W::Text}),
      {V::kAddress, W::AddressAllLines},
      {V::kPhone, W::Text},
      {V::kAltPhone, W::Text},
      {V::kFax, W::Text},
      {V::kEmail, W::Text},
      {V::kContact, W::Text},
      {V::kAltContact, W::Text},
      {V::kNameOnCheck, W::Text},
      {V::kAccountNumber, W::Text},
  };

  // The image holds fields the modify body never sends, such as Balance, CreditLimit, TaxId and
  // EligibleFor1099, and here the notes come before the account number, unlike in the add body.
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
      {V::kCompanyName, W::Text},
      {V::kSalutation, W::Text},
      {V::kFirstName, W::Text},
      {V::kMiddleName, W::Text},
      {V::kLastName, W::Text},
      {V::kSuffix, W::Text},
      {V::kAddress, W::AddressAlways},
      {V::kPhone, W::Text},
      {V::kMobile, W::Text},
      {V::kPager, W::Text},
      {V::kAltPhone, W::Text},
      {V::kFax, W::Text},
      {V::kEmail, W::Text},
      {V::kContact, W::Text},
      {V::kAltContact, W::Text},
      {V::kNameOnCheck, W::Text},
      {V::kNotes, W::Text},
      {V::kAccountNumber, W::Text},
      {V::kVendorType, W::RefOwn},
      {V::kTerms, W::RefOwn},
      {V::kCreditLimit, W::Amount},
      {V::kTaxId, W::Text},
      {V::kEligibleFor1099, W::Bool},
      {V::kBalance, W::Amount},
      {kFieldUserData, W::UserData},
  });

  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, kMsgNameTooLong},
      {RuleKind::MaxLength, V::kCompanyName, 41, kErrVendorNameTooLong, kMsgVendorNameTooLong},
  };
  AppendPersonNameRules(k.rules, names);
  // CheckLastName stands where the other kinds use LastNameNotFirstRule and has no 25-character
  // limit; VendorType and Terms are bounded as reference names at 159 and 31.
  k.rules.insert(k.rules.end(), {
      {RuleKind::Custom, 0, 0, 0, {}, CheckLastName},
      {RuleKind::Address, V::kAddress, 0, 0, {}},
      PhoneRule(V::kPhone),
      PhoneRule(V::kAltPhone),
      PhoneRule(V::kFax),
      EmailRule(V::kEmail),
      {RuleKind::MaxLength, V::kContact, 41, kErrContactNameTooLong, kMsgContactNameTooLong},
      {RuleKind::MaxLength, V::kAltContact, 41, kErrContactNameTooLong, kMsgContactNameTooLong},
      {RuleKind::MaxLength, V::kNameOnCheck, 41, kErrNameOnCheckTooLong, kMsgNameOnCheckTooLong},
      AccountNumberRule(V::kAccountNumber),
      {RuleKind::MaxLength, V::kVendorType, 159, kErrVendorTypeTooLong,
       kMsgVendorTypeTooLong},
      {RuleKind::MaxLength, V::kTerms, 31, kErrTermsRefTooLong, kMsgTermsRefTooLong},
      {RuleKind::MaxLength, V::kTaxId, 15, kErrVendorTaxIDTooLong, kMsgVendorTaxIDTooLong},
      {RuleKind::Custom, 0, 0, 0, {}, Check1099},
  });
  // Finish runs on k before the comma operator returns k.
  return k.Finish(), k;
}

}  // namespace

const RecordKind& Vendor::Kind() {
  // Initialized once, on the first call, even with concurrent callers; later calls return the same
  // kind.
  static const RecordKind kind = MakeKind();
  return kind;
}

// Every Vendor is constructed on that one shared kind.
Vendor::Vendor() : CompanyPartyRecord(Kind()) {}

const ClassInfo& Vendor::GetClassInfo() const { return VendorTypeInfo(); }

}  // namespace brindlet

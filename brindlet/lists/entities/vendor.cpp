#include "brindlet/lists/entities/vendor.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using V = Vendor;
using W = WriteForm;

// The opening balance and its date travel together; the package takes no "None" for the
// date, so a balance without a date goes alone and the package dates it.
void WriteOpenBalance(const FieldRecord& r, XMLBLDR& b) {
  if (detail::RecordAccess::CurrencyValue(r, V::kOpeningBalance).Raw() == 0) return;
  b.CreateElement("OpenBalance", AmountToXml(detail::RecordAccess::CurrencyValue(r, V::kOpeningBalance)));
  if (!detail::RecordAccess::DateValue(r, V::kOpeningBalanceDate).IsZero())
    b.CreateElement("OpenBalanceDate", DateToXml(detail::RecordAccess::DateValue(r, V::kOpeningBalanceDate)));
}

void Check1099(FieldRecord& r) {
  if (!detail::RecordAccess::Bool(r, V::kEligibleFor1099)) return;
  if (detail::RecordAccess::Text(r, V::kTaxId).empty() || detail::RecordAccess::AddressField(r, V::kAddress)->IsEmpty())
    r.Errors()->Add(kErrVendor1099Required, "Eligible For 1099", kMsgVendor1099Required);
}

void CheckLastName(FieldRecord& r) {
  const std::string last = detail::RecordAccess::Text(r, V::kLastName);
  if (!last.empty() && last == detail::RecordAccess::Text(r, V::kFirstName))
    r.Errors()->Add(kErrLastNameSameAsFirst, "Last Name", kMsgLastNameSameAsFirst);
}

RecordKind MakeKind() {
  RecordKind k;
  const PersonNameFields names{V::kSalutation, V::kFirstName, V::kMiddleName, V::kLastName};
  const ContactFields contacts{V::kPhone, V::kMobile,  V::kPager,   V::kAltPhone,
                               V::kFax,   V::kEmail,   V::kContact, V::kAltContact};
  k.className = "Vendor";
  k.errorWord = "Vendor";
  k.objectType = qoObjectTypeVendor;
  k.ownListType = qoListVendors;
  k.fields = CommonFields();
  k.elements = ListElementHead();
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_VENDOR_FIELDS));
  k.elements.push_back({"UserData", kFieldUserData});

  k.addBody = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {V::kCompanyName, "CompanyName", W::TextIfSet},
  };
  AppendPersonNameSteps(k.addBody, names, W::TextIfSet);
  k.addBody.insert(k.addBody.end(), {
      {V::kSuffix, "Suffix", W::TextIfSet},
      {V::kAddress, "VendorAddress", W::AddressAlways},
  });
  AppendContactSteps(k.addBody, contacts, W::TextIfSet, /*mobileAndPager=*/true);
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
  AppendContactSteps(k.modifyBody, contacts, W::Text, /*mobileAndPager=*/false);
  k.modifyBody.insert(k.modifyBody.end(), {
      {V::kNameOnCheck, "NameOnCheck", W::Text},
      {V::kAccountNumber, "AccountNumber", W::Text},
  });

  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
      {V::kCompanyName, "CompanyName", W::Text},
  });
  AppendPersonNameSteps(k.image, names, W::Text);
  k.image.insert(k.image.end(), {
      {V::kSuffix, "Suffix", W::Text},
      {V::kAddress, "VendorAddress", W::AddressAlways},
  });
  AppendContactSteps(k.image, contacts, W::Text, /*mobileAndPager=*/true);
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

  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, "Name", kMsgNameTooLong},
      {RuleKind::MaxLength, V::kCompanyName, 41, kErrVendorNameTooLong, "Company Name", kMsgVendorNameTooLong},
  };
  AppendPersonNameRules(k.rules, names);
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
  return k.Finish(), k;
}

}  // namespace

const RecordKind& Vendor::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

Vendor::Vendor() : ListRecord(Kind()) {}

const ClassInfo& Vendor::GetClassInfo() const { return VendorTypeInfo(); }

}  // namespace brindlet

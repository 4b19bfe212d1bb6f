#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/entities_type_info.h"

#include "brindlet/core/address.h"
#include "brindlet/core/enums.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/entities/entity_fields.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using O = OtherName;
using W = WriteForm;

RecordKind MakeKind() {
  RecordKind k;
  const PersonNameFields names{O::kSalutation, O::kFirstName, O::kMiddleName, O::kLastName};
  const ContactFields contacts{O::kPhone, O::kMobile,  O::kPager,   O::kAltPhone,
                               O::kFax,   O::kEmail,   O::kContact, O::kAltContact};
  k.className = "OtherName";
  k.errorWord = "OtherName";
  k.objectType = qoObjectTypeOtherName;
  k.ownListType = qoListOtherNames;
  k.fields = CommonFields();
  k.elements = ListElementHead();
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_OTHER_NAME_FIELDS));
  k.elements.push_back({"UserData", kFieldUserData});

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
  return k.Finish(), k;
}

}  // namespace

const RecordKind& OtherName::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

OtherName::OtherName() : ListRecord(Kind()) {}

const ClassInfo& OtherName::GetClassInfo() const { return OtherNameTypeInfo(); }

}  // namespace brindlet

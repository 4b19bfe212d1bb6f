/*
 * Describes the other-name record kind: MakeKind builds its fields, the bodies written on add and
 * on modify, the full list image and the validation rules, and Kind() keeps that one result for
 * every OtherName. The add body sends most text only when set, while the modify body sends every
 * text field so that a cleared value reaches the package; the last name goes only when it differs
 * from the first.
 */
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
  k.className = "OtherName";
  k.errorWord = "OtherName";
  k.objectType = qoObjectTypeOtherName;
  k.ownListType = qoListOtherNames;
  k.fields = CommonFields();
  k.elements = ListElementHead();
  // The rows start after the kCommonFieldCount common fields, as the enum in other_name.h does, so
  // each O::k index names its own row.
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_OTHER_NAME_FIELDS));
  k.elements.push_back(UserDataElement());

  k.addBody = {
      {kFieldName, W::Text},
      {kFieldIsActive, W::Bool},
      {O::kCompanyName, W::TextIfSet},
      {O::kSalutation, W::TextIfSet},
      {O::kFirstName, W::TextIfSet},
      {O::kMiddleName, W::TextIfSet},
      {O::kLastName, W::TextIfSet},
      {O::kSuffix, W::TextIfSet},
      {O::kAddress, W::AddressAlways},
      {O::kPhone, W::TextIfSet},
      {O::kMobile, W::TextIfSet},
      {O::kPager, W::TextIfSet},
      {O::kAltPhone, W::TextIfSet},
      {O::kFax, W::TextIfSet},
      {O::kEmail, W::TextIfSet},
      {O::kContact, W::TextIfSet},
      {O::kAltContact, W::TextIfSet},
      {O::kAccountNumber, W::TextIfSet},
  };

  // A cleared address line must reach the package, so modify bodies carry every line.
  k.modifyBody = {
      {kFieldListID, W::Text},
      {kFieldEditSequence, W::Text},
      {kFieldName, W::Text},
      {O::kCompanyName, W::Text},
      {O::kSalutation, W::Text},
      {O::kFirstName, W::Text},
      {O::kMiddleName, W::Text},
      When(LastNameNotFirst<OtherName>, {O::kLastName, W::Text}),
      {O::kAddress, W::AddressAllLines},
      {O::kPhone, W::Text},
      {O::kAltPhone, W::Text},
      {O::kFax, W::Text},
      {O::kEmail, W::Text},
      {O::kContact, W::Text},
      {O::kAltContact, W::Text},
      {O::kAccountNumber, W::Text},
  };

  // Unlike the modify body, the image carries Suffix, Mobile and Pager, and writes every field
  // whatever its value.
  k.image = ListImageHead();
  k.image.insert(k.image.end(), {
      {O::kCompanyName, W::Text},
      {O::kSalutation, W::Text},
      {O::kFirstName, W::Text},
      {O::kMiddleName, W::Text},
      {O::kLastName, W::Text},
      {O::kSuffix, W::Text},
      {O::kAddress, W::AddressAlways},
      {O::kPhone, W::Text},
      {O::kMobile, W::Text},
      {O::kPager, W::Text},
      {O::kAltPhone, W::Text},
      {O::kFax, W::Text},
      {O::kEmail, W::Text},
      {O::kContact, W::Text},
      {O::kAltContact, W::Text},
      {O::kAccountNumber, W::Text},
      {kFieldUserData, W::UserData},
  });

  k.rules = {
      {RuleKind::Name, 0, 41, kErrNameTooLong, kMsgNameTooLong},
      {RuleKind::MaxLength, O::kCompanyName, 41, kErrVendorNameTooLong, kMsgVendorNameTooLong},
  };
  // The last-name length rule comes before LastNameNotFirstRule, which leaves names over 25
  // characters to it.
  AppendPersonNameRules(k.rules, names);
  k.rules.insert(k.rules.end(), {
      LastNameNotFirstRule(O::kFirstName, O::kLastName),
      {RuleKind::Address, O::kAddress, 0, 0, {}},
      PhoneRule(O::kPhone),
      PhoneRule(O::kAltPhone),
      PhoneRule(O::kFax),
      EmailRule(O::kEmail),
      {RuleKind::MaxLength, O::kContact, 41, kErrContactNameTooLong, kMsgContactNameTooLong},
      {RuleKind::MaxLength, O::kAltContact, 41, kErrContactNameTooLong, kMsgContactNameTooLong},
      AccountNumberRule(O::kAccountNumber),
  });
  // The comma operator runs Finish on k before k is returned; Finish's own result is dropped.
  return k.Finish(), k;
}

}  // namespace

const RecordKind& OtherName::Kind() {
  // C++ initializes this static once, on the first call, even when first calls race; every
  // OtherName then shares it by reference.
  static const RecordKind kind = MakeKind();
  return kind;
}

// Each new record is built on the shared kind, so its fields, bodies and rules all come from
// MakeKind.
OtherName::OtherName() : CompanyPartyRecord(Kind()) {}

const ClassInfo& OtherName::GetClassInfo() const { return OtherNameTypeInfo(); }

}  // namespace brindlet

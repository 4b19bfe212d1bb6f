// Temporary: the Account kind as written out by hand, against the one from its field table.
#include "brindlet/lists/accounts/account.h"

#include <gtest/gtest.h>

#include "brindlet/core/clock.h"
#include "brindlet/core/company.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "tests/lists/kind_table_compare.h"

namespace brindlet {
namespace {

struct OldAccount {
  enum Field : uint16_t {
    kAccountType = kCommonFieldCount,
    kNumber, kBankNumber, kDescription, kLastCheckNumber, kBalance, kTotalBalance, kOpeningBalance,
    kOpeningBalanceDate, kDetailAccountType,
  };
};
using A = OldAccount;
using F = FieldType;
using S = SetRule;
using W = WriteForm;


using Args = std::vector<Variant>;

constexpr int32_t kErrNumberTooLong = ObjectError(0x80040514);
constexpr int32_t kErrBankNumberTooLong = ObjectError(0x80040515);
constexpr int32_t kErrDescriptionTooLong = ObjectError(0x80040516);
constexpr int32_t kErrParentTypeDiffers = ObjectError(0x80040517);

// Custom add-body step for the opening balance. It writes both elements or neither: a balance of
// 250 writes OpenBalance and then OpenBalanceDate, and a balance of 0 or -10 writes nothing.
void WriteOpening(const FieldRecord& r, XMLBLDR& b) {
  Currency amount = r.CurrencyValue(A::kOpeningBalance);
  // Raw() <= 0 skips zero and negative amounts alike, so a date is never sent without a positive
  // balance.
  if (amount.Raw() <= 0) return;
  b.CreateElement("OpenBalance", AmountToXml(amount));
  b.CreateElement("OpenBalanceDate", DateToXml(r.DateValue(A::kOpeningBalanceDate)));
}

// Builds the account kind by hand, part by part, so the test can compare it row for row with the
// table-driven Account::Kind().
RecordKind OldKind() {
  RecordKind k;
  k.className = "Account";
  k.errorWord = "Account";
  k.objectType = qoObjectTypeAccount;
  k.ownListType = qoListAccounts;
  k.hierarchical = true;
  k.fields = CommonFields();
  // IsActive is made Free, so it can still be set after creation, while every own field except the
  // balances and DetailAccountType is NewOnly.
  k.fields[kFieldIsActive].set = S::Free;
  std::vector<FieldDef> own = {
      {"AccountType", F::Enum, S::NewOnly, qoeAccountType},
      {"Number", F::Text, S::NewOnly},
      {"BankNumber", F::Text, S::NewOnly},
      {"Description", F::Text, S::NewOnly},
      {"LastCheckNumber", F::Text, S::NewOnly},
      {"Balance", F::Currency},
      {"TotalBalance", F::Currency},
      {"OpeningBalance", F::Currency, S::NewOnly},
      {"OpeningBalanceDate", F::Date, S::NewOnly},
      {"DetailAccountType", F::Text},
  };
  // Appended after the common fields. The enum values line up with these positions only if
  // CommonFields() holds kCommonFieldCount entries and `own` keeps the enum's order.
  k.fields.insert(k.fields.end(), own.begin(), own.end());

  // Maps incoming element names to fields. FullName goes to kFieldIgnored, so reading accepts the
  // element but stores nothing from it.
  k.elements = FrameElements();
  k.elements.insert(k.elements.end(), {
                                          {"ParentRef", kFieldParent},
                                          {"Sublevel", kFieldSublevel},
                                          {"FullName", kFieldIgnored},
                                          {"AccountNumber", A::kNumber},
                                          {"AccountType", A::kAccountType},
                                          {"Balance", A::kBalance},
                                          {"BankNumber", A::kBankNumber},
                                          {"Desc", A::kDescription},
                                          {"DetailAccountType", A::kDetailAccountType},
                                          {"LastCheckNumber", A::kLastCheckNumber},
                                          {"OpenBalance", A::kOpeningBalance},
                                          {"OpenBalanceDate", A::kOpeningBalanceDate},
                                          {"TotalBalance", A::kTotalBalance},
                                      });

  // The add body and the image open with the same fields in the same order.
  const std::vector<WriteStep> opening = {
      {kFieldName, "Name", W::Text},
      {kFieldIsActive, "IsActive", W::Bool},
      {kFieldParent, "ParentRef", W::RefByName},
      {A::kAccountType, "AccountType", W::EnumKey},
      {A::kNumber, "AccountNumber", W::Text},
      {A::kBankNumber, "BankNumber", W::Text},
      {A::kDescription, "Desc", W::Text},
  };
  // The add body ends with the custom step. Its element name is empty because WriteOpening writes
  // its own two elements.
  k.addBody = opening;
  k.addBody.push_back({A::kOpeningBalance, "", W::Custom, WriteOpening});

  // The image starts with the name: an account loaded from a file goes back to the
  // package as new, so its identifiers and times are not kept.
  k.image = opening;
  // In the image the opening balance and date are plain Amount and Date steps, so they are written
  // even when zero. IsActive appears a second time, after the date.
  k.image.insert(k.image.end(), {
      {A::kOpeningBalance, "OpenBalance", W::Amount},
      {A::kOpeningBalanceDate, "OpenBalanceDate", W::Date},
      {kFieldIsActive, "IsActive", W::Bool},
      {kFieldSublevel, "Sublevel", W::Int},
      {A::kLastCheckNumber, "LastCheckNumber", W::Text},
      {A::kBalance, "Balance", W::Amount},
      {A::kTotalBalance, "TotalBalance", W::Amount},
      {kFieldUserData, "UserData", W::UserData},
  });

  // Rules are checked in this order, and errors are reported in it: the name first, then the
  // parent's type, then the three length limits of 7, 25 and 29 characters.
  k.rules = {
      FrameNameRule("Name cannot exceed 31 characters"),
      {RuleKind::ParentSameKind, A::kAccountType, 0, kErrParentTypeDiffers, "Parent",
       "Parent account type must be the same as childs"},
      {RuleKind::MaxLength, A::kNumber, 7, kErrNumberTooLong, "Number", "Account number cannot exceed 7 characters"},
      {RuleKind::MaxLength, A::kBankNumber, 25, kErrBankNumberTooLong, "BankNumber",
       "Bank number cannot exceed 25 characters"},
      {RuleKind::MaxLength, A::kDescription, 29, kErrDescriptionTooLong, "Description",
       "Account description cannot exceed 29 characters"},
  };
  // The text raised when a modify body is asked for, since this kind has no modify body.
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

// Passes only if every field, element, write step and rule matches Account::Kind() exactly.
TEST(AccountTableMove, SameRowsAsTheHandWrittenTable) { testing::ExpectSameKind(OldKind(), Account::Kind()); }

}  // namespace
}  // namespace brindlet

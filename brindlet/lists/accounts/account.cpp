/*
 * Builds the one shared description of an Account record and the methods that read it. MakeKind
 * gathers the field table, the XML elements read back, the two write forms (the add request and
 * the saved image) and the validation rules, and Kind hands that result to every Account.
 * NameWithNumber and FullNameWithNumber build names from Number, Name and the ancestors found in
 * the company's master Accounts. RollUpBalances walks Children recursively. XMLInsert and
 * XMLQueryRs fill a zero opening-balance date with today's date before the base ListRecord writes
 * the request.
 */
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/accounts/accounts_type_info.h"

#include "brindlet/core/clock.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using A = Account;
using S = SetRule;
using W = WriteForm;

// The opening balance and its date travel together, only for a positive balance.
bool OpensWithBalance(detail::FieldView record) { return record.As<const Account>().OpeningBalance().Raw() > 0; }

// Starts from the common fields and frame elements and then adds the account's own. Only
// IsActive's set rule is changed; every other common field keeps the rule CommonFields gives it.
RecordKind MakeKind() {
  RecordKind k;
  k.className = "Account";
  k.errorWord = "Account";
  k.objectType = qoObjectTypeAccount;
  k.ownListType = qoListAccounts;
  k.hierarchical = true;
  k.fields = CommonFields();
  k.fields[kFieldIsActive].set = S::Free;
  k.elements = FrameElements();
  // ParentRef and Sublevel are read into the parent and sublevel fields. FullName maps to
  // kFieldIgnored, so a FullName element that is read back is not stored.
  k.elements.insert(k.elements.end(),
                    {{"ParentRef", kFieldParent}, {"Sublevel", kFieldSublevel}, {"FullName", kFieldIgnored}});
  // The account rows are appended after kCommonFieldCount. That is the value Account::Field starts
  // at, so the enum values and the table positions line up.
  AppendFieldTable(k, kCommonFieldCount, BRINDLET_FIELD_ROWS(BRINDLET_ACCOUNT_FIELDS));

  // The add body and the image open with the same fields in the same order.
  const std::vector<WriteStep> opening = {
      {kFieldName, W::Text},
      {kFieldIsActive, W::Bool},
      {kFieldParent, W::RefByName},
      {A::kAccountType, W::EnumKey},
      {A::kNumber, W::Text},
      {A::kBankNumber, W::Text},
      {A::kDescription, W::Text},
  };
  // The add body is the shared opening plus the balance and its date, each under OpensWithBalance.
  // A balance of 0 or less sends neither of them.
  k.addBody = opening;
  k.addBody.insert(k.addBody.end(), {When(OpensWithBalance, {A::kOpeningBalance, W::Amount}),
                                     When(OpensWithBalance, {A::kOpeningBalanceDate, W::Date})});

  // The image starts with the name: an account loaded from a file goes back to the
  // package as new, so its identifiers and times are not kept.
  k.image = opening;
  // Unlike the add body, the image writes the opening balance and its date with no condition. It
  // also keeps values that only the package sets, such as Balance, TotalBalance, LastCheckNumber
  // and Sublevel, along with UserData.
  k.image.insert(k.image.end(), {
      {A::kOpeningBalance, W::Amount},
      {A::kOpeningBalanceDate, W::Date},
      {kFieldIsActive, W::Bool},
      {kFieldSublevel, W::Int},
      {A::kLastCheckNumber, W::Text},
      {A::kBalance, W::Amount},
      {A::kTotalBalance, W::Amount},
      {kFieldUserData, W::UserData},
  });

  // Each rule names a field, a limit, an error code and its text. For example, a Number of
  // "12345678" has 8 characters, is over the limit of 7, and fails with kErrNumberTooLong.
  // ParentSameKind compares AccountType with the parent's.
  k.rules = {
      FrameNameRule("Name cannot exceed 31 characters"),
      {RuleKind::ParentSameKind, A::kAccountType, 0, kErrParentTypeDiffers,
       "Parent account type must be the same as childs"},
      {RuleKind::MaxLength, A::kNumber, 7, kErrNumberTooLong, "Account number cannot exceed 7 characters"},
      {RuleKind::MaxLength, A::kBankNumber, 25, kErrBankNumberTooLong,
       "Bank number cannot exceed 25 characters"},
      {RuleKind::MaxLength, A::kDescription, 29, kErrDescriptionTooLong,
       "Account description cannot exceed 29 characters"},
  };
  k.modifyRefusal = "XMLModify not supported";
  k.Finish();
  return k;
}

}  // namespace

// The function-local static is built on the first call, and C++ makes that initialization
// thread-safe. Every Account constructor then shares this single kind.
const RecordKind& Account::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

// Writes straight into the store with StoreBool. The other setters in account.h go through SetInt,
// SetText and the like instead.
void Account::IsActive(bool value) { Store().StoreBool(kFieldIsActive, value); }

Account::Account() : ListRecord(Kind()) {}

const ClassInfo& Account::GetClassInfo() const { return AccountTypeInfo(); }

// For Number "1000" and Name "Checking" the result is "1000", then the separator, then "Checking".
// An empty Number returns Name unchanged.
std::string Account::NameWithNumber() const {
  std::string number = Number();
  if (number.empty()) return Name();
  return number + std::string(kAccountNumberSeparator) + Name();
}

// Walks the parent path one level at a time, each level ending at a colon. Each lookup uses the
// ancestor's full name so far: for Parent "Assets:Bank" the keys are "Assets" and then
// "Assets:Bank". Each level found is replaced by its NameWithNumber, and the account's own
// NameWithNumber goes last.
std::string Account::FullNameWithNumber() const {
  // Without a company there are no preferences, and so no account numbers in use.
  const Ref<Company>& company = TS().gCompany;
  if (!company || !company->Preferences()->IsUsingAccountNumbers()) return FullName();
  std::string parent = Parent();
  // A top-level account has no ancestors, so its own numbered name is the whole result.
  if (parent.empty()) return NameWithNumber();
  auto accounts = std::dynamic_pointer_cast<qcList>(company->Collection("Accounts"));
  std::string out, key;
  size_t start = 0;
  for (;;) {
    size_t colon = parent.find(':', start);
    std::string part = parent.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // Builds the key up level by level, so each ancestor is looked up under its full name and not
    // under its leaf name.
    key += (key.empty() ? "" : ":") + part;
    auto ancestor = std::dynamic_pointer_cast<Account>(accounts->Item(Variant(key)));
    if (!out.empty()) out += ":";
    // An ancestor that is not in the master list keeps its plain text from the path.
    out += ancestor ? ancestor->NameWithNumber() : part;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return out + ":" + NameWithNumber();
}

// Recursive. Positions in Children start at 1. Example: an account with balance 100 has children
// with 20 and 5, and the 5 child has a child with 3; the sum is 100 + 20 + (5 + 3) = 128. A member
// that does not cast to Account adds nothing.
Currency Account::RollUpBalances() const {
  Currency sum = Balance();
  Ref<qcListObjectRefs> children = Children();
  for (int32_t i = 1; i <= children->Count(); ++i) {
    auto child = std::dynamic_pointer_cast<Account>(children->Object(Variant(i)));
    if (child) sum += child->RollUpBalances();
  }
  return sum;
}

int32_t Account::XMLInsert(XMLBLDR& bldr) {
  // Uses the same test as OpensWithBalance, so when the add body writes the date it is never zero.
  // A zero date here means a Date the caller never set.
  if (OpeningBalance().Raw() > 0 && OpeningBalanceDate().IsZero())
    Store().StoreDouble(kOpeningBalanceDate, Today().Serial());
  return ListRecord::XMLInsert(bldr);
}

int32_t Account::XMLQueryRs(XMLBLDR& bldr) {
  // For a query, a zero date is replaced with today whatever the balance is.
  if (OpeningBalanceDate().IsZero()) Store().StoreDouble(kOpeningBalanceDate, Today().Serial());
  return ListRecord::XMLQueryRs(bldr);
}

}  // namespace brindlet

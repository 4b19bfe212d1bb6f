/*
 * Sets up the Accounts collection: its list policy, the add-argument table, Add, lookups by
 * numbered keys, and the query by account type. Add fills a new Account from its arguments, stores
 * the parent reference and a sublevel counted from the parent path, and hands the account to
 * FinishAdd. Every lookup by text (ItemObject, ItemExists, MemberUnderInternal, and GetByFullName
 * in the header) goes through PlainKey, which strips account numbers from each level.
 */
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/accounts/accounts_type_info.h"

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

// Starts from the frame policy that all frame lists share and changes only the flags set below.
ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("Account", "AccountQueryRq", qoListAccounts, qoObjectTypeAccount);
  // A commit of its own, so that a commit that sends nothing never reports an old query.
  p.freshCommitBuilder = true;
  p.refusal = RefusalReading::Whole;
  // Queried by hand so that MaxReturned is honoured; a failed query keeps the members.
  p.activeQuery = ActiveQueryForm::Message;
  p.activeQueryEmptiesFirst = false;
  p.linkChildren = true;
  p.imageCountsAsRequest = false;
  return p;
}

// Every setter runs on a new account, with its default for a left-out argument.
const AddArgTable<AccountsAddArgs>& AddArgs() {
  using A = AccountsAddArgs;
  using R = Account;
  // Built once. Each SetArgOr pairs an argument member with the Account setter that applies it and
  // a default for when the argument is left out. Name and Parent have no setter here because Add
  // stores them itself.
  static const AddArgTable<A> kAdd = {
      SetArgOr("AccountType", &A::AccountType, &R::AccountType, 0),
      {"Name", &A::Name},
      {"Parent", &A::Parent},
      SetArgOr("BankNumber", &A::BankNumber, &R::BankNumber, ""),
      SetArgOr("Description", &A::Description, &R::Description, ""),
      SetArgOr("IsActive", &A::IsActive, &R::IsActive, true, Variant(true)),
      SetArgOr("Number", &A::Number, &R::Number, ""),
      SetArgOr("OpeningBalance", &A::OpeningBalance, &R::OpeningBalance, Currency()),
      SetArgOr("OpeningBalanceDate", &A::OpeningBalanceDate, &R::OpeningBalanceDate, Date())};
  return kAdd;
}

}  // namespace

// The Add's arguments, shared with its late-bound member.
const AddArgTable<AccountsAddArgs>& AccountsAddArgTable() { return AddArgs(); }

const ListPolicy& Accounts::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Accounts::Accounts() : ListCollection(Policy()) {}

const ClassInfo& Accounts::GetClassInfo() const { return AccountsTypeInfo(); }

Ref<Account> Accounts::Add(const AccountsAddArgs& a) {
  auto account = std::make_shared<Account>();
  // Errors are cleared before CheckMaster, so a refusal from CheckMaster starts with an empty
  // Errors.
  Errors()->Clear();
  CheckMaster();
  // The name is stored before Apply runs the table's setters. A left-out Name is stored as "".
  detail::StoreOf(*account).StoreText(kFieldName, a.Name.value_or(""));
  AddArgs().Apply(*account, a);
  std::string parent = a.Parent.value_or("");
  detail::StoreOf(*account).StoreRefName(kFieldParent, parent);
  // The sublevel is the number of colons in the parent plus one, or 0 with no parent. For example,
  // "Assets:Bank" gives 2 and "Assets" gives 1.
  int16_t sublevel = 0;
  if (!parent.empty()) {
    sublevel = 1;
    for (char ch : parent)
      if (ch == ':') ++sublevel;
  }
  detail::StoreOf(*account).StoreInt(kFieldSublevel, sublevel);
  // Receives the account only after every field, the parent and the sublevel are in place.
  FinishAdd(account);
  return account;
}

// Returns quickly when the separator does not appear anywhere. Otherwise each colon-separated
// level drops everything up to and including its first separator, and a level without one is kept
// as it is.
std::string Accounts::PlainKey(const std::string& key) const {
  if (key.find(kAccountNumberSeparator) == std::string::npos) return key;
  std::string reduced;
  size_t start = 0;
  for (;;) {
    size_t colon = key.find(':', start);
    std::string part = key.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    size_t sep = part.find(kAccountNumberSeparator);
    if (sep != std::string::npos) part = part.substr(sep + kAccountNumberSeparator.size());
    reduced += part;
    if (colon == std::string::npos) break;
    reduced += ":";
    start = colon + 1;
  }
  // The reduced key wins when it names a member, and also when neither key names one. The key as
  // given is kept only when it alone exists.
  if (ListCollection::ItemExists(Variant(reduced)) || !ListCollection::ItemExists(Variant(key))) return reduced;
  return key;
}

Ref<qcListObject> Accounts::ItemObject(const Variant& vntIndexKey) const {
  // Only text keys are reduced; a numeric Variant passes through as a position.
  if (vntIndexKey.Type() == VariantType::String)
    return ListCollection::ItemObject(Variant(PlainKey(vntIndexKey.ToString())));
  return ListCollection::ItemObject(vntIndexKey);
}

bool Accounts::ItemExists(const Variant& vntIndexKey) const {
  if (vntIndexKey.Type() == VariantType::String)
    return ListCollection::ItemExists(Variant(PlainKey(vntIndexKey.ToString())));
  return ListCollection::ItemExists(vntIndexKey);
}

qcListObject* Accounts::MemberUnderInternal(std::string_view key) const {
  // A view without the separator skips PlainKey, so no std::string has to be built.
  if (key.find(kAccountNumberSeparator) == std::string_view::npos) return ListCollection::MemberUnderInternal(key);
  return ListCollection::MemberUnderInternal(PlainKey(std::string(key)));
}

int32_t Accounts::GetByAccountType(int32_t AccountType, const QueryArgs& args) {
  // An unknown code fails here, before anything is cleared or sent.
  std::string type = EnumXmlValue(AccountType, qoeAccountType);
  // The lambda adds one AccountType element, holding the XML value of the type, to the bulk query
  // sent to DefaultTarget.
  return SendBulkQuery([&type](XMLBLDR& b) { b.CreateElement("AccountType", type); }, args, DefaultTarget());
}

}  // namespace brindlet

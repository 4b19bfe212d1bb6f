#pragma once
// Accounts: the chart of accounts, keyed by full name, sub-accounts linked into their
// parents' Children. A key written with account numbers ("1000 · Checking") finds the
// account it names.

#include <optional>
#include <string>

#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/accounts/account.h"

namespace brindlet {

// The arguments of Accounts::Add; a field left out takes its type's empty value
// (IsActive true).
struct AccountsAddArgs {
  std::optional<int32_t> AccountType{};
  std::optional<std::string> Name{}, Parent{}, BankNumber{}, Description{};
  std::optional<bool> IsActive{};
  std::optional<std::string> Number{};
  std::optional<Currency> OpeningBalance{};
  std::optional<Date> OpeningBalanceDate{};
};

class Accounts : public ListCollection {
 public:
  BRINDLET_LIST_MEMBERS(Account)
  Accounts();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new account (state New) under its full name, linked below its parent when the
  // parent is a member. Empties Errors first, also when it then refuses.
  Ref<Account> Add(const AccountsAddArgs& args = {});

  // The key a lookup uses: a numbered key loses the number of every level
  // ("1000 · Checking:1010 · Payroll" -> "Checking:Payroll"), unless only the key as
  // given names a member (an account whose own name holds the separator).
  std::string PlainKey(const std::string& key) const;
  // Lookups by a text key go through PlainKey; positions are taken as they are.
  Ref<qcListObject> ItemObject(const Variant& vntIndexKey) const override;
  bool ItemExists(const Variant& vntIndexKey) const override;

  // The accounts of one qbEnumAccountType; "Unknown Code" before sending for any other code.
  int32_t GetByAccountType(int32_t AccountType, const QueryArgs& args = {});

  using ListCollection::GetAll;
  using ListCollection::GetActive;
  // A numbered name asks the package for the plain one.
  Ref<qcListObject> GetByFullName(const std::string& sFullName) override { return GetByFullName(sFullName, ""); }
  Ref<qcListObject> GetByFullName(const std::string& sFullName, const std::string& sMDBPath) {
    return LookupByFullName(PlainKey(sFullName), sMDBPath);
  }
  using ListCollection::Commit;
  using ListCollection::GetByListID;

 protected:
  qcListObject* MemberUnderInternal(std::string_view key) const override;
  Ref<ListRecord> NewObject() const override { return MakeRecord<Account>(); }
};

}  // namespace brindlet

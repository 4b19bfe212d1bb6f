/*
 * Builds the automation type information for Account and Accounts, each once, inside a
 * function-local static. The `own` list gives the bodies for members that need custom code. The
 * spec lists give the order of the slots, where a property's Put entry comes before its get. The
 * registrars at namespace scope call both functions during static initialization, so both
 * ClassInfos exist before any client uses them. The collection's Item and ItemExists reduce the
 * caller's key with PlainKey before the lookup.
 */
#include "brindlet/lists/accounts/accounts_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

}  // namespace

const ClassInfo& AccountTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "Account";
    c.clsid = kAccountClsid;
    c.iid = kAccountIid;
    // Not creatable: clients obtain accounts from Accounts.Add or from queries.
    c.creatable = false;
    std::vector<MemberInfo> own = {
        GetMember("NameWithNumber", [](AutomationObject& o, Args&) { return Variant(As<Account>(o).NameWithNumber()); }),
        GetMember("FullNameWithNumber",
                  [](AutomationObject& o, Args&) { return Variant(As<Account>(o).FullNameWithNumber()); }),
        // The opening date travels as text both ways.
        PutMember("OpeningBalanceDate", [](AutomationObject& o, Args& a) {
          // Converts the incoming argument with ToDate, so a date given as text is accepted.
          As<Account>(o).OpeningBalanceDate(a[0].ToDate());
          return Variant();
        }),
        GetMember("OpeningBalanceDate",
                  [](AutomationObject& o, Args&) { return Variant(Variant(As<Account>(o).OpeningBalanceDate()).ToString()); }),
        MethodMember("RollUpBalances", [](AutomationObject& o, Args&) { return Variant(As<Account>(o).RollUpBalances()); }),
    };
    // RecordMembersWith combines the kind's generic members with `own`, in the order of this spec
    // list.
    c.members = RecordMembersWith(
        Account::Kind(),
        {{"ObjectState"}, {"UserData", I::Put}, {"UserData"}, {"ListID"}, {"Name"}, {"NameWithNumber"},
         {"CollectionKey"}, {"Errors"}, {"IsActive", I::Put}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"},
         {"Parent"}, {"Children"}, {"FullName"}, {"FullNameWithNumber"}, {"Sublevel"}, {"AccountType", I::Put},
         {"AccountType"}, {"Number", I::Put}, {"Number"}, {"LastCheckNumber", I::Put}, {"LastCheckNumber"},
         {"BankNumber", I::Put}, {"BankNumber"}, {"Description", I::Put}, {"Description"}, {"Balance"},
         {"TotalBalance"}, {"OpeningBalance", I::Put}, {"OpeningBalance"}, {"OpeningBalanceDate", I::Put},
         {"OpeningBalanceDate"}, {"RollUpBalances", I::Method}, {"Validate", I::Method}},
        own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

namespace {

// The caller's key variable takes the reduced key.
void ReduceInPlace(const Accounts& accounts, Variant& key) {
  if (key.Type() == VariantType::String) key = Variant(accounts.PlainKey(key.ToString()));
}

}  // namespace

const ClassInfo& AccountsTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = AccountsAddArgs;
    const AddArgTable<A>& kAdd = AccountsAddArgTable();
    std::vector<MemberInfo> own = {
        GetMember("ItemExists", [](AutomationObject& o, Args& a) {
          // ItemExists runs PlainKey again through its override. On a key that is already reduced
          // and holds no separator, that second call returns at once.
          ReduceInPlace(As<Accounts>(o), a[0]);
          return Variant(As<Accounts>(o).ItemExists(a[0]));
        }, {Required("vntIndexKey")}),
        MethodMember("Item", [](AutomationObject& o, Args& a) {
          ReduceInPlace(As<Accounts>(o), a[0]);
          // kDispIdValue makes Item the default member, so a client can index the collection
          // directly.
          return Variant(Ref<AutomationObject>(As<Accounts>(o).Item(a[0])));
        }, {Required("vntIndexKey")}, kDispIdValue),
        kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<Accounts>(o).Add(x); }),
        MethodMember("GetByFullName", [](AutomationObject& o, Args& a) {
          // sMDBPath defaults to "". A failed lookup returns an empty Variant and not a null
          // object.
          auto r = As<Accounts>(o).GetByFullName(a[0].ToString(), a[1].ToString());
          return r ? Variant(Ref<AutomationObject>(r)) : Variant();
        }, {Required("sFullName"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByAccountType", [](AutomationObject& o, Args& a) {
          // AccountType is converted with ToInt32. An unknown code fails inside GetByAccountType
          // before anything is sent.
          return Variant(As<Accounts>(o).GetByAccountType(a[0].ToInt32(), ArgsAt(a, 1, 2)));
        }, {Required("AccountType"), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))}),
    };
    // The collection's slot list. `own` supplies the members that replace the defaults
    // CollectionClassInfo would give.
    return CollectionClassInfo<Accounts>("Accounts", kAccountsClsid, kAccountsIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"Add", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
         {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetByNameRange", I::Method},
         {"GetByNameMatch", I::Method}, {"GetByAccountType", I::Method}, {"Commit", I::Method},
         {"Validate", I::Method}, {"SaveToXml", I::Method}, {"LoadFromXml", I::Method},
         {"GetByDateSpan", I::Method}, {"Delete", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put},
         {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        own);
  }();
  return info;
}

namespace {

// Both registrars run during static initialization and build the ClassInfos at that point.
const LibraryClassRegistrar accountRegistrar(&AccountTypeInfo());
const CollectionRegistrar<Accounts> accountsRegistrar(AccountsTypeInfo());

}  // namespace

}  // namespace brindlet

#include "brindlet/lists/accounts/accounts.h"

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("Account", "AccountQueryRq", qoListAccounts, qoObjectTypeAccount);
  // A commit of its own, so that a commit that sends nothing never reports an old query.
  p.freshCommitBuilder = true;
  p.refusal = RefusalReading::Unescaped;
  // Queried by hand so that MaxReturned is honoured; a failed query keeps the members.
  p.activeQuery = ActiveQueryForm::Message;
  p.activeQueryEmptiesFirst = false;
  p.linkChildren = true;
  p.imageCountsAsRequest = false;
  return p;
}

Accounts& Self(AutomationObject& o) { return As<Accounts>(o); }

std::optional<int32_t> OptInt(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return std::nullopt;
  return v.ToInt32();
}

// The caller's key variable takes the reduced key.
void ReduceInPlace(const Accounts& accounts, Variant& key) {
  if (key.Type() == VariantType::String) key = Variant(accounts.PlainKey(key.ToString()));
}

const ClassInfo& AccountsTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using A = AccountsAddArgs;
    static const AddArgTable<A> kAdd = {
        {"AccountType", &A::AccountType}, {"Name", &A::Name}, {"Parent", &A::Parent},
        {"BankNumber", &A::BankNumber}, {"Description", &A::Description}, {"IsActive", &A::IsActive, Variant(true)},
        {"Number", &A::Number}, {"OpeningBalance", &A::OpeningBalance}, {"OpeningBalanceDate", &A::OpeningBalanceDate}};
    std::vector<MemberInfo> own = {
        GetMember("ItemExists", [](AutomationObject& o, Args& a) {
          ReduceInPlace(Self(o), a[0]);
          return Variant(Self(o).ItemExists(a[0]));
        }, {Required("vntIndexKey")}),
        MethodMember("Item", [](AutomationObject& o, Args& a) {
          ReduceInPlace(Self(o), a[0]);
          return Variant(Ref<AutomationObject>(Self(o).Item(a[0])));
        }, {Required("vntIndexKey")}, kDispIdValue),
        kAdd.Method("Add", [](AutomationObject& o, const A& x) { return Self(o).Add(x); }),
        MethodMember("GetByFullName", [](AutomationObject& o, Args& a) {
          auto r = Self(o).GetByFullName(a[0].ToString(), a[1].ToString());
          return r ? Variant(Ref<AutomationObject>(r)) : Variant();
        }, {Required("sFullName"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByAccountType", [](AutomationObject& o, Args& a) {
          QueryArgs q;
          q.MaxReturned = OptInt(a[1]);
          if (!a[2].IsMissing()) q.sMDBPath = a[2].ToString();
          return Variant(Self(o).GetByAccountType(a[0].ToInt32(), q));
        }, {Required("AccountType"), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))}),
    };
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

CollectionRegistrar<Accounts> registrar(AccountsTypeInfo());

}  // namespace

const ListPolicy& Accounts::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Accounts::Accounts() : ListCollection(Policy()) {}

const ClassInfo& Accounts::GetClassInfo() const { return AccountsTypeInfo(); }

Ref<Account> Accounts::Add(const AccountsAddArgs& a) {
  auto account = std::make_shared<Account>();
  Errors()->Clear();
  CheckMaster();
  account->SetNameInternal(a.Name.value_or(""));
  account->AccountType(a.AccountType.value_or(0));
  account->BankNumber(a.BankNumber.value_or(""));
  account->Description(a.Description.value_or(""));
  account->IsActive(a.IsActive.value_or(true));
  account->Number(a.Number.value_or(""));
  account->OpeningBalance(a.OpeningBalance.value_or(Currency()));
  account->OpeningBalanceDate(a.OpeningBalanceDate.value_or(Date()));
  std::string parent = a.Parent.value_or("");
  detail::RecordAccess::SetParentInternal(*account, parent);
  int16_t sublevel = 0;
  if (!parent.empty()) {
    sublevel = 1;
    for (char ch : parent)
      if (ch == ':') ++sublevel;
  }
  detail::RecordAccess::SetSublevelInternal(*account, sublevel);
  FinishAdd(account);
  return account;
}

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
  if (ListCollection::ItemExists(Variant(reduced)) || !ListCollection::ItemExists(Variant(key))) return reduced;
  return key;
}

Ref<qcListObject> Accounts::ItemObject(const Variant& vntIndexKey) const {
  if (vntIndexKey.Type() == VariantType::String)
    return ListCollection::ItemObject(Variant(PlainKey(vntIndexKey.ToString())));
  return ListCollection::ItemObject(vntIndexKey);
}

bool Accounts::ItemExists(const Variant& vntIndexKey) const {
  if (vntIndexKey.Type() == VariantType::String)
    return ListCollection::ItemExists(Variant(PlainKey(vntIndexKey.ToString())));
  return ListCollection::ItemExists(vntIndexKey);
}

int32_t Accounts::GetByAccountType(int32_t AccountType, const QueryArgs& args) {
  // An unknown code fails here, before anything is cleared or sent.
  std::string type = EnumXmlValue(AccountType, qoeAccountType);
  return SendBulkQuery([&type](XMLBLDR& b) { b.CreateElement("AccountType", type); }, args, DefaultTarget());
}

}  // namespace brindlet

#include "brindlet/lists/accounts/accounts_type_info.h"

#include "brindlet/engine/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/accounts/date_driven_term.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/payment_method.h"
#include "brindlet/lists/accounts/payment_methods.h"
#include "brindlet/lists/accounts/sales_tax_code.h"
#include "brindlet/lists/accounts/sales_tax_codes.h"
#include "brindlet/lists/accounts/ship_method.h"
#include "brindlet/lists/accounts/ship_methods.h"
#include "brindlet/lists/accounts/standard_term.h"
#include "brindlet/lists/accounts/terms.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

// A query's MaxReturned and sMDBPath, from the argument slots that carry them.
QueryArgs ArgsAt(Args& a, size_t maxReturned, size_t path) {
  QueryArgs q;
  q.MaxReturned = OptionalNumber(a[maxReturned]);
  if (!a[path].IsMissing()) q.sMDBPath = a[path].ToString();
  return q;
}

}  // namespace

const ClassInfo& AccountTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "Account";
    c.clsid = kAccountClsid;
    c.iid = kAccountIid;
    c.creatable = false;
    std::vector<MemberInfo> own = {
        GetMember("NameWithNumber", [](AutomationObject& o, Args&) { return Variant(As<Account>(o).NameWithNumber()); }),
        GetMember("FullNameWithNumber",
                  [](AutomationObject& o, Args&) { return Variant(As<Account>(o).FullNameWithNumber()); }),
        // The opening date travels as text both ways.
        PutMember("OpeningBalanceDate", [](AutomationObject& o, Args& a) {
          As<Account>(o).OpeningBalanceDate(a[0].ToDate());
          return Variant();
        }),
        GetMember("OpeningBalanceDate",
                  [](AutomationObject& o, Args&) { return Variant(Variant(As<Account>(o).OpeningBalanceDate()).ToString()); }),
        MethodMember("RollUpBalances", [](AutomationObject& o, Args&) { return Variant(As<Account>(o).RollUpBalances()); }),
    };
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
    static const AddArgTable<A> kAdd = {
        {"AccountType", &A::AccountType}, {"Name", &A::Name}, {"Parent", &A::Parent},
        {"BankNumber", &A::BankNumber}, {"Description", &A::Description}, {"IsActive", &A::IsActive, Variant(true)},
        {"Number", &A::Number}, {"OpeningBalance", &A::OpeningBalance}, {"OpeningBalanceDate", &A::OpeningBalanceDate}};
    std::vector<MemberInfo> own = {
        GetMember("ItemExists", [](AutomationObject& o, Args& a) {
          ReduceInPlace(As<Accounts>(o), a[0]);
          return Variant(As<Accounts>(o).ItemExists(a[0]));
        }, {Required("vntIndexKey")}),
        MethodMember("Item", [](AutomationObject& o, Args& a) {
          ReduceInPlace(As<Accounts>(o), a[0]);
          return Variant(Ref<AutomationObject>(As<Accounts>(o).Item(a[0])));
        }, {Required("vntIndexKey")}, kDispIdValue),
        kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<Accounts>(o).Add(x); }),
        MethodMember("GetByFullName", [](AutomationObject& o, Args& a) {
          auto r = As<Accounts>(o).GetByFullName(a[0].ToString(), a[1].ToString());
          return r ? Variant(Ref<AutomationObject>(r)) : Variant();
        }, {Required("sFullName"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByAccountType", [](AutomationObject& o, Args& a) {
          return Variant(As<Accounts>(o).GetByAccountType(a[0].ToInt32(), ArgsAt(a, 1, 2)));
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

const ClassInfo& DateDrivenTermTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "DateDrivenTerm";
    c.clsid = kDateDrivenTermClsid;
    c.iid = kDateDrivenTermIid;
    c.creatable = false;
    std::vector<MemberInfo> own = {
        MethodMember("CalculateDueDate", [](AutomationObject& o, Args& a) {
          return Variant(As<DateDrivenTerm>(o).CalculateDueDate(a[0].ToDate()));
        }, {Required("PostDate")}),
    };
    // No ListID here: callers read it through qcListObject.
    c.members = RecordMembersWith(DateDrivenTerm::Kind(),
                                  {{"ObjectState"}, {"CalculateDueDate", I::Method}, {"Name"}, {"CollectionKey"},
                                   {"Errors"}, {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"},
                                   {"TimeModified"}, {"FullName"}, {"DayOfMonthDue", I::Put}, {"DayOfMonthDue"},
                                   {"DueNextMonthDays", I::Put}, {"DueNextMonthDays"},
                                   {"DiscountDayOfMonth", I::Put}, {"DiscountDayOfMonth"},
                                   {"DiscountPercent", I::Put}, {"DiscountPercent"}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

const ClassInfo& PaymentMethodTypeInfo() {
  static const ClassInfo info =
      NameOnlyRecordClassInfo(PaymentMethod::Kind(), "PaymentMethod", kPaymentMethodClsid, kPaymentMethodIid,
                              CollectionKeyForm::Property);
  return info;
}

const ClassInfo& PaymentMethodsTypeInfo() {
  static const ClassInfo info =
      PaymentMethods::ClassInfoOf<PaymentMethods>("PaymentMethods", kPaymentMethodsClsid, kPaymentMethodsIid);
  return info;
}

namespace {

// The times read as text, in the library's date text form.
MemberInfo TimeAsText(const char* name, Date (ListRecord::*get)() const) {
  return GetMember(name, [get](AutomationObject& o, Args&) { return Variant(Variant((As<SalesTaxCode>(o).*get)()).ToString()); });
}

}  // namespace

const ClassInfo& SalesTaxCodeTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "SalesTaxCode";
    c.clsid = kSalesTaxCodeClsid;
    c.iid = kSalesTaxCodeIid;
    c.creatable = false;
    std::vector<MemberInfo> own = {TimeAsText("TimeCreated", &ListRecord::TimeCreated),
                                   TimeAsText("TimeModified", &ListRecord::TimeModified)};
    c.members = RecordMembersWith(SalesTaxCode::Kind(),
                                  {{"ObjectState"}, {"IsTaxable"}, {"IsActive"}, {"Errors"}, {"UserData", I::Put},
                                   {"UserData"}, {"ListID"}, {"TimeCreated"}, {"TimeModified"}, {"Name"},
                                   {"Description"}, {"CollectionKey"}, {"FullName"}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

const ClassInfo& SalesTaxCodesTypeInfo() {
  static const ClassInfo info = [] {
    using A = SalesTaxCodesAddArgs;
    static const AddArgTable<A> kAdd = {{"Name", &A::Name, Variant("")},
                                        {"Description", &A::Description, Variant("")},
                                        {"IsTaxable", &A::IsTaxable, Variant(false)},
                                        {"IsActive", &A::IsActive, Variant(true)}};
    MemberInfo add = kAdd.Method("Add", [](AutomationObject& o, const A& x) { return As<SalesTaxCodes>(o).Add(x); });
    return CollectionClassInfo<SalesTaxCodes>("SalesTaxCodes", kSalesTaxCodesClsid, kSalesTaxCodesIid, FrameCollectionSlots(), {add});
  }();
  return info;
}

const ClassInfo& ShipMethodTypeInfo() {
  static const ClassInfo info =
      NameOnlyRecordClassInfo(ShipMethod::Kind(), "ShipMethod", kShipMethodClsid, kShipMethodIid,
                              CollectionKeyForm::Method);
  return info;
}

const ClassInfo& ShipMethodsTypeInfo() {
  static const ClassInfo info =
      ShipMethods::ClassInfoOf<ShipMethods>("ShipMethods", kShipMethodsClsid, kShipMethodsIid);
  return info;
}

const ClassInfo& StandardTermTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "StandardTerm";
    c.clsid = kStandardTermClsid;
    c.iid = kStandardTermIid;
    c.creatable = false;
    std::vector<MemberInfo> own = {
        PutMember("DueDays", [](AutomationObject& o, Args& a) {
          As<StandardTerm>(o).DueDays(a[0].ToString());
          return Variant();
        }),
        GetMember("DueDays", [](AutomationObject& o, Args&) { return Variant(As<StandardTerm>(o).DueDays()); }),
        PutMember("DiscountDays", [](AutomationObject& o, Args& a) {
          As<StandardTerm>(o).DiscountDays(a[0].ToString());
          return Variant();
        }),
        GetMember("DiscountDays", [](AutomationObject& o, Args&) { return Variant(As<StandardTerm>(o).DiscountDays()); }),
        MethodMember("CalculateDueDate", [](AutomationObject& o, Args& a) {
          return Variant(As<StandardTerm>(o).CalculateDueDate(a[0].ToDate()));
        }, {Required("PostDate")}),
    };
    for (auto& m : own)
      for (auto& p : m.params) p.byRef = m.kind == I::Method;  // the puts are input only
    c.members = RecordMembersWith(StandardTerm::Kind(),
                                  {{"ObjectState"}, {"ListID"}, {"Name"}, {"CollectionKey"}, {"Errors"},
                                   {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"},
                                   {"TimeModified"}, {"FullName"}, {"DueDays", I::Put}, {"DueDays"},
                                   {"DiscountDays", I::Put}, {"DiscountDays"}, {"DiscountPercent", I::Put},
                                   {"DiscountPercent"}, {"CalculateDueDate", I::Method}, {"Validate", I::Method}},
                                  own);
    return FinishRecordClass(std::move(c));
  }();
  return info;
}

namespace {

int32_t KindArg(const Variant& v) { return v.IsMissing() ? qbTerms : v.ToInt32(); }

}  // namespace

const ClassInfo& TermsTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using S = TermsAddStandardArgs;
    using D = TermsAddDateDrivenArgs;
    static const AddArgTable<S> kAddStandard = {{"Name", &S::Name, Variant("")},
                                                {"IsActive", &S::IsActive, Variant(true)},
                                                {"DueDays", &S::DueDays},
                                                {"DiscountDays", &S::DiscountDays},
                                                {"DiscountPercent", &S::DiscountPercent}};
    static const AddArgTable<D> kAddDateDriven = {
        {"Name", &D::Name, Variant("")}, {"DayOfMonthDue", &D::DayOfMonthDue},
        {"IsActive", &D::IsActive, Variant(true)}, {"DiscountDayOfMonth", &D::DiscountDayOfMonth},
        {"DiscountPercent", &D::DiscountPercent}, {"DueNextMonthDays", &D::DueNextMonthDays}};
    auto bulk = [](const char* name, bool all) {
      return MethodMember(name, [all](AutomationObject& o, Args& a) {
        int32_t kind = KindArg(a[0]);
        QueryArgs q = ArgsAt(a, 1, 2);
        return Variant(all ? As<Terms>(o).GetAll(kind, q) : As<Terms>(o).GetActive(kind, q));
      }, {Optional("TermsType", Variant(int32_t{qbTerms})), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))});
    };
    std::vector<MemberInfo> own = {
        kAddStandard.Method("AddStandard", [](AutomationObject& o, const S& x) { return As<Terms>(o).AddStandard(x); }),
        kAddDateDriven.Method("AddDateDriven",
                              [](AutomationObject& o, const D& x) { return As<Terms>(o).AddDateDriven(x); }),
        bulk("GetAll", true),
        bulk("GetActive", false),
        MethodMember("GetByNameRange", [](AutomationObject& o, Args& a) {
          return Variant(As<Terms>(o).GetByNameRange(a[0].ToString(), a[1].ToString(), KindArg(a[2]), ArgsAt(a, 3, 4)));
        }, {Required("FromName"), Required("ToName"), Optional("TermsType", Variant(int32_t{qbTerms})),
            Optional("MaxReturned"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByNameMatch", [](AutomationObject& o, Args& a) {
          return Variant(As<Terms>(o).GetByNameMatch(a[0].ToString(), a[1].ToInt32(), KindArg(a[2]), ArgsAt(a, 3, 4)));
        }, {Required("MatchString"), Required("MatchType"), Optional("TermsType", Variant(int32_t{qbTerms})),
            Optional("MaxReturned"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByDateSpan", [](AutomationObject& o, Args& a) {
          return Variant(As<Terms>(o).GetByDateSpan(a[0].ToDate(), a[1].ToDate(), ArgsAt(a, 2, 3)));
        }, {Required("FromDate"), Required("ToDate"), Optional("MaxReturned"), Optional("sMDBPath", Variant("")),
            Optional("TermsType")}),
        MethodMember("Delete", [](AutomationObject& o, Args& a) {
          return Variant(As<Terms>(o).Delete(a[0].ToString(), a[1].ToInt32(), a[2].ToBool()));
        }, {ByVal("ListID"), ByVal("TermType"), Optional("bRemove", Variant(true))}),
    };
    return CollectionClassInfo<Terms>("Terms", kTermsClsid, kTermsIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Clear", I::Method}, {"Count"}, {"NewEnum"},
         {"Remove", I::Method}, {"AddStandard", I::Method}, {"AddDateDriven", I::Method},
         {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
         {"GetByNameRange", I::Method}, {"GetByNameMatch", I::Method}, {"Commit", I::Method},
         {"Validate", I::Method}, {"SaveToXml", I::Method}, {"LoadFromXml", I::Method},
         {"GetByDateSpan", I::Method}, {"Delete", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put},
         {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        own);
  }();
  return info;
}

namespace {

const LibraryClassRegistrar accountRegistrar(&AccountTypeInfo());
const CollectionRegistrar<Accounts> accountsRegistrar(AccountsTypeInfo());
const LibraryClassRegistrar dateDrivenTermRegistrar(&DateDrivenTermTypeInfo());
const LibraryClassRegistrar paymentMethodRegistrar(&PaymentMethodTypeInfo());
const CollectionRegistrar<PaymentMethods> paymentMethodsRegistrar(PaymentMethodsTypeInfo());
const LibraryClassRegistrar salesTaxCodeRegistrar(&SalesTaxCodeTypeInfo());
const CollectionRegistrar<SalesTaxCodes> salesTaxCodesRegistrar(SalesTaxCodesTypeInfo());
const LibraryClassRegistrar shipMethodRegistrar(&ShipMethodTypeInfo());
const CollectionRegistrar<ShipMethods> shipMethodsRegistrar(ShipMethodsTypeInfo());
const LibraryClassRegistrar standardTermRegistrar(&StandardTermTypeInfo());
const CollectionRegistrar<Terms> termsRegistrar(TermsTypeInfo());

}  // namespace

}  // namespace brindlet

/*
 * Builds the automation type information for standard terms, date-driven terms and the Terms
 * collection, then registers all three when the program starts. Each builder is a function-local
 * static lambda, so its ClassInfo is assembled on the first call and shared after that. The member
 * lists give the dispatch slots in order. Members that need code of their own are supplied as
 * lambdas that convert the Variant arguments and call the typed methods. The rest are filled in by
 * RecordMembersWith from the record kind, or by CollectionClassInfo for the collection.
 */
#include "brindlet/lists/terms/terms_type_info.h"

#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/lists/terms/date_driven_term.h"
#include "brindlet/lists/terms/standard_term.h"
#include "brindlet/lists/terms/terms.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

}  // namespace

// Records of this class are marked not creatable. Names in the slot list that have no entry in
// own, such as the day and discount fields, come from DateDrivenTerm::Kind's field rows. Where a
// name has both a put and a get slot, the put is listed first.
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
          // PostDate is required, so a[0] is always present when this lambda runs.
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

// This follows the same pattern as the date-driven term. The day counts are listed in own because
// their getters and setters take text rather than the stored integers.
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
          // The Variant is turned into text first, so a number passed by the caller goes through
          // the same parse as typed text.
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
    // After this loop, PostDate of CalculateDueDate is passed by reference, while the value
    // parameter of each put stays by value.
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

// A missing kind argument means qbTerms, so GetAll() with no arguments queries both kinds.
int32_t KindArg(const Variant& v) { return v.IsMissing() ? qbTerms : v.ToInt32(); }

}  // namespace

const ClassInfo& TermsTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using S = TermsAddStandardArgs;
    using D = TermsAddDateDrivenArgs;
    // Only Name and IsActive have defaults here. The other fields reach the Add methods empty, and
    // value_or then turns them into 0 or a zero Currency.
    static const AddArgTable<S> kAddStandard = {{"Name", &S::Name, Variant("")},
                                                {"IsActive", &S::IsActive, Variant(true)},
                                                {"DueDays", &S::DueDays},
                                                {"DiscountDays", &S::DiscountDays},
                                                {"DiscountPercent", &S::DiscountPercent}};
    static const AddArgTable<D> kAddDateDriven = {
        {"Name", &D::Name, Variant("")}, {"DayOfMonthDue", &D::DayOfMonthDue},
        {"IsActive", &D::IsActive, Variant(true)}, {"DiscountDayOfMonth", &D::DiscountDayOfMonth},
        {"DiscountPercent", &D::DiscountPercent}, {"DueNextMonthDays", &D::DueNextMonthDays}};
    // The two bulk methods differ only in the flag. Slot 0 is the kind, and slots 1 and 2 are
    // passed to ArgsAt as the query arguments.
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
          // The optional arguments are shifted by one because TermsType sits at slot 2, so the
          // query arguments come from slots 3 and 4.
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
          // Both ListID and TermType are required, and bRemove defaults to true when it is
          // missing.
          return Variant(As<Terms>(o).Delete(a[0].ToString(), a[1].ToInt32(), a[2].ToBool()));
        }, {ByVal("ListID"), ByVal("TermType"), Optional("bRemove", Variant(true))}),
    };
    // The slot list also covers the inherited collection members, and each XML save property has a
    // get slot followed by a put slot.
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

// These registrars are namespace-scope constants, so each class is registered during static
// initialization by calling its type-info function, which builds that information.
const LibraryClassRegistrar dateDrivenTermRegistrar(&DateDrivenTermTypeInfo());
const LibraryClassRegistrar standardTermRegistrar(&StandardTermTypeInfo());
const CollectionRegistrar<Terms> termsRegistrar(TermsTypeInfo());

}  // namespace

}  // namespace brindlet

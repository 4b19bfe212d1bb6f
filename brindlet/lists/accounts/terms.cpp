/*
 * Terms is one collection over two record kinds, standard and date-driven terms. Kinds() maps a
 * TermsType code to its query request, return element and record factory. The bulk and name
 * queries pass the chosen target on to ListCollection, and loading from XML builds whichever
 * record the element calls for. The two Add methods each fill a fresh record of their own kind and
 * finish it as any list's Add does, and Delete sends the delete type of the given kind. The
 * late-bound type info binds each automation member to these methods and fixes the members' order.
 */
#include "brindlet/lists/accounts/terms.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/detail/record_access.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

using Args = std::vector<Variant>;

// Starts from the frame policy with the generic TermsQueryRq request; the kind-specific requests
// come from Kinds() instead.
ListPolicy MakePolicy() {
  // No ObjectType of its own: a commit of a record of any other list finds it is no
  // member instead of failing on its type.
  ListPolicy p = FramePolicy("Terms", "TermsQueryRq", qoListTerms, static_cast<qoEnumListObjectType>(0));
  p.addEmptiesErrors = true;
  return p;
}

Terms& Self(AutomationObject& o) { return As<Terms>(o); }

// A missing and an empty Variant both leave MaxReturned unset, so an Empty passed by a caller
// behaves as if it were omitted; any other value goes through ToInt32.
std::optional<int32_t> OptInt(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return std::nullopt;
  return v.ToInt32();
}

// The positions differ per method, so the caller passes them. GetAll and GetActive use 1 and 2,
// the name queries use 3 and 4, and GetByDateSpan uses 2 and 3. A missing path leaves sMDBPath at
// its default.
QueryArgs ArgsAt(Args& a, size_t maxReturned, size_t path) {
  QueryArgs q;
  q.MaxReturned = OptInt(a[maxReturned]);
  if (!a[path].IsMissing()) q.sMDBPath = a[path].ToString();
  return q;
}

// A missing TermsType falls back to qbTerms. Any other value is passed through unchecked here and
// is judged later by Kinds().Target or Kinds().Find.
int32_t KindArg(const Variant& v) { return v.IsMissing() ? qbTerms : v.ToInt32(); }

const ClassInfo& TermsTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    using S = TermsAddStandardArgs;
    using D = TermsAddDateDrivenArgs;
    // Each row names a late-bound argument, the field it fills and, where given, its default. Rows
    // with no default leave the optional unset, so AddStandard's value_or(0) or its default
    // Currency applies.
    static const AddArgTable<S> kAddStandard = {{"Name", &S::Name, Variant("")},
                                                {"IsActive", &S::IsActive, Variant(true)},
                                                {"DueDays", &S::DueDays},
                                                {"DiscountDays", &S::DiscountDays},
                                                {"DiscountPercent", &S::DiscountPercent}};
    // The rows give the late-bound argument order: here DayOfMonthDue comes second, before
    // IsActive, whereas AddStandard has IsActive second.
    static const AddArgTable<D> kAddDateDriven = {
        {"Name", &D::Name, Variant("")}, {"DayOfMonthDue", &D::DayOfMonthDue},
        {"IsActive", &D::IsActive, Variant(true)}, {"DiscountDayOfMonth", &D::DiscountDayOfMonth},
        {"DiscountPercent", &D::DiscountPercent}, {"DueNextMonthDays", &D::DueNextMonthDays}};
    // GetAll and GetActive share one body, and `all` chooses the method. Both take TermsType at 0,
    // MaxReturned at 1 and sMDBPath at 2.
    auto bulk = [](const char* name, bool all) {
      return MethodMember(name, [all](AutomationObject& o, Args& a) {
        int32_t kind = KindArg(a[0]);
        QueryArgs q = ArgsAt(a, 1, 2);
        return Variant(all ? Self(o).GetAll(kind, q) : Self(o).GetActive(kind, q));
      }, {Optional("TermsType", Variant(int32_t{qbTerms})), Optional("MaxReturned"), Optional("sMDBPath", Variant(""))});
    };
    std::vector<MemberInfo> own = {
        kAddStandard.Method("AddStandard", [](AutomationObject& o, const S& x) { return Self(o).AddStandard(x); }),
        kAddDateDriven.Method("AddDateDriven",
                              [](AutomationObject& o, const D& x) { return Self(o).AddDateDriven(x); }),
        bulk("GetAll", true),
        bulk("GetActive", false),
        MethodMember("GetByNameRange", [](AutomationObject& o, Args& a) {
          // FromName and ToName are required; the kind and query arguments follow at 2, 3 and 4.
          return Variant(Self(o).GetByNameRange(a[0].ToString(), a[1].ToString(), KindArg(a[2]), ArgsAt(a, 3, 4)));
        }, {Required("FromName"), Required("ToName"), Optional("TermsType", Variant(int32_t{qbTerms})),
            Optional("MaxReturned"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByNameMatch", [](AutomationObject& o, Args& a) {
          return Variant(Self(o).GetByNameMatch(a[0].ToString(), a[1].ToInt32(), KindArg(a[2]), ArgsAt(a, 3, 4)));
        }, {Required("MatchString"), Required("MatchType"), Optional("TermsType", Variant(int32_t{qbTerms})),
            Optional("MaxReturned"), Optional("sMDBPath", Variant(""))}),
        MethodMember("GetByDateSpan", [](AutomationObject& o, Args& a) {
          return Variant(Self(o).GetByDateSpan(a[0].ToDate(), a[1].ToDate(), ArgsAt(a, 2, 3)));
        }, {Required("FromDate"), Required("ToDate"), Optional("MaxReturned"), Optional("sMDBPath", Variant("")),
            Optional("TermsType")}),
        MethodMember("Delete", [](AutomationObject& o, Args& a) {
          // ListID and TermType are passed by value; bRemove is true when the caller leaves it
          // out.
          return Variant(Self(o).Delete(a[0].ToString(), a[1].ToInt32(), a[2].ToBool()));
        }, {ByVal("ListID"), ByVal("TermType"), Optional("bRemove", Variant(true))}),
    };
    // The spec list sets the order of the default interface, including the get and put entries of
    // both XMLSave properties; own supplies the members this file defines.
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

// Registers the class during static initialization, using the info built on the first call of
// TermsTypeInfo.
CollectionRegistrar<Terms> registrar(TermsTypeInfo());

}  // namespace

// Each full row gives a type code, a word, a query request, a return element, a record factory and
// an object type. The qbTerms row carries only a word and a request. The trailing triple holds the
// error source and the messages for a bad type and for an unknown term.
const KindTable& Terms::Kinds() {
  static const KindTable table(
      {{qbTerms, "Terms", "TermsQueryRq", {}},
       {qbStandardTerms, "StandardTerms", "StandardTermsQueryRq", "StandardTermsRet",
        [] { return Ref<ListRecord>(std::make_shared<StandardTerm>()); }, qoObjectTypeStandardTerms},
       {qbDateDrivenTerms, "DateDrivenTerms", "DateDrivenTermsQueryRq", "DateDrivenTermsRet",
        [] { return Ref<ListRecord>(std::make_shared<DateDrivenTerm>()); }, qoObjectTypeDateDrivenTerms}},
      {"Terms", "Bad type in GetByType", "Unknown Term"});
  return table;
}

const ListPolicy& Terms::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Terms::Terms() : ListCollection(Policy()) {}

const ClassInfo& Terms::GetClassInfo() const { return TermsTypeInfo(); }

// Delegates to Kinds(), which builds the record from the element, so a single collection can load
// both kinds.
Ref<qcListObject> Terms::RecordFromElement(const XmlNode& element, bool asNew) {
  return Kinds().RecordFromElement(element, asNew);
}

// Errors are cleared and the master is checked before the record is made, so a refused call leaves
// nothing behind. The day counts are stored as decimal text: a DiscountDays of 10 becomes "10",
// and a missing one becomes "0". A missing percent becomes a default Currency.
Ref<StandardTerm> Terms::AddStandard(const TermsAddStandardArgs& a) {
  Errors()->Clear();
  CheckMaster();
  auto term = std::make_shared<StandardTerm>();
  term->SetNameInternal(a.Name.value_or(""));
  detail::RecordAccess::SetIsActiveInternal(*term, a.IsActive.value_or(true));
  term->DiscountDays(std::to_string(a.DiscountDays.value_or(0)));
  term->DueDays(std::to_string(a.DueDays.value_or(0)));
  term->DiscountPercent(a.DiscountPercent.value_or(Currency()));
  FinishAdd(term);
  return term;
}

// Same order of steps as AddStandard, but the day fields here take integers, each 0 when missing.
Ref<DateDrivenTerm> Terms::AddDateDriven(const TermsAddDateDrivenArgs& a) {
  Errors()->Clear();
  CheckMaster();
  auto term = std::make_shared<DateDrivenTerm>();
  term->SetNameInternal(a.Name.value_or(""));
  detail::RecordAccess::SetIsActiveInternal(*term, a.IsActive.value_or(true));
  term->DayOfMonthDue(a.DayOfMonthDue.value_or(0));
  term->DiscountDayOfMonth(a.DiscountDayOfMonth.value_or(0));
  term->DiscountPercent(a.DiscountPercent.value_or(Currency()));
  term->DueNextMonthDays(a.DueNextMonthDays.value_or(0));
  FinishAdd(term);
  return term;
}

// activeStatus is 3 when called from GetAll and 1 when called from GetActive. Errors and the
// request builder are reset along with the members, so this query starts with no status left from
// an earlier request.
int32_t Terms::Bulk(int32_t activeStatus, int32_t TermsType, const QueryArgs& args) {
  // The members go before the kind is checked, as they do before any bulk query.
  Clear();
  Errors()->Clear();
  Builder().Clear();
  return Query(activeStatus, args, Kinds().Target(TermsType));
}

int32_t Terms::GetAll(int32_t TermsType, const QueryArgs& args) { return Bulk(3, TermsType, args); }
int32_t Terms::GetActive(int32_t TermsType, const QueryArgs& args) { return Bulk(1, TermsType, args); }

// The overloads without a kind query qbTerms, filling only MaxReturned and sMDBPath in QueryArgs.
int32_t Terms::GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Bulk(3, qbTerms, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}
int32_t Terms::GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Bulk(1, qbTerms, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

// Clears the errors here, then lets ListCollection run the query against the target of the chosen
// kind.
int32_t Terms::GetByNameRange(const std::string& FromName, const std::string& ToName, int32_t TermsType,
                              const QueryArgs& args) {
  Errors()->Clear();
  return ListCollection::GetByNameRange(FromName, ToName, args, Kinds().Target(TermsType));
}

int32_t Terms::GetByNameMatch(const std::string& MatchString, int32_t MatchType, int32_t TermsType,
                              const QueryArgs& args) {
  Errors()->Clear();
  return ListCollection::GetByNameMatch(MatchString, MatchType, args, Kinds().Target(TermsType));
}

// Takes no kind; the query runs on the collection's own policy, with no errors cleared here.
int32_t Terms::GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args) {
  return ListCollection::GetByDateSpan(FromDate, ToDate, args);
}

// Only a kind listed in Kinds() whose entry carries a nonzero delete type can be deleted. An
// unknown TermType, or one with delType 0, throws kErrInvalidTermsType before any request is made.
int32_t Terms::Delete(const std::string& ListID, int32_t TermType, bool bRemove) {
  const KindEntry* kind = Kinds().Find(TermType);
  if (!kind || kind->delType == 0) throw AutomationError(kErrInvalidTermsType, "Terms", "Invalid terms type specified");
  return DeleteAs(ListID, kind->delType, bRemove);
}

}  // namespace brindlet

/*
 * Holds the terms collection, which queries, adds and deletes both kinds of payment term. The kind
 * table maps each qbEnumTermsType value to its query, its return element, a record factory and an
 * object type. Every query that names a kind resolves it through this table, and a failed lookup
 * raises the table's error texts. New terms are filled field by field and then passed to
 * FinishAdd, which runs only after CheckMaster has accepted the collection.
 */
#include "brindlet/lists/terms/terms.h"
#include "brindlet/lists/terms/terms_type_info.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

// The collection passes object type 0 instead of a type of its own.
ListPolicy MakePolicy() {
  // No ObjectType of its own: a commit of a record of any other list finds it is no
  // member instead of failing on its type.
  ListPolicy p = FramePolicy("Terms", "TermsQueryRq", qoListTerms, static_cast<qoEnumListObjectType>(0));
  p.addEmptiesErrors = true;
  return p;
}

}  // namespace

// The first row covers both kinds for queries but has no return element or factory. The last three
// strings are the collection name and the texts raised for an unknown kind and for an unknown
// element.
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

Ref<qcListObject> Terms::RecordFromElement(const XmlNode& element, bool asNew) {
  return Kinds().RecordFromElement(element, asNew);
}

// Name and IsActive go straight into the field store. Day counts go through the text setters, so a
// missing count is stored as 0 through the same parse path as a given one. The errors are cleared
// and the master is checked before anything is built.
Ref<StandardTerm> Terms::AddStandard(const TermsAddStandardArgs& a) {
  Errors()->Clear();
  CheckMaster();
  auto term = std::make_shared<StandardTerm>();
  detail::StoreOf(*term).StoreText(kFieldName, a.Name.value_or(""));
  detail::StoreOf(*term).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  term->DiscountDays(std::to_string(a.DiscountDays.value_or(0)));
  term->DueDays(std::to_string(a.DueDays.value_or(0)));
  term->DiscountPercent(a.DiscountPercent.value_or(Currency()));
  FinishAdd(term);
  return term;
}

// Missing day values are stored as 0. When the due date is calculated, a due day of 0 is clamped
// to the 1st of the month, and a discount day of 0 means no discount.
Ref<DateDrivenTerm> Terms::AddDateDriven(const TermsAddDateDrivenArgs& a) {
  Errors()->Clear();
  CheckMaster();
  auto term = std::make_shared<DateDrivenTerm>();
  detail::StoreOf(*term).StoreText(kFieldName, a.Name.value_or(""));
  detail::StoreOf(*term).StoreBool(kFieldIsActive, a.IsActive.value_or(true));
  term->DayOfMonthDue(a.DayOfMonthDue.value_or(0));
  term->DiscountDayOfMonth(a.DiscountDayOfMonth.value_or(0));
  term->DiscountPercent(a.DiscountPercent.value_or(Currency()));
  term->DueNextMonthDays(a.DueNextMonthDays.value_or(0));
  FinishAdd(term);
  return term;
}

// activeStatus is 3 from GetAll and 1 from GetActive. An invalid TermsType still leaves the
// collection empty, because Target raises only after the members, errors and builder have been
// cleared.
int32_t Terms::Bulk(int32_t activeStatus, int32_t TermsType, const QueryArgs& args) {
  // The members go before the kind is checked, as they do before any bulk query.
  Clear();
  Errors()->Clear();
  Builder().Clear();
  return Query(activeStatus, args, Kinds().Target(TermsType));
}

int32_t Terms::GetAll(int32_t TermsType, const QueryArgs& args) { return Bulk(3, TermsType, args); }
int32_t Terms::GetActive(int32_t TermsType, const QueryArgs& args) { return Bulk(1, TermsType, args); }

// These qcList overloads always ask for both kinds and pass only MaxReturned and the path on to
// the query.
int32_t Terms::GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Bulk(3, qbTerms, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}
int32_t Terms::GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) {
  return Bulk(1, qbTerms, QueryArgs{MaxReturned, std::nullopt, std::nullopt, sMDBPath});
}

int32_t Terms::GetByNameRange(const std::string& FromName, const std::string& ToName, int32_t TermsType,
                              const QueryArgs& args) {
  // The errors are cleared before Target runs, so an invalid kind raises on a clean error list.
  Errors()->Clear();
  return ListCollection::GetByNameRange(FromName, ToName, args, Kinds().Target(TermsType));
}

int32_t Terms::GetByNameMatch(const std::string& MatchString, int32_t MatchType, int32_t TermsType,
                              const QueryArgs& args) {
  Errors()->Clear();
  return ListCollection::GetByNameMatch(MatchString, MatchType, args, Kinds().Target(TermsType));
}

int32_t Terms::GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args) {
  return ListCollection::GetByDateSpan(FromDate, ToDate, args);
}

// A kind that is unknown, or whose table row has no delete type, raises kErrInvalidTermsType
// instead of the table's "Bad type" text. Otherwise the row's delete type decides which kind is
// removed.
int32_t Terms::Delete(const std::string& ListID, int32_t TermType, bool bRemove) {
  const KindEntry* kind = Kinds().Find(TermType);
  if (!kind || kind->delType == 0) throw AutomationError(kErrInvalidTermsType, "Terms", "Invalid terms type specified");
  return DeleteAs(ListID, kind->delType, bRemove);
}

}  // namespace brindlet

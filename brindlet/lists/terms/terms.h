#pragma once
// Terms: the payment terms of both kinds side by side, keyed by name. Every record
// element decides by its name which kind of term it becomes; the caller names the kind
// of every query (qbEnumTermsType) and of every delete.

#include <optional>
#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/lists/terms/date_driven_term.h"
#include "brindlet/lists/terms/standard_term.h"

namespace brindlet {

struct TermsAddStandardArgs {
  std::optional<std::string> Name{};
  std::optional<bool> IsActive{};  // true when missing
  std::optional<int16_t> DueDays{}, DiscountDays{};
  std::optional<Currency> DiscountPercent{};
};

struct TermsAddDateDrivenArgs {
  std::optional<std::string> Name{};
  std::optional<int16_t> DayOfMonthDue{};
  std::optional<bool> IsActive{};  // true when missing
  std::optional<int16_t> DiscountDayOfMonth{};
  std::optional<Currency> DiscountPercent{};
  std::optional<int16_t> DueNextMonthDays{};
};

class Terms : public ListCollection {
 public:
  Terms();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // New terms (state New) under their names; only on the company's master collection.
  // Both kinds share one name space.
  Ref<StandardTerm> AddStandard(const TermsAddStandardArgs& args = {});
  Ref<DateDrivenTerm> AddDateDriven(const TermsAddDateDrivenArgs& args = {});

  // The kind of a query: qbTerms (both), qbStandardTerms or qbDateDrivenTerms; any other
  // value raises "Bad type in GetByType".
  int32_t GetAll(int32_t TermsType = qbTerms, const QueryArgs& args = {});
  int32_t GetActive(int32_t TermsType = qbTerms, const QueryArgs& args = {});
  int32_t GetByNameRange(const std::string& FromName, const std::string& ToName, int32_t TermsType = qbTerms,
                         const QueryArgs& args = {});
  int32_t GetByNameMatch(const std::string& MatchString, int32_t MatchType, int32_t TermsType = qbTerms,
                         const QueryArgs& args = {});
  // Always both kinds, exported to the table "Terms".
  int32_t GetByDateSpan(Date FromDate, Date ToDate, const QueryArgs& args = {});
  // The lookups find a term of either kind.
  using ListCollection::GetByFullName;
  using ListCollection::GetByListID;
  // TermType names the kind to delete: qbStandardTerms or qbDateDrivenTerms.
  int32_t Delete(const std::string& ListID, int32_t TermType, bool bRemove = true);
  using ListCollection::Commit;

  // qcList: the bulk queries take both kinds.
  int32_t GetAll(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) override;
  int32_t GetActive(std::optional<int32_t> MaxReturned, const std::string& sMDBPath) override;

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<StandardTerm>(); }
  // "StandardTermsRet" and "DateDrivenTermsRet" make their own kind; any other element
  // raises "Unknown Term".
  Ref<qcListObject> RecordFromElement(const XmlNode& element, bool asNew) override;
  bool OwnsElement(std::string_view element) const override { return Kinds().Owns(element); }

 private:
  static const KindTable& Kinds();
  int32_t Bulk(int32_t activeStatus, int32_t TermsType, const QueryArgs& args);
};

}  // namespace brindlet

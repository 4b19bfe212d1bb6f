#pragma once
// TimeTrackings: the time records of the company file, on the transaction collection engine.
// The package's time query has no lines, no paid status and no account: it filters by date
// and by the entity who did the work (TimeTrackingEntityFilter, full names only). Time records
// are deleted, never voided.

#include <optional>
#include <string>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/transactions/time/time_tracking.h"

namespace brindlet {

struct TimeTrackingsAddArgs {
  std::optional<int16_t> DurationHours{};
  std::optional<int16_t> DurationMinutes{};
  std::optional<std::string> Entity{};
  std::optional<Date> TxnDate{};
  std::optional<std::string> Customer{};
  std::optional<std::string> ServiceItem{};
  std::optional<Currency> Rate{};
  std::optional<std::string> Class{};
  std::optional<std::string> PayrollItemWage{};
  std::optional<std::string> Notes{};
  std::optional<bool> IsBillable{};
};

class TimeTrackings : public TxnCollectionOf<TimeTracking> {
 public:
  TimeTrackings();
  static const TxnPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // Every value goes through the record's setter; one that raises leaves the members as they were.
  // A zero or left-out TxnDate becomes today's, in `args` too.
  Ref<TimeTracking> Add(TimeTrackingsAddArgs& args);
  Ref<TimeTracking> Add(TimeTrackingsAddArgs&& args = {}) { return Add(args); }
  // The package's modified-date filter takes no macro: with UseModifiedDate the query is
  // refused here, recorded in Errors and answered by its number; nothing is sent.
  int32_t GetByDateMacro(int32_t DateMacro, bool UseModifiedDate = false, const TxnQueryArgs& args = {});
};

}  // namespace brindlet

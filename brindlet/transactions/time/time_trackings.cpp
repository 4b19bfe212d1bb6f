/*
 * Sets up the time record collection. Policy fixes, once, how the engine queries, builds and
 * validates time records; the constructor hands it to the collection base, and the registrar
 * registers the collection at static initialization. Add fills a new record through its setters,
 * and GetByDateMacro refuses modified-date macros before anything is sent.
 */
#include "brindlet/transactions/time/time_trackings.h"

#include "brindlet/core/clock.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/time/time_type_info.h"

namespace brindlet {

const TxnPolicy& TimeTrackings::Policy() {
  static const TxnPolicy policy = [] {
    TxnPolicy p;
    p.word = "TimeTracking";
    p.objectType = qoObjectTypeTimeTracking;
    p.queryRq = "TimeTrackingQueryRq";
    // Time records cannot be voided and carry no lines.
    p.voids = false;
    p.lineItems = false;
    p.entityFilter = "TimeTrackingEntityFilter";
    p.entityWithChildren = false;
    p.fullTableGetAll = true;
    p.validateEntry = FailedMemberEntry::Key;
    p.make = &NewTxnOf<TimeTracking>;
    return p;
  }();
  return policy;
}

TimeTrackings::TimeTrackings() : TxnCollectionOf(Policy()) {}

const ClassInfo& TimeTrackings::GetClassInfo() const { return TimeTrackingsTypeInfo(); }

Ref<TimeTracking> TimeTrackings::Add(TimeTrackingsAddArgs& a) {
  auto t = std::static_pointer_cast<TimeTracking>(NewForAdd());
  // A missing or zero date becomes today's and is written back into the caller's arguments before
  // the setter reads it.
  if (a.TxnDate.value_or(Date()).IsZero()) a.TxnDate = Today();
  t->Hours(a.DurationHours.value_or(0));
  t->Minutes(a.DurationMinutes.value_or(0));
  t->Entity(a.Entity.value_or(""));
  t->TxnDate(*a.TxnDate);
  t->Customer(a.Customer.value_or(""));
  t->ItemService(a.ServiceItem.value_or(""));
  t->Rate(a.Rate.value_or(Currency()));
  t->Class(a.Class.value_or(""));
  t->PayrollItemWage(a.PayrollItemWage.value_or(""));
  t->Notes(a.Notes.value_or(""));
  t->IsBillable(a.IsBillable.value_or(false));
  AppendAdded(t);
  return t;
}

int32_t TimeTrackings::GetByDateMacro(int32_t DateMacro, bool UseModifiedDate, const TxnQueryArgs& args) {
  if (!UseModifiedDate) return TxnCollection::GetByDateMacro(DateMacro, args);
  // Earlier errors are cleared so that Errors holds only this refusal.
  Errors()->Clear();
  Errors()->Add(kErrModifiedDateMacro, "GetByDateMacro", kMsgModifiedDateMacro);
  return kErrModifiedDateMacro;
}

namespace {
const CollectionRegistrar<TimeTrackings> registrar(TimeTrackingsTypeInfo());
}  // namespace

}  // namespace brindlet

/*
 * Defines the time record's transaction kind and its duration handling. MakeKind assembles the
 * field table, the write steps for an add request and for the full image, and a custom check; Kind
 * builds it once and every TimeTracking uses it. FromDom reads the duration as text and
 * ParseDuration splits it into hours and minutes. WriteDuration writes it back from those two
 * fields through DurationText. Each reference setter hands PutRef a static row that fixes the
 * field and the error for a name not found.
 */
#include "brindlet/transactions/time/time_tracking.h"

#include <cmath>
#include <limits>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/items/item_service.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/transactions/time/time_type_info.h"

namespace brindlet {
namespace {

using W = WriteForm;
using T = TimeTracking;

// Narrows a parsed part to 16 bits and raises the overflow rather than wrapping: 40000 minutes is
// refused, 32767 passes.
int16_t DurationPart(long long value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
    RaiseRuntimeError(rtOverflow);
  return static_cast<int16_t>(value);
}

// This is the kind's only rule. Zero hours with zero minutes is flagged on the hours field, and an
// entity with neither a full name nor an identifier is flagged as not found.
void CheckTime(detail::FieldView record) {
  const auto& t = record.As<TimeTracking>();
  if (t.Hours() == 0 && t.Minutes() == 0) AddFieldError(record, T::kHours, kErrNoDuration, kMsgNoDuration);
  // A record loaded from a saved file may name its entity by identifier only.
  const Ref<const qcListObjectRef> entity = record.RefField(T::kEntity);
  if (entity->FullName().empty() && entity->ListID().empty())
    AddFieldError(record, T::kEntity, kErrEntityNotFound, kMsgEntityNotFound);
}

// The duration goes out as the hours and minutes give it, in the element its text is read from.
void WriteDuration(detail::FieldView record, XMLBLDR& b, std::string_view tag) {
  // For example, 1 hour and 30 minutes go out as PT1H30M, and 0 and 45 as PT0H45M.
  b.CreateElement(tag,
                  DurationText(record.Int(T::kHours), record.Int(T::kMinutes)));
}

TxnKind MakeKind() {
  TxnKind k;
  k.objectType = qoObjectTypeTimeTracking;
  k.masterName = "TimeTrackings";
  TxnHeadFields(k);
  AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(BRINDLET_TIME_TRACKING_FIELDS));

  // The references name themselves by their identifier when they hold one.
  auto body = [](bool image) {
    std::vector<WriteStep> steps = {{kTxnDate, image ? W::Date : W::DateIfSet},
                                    {T::kEntity, W::RefOwn},
                                    {T::kCustomer, W::RefOwn},
                                    {T::kItemService, W::RefOwn},
                                    {T::kRate, W::Amount},
                                    {T::kDurationText, W::Custom, WriteDuration},
                                    {T::kClass, W::RefOwn},
                                    {T::kPayrollItemWage, W::RefOwn},
                                    {T::kNotes, W::Text},
                                    {T::kIsBillable, W::Bool}};
    // The add request writes the date only when it is set and never writes the billed flag; the
    // image always writes the date and adds IsBilled.
    if (image) steps.push_back({T::kIsBilled, W::Bool});
    return steps;
  };
  k.addBody = body(false);
  k.image = TxnHeadImage();
  const std::vector<WriteStep> image = body(true);
  k.image.insert(k.image.end(), image.begin(), image.end());
  k.image.push_back(TxnUserDataStep());

  k.rules = {{RuleKind::Custom, 0, 0, 0, {}, CheckTime}};
  k.modifyRefusal = "Modify not allowed";
  FinishTxnKind(k, "TimeTracking");
  k.unknownFieldText = "Unknown Field: ";
  return k;
}

}  // namespace

Duration ParseDuration(std::string_view text) {
  // The text needs the PT prefix and at least one part after it: PT alone and P1H are both type
  // mismatches.
  if (text.substr(0, 2) != "PT" || text.size() == 2) RaiseRuntimeError(rtTypeMismatch);
  text.remove_prefix(2);
  long long hours = 0, minutes = 0;
  double seconds = 0;
  const std::string_view units = "HMS";
  size_t next = 0;  // the units come in this order, each at most once
  while (!text.empty()) {
    size_t n = 0;
    if (text[0] == '-') ++n;
    const size_t digitsFrom = n;
    while (n < text.size() && ((text[n] >= '0' && text[n] <= '9') || text[n] == '.')) ++n;
    // A part with no digits is a type mismatch, and so are digits that run to the end with no unit
    // letter, as in PT30.
    if (n == digitsFrom || n == text.size()) RaiseRuntimeError(rtTypeMismatch);
    // Searching from next keeps the order H, M, S: in PT30M1H the M sets next to 2, so H is then
    // not found.
    const size_t unit = units.find(text[n], next);
    if (unit == std::string_view::npos) RaiseRuntimeError(rtTypeMismatch);
    const std::string number(text.substr(0, n));
    if (unit == 2) {
      seconds = std::strtod(number.c_str(), nullptr);
    } else {
      if (number.find('.') != std::string::npos) RaiseRuntimeError(rtTypeMismatch);
      errno = 0;
      const long long v = std::strtoll(number.c_str(), nullptr, 10);
      if (errno == ERANGE) RaiseRuntimeError(rtOverflow);
      (unit == 0 ? hours : minutes) = v;
    }
    next = unit + 1;
    text.remove_prefix(n + 1);
  }
  // Seconds round to the nearest minute, halves away from zero, and minutes are not carried into
  // hours: PT45M30S gives 0 hours 46 minutes, and PT90M gives 0 hours 90 minutes.
  minutes += std::llround(seconds / 60);
  return {DurationPart(hours), DurationPart(minutes)};
}

std::string DurationText(int32_t hours, int32_t minutes) {
  // Both parts are always written, so 2 hours gives PT2H0M, a form ParseDuration reads back.
  return "PT" + std::to_string(hours) + "H" + std::to_string(minutes) + "M";
}

const TxnKind& TimeTracking::Kind() {
  static const TxnKind kind = MakeKind();
  return kind;
}

TimeTracking::TimeTracking() : TxnRecord(Kind()) {}

const ClassInfo& TimeTracking::GetClassInfo() const { return TimeTrackingTypeInfo(); }

int32_t TimeTracking::FromDom(const XmlNode& node) {
  // The text is cleared before loading so that a node without the duration element leaves no
  // earlier text to parse.
  Store().StoreText(kDurationText, "");
  TxnRecord::FromDom(node);
  const std::string text = Text(kDurationText);
  // Hours and minutes change only when a duration was read; a malformed text raises from
  // ParseDuration.
  if (!text.empty()) {
    const Duration d = ParseDuration(text);
    Store().StoreInt(kHours, d.hours);
    Store().StoreInt(kMinutes, d.minutes);
  }
  return 0;
}

void TimeTracking::Entity(const std::string& name) {
  // The references' lookups: an empty name changes nothing, a name found nowhere is refused, so
  // that a time record is never filed without what it was given (a mistyped job would otherwise
  // leave billable time with no customer).
  static constexpr RefSetterRow row = FoundFirstRow(kEntity, kErrEntityNotFound, kMsgEntityNotFound);
  PutRef(row, name);
}

void TimeTracking::Customer(const std::string& name) {
  // Besides being found, the name must belong to a customer object; any other list object is
  // refused with the invalid customer error.
  static constexpr RefSetterRow row =
      FoundFirstRow(kCustomer, kErrInvalidCustomer, kMsgInvalidCustomer,
                    [](const qcListObject& o) { return dynamic_cast<const brindlet::Customer*>(&o) != nullptr; });
  PutRef(row, name);
}

void TimeTracking::ItemService(const std::string& name) {
  static constexpr RefSetterRow row =
      FoundFirstRow(kItemService, kErrInvalidItem, kMsgInvalidItem,
                    [](const qcListObject& o) { return dynamic_cast<const brindlet::ItemService*>(&o) != nullptr; });
  PutRef(row, name);
}

void TimeTracking::Class(const std::string& name) {
  static constexpr RefSetterRow row = FoundFirstRow(kClass, kErrClassNotFound, kMsgClassNotFound);
  PutRef(row, name);
}

void TimeTracking::PayrollItemWage(const std::string& name) {
  // The row is spelled out rather than built by FoundFirstRow, so an empty name clears the wage
  // item instead of leaving it.
  static const RefSetterRow row{.field = kPayrollItemWage,
                                .empty = EmptyName::Clears,
                                .notFound = kErrWageItemNotFound,
                                .notFoundText = kMsgWageItemNotFound};
  PutRef(row, name);
}

}  // namespace brindlet

#pragma once
// TimeTracking: time worked by an employee, vendor or other name, perhaps for a customer under a
// service item, with its duration in hours and minutes. It has no lines and raises no events;
// it can only be added, so every setter needs a New record. The duration travels as the
// package's duration text: the reader takes every form a time record can carry, the writer
// always writes "PTnHmM".

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/transactions/time/time_tracking_fields.def"

namespace brindlet {

// The hours and minutes of a duration text ("PT1H30M", "PT45M", "PT2H", "PT1H30M0S"); seconds
// round to the nearest minute. A text of another form raises the type mismatch (13), a part
// beyond 16 bits the overflow (6).
struct Duration {
  int16_t hours = 0;
  int16_t minutes = 0;
};
Duration ParseDuration(std::string_view text);
std::string DurationText(int32_t hours, int32_t minutes);

class TimeTracking : public TxnRecord {
 public:
  // The time record's own fields, after the head (time_tracking_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_TIME_TRACKING_FIELDS, kTxnHeadFields) };

  TimeTracking();
  static const TxnKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  int32_t FromDom(const XmlNode& node) override;

  // The references look their names up: an empty name changes nothing (the wage item's
  // clears it), a name found nowhere is refused naming the field and the name, and nothing
  // changes. A name that changes drops the identifier the record held (a record loaded from a
  // saved file sends the new name, not the old identifier).
  std::string Entity() const { return RefName(kEntity); }
  void Entity(const std::string& name);
  std::string Customer() const { return RefName(kCustomer); }
  void Customer(const std::string& name);
  std::string ItemService() const { return RefName(kItemService); }
  // Another kind of item than a service item is a type mismatch (13).
  void ItemService(const std::string& name);
  std::string Class() const { return RefName(kClass); }
  void Class(const std::string& name);
  std::string PayrollItemWage() const { return RefName(kPayrollItemWage); }
  void PayrollItemWage(const std::string& name);

  Currency Rate() const { return CurrencyValue(kRate); }
  void Rate(Currency value) { SetCurrency(kRate, value); }
  int16_t Hours() const { return static_cast<int16_t>(Int(kHours)); }
  void Hours(int16_t value) { SetInt(kHours, value); }
  int16_t Minutes() const { return static_cast<int16_t>(Int(kMinutes)); }
  void Minutes(int16_t value) { SetInt(kMinutes, value); }
  std::string Notes() const { return Text(kNotes); }
  void Notes(std::string value) { SetText(kNotes, std::move(value)); }
  bool IsBillable() const { return Bool(kIsBillable); }
  void IsBillable(bool value) { SetBool(kIsBillable, value); }
  bool IsBilled() const { return Bool(kIsBilled); }
};

}  // namespace brindlet

#pragma once
// DateDrivenTerm: payment terms due on a day of the month, with an optional discount up
// to another day of the month. Every number is given only while the term is new.

#include <cstdint>

#include "brindlet/core/qc_term.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/terms/date_driven_term_fields.def"

namespace brindlet {

// The due date of a date-driven term for a transaction of PostDate: this month's due day
// when PostDate lies more than dueNextMonthDays days before it, else next month's. A due
// day past the end of a month is that month's last day, one below 1 its first. Never
// before PostDate; no time of day. Bills and purchase orders use the same rule.
Date DateDrivenDueDate(Date PostDate, int dayOfMonthDue, int dueNextMonthDays);
// The last day of the discount: this month's discount day when PostDate is not after it,
// else next month's (a day past the end of a month is its last day). The zero date when
// the term has no discount day (0 or below).
Date DateDrivenDiscountDate(Date PostDate, int discountDayOfMonth);

class DateDrivenTerm : public ListRecord, public qcTerm {
 public:
  // The date-driven term's own fields, after the common ones (date_driven_term_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_DATE_DRIVEN_TERM_FIELDS, kCommonFieldCount) };

  DateDrivenTerm();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  int16_t DayOfMonthDue() const { return static_cast<int16_t>(Int(kDayOfMonthDue)); }
  void DayOfMonthDue(int16_t v) { SetInt(kDayOfMonthDue, v); }
  int16_t DueNextMonthDays() const { return static_cast<int16_t>(Int(kDueNextMonthDays)); }
  void DueNextMonthDays(int16_t v) { SetInt(kDueNextMonthDays, v); }
  int16_t DiscountDayOfMonth() const { return static_cast<int16_t>(Int(kDiscountDayOfMonth)); }
  void DiscountDayOfMonth(int16_t v) { SetInt(kDiscountDayOfMonth, v); }
  void DiscountPercent(Currency value) { SetCurrency(kDiscountPercent, value); }

  // qcTerm.
  bool IsDateDriven() const override { return true; }
  Date CalculateDueDate(Date PostDate) const override {
    return DateDrivenDueDate(PostDate, DayOfMonthDue(), DueNextMonthDays());
  }
  Date CalculateDiscountDate(Date PostDate) const override {
    return DateDrivenDiscountDate(PostDate, DiscountDayOfMonth());
  }
  Currency DiscountPercent() const override { return CurrencyValue(kDiscountPercent); }
};

}  // namespace brindlet

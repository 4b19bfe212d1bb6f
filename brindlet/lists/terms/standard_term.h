#pragma once
// StandardTerm: payment terms due a number of days after the date of a transaction, with
// an optional early-payment discount. Every number is given only while the term is new.

#include <string>

#include "brindlet/core/qc_term.h"
#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/terms/standard_term_fields.def"

namespace brindlet {

class StandardTerm : public ListRecord, public qcTerm {
 public:
  // The standard term's own fields, after the common ones (standard_term_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_STANDARD_TERM_FIELDS, kCommonFieldCount) };

  StandardTerm();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // The day counts read and take decimal text; a fraction rounds half to even.
  std::string DueDays() const { return std::to_string(Int(kDueDays)); }
  void DueDays(const std::string& value);
  std::string DiscountDays() const { return std::to_string(Int(kDiscountDays)); }
  void DiscountDays(const std::string& value);
  void DiscountPercent(Currency value) { SetCurrency(kDiscountPercent, value); }

  // qcTerm.
  bool IsDateDriven() const override { return false; }
  // The post date plus DueDays days, time of day kept.
  Date CalculateDueDate(Date PostDate) const override;
  // The post date plus DiscountDays days; the zero date when DiscountDays is 0.
  Date CalculateDiscountDate(Date PostDate) const override;
  Currency DiscountPercent() const override { return CurrencyValue(kDiscountPercent); }
};

}  // namespace brindlet

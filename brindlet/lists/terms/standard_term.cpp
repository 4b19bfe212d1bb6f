/*
 * Works out the due and discount dates of a standard term by adding day counts to the post date.
 * The day counts are held as integers but are read and written as text. The record kind is built
 * once and shared by every StandardTerm.
 */
#include "brindlet/lists/terms/standard_term.h"
#include "brindlet/lists/terms/terms_type_info.h"

#include "brindlet/engine/field_table.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
const RecordKind& StandardTerm::Kind() {
  static const RecordKind kind =
      TermKind("StandardTerms", qoObjectTypeStandardTerms, BRINDLET_FIELD_ROWS(BRINDLET_STANDARD_TERM_FIELDS));
  return kind;
}

StandardTerm::StandardTerm() : ListRecord(Kind()) {}

const ClassInfo& StandardTerm::GetClassInfo() const { return StandardTermTypeInfo(); }

// The text is parsed through Variant into an int16 before it is stored, so text that is not a
// number fails in that conversion rather than here.
void StandardTerm::DueDays(const std::string& value) { SetInt(kDueDays, Variant(value).ToInt16()); }
void StandardTerm::DiscountDays(const std::string& value) { SetInt(kDiscountDays, Variant(value).ToInt16()); }

// Adding whole days to the serial leaves its fractional part, which holds the time of day,
// unchanged.
Date StandardTerm::CalculateDueDate(Date PostDate) const { return Date(PostDate.Serial() + Int(kDueDays)); }

Date StandardTerm::CalculateDiscountDate(Date PostDate) const {
  // Only exactly zero means no discount. A negative count gives a date before PostDate.
  if (Int(kDiscountDays) == 0) return Date();
  return Date(PostDate.Serial() + Int(kDiscountDays));
}

}  // namespace brindlet

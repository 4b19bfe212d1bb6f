#pragma once
// qcTerm: both kinds of payment terms as invoices and estimates use them for their due
// and discount dates. A second base of the implementing term beside its list record
// interface.

#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

inline constexpr const char* kQcTermClsid = "{B644E7B8-3B15-4C8A-9D3A-06FE450192C0}";
inline constexpr const char* kQcTermIid = "{2F602DBE-E320-458F-BE01-17EB9A502A2F}";

class qcTerm {
 public:
  virtual ~qcTerm() = default;

  virtual bool IsDateDriven() const = 0;
  // The date by which a transaction of PostDate is due.
  virtual Date CalculateDueDate(Date PostDate) const = 0;
  // The last date the early-payment discount applies; the zero date for terms without one.
  virtual Date CalculateDiscountDate(Date PostDate) const = 0;
  // The early-payment discount in percent.
  virtual Currency DiscountPercent() const = 0;

  static const ClassInfo& TypeInfo();
};

}  // namespace brindlet

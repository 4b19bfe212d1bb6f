#pragma once
// qcItemTax: the sales tax item as the sales transactions use it to compute their tax.
// A second base of the implementing item beside its list record interface.

#include <string>

#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

inline constexpr const char* kQcItemTaxClsid = "{7781A82E-4FF1-4C09-A460-42B65F36FC8E}";
inline constexpr const char* kQcItemTaxIid = "{E36DA0BC-A931-44B4-B599-1ECA771E44E5}";

class qcItemTax {
 public:
  virtual ~qcItemTax() = default;

  // False for the single sales tax item.
  virtual bool IsGroup() const = 0;
  // Amount times TaxRate over 100, to four decimal places.
  virtual Currency CalculateTax(Currency Amount) const = 0;
  // True when TaxCode equals the tax item's name exactly.
  virtual bool ContainsTax(const std::string& TaxCode) const = 0;
  // The rate in percent.
  virtual Currency TaxRate() const = 0;

  static const ClassInfo& TypeInfo();
};

}  // namespace brindlet

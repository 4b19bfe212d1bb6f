/*
 * Publishes the qcItemTax interface to late-bound callers. IsGroup and TaxRate are properties;
 * CalculateTax and ContainsTax are methods whose one required argument is converted to Currency or
 * to text before the call. The interface is a second base of the tax item, so Self reaches it by a
 * cross cast.
 */
#include "brindlet/core/qc_item_tax.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

qcItemTax& Self(AutomationObject& o) {
  // The cast result is null when the object's class does not implement qcItemTax.
  auto* tax = dynamic_cast<qcItemTax*>(&o);
  // A null cast result is reported as rtTypeMismatch.
  if (!tax) RaiseRuntimeError(rtTypeMismatch);
  return *tax;
}

const ClassInfo& QcItemTaxClassInfo() {
  using Args = std::vector<Variant>;
  static const ClassInfo info = Finish(ClassInfo{
      "qcItemTax",
      kQcItemTaxClsid,
      kQcItemTaxIid,
      "",
      false,
      {
          GetMember("IsGroup", [](AutomationObject& o, Args&) -> Variant { return Self(o).IsGroup(); }),
          MethodMember(
              "CalculateTax",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).CalculateTax(a[0].ToCurrency()); },
              {Required("Amount")}),
          MethodMember(
              "ContainsTax",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).ContainsTax(a[0].ToString()); },
              {Required("TaxCode")}),
          GetMember("TaxRate", [](AutomationObject& o, Args&) -> Variant { return Self(o).TaxRate(); }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcItemTaxClassInfo());

}  // namespace

// Only the interface's four members are described here.
const ClassInfo& qcItemTax::TypeInfo() { return QcItemTaxClassInfo(); }

}  // namespace brindlet

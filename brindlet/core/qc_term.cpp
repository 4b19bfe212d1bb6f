/*
 * Publishes the payment-term interface to automation. Each member lambda casts the object to
 * qcTerm and forwards to its virtual method, with PostDate converted by ToDate.
 */
#include "brindlet/core/qc_term.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

// qcTerm is a separate base rather than an AutomationObject, so dynamic_cast crosses over to it;
// an object without that base raises rtTypeMismatch.
qcTerm& Self(AutomationObject& o) {
  auto* term = dynamic_cast<qcTerm*>(&o);
  if (!term) RaiseRuntimeError(rtTypeMismatch);
  return *term;
}

const ClassInfo& QcTermClassInfo() {
  using Args = std::vector<Variant>;
  static const ClassInfo info = Finish(ClassInfo{
      "qcTerm",
      kQcTermClsid,
      kQcTermIid,
      "",
      false,
      {
          GetMember("IsDateDriven", [](AutomationObject& o, Args&) -> Variant { return Self(o).IsDateDriven(); }),
          MethodMember(
              "CalculateDueDate",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).CalculateDueDate(a[0].ToDate()); },
              {Required("PostDate")}),
          MethodMember(
              "CalculateDiscountDate",
              [](AutomationObject& o, Args& a) -> Variant { return Self(o).CalculateDiscountDate(a[0].ToDate()); },
              {Required("PostDate")}),
          GetMember("DiscountPercent",
                    [](AutomationObject& o, Args&) -> Variant { return Self(o).DiscountPercent(); }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcTermClassInfo());

}  // namespace

// Only TypeInfo is defined here, because qcTerm has no GetClassInfo to override.
const ClassInfo& qcTerm::TypeInfo() { return QcTermClassInfo(); }

}  // namespace brindlet

/*
 * Derives a value's key and gives its late-bound table. The table exposes only Code, Description
 * and CollectionKey as read-only members; the XML tag and the setters stay internal, and no
 * creation function is given.
 */
#include "brindlet/core/qc_enum_value.h"

#include "brindlet/core/enum_lookup.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

// Built from the current description on each call: 'Cash Basis' gives 'CashBasis'.
std::string qcEnumValue::CollectionKey() const { return StripBlanks(description_); }

namespace {

const ClassInfo& QcEnumValueClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "qcEnumValue",
      kQcEnumValueClsid,
      kQcEnumValueIid,
      "",
      false,
      {
          GetMember("Code", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcEnumValue>(o).Code();
          }),
          GetMember("Description", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcEnumValue>(o).Description();
          }),
          GetMember("CollectionKey", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcEnumValue>(o).CollectionKey();
          }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcEnumValueClassInfo());

}  // namespace

const ClassInfo& qcEnumValue::GetClassInfo() const { return QcEnumValueClassInfo(); }

}  // namespace brindlet

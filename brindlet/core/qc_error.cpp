/*
 * Gives an error-list entry its late-bound table: five read-only members, with no setters and no
 * creation function, so late-bound code can read an entry but cannot set its fields.
 */
#include "brindlet/core/qc_error.h"

#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& QcErrorClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "qcError",
      kQcErrorClsid,
      kQcErrorIid,
      "",
      false,
      {
          GetMember("Key", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcError>(o).Key();
          }),
          GetMember("Number", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcError>(o).Number();
          }),
          GetMember("Field", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcError>(o).Field();
          }),
          GetMember("Description", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcError>(o).Description();
          }),
          MethodMember("CollectionKey", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<qcError>(o).CollectionKey();
          }),
      },
      nullptr});
  return info;
}

const LibraryClassRegistrar registrar(&QcErrorClassInfo());

}  // namespace

const ClassInfo& qcError::GetClassInfo() const { return QcErrorClassInfo(); }

}  // namespace brindlet

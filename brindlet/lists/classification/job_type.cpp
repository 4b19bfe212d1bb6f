/*
 * Gives JobType its family traits and builds its record kind from them. The constructor passes
 * that kind and the traits' newOnlySetters flag to ClassFamilyRecord.
 */
#include "brindlet/lists/classification/job_type.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
const ClassFamilyTraits& JobType::Traits() {
  static const ClassFamilyTraits traits{"JobType", qoObjectTypeJobType, qoListJobTypes, true};
  return traits;
}

const RecordKind& JobType::Kind() {
  static const RecordKind kind = MakeClassFamilyKind(Traits());
  return kind;
}

JobType::JobType() : ClassFamilyRecord(Kind(), Traits().newOnlySetters) {}

const ClassInfo& JobType::GetClassInfo() const { return JobTypeTypeInfo(); }

}  // namespace brindlet

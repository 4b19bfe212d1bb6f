#include "brindlet/lists/classification/job_type.h"

#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

const ClassInfo& JobTypeTypeInfo() {
  static const ClassInfo info = MakeClassFamilyInfo(JobType::Kind(), "JobType", kJobTypeClsid, kJobTypeIid, false);
  return info;
}

LibraryClassRegistrar registrar(&JobTypeTypeInfo());

}  // namespace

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

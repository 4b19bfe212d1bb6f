#include "brindlet/lists/classification/job_types.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("JobType", "JobTypeQueryRq", qoListJobTypes, qoObjectTypeJobType);
  // Each commit runs on a builder of its own, so it never raises a status a query left.
  p.freshCommitBuilder = true;
  p.linkChildren = true;
  return p;
}

}  // namespace

const ListPolicy& JobTypes::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

JobTypes::JobTypes() : ClassFamilyList(Policy()) {}

const ClassInfo& JobTypes::GetClassInfo() const { return JobTypesTypeInfo(); }

Ref<JobType> JobTypes::Add(const JobTypesAddArgs& args) {
  auto record = std::make_shared<JobType>();
  AddRecord(record, args);
  return record;
}

}  // namespace brindlet

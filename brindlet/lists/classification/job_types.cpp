#include "brindlet/lists/classification/job_types.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

Ref<AutomationObject> AddLateBound(AutomationObject& o, const ClassesAddArgs& args) {
  return As<JobTypes>(o).Add(args);
}

const ClassInfo& JobTypesTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "JobTypes";
    c.clsid = kJobTypesClsid;
    c.iid = kJobTypesIid;
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<JobTypes>()); };
    c.members = CollectionMembers(FrameCollectionSlots(), {ClassFamilyList::AddMember(AddLateBound)});
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&JobTypesTypeInfo());
MasterFactoryRegistrar master("JobTypes", [] { return Ref<AutomationObject>(std::make_shared<JobTypes>()); });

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

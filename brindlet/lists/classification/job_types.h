#pragma once
// JobTypes: the package's job types, a hierarchical list: a record may sit below a parent of the
// same list, and every parent holds references to the records directly below it.

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/job_type.h"

namespace brindlet {

class JobTypes : public ClassFamilyList {
 public:
  BRINDLET_LIST_MEMBERS(JobType)
  JobTypes();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new JobType below ParentFullName (top level when empty); only on the company's master.
  Ref<JobType> Add(const JobTypesAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<JobType>(); }
};

}  // namespace brindlet

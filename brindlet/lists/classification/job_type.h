#pragma once
// JobType: a job's type, a record of the hierarchical classification family (class_record.h).

#include "brindlet/lists/classification/class_record.h"

namespace brindlet {

class JobType : public ClassFamilyRecord {
 public:
  JobType();
  static const RecordKind& Kind();
  static const ClassFamilyTraits& Traits();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet

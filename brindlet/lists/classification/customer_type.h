#pragma once
// CustomerType: a customer's type, a record of the hierarchical classification family (class_record.h).

#include "brindlet/lists/classification/class_record.h"

namespace brindlet {

class CustomerType : public ClassFamilyRecord {
 public:
  CustomerType();
  static const RecordKind& Kind();
  static const ClassFamilyTraits& Traits();
  const ClassInfo& GetClassInfo() const override;
};

}  // namespace brindlet

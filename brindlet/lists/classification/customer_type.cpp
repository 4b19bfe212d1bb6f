/*
 * Gives CustomerType its family traits and builds its record kind from them. The constructor
 * passes that kind and the traits' newOnlySetters flag to ClassFamilyRecord.
 */
#include "brindlet/lists/classification/customer_type.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
const ClassFamilyTraits& CustomerType::Traits() {
  static const ClassFamilyTraits traits{"CustomerType", qoObjectTypeCustomerType, qoListCustomerTypes, false};
  return traits;
}

const RecordKind& CustomerType::Kind() {
  // Built once from Traits() on first use, so the kind and the traits always agree.
  static const RecordKind kind = MakeClassFamilyKind(Traits());
  return kind;
}

CustomerType::CustomerType() : ClassFamilyRecord(Kind(), Traits().newOnlySetters) {}

const ClassInfo& CustomerType::GetClassInfo() const { return CustomerTypeTypeInfo(); }

}  // namespace brindlet

#include "brindlet/lists/classification/customer_type.h"

#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

const ClassInfo& CustomerTypeTypeInfo() {
  static const ClassInfo info = MakeClassFamilyInfo(CustomerType::Kind(), "CustomerType", kCustomerTypeClsid, kCustomerTypeIid, false);
  return info;
}

LibraryClassRegistrar registrar(&CustomerTypeTypeInfo());

}  // namespace

const ClassFamilyTraits& CustomerType::Traits() {
  static const ClassFamilyTraits traits{"CustomerType", qoObjectTypeCustomerType, qoListCustomerTypes, false};
  return traits;
}

const RecordKind& CustomerType::Kind() {
  static const RecordKind kind = MakeClassFamilyKind(Traits());
  return kind;
}

CustomerType::CustomerType() : ClassFamilyRecord(Kind(), Traits().newOnlySetters) {}

const ClassInfo& CustomerType::GetClassInfo() const { return CustomerTypeTypeInfo(); }

}  // namespace brindlet

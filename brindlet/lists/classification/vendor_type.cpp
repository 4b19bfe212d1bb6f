#include "brindlet/lists/classification/vendor_type.h"

#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {
namespace {

const ClassInfo& VendorTypeTypeInfo() {
  static const ClassInfo info = MakeClassFamilyInfo(VendorType::Kind(), "VendorType", kVendorTypeClsid, kVendorTypeIid, false);
  return info;
}

LibraryClassRegistrar registrar(&VendorTypeTypeInfo());

}  // namespace

const ClassFamilyTraits& VendorType::Traits() {
  static const ClassFamilyTraits traits{"VendorType", qoObjectTypeVendorType, qoListVendorTypes, true};
  return traits;
}

const RecordKind& VendorType::Kind() {
  static const RecordKind kind = MakeClassFamilyKind(Traits());
  return kind;
}

VendorType::VendorType() : ClassFamilyRecord(Kind(), Traits().newOnlySetters) {}

const ClassInfo& VendorType::GetClassInfo() const { return VendorTypeTypeInfo(); }

}  // namespace brindlet

/*
 * Gives VendorType its class-family traits and the record kind built from them, each made once on
 * first use. The constructor hands that kind, together with the traits' new-only-setters flag, to
 * ClassFamilyRecord.
 */
#include "brindlet/lists/classification/vendor_type.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/frame/type_ids.h"

namespace brindlet {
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

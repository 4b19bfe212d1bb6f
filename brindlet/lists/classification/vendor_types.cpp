#include "brindlet/lists/classification/vendor_types.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("VendorType", "VendorTypeQueryRq", qoListVendorTypes, qoObjectTypeVendorType);
  // Each commit runs on a builder of its own, so it never raises a status a query left.
  p.freshCommitBuilder = true;
  p.linkChildren = true;
  p.refusal = RefusalReading::AfterMarker;
  return p;
}

}  // namespace

const ListPolicy& VendorTypes::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

VendorTypes::VendorTypes() : ClassFamilyList(Policy()) {}

const ClassInfo& VendorTypes::GetClassInfo() const { return VendorTypesTypeInfo(); }

Ref<VendorType> VendorTypes::Add(const VendorTypesAddArgs& args) {
  auto record = std::make_shared<VendorType>();
  AddRecord(record, args);
  return record;
}

}  // namespace brindlet

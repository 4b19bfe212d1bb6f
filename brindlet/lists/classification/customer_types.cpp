#include "brindlet/lists/classification/customer_types.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("CustomerType", "CustomerTypeQueryRq", qoListCustomerTypes, qoObjectTypeCustomerType);
  // Each commit runs on a builder of its own, so it never raises a status a query left.
  p.freshCommitBuilder = true;
  p.linkChildren = true;
  return p;
}

}  // namespace

const ListPolicy& CustomerTypes::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

CustomerTypes::CustomerTypes() : ClassFamilyList(Policy()) {}

const ClassInfo& CustomerTypes::GetClassInfo() const { return CustomerTypesTypeInfo(); }

Ref<CustomerType> CustomerTypes::Add(const CustomerTypesAddArgs& args) {
  auto record = std::make_shared<CustomerType>();
  AddRecord(record, args);
  return record;
}

}  // namespace brindlet

#include "brindlet/lists/classification/customer_types.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

Ref<AutomationObject> AddLateBound(AutomationObject& o, const ClassesAddArgs& args) {
  return As<CustomerTypes>(o).Add(args);
}

const ClassInfo& CustomerTypesTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "CustomerTypes";
    c.clsid = kCustomerTypesClsid;
    c.iid = kCustomerTypesIid;
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<CustomerTypes>()); };
    c.members = CollectionMembers(FrameCollectionSlots(), {ClassFamilyList::AddMember(AddLateBound)});
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&CustomerTypesTypeInfo());
MasterFactoryRegistrar master("CustomerTypes", [] { return Ref<AutomationObject>(std::make_shared<CustomerTypes>()); });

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

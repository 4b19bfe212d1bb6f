#include "brindlet/lists/classification/classes.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("Class", "ClassQueryRq", qoListClasses, qoObjectTypeClass);
  // Each commit runs on a builder of its own, so it never raises a status a query left.
  p.freshCommitBuilder = true;
  p.linkChildren = true;
  return p;
}

}  // namespace

const ListPolicy& Classes::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

Classes::Classes() : ClassFamilyList(Policy()) {}

const ClassInfo& Classes::GetClassInfo() const { return ClassesTypeInfo(); }

Ref<Class> Classes::Add(const ClassesAddArgs& args) {
  auto record = std::make_shared<Class>();
  AddRecord(record, args);
  return record;
}

}  // namespace brindlet

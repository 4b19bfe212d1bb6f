/*
 * Builds the late-bound type info of the ShipMethods collection, registers it both as a library
 * class and as a master factory, and implements Add. Add makes a ShipMethod, checks that this
 * instance is the master, sets the record's name and active flag from the arguments, and hands the
 * record to FinishAdd.
 */
#include "brindlet/lists/accounts/ship_methods.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& ShipMethodsTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "ShipMethods";
    c.clsid = kShipMethodsClsid;
    c.iid = kShipMethodsIid;
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<ShipMethods>()); };
    // The late-bound Add reads its two arguments by position. A missing one stays unset in the
    // args, so Add's own value_or defaults apply; these match the declared defaults "" and true.
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      ShipMethodsAddArgs x;
      if (!a[0].IsMissing()) x.Name = a[0].ToString();
      if (!a[1].IsMissing()) x.IsActive = a[1].ToBool();
      return Variant(Ref<AutomationObject>(As<ShipMethods>(o).Add(x)));
    }, {Optional("Name", Variant("")), Optional("IsActive", Variant(true))});
    c.members = CollectionMembers(FrameCollectionSlots(), {add});
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&ShipMethodsTypeInfo());
MasterFactoryRegistrar master("ShipMethods", [] { return Ref<AutomationObject>(std::make_shared<ShipMethods>()); });

}  // namespace

const ListPolicy& ShipMethods::Policy() {
  static const ListPolicy policy = FramePolicy("ShipMethod", "ShipMethodQueryRq", qoListShipMethods, qoObjectTypeShipMethod);
  return policy;
}

ShipMethods::ShipMethods() : ListCollection(Policy()) {}

const ClassInfo& ShipMethods::GetClassInfo() const { return ShipMethodsTypeInfo(); }

Ref<ShipMethod> ShipMethods::Add(const ShipMethodsAddArgs& args) {
  auto record = std::make_shared<ShipMethod>();
  // The master check comes before any field is set, so a refused call never reaches FinishAdd.
  CheckMaster();
  record->Name(args.Name.value_or(""));
  record->IsActive(args.IsActive.value_or(true));
  FinishAdd(record);
  return record;
}

}  // namespace brindlet

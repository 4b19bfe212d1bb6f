#include "brindlet/lists/classification/vendor_types.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

Ref<AutomationObject> AddLateBound(AutomationObject& o, const ClassesAddArgs& args) {
  return As<VendorTypes>(o).Add(args);
}

const ClassInfo& VendorTypesTypeInfo() {
  static const ClassInfo info = [] {
    ClassInfo c;
    c.name = "VendorTypes";
    c.clsid = kVendorTypesClsid;
    c.iid = kVendorTypesIid;
    c.aliasIids = {"{93DF7181-4E6B-4C8D-8113-B4635F08EB41}", "{311DEC28-9EEA-43AD-AB7D-EE5A460F9B3D}"};
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<VendorTypes>()); };
    c.members = CollectionMembers(FrameCollectionSlots(), {ClassFamilyList::AddMember(AddLateBound)});
    FixDispIds(c, {{"Add", 0x60030018}, {"Errors", 0x68030002}, {"ItemExists", 0x68030001}, {"Count", 0x68030000},
                   {"Remove", 0x60030019}, {"Clear", 0x6003001A}, {"GetAll", 0x6003001D}, {"GetActive", 0x6003001E},
                   {"GetByFullName", 0x6003001F}, {"GetByListID", 0x60030020}, {"GetByNameRange", 0x60030021},
                   {"GetByNameMatch", 0x60030022}, {"Commit", 0x60030024}, {"Validate", 0x60030029},
                   {"SaveToXml", 0x6003002A}, {"LoadFromXml", 0x6003002B}, {"GetByDateSpan", 0x60030043},
                   {"Delete", 0x6003005B}, {"XMLSaveStart", 0x68030045}, {"XMLSaveEnd", 0x68030044}});
    return Finish(std::move(c));
  }();
  return info;
}

CollectionRegistrar<VendorTypes> registrar(VendorTypesTypeInfo());

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("VendorType", "VendorTypeQueryRq", qoListVendorTypes, qoObjectTypeVendorType);
  // Each commit runs on a builder of its own, so it never raises a status a query left.
  p.freshCommitBuilder = true;
  p.linkChildren = true;
  p.refusal = RefusalReading::Decoded;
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

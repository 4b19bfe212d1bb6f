#pragma once
// VendorTypes: the package's vendor types, a hierarchical list: a record may sit below a parent of the
// same list, and every parent holds references to the records directly below it.

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/vendor_type.h"

namespace brindlet {

inline constexpr const char* kVendorTypesClsid = "{8B93175C-FB22-4672-9679-B8FFC32AA7BA}";
inline constexpr const char* kVendorTypesIid = "{93DFE6D2-4678-465B-A451-04799BEBF3CA}";

class VendorTypes : public ClassFamilyList {
 public:
  BRINDLET_LIST_MEMBERS(VendorType)
  VendorTypes();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new VendorType below ParentFullName (top level when empty); only on the company's master.
  Ref<VendorType> Add(const VendorTypesAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<VendorType>(); }
};

}  // namespace brindlet

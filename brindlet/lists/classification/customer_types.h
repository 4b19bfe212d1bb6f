#pragma once
// CustomerTypes: the package's customer types, a hierarchical list: a record may sit below a parent of the
// same list, and every parent holds references to the records directly below it.

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/customer_type.h"

namespace brindlet {

class CustomerTypes : public ClassFamilyList {
 public:
  BRINDLET_LIST_MEMBERS(CustomerType)
  CustomerTypes();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new CustomerType below ParentFullName (top level when empty); only on the company's master.
  Ref<CustomerType> Add(const CustomerTypesAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<CustomerType>(); }
};

}  // namespace brindlet

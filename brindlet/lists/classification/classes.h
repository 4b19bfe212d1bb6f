#pragma once
// Classes: the package's classes, a hierarchical list: a record may sit below a parent of the
// same list, and every parent holds references to the records directly below it.

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/class_record.h"

namespace brindlet {

class Classes : public ClassFamilyList {
 public:
  BRINDLET_LIST_MEMBERS(Class)
  Classes();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new Class below ParentFullName (top level when empty); only on the company's master.
  Ref<Class> Add(const ClassesAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<Class>(); }
};

}  // namespace brindlet

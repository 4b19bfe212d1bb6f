#pragma once
// PayrollItemWages: the package's payroll wage items, a read-only list. It queries, looks
// up, validates, saves and loads; it has no Add and no Delete, and its Commit refuses any
// New member and never sends a request.

#include <string>

#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/payroll_item_wage.h"

namespace brindlet {

class PayrollItemWages : public ClassificationList {
 public:
  BRINDLET_LIST_MEMBERS(PayrollItemWage)
  PayrollItemWages();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  int32_t Delete(const std::string& ListID, bool bRemove = true) = delete;

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<PayrollItemWage>(); }
};

}  // namespace brindlet

#include "brindlet/lists/classification/payroll_item_wages.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& PayrollItemWagesTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    return CollectionClassInfo<PayrollItemWages>("PayrollItemWages", kPayrollItemWagesClsid, kPayrollItemWagesIid,
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method}, {"GetByFullName", I::Method},
         {"GetByListID", I::Method}, {"GetByNameRange", I::Method}, {"GetByNameMatch", I::Method},
         {"Commit", I::Method}, {"SaveToXml", I::Method}, {"LoadFromXml", I::Method}, {"Validate", I::Method},
         {"GetByDateSpan", I::Method}, {"XMLSaveStart"}, {"XMLSaveStart", I::Put}, {"XMLSaveEnd"},
         {"XMLSaveEnd", I::Put}});
  }();
  return info;
}

CollectionRegistrar<PayrollItemWages> registrar(PayrollItemWagesTypeInfo());

ListPolicy MakePolicy() {
  ListPolicy p =
      FramePolicy("PayrollItemWage", "PayrollItemWageQueryRq", qoListPayrollItemWages, qoObjectTypePayrollItemWage);
  p.newRefused = true;
  p.newRefusal = "InsertAddRq not allowed";
  p.dirtyRefusal = "InsertModRq not allowed";
  p.imageCountsAsRequest = false;  // the list writes no request, whatever it writes
  return p;
}

}  // namespace

const ListPolicy& PayrollItemWages::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

PayrollItemWages::PayrollItemWages() : ClassificationList(Policy()) {}

const ClassInfo& PayrollItemWages::GetClassInfo() const { return PayrollItemWagesTypeInfo(); }

}  // namespace brindlet

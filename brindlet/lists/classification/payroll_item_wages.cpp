/*
 * Builds the policy of the read-only wage item list from the shared frame policy and caches it.
 * The constructor hands that policy to ClassificationList. The policy turns every write path into
 * a refusal.
 */
#include "brindlet/lists/classification/payroll_item_wages.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p =
      FramePolicy("PayrollItemWage", "PayrollItemWageQueryRq", qoListPayrollItemWages, qoObjectTypePayrollItemWage);
  // Any member in the New state is refused when the list is committed.
  p.newRefused = true;
  p.newRefusal = "InsertAddRq not allowed";
  // A changed member is refused with this text instead of being modified.
  p.dirtyRefusal = "InsertModRq not allowed";
  // Writing the saved image therefore does not count as a request.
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

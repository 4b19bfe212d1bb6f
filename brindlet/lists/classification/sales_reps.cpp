/*
 * Builds the sales-rep list's policy once and adds reps. It also widens the lookup by name in two
 * steps. Among loaded members, a rep matches by its key first and then by its initials, compared
 * through SameText. When nothing loaded matches, FoundElsewhere loads a separate list of every
 * rep, searches it by entity name and adds any hit to this collection.
 */
#include "brindlet/lists/classification/sales_reps.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/detail/add_args.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/platform/automation/case_fold.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("SalesRep", "SalesRepQueryRq", qoListSalesRep, qoObjectTypeSalesRep);
  p.refusal = RefusalReading::AfterMarker;
  return p;
}

}  // namespace

const ListPolicy& SalesReps::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

SalesReps::SalesReps() : ClassificationList(Policy()) {}

const ClassInfo& SalesReps::GetClassInfo() const { return SalesRepsTypeInfo(); }

Ref<SalesRep> SalesReps::Add(const SalesRepsAddArgs& args) {
  auto record = std::make_shared<SalesRep>();
  Errors()->Clear();
  CheckMaster();
  record->Initial(args.Initial.value_or(""));
  // The active flag goes straight into the field store rather than through a setter, defaulting to
  // true when the argument is missing.
  detail::StoreOf(*record).StoreBool(kFieldIsActive, args.IsActive.value_or(true));
  record->Entity(args.EntityFullName.value_or(""));
  FinishAdd(record);
  return record;
}

Ref<qcListObject> SalesReps::MemberNamed(const std::string& name) const {
  // Initials are tried only after the base lookup misses, so a match on the key wins over a match
  // on initials.
  if (Ref<qcListObject> member = ClassificationList::MemberNamed(name)) return member;
  for (const auto& member : MemberList()) {
    auto rep = std::static_pointer_cast<SalesRep>(member);
    if (SameText(rep->Initial(), name)) return rep;
  }
  return nullptr;
}

Ref<qcListObject> SalesReps::FoundElsewhere(const std::string& name) {
  // A separate collection is filled, so this collection's members stay as they are. Each miss that
  // reaches this point sends the query again.
  SalesReps all;
  all.GetAll();
  // Under its entity's name: initials the package would have found.
  Ref<qcListObject> rep = all.ClassificationList::MemberNamed(name);
  // Not found under any entity name either: the miss stands and nothing is added.
  if (!rep) return nullptr;
  AddToCollection(rep);
  return rep;
}

}  // namespace brindlet

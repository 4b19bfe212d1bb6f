#include "brindlet/lists/classification/customer_messages.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

ListPolicy MakePolicy() {
  ListPolicy p = FramePolicy("CustomerMsg", "CustomerMsgQueryRq", qoListCustomerMessages, qoObjectTypeCustomerMessage);
  // A message whose text changed after it became a member is no longer held under its
  // full name; Delete removes the very member its lookup found.
  p.deleteRemovesFound = true;
  return p;
}

}  // namespace

const ListPolicy& CustomerMessages::Policy() {
  static const ListPolicy policy = MakePolicy();
  return policy;
}

CustomerMessages::CustomerMessages() : ClassificationList(Policy()) {}

const ClassInfo& CustomerMessages::GetClassInfo() const { return CustomerMessagesTypeInfo(); }

Ref<CustomerMessage> CustomerMessages::Add(const CustomerMessagesAddArgs& args) {
  auto record = std::make_shared<CustomerMessage>();
  Errors()->Clear();
  CheckMaster();
  record->Name(args.Name.value_or(""));
  detail::StoreOf(*record).StoreBool(kFieldIsActive, args.IsActive.value_or(true));
  FinishAdd(record);
  return record;
}

}  // namespace brindlet

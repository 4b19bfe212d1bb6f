#include "brindlet/lists/classification/customer_messages.h"

#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/accounts/frame_policy.h"
#include "brindlet/lists/accounts/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

const ClassInfo& CustomerMessagesTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "CustomerMessages";
    c.clsid = kCustomerMessagesClsid;
    c.iid = kCustomerMessagesIid;
    c.creatable = true;
    c.create = [] { return Ref<AutomationObject>(std::make_shared<CustomerMessages>()); };
    MemberInfo add = MethodMember("Add", [](AutomationObject& o, std::vector<Variant>& a) {
      CustomerMessagesAddArgs x;
      if (!a[0].IsMissing()) x.Name = a[0].ToString();
      if (!a[1].IsMissing()) x.IsActive = a[1].ToBool();
      return Variant(Ref<AutomationObject>(As<CustomerMessages>(o).Add(x)));
    }, {Optional("Name", Variant("")), Optional("IsActive", Variant(true))});
    c.members = CollectionMembers(
        {{"Errors"}, {"ItemExists"}, {"Item", I::Method}, {"Count"}, {"NewEnum"}, {"Remove", I::Method},
         {"Clear", I::Method}, {"Add", I::Method}, {"GetAll", I::Method}, {"GetActive", I::Method},
         {"GetByFullName", I::Method}, {"GetByListID", I::Method}, {"GetByNameRange", I::Method},
         {"GetByNameMatch", I::Method}, {"Commit", I::Method}, {"SaveToXml", I::Method}, {"LoadFromXml", I::Method},
         {"Validate", I::Method}, {"GetByDateSpan", I::Method}, {"Delete", I::Method}, {"XMLSaveStart"},
         {"XMLSaveStart", I::Put}, {"XMLSaveEnd"}, {"XMLSaveEnd", I::Put}},
        {add});
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&CustomerMessagesTypeInfo());
MasterFactoryRegistrar master("CustomerMessages",
                              [] { return Ref<AutomationObject>(std::make_shared<CustomerMessages>()); });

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
  record->SetIsActiveInternal(args.IsActive.value_or(true));
  FinishAdd(record);
  return record;
}

}  // namespace brindlet

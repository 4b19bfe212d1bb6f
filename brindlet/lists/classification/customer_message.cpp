#include "brindlet/lists/classification/customer_message.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {
namespace {

using W = WriteForm;

RecordKind MakeKind() {
  RecordKind k;
  k.className = "CustomerMessage";
  k.errorWord = "CustomerMessage";
  k.objectType = qoObjectTypeCustomerMessage;
  k.ownListType = qoListCustomerMessages;
  k.fields = CommonFields();
  k.fields[kFieldName].set = SetRule::Free;
  k.elements = FrameElements();
  k.addBody = {
      {kFieldName, "Name", W::TextIfSet},
      {kFieldIsActive, "IsActive", W::Bool},
  };
  k.image = ListImageHead();
  k.image.push_back({kFieldUserData, "UserData", W::UserData});
  k.rules = {FrameNameRule(kMsgMessageTooLong, 101, kErrMessageTooLong)};
  k.modifyRefusal = "Modify not allowed";
  k.Finish();
  return k;
}

const ClassInfo& CustomerMessageTypeInfo() {
  static const ClassInfo info = [] {
    using I = InvokeKind;
    ClassInfo c;
    c.name = "CustomerMessage";
    c.clsid = kCustomerMessageClsid;
    c.iid = kCustomerMessageIid;
    c.creatable = false;
    c.members = RecordMembers(CustomerMessage::Kind(),
                              {{"ObjectState"}, {"ListID"}, {"Name", I::Put}, {"Name"}, {"CollectionKey"}, {"Errors"},
                               {"UserData", I::Put}, {"UserData"}, {"IsActive"}, {"TimeCreated"}, {"TimeModified"},
                               {"FullName"}, {"Validate", I::Method}});
    for (auto& m : c.members)
      if (m.name == "Name") m.dispId = kDispIdValue;
    return Finish(std::move(c));
  }();
  return info;
}

LibraryClassRegistrar registrar(&CustomerMessageTypeInfo());

}  // namespace

const RecordKind& CustomerMessage::Kind() {
  static const RecordKind kind = MakeKind();
  return kind;
}

CustomerMessage::CustomerMessage() : ListRecord(Kind()) {}

const ClassInfo& CustomerMessage::GetClassInfo() const { return CustomerMessageTypeInfo(); }

}  // namespace brindlet

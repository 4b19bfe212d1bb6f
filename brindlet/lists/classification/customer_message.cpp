/*
 * Describes the customer message record once, lazily, and shares that description with every
 * CustomerMessage: its fields, its elements, the add body, its saved image and its name rule.
 */
#include "brindlet/lists/classification/customer_message.h"
#include "brindlet/lists/classification/classification_type_info.h"

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/frame/frame_policy.h"
#include "brindlet/lists/frame/type_ids.h"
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
  // The Free set rule lets the header's Name setter store a text in any state without marking the
  // record changed.
  k.fields[kFieldName].set = SetRule::Free;
  k.elements = FrameElements();
  // An add request carries the name only when it is set, and always carries IsActive.
  k.addBody = {
      {kFieldName, W::TextIfSet},
      {kFieldIsActive, W::Bool},
  };
  k.image = ListImageHead();
  k.image.push_back({kFieldUserData, W::UserData});
  k.rules = {FrameNameRule(kMsgMessageTooLong, 101, kErrMessageTooLong)};
  k.modifyRefusal = "Modify not allowed";
  k.Finish();
  return k;
}

}  // namespace

const RecordKind& CustomerMessage::Kind() {
  // The function-local static is built on the first call, once even across threads, and every
  // record shares it.
  static const RecordKind kind = MakeKind();
  return kind;
}

CustomerMessage::CustomerMessage() : ListRecord(Kind()) {}

const ClassInfo& CustomerMessage::GetClassInfo() const { return CustomerMessageTypeInfo(); }

}  // namespace brindlet

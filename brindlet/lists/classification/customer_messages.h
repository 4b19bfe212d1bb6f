#pragma once
// CustomerMessages: the package's list of customer messages. Its requests, saved files and
// export table use the record word "CustomerMsg".

#include <optional>
#include <string>

#include "brindlet/lists/methods/name_only_list.h"
#include "brindlet/lists/classification/classification_list.h"
#include "brindlet/lists/classification/customer_message.h"

namespace brindlet {

// Name is the text; "" when missing. IsActive is True when missing.
using CustomerMessagesAddArgs = NameOnlyAddArgs;

class CustomerMessages : public ClassificationList {
 public:
  BRINDLET_LIST_MEMBERS(CustomerMessage)
  CustomerMessages();
  static const ListPolicy& Policy();
  const ClassInfo& GetClassInfo() const override;

  // A new message under its text. Empties Errors first, also when it then refuses an
  // instance that is not the company's master.
  Ref<CustomerMessage> Add(const CustomerMessagesAddArgs& args = {});

 protected:
  Ref<ListRecord> NewObject() const override { return MakeRecord<CustomerMessage>(); }
};

}  // namespace brindlet

#pragma once
// CustomerMessage: one of the short texts a sales transaction can print for its customer.
// The text is the record's name and key; a collection holds a message under the text it
// had when it became a member, so a later change of the text stays local.

#include <string>

#include "brindlet/engine/list_record.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

class CustomerMessage : public ListRecord {
 public:
  CustomerMessage();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // Stores the text in any state without marking the record changed: the package never
  // modifies a message, so a new text on a message it holds never reaches it.
  void Name(std::string text) { SetText(kFieldName, std::move(text)); }
  using ListRecord::Name;
};

}  // namespace brindlet

#pragma once
// ToDo: one note of the to-do list: a text, an active flag, a done flag and an optional
// reminder date. A note has no unique name: its key is a text its collection gives it when
// it loads the note, and its full name is a Name the package may send, normally none.

#include <string>

#include "brindlet/engine/field_enum.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/lists/classification/to_do_fields.def"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

class ToDo : public ListRecord {
 public:
  // The note's own fields, after the common ones (to_do_fields.def).
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(BRINDLET_TO_DO_FIELDS, kCommonFieldCount) };

  ToDo();
  static const RecordKind& Kind();
  const ClassInfo& GetClassInfo() const override;

  // The default member reads the notes; the full name is the Name element as read.
  std::string Name() const override { return Notes(); }
  std::string FullName() const override { return Text(kFieldName); }
  std::string CollectionKey() const override { return key_; }

  // New-only: "Field cannot be modified" once the note is not New.
  std::string Notes() const { return Text(kNotes); }
  void Notes(std::string v) { SetText(kNotes, std::move(v)); }
  bool IsDone() const { return Bool(kIsDone); }
  void IsDone(bool v) { SetBool(kIsDone, v); }
  Date ReminderDate() const { return DateValue(kReminderDate); }
  void ReminderDate(Date v) { SetDate(kReminderDate, v); }

 protected:
  std::string_view FullNameView(std::string& scratch) const override { return TextView(kFieldName, scratch); }
  std::string_view CollectionKeyView(std::string&) const override { return key_; }

 private:
  friend struct detail::ListAccess;
  // The key the owning collection gives a note it loads (through detail::ListAccess); nothing
  // else changes.
  void SetCollectionKeyInternal(std::string key) { key_ = std::move(key); }

  std::string key_;
};

}  // namespace brindlet

#pragma once
// The list object of a record's line-list field: the sub-records (lines) in the order they
// were read or added, without keys, reached by 1-based position or by enumeration. A
// class of lines (group lines, transaction lines) derives from it and adds its own Add
// and type information; the record engine appends parsed lines and writes them in order.

#include <cstddef>
#include <cstdint>

#include "brindlet/core/session_mark.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/positional_collection.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class FieldRecord;

class RecordList : public AutomationObject {
 public:
  int32_t Count() const { return lines_.Count(); }
  // The line at that position; a key or a position outside 1..Count fails as the keyed
  // collection does for a missing member.
  Ref<AutomationObject> Item(const Variant& vntIndexKey) const;
  bool ItemExists(const Variant& vntIndexKey) const;
  void Remove(const Variant& vntIndexKey) { lines_.Remove(vntIndexKey); }
  Ref<AutomationObject> NewEnum() const;

  // Appends without key; returns the new Count.
  int32_t AddLine(Ref<AutomationObject> line);
  void ClearLines() { lines_.Clear(); }
  void ReserveLines(size_t n) { lines_.Reserve(n); }
  // The field record of the line at that 1-based position.
  FieldRecord& LineAt(int32_t position) const;
  const PositionalCollection<Ref<AutomationObject>>& Lines() const { return lines_; }
  // The session of the record holding the list, which the lines it makes take.
  const SessionMark& Session() const { return session_; }
  void Session(const SessionMark& session) { session_ = session; }

 private:
  PositionalCollection<Ref<AutomationObject>> lines_;
  SessionMark session_ = SessionMark::Current();
};

}  // namespace brindlet

/*
 * Implements the list's lookups over its positional collection of lines. Item and ItemExists defer
 * to that collection, NewEnum enumerates a snapshot of it, and LineAt narrows a line to its field
 * record.
 */
#include "brindlet/engine/record_list.h"

#include "brindlet/engine/field_record.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/enumerator.h"

namespace brindlet {

Ref<AutomationObject> RecordList::Item(const Variant& vntIndexKey) const {
  // The const_cast lets this const Item reach the collection's non-const Item.
  return const_cast<PositionalCollection<Ref<AutomationObject>>&>(lines_).Item(vntIndexKey);
}

bool RecordList::ItemExists(const Variant& vntIndexKey) const {
  try {
    return lines_.Exists(vntIndexKey);
  } catch (const AutomationError&) {
    // A key that the collection rejects with an automation error counts as absent instead of
    // raising.
    return false;
  }
}

Ref<AutomationObject> RecordList::NewEnum() const { return Enumerator::Of(lines_.Snapshot()); }

int32_t RecordList::AddLine(Ref<AutomationObject> line) {
  lines_.Add(std::move(line));
  return lines_.Count();
}

FieldRecord& RecordList::LineAt(int32_t position) const {
  FieldRecord* line = AsFieldRecord(*lines_.At(position));
  if (!line) RaiseRuntimeError(rtTypeMismatch);
  return *line;
}

}  // namespace brindlet

/*
 * Looks up a list's kind entries by code or by record element with a linear scan in table order,
 * so the first entry matching a duplicate code or element wins. ForQuery and RecordFromElement
 * turn a miss into the object error worded by the table's Words; RecordFromElement makes the
 * record, has it read the element, and only then marks it New when asked.
 */
#include "brindlet/engine/kind_table.h"

#include <string>

#include "brindlet/core/object_error.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

KindTable::KindTable(std::vector<KindEntry> entries, Words words) : entries_(std::move(entries)), words_(words) {}

const KindEntry* KindTable::Find(int32_t code) const {
  for (const KindEntry& e : entries_)
    if (e.code == code) return &e;
  return nullptr;
}

const KindEntry& KindTable::ForQuery(int32_t code) const {
  const KindEntry* e = Find(code);
  if (!e) RaiseObjectError(std::string(words_.object), std::string(words_.badCode));
  return *e;
}

bool KindTable::Owns(std::string_view element) const {
  // An entry with an empty element stands for every kind, so it never matches an element here or
  // in RecordFromElement.
  for (const KindEntry& e : entries_)
    if (!e.element.empty() && e.element == element) return true;
  return false;
}

Ref<ListRecord> KindTable::RecordFromElement(const XmlNode& element, bool asNew) const {
  std::string_view name = element.BaseName();
  for (const KindEntry& e : entries_) {
    if (e.element.empty() || e.element != name) continue;
    Ref<ListRecord> record = e.make();
    record->FromDom(element);
    if (asNew) detail::StoreOf(*record).SetState(qoObjectStateNew);
    return record;
  }
  RaiseObjectError(std::string(words_.object), std::string(words_.unknownElement));
}

}  // namespace brindlet

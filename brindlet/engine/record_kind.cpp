/*
 * Turns a record kind described as data into the engine's tables. Finish first gives every
 * untagged write step the element its field is read from. It then builds the reader's lookups:
 * element index by name, name keys, and a probed hash table by name word. It also builds the
 * record layout and a read slot that is new on each call. LayoutOf places each field in the text,
 * word or object area and adds the hidden slots of references, addresses and parents. The
 * remaining helpers count characters and word the Errors entries.
 */
#include "brindlet/engine/record_kind.h"

#include <atomic>
#include <bit>
#include <stdexcept>

#include "brindlet/core/address.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/store/kind_tables.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/detail/xml_walk.h"

namespace brindlet {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é" is 0xC3 0xA9, only 0xC3
// counts, so its length is 1.
size_t CharCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void AddFieldError(detail::FieldView record, uint16_t field, int32_t number, std::string message) {
  record.Errors()->Add(number, std::string(record.FieldName(field)), message);
}

std::string LinePath(std::string_view list, int32_t position, std::string_view field) {
  std::string path = std::string(list) + "(" + std::to_string(position) + ")";
  if (!field.empty()) path.append(".").append(field);
  return path;
}

// A linear search for the first field of that name; an unknown name raises rtInvalidCall, naming
// the kind's class.
uint16_t RecordKind::FieldIndex(std::string_view name) const {
  for (uint16_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) return i;
  throw AutomationError(rtInvalidCall, std::string(className), "No field " + std::string(name));
}

FieldArea AreaOf(FieldType type) {
  switch (type) {
    case FieldType::Text:
      return FieldArea::Text;
    case FieldType::Ref:
    case FieldType::Address:
    case FieldType::Block:
    case FieldType::Lines:
      return FieldArea::Object;
    default:
      return FieldArea::Word;
  }
}

// Slots number in field order within each area: fields Text, Currency, Ref, Text take text 0, word
// 0, object 0 and text 1.
FieldLayout LayoutOf(const RecordKind& kind) {
  const std::vector<FieldDef>& fields = kind.fields;
  FieldLayout l;
  l.fieldCount = fields.size();
  for (const FieldDef& f : fields) {
    FieldArea area = AreaOf(f.type);
    l.area.push_back(area);
    if (f.type == FieldType::Block || f.type == FieldType::Lines) l.objectsInRoom = true;
    l.read.push_back({f.type, f.flags, f.aux});
    uint16_t& count = area == FieldArea::Text ? l.texts : area == FieldArea::Word ? l.words : l.objects;
    l.slot.push_back(count++);
  }
  // Hidden text slots follow every plain field's slot, so a Ref's pair (texts 2 and 3 in the
  // example above) never shifts a plain slot.
  l.refTexts.assign(fields.size(), 0);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type != FieldType::Ref) continue;
    l.refTexts[i] = l.texts;
    l.texts += 2;
  }
  l.addressTexts.assign(fields.size(), 0);
  l.addressStates.assign(fields.size(), 0);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type != FieldType::Address) continue;
    l.addressTexts[i] = l.texts;
    l.texts += Address::kLines;
    // Each address also takes one word, for its state.
    l.addressStates[i] = l.words++;
    l.addressFields.push_back(static_cast<uint16_t>(i));
  }
  // A hierarchical kind's two parent texts and sublevel word come after every address's slots.
  if (kind.hierarchical) {
    l.parentTexts = l.texts;
    l.texts += 2;
    l.sublevelWord = l.words++;
  }
  for (uint16_t i = 0; i < fields.size(); ++i)
    if (fields[i].type == FieldType::Lines) l.lineFields.push_back(i);
  return l;
}

namespace detail {

// A kind never finished reads through one shared empty table set rather than a null pointer.
const KindTables& KindTables::Of(const RecordKind& kind) {
  static const KindTables kUnfinished;
  return kind.tables ? *kind.tables : kUnfinished;
}

}  // namespace detail

void RecordKind::NameSteps(std::vector<WriteStep>& steps) const {
  for (WriteStep& step : steps) {
    // A block's or a line's elements are named by its sub-record, and what a Custom step of a
    // pseudo field writes (the lines of a slot, say) by the record's class.
    if (step.form == WriteForm::SubRecords || step.form == WriteForm::SubRecordsImage) continue;
    if (step.form == WriteForm::Custom && step.field >= kFirstPseudoField) continue;
    const ElementDef* plain = nullptr;
    const ElementDef* flagged = nullptr;
    for (const ElementDef& e : elements) {
      if (e.field != step.field) continue;
      // An element counts as the flagged one only when reading it sets the choice flag true; for
      // each role, the first matching element wins.
      const bool setsChoice = step.choice != kNoField && e.flag == step.choice && e.flagValue;
      const ElementDef*& found = setsChoice ? flagged : plain;
      if (!found) found = &e;
    }
    if (step.tag.empty() && plain) step.tag = plain->element;
    if (step.choice != kNoField && step.choiceTag.empty() && flagged) step.choiceTag = flagged->element;
    // A step still without its tag, or a choice without its flag's element, raises logic_error; a
    // pseudo field is named by its number.
    if (step.tag.empty() || (step.choice != kNoField && step.choiceTag.empty())) {
      const std::string field = step.field < fields.size() ? std::string(fields[step.field].name)
                                                           : "pseudo field " + std::to_string(step.field);
      throw std::logic_error(std::string(className) + ": a write step of " + field +
                             " finds no element of it in the kind's element list");
    }
  }
}

RecordKind& RecordKind::Finish() {
  NameSteps(addBody);
  NameSteps(modifyBody);
  NameSteps(image);
  auto t = std::make_shared<detail::KindTables>();
  t->elementIndex.reserve(elements.size());
  // emplace keeps the first index of a repeated name and marks the kind's elements as not unique.
  for (uint16_t i = 0; i < elements.size(); ++i)
    if (!t->elementIndex.emplace(elements[i].element, i).second) t->elementsUnique = false;
  for (const ElementDef& e : elements) {
    const auto at = static_cast<uint32_t>(t->elementKeys.size());
    t->elementKeyOf.push_back({at, static_cast<uint32_t>(AppendNameKey(t->elementKeys, e.element))});
  }
  // Power-of-two size of at least 2n+2 keeps the table under half full, so probing always ends: 5
  // elements give bit_ceil(12) = 16 slots, masked by 15.
  t->elementByWord.assign(std::bit_ceil(elements.size() * 2 + 2), kNoField);
  for (uint16_t i = 0; i < elements.size(); ++i) {
    size_t slot = NameWordSlot(t->elementKeys[t->elementKeyOf[i].at], t->elementByWord.size() - 1);
    while (t->elementByWord[slot] != kNoField) slot = (slot + 1) & (t->elementByWord.size() - 1);
    t->elementByWord[slot] = i;
  }
  // A kind changed and finished again reads as a new kind: what was learnt of it no longer holds.
  static std::atomic<uint32_t> lastSlot{0};
  // The counter is shared by every kind, so a kind finished twice gets a different slot each time.
  t->readSlot = ++lastSlot;
  t->layout = LayoutOf(*this);
  // Copies taken before this keep sharing the old tables; only this kind sees the new ones.
  tables = std::move(t);
  return *this;
}

}  // namespace brindlet

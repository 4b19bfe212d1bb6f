// The record engine's reader: the only part of it that sees the parser's nodes.
#include "brindlet/engine/store/field_store_inline.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "brindlet/core/address.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/store/read_hints.h"
#include "brindlet/engine/value_read_error.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/detail/xml_walk.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

bool ReadBoolText(std::string_view text) {
  // The package writes "true"/"false"; the conversion ignores letter case.
  if (text.size() == 4 && (text[0] == 't' || text[0] == 'T')) return true;
  if (text.size() == 5 && (text[0] == 'f' || text[0] == 'F')) return false;
  return Variant(std::string(text)).ToBool();
}

}  // namespace

namespace detail {

void FieldStore::ReadSubRecord(const ElementDef& def, pugi::xml_node_struct* raw, const XmlNode& record) {
  const FieldDef& f = kind_->fields[def.field];
  // The element found in the kind's table names the alternative: no need to read the name
  // from the node again.
  const SubRecordDef* sub = &f.subs.at(0);
  for (const SubRecordDef& s : f.subs)
    if (s.element == def.element) sub = &s;
  RecordList* lines = nullptr;
  if (f.type == FieldType::Lines) {
    lines = &static_cast<RecordList&>(*LineList(def.field));  // held by its slot
    if (lines->Count() == 0) lines->ReserveLines(RunOfSameName(Pugi(raw)));
  }
  Ref<AutomationObject> made = sub->make();
  FieldRecord& r = sub->record ? sub->record(*made) : *AsFieldRecord(*made);
  r.Session(owner_->Session());
  if (f.type == FieldType::Block)
    ObjectSlot(def.field) = made;  // the element decides the alternative, whatever was live before
  const XmlNode child(raw, record.Tree());
  if (sub->read)
    sub->read(FieldWriter(StoreOf(r)), child);
  else
    r.FromDom(child);
  // A line joins only once it was read whole: a line that fails to parse is not added.
  if (lines) lines->AddLine(std::move(made));
}

void FieldStore::ReadElement(const ElementDef& def, pugi::xml_node_struct* raw, const XmlNode& record) try {
  if (def.field >= kFirstPseudoField) {
    owner_->ReadPseudoField(def.field, XmlNode(raw, record.Tree()));
    return;
  }
  // The field's place follows from its type in the layout, so the values go straight there.
  const FieldLayout::Read f = Layout().read[def.field];
  const uint16_t slot = Layout().slot[def.field];
  std::string scratch;
  // The element's text: most elements hold one piece, read straight from the parser's node.
  auto text = [&]() -> std::string_view {
    std::string_view t;
    if (OnePieceText(raw, t)) return t;
    return XmlNode(raw, record.Tree()).TextView(scratch);
  };
  switch (f.type) {
    case FieldType::Text:
      PutText(slot, text());
      break;
    case FieldType::Currency:
      Word(slot) = static_cast<uint64_t>(
          (f.flags & kPlainCurrency ? PlainTextToCurrency(text()) : XmlToCurrency(text())).Raw());
      break;
    case FieldType::Date:
      Word(slot) = std::bit_cast<uint64_t>(XmlToDate(text()).Serial());
      break;
    case FieldType::Boolean: {
      std::string_view t = text();
      if (t.empty() && (f.flags & kEmptyKeepsValue)) break;
      Word(slot) = ReadBoolText(t);
      break;
    }
    case FieldType::Int16:
      Word(slot) = static_cast<uint64_t>(int64_t{XmlToInt16(text())});
      break;
    case FieldType::Int32:
      Word(slot) = static_cast<uint64_t>(int64_t{XmlToInt32(text())});
      break;
    case FieldType::Double:
      Word(slot) = std::bit_cast<uint64_t>(Variant(std::string(text())).ToDouble());
      break;
    case FieldType::Enum: {
      std::string_view t = text();
      if (t.empty() && (f.flags & kEmptyKeepsValue)) break;
      int16_t code = 0;
      if (f.flags & kUnknownCodeReadsZero) {
        try {
          code = EnumCodeOf(t, static_cast<qoEnumerationType>(f.aux));
        } catch (const AutomationError&) {
        }
      } else {
        code = EnumCodeOf(t, static_cast<qoEnumerationType>(f.aux));
      }
      Word(slot) = static_cast<uint64_t>(int64_t{code});
      break;
    }
    case FieldType::Ref:
      if (!HeldObject(slot)) {
        // Kept as texts until the reference object is asked for (MakeHeldObject).
        ReadRefTexts(Layout().refTexts[def.field], raw, record);
      } else {
        RefField(def.field)->FromDom(XmlNode(raw, record.Tree()));
      }
      break;
    case FieldType::Address:
      if (!HeldObject(slot)) {
        // Kept as texts until the address object is asked for (MakeHeldObject).
        struct Lines {
          FieldStore* store;
          uint16_t first;
        } lines{this, Layout().addressTexts[def.field]};
        Address::ReadLines(raw, record.Tree(), &lines, [](void* context, size_t line, std::string_view t) {
          auto* to = static_cast<Lines*>(context);
          to->store->PutText(static_cast<uint16_t>(to->first + line), t);
        });
        Word(Layout().addressStates[def.field]) = qoObjectStateClean;
      } else {
        AddressField(def.field)->FromDom(XmlNode(raw, record.Tree()));
      }
      break;
    case FieldType::Block:
    case FieldType::Lines:
      ReadSubRecord(def, raw, record);
      break;
  }
  if (def.flag != kNoField) StoreBool(def.flag, def.flagValue);
} catch (const ValueReadError& e) {
  // Met in a line or a block this element holds: its path goes through this element.
  throw e.Within(def.element);
} catch (const AutomationError& e) {
  // Every value of every field type is converted under this one element, which is where a
  // conversion that fails was met; the error says so rather than leave the caller a bare
  // "Type mismatch". A code text its table lacks is refused by the table's lookup, which names
  // the text but not where it stood.
  const bool readsCode = def.field < kFirstPseudoField && kind_->fields[def.field].type == FieldType::Enum;
  if (!ValueReadError::IsConversion(e) && !readsCode) throw;
  throw ValueReadError(e, def.element);
}

bool FieldStore::FollowersHinted(const KindTables& tables) const {
  return tables.elementsUnique && tables.elementKeyOf.size() == kind_->elements.size();
}

// Whether element i of the kind is the one named `name` (as written, terminated); compared a
// word at a time where the text has room to read the name so.
inline bool FieldStore::IsElement(const KindTables& t, size_t i, const char* name, std::string_view text) const {
  const KindTables::ElementKey key = t.elementKeyOf[i];
  return KeyFits(name, key.words, text) ? SameNameKey(name, &t.elementKeys[key.at], key.words)
                                        : XmlNode::SameName(name, kind_->elements[i].element);
}

int32_t FieldStore::ElementOf(const KindTables& t, const char* name, int32_t previous, ReadHints& hints,
                              std::string_view text) const {
  const auto& elements = kind_->elements;
  auto is = [&](size_t i) { return IsElement(t, i, name, text); };
  // A kind whose names are unique tries the other of the two elements that last followed the
  // previous one (records of two shapes, with and without an element, often come in turn; the
  // reader tried the later itself); then the element whose name starts with the same word, or
  // (where the text has no room to read a word) as an element left out only skips a few places
  // ahead in the list, the next few after it; and looks the name up (without a prefix) only
  // when it is none of them.
  const bool unique = FollowersHinted(t);
  uint16_t* hint = unique ? &hints.nextElement[2 * static_cast<size_t>(previous + 1)] : nullptr;
  if (hint) {
    if (hint[1] != hint[0] && hint[1] < elements.size() && is(hint[1])) {
      std::swap(hint[0], hint[1]);
      return hint[0];
    }
  }
  int32_t found = -1;
  if (unique && KeyFits(name, 1, text) && t.elementByWord.size() > elements.size()) {
    // Found by its first word; a name none of whose keys starts so is looked up below.
    const uint64_t word = FirstNameWord(name);
    const size_t mask = t.elementByWord.size() - 1;
    for (size_t slot = NameWordSlot(word, mask); t.elementByWord[slot] != kNoField; slot = (slot + 1) & mask) {
      const uint16_t i = t.elementByWord[slot];
      if (t.elementKeys[t.elementKeyOf[i].at] == word && is(i)) {
        found = i;
        break;
      }
    }
  } else {
    const size_t last = unique ? std::min(elements.size(), static_cast<size_t>(previous + 6)) : 0;
    for (size_t i = static_cast<size_t>(previous + 1); i < last && found < 0; ++i)
      if (is(i)) found = static_cast<int32_t>(i);
  }
  if (found < 0) {
    std::string_view local(name);
    if (size_t colon = local.find(':'); colon != std::string_view::npos) local.remove_prefix(colon + 1);
    auto it = t.elementIndex.find(local);
    if (it == t.elementIndex.end()) return -1;
    found = it->second;
  }
  if (hint) {
    hint[1] = hint[0];
    hint[0] = static_cast<uint16_t>(found);
  }
  return found;
}

void FieldStore::Read(const XmlNode& node) {
  const KindTables& tables = KindTables::Of(*kind_);
  // The element holds every line: lines held from before (an add answered with the
  // record) would otherwise stand twice.
  // (Lines fields are always held in object slots; a record without any leaves its slots unmade.)
  for (uint16_t field : Layout().lineFields)
    if (AutomationObject* list = HeldObject(Layout().slot[field])) static_cast<RecordList&>(*list).ClearLines();
  // Room for a record's usual texts at once, rather than growing the buffer step by step.
  ReadHints& hints = ReadHints::Of(*kind_);
  if (textSize_ == 0) ReserveText(hints.textRoom ? hints.textRoom : static_cast<size_t>(Layout().texts) * 8);
  // The elements by the parser's nodes: a text the element holds in itself is no element,
  // and no other child but an element is read.
  const std::string_view text = ParsedText(node.Tree());
  // The element that followed the previous one last time nearly always follows it again: it is
  // tried here, and only a miss takes the search (ElementOf).
  const size_t count = kind_->elements.size();
  const bool hinted = FollowersHinted(tables);
  int32_t previous = -1;
  for (XmlNodeHandle child = node.Raw() ? raw::FirstChild(node.Raw()) : nullptr; child; child = raw::NextSibling(child)) {
    if (raw::Type(child) != pugi::node_element) continue;
    const char* name = raw::Name(child);
    const uint16_t guess = hinted ? hints.nextElement[2 * static_cast<size_t>(previous + 1)] : kNoField;
    previous = guess < count && IsElement(tables, guess, name, text) ? guess
                                                                     : ElementOf(tables, name, previous, hints, text);
    if (previous < 0)
      RaiseObjectError(std::string(kind_->errorWord),
                       std::string(kind_->unknownFieldText) + std::string(XmlNode(child, node.Tree()).BaseName()));
    ReadElement(kind_->elements[previous], child, node);
  }
  if (textSize_ > hints.textRoom)
    hints.textRoom = static_cast<uint32_t>(std::min<size_t>(textSize_ + textSize_ / 8, UINT32_MAX));
  if (kind_->readLeavesState) return;
  SetAddressStates(qoObjectStateClean);
  SetState(qoObjectStateClean);
}
void FieldStore::ReadRefTexts(uint16_t first, pugi::xml_node_struct* element, const XmlNode& record) {
  qcListObjectRef::ElementTexts texts;
  qcListObjectRef::ReadElementTexts(element, record.Tree(), texts);
  if (texts.hasListID) PutText(first, texts.listID);
  if (texts.hasFullName) PutText(first + 1, texts.fullName);
}

bool FieldStore::ReadHeldParent(const XmlNode& element) {
  if (Layout().parentTexts == kNoField) return false;
  ReadRefTexts(Layout().parentTexts, element.Raw(), element);
  return true;
}

}  // namespace detail
}  // namespace brindlet

#pragma once
// What Finish works out of a kind's description for the engine alone: where each field's value
// sits in a record of the kind (FieldLayout), and the reader's lookup tables of the kind's
// elements. Nothing outside the engine reads them, so they stay out of record_kind.h, which
// every kind's table reaches: a change here rebuilds the engine, not the kinds.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brindlet/engine/record_kind.h"

namespace brindlet {

// Where a record keeps a field's value: each field sits in one array of the record chosen
// by its type, so that reading or storing a field is one index, and a record holds no
// room for the kinds of value a field never takes.
enum class FieldArea : uint8_t {
  Text,    // Text
  Word,    // Currency, Boolean, Int16, Int32, Enum as a whole number; Date, Double as a real
  Object,  // Ref, Address, Block, Lines
};
FieldArea AreaOf(FieldType type);

struct FieldLayout {
  std::vector<FieldArea> area;   // per field
  std::vector<uint16_t> slot;    // per field: its index in the array of its area
  // Per field, what the reader needs of its description, side by side: reading an element then
  // looks at one small entry rather than at the field's whole description.
  struct Read {
    FieldType type;
    uint8_t flags;
    int16_t aux;
  };
  std::vector<Read> read;
  uint16_t texts = 0, words = 0;
  uint16_t objects = 0;  // one more object slot follows them: the parent reference
  size_t fieldCount = 0;  // the number of fields it was worked out for
  // Per field: for a Ref field, the first of two text slots (identifier, full name) after
  // those of the Text fields. A reference read from a response stays there until something
  // asks for its object.
  std::vector<uint16_t> refTexts;
  // Per field: for an Address field, the first of its lines' text slots (after those of the
  // references) and the word that holds its state (after those of the Word fields). An
  // address read from a response stays there until something asks for its object.
  std::vector<uint16_t> addressTexts;
  std::vector<uint16_t> addressStates;
  std::vector<uint16_t> addressFields;  // the Address fields, in field order
  // For a kind whose records nest, the first of two text slots (identifier, full name) after
  // all others, where a parent reference read from a response stays until something asks for
  // its object; kNoField for the others.
  uint16_t parentTexts = kNoField;
  // For such a kind, the word that holds a record's depth below the top (kFieldSublevel).
  uint16_t sublevelWord = kNoField;
  // A kind with a Block or Lines field makes objects whenever one of its records is read or
  // made: a record made by MakeRecord then keeps its object slots in its own allocation too,
  // ahead of its values.
  bool objectsInRoom = false;
  std::vector<uint16_t> lineFields;  // the Lines fields, emptied before a record is read
};
FieldLayout LayoutOf(const RecordKind& kind);

namespace detail {

struct KindTables {
  FieldLayout layout;
  // Element name -> index into the kind's elements.
  std::unordered_map<std::string_view, uint16_t> elementIndex;
  bool elementsUnique = true;  // no element name stands twice in the elements
  // The element names as the reader compares them a word at a time (SameNameKey in
  // xml_walk.h): element i's key is elementKeyOf[i].words pairs of a word and its mask in
  // elementKeys, from elementKeyOf[i].at.
  struct ElementKey {
    uint32_t at;
    uint32_t words;
  };
  std::vector<uint64_t> elementKeys;
  std::vector<ElementKey> elementKeyOf;
  // The elements by the first word of their key (FirstNameWord, NameWordSlot), kNoField where
  // none: a table of a power of two entries.
  std::vector<uint16_t> elementByWord;
  // Where the reader keeps what it learnt of this kind (ReadHints); 0 before Finish.
  uint32_t readSlot = 0;

  // The kind's tables; empty ones (readSlot 0, no layout) for a kind not finished.
  static const KindTables& Of(const RecordKind& kind);
};

}  // namespace detail
}  // namespace brindlet

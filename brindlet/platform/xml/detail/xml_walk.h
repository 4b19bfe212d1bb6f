#pragma once
// The parser's side of the XML handles, for the library's own sources only: this header is not
// installed, so the parser stays a private part of the library.
//
// A handle holds the one pointer that the parser's node (or attribute) class wraps; these turn it
// back into the parser's class, and give readers that walk a record's elements by the parser's
// nodes (no handle per element) the inline steps they rely on.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// The parser's node and attribute classes hold nothing but that pointer; turning one into the
// other is a copy of it, where the parser's own constructor would be a call into its archive.
static_assert(sizeof(pugi::xml_node) == sizeof(XmlNodeHandle) && sizeof(pugi::xml_attribute) == sizeof(XmlAttributeHandle));
inline pugi::xml_node Pugi(XmlNodeHandle node) { return std::bit_cast<pugi::xml_node>(node); }
inline pugi::xml_attribute Pugi(XmlAttributeHandle attr) { return std::bit_cast<pugi::xml_attribute>(attr); }
inline XmlNodeHandle RawOf(pugi::xml_node node) { return std::bit_cast<XmlNodeHandle>(node); }
inline XmlNode NodeOf(pugi::xml_node node, XmlTree tree) { return XmlNode(RawOf(node), std::move(tree)); }

// The steps of a walk, read straight from the parser's node. Each of the parser's accessors is a
// call into its archive costing several times the one load it makes, and a record's reader makes
// a handful per element; so the walks below read the node's fields where the parser's ordinary
// (not compact) build lays them out: a header word whose low four bits are the node type, then
// the name, the value, the parent, the first child, the previous sibling, the next sibling. A
// test holds these against the parser's own accessors. All of them take a node that is not null.
#ifdef PUGIXML_COMPACT
#error "the node reads below assume the parser's ordinary node layout"
#endif
// The layout has held from 1.9 through 1.15; a release outside that range is to be checked
// against it (the walk test does) before this line admits it.
#if !defined(PUGIXML_VERSION) || PUGIXML_VERSION < 190 || PUGIXML_VERSION > 1150
#error "the node reads below were checked against pugixml 1.9 to 1.15 only"
#endif
namespace raw {
template <class T>
T Field(XmlNodeHandle node, size_t word) {
  T value;
  std::memcpy(&value, reinterpret_cast<const char*>(node) + word * sizeof(void*), sizeof value);
  return value;
}
inline pugi::xml_node_type Type(XmlNodeHandle node) {
  return static_cast<pugi::xml_node_type>(Field<uintptr_t>(node, 0) & 15);
}
// "" where the parser keeps no name or value, as its accessors answer.
inline const char* Name(XmlNodeHandle node) {
  const char* name = Field<const char*>(node, 1);
  return name ? name : "";
}
inline const char* Value(XmlNodeHandle node) {
  const char* value = Field<const char*>(node, 2);
  return value ? value : "";
}
inline XmlNodeHandle FirstChild(XmlNodeHandle node) { return Field<XmlNodeHandle>(node, 4); }
inline XmlNodeHandle NextSibling(XmlNodeHandle node) { return Field<XmlNodeHandle>(node, 6); }
// The previous sibling, or for a first child the last one: the parser links siblings backwards
// in a ring.
inline XmlNodeHandle PrevSiblingCyclic(XmlNodeHandle node) { return Field<XmlNodeHandle>(node, 5); }
}  // namespace raw

// Whether the parser kept a leading text in this node rather than in a child of its own.
inline bool HoldsText(XmlNodeHandle node) { return *raw::Value(node) != '\0' && raw::Type(node) == pugi::node_element; }
inline bool HoldsText(pugi::xml_node node) { return node && HoldsText(RawOf(node)); }

// The text of an element that holds one piece of text held in itself, or none, as TextView
// would give it. For any other element this answers false and the reader asks TextView.
inline bool OnePieceText(XmlNodeHandle element, std::string_view& text) {
  if (raw::FirstChild(element)) return false;
  text = raw::Value(element);
  return true;
}
inline bool OnePieceText(pugi::xml_node element, std::string_view& text) {
  if (!element) {
    text = {};
    return true;
  }
  return OnePieceText(RawOf(element), text);
}

// The element and its later siblings of the same name: the number of lines a list read from
// them will hold, known when the first is read so that the list makes room for them at once.
inline size_t RunOfSameName(pugi::xml_node element) {
  size_t count = 0;
  for (const char* name = element.name(); element; element = element.next_sibling(name)) ++count;
  return count;
}

// Whether the terminated name at `name` is the one `key` holds, compared a word at a time: `key`
// holds the name with its terminator, padded with zero bytes to whole words, each word beside
// the mask of the bytes that count in it (all but the padding). The compare reads whole words at
// `name`, past its end when it is the shorter; the caller answers for them lying within the text
// the name is part of (KeyFits).
inline bool SameNameKey(const char* name, const uint64_t* key, size_t words) {
  for (size_t i = 0; i < words; ++i) {
    uint64_t word;
    std::memcpy(&word, name + i * 8, 8);
    if ((word ^ key[2 * i]) & key[2 * i + 1]) return false;
  }
  return true;
}
// Appends the key of `name` to `key` and answers the number of its words.
inline size_t AppendNameKey(std::vector<uint64_t>& key, std::string_view name) {
  const size_t bytes = name.size() + 1;  // with the terminator
  for (size_t at = 0; at < bytes; at += 8) {
    unsigned char text[8] = {}, mask[8] = {};
    for (size_t b = 0; b < 8 && at + b < bytes; ++b) {
      text[b] = at + b < name.size() ? static_cast<unsigned char>(name[at + b]) : 0;
      mask[b] = 0xFF;
    }
    uint64_t word, bits;
    std::memcpy(&word, text, 8);
    std::memcpy(&bits, mask, 8);
    key.push_back(word);
    key.push_back(bits);
  }
  return (bytes + 7) / 8;
}
// The first word of a terminated name as its key holds it (zero bytes after the terminator),
// read from a name KeyFits gives a word's room; and where a table of such words of
// 2^n entries (`mask` = 2^n - 1) looks for it first.
inline uint64_t FirstNameWord(const char* name) {
  uint64_t word;
  std::memcpy(&word, name, 8);
  if constexpr (std::endian::native != std::endian::little) {
    unsigned char bytes[8] = {};
    for (size_t b = 0; b < 8 && (b == 0 || name[b - 1] != '\0'); ++b) bytes[b] = static_cast<unsigned char>(name[b]);
    std::memcpy(&word, bytes, 8);
    return word;
  }
  // The lowest byte flagged is the first zero byte (a borrow only runs upwards).
  const uint64_t zeros = (word - 0x0101010101010101) & ~word & 0x8080808080808080;
  if (zeros == 0) return word;
  const int bits = std::countr_zero(zeros) + 1;  // through the terminator's top bit
  return bits >= 64 ? word : word & ((uint64_t{1} << bits) - 1);
}
inline size_t NameWordSlot(uint64_t word, size_t mask) {
  return static_cast<size_t>((word * 0x9E3779B97F4A7C15) >> 40) & mask;
}
inline bool KeyFits(const char* name, size_t words, std::string_view text) {
  const auto at = reinterpret_cast<uintptr_t>(name), begin = reinterpret_cast<uintptr_t>(text.data());
  return at >= begin && at - begin + words * 8 <= text.size();
}

// The text a tree was parsed in, in place (its names and texts lie within it), or an empty
// view for a tree that was built otherwise.
std::string_view ParsedText(const XmlTree& tree);

// Hands `visit` the name (as written, terminated) and text of each child of `element`, as long
// as every child is an element with one piece of text or none and `visit` answers true.
// Answers false at the first child that is anything else, or that `visit` declines, and when
// the element holds a text of its own: the caller then reads it through handles, from the
// start (what was visited is visited again).
template <class Visit>
bool ForEachPlainChild(XmlNodeHandle element, Visit&& visit) {
  if (!element || raw::Type(element) != pugi::node_element || *raw::Value(element) != '\0') return false;
  for (XmlNodeHandle c = raw::FirstChild(element); c; c = raw::NextSibling(c)) {
    std::string_view text;
    if (raw::Type(c) != pugi::node_element || !OnePieceText(c, text) || !visit(raw::Name(c), text)) return false;
  }
  return true;
}
template <class Visit>
bool ForEachPlainChild(pugi::xml_node element, Visit&& visit) {
  return ForEachPlainChild(RawOf(element), std::forward<Visit>(visit));
}

}  // namespace brindlet

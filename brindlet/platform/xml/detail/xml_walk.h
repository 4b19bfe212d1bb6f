#pragma once
// The parser's side of the XML handles, for the library's own sources only: this header is not
// installed, so the parser stays a private part of the library.
//
// A handle holds the one pointer that the parser's node (or attribute) class wraps; these turn it
// back into the parser's class, and give readers that walk a record's elements by the parser's
// nodes (no handle per element) the inline steps they rely on.

#include <cstddef>
#include <string_view>

#include <pugixml.hpp>

#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

inline pugi::xml_node Pugi(XmlNodeHandle node) { return pugi::xml_node(node); }
inline pugi::xml_attribute Pugi(XmlAttributeHandle attr) { return pugi::xml_attribute(attr); }
inline XmlNode NodeOf(pugi::xml_node node, XmlTree tree) { return XmlNode(node.internal_object(), std::move(tree)); }

// Whether the parser kept a leading text in this node rather than in a child of its own.
inline bool HoldsText(pugi::xml_node node) { return *node.value() != '\0' && node.type() == pugi::node_element; }

// The text of an element that holds one piece of text held in itself, or none, as TextView
// would give it. For any other element this answers false and the reader asks TextView.
inline bool OnePieceText(pugi::xml_node element, std::string_view& text) {
  if (element.first_child()) return false;
  text = element.value();
  return true;
}

// The element and its later siblings of the same name: the number of lines a list read from
// them will hold, known when the first is read so that the list makes room for them at once.
inline size_t RunOfSameName(pugi::xml_node element) {
  size_t count = 0;
  for (const char* name = element.name(); element; element = element.next_sibling(name)) ++count;
  return count;
}

// Hands `visit` the name (as written, terminated) and text of each child of `element`, as long
// as every child is an element with one piece of text or none and `visit` answers true.
// Answers false at the first child that is anything else, or that `visit` declines, and when
// the element holds a text of its own: the caller then reads it through handles, from the
// start (what was visited is visited again).
template <class Visit>
bool ForEachPlainChild(pugi::xml_node element, Visit&& visit) {
  if (element.type() != pugi::node_element || *element.value() != '\0') return false;
  for (pugi::xml_node c = element.first_child();; c = c.next_sibling()) {
    const pugi::xml_node_type type = c.type();  // node_null past the last child
    if (type == pugi::node_null) return true;
    std::string_view text;
    if (type != pugi::node_element || !OnePieceText(c, text) || !visit(c.name(), text)) return false;
  }
}

}  // namespace brindlet

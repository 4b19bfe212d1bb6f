#pragma once
// Read-only handles on a parsed XML tree.
//
// The library only ever reads documents, and it reads every response record by record, field by
// field, so a handle must cost no more than the parser's own node: an XmlNode is the parser's node plus
// shared ownership of the tree it belongs to. Most elements of an answer hold one text and nothing
// else, so the parser keeps an element's leading text in the element itself rather than in a node
// of its own (about half the nodes of an answer); a handle on such a text is its element's node
// marked as standing for the text, and every walk below sees it as the element's first child. Names and texts are handed out as views into the tree
// wherever no joining is needed. Iterating a node list hands out references to one node held by the
// iterator, so walking N children touches the ownership count once, not N times.
//
// The rules callers rely on:
//  - the XML declaration, a DOCTYPE, comments and processing instructions are nodes; whitespace-only
//    text between elements is not;
//  - Text() of a text node is its value with entities resolved, kept exactly (no trimming); of an
//    element or document it is the text of its subtree, where text pieces separated by an element
//    start or end are joined with one blank ("<a><b>x</b><c>y</c></a>" gives "x y") and adjacent
//    pieces are not ("x<![CDATA[y]]>" gives "xy"); comments and processing instructions take no part;
//  - Xml() writes the markup with no added whitespace, attributes in document order with their values
//    in double quotes, an element without children as "<a/>", and &, <, > (and " in attributes)
//    escaped; a carriage return, and in attributes also a tab or line feed, is written as a
//    character reference, so that the markup parses back to the same text.
//
// The parser stays out of this header: a handle holds the parser's node or attribute by the one
// pointer the parser's own node and attribute classes wrap, so a user's program neither needs the
// parser's headers nor meets the library's copy of it. The library's own walks over the parser's
// nodes are in detail/xml_walk.h, which is not installed.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

namespace brindlet {

// Keeps a parsed tree alive for as long as any handle on it exists.
using XmlTree = std::shared_ptr<const pugi::xml_document>;
// The parser's node and attribute, each as the one pointer the parser's own classes hold.
using XmlNodeHandle = pugi::xml_node_struct*;
using XmlAttributeHandle = pugi::xml_attribute_struct*;

enum class XmlNodeType {
  Null,
  Document,
  Element,
  Text,
  CData,
  Comment,
  ProcessingInstruction,
  Declaration,
  DocumentType,
};

class XmlNodeList;
class XmlNodeIterator;

// Appends `text` escaped as Xml() writes element text or, with `inAttribute`, an attribute value.
void AppendXmlEscaped(std::string& out, std::string_view text, bool inAttribute);
// Appends element text so that it reads back unchanged: escaped, and a text of white space
// only written as character references (a reader drops it when it stands raw).
void AppendXmlText(std::string& out, std::string_view text);
class XmlAttribute;
class XmlAttributeList;

class XmlNode {
 public:
  XmlNode() = default;  // the null node
  XmlNode(XmlNodeHandle node, XmlTree tree) : node_(node), tree_(node ? std::move(tree) : nullptr) {}
  // The text that `element` holds in itself (see above).
  static XmlNode HeldText(XmlNodeHandle element, XmlTree tree) {
    XmlNode n(element, std::move(tree));
    n.heldText_ = true;
    return n;
  }

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  XmlNodeType NodeType() const;

  // The element name without its prefix: the only name the library compares. The declaration's is
  // "xml", a document type's is its root name, a processing instruction's its target; other kinds
  // have none.
  std::string_view BaseName() const;
  // The name as written, prefix included.
  std::string_view NodeName() const;
  // Whether NodeName() is this name, decided without measuring the node's name first: readers
  // that expect a certain element next compare against it directly, and look at BaseName()
  // only when it is not that one.
  bool NameIs(std::string_view name) const;

  std::string Text() const;
  // The same text without a copy when it is one piece of the tree (a text node, or an element that
  // holds a single text); otherwise it is built in `scratch` and the view points there.
  std::string_view TextView(std::string& scratch) const;
  std::string Xml() const;

  XmlNodeList ChildNodes() const;
  bool HasChildNodes() const;
  XmlNode FirstChild() const;
  XmlNode NextSibling() const;
  XmlNode ParentNode() const;

  XmlAttributeList Attributes() const;
  // The text of the first attribute with this base name, "" when there is none.
  std::string_view Attribute(std::string_view baseName) const;

  // The parser's node; the null node for a text held in its element, which has no node of its own.
  XmlNodeHandle Raw() const { return heldText_ ? nullptr : node_; }
  const XmlTree& Tree() const { return tree_; }

  friend bool operator==(const XmlNode& a, const XmlNode& b) {
    return a.node_ == b.node_ && a.heldText_ == b.heldText_;
  }

  // For readers that walk a record's elements by the parser's nodes (no handle per element;
  // see detail/xml_walk.h): whether the terminated text `name` is exactly `expected`,
  // stopping at the first difference.
  static bool SameName(const char* name, std::string_view expected) {
    // The first letter turns most other names away; the loop stops at the end of `name`,
    // where it differs from `expected`.
    if (expected.empty()) return *name == '\0';
    if (*name != expected[0]) return false;
    size_t i = 1;
    while (i < expected.size() && name[i] == expected[i]) ++i;
    return i == expected.size() && name[i] == '\0';
  }

 private:
  friend class XmlNodeIterator;
  friend class XmlNodeList;
  XmlNodeHandle node_ = nullptr;
  XmlTree tree_;
  bool heldText_ = false;  // stands for the text node_ holds, not for node_
};

// Walks siblings; dereferencing yields a reference to the node the iterator holds.
class XmlNodeIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = XmlNode;
  using difference_type = std::ptrdiff_t;
  using pointer = const XmlNode*;
  using reference = const XmlNode&;

  XmlNodeIterator() = default;
  explicit XmlNodeIterator(XmlNode first) : current_(std::move(first)) {}

  const XmlNode& operator*() const { return current_; }
  const XmlNode* operator->() const { return &current_; }
  XmlNodeIterator& operator++();
  XmlNodeIterator operator++(int) {
    XmlNodeIterator old = *this;
    ++*this;
    return old;
  }
  friend bool operator==(const XmlNodeIterator& a, const XmlNodeIterator& b) { return a.current_ == b.current_; }

 private:
  XmlNode current_;
};

// The children of a node: a count and 0-based positions, plus iteration. Reading positions in
// ascending (or descending) order walks from the last position read, so a loop over Item(i) stays
// linear in the number of children.
class XmlNodeList {
 public:
  XmlNodeList() = default;
  explicit XmlNodeList(const XmlNode& parent);

  int32_t Length() const;
  // The null node for a position below 0 or past the end.
  XmlNode Item(int32_t index) const;

  XmlNodeIterator begin() const;
  XmlNodeIterator end() const { return XmlNodeIterator(); }

 private:
  XmlNodeHandle parent_ = nullptr;
  XmlTree tree_;
  bool heldText_ = false;  // the parent holds a text, its first child
  mutable int32_t length_ = -1;
  mutable int32_t cachedIndex_ = -1;
  mutable XmlNodeHandle cachedNode_ = nullptr;
};

class XmlAttribute {
 public:
  XmlAttribute() = default;
  XmlAttribute(XmlAttributeHandle attr, XmlTree tree) : attr_(attr), tree_(attr ? std::move(tree) : nullptr) {}

  bool IsNull() const { return attr_ == nullptr; }
  explicit operator bool() const { return attr_ != nullptr; }
  std::string_view BaseName() const;
  std::string Text() const { return std::string(TextView()); }
  std::string_view TextView() const;

 private:
  XmlAttributeHandle attr_ = nullptr;
  XmlTree tree_;
};

// The attributes of an element in document order.
class XmlAttributeList {
 public:
  XmlAttributeList() = default;
  explicit XmlAttributeList(const XmlNode& owner) : owner_(owner.Raw()), tree_(owner.Tree()) {}

  int32_t Length() const;
  // The null attribute for a position below 0 or past the end.
  XmlAttribute Item(int32_t index) const;

 private:
  XmlNodeHandle owner_ = nullptr;
  XmlTree tree_;
};

}  // namespace brindlet

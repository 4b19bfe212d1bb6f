#include "brindlet/platform/xml/xml_node.h"

#include <cstring>

#include "brindlet/platform/xml/detail/xml_walk.h"

namespace brindlet {
namespace {

// The part after the first colon, or the whole name; one pass over the name.
std::string_view LocalPart(const char* name) {
  const char* p = name;
  while (*p != '\0' && *p != ':') ++p;
  if (*p == '\0') return std::string_view(name, static_cast<size_t>(p - name));
  return std::string_view(p + 1);
}

bool IsTextKind(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }

// Collects the text pieces of a subtree in document order. A blank goes between two pieces when an
// element starts or ends between them. The walk follows parent and sibling links rather than
// recursing, so a deep tree cannot exhaust the stack.
class TextCollector {
 public:
  explicit TextCollector(std::string& out) : out_(out) {}

  void Subtree(pugi::xml_node root) {
    if (root.type() == pugi::node_element) Piece(root.value());  // a text the element holds
    pugi::xml_node c = root.first_child();
    while (c) {
      pugi::xml_node_type t = c.type();
      if (IsTextKind(t)) {
        Piece(c.value());
      } else if (t == pugi::node_element) {
        boundary_ = true;  // the element starts
        Piece(c.value());
        if (pugi::xml_node child = c.first_child()) {
          c = child;
          continue;
        }
        boundary_ = true;  // the element ends
      }
      while (!c.next_sibling()) {
        c = c.parent();
        if (c == root) return;
        boundary_ = true;  // the element ends
      }
      c = c.next_sibling();
    }
  }

 private:
  void Piece(const char* text) {
    if (*text == '\0') return;
    if (boundary_ && !out_.empty()) out_ += ' ';
    boundary_ = false;
    out_ += text;
  }

  std::string& out_;
  bool boundary_ = false;
};

}  // namespace

// A carriage return in text and the white space of attribute values are written as references:
// a reader normalises them when they stand raw, so the text would not read back as it was.
void AppendXmlEscaped(std::string& out, std::string_view s, bool inAttribute) {
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '"':
        if (inAttribute) {
          out += "&quot;";
          break;
        }
        out += c;
        break;
      case '\t':
      case '\n':
        if (inAttribute) {
          out += c == '\t' ? "&#9;" : "&#10;";
          break;
        }
        out += c;
        break;
      default: out += c;
    }
  }
}

void AppendXmlText(std::string& out, std::string_view text) {
  if (!text.empty() && text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    // A reader drops text that is only white space; written as references it stays.
    for (char c : text) out += c == ' ' ? "&#32;" : c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : "&#13;";
    return;
  }
  AppendXmlEscaped(out, text, false);
}

namespace {

void AppendEscaped(std::string& out, const char* s, bool inAttribute) { AppendXmlEscaped(out, s, inAttribute); }

void AppendAttributes(std::string& out, pugi::xml_node n) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    AppendEscaped(out, a.value(), true);
    out += '"';
  }
}

// The end of a node whose children were written: the closing tag of an element.
void AppendClosing(std::string& out, pugi::xml_node n) {
  if (n.type() != pugi::node_element) return;
  out += "</";
  out += n.name();
  out += '>';
}

// Writes the start of a node: the whole of a leaf, the opening tag of an element ("<a/>" when it
// has no children). Answers whether the node has children to write next.
bool AppendOpening(std::string& out, pugi::xml_node n) {
  switch (n.type()) {
    case pugi::node_document:
      return static_cast<bool>(n.first_child());
    case pugi::node_element: {
      out += '<';
      out += n.name();
      AppendAttributes(out, n);
      const bool holdsText = *n.value() != '\0';
      if (!n.first_child() && !holdsText) {
        out += "/>";
        return false;
      }
      out += '>';
      if (holdsText) AppendXmlText(out, n.value());
      if (n.first_child()) return true;
      AppendClosing(out, n);
      return false;
    }
    case pugi::node_pcdata:
      AppendXmlText(out, n.value());
      break;
    case pugi::node_cdata:
      out += "<![CDATA[";
      out += n.value();
      out += "]]>";
      break;
    case pugi::node_comment:
      out += "<!--";
      out += n.value();
      out += "-->";
      break;
    case pugi::node_pi:
      out += "<?";
      out += n.name();
      if (*n.value()) {
        out += ' ';
        out += n.value();
      }
      out += "?>";
      break;
    case pugi::node_declaration:
      out += "<?";
      out += n.name();
      AppendAttributes(out, n);
      out += "?>";
      break;
    case pugi::node_doctype:
      out += "<!DOCTYPE ";
      out += n.value();
      out += '>';
      break;
    case pugi::node_null:
      break;
  }
  return false;
}

// The markup of a subtree, walked by parent and sibling links rather than by recursion.
void AppendMarkup(std::string& out, pugi::xml_node top) {
  pugi::xml_node n = top;
  for (;;) {
    if (AppendOpening(out, n)) {
      n = n.first_child();
      continue;
    }
    while (n != top && !n.next_sibling()) {
      n = n.parent();
      AppendClosing(out, n);
    }
    if (n == top) return;
    n = n.next_sibling();
  }
}

}  // namespace

XmlNode XmlNode::FirstChild() const {
  if (heldText_) return XmlNode();
  if (HoldsText(Pugi(node_))) return HeldText(node_, tree_);
  return NodeOf(Pugi(node_).first_child(), tree_);
}

XmlNode XmlNode::NextSibling() const {
  return NodeOf(heldText_ ? Pugi(node_).first_child() : Pugi(node_).next_sibling(), tree_);
}

bool XmlNode::HasChildNodes() const { return !heldText_ && (HoldsText(Pugi(node_)) || Pugi(node_).first_child()); }

XmlNode XmlNode::ParentNode() const { return heldText_ ? XmlNode(node_, tree_) : NodeOf(Pugi(node_).parent(), tree_); }

XmlNodeIterator& XmlNodeIterator::operator++() {
  if (current_.heldText_) {
    current_.heldText_ = false;
    current_.node_ = Pugi(current_.node_).first_child().internal_object();
  } else {
    current_.node_ = Pugi(current_.node_).next_sibling().internal_object();
  }
  return *this;
}

XmlNodeType XmlNode::NodeType() const {
  if (heldText_) return XmlNodeType::Text;
  switch (Pugi(node_).type()) {
    case pugi::node_document: return XmlNodeType::Document;
    case pugi::node_element: return XmlNodeType::Element;
    case pugi::node_pcdata: return XmlNodeType::Text;
    case pugi::node_cdata: return XmlNodeType::CData;
    case pugi::node_comment: return XmlNodeType::Comment;
    case pugi::node_pi: return XmlNodeType::ProcessingInstruction;
    case pugi::node_declaration: return XmlNodeType::Declaration;
    case pugi::node_doctype: return XmlNodeType::DocumentType;
    case pugi::node_null: break;
  }
  return XmlNodeType::Null;
}

std::string_view XmlNode::BaseName() const {
  if (heldText_) return {};
  switch (Pugi(node_).type()) {
    case pugi::node_element:
      return LocalPart(Pugi(node_).name());
    case pugi::node_pi:
    case pugi::node_declaration:
      return Pugi(node_).name();
    case pugi::node_doctype: {
      // The parser keeps the whole declaration body; its first word is the root name.
      std::string_view body(Pugi(node_).value());
      size_t end = body.find_first_of(" \t\r\n[");
      return body.substr(0, end);
    }
    default:
      return {};
  }
}

bool XmlNode::NameIs(std::string_view name) const {
  if (heldText_ || Pugi(node_).type() != pugi::node_element) return NodeName() == name;
  return XmlNode::SameName(Pugi(node_).name(), name);
}

std::string_view XmlNode::NodeName() const {
  if (!heldText_ && Pugi(node_).type() == pugi::node_element) return Pugi(node_).name();
  return BaseName();
}

std::string_view XmlNode::TextView(std::string& scratch) const {
  if (heldText_) return Pugi(node_).value();
  switch (Pugi(node_).type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      return Pugi(node_).value();
    case pugi::node_element:
    case pugi::node_document: {
      pugi::xml_node first = Pugi(node_).first_child();
      if (const char* held = Pugi(node_).value(); *held != '\0') {
        if (!first) return held;  // the usual element: one text, held in itself
      } else {
        if (!first) return {};
        if (IsTextKind(first.type()) && !first.next_sibling()) return first.value();
      }
      scratch.clear();
      TextCollector(scratch).Subtree(Pugi(node_));
      return scratch;
    }
    case pugi::node_declaration: {
      scratch.clear();
      AppendAttributes(scratch, Pugi(node_));
      if (!scratch.empty()) scratch.erase(0, 1);
      return scratch;
    }
    default:
      return {};
  }
}

std::string XmlNode::Text() const {
  std::string scratch;
  std::string_view v = TextView(scratch);
  if (v.data() == scratch.data()) return scratch;
  return std::string(v);
}

std::string XmlNode::Xml() const {
  std::string out;
  if (heldText_) {
    AppendXmlText(out, Pugi(node_).value());
    return out;
  }
  AppendMarkup(out, Pugi(node_));
  return out;
}

XmlNodeList XmlNode::ChildNodes() const { return XmlNodeList(*this); }

XmlAttributeList XmlNode::Attributes() const { return XmlAttributeList(*this); }

std::string_view XmlNode::Attribute(std::string_view baseName) const {
  for (pugi::xml_attribute a = Pugi(Raw()).first_attribute(); a; a = a.next_attribute())
    if (LocalPart(a.name()) == baseName) return a.value();
  return {};
}

namespace {

// The parser's children of `node`, walked from both ends at once: each step of a walk waits for
// the node it reads, and the records of an answer lie far from one another, so two walks that
// meet halfway wait side by side.
int32_t ChildCount(XmlNodeHandle node) {
  XmlNodeHandle front = node ? raw::FirstChild(node) : nullptr;
  if (!front) return 0;
  XmlNodeHandle back = raw::PrevSiblingCyclic(front);
  for (int32_t n = 0;;) {
    if (front == back) return n + 1;
    n += 2;
    const XmlNodeHandle next = raw::NextSibling(front);
    if (next == back) return n;
    front = next;
    back = raw::PrevSiblingCyclic(back);
  }
}

}  // namespace

XmlNodeList::XmlNodeList(const XmlNode& parent)
    : parent_(parent.Raw()), tree_(parent.Tree()), heldText_(HoldsText(Pugi(parent_))) {}

XmlNodeIterator XmlNodeList::begin() const {
  return XmlNodeIterator(heldText_ ? XmlNode::HeldText(parent_, tree_) : NodeOf(Pugi(parent_).first_child(), tree_));
}

int32_t XmlNodeList::Length() const {
  if (length_ < 0) length_ = (heldText_ ? 1 : 0) + ChildCount(parent_);
  return length_;
}

XmlNode XmlNodeList::Item(int32_t index) const {
  if (index < 0 || !parent_) return XmlNode();
  if (heldText_) {
    // The held text stands first; the parser's children follow it.
    if (index == 0) return XmlNode::HeldText(parent_, tree_);
    --index;
  }
  pugi::xml_node n;
  int32_t at;
  if (cachedIndex_ >= 0 && index >= cachedIndex_ / 2) {
    // Closer to the last position read than to the start.
    n = Pugi(cachedNode_);
    at = cachedIndex_;
    while (at > index) {
      n = n.previous_sibling();
      --at;
    }
  } else {
    n = Pugi(parent_).first_child();
    at = 0;
  }
  while (n && at < index) {
    n = n.next_sibling();
    ++at;
  }
  if (!n) return XmlNode();
  cachedIndex_ = index;
  cachedNode_ = n.internal_object();
  return NodeOf(n, tree_);
}

std::string_view XmlAttribute::BaseName() const { return attr_ ? LocalPart(Pugi(attr_).name()) : std::string_view(); }

std::string_view XmlAttribute::TextView() const { return Pugi(attr_).value(); }

int32_t XmlAttributeList::Length() const {
  int32_t n = 0;
  for (pugi::xml_attribute a = Pugi(owner_).first_attribute(); a; a = a.next_attribute()) ++n;
  return n;
}

XmlAttribute XmlAttributeList::Item(int32_t index) const {
  if (index < 0) return XmlAttribute();
  pugi::xml_attribute a = Pugi(owner_).first_attribute();
  for (int32_t at = 0; a && at < index; ++at) a = a.next_attribute();
  return XmlAttribute(a.internal_object(), tree_);
}

}  // namespace brindlet

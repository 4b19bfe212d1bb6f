#include "brindlet/platform/xml/xml_node.h"

#include <cstring>

namespace brindlet {
namespace {

// The part after the first colon, or the whole name; one pass over the name.
std::string_view LocalPart(const char* name) {
  const char* p = name;
  while (*p != '\0' && *p != ':') ++p;
  if (*p == '\0') return std::string_view(name, static_cast<size_t>(p - name));
  return std::string_view(p + 1);
}

// Whether the terminated text `name` is exactly `expected`; stops at the first difference, so
// it never reads past the end of `name`.
bool SameName(const char* name, std::string_view expected) {
  size_t i = 0;
  while (i < expected.size() && name[i] == expected[i]) ++i;
  return i == expected.size() && name[i] == '\0';
}

bool IsTextKind(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }

// Collects the text pieces of a subtree in document order. A blank goes between two pieces when an
// element starts or ends between them.
class TextCollector {
 public:
  explicit TextCollector(std::string& out) : out_(out) {}

  void Subtree(pugi::xml_node n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      pugi::xml_node_type t = c.type();
      if (IsTextKind(t)) {
        Piece(c.value());
      } else if (t == pugi::node_element) {
        boundary_ = true;
        Subtree(c);
        boundary_ = true;
      }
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

void AppendEscaped(std::string& out, const char* s, bool inAttribute) {
  for (; *s; ++s) {
    switch (*s) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (inAttribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out += *s;
    }
  }
}

void AppendAttributes(std::string& out, pugi::xml_node n) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    AppendEscaped(out, a.value(), true);
    out += '"';
  }
}

void AppendMarkup(std::string& out, pugi::xml_node n) {
  switch (n.type()) {
    case pugi::node_document:
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) AppendMarkup(out, c);
      break;
    case pugi::node_element:
      out += '<';
      out += n.name();
      AppendAttributes(out, n);
      if (!n.first_child()) {
        out += "/>";
        break;
      }
      out += '>';
      for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) AppendMarkup(out, c);
      out += "</";
      out += n.name();
      out += '>';
      break;
    case pugi::node_pcdata:
      AppendEscaped(out, n.value(), false);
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
}

}  // namespace

XmlNodeType XmlNode::NodeType() const {
  switch (node_.type()) {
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
  switch (node_.type()) {
    case pugi::node_element:
      return LocalPart(node_.name());
    case pugi::node_pi:
    case pugi::node_declaration:
      return node_.name();
    case pugi::node_doctype: {
      // The parser keeps the whole declaration body; its first word is the root name.
      std::string_view body(node_.value());
      size_t end = body.find_first_of(" \t\r\n[");
      return body.substr(0, end);
    }
    default:
      return {};
  }
}

bool XmlNode::NameIs(std::string_view name) const {
  if (node_.type() != pugi::node_element) return NodeName() == name;
  return SameName(node_.name(), name);
}

std::string_view XmlNode::NodeName() const {
  if (node_.type() == pugi::node_element) return node_.name();
  return BaseName();
}

std::string_view XmlNode::TextView(std::string& scratch) const {
  switch (node_.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
      return node_.value();
    case pugi::node_element:
    case pugi::node_document: {
      pugi::xml_node first = node_.first_child();
      if (!first) return {};
      if (IsTextKind(first.type()) && !first.next_sibling()) return first.value();
      scratch.clear();
      TextCollector(scratch).Subtree(node_);
      return scratch;
    }
    case pugi::node_declaration: {
      scratch.clear();
      AppendAttributes(scratch, node_);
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
  AppendMarkup(out, node_);
  return out;
}

XmlNodeList XmlNode::ChildNodes() const { return XmlNodeList(*this); }

XmlAttributeList XmlNode::Attributes() const { return XmlAttributeList(*this); }

std::string_view XmlNode::Attribute(std::string_view baseName) const {
  for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute())
    if (LocalPart(a.name()) == baseName) return a.value();
  return {};
}

int32_t XmlNodeList::Length() const {
  if (length_ < 0) {
    int32_t n = 0;
    for (pugi::xml_node c = parent_.first_child(); c; c = c.next_sibling()) ++n;
    length_ = n;
  }
  return length_;
}

XmlNode XmlNodeList::Item(int32_t index) const {
  if (index < 0 || !parent_) return XmlNode();
  pugi::xml_node n;
  int32_t at;
  if (cachedIndex_ >= 0 && index >= cachedIndex_ / 2) {
    // Closer to the last position read than to the start.
    n = cachedNode_;
    at = cachedIndex_;
    while (at > index) {
      n = n.previous_sibling();
      --at;
    }
  } else {
    n = parent_.first_child();
    at = 0;
  }
  while (n && at < index) {
    n = n.next_sibling();
    ++at;
  }
  if (!n) return XmlNode();
  cachedIndex_ = index;
  cachedNode_ = n;
  return XmlNode(n, tree_);
}

std::string_view XmlAttribute::BaseName() const { return attr_ ? LocalPart(attr_.name()) : std::string_view(); }

int32_t XmlAttributeList::Length() const {
  int32_t n = 0;
  for (pugi::xml_attribute a = owner_.first_attribute(); a; a = a.next_attribute()) ++n;
  return n;
}

XmlAttribute XmlAttributeList::Item(int32_t index) const {
  if (index < 0) return XmlAttribute();
  pugi::xml_attribute a = owner_.first_attribute();
  for (int32_t at = 0; a && at < index; ++at) a = a.next_attribute();
  return XmlAttribute(a, tree_);
}

}  // namespace brindlet

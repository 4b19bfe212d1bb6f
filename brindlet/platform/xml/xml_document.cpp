#include "brindlet/platform/xml/xml_document.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brindlet/platform/xml/detail/xml_walk.h"
#include "brindlet/platform/xml/xml_node_object.h"

namespace brindlet {
namespace {

// Declarations, document types, comments and processing instructions are nodes of the tree;
// whitespace-only text is not (the parser's default). Fragment mode keeps stray text outside the
// root, which would otherwise vanish silently, so that IsOneDocument can refuse it.
// An element's leading text stays in the element (see xml_node.h).
constexpr unsigned kParseOptions = pugi::parse_full | pugi::parse_fragment | pugi::parse_embed_pcdata;

// The parser accepts a few things a DOM must refuse: several root elements, text at the top, a
// declaration anywhere but first, a document type after the root.
bool IsOneDocument(const pugi::xml_document& doc) {
  int roots = 0;
  for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
    switch (c.type()) {
      case pugi::node_element: ++roots; break;
      case pugi::node_pcdata:
      case pugi::node_cdata: return false;
      case pugi::node_declaration:
        if (c != doc.first_child()) return false;
        break;
      case pugi::node_doctype:
        if (roots > 0) return false;
        break;
      default: break;
    }
  }
  return roots == 1;
}

// The characters of the XML standard: a reference to any other is not well-formed.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether `at` lies inside a CDATA section, comment or processing instruction, where "&#" is
// plain text. Only asked about a reference already found to be forbidden, so the scan from the
// start costs nothing on ordinary text.
bool InsidePlainSection(std::string_view text, size_t at) {
  static constexpr struct {
    std::string_view open, close;
  } kSections[] = {{"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<?", "?>"}};
  size_t i = text.find('<');
  while (i < at) {
    size_t next = i + 1;
    for (const auto& s : kSections) {
      if (text.compare(i, s.open.size(), s.open) != 0) continue;
      size_t end = text.find(s.close, i + s.open.size());
      if (end == std::string_view::npos || at < end) return true;
      next = end + s.close.size();
      break;
    }
    i = text.find('<', next);
  }
  return false;
}

// The first character reference to a character XML does not allow, as text; empty when none.
std::string_view ForbiddenReference(std::string_view text) {
  for (size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
    size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex) ++i;
    uint32_t value = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
      char c = text[i];
      uint32_t d;
      if (c >= '0' && c <= '9')
        d = static_cast<uint32_t>(c - '0');
      else if (hex && c >= 'a' && c <= 'f')
        d = static_cast<uint32_t>(c - 'a' + 10);
      else if (hex && c >= 'A' && c <= 'F')
        d = static_cast<uint32_t>(c - 'A' + 10);
      else
        break;
      value = value * (hex ? 16 : 10) + d;
      if (value > 0x10FFFF) value = 0x110000;  // stays out of range without overflowing
    }
    if (digits == 0 || i >= text.size() || text[i] != ';') continue;  // not a reference: the parser judges it
    if (!IsXmlChar(value) && !InsidePlainSection(text, at)) return text.substr(at, i + 1 - at);
  }
  return {};
}

// The fewest bytes that nest one element in another: "<a>" and "</a>" around it.
constexpr ptrdiff_t kBytesPerLevel = 7;

// The next element among `node` and its later siblings, or the null node.
pugi::xml_node ElementFrom(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.next_sibling();
  return node;
}

// The last element among `node` and its earlier siblings, or the null node.
pugi::xml_node ElementBackFrom(pugi::xml_node node) {
  while (node && node.type() != pugi::node_element) node = node.previous_sibling();
  return node;
}

// Whether no element lies maxDepth or more levels below the document (the root element is at
// level 0), for a tree parsed in place in [begin, end).
//
// A walk over every node would stream the whole tree through the cache once more after the
// parse, which costs about a fifth of the parse itself. An element's name points into the text,
// so the text an element and its subtree can span is known from where its next element sibling
// (or, for the last, its parent's next one) starts; each level of nesting takes at least
// kBytesPerLevel bytes, so an element whose span cannot hold enough levels to reach the bound
// is passed over without visiting its subtree. Only elements whose span leaves room for too
// deep a subtree are entered: for an answer of records, the records themselves and the few
// elements around them.
//
// The elements of a level are taken from both ends at once: each step waits for the node it
// reads, and the records of an answer lie far apart, so two walks that meet halfway wait side
// by side. The walk keeps its own stack, at most maxDepth frames.
bool WithinDepth(const pugi::xml_document& doc, const char* begin, const char* end, int maxDepth) {
  struct Level {
    pugi::xml_node front;   // the first element of this level still to look at; null when done
    pugi::xml_node back;    // the last one
    const char* backLimit;  // where the last one's span ends
    pugi::xml_node held;    // an element to enter once the one entered before it is done
    const char* heldLimit = nullptr;
  };
  std::vector<Level> levels;
  // A level over the element children of `parent`, the last of which spans to `limit`.
  auto open = [&levels](pugi::xml_node parent, const char* limit) {
    if (pugi::xml_node front = ElementFrom(parent.first_child()))
      levels.push_back({front, ElementBackFrom(parent.last_child()), limit, {}});
  };
  open(doc, end);
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.held) {
      const pugi::xml_node held = std::exchange(level.held, pugi::xml_node());
      open(held, level.heldLimit);
      continue;
    }
    if (!level.front) {
      levels.pop_back();
      continue;
    }
    const ptrdiff_t depth = static_cast<ptrdiff_t>(levels.size()) - 1;
    if (depth >= maxDepth) return false;
    auto deep = [&](pugi::xml_node element, const char* limit) {
      const char* start = element.name();
      // A span that does not lie in the text is not trusted to bound anything: the element is entered.
      const bool measured = start >= begin && start < limit && limit <= end;
      return !measured || (limit - start) / kBytesPerLevel >= maxDepth - depth;
    };
    // The two elements looked at now and where their spans end; the level moves past them
    // before either is entered, as entering one moves the stack.
    const pugi::xml_node a = level.front;
    const pugi::xml_node b = level.back;
    const char* const bLimit = level.backLimit;
    if (a == b) {
      level.front = pugi::xml_node();
      if (deep(a, bLimit)) open(a, bLimit);
      continue;
    }
    const pugi::xml_node next = ElementFrom(a.next_sibling());
    const pugi::xml_node prev = ElementBackFrom(b.previous_sibling());
    const char* const aLimit = next.name();
    if (next == b) {
      level.front = pugi::xml_node();
    } else {
      level.front = next;
      level.back = prev;
      level.backLimit = b.name();
    }
    const bool enterA = deep(a, aLimit);
    if (deep(b, bLimit)) {
      if (!enterA) {
        open(b, bLimit);
        continue;
      }
      level.held = b;
      level.heldLimit = bLimit;
    }
    if (enterA) open(a, aLimit);
  }
  return true;
}

// A tree parsed in place: its names and texts point into the text it was parsed from, so the
// two live and die together.
struct TextAndTree {
  std::string text;
  pugi::xml_document doc;
};

// Deletes a TextAndTree, and tells a reader holding only the tree where its text lies.
struct TextOwner {
  const TextAndTree* owned;
  void operator()(const TextAndTree* p) const { delete p; }
};

}  // namespace

std::string_view ParsedText(const XmlTree& tree) {
  const TextOwner* owner = std::get_deleter<TextOwner>(tree);
  return owner ? std::string_view(owner->owned->text) : std::string_view();
}

XmlDocument::XmlDocument() : tree_(std::make_shared<const pugi::xml_document>()) {}

bool XmlDocument::LoadXml(std::string&& text) {
  tree_ = std::make_shared<const pugi::xml_document>();
  parseError_.clear();
  if (std::string_view ref = ForbiddenReference(text); !ref.empty()) {
    parseError_ = "The text holds the character reference " + std::string(ref) + ", which XML does not allow";
    return false;
  }
  auto* made = new TextAndTree;
  std::shared_ptr<TextAndTree> owned(made, TextOwner{made});
  owned->text = std::move(text);
  pugi::xml_parse_result r =
      owned->doc.load_buffer_inplace(owned->text.data(), owned->text.size(), kParseOptions, pugi::encoding_utf8);
  if (!r) {
    parseError_ = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return false;
  }
  if (!IsOneDocument(owned->doc)) {
    parseError_ = "The text is not one document with a single root element";
    return false;
  }
  if (!WithinDepth(owned->doc, owned->text.data(), owned->text.data() + owned->text.size(), kMaxXmlDepth)) {
    parseError_ = "The document is nested more than " + std::to_string(kMaxXmlDepth) + " levels deep";
    return false;
  }
  tree_ = XmlTree(owned, &owned->doc);
  return true;
}

XmlNode XmlDocument::Node() const { return NodeOf(tree_->root(), tree_); }

XmlNode XmlDocument::DocumentElement() const { return NodeOf(tree_->document_element(), tree_); }

const ClassInfo& XmlDocument::GetClassInfo() const { return XmlDocumentClassInfo(); }

}  // namespace brindlet

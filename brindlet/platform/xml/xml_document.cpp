#include "brindlet/platform/xml/xml_document.h"

#include <memory>
#include <string>

#include "brindlet/platform/xml/xml_node_object.h"

namespace brindlet {
namespace {

// Declarations, document types, comments and processing instructions are nodes of the tree;
// whitespace-only text is not (the parser's default). Fragment mode keeps stray text outside the
// root, which would otherwise vanish silently, so that IsOneDocument can refuse it.
constexpr unsigned kParseOptions = pugi::parse_full | pugi::parse_fragment;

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

// A tree parsed in place: its names and texts point into the text it was parsed from, so the
// two live and die together.
struct TextAndTree {
  std::string text;
  pugi::xml_document doc;
};

}  // namespace

XmlDocument::XmlDocument() : tree_(std::make_shared<const pugi::xml_document>()) {}

bool XmlDocument::LoadXml(std::string&& text) {
  auto owned = std::make_shared<TextAndTree>();
  owned->text = std::move(text);
  pugi::xml_parse_result r =
      owned->doc.load_buffer_inplace(owned->text.data(), owned->text.size(), kParseOptions, pugi::encoding_utf8);
  if (!r || !IsOneDocument(owned->doc)) {
    tree_ = std::make_shared<const pugi::xml_document>();
    return false;
  }
  tree_ = XmlTree(owned, &owned->doc);
  return true;
}

const ClassInfo& XmlDocument::GetClassInfo() const { return XmlDocumentClassInfo(); }

}  // namespace brindlet

#pragma once
// The XML document the library parses responses and saved collection files into.
//
// Loading never raises: text that does not parse, or that is not one well-formed document with a
// single root element, leaves the document without children, and the caller meets that when it
// reads the fixed positions it expects. Two things the parser would accept are refused as well:
// a character reference to a character XML does not allow (&#0; would silently cut the text
// short), and nesting deeper than kMaxXmlDepth, far beyond any answer of the package, so that
// every walk over a document stays bounded. Each load builds a fresh tree, so nodes handed out before a
// reload keep reading the tree they came from.
//
// The document is an automation object so that it can travel in a Variant; late-bound callers see
// it, its nodes and node lists through the members "childNodes", "Item", "length", "baseName",
// "Text" and "xml" (see xml_node_object.h).

#include <string>
#include <string_view>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

// The deepest nesting of elements a document may have.
inline constexpr int kMaxXmlDepth = 1000;

class XmlDocument : public AutomationObject {
 public:
  XmlDocument();

  const ClassInfo& GetClassInfo() const override;

  // Replaces the content by the parsed text (UTF-8; an encoding named in the declaration is not
  // looked at, the text is already decoded). Returns whether it parsed. The tree is built inside
  // the text itself, so a text handed over by value is parsed without a copy.
  bool LoadXml(std::string&& text);
  bool LoadXml(std::string_view text) { return LoadXml(std::string(text)); }
  bool LoadXml(const char* text) { return LoadXml(std::string_view(text)); }
  // Why the last load was refused; empty when it parsed.
  const std::string& ParseError() const { return parseError_; }

  // Kept for callers that set it; loading is always synchronous here.
  bool Async() const { return async_; }
  void Async(bool value) { async_ = value; }

  // The document node itself: its children are the declaration, a DOCTYPE, comments and the root.
  XmlNode Node() const;
  XmlNodeList ChildNodes() const { return Node().ChildNodes(); }
  bool HasChildNodes() const { return Node().HasChildNodes(); }
  // The root element, or the null node when the document is empty.
  XmlNode DocumentElement() const;
  std::string Text() const { return Node().Text(); }
  std::string Xml() const { return Node().Xml(); }

 private:
  XmlTree tree_;
  std::string parseError_;
  bool async_ = true;
};

}  // namespace brindlet

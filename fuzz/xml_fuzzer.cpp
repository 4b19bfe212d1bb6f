// The XML layer: any text is loaded; a document that loads is walked in every way the library
// reads one, and its markup must parse back to the same markup and text. Text the request builder
// writes must read back unchanged, as element text and as an attribute value; text XML cannot
// carry it must refuse.

#include <cstddef>
#include <cstdint>
#include <string>

#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/xml/xml_document.h"
#include "fuzz/fuzz_support.h"

using namespace brindlet;

namespace {

void Walk(const XmlNode& node, int budget) {
  // Iterative over siblings; the depth is bounded by the document's own bound.
  for (const XmlNode& child : node.ChildNodes()) {
    std::string scratch;
    (void)child.TextView(scratch);
    (void)child.BaseName();
    XmlAttributeList attributes = child.Attributes();
    for (int32_t i = 0, n = attributes.Length(); i < n; ++i) (void)attributes.Item(i).TextView();
    if (budget > 0) Walk(child, budget - 1);
  }
}

void Document(std::string_view text) {
  XmlDocument doc;
  if (!doc.LoadXml(text)) return;
  Walk(doc.Node(), 64);
  const std::string markup = doc.Xml();
  const std::string joined = doc.Text();
  XmlDocument again;
  if (!again.LoadXml(markup)) fuzz::Finding("the markup of a document does not parse");
  if (again.Xml() != markup) fuzz::Finding("the markup of a document reads back as other markup");
  if (again.Text() != joined) fuzz::Finding("the markup of a document reads back with another text");
}

void BuilderText(std::string_view value) {
  XMLBLDR b;
  if (!IsXmlText(value)) {
    // No request or saved file can carry it: the builder refuses it and writes nothing.
    for (auto write : {+[](XMLBLDR& x, std::string_view v) { x.OpenAggregate("a", "k", v); },
                       +[](XMLBLDR& x, std::string_view v) { x.CreateElement("b", v); },
                       +[](XMLBLDR& x, std::string_view v) { x.EnterValueOnly(v); }}) {
      try {
        write(b, value);
        fuzz::Finding("the builder took a text XML cannot carry");
      } catch (const AutomationError&) {
      }
    }
    if (b.PieceCount() != 0) fuzz::Finding("a refused text left a piece in the builder");
    return;
  }
  b.OpenAggregate("a", "k", value);
  b.CreateElement("b", value);
  b.EndAggregate("a");
  XmlDocument doc;
  b.JoinText();
  if (!doc.LoadXml(b.GetXML())) fuzz::Finding("the builder's text does not parse");
  XmlNode a = doc.DocumentElement();
  if (a.Attribute("k") != value) fuzz::Finding("an attribute value reads back changed");
  if (a.FirstChild().Text() != value) fuzz::Finding("element text reads back changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Document(text);
  BuilderText(text);
  return 0;
}

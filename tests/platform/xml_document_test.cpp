/*
 * Tests the XML document and its node, list and attribute handles through typed calls and
 * late-bound members. It covers where declarations, document types and roots stand among a
 * document's children, dropped whitespace, how Text joins descendant text, markup that reads back
 * to the same tree, refusal of malformed input, and refusal of nesting past kMaxXmlDepth wherever
 * the deep branch stands. It also covers character references XML forbids, and node handles that
 * must outlive a reload and the release of their document.
 */
#include "brindlet/platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_node_object.h"
#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

// Ignores LoadXml's result; tests that expect a failure call LoadXml themselves.
Ref<XmlDocument> Parse(std::string_view text) {
  auto doc = std::make_shared<XmlDocument>();
  doc->LoadXml(text);
  return doc;
}

TEST(XmlDocumentTest, FixedPositionsOfResponsesAndSavedFiles) {
  // The package's answer begins with a declaration, so QBXML is child 1.
  auto response = Parse(
      "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><HostQueryRs requestID=\"1\" statusCode=\"0\">"
      "<HostRet><ProductName>P</ProductName></HostRet></HostQueryRs></QBXMLMsgsRs></QBXML>");
  ASSERT_EQ(response->ChildNodes().Length(), 2);
  // ChildNodes().Item is zero-based, and the declaration is a node of its own.
  XmlNode decl = response->ChildNodes().Item(0);
  EXPECT_EQ(decl.NodeType(), XmlNodeType::Declaration);
  EXPECT_EQ(decl.BaseName(), "xml");
  XmlNode qbxml = response->ChildNodes().Item(1);
  EXPECT_EQ(qbxml.BaseName(), "QBXML");
  // DocumentElement skips the declaration and gives the element at position 1.
  EXPECT_EQ(qbxml, response->DocumentElement());
  XmlNode host = qbxml.ChildNodes().Item(0).ChildNodes().Item(0).ChildNodes().Item(0);
  EXPECT_EQ(host.BaseName(), "HostRet");
  EXPECT_EQ(host.Text(), "P");

  // A request keeps its document type as a node between the declaration and the root.
  auto request = Parse(
      "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' ><QBXML/>");
  ASSERT_EQ(request->ChildNodes().Length(), 3);
  EXPECT_EQ(request->ChildNodes().Item(1).NodeType(), XmlNodeType::DocumentType);
  // The document type node's BaseName is the name written after DOCTYPE, the same as the root's.
  EXPECT_EQ(request->ChildNodes().Item(1).BaseName(), "QBXML");
  EXPECT_EQ(request->ChildNodes().Item(2).BaseName(), "QBXML");

  // A saved collection file has no declaration: its root is child 0.
  auto saved = Parse("<Brindlet><QBXMLMsgsRq><CustomerAdd><CustomerRet/></CustomerAdd></QBXMLMsgsRq></Brindlet>");
  ASSERT_EQ(saved->ChildNodes().Length(), 1);
  EXPECT_EQ(saved->ChildNodes().Item(0).BaseName(), "Brindlet");
}

TEST(XmlDocumentTest, WhitespaceBetweenElementsIsNotANode) {
  // Whitespace-only text, with LF, CR LF and tab, before, inside and after the root adds no node,
  // so the document keeps one child.
  auto doc = Parse("\n<a>\n  <b>x</b>\r\n\t<c/>\n</a>\n");
  XmlNode a = doc->DocumentElement();
  ASSERT_EQ(a.ChildNodes().Length(), 2);
  EXPECT_EQ(a.ChildNodes().Item(0).BaseName(), "b");
  EXPECT_EQ(a.ChildNodes().Item(1).BaseName(), "c");
  EXPECT_FALSE(a.ChildNodes().Item(1).HasChildNodes());
  EXPECT_EQ(doc->ChildNodes().Length(), 1);
}

TEST(XmlDocumentTest, TextOfANode) {
  struct Case {
    const char* xml;
    const char* text;
  };
  // Entities and numeric references are decoded, and padding inside one text is kept. Texts of
  // separate nodes are joined by one space: "<a><b>x</b><c>y</c></a>" gives "x y". Empty elements
  // add neither text nor a space. CDATA joins its neighbour directly ("x<y>"). Comments and
  // processing instructions are dropped with no space ("xy"). CR LF becomes LF.
  const Case cases[] = {
      {"<a>Acme</a>", "Acme"},
      {"<a>x &amp; y &lt;&gt; &quot;&apos; &#64;&#x41;</a>", "x & y <> \"' @A"},
      {"<a> padded </a>", " padded "},
      {"<a/>", ""},
      {"<a><b>x</b><c>y</c></a>", "x y"},
      {"<a><b><c>1</c><d>2</d></b><e>3</e></a>", "1 2 3"},
      {"<a>x<b>y</b>z</a>", "x y z"},
      {"<a><b/><c>y</c><d></d></a>", "y"},
      {"<a>x<![CDATA[<y>]]></a>", "x<y>"},
      {"<a>x<!--note-->y<?pi data?></a>", "xy"},
      {"<a>line1\r\nline2</a>", "line1\nline2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto doc = Parse(c.xml);
    XmlNode a = doc->DocumentElement();
    ASSERT_FALSE(a.IsNull());
    EXPECT_EQ(a.Text(), c.text);
    // TextView takes a scratch string as storage and must yield the same text as Text.
    std::string scratch;
    EXPECT_EQ(a.TextView(scratch), c.text);
    // The document's text matches its root's, as the root is its only element.
    EXPECT_EQ(doc->Text(), c.text);
  }
}

TEST(XmlDocumentTest, SerialisedMarkup) {
  struct Case {
    const char* xml;
    const char* markup;
  };
  // The writer turns single-quoted attributes into double-quoted ones and collapses extra spaces.
  // It closes empty elements itself, drops whitespace-only text, writes quotes inside attributes
  // as &quot;, and keeps prefixes, CDATA and comments.
  const Case cases[] = {
      {"<a z='1'   b=\"2\">t</a>", "<a z=\"1\" b=\"2\">t</a>"},
      {"<a><b></b><c /></a>", "<a><b/><c/></a>"},
      {"<a>\n  <b>1</b>\n</a>", "<a><b>1</b></a>"},
      {"<a q='say \"hi\" &amp; go'>x &amp; &lt;y&gt;</a>", "<a q=\"say &quot;hi&quot; &amp; go\">x &amp; &lt;y&gt;</a>"},
      {"<p:a p:k=\"v\"><p:b/></p:a>", "<p:a p:k=\"v\"><p:b/></p:a>"},
      {"<a><![CDATA[<x>]]><!--c--></a>", "<a><![CDATA[<x>]]><!--c--></a>"},
      {"<CustomerAddRs requestID=\"1\" statusCode=\"3100\" statusSeverity=\"Error\" statusMessage=\"The name &quot;A&quot; exists\"/>",
       "<CustomerAddRs requestID=\"1\" statusCode=\"3100\" statusSeverity=\"Error\" statusMessage=\"The name &quot;A&quot; exists\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(Parse(c.xml)->DocumentElement().Xml(), c.markup);
  }
  // The document's markup keeps the declaration but drops the space before "?>".
  EXPECT_EQ(Parse("<?xml version=\"1.0\" ?><a/>")->Xml(), "<?xml version=\"1.0\"?><a/>");
}

TEST(XmlDocumentTest, TextThatDoesNotParseLeavesNoChildren) {
  // The texts are empty text, no root, a mismatched close, an unclosed root, two roots, text
  // before the root, a lone declaration, an unquoted attribute, text after the root, and a
  // declaration after the root.
  const char* bad[] = {
      "",          "not xml at all", "<a><b></a>", "<a>", "<a/><b/>", "text<a/>",
      "<?xml version=\"1.0\" ?>",     "<a x=1/>", "<a/>junk", "<a/><?xml version=\"1.0\"?>",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    auto doc = std::make_shared<XmlDocument>();
    EXPECT_FALSE(doc->LoadXml(text));
    EXPECT_FALSE(doc->HasChildNodes());
    EXPECT_EQ(doc->ChildNodes().Length(), 0);
    // Item past the end of an empty list gives a null node instead of raising.
    EXPECT_TRUE(doc->ChildNodes().Item(0).IsNull());
    EXPECT_TRUE(doc->DocumentElement().IsNull());
    EXPECT_EQ(doc->Xml(), "");
  }
}

// `depth` nested elements around a text, built in memory.
std::string Nested(int depth, const std::string& text = "x") {
  std::string out;
  // Each level takes 7 bytes: 3 for "<a>" and 4 for "</a>".
  out.reserve(static_cast<size_t>(depth) * 7 + text.size());
  for (int i = 0; i < depth; ++i) out += "<a>";
  out += text;
  for (int i = 0; i < depth; ++i) out += "</a>";
  return out;
}

TEST(XmlDocumentTest, NestingIsBoundedAndWalkedWithoutRecursion) {
  // At the bound every walk works (the text and markup walks no longer recurse per level) ...
  auto deep = Parse(Nested(kMaxXmlDepth));
  ASSERT_TRUE(deep->HasChildNodes());
  EXPECT_EQ(deep->Text(), "x");
  // The deepest allowed tree is written back byte for byte.
  EXPECT_EQ(deep->Xml(), Nested(kMaxXmlDepth));
  EXPECT_EQ(deep->ParseError(), "");
  // ... and anything deeper, up to the depths that overflowed the stack, is refused as unreadable.
  for (int depth : {kMaxXmlDepth + 1, 200000}) {
    SCOPED_TRACE(depth);
    auto doc = std::make_shared<XmlDocument>();
    EXPECT_FALSE(doc->LoadXml(Nested(depth)));
    EXPECT_FALSE(doc->HasChildNodes());
    // The reason for the refusal is in ParseError, which is printed when the check fails.
    EXPECT_NE(doc->ParseError().find("nested more than 1000 levels deep"), std::string::npos) << doc->ParseError();
  }
}

// `levels` elements nested in as few bytes as markup allows: the innermost closes itself.
std::string Tight(int levels) {
  std::string out;
  // Tight(3) is "<a><a><a/></a></a>": 3 elements in 18 bytes, where Nested(3) needs 22.
  for (int i = 1; i < levels; ++i) out += "<a>";
  out += "<a/>";
  for (int i = 1; i < levels; ++i) out += "</a>";
  return out;
}

TEST(XmlDocumentTest, NestingIsBoundedWhereverTheDeepBranchStands) {
  // The bound must hold for a deep branch between, after and before siblings, beside another
  // branch as deep as allowed, in a record of an answer among shallow ones, and for nesting
  // packed as tightly as markup allows; one level less always loads.
  std::string records;
  // 200 shallow records give many siblings around the deep branch, each only three levels deep.
  for (int i = 0; i < 200; ++i) records += "<R><N>x</N><M><K>1</K></M></R>";
  const std::string head = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><Q>";
  const std::string tail = "</Q></QBXMLMsgsRs></QBXML>";
  struct Case {
    const char* what;
    std::string (*text)(int levels, const std::string& records, const std::string& head, const std::string& tail);
    // For the answer case this is 4: QBXML, QBXMLMsgsRs, Q and R.
    int rootLevels;  // elements above the deep branch
  };
  const std::vector<Case> cases = {
      {"alone, tightly packed", [](int n, auto&, auto&, auto&) { return Tight(n); }, 0},
      {"between siblings",
       [](int n, auto&, auto&, auto&) { return "<r><b>x</b>" + Nested(n) + "<c/></r>"; }, 1},
      {"tightly packed before a sibling", [](int n, auto&, auto&, auto&) { return "<r>" + Tight(n) + "<c/></r>"; }, 1},
      {"last, after many siblings", [](int n, auto& r, auto&, auto&) { return "<r>" + r + Tight(n) + "</r>"; }, 1},
      {"first, before many siblings", [](int n, auto& r, auto&, auto&) { return "<r>" + Tight(n) + r + "</r>"; }, 1},
      {"after a branch as deep as allowed",
       [](int n, auto& r, auto&, auto&) { return "<r>" + r + Tight(kMaxXmlDepth - 1) + r + Tight(n) + r + "</r>"; }, 1},
      {"around a long text, before another too long to pass by",
       [](int n, auto& r, auto&, auto&) {
         // The text is 8000 characters long.
         const std::string text(8000, 'x');
         return "<r>" + Nested(n, text) + r + "<b><c>" + text + "</c></b></r>";
       },
       1},
      {"in a record of an answer",
       [](int n, auto& r, auto& h, auto& t) { return h + r + "<R><N>y</N>" + Tight(n) + "</R>" + r + t; }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The branch plus its rootLevels ancestors comes to exactly kMaxXmlDepth levels. In a record,
    // 4 ancestors plus kMaxXmlDepth - 4 levels reach the bound, and one more level is refused.
    const int deepest = kMaxXmlDepth - c.rootLevels;
    auto fits = std::make_shared<XmlDocument>();
    EXPECT_TRUE(fits->LoadXml(c.text(deepest, records, head, tail))) << fits->ParseError();
    auto deep = std::make_shared<XmlDocument>();
    EXPECT_FALSE(deep->LoadXml(c.text(deepest + 1, records, head, tail)));
    EXPECT_NE(deep->ParseError().find("nested more than 1000 levels deep"), std::string::npos) << deep->ParseError();
  }
}

TEST(XmlDocumentTest, ReferencesToCharactersXmlForbidsMakeTheDocumentUnreadable) {
  struct Case {
    std::string xml;
    bool loads;
  };
  // Refused references are NUL, C0 controls other than tab, LF and CR, surrogates, U+FFFE, values
  // above U+10FFFF, and a decimal too long for any integer. The allowed cases sit at the edges:
  // U+D7FF, U+E000 and U+10FFFF.
  const std::vector<Case> cases = {
      {"<a>cut&#0;here</a>", false},
      {"<a>&#x0;</a>", false},
      {"<a>&#00000;</a>", false},
      {"<a x=\"&#1;\"/>", false},
      {"<a>&#x1F;</a>", false},
      {"<a>&#xD800;</a>", false},
      {"<a>&#xFFFE;</a>", false},
      {"<a>&#1114112;</a>", false},
      {"<a>&#99999999999999999999;</a>", false},
      // Allowed characters, and "&#0;" where it is no reference.
      {"<a>&#9;&#10;&#13;&#32;&#xD7FF;&#xE000;&#x10FFFF;</a>", true},
      {"<a><![CDATA[&#0;]]></a>", true},
      {"<a><!-- &#0; --></a>", true},
      {"<?pi &#0;?><a/>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto doc = std::make_shared<XmlDocument>();
    EXPECT_EQ(doc->LoadXml(c.xml), c.loads);
    EXPECT_EQ(doc->HasChildNodes(), c.loads);
    // ParseError is empty exactly when the text loads.
    EXPECT_EQ(doc->ParseError().empty(), c.loads) << doc->ParseError();
  }
}

TEST(XmlDocumentTest, SerialisedMarkupReadsBackToTheSameText) {
  // A raw CR in element text, and tab, CR or LF in an attribute, would be normalised by the
  // reader; written as references they survive.
  auto doc = Parse("<a k=\"1&#9;2&#13;&#10;3\">line&#13;\nnext\tcol</a>");
  XmlNode a = doc->DocumentElement();
  ASSERT_EQ(a.Attribute("k"), "1\t2\r\n3");
  ASSERT_EQ(a.Text(), "line\r\nnext\tcol");
  const std::string markup = a.Xml();
  // CR in element text is written as &#13;, while LF and tab in text stay raw. Tab, CR and LF in
  // an attribute are all written as references.
  EXPECT_EQ(markup, "<a k=\"1&#9;2&#13;&#10;3\">line&#13;\nnext\tcol</a>");
  auto again = Parse(markup);
  EXPECT_EQ(again->DocumentElement().Attribute("k"), "1\t2\r\n3");
  EXPECT_EQ(again->DocumentElement().Text(), "line\r\nnext\tcol");

  // Text of white space only, which a reader drops when it stands raw.
  auto blank = Parse("<a><b>&#32;&#9;</b></a>");
  ASSERT_EQ(blank->DocumentElement().Text(), " \t");
  // Whitespace-only text is written as references so that a reader keeps it.
  EXPECT_EQ(blank->Xml(), "<a><b>&#32;&#9;</b></a>");
}

TEST(XmlDocumentTest, NodesKeepTheirTreeAcrossReloadAndRelease) {
  auto doc = Parse("<a><b>kept</b></a>");
  XmlNode b = doc->DocumentElement().FirstChild();
  // A failed load leaves the document with no children.
  EXPECT_FALSE(doc->LoadXml("<broken"));
  EXPECT_FALSE(doc->HasChildNodes());
  doc.reset();
  // b must still read its text and its parent after the document was reloaded and then released.
  EXPECT_EQ(b.Text(), "kept");
  EXPECT_EQ(b.ParentNode().BaseName(), "a");
}

TEST(XmlDocumentTest, PositionsIterationAndSiblingsAgree) {
  std::string xml = "<r>";
  for (int i = 0; i < 50; ++i) xml += "<n>" + std::to_string(i) + "</n>";
  xml += "</r>";
  auto doc = Parse(xml);
  XmlNodeList list = doc->DocumentElement().ChildNodes();
  ASSERT_EQ(list.Length(), 50);

  std::vector<std::string> iterated;
  for (const XmlNode& n : list) iterated.push_back(n.Text());
  ASSERT_EQ(iterated.size(), 50u);

  std::vector<std::string> bySibling;
  for (XmlNode n = doc->DocumentElement().FirstChild(); n; n = n.NextSibling()) bySibling.push_back(n.Text());
  EXPECT_EQ(bySibling, iterated);

  // Positions read forwards, backwards and out of order from one list.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(list.Item(i).Text(), std::to_string(i));
  for (int i = 49; i >= 0; --i) EXPECT_EQ(list.Item(i).Text(), std::to_string(i));
  for (int i : {7, 40, 3, 3, 49, 0, 25}) EXPECT_EQ(list.Item(i).Text(), std::to_string(i));
  // Positions outside 0..Length()-1 give a null node.
  EXPECT_TRUE(list.Item(50).IsNull());
  EXPECT_TRUE(list.Item(-1).IsNull());
  EXPECT_EQ(list.Item(10).Text(), "10");
  // A default XmlNode is null, and its child list is empty rather than failing.
  EXPECT_TRUE(XmlNode().ChildNodes().Item(0).IsNull());
  EXPECT_EQ(XmlNode().ChildNodes().Length(), 0);
}

// An element's leading text is its first child whatever follows it: a text alone, a text
// before elements, a text after an element and a CDATA section all walk alike.
TEST(XmlDocumentTest, LeadingTextIsTheFirstChildOfItsElement) {
  struct Case {
    const char* xml;
    std::vector<std::string> children;  // type letter and text of each child of the root
  };
  const Case cases[] = {
      {"<a>x</a>", {"t:x"}},
      {"<a>x<b>y</b>z</a>", {"t:x", "e:y", "t:z"}},
      {"<a><b>y</b>z</a>", {"e:y", "t:z"}},
      {"<a>x<![CDATA[c]]></a>", {"t:x", "c:c"}},
      {"<a><![CDATA[c]]>x</a>", {"c:c", "t:x"}},
      {"<a>x<!--n--><b/></a>", {"t:x", "m:n", "e:"}},
  };
  // Each child is reduced to a letter: t for text, e for element, c for CDATA, and m for anything
  // else, here a comment.
  auto letter = [](XmlNodeType t) {
    return t == XmlNodeType::Text ? "t" : t == XmlNodeType::Element ? "e" : t == XmlNodeType::CData ? "c" : "m";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    auto doc = Parse(c.xml);
    XmlNode root = doc->DocumentElement();
    XmlNodeList list = root.ChildNodes();
    std::vector<std::string> iterated, bySibling, byPosition;
    for (const XmlNode& n : list) iterated.push_back(letter(n.NodeType()) + (":" + n.Text()));
    for (XmlNode n = root.FirstChild(); n; n = n.NextSibling()) {
      bySibling.push_back(letter(n.NodeType()) + (":" + n.Text()));
      EXPECT_EQ(n.ParentNode(), root);
      // A text node has neither children nor a name.
      EXPECT_FALSE(n.NodeType() == XmlNodeType::Text && (n.HasChildNodes() || !n.BaseName().empty()));
    }
    // Walks positions from the last to the first, so access backwards from the end is checked too.
    for (int32_t i = list.Length() - 1; i >= 0; --i)
      byPosition.insert(byPosition.begin(), letter(list.Item(i).NodeType()) + (":" + list.Item(i).Text()));
    EXPECT_EQ(iterated, c.children);
    EXPECT_EQ(bySibling, c.children);
    EXPECT_EQ(byPosition, c.children);
    EXPECT_TRUE(root.HasChildNodes());
    // The markup reads back to the same tree.
    EXPECT_EQ(Parse(root.Xml())->Xml(), root.Xml());
  }
  auto doc = Parse("<a>x &amp; y<b/></a>");
  EXPECT_EQ(doc->Xml(), "<a>x &amp; y<b/></a>");
  // A text node's markup escapes its & again.
  EXPECT_EQ(doc->DocumentElement().FirstChild().Xml(), "x &amp; y");
  EXPECT_EQ(doc->DocumentElement().FirstChild().ChildNodes().Length(), 0);
  EXPECT_EQ(doc->DocumentElement().FirstChild().Attributes().Length(), 0);
}

TEST(XmlDocumentTest, AttributesInDocumentOrder) {
  // The last attribute has a prefix; its BaseName drops it, and Attribute finds it by base name
  // alone.
  auto doc = Parse("<R requestID=\"7\" statusCode=\"1\" statusSeverity=\"Info\" x:statusMessage=\"A &amp; B\"/>");
  XmlNode r = doc->DocumentElement();
  XmlAttributeList attrs = r.Attributes();
  ASSERT_EQ(attrs.Length(), 4);
  const char* names[] = {"requestID", "statusCode", "statusSeverity", "statusMessage"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(attrs.Item(i).BaseName(), names[i]);
  EXPECT_EQ(attrs.Item(3).Text(), "A & B");
  EXPECT_TRUE(attrs.Item(4).IsNull());
  EXPECT_TRUE(attrs.Item(-1).IsNull());
  EXPECT_EQ(r.Attribute("statusCode"), "1");
  EXPECT_EQ(r.Attribute("statusMessage"), "A & B");
  // A missing attribute reads as an empty string, the same as an empty value.
  EXPECT_EQ(r.Attribute("missing"), "");
}

TEST(XmlDocumentTest, LateBoundMembers) {
  auto doc = Parse("<?xml version=\"1.0\" ?><QBXML><R a=\"1\"><Name>Acme</Name><Note>x</Note></R></QBXML>");
  Variant children = Invoke(*doc, "childNodes", InvokeKind::Get);
  EXPECT_EQ(Invoke(*children.ToObject(), "length", InvokeKind::Get).ToInt32(), 2);
  // Late-bound Item is zero-based here too: 1 is QBXML, after the declaration.
  Variant root = Invoke(*children.ToObject(), "Item", InvokeKind::Get, {Variant(int32_t{1})});
  EXPECT_EQ(Invoke(*root.ToObject(), "baseName", InvokeKind::Get).ToString(), "QBXML");
  // The root's Text joins the two leaves with a space.
  EXPECT_EQ(Invoke(*root.ToObject(), "Text", InvokeKind::Get).ToString(), "Acme x");
  EXPECT_EQ(Invoke(*root.ToObject(), "xml", InvokeKind::Get).ToString(),
            "<QBXML><R a=\"1\"><Name>Acme</Name><Note>x</Note></R></QBXML>");
  // The list's default member is Item; a position past the end is a null reference.
  Variant past = Invoke(*children.ToObject(), kDispIdValue, InvokeKind::Get, {Variant(int32_t{2})});
  EXPECT_TRUE(past.IsObject());
  // The result is a Variant of object type whose pointer is null.
  EXPECT_EQ(past.ToObject(), nullptr);

  EXPECT_EQ(XmlNodeFromVariant(root).BaseName(), "QBXML");
  // A document wrapped as an object converts to a node of Document type.
  EXPECT_EQ(XmlNodeFromVariant(Variant(Ref<AutomationObject>(doc))).NodeType(), XmlNodeType::Document);
  auto errorOf = [](const Variant& v) {
    return brindlet::testing::RaisedBy([&] { XmlNodeFromVariant(v); }).Number();
  };
  // A null object raises rtObjectNotSet. A string and a non-node object such as the child list
  // raise rtTypeMismatch.
  EXPECT_EQ(errorOf(past), rtObjectNotSet);
  EXPECT_EQ(errorOf(Variant("text")), rtTypeMismatch);
  EXPECT_EQ(errorOf(children), rtTypeMismatch);

  // loadXML replaces the whole content, declaration included, so the markup afterwards is "<x/>"
  // alone.
  EXPECT_TRUE(Invoke(*doc, "loadXML", InvokeKind::Method, {Variant("<x/>")}).ToBool());
  EXPECT_EQ(Invoke(*doc, "xml", InvokeKind::Get).ToString(), "<x/>");
}

}  // namespace
}  // namespace brindlet

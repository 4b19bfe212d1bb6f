// The stand-in's reading of a message as XML: what the package's parser takes, and each way a
// text can fail to be XML that pugixml alone would let through.
#include "simulator/well_formed.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlet::simulator {
namespace {

// Each text must come back from WellFormedFault as std::nullopt, meaning no fault. The cases take
// in a DOCTYPE whose internal subset holds ']' inside an entity literal, a comment and a
// processing instruction, and only the final "]>" closes it. They also take in an end tag with a
// space before '>', references and the other kind of quote inside attribute values, "]]" with no
// '>' in text, and a comment and line breaks after the root element.
TEST(WellFormedTest, WellFormedDocumentsAreTaken) {
  const std::string taken[] = {
      // The library's own message form: a public identifier without a system literal.
      "<?xml version=\"1.0\" ?><!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.1//EN' ><QBXML>"
      "<QBXMLMsgsRq onError = \"continueOnError\"><HostQueryRq></HostQueryRq></QBXMLMsgsRq></QBXML>",
      "<?xml version='1.0' encoding='utf-8' standalone='no'?><a/>",
      "\xEF\xBB\xBF<a/>",
      "<!DOCTYPE a SYSTEM \"a.dtd\" [<!ENTITY x \"]\"><!-- ] --><?p ]?>]><a/>",
      "<?xml-stylesheet href=\"s\"?><a></a >",
      "<a b=\"&lt;&#60;&#x3C;'\"\tc='\"'>x &amp; y<![CDATA[<&]]>]]<!-- c --><?pi text?></a>\r\n<!-- after -->\n",
      "<N\xC3\xA4me x.y-z=\"\">J\xC3\xBCrgen \xE6\x97\xA5 \xF0\x9F\x98\x80 &#x1F600;</N\xC3\xA4me>",
  };
  // The text is streamed into the failure message, so a refused case names itself.
  for (const std::string& text : taken) EXPECT_EQ(WellFormedFault(text), std::nullopt) << text;

  // Read without recursion: however deep a message nests, the check stands.
  std::string deep;
  // 100000 opening tags of three bytes and 100000 closing tags of four make a 700000-byte text,
  // with the innermost element nested 100000 deep.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  EXPECT_EQ(WellFormedFault(deep), std::nullopt);
}

// A description need only contain the case's fragment, so its wording around the fault can change
// freely. Both "" and a declaration alone fail as "no root element", because a text with no
// element is refused before any other check.
TEST(WellFormedTest, EachWayOfNotBeingXmlIsRefusedByName) {
  struct Case {
    std::string text;
    const char* fault;  // part of the fault's description
  };
  // The NUL case gives its length, 8, explicitly, because building a std::string from a plain
  // literal would stop at the NUL and leave "<a>".
  const Case cases[] = {
      {"", "no root element"},
      {"<?xml version=\"1.0\" ?>", "no root element"},
      // Bytes.
      {"<a>\xFF\xFE</a>", "not UTF-8"},
      {"<a>\xC0\xAF</a>", "not UTF-8"},          // an overlong '/'
      {"<a>\xED\xA0\x80</a>", "not UTF-8"},      // a surrogate
      {"<a>\xF4\x90\x80\x80</a>", "not UTF-8"},  // past U+10FFFF
      {"<a></a>\xE2\x82", "not UTF-8"},          // cut short
      {"<a>\x01</a>", "character XML does not allow"},
      {std::string("<a>\0</a>", 8), "character XML does not allow"},
      {"<a>\xEF\xBF\xBE</a>", "character XML does not allow"},  // U+FFFE
      // The declaration and processing instructions.
      {"<?xml vrsion=\"1.0\" ?><a/>", "without its version"},
      {"<?xml?><a/>", "without its version"},
      {"<?xml version=\"2.0\"?><a/>", "other than 1.x"},
      {"<?xml version=\"1.0\" encoding=\"8bit\"?><a/>", "encoding name"},
      {"<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", "standalone"},
      {"<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><a/>", "more than its version"},
      {"<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>", "more than its version"},
      {" <?xml version=\"1.0\"?><a/>", "not at the start"},
      {"<a><?XmL version=\"1.0\"?></a>", "not at the start"},
      {"<?1pi?><a/>", "without its target"},
      {"<?pi<a/>", "run into its text"},
      {"<?pi text<a/>", "processing instruction left open"},
      {"<!-- a -- b --><a/>", "\"--\" inside a comment"},
      {"<a><!-- open</a>", "comment left open"},
      {"<!DOCTYPE a PUBLIC \"a{b}\"><a/>", "public identifier"},
      {"<!DOCTYPE a [<!ENTITY x 'y><a/>", "literal left open"},
      {"<!DOCTYPE a [<!ENTITY x 'y'><a/>", "internal subset left open"},
      // What stands outside the root element.
      {"<a/>text", "after the root element"},
      {"<a/><b/>", "after the root element"},
      {"text<a/>", "text outside the root element"},
      // Tags and attributes.
      {"<a b=\"1<2\"/>", "'<' in an attribute value"},
      {"<a b=1/>", "without quotes"},
      {"<a b/>", "without its value"},
      {"<a b=\"1\" b='2'/>", "named twice"},
      {"<a b=\"1\"c=\"2\"/>", "run into what follows"},
      {"<a b=\"1/>", "attribute value left open"},
      {"<a>< b/></a>", "begins no tag"},
      {"<a><1b/></a>", "begins no tag"},
      {"<a><b></a></b>", "does not match"},
      {"<a></a b>", "end tag left open"},
      {"<a><b/>", "element left open"},
      // References and text.
      {"<a>&nbsp;</a>", "entity the message does not declare"},
      {"<a b=\"&x;\"/>", "entity the message does not declare"},
      {"<a>&#0;</a>", "a reference to a character"},
      {"<a>&#x110000;</a>", "a reference to a character"},
      {"<a>&#99999999999999999999;</a>", "a reference to a character"},
      {"<a>&#xZ;</a>", "not one"},
      {"<a>&#X41;</a>", "not one"},
      {"<a>&#65</a>", "not one"},
      {"<a>& b</a>", "begins no reference"},
      {"<a>&amp</a>", "without its ';'"},
      {"<a>x]]>y</a>", "\"]]>\" in text"},
      {"<a><![CDATA[x</a>", "CDATA section left open"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> fault = WellFormedFault(c.text);
    // ASSERT_TRUE ends the whole test at the first text that is taken, so the dereference below
    // never runs on an empty optional; cases after that one go unchecked.
    ASSERT_TRUE(fault.has_value()) << c.text;
    // Matching by substring; on failure both the input and the full description are printed, so a
    // fault refused under another name is visible.
    EXPECT_NE(fault->find(c.fault), std::string::npos) << c.text << "\n" << *fault;
  }
}

}  // namespace
}  // namespace brindlet::simulator

#include "brindlet/platform/xml/detail/xml_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brindlet/platform/xml/xml_document.h"

namespace brindlet {
namespace {

// The walks read the parser's nodes in place; every kind of node the parser makes, with and
// without a name or value, must read as the parser's own accessors give it.
TEST(XmlWalkTest, NodesReadInPlaceAsTheParserReadsThem) {
  auto doc = std::make_shared<XmlDocument>();
  ASSERT_TRUE(doc->LoadXml(
      "<?xml version=\"1.0\" ?><!DOCTYPE QBXML><QBXML a=\"1\"><!-- note --><Held>text<Inner/>tail</Held>"
      "<Empty/><Plain>x</Plain><?pi data?><Data><![CDATA[c]]></Data><q:Pre>y</q:Pre></QBXML>"));
  int visited = 0;
  auto check = [&](auto& self, XmlNodeHandle node) -> void {
    const pugi::xml_node n = Pugi(node);
    SCOPED_TRACE(std::string(n.name()) + "/" + n.value());
    ++visited;
    EXPECT_EQ(raw::Type(node), n.type());
    EXPECT_STREQ(raw::Name(node), n.name());
    EXPECT_STREQ(raw::Value(node), n.value());
    EXPECT_EQ(raw::FirstChild(node), RawOf(n.first_child()));
    EXPECT_EQ(raw::NextSibling(node), RawOf(n.next_sibling()));
    if (n.parent()) {
      EXPECT_EQ(raw::PrevSiblingCyclic(node), RawOf(n.previous_sibling() ? n.previous_sibling() : n.parent().last_child()));
    }
    for (XmlNodeHandle c = raw::FirstChild(node); c; c = raw::NextSibling(c)) self(self, c);
  };
  check(check, doc->Node().Raw());
  EXPECT_EQ(visited, 14);

  // The names lie in the text the tree was parsed in; a tree built otherwise has none.
  const std::string_view text = ParsedText(doc->Node().Tree());
  const char* name = raw::Name(doc->DocumentElement().Raw());
  EXPECT_TRUE(name >= text.data() && name < text.data() + text.size());
  EXPECT_TRUE(ParsedText(std::make_shared<XmlDocument>()->Node().Tree()).empty());
}

TEST(XmlWalkTest, NamesComparedAWordAtATime) {
  struct Case {
    const char* name;
    const char* expected;
    bool same;
  };
  const Case cases[] = {
      {"ListID", "ListID", true},      {"ListIDs", "ListID", false},  {"List", "ListID", false},
      {"FullName", "FullName", true},  {"FullNam", "FullName", false}, {"FullNameX", "FullName", false},
      {"EditSequence", "EditSequence", true}, {"EditSequencf", "EditSequence", false}, {"", "ListID", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.expected);
    // The name in a text with other bytes after its terminator, as in a tree parsed in place.
    std::string text = std::string(c.name) + '\0' + "garbage after the name";
    std::vector<uint64_t> key;
    const size_t words = AppendNameKey(key, c.expected);
    ASSERT_TRUE(KeyFits(text.data(), words, text));
    EXPECT_EQ(SameNameKey(text.data(), key.data(), words), c.same);
    EXPECT_EQ(XmlNode::SameName(text.data(), c.expected), c.same);
    // The first word, by which a kind finds the element a name may be.
    EXPECT_EQ(FirstNameWord(text.data()) == key[0], c.same || std::string_view(c.name).substr(0, 8) == std::string_view(c.expected).substr(0, 8));
  }
  const std::string text = "Name";
  EXPECT_TRUE(KeyFits(text.data(), 0, text));
  EXPECT_FALSE(KeyFits(text.data(), 1, text));        // would read past the text
  EXPECT_FALSE(KeyFits(text.data(), 1, std::string_view()));
}

}  // namespace
}  // namespace brindlet

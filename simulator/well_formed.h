#pragma once
// The package reads a message with a parser that takes well-formed XML only, where pugixml
// takes much that is not (bytes that are not UTF-8, a '<' inside an attribute value, a
// declaration of any shape, text after the root element…). So the stand-in reads every message
// through this check first and refuses it whole on the first fault.
//
// What is checked, as XML 1.0 lays it down: the text is UTF-8 and holds only characters XML
// allows; an XML declaration stands only at the start and names its version (then, optionally,
// an encoding and standalone, in that order); processing instructions and comments are closed and
// shaped as XML says; one root element, with nothing but blanks, comments and processing
// instructions after it; names are XML names; tags nest and match; an attribute is named once on
// its element and its value, quoted, holds no '<'; every '&' begins a character reference to a
// character XML allows or one of the five predefined entities; text holds no "]]>".
//
// A DOCTYPE may stand before the root element: the library's names a public identifier without a
// system literal, which the package takes. Its internal subset, if any, is passed over: the
// stand-in expands no entity a DOCTYPE declares, so a message that uses one is refused rather
// than read wrong. The text is read as UTF-8 whatever encoding its declaration names: the
// processor is handed it as text, already decoded.

#include <optional>
#include <string>
#include <string_view>

namespace brindlet::simulator {

// XML's white space: what may stand between markup, and what a value of any type but a string
// has taken off its ends.
constexpr bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What keeps `text` from being a well-formed XML document ("byte 40: '<' in an attribute value"),
// or nothing.
std::optional<std::string> WellFormedFault(std::string_view text);

}  // namespace brindlet::simulator

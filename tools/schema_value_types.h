#pragma once
// The simple types of the package's published schema as the stand-in's order table holds them
// (simulator/value_type.h): for each element of text, the type its value must be of, by name, and
// for each type that has rules of its own, the built-in type it narrows, its pattern, its integer
// bounds and whether it is a union with the empty value. A type of strings without a pattern has no
// rules: any text is of it (its length is read after the message, not by the parser). The same walk
// gives the values an enumerated type lists, which the table keeps apart from the types.
//
// Only the forms the schema uses are read; any other (a facet, a union or a built-in type the
// stand-in does not check) fails the writer rather than being passed over, so that the table never
// takes a value the schema refuses without saying so.

#include <map>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace brindlet::tools {

[[noreturn]] inline void Fail(const std::string& what) { throw std::runtime_error(what); }

// The schema writes its own elements with the prefix xsd.
inline bool Is(pugi::xml_node n, std::string_view kind) {
  return n.type() == pugi::node_element && std::string_view(n.name()) == "xsd:" + std::string(kind);
}

class SchemaValueTypes {
 public:
  // The schema's global simple types, by name.
  explicit SchemaValueTypes(const std::map<std::string, pugi::xml_node>& simpleTypes) : simpleTypes_(simpleTypes) {}

  // What an element or attribute declaration takes for its text.
  struct Text {
    std::string type;    // noted for the table; "" for any text and for an element of elements
    std::string values;  // of an enumerated type, one blank between two; "" for any
  };
  // `complexType` is the element's complex type, if any.
  Text Of(pugi::xml_node decl, pugi::xml_node complexType);

  // The table's rows of the types noted, by name: "    {\"AMTTYPE\", \"xsd:string\", …},\n".
  std::string Rows() const;

 private:
  struct Rules {
    std::string base;  // a built-in type
    std::string pattern, least, most;
    bool orEmpty = false;
    std::string values;  // the values it lists: no rule of the type's, so neither compared nor noted
    bool operator==(const Rules& o) const {
      return base == o.base && pattern == o.pattern && least == o.least && most == o.most && orEmpty == o.orEmpty;
    }
    bool Any() const { return base == "xsd:string" && pattern.empty(); }
  };

  // The name the table gives a declaration's type, and its rules; any text for an element of elements.
  std::pair<std::string, Rules> Walk(pugi::xml_node decl, pugi::xml_node complexType) const;
  // The rules of a type by its name, built-in or the schema's.
  Rules Named(const std::string& type) const;
  // The rules of a simple type's declaration.
  Rules Read(pugi::xml_node simple) const;
  // The rules of a restriction: its base's, narrowed by its own facets; `what` names it.
  Rules Narrowed(pugi::xml_node restriction, const std::string& what) const;
  std::string Note(const std::string& name, const Rules& rules);

  const std::map<std::string, pugi::xml_node>& simpleTypes_;
  std::map<std::string, Rules> noted_;
};

}  // namespace brindlet::tools

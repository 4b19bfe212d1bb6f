#pragma once
// The simple types of the package's published schema as the stand-in's order table holds them
// (simulator/value_type.h): for each element of text, the type its value must be of, by name, and
// for each type that has rules of its own, the built-in type it narrows, its pattern, its integer
// bounds and whether it is a union with the empty value. A type of strings without a pattern has no
// rules: any text is of it (its length is read after the message, not by the parser).
//
// Only the forms the schema uses are read; any other (a facet, a union or a built-in type the
// stand-in does not check) fails the writer rather than being passed over, so that the table never
// takes a value the schema refuses without saying so.

#include <map>
#include <pugixml.hpp>
#include <string>

namespace brindlet::tools {

class SchemaValueTypes {
 public:
  // The schema's global simple types, by name.
  explicit SchemaValueTypes(const std::map<std::string, pugi::xml_node>& simpleTypes) : simpleTypes_(simpleTypes) {}

  // The type an element or attribute declaration gives its text, noted for the table; "" for any
  // text and for an element of elements. `complexType` is the element's complex type, if any.
  std::string Of(pugi::xml_node decl, pugi::xml_node complexType);

  // The table's rows of the types noted, by name: "    {\"AMTTYPE\", \"xsd:string\", …},\n".
  std::string Rows() const;

 private:
  struct Rules {
    std::string base;  // a built-in type
    std::string pattern, least, most;
    bool orEmpty = false;
    bool operator==(const Rules&) const = default;
    bool Any() const { return base == "xsd:string" && pattern.empty(); }
  };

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

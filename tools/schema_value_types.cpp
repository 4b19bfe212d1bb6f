#include "tools/schema_value_types.h"

#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "simulator/value_type.h"

namespace brindlet::tools {
namespace {

using pugi::xml_node;

// A union's member of the empty value alone: tokens restricted to "".
bool OfEmptyValue(xml_node member) {
  xml_node restriction = member.child("xsd:restriction");
  if (std::string_view(restriction.attribute("base").value()) != "xsd:token") return false;
  int facets = 0;
  for (xml_node f : restriction.children())
    if (f.type() == pugi::node_element && !Is(f, "annotation"))
      if (++facets > 1 || !Is(f, "enumeration") || *f.attribute("value").value()) return false;
  return facets == 1;
}

// As a C++ string literal: the schema's patterns hold backslashes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

SchemaValueTypes::Text SchemaValueTypes::Of(xml_node decl, xml_node complexType) {
  const auto [name, rules] = Walk(decl, complexType);
  return {Note(name, rules), rules.values};
}

std::pair<std::string, SchemaValueTypes::Rules> SchemaValueTypes::Walk(xml_node decl, xml_node complexType) const {
  if (const std::string type = decl.attribute("type").value(); !type.empty() && !complexType)
    return {type, Named(type)};
  if (xml_node own = decl.child("xsd:simpleType")) {
    const Rules rules = Read(own);
    // A type of one element's own is named by what it narrows: "INTTYPE from 1".
    xml_node restriction = own.child("xsd:restriction");
    const std::string base = restriction.attribute("base").value();
    if (!restriction || base.empty())
      Fail(std::string(decl.attribute("name").value()) + " has a type of its own that narrows no named one");
    if (rules == Named(base)) return {base, rules};
    std::string name = base;
    if (!rules.least.empty()) name += " from " + rules.least;
    if (!rules.most.empty()) name += " to " + rules.most;
    if (rules.pattern != Named(base).pattern) name += " matching " + rules.pattern;
    return {name, rules};
  }
  for (xml_node derived : complexType.child("xsd:simpleContent").children()) {
    if (!Is(derived, "extension") && !Is(derived, "restriction")) continue;
    for (xml_node f : derived.children())
      if (f.type() == pugi::node_element && !Is(f, "attribute") && !Is(f, "annotation"))
        Fail(std::string(decl.attribute("name").value()) + " narrows its text itself");
    // The stand-in reads the values of elements of text and of the attributes of elements of
    // elements; of the attributes of an element of text it knows the names alone: a form that
    // falls between would be missed, not refused.
    for (xml_node a : derived.children("xsd:attribute"))
      if (!Walk(a, {}).second.values.empty())
        Fail(std::string(decl.attribute("name").value()) + " is text with an enumerated attribute");
    const std::string base = derived.attribute("base").value();
    return {base, Named(base)};
  }
  return {"", Rules{.base = "xsd:string"}};
}

std::string SchemaValueTypes::Note(const std::string& name, const Rules& rules) {
  if (rules.Any()) return "";
  auto [it, added] = noted_.emplace(name, rules);
  if (!added && it->second != rules) Fail("two types named " + name);
  // The stand-in reads each type the table holds: one it could not is found here, not when it
  // starts.
  const simulator::SchemaType row{name.c_str(),        rules.base.c_str(), rules.pattern.c_str(),
                                  rules.least.c_str(), rules.most.c_str(), rules.orEmpty};
  try {
    simulator::ValueType{row};
  } catch (const std::invalid_argument& e) {
    Fail(e.what());
  }
  return name;
}

SchemaValueTypes::Rules SchemaValueTypes::Named(const std::string& type) const {
  // Whether the stand-in reads a built-in type is its own to say (Note).
  if (type.starts_with("xsd:")) return Rules{.base = type};
  auto named = simpleTypes_.find(type);
  if (named == simpleTypes_.end()) Fail("a type the stand-in does not read: " + type);
  return Read(named->second);
}

SchemaValueTypes::Rules SchemaValueTypes::Read(xml_node simple) const {
  const std::string what = simple.attribute("name") ? simple.attribute("name").value() : "a type of its own";
  if (xml_node restriction = simple.child("xsd:restriction")) return Narrowed(restriction, what);
  // A union the table holds: one type's values, or the empty value.
  if (xml_node u = simple.child("xsd:union")) {
    std::vector<xml_node> members;
    for (xml_node m : u.children("xsd:simpleType")) members.push_back(m);
    if (u.attribute("memberTypes") || members.size() != 2 || OfEmptyValue(members[0]) || !OfEmptyValue(members[1]))
      Fail(what + " is a union other than of one type and the empty value");
    Rules rules = Read(members[0]);
    rules.orEmpty = true;
    rules.values.clear();  // a union is no one list of values
    return rules;
  }
  Fail(what + " is neither a restriction nor a union");
}

SchemaValueTypes::Rules SchemaValueTypes::Narrowed(xml_node restriction, const std::string& what) const {
  const std::string base = restriction.attribute("base").value();
  if (base.empty()) Fail(what + " narrows a type of its own");
  Rules rules = Named(base);
  auto once = [&](std::string& facet, xml_node f) {
    if (!facet.empty()) Fail(what + " narrows its " + f.name() + " again");
    facet = f.attribute("value").value();
  };
  std::string values;
  for (xml_node f : restriction.children()) {
    if (f.type() != pugi::node_element || Is(f, "annotation")) continue;
    // A text too long is the package's to answer after it reads the message.
    if (Is(f, "maxLength")) continue;
    if (Is(f, "enumeration")) {
      const std::string value = f.attribute("value").value();
      if (value.empty() || value.find_first_of(" \t\r\n") != std::string::npos)
        Fail("an enumerated value the table cannot hold: \"" + value + "\"");
      values += (values.empty() ? "" : " ") + value;
    } else if (Is(f, "pattern")) {
      once(rules.pattern, f);
    } else if ((Is(f, "minInclusive") || Is(f, "maxInclusive")) && rules.base == "xsd:integer") {
      once(Is(f, "minInclusive") ? rules.least : rules.most, f);
    } else {
      Fail(what + " narrows " + base + " by " + f.name() + ", which the stand-in does not check");
    }
  }
  // A type lists its own values, or those of the type it narrows. The stand-in matches a value as
  // it stands, as a type of strings keeps its blanks (a whiteSpace facet has failed above);
  // a union is no one list of values.
  if (!values.empty()) {
    if (rules.base != "xsd:string" || rules.orEmpty)
      Fail("values listed for a type that does not keep its blanks, based on " + base);
    rules.values = values;
  }
  return rules;
}

std::string SchemaValueTypes::Rows() const {
  std::ostringstream out;
  for (const auto& [name, r] : noted_)
    out << "    {" << Quoted(name) << ", " << Quoted(r.base) << ", " << Quoted(r.pattern) << ", " << Quoted(r.least)
        << ", " << Quoted(r.most) << ", " << (r.orEmpty ? "true" : "false") << "},\n";
  return out.str();
}

}  // namespace brindlet::tools

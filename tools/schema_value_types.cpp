#include "tools/schema_value_types.h"

#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "simulator/value_type.h"

namespace brindlet::tools {
namespace {

using pugi::xml_node;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

bool Is(xml_node n, std::string_view kind) {
  return n.type() == pugi::node_element && std::string_view(n.name()) == "xsd:" + std::string(kind);
}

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

std::string SchemaValueTypes::Of(xml_node decl, xml_node complexType) {
  if (const std::string type = decl.attribute("type").value(); !type.empty() && !complexType)
    return Note(type, Named(type));
  if (xml_node own = decl.child("xsd:simpleType")) {
    const Rules rules = Read(own);
    // A type of one element's own is named by what it narrows: "INTTYPE from 1".
    xml_node restriction = own.child("xsd:restriction");
    const std::string base = restriction.attribute("base").value();
    if (!restriction || base.empty())
      Fail(std::string(decl.attribute("name").value()) + " has a type of its own that narrows no named one");
    if (rules == Named(base)) return Note(base, rules);
    std::string name = base;
    if (!rules.least.empty()) name += " from " + rules.least;
    if (!rules.most.empty()) name += " to " + rules.most;
    if (rules.pattern != Named(base).pattern) name += " matching " + rules.pattern;
    return Note(name, rules);
  }
  for (xml_node derived : complexType.child("xsd:simpleContent").children()) {
    if (!Is(derived, "extension") && !Is(derived, "restriction")) continue;
    for (xml_node f : derived.children())
      if (f.type() == pugi::node_element && !Is(f, "attribute") && !Is(f, "annotation"))
        Fail(std::string(decl.attribute("name").value()) + " narrows its text itself");
    const std::string base = derived.attribute("base").value();
    return Note(base, Named(base));
  }
  return "";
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
  for (xml_node f : restriction.children()) {
    if (f.type() != pugi::node_element || Is(f, "annotation")) continue;
    // A text too long is the package's to answer after it reads the message; a value the type lists
    // is matched as the schema lists it (the table's values).
    if (Is(f, "maxLength") || Is(f, "enumeration")) continue;
    if (Is(f, "pattern")) {
      once(rules.pattern, f);
    } else if ((Is(f, "minInclusive") || Is(f, "maxInclusive")) && rules.base == "xsd:integer") {
      once(Is(f, "minInclusive") ? rules.least : rules.most, f);
    } else {
      Fail(what + " narrows " + base + " by " + f.name() + ", which the stand-in does not check");
    }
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

#include "tests/support/wire_schema.h"

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace brindlet::test_support {
namespace {

using pugi::xml_node;

// The schema writes its own elements with the prefix xsd.
bool Is(xml_node n, const std::string& kind) { return n.type() == pugi::node_element && n.name() == "xsd:" + kind; }

// Takes the top-level declarations of every file `into` includes, at any depth, into `into`, and
// drops the includes: the files share one namespace, so the one text says what they said.
bool TakeIncludes(xml_node into, const std::filesystem::path& dir, std::set<std::string>& read) {
  for (xml_node n = into.first_child(); n;) {
    xml_node next = n.next_sibling();
    if (Is(n, "include")) {
      const std::string file = n.attribute("schemaLocation").value();
      if (read.insert(file).second) {
        pugi::xml_document included;
        if (!included.load_file((dir / file).c_str())) return false;
        xml_node root = included.document_element();
        if (!TakeIncludes(root, dir, read)) return false;
        for (xml_node c : root.children()) into.append_copy(c);
      }
      into.remove_child(n);
    }
    n = next;
  }
  return true;
}

class Declarations {
 public:
  explicit Declarations(xml_node schema) {
    for (xml_node n : schema.children()) {
      if (Is(n, "element")) elements_[n.attribute("name").value()] = n;
      if (Is(n, "complexType")) types_[n.attribute("name").value()] = n;
      if (Is(n, "group")) groups_[n.attribute("name").value()] = n;
    }
  }

  // The particle of the element `path` names, from the request message's content down.
  xml_node Particle(const std::string& request, const std::string& path) const {
    xml_node particle = Child(Content(Global(elements_, "QBXMLMsgsRq")), request);
    for (size_t from = 0; particle && from <= path.size();) {
      const size_t slash = std::min(path.find('/', from), path.size());
      particle = Child(Content(particle), path.substr(from, slash - from));
      from = slash + 1;
    }
    return particle;
  }

 private:
  static xml_node Global(const std::map<std::string, xml_node>& globals, const std::string& name) {
    auto it = globals.find(name);
    return it == globals.end() ? xml_node() : it->second;
  }

  // The complex type an element declaration (or a reference to one) holds; none for text.
  xml_node Content(xml_node particle) const {
    xml_node decl = particle.attribute("ref") ? Global(elements_, particle.attribute("ref").value()) : particle;
    if (const char* type = decl.attribute("type").value(); *type) return Global(types_, type);
    return decl.child("xsd:complexType");
  }

  // The particle naming the element `name` in a content model, through its sequences, choices
  // and groups.
  xml_node Child(xml_node content, const std::string& name) const {
    for (xml_node c : content.children()) {
      if (Is(c, "element")) {
        if (name == (c.attribute("ref") ? c.attribute("ref").value() : c.attribute("name").value())) return c;
      } else if (Is(c, "sequence") || Is(c, "choice")) {
        if (xml_node found = Child(c, name)) return found;
      } else if (Is(c, "group")) {
        if (xml_node found = Child(Global(groups_, c.attribute("ref").value()), name)) return found;
      }
    }
    return {};
  }

  std::map<std::string, xml_node> elements_, types_, groups_;
};

}  // namespace

WireSchema ReadWireSchema(const std::string& file, const std::vector<tools::AllowedForm>& forms) {
  WireSchema out;
  pugi::xml_document doc;
  std::set<std::string> read;
  const std::filesystem::path path(file);
  if (!doc.load_file(path.c_str()) || !TakeIncludes(doc.document_element(), path.parent_path(), read)) return out;
  const Declarations declarations(doc.document_element());
  for (const tools::AllowedForm& form : forms) {
    if (!form.Optional()) continue;
    xml_node particle = declarations.Particle(form.request, form.path);
    if (!particle || particle.attribute("minOccurs").as_int(1) == 0) {
      out.problems.push_back(form.request + "/" + form.path +
                             " is listed as optional at 1.x; the schema does not require it there");
      continue;
    }
    if (!particle.attribute("minOccurs")) particle.append_attribute("minOccurs");
    particle.attribute("minOccurs").set_value("0");
  }
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw);
  out.text = text.str();
  return out;
}

}  // namespace brindlet::test_support

// Writes the stand-in package's order tables (simulator/schema_order_table.cpp) from the
// package's published qbXML schema: the requests the stand-in answers and every aggregate they
// reach, each with its child elements at their positions, the values an element or attribute of
// an enumerated type may hold, the type an element of text is of and those types' rules
// (tools/schema_value_types.h), the attributes each element may carry, and what it requires (see
// simulator/schema_order.h), and the forms the package takes at qbXML 1.x that the published
// schema no longer holds or no longer does without, as the stand-in's allow-list names them
// (simulator/older_forms.txt, which the tests' wire check reads too).
//
//   brindlet_write_schema_order SCHEMA_DIR simulator/older_forms.txt simulator/schema_order_table.cpp
//   brindlet_write_schema_order --check SCHEMA_DIR simulator/older_forms.txt simulator/schema_order_table.cpp
//
// The second form writes nothing and fails when the file is not what the schema gives. The build
// never runs this: the table is kept with the sources, and the schema stays outside the project.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "simulator/request_dispatcher.h"
#include "tools/older_forms.h"
#include "tools/schema_value_types.h"

namespace {

using brindlet::tools::AllowedForm;
using brindlet::tools::Fail;
using brindlet::tools::Is;
using pugi::xml_node;

// The alternative an element stands in, of one choice that does not repeat: the choice by its
// number in the model, the alternative by its place in the choice.
using Branch = std::pair<int, int>;

struct Entry {
  std::string element;
  int position;
  bool repeats;
  int part;                      // the repeating part it is a member of, 0 outside any
  std::vector<Branch> branches;  // the alternatives it stands in, outermost first
  std::string content;
  std::string values;  // of an enumerated type, one blank between two; "" for any
  std::string type;    // of text: its type with rules of its own; "" for any text
  std::string attributes;  // of text: the attributes it may carry, one blank between two
};

// What a model requires: when any of `when` is there (always, when it is empty), at least one of
// `anyOf`. The names are kept sorted, one blank between two.
struct Requirement {
  std::string when;
  std::string anyOf;
  auto operator<=>(const Requirement&) const = default;
};

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

std::string BranchText(const std::vector<Branch>& branches) {
  std::string text;
  // Appended piece by piece: g++ 12's optimiser misreads a literal prepended to a string as an
  // overlapping copy (-Wrestrict).
  for (const auto& [choice, alternative] : branches) {
    if (!text.empty()) text += ' ';
    text += std::to_string(choice);
    text += '.';
    text += std::to_string(alternative);
  }
  return text;
}

class Schema {
 public:
  explicit Schema(const std::filesystem::path& dir) { Read(dir, "qbxmlops130-intuit.xsd"); }

  // The requests the stand-in answers, and the forms the package takes at qbXML 1.0 and 1.1 that
  // later schemas dropped or renamed, each put right after the element it follows at 1.x.
  void Walk(const std::vector<std::string>& requests, const std::vector<AllowedForm>& olderForms) {
    Attributes("QBXML", Global(elements_, "QBXML").child("xsd:complexType"));
    xml_node envelope = Global(elements_, "QBXMLMsgsRq").child("xsd:complexType");
    Attributes("QBXMLMsgsRq", envelope);
    xml_node choice = Particle(envelope);
    for (const std::string& request : requests) {
      xml_node decl = choice.find_child_by_attribute("xsd:element", "name", request.c_str());
      if (!decl) Fail("the schema has no request " + request);
      requests_[request] = ContentOf(decl, decl, ComplexType(decl), "");
      if (requests_[request].empty()) Fail(request + " takes no elements");
    }
    while (!pending_.empty()) {
      auto [name, type] = pending_.front();
      pending_.pop_front();
      LayOut(name, type);
    }
    for (const AllowedForm& form : olderForms) form.Optional() ? Relax(form) : AddOlderForm(form);
    // The stand-in gathers what a message holds of a model's required elements in one word.
    for (const auto& [model, requirements] : required_) {
      std::set<std::string> named;
      for (const Requirement& r : requirements)
        for (const std::string& text : {r.when, r.anyOf}) {
          std::istringstream in(text);
          for (std::string name; in >> name;) named.insert(name);
        }
      if (named.size() > 64) Fail(model + " requires more than 64 elements");
    }
  }

  std::string Table() const {
    std::ostringstream out;
    out << "// The package's order of the requests the stand-in answers, the attributes their elements may\n"
           "// carry, the values their enumerated elements and attributes may hold, and the types their elements\n"
           "// of text are of: see simulator/schema_order.h.\n"
           "// Written by tools/write_schema_order.cpp from the package's published qbXML schema; do not edit.\n"
           "#include \"simulator/schema_order.h\"\n\n"
           "namespace brindlet::simulator {\n\n"
           "namespace {\n\n"
           "constexpr SchemaRequest kRequests[] = {\n";
    for (const auto& [request, model] : requests_) out << "    {\"" << request << "\", \"" << model << "\"},\n";
    out << "};\n\n"
           "constexpr SchemaChild kChildren[] = {\n";
    for (const auto& [model, entries] : models_)
      for (const Entry& e : entries)
        out << "    {\"" << model << "\", \"" << e.element << "\", " << e.position << ", "
            << (e.repeats ? "true" : "false") << ", " << e.part << ", \"" << BranchText(e.branches) << "\", \""
            << e.content << "\", \"" << e.values << "\", \"" << e.type << "\", \"" << e.attributes << "\"},\n";
    out << "};\n\n"
           "constexpr SchemaRequirement kRequired[] = {\n";
    for (const auto& [model, requirements] : required_)
      for (const Requirement& r : requirements)
        out << "    {\"" << model << "\", \"" << r.when << "\", \"" << r.anyOf << "\"},\n";
    out << "};\n\n"
           "constexpr SchemaAttribute kAttributes[] = {\n";
    for (const auto& [model, attributes] : attributes_)
      for (const auto& [attribute, values] : attributes)
        out << "    {\"" << model << "\", \"" << attribute << "\", \"" << values << "\"},\n";
    out << "};\n\n"
           "constexpr SchemaType kTypes[] = {\n"
        << valueTypes_.Rows()
        << "};\n\n"
           "}  // namespace\n\n"
           "constinit const std::span<const SchemaRequest> kSchemaRequests(kRequests);\n"
           "constinit const std::span<const SchemaChild> kSchemaChildren(kChildren);\n"
           "constinit const std::span<const SchemaRequirement> kSchemaRequirements(kRequired);\n"
           "constinit const std::span<const SchemaAttribute> kSchemaAttributes(kAttributes);\n"
           "constinit const std::span<const SchemaType> kSchemaTypes(kTypes);\n\n"
           "}  // namespace brindlet::simulator\n";
    return out.str();
  }

 private:
  void Read(const std::filesystem::path& dir, const std::string& file) {
    if (!read_.insert(file).second) return;
    pugi::xml_document& doc = docs_.emplace_back();
    if (!doc.load_file((dir / file).c_str())) Fail("cannot read " + (dir / file).string());
    for (xml_node n : doc.document_element().children()) {
      if (Is(n, "include")) Read(dir, n.attribute("schemaLocation").value());
      std::map<std::string, xml_node>* globals = Is(n, "element")       ? &elements_
                                                 : Is(n, "complexType") ? &types_
                                                 : Is(n, "simpleType")  ? &simpleTypes_
                                                 : Is(n, "group")       ? &groups_
                                                                        : nullptr;
      if (globals) (*globals)[n.attribute("name").value()] = n;
    }
  }

  static xml_node Global(const std::map<std::string, xml_node>& globals, const std::string& name) {
    auto it = globals.find(name);
    if (it == globals.end()) Fail("the schema has no global " + name);
    return it->second;
  }

  // The sequence, choice or group a complex type holds; none for one of text or of nothing.
  static xml_node Particle(xml_node type) {
    for (xml_node c : type.children()) {
      if (Is(c, "sequence") || Is(c, "choice") || Is(c, "group")) return c;
      if (Is(c, "complexContent") || Is(c, "all")) Fail(std::string("no order for ") + c.name());
    }
    return {};
  }

  // The declaration an element particle stands for: a global one by its reference.
  xml_node Declaration(xml_node particle) const {
    return particle.attribute("ref") ? Global(elements_, particle.attribute("ref").value()) : particle;
  }

  // The complex type an element declaration has, named or its own; none for a simple type.
  xml_node ComplexType(xml_node decl) const {
    auto named = types_.find(decl.attribute("type").value());
    return named != types_.end() ? named->second : decl.child("xsd:complexType");
  }

  // The model of what an element declaration holds: a named complex type by its name, a global
  // element's own type by the element's name, a local one's by its path; "" for text, among it
  // text that carries attributes. `decl` is the particle's declaration, `type` its complex type.
  std::string ContentOf(xml_node particle, xml_node decl, xml_node type, const std::string& context) {
    if (!type || type.child("xsd:simpleContent")) return "";
    if (const char* named = decl.attribute("type").value(); *named) return Model(named, type);
    std::string name = ElementName(particle);
    if (!particle.attribute("ref") && !context.empty()) name = context + "/" + name;
    return Model(name, type);
  }

  // The attributes a model's elements carry, each with the values it may hold, "" for any text.
  void Attributes(const std::string& model, xml_node type) { attributes_[model] = Declared(model, type); }

  // The attributes `holder` declares (a complex type, or the derivation of an element of text),
  // by name, each with the values it may hold ("" for any text); `owner` names it. The stand-in
  // reads no attribute's value as of a type with rules of its own: one such would be missed, not
  // refused. Nor does it read an attribute declared by reference or a wildcard.
  std::map<std::string, std::string> Declared(const std::string& owner, xml_node holder) {
    std::map<std::string, std::string> declared;
    for (xml_node a : holder.children()) {
      if (Is(a, "attributeGroup") || Is(a, "anyAttribute")) Fail(owner + " declares attributes by " + a.name());
      if (!Is(a, "attribute")) continue;
      if (a.attribute("ref")) Fail(owner + " names an attribute by reference");
      const auto [typed, values] = valueTypes_.Of(a, {});
      if (!typed.empty()) Fail(owner + "'s attribute " + a.attribute("name").value() + " is of " + typed);
      declared[a.attribute("name").value()] = values;
    }
    return declared;
  }

  // The attributes an element of text may carry: those its complex type's text declares.
  std::string TextAttributes(const std::string& element, xml_node type) {
    std::string names;
    for (xml_node derived : type.child("xsd:simpleContent").children())
      if (Is(derived, "extension") || Is(derived, "restriction"))
        for (const auto& declared : Declared(element, derived)) {
          if (!names.empty()) names += ' ';
          names += declared.first;
        }
    return names;
  }

  std::string Model(const std::string& name, xml_node type) {
    auto [it, added] = modelTypes_.emplace(name, type);
    if (!added && it->second != type) Fail("two models named " + name);
    if (added) pending_.emplace_back(name, type);
    return name;
  }

  void LayOut(const std::string& name, xml_node type) {
    Attributes(name, type);
    std::vector<Entry>& entries = models_[name];
    parts_ = choices_ = 0;
    if (xml_node particle = Particle(type)) Place(particle, 1, 0, {}, name, entries);
    // One row a place: an element met twice at one place (inside a repeating part, or in two
    // alternatives of one choice) is one.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return a.position != b.position ? a.position < b.position : a.element < b.element;
    });
    std::vector<Entry> merged;
    for (Entry& e : entries) {
      if (!merged.empty() && merged.back().position == e.position && merged.back().element == e.element) {
        Entry& kept = merged.back();
        if (kept.part && e.part && kept.part != e.part) Fail(name + " holds " + e.element + " in two repeating parts");
        kept.repeats = kept.repeats || e.repeats;
        kept.part = std::max(kept.part, e.part);
        // Standing in two alternatives of one choice, it excludes neither.
        std::erase_if(kept.branches, [&](const Branch& b) {
          return std::find(e.branches.begin(), e.branches.end(), b) == e.branches.end();
        });
        continue;
      }
      merged.push_back(std::move(e));
    }
    entries = std::move(merged);
    std::map<std::string, std::tuple<std::string, std::string, std::string, std::string>> kinds;
    for (const Entry& e : entries)
      if (const auto kind = std::tuple(e.content, e.values, e.type, e.attributes);
          kinds.emplace(e.element, kind).first->second != kind)
        Fail(name + " holds " + e.element + " of two kinds");
    if (xml_node particle = Particle(type)) {
      counts_.clear();
      Count(particle, counts_);
      Within(particle, "", required_[name]);
    }
  }

  // What the schema requires is read by presence alone: a requirement holds of every message the
  // schema takes, so that one the package would take is never refused for it. A part entered only
  // sometimes (optional, or one alternative of a choice) is known to be there by the elements only
  // it holds; a part without such an element requires nothing the table can tell.

  static bool Absent(xml_node p) { return std::string_view(p.attribute("maxOccurs").as_string("1")) == "0"; }
  static bool Optional(xml_node p) { return p.attribute("minOccurs").as_int(1) == 0; }

  std::string ElementName(xml_node p) const {
    return p.attribute("ref") ? p.attribute("ref").value() : p.attribute("name").value();
  }

  xml_node GroupParticle(xml_node group) const { return Particle(Global(groups_, group.attribute("ref").value())); }

  // The particles a sequence or choice holds, in order.
  static std::vector<xml_node> Members(xml_node p) {
    std::vector<xml_node> out;
    for (xml_node c : p.children())
      if (c.type() == pugi::node_element && !Is(c, "annotation") && !Absent(c)) out.push_back(c);
    return out;
  }

  // How often each element is named inside a particle.
  void Count(xml_node p, std::map<std::string, int>& counts) const {
    if (Absent(p)) return;
    if (Is(p, "element")) {
      ++counts[ElementName(p)];
    } else if (Is(p, "group")) {
      if (xml_node inner = GroupParticle(p)) Count(inner, counts);
    } else {
      for (xml_node c : Members(p)) Count(c, counts);
    }
  }

  std::set<std::string> Names(xml_node p) const {
    std::map<std::string, int> counts;
    Count(p, counts);
    std::set<std::string> names;
    for (const auto& [n, count] : counts) names.insert(n);
    return names;
  }

  // The elements of a particle named nowhere else in the model: one of them there means the
  // particle is.
  std::set<std::string> Own(xml_node p) const {
    std::map<std::string, int> counts;
    Count(p, counts);
    std::set<std::string> own;
    for (const auto& [n, count] : counts)
      if (counts_.at(n) == count) own.insert(n);
    return own;
  }

  bool Nullable(xml_node p) const {
    if (Absent(p) || Optional(p)) return true;
    if (Is(p, "element")) return false;
    if (Is(p, "group")) {
      xml_node inner = GroupParticle(p);
      return !inner || Nullable(inner);
    }
    const std::vector<xml_node> members = Members(p);
    if (Is(p, "choice"))
      return members.empty() || std::any_of(members.begin(), members.end(), [&](xml_node c) { return Nullable(c); });
    return std::all_of(members.begin(), members.end(), [&](xml_node c) { return Nullable(c); });
  }

  // A particle that stands in its parent's content whenever one of `when` is there (always, when
  // it is empty).
  void Within(xml_node p, const std::string& when, std::set<Requirement>& out) const {
    if (Absent(p)) return;
    if (Optional(p)) {
      if (std::set<std::string> own = Own(p); !own.empty()) Entered(p, Joined(own), out);
      return;
    }
    if (Is(p, "group")) {
      if (xml_node inner = GroupParticle(p)) Within(inner, when, out);
      return;
    }
    // A sequence's own requirements say more than that one of its elements is there.
    if (!Is(p, "sequence") && !Nullable(p)) out.insert(Requirement{when, Joined(Names(p))});
    Entered(p, when, out);
  }

  // What a particle requires inside itself once it is there, which it is whenever one of `when` is.
  void Entered(xml_node p, const std::string& when, std::set<Requirement>& out) const {
    if (Is(p, "group")) {
      if (xml_node inner = GroupParticle(p)) Entered(inner, when, out);
    } else if (Is(p, "sequence")) {
      for (xml_node c : Members(p)) Within(c, when, out);
    } else if (Is(p, "choice")) {
      // An alternative is there when one of its own elements is.
      for (xml_node c : Members(p))
        if (std::set<std::string> own = Own(c); !own.empty()) Entered(c, Joined(own), out);
    }
  }

  // Lays a particle out from `position` inside the repeating part `part` (0 for none) and the
  // alternatives `branches`; answers the first position after it. Inside a part that repeats
  // everything shares the part's one position, and its members may follow one another in any
  // order. An element that repeats by itself is no such part: it may come again, but no other
  // alternative of its choice may follow it.
  int Place(xml_node particle, int position, int part, const std::vector<Branch>& branches, const std::string& model,
            std::vector<Entry>& out) {
    const std::string max = particle.attribute("maxOccurs").as_string("1");
    if (max == "0") return position;
    if (Is(particle, "element")) {
      const xml_node decl = Declaration(particle), type = ComplexType(decl);
      const std::string content = ContentOf(particle, decl, type, model);
      const auto [typed, values] = valueTypes_.Of(decl, type);
      const std::string name = ElementName(particle);
      out.push_back(Entry{name, position, part != 0 || max != "1", part, branches, content, values, typed,
                          content.empty() ? TextAttributes(name, type) : ""});
      return position + 1;
    }
    if (part == 0 && max != "1") part = ++parts_;
    if (Is(particle, "group")) {
      xml_node inner = Particle(Global(groups_, particle.attribute("ref").value()));
      return inner ? Place(inner, position, part, branches, model, out) : position;
    }
    const bool choice = Is(particle, "choice");
    if (!choice && !Is(particle, "sequence")) Fail(std::string("no order for ") + particle.name());
    // Inside a repeating part the alternatives mix: only a choice taken once is one branch.
    const int branching = choice && part == 0 ? ++choices_ : 0;
    int end = position, alternative = 0;
    for (xml_node c : particle.children()) {
      if (c.type() != pugi::node_element || Is(c, "annotation")) continue;
      const int from = part != 0 || choice ? position : end;
      std::vector<Branch> inner = branches;
      if (branching) inner.emplace_back(branching, ++alternative);
      end = std::max(end, Place(c, from, part, inner, model, out));
    }
    return part != 0 ? position + 1 : end;
  }

  // The model the form's path leads to from its request's, and the form's own name.
  std::pair<std::string, std::string> FormModel(const AllowedForm& form) {
    auto request = requests_.find(form.request);
    if (request == requests_.end())
      Fail("an older form of " + form.request + ", a request the stand-in does not answer");
    std::string model = request->second, path = form.path;
    for (size_t slash; (slash = path.find('/')) != std::string::npos; path.erase(0, slash + 1)) {
      const std::string step = path.substr(0, slash);
      const std::vector<Entry>& entries = models_[model];
      auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.element == step; });
      if (e == entries.end() || e->content.empty()) Fail(model + " holds no " + step + " for " + form.path);
      model = e->content;
    }
    return {model, path};
  }

  // What the schema requires and the package did without at 1.x is not required. An element that
  // is one alternative of a required choice is not taken: without it the choice might be required
  // still or not at all, and the list does not say which.
  void Relax(const AllowedForm& form) {
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    const auto found = FormModel(form);
    const std::string &model = found.first, &element = found.second;
    std::set<Requirement>& required = required_[model];
    const size_t before = required.size();
    std::erase_if(required, [&](const Requirement& r) { return r.anyOf == element; });
    if (required.size() == before) Fail(model + " does not require " + element + ", listed as optional at 1.x");
    for (const Requirement& r : required)
      if ((" " + r.anyOf + " ").find(" " + element + " ") != std::string::npos)
        Fail(model + " requires one of " + r.anyOf + ", not " + element + " alone, listed as optional at 1.x");
  }

  void AddOlderForm(const AllowedForm& form) {
    const auto [model, path] = FormModel(form);
    std::vector<Entry>& entries = models_[model];
    auto after = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.element == form.after; });
    if (after == entries.end()) Fail(model + " has no " + form.after + " for " + form.path);
    const int position = after->position + 1;
    for (Entry& e : entries)
      if (e.position >= position) ++e.position;
    entries.insert(after + 1, Entry{path, position, false, 0, {}, "", "", "", ""});
  }

  std::set<std::string> read_;
  std::deque<pugi::xml_document> docs_;
  std::map<std::string, xml_node> elements_, types_, simpleTypes_, groups_;
  std::map<std::string, xml_node> modelTypes_;
  std::deque<std::pair<std::string, xml_node>> pending_;
  std::map<std::string, std::vector<Entry>> models_;
  std::map<std::string, std::string> requests_;
  std::map<std::string, std::set<Requirement>> required_;
  std::map<std::string, std::map<std::string, std::string>> attributes_;  // by model, each one's values
  brindlet::tools::SchemaValueTypes valueTypes_{simpleTypes_};
  std::map<std::string, int> counts_;  // how often each element is named in the model being laid out
  int parts_ = 0, choices_ = 0;  // the repeating parts and the choices of the model being laid out
};

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 5 && std::string(argv[1]) == "--check";
  if (argc != 4 && !check) {
    std::cerr << "usage: " << argv[0] << " [--check] SCHEMA_DIR ALLOW_LIST TABLE_FILE\n";
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 3], allowList = argv[argc - 2], file = argv[argc - 1];
  std::string table;
  try {
    const brindlet::tools::AllowedForms older = brindlet::tools::ReadAllowList(allowList.string());
    if (!older.problems.empty()) Fail(older.problems.front());
    Schema schema(dir);
    schema.Walk(brindlet::simulator::RequestDispatcher::Standard().RequestNames(), older.forms);
    table = schema.Table();
  } catch (const std::runtime_error& e) {
    std::cerr << "write_schema_order: " << e.what() << "\n";
    return 1;
  }
  if (check) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    if (kept.str() == table) return 0;
    std::cerr << file.string() << " is not what the schema gives: run " << argv[0] << " " << dir.string() << " "
              << allowList.string() << " " << file.string() << "\n";
    return 1;
  }
  std::ofstream out(file, std::ios::binary);
  out << table;
  if (!out) {
    std::cerr << "cannot write " << file.string() << "\n";
    return 1;
  }
  return 0;
}

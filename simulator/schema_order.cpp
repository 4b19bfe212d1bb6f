#include "simulator/schema_order.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "simulator/well_formed.h"

namespace brindlet::simulator {
namespace {

// "TxnID TxnLineID", "2.1 3.2": each word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    out.push_back(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
  }
  return out;
}

// "2.1 3.2": choice 2, its first alternative; choice 3, its second.
std::vector<std::pair<int, int>> ParseBranches(std::string_view text) {
  std::vector<std::pair<int, int>> out;
  for (std::string_view one : Words(text)) {
    const size_t dot = one.find('.');
    int choice = 0, alternative = 0;
    std::from_chars(one.data(), one.data() + dot, choice);
    std::from_chars(one.data() + dot + 1, one.data() + one.size(), alternative);
    out.emplace_back(choice, alternative);
  }
  return out;
}

std::vector<std::string_view> SortedWords(std::string_view text) {
  std::vector<std::string_view> words = Words(text);
  std::sort(words.begin(), words.end());
  return words;
}

bool Lists(const std::vector<std::string_view>& values, std::string_view value) {
  return std::binary_search(values.begin(), values.end(), value);
}

bool Blank(const char* text) {
  for (; *text; ++text)
    if (!IsXmlBlank(*text)) return false;
  return true;
}

bool IsText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

// An element of text's text. pugixml holds it in pieces where a comment or CDATA section stood;
// most hold one, read where it stands, the others are joined in `joined`.
std::string_view TextOf(pugi::xml_node element, std::string& joined) {
  pugi::xml_node first = element.first_child();
  if (!first) return {};
  if (IsText(first) && !first.next_sibling()) return first.value();
  joined.clear();
  for (pugi::xml_node n : element.children())
    if (IsText(n)) joined += n.value();
  return joined;
}

// Puts `text` in place of all an element of text holds.
void Replace(pugi::xml_node element, const std::string& text) {
  while (pugi::xml_node n = element.first_child()) element.remove_child(n);
  if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

constexpr std::string_view kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The namespace `prefix` is bound to where `element` stands; "" for none.
std::string_view NamespaceOf(pugi::xml_node element, std::string_view prefix) {
  const std::string declaration = "xmlns:" + std::string(prefix);
  for (pugi::xml_node e = element; e; e = e.parent())
    if (pugi::xml_attribute a = e.attribute(declaration.c_str())) return a.value();
  return {};
}

// What XML lets any element carry beside the attributes its schema declares: a namespace
// declaration, and the hints a validator reads for where a schema is found. A default namespace
// other than none is not among them: it would put the schema's elements in a namespace the
// schema does not have.
bool AnyElementCarries(pugi::xml_node element, std::string_view name, std::string_view value) {
  if (name.starts_with("xmlns:")) return true;
  if (name == "xmlns") return value.empty();
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view local = name.substr(colon + 1);
  return (local == "schemaLocation" || local == "noNamespaceSchemaLocation") &&
         NamespaceOf(element, name.substr(0, colon)) == kSchemaInstance;
}

// A fault of the child `name`, its path below the child, made a path below the child's parent.
std::string Below(std::string_view name, const std::string& fault) {
  return std::string(name) + (fault.front() == ':' ? "" : "/") + fault;
}

}  // namespace

const SchemaOrder& SchemaOrder::Standard() {
  static const SchemaOrder order;
  return order;
}

SchemaOrder::SchemaOrder() {
  for (const SchemaType& row : kSchemaTypes) types_.try_emplace(row.name, row);
  // Every model a row names exists before a child points at it: the map's nodes stay put.
  for (const SchemaChild& row : kSchemaChildren) {
    models_[row.model];
    if (*row.content) models_[row.content];
  }
  for (const SchemaChild& row : kSchemaChildren) {
    Child& child = models_[row.model].children[row.element];
    child.places.push_back(Place{row.position, row.repeats, row.part, ParseBranches(row.branches)});
    if (*row.content) child.content = &models_[row.content];
    for (std::string_view attribute : Words(row.attributes)) child.attributes[attribute];
    child.values = SortedWords(row.values);
    if (*row.type) {
      auto type = types_.find(row.type);
      if (type == types_.end())
        throw std::logic_error(std::string(row.element) + " is of " + row.type + ", no type of the table's");
      child.type = &type->second;
    }
  }
  for (const SchemaAttribute& row : kSchemaAttributes)
    models_[row.model].attributes[row.attribute] = SortedWords(row.values);
  for (auto& [name, model] : models_)
    for (auto& [element, child] : model.children)
      std::sort(child.places.begin(), child.places.end(),
                [](const Place& a, const Place& b) { return a.position < b.position; });
  // Each element a model's requirements name gets a bit of its own, so that what a message holds
  // of them is gathered on the one walk of its children.
  std::unordered_map<const Model*, int> marked;
  for (const SchemaRequirement& row : kSchemaRequirements) {
    Model& model = models_[row.model];
    auto bits = [&](std::string_view names) {
      uint64_t out = 0;
      for (std::string_view name : Words(names)) {
        auto child = model.children.find(name);
        if (child == model.children.end())
          throw std::logic_error(std::string(row.model) + " requires " + std::string(name) + ", not one of its own");
        if (!child->second.mark) {
          if (marked[&model] == 64) throw std::length_error(std::string(row.model) + " requires more than 64 elements");
          child->second.mark = uint64_t{1} << marked[&model]++;
        }
        out |= child->second.mark;
      }
      return out;
    };
    const std::vector<std::string_view> anyOf = Words(row.anyOf);
    std::string lacking = anyOf.size() == 1 ? "" : "one of ";
    for (size_t i = 0; i < anyOf.size(); ++i) (lacking += i ? ", " : "") += anyOf[i];
    model.requirements.push_back(Requirement{bits(row.when), bits(row.anyOf), std::move(lacking)});
  }
  for (const SchemaRequest& row : kSchemaRequests) requests_[row.request] = &models_[row.model];
}

std::optional<std::string> SchemaOrder::Read(pugi::xml_node request) const {
  auto it = requests_.find(request.name());
  if (it == requests_.end()) return std::string(request.name()) + ": not a request the package knows";
  if (auto fault = Read(request, it->second, it->second->attributes)) return Below(request.name(), *fault);
  return std::nullopt;
}

std::optional<std::string> SchemaOrder::EnvelopeFault(pugi::xml_node msgs) const {
  for (pugi::xml_node e : {msgs.parent(), msgs})
    if (auto fault = AttributeFault(e, DeclaredOn(e.name()))) return Below(e.name(), *fault);
  return std::nullopt;
}

const SchemaOrder::Attributes& SchemaOrder::DeclaredOn(std::string_view model) const {
  static const Attributes none;
  auto it = models_.find(model);
  return it == models_.end() ? none : it->second.attributes;
}

std::optional<std::string> SchemaOrder::AttributeFault(pugi::xml_node element, const Attributes& declared) {
  for (pugi::xml_attribute a : element.attributes()) {
    auto values = declared.find(a.name());
    if (values == declared.end()) {
      if (AnyElementCarries(element, a.name(), a.value())) continue;
      return std::string(": attribute ") + a.name() + " not known there";
    }
    if (!values->second.empty() && !Lists(values->second, a.value()))
      return std::string(": ") + a.name() + " \"" + a.value() + "\" is not one of its values";
  }
  return std::nullopt;
}

// The path is made only on the way out of a fault, as most requests have none.
std::optional<std::string> SchemaOrder::Read(pugi::xml_node element, const Model* model,
                                             const Attributes& declared) const {
  if (auto fault = AttributeFault(element, declared)) return fault;
  const Place* last = nullptr;
  std::string_view lastName;
  uint64_t present = 0;  // the required elements among the children
  for (pugi::xml_node c : element.children()) {
    if (IsText(c)) {
      if (model && !Blank(c.value())) return ": text among its elements";
      continue;
    }
    if (c.type() != pugi::node_element) continue;
    const std::string_view name = c.name();
    if (!model) return std::string(name) + ": an element inside text";
    auto found = model->children.find(name);
    if (found == model->children.end()) return std::string(name) + ": not known there";
    // The earliest place still open: a later one would close places a later sibling may need.
    const Child& child = found->second;
    auto place = std::find_if(child.places.begin(), child.places.end(),
                              [&](const Place& p) { return Follows(p, name, last, lastName); });
    if (place == child.places.end()) return std::string(name) + ": out of the package's order";
    last = &*place;
    lastName = name;
    present |= child.mark;
    if (auto fault = Read(c, child.content, child.content ? child.content->attributes : child.attributes))
      return Below(name, *fault);
    if (child.values.empty() && !child.type) continue;
    std::string joined;
    const std::string_view text = TextOf(c, joined);
    if (!child.values.empty() && !Lists(child.values, text))
      return std::string(name) + ": \"" + std::string(text) + "\" is not one of its values";
    if (!child.type) continue;
    if (!child.type->Takes(text))
      return std::string(name) + ": \"" + std::string(text) + "\" is not of its type, " + child.type->Name();
    if (auto form = child.type->OneForm(text)) Replace(c, *form);
  }
  if (model)
    for (const Requirement& r : model->requirements)
      if ((!r.when || (present & r.when)) && !(present & r.anyOf)) return ": lacks " + r.lacking;
  return std::nullopt;
}

bool SchemaOrder::Follows(const Place& next, std::string_view name, const Place* last, std::string_view lastName) {
  if (!last) return true;
  if (next.position < last->position) return false;
  // At one position: the same element again where it repeats, another where both are members
  // of one repeating part.
  if (next.position == last->position &&
      !(name == lastName ? next.repeats : next.part != 0 && next.part == last->part))
    return false;
  // Past the alternative the last one stands in, another alternative of the same choice is
  // closed: it may not begin further on either.
  for (const Branch& b : next.branches)
    for (const Branch& l : last->branches)
      if (b.first == l.first && b.second != l.second) return false;
  return true;
}

}  // namespace brindlet::simulator

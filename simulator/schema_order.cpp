#include "simulator/schema_order.h"

#include <algorithm>

namespace brindlet::simulator {

const SchemaOrder& SchemaOrder::Standard() {
  static const SchemaOrder order;
  return order;
}

SchemaOrder::SchemaOrder() {
  // Every model a row names exists before a child points at it: the map's nodes stay put.
  for (const SchemaChild& row : kSchemaChildren) {
    models_[row.model];
    if (*row.content) models_[row.content];
  }
  for (const SchemaChild& row : kSchemaChildren) {
    Child& child = models_[row.model].children[row.element];
    child.places.push_back(Place{row.position, row.repeats});
    if (*row.content) child.content = &models_[row.content];
  }
  for (auto& [name, model] : models_)
    for (auto& [element, child] : model.children)
      std::sort(child.places.begin(), child.places.end(),
                [](const Place& a, const Place& b) { return a.position < b.position; });
  for (const SchemaRequest& row : kSchemaRequests) requests_[row.request] = &models_[row.model];
}

std::optional<std::string> SchemaOrder::Fault(pugi::xml_node request) const {
  auto it = requests_.find(request.name());
  if (it == requests_.end()) return std::string(request.name()) + ": not a request the package knows";
  if (auto fault = Fault(request, it->second)) return request.name() + ("/" + *fault);
  return std::nullopt;
}

// The fault names the element at fault by its path below `element`; the path is made only
// on the way out of a fault, as most requests have none.
std::optional<std::string> SchemaOrder::Fault(pugi::xml_node element, const Model* model) const {
  int last = 0;
  std::string_view lastName;
  for (pugi::xml_node c : element.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view name = c.name();
    if (!model) return std::string(name) + ": an element inside text";
    auto found = model->children.find(name);
    if (found == model->children.end()) return std::string(name) + ": not known there";
    // The earliest place still open: a later one would close places a later sibling may need.
    const Child& child = found->second;
    auto place = std::find_if(child.places.begin(), child.places.end(), [&](const Place& p) {
      return p.position > last || (p.position == last && (name != lastName || p.repeats));
    });
    if (place == child.places.end()) return std::string(name) + ": out of the package's order";
    last = place->position;
    lastName = name;
    if (auto fault = Fault(c, child.content)) return std::string(name) + "/" + *fault;
  }
  return std::nullopt;
}

}  // namespace brindlet::simulator

#include "brindlet/export/element_plan.h"

#include <cstring>

namespace brindlet {

ElementStep::~ElementStep() = default;

ElementPlan& ElementStep::Children() {
  if (!children_) children_ = std::make_unique<ElementPlan>();
  return *children_;
}

ElementStep& ElementPlan::Find(const char* rawName, ElementStep* previous) {
  ElementStep*& hint = previous ? previous->next_ : first_;
  // The library's string compare reads several letters a step, where a loop reads one.
  if (hint && std::strcmp(rawName, hint->rawName.c_str()) == 0) return *hint;
  std::string_view raw(rawName);
  auto found = steps_.find(raw);
  if (found == steps_.end()) {
    found = steps_.emplace_hint(found, std::piecewise_construct, std::forward_as_tuple(raw), std::forward_as_tuple());
    ElementStep& step = found->second;
    step.rawName.assign(raw);
    // Names are compared without their prefix, as the element's base name.
    size_t colon = raw.find(':');
    step.name.assign(colon == std::string_view::npos ? raw : raw.substr(colon + 1));
  }
  hint = &found->second;
  return found->second;
}

}  // namespace brindlet

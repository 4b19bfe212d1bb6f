#pragma once
// The export's walks over a record's elements, by the parser's nodes: every record, reference
// and line the export writes is walked here, so an element costs the few steps of the parser's
// own node rather than a handle, and its step in a plan is found by its name as written.
// For the export's own sources only (not installed): it includes the parser.

#include <string>

#include "brindlet/export/element_plan.h"
#include "brindlet/export/export_run.h"
#include "brindlet/platform/xml/detail/xml_walk.h"

namespace brindlet {

// The text of `element` as XmlNode::TextView gives it: the element's own piece of text as it
// stands in the document, or (when its text is joined from several pieces) built in `scratch`.
inline ElementText TextOf(pugi::xml_node element, const XmlTree& tree, std::string& scratch) {
  std::string_view text;
  if (OnePieceText(element, text)) return {text, true};
  text = NodeOf(element, tree).TextView(scratch);
  return {text, text.data() != scratch.data()};
}

// Hands `fn` each element child of `parent` in order with its step in `plan`. Nothing limits
// how many children an element has.
template <class Fn>
void ForEachElementStep(pugi::xml_node parent, ElementPlan& plan, Fn&& fn) {
  ElementStep* previous = nullptr;
  for (pugi::xml_node c = parent.first_child();; c = c.next_sibling()) {
    const pugi::xml_node_type type = c.type();  // node_null past the last child
    if (type == pugi::node_null) return;
    if (type != pugi::node_element) continue;
    ElementStep& step = plan.Find(c.name(), previous);
    previous = &step;
    fn(c, step);
  }
}

// Walks a record's (or a detail row's) elements, naming each in the run for an error's text.
template <class Fn>
void WalkRecord(ExportRun& run, XmlNodeHandle record, ElementPlan& plan, Fn&& fn) {
  ForEachElementStep(Pugi(record), plan, [&](pugi::xml_node c, ElementStep& step) {
    run.ElementName(step.name);
    fn(c, step);
  });
}

}  // namespace brindlet

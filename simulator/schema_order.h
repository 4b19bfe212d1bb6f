#pragma once
// The package reads a request as its schema lays it out, ordered and closed: every element a
// request holds must be one the schema knows at that place, in the schema's order. A message
// holding one that is not is refused as a whole before anything of it is done.
//
// The order is data (schema_order_table.cpp), written from the schema's sequences by
// tools/write_schema_order.cpp. A model is the content of an element: its child elements,
// each at a position. The members of a choice share the position where the choice begins and
// each alternative counts on from there; everything inside a sequence or choice that may
// repeat shares one position, so that its members may come in any order. What is checked:
// each child is known in its parent's model and the positions never fall, an element not
// marked as repeating does not come twice at one position, and an element of text holds no
// elements. Required elements and choices of one alternative only are left to the handlers.

#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brindlet::simulator {

// A request the package answers and the model of its content.
struct SchemaRequest {
  const char* request;  // "CustomerQueryRq"
  const char* model;
};

// A child element a model takes at one position.
struct SchemaChild {
  const char* model;
  const char* element;
  int position;
  bool repeats;         // may come again at this position
  const char* content;  // the child's own model; "" for text
};

extern const std::span<const SchemaRequest> kSchemaRequests;
extern const std::span<const SchemaChild> kSchemaChildren;

class SchemaOrder {
 public:
  // The package's order, built once from the table.
  static const SchemaOrder& Standard();

  // What is wrong with a request as the schema lays it out, the element at fault named by its
  // path ("CustomerQueryRq/FulName: not known there"), or nothing.
  std::optional<std::string> Fault(pugi::xml_node request) const;

 private:
  struct Model;
  struct Place {
    int position;
    bool repeats;
  };
  struct Child {
    std::vector<Place> places;       // by position
    const Model* content = nullptr;  // null for text
  };
  struct Model {
    std::unordered_map<std::string_view, Child> children;
  };

  SchemaOrder();
  std::optional<std::string> Fault(pugi::xml_node element, const Model* model) const;

  std::unordered_map<std::string_view, Model> models_;
  std::unordered_map<std::string_view, const Model*> requests_;
};

}  // namespace brindlet::simulator

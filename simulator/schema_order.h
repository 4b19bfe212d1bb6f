#pragma once
// The package reads a request as its schema lays it out, ordered and closed: every element a
// request holds must be one the schema knows at that place, in the schema's order. A message
// holding one that is not is refused as a whole before anything of it is done.
//
// The order is data (schema_order_table.cpp), written from the schema's sequences by
// tools/write_schema_order.cpp. A model is the content of an element: its child elements,
// each at a position. The members of a choice share the position where the choice begins and
// each alternative counts on from there; everything inside a sequence or choice that may
// repeat shares one position and is one repeating part, so that its members may come in any
// order. What is checked: each child is known in its parent's model and the positions never
// fall; at one position an element comes again only where it repeats, and another follows it
// only where both are members of one repeating part; an element of one alternative of a
// choice taken once does not follow one of another alternative, whether either repeats by
// itself or not; an element of text holds no elements. And what the schema requires is there:
// an element the content must hold, one of the alternatives of a choice it must take. What is
// required is read by presence alone (schema_order_table.cpp's requirements): an element that
// must come once in each repetition of a repeating part is known to be there once.
//
// What an element holds is of one kind: an element with a model holds elements only (blanks
// between them aside: text there is a fault), one without holds text. An element carries only
// the attributes the schema declares on it (those of its model, or of its text), beside what XML
// lets any element carry (namespace declarations, and the hints that say where a schema is). An
// element of text or an attribute of an enumerated type holds one of the values the schema lists
// for it, as written (the types the schema lists values for keep their blanks). The envelope's
// attributes are read the same way (EnvelopeFault). An element of text of a type with rules of its
// own (a boolean, a date, an integer and its bounds, a pattern: value_type.h) holds a value of
// that type; the attributes a request carries are of strings or enumerated.
//
// A request read without a fault has each value of a type with rules of its own put in the
// type's one form (ValueType::OneForm) before any handler reads it: the handlers read, store and
// answer one form of each value, whichever way the message wrote it.

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "simulator/value_type.h"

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
  int part;             // the repeating part of the model it is a member of; 0 for none
  // The alternatives it stands in of the model's choices taken once, each as
  // choice.alternative, numbered within the model: "2.1 3.2".
  const char* branches;
  const char* content;  // the child's own model; "" for text
  const char* values;   // the values its text may hold, one blank between two; "" for any
  const char* type;     // the type its text is of, by its name among the table's types; "" for any text
  // The attributes its text carries, one blank between two, each of any text; an element of
  // elements carries those of its model.
  const char* attributes;
};

// What a model requires: wherever one of `when` stands among an element's children (always,
// when it is empty), at least one of `anyOf` stands there too. Element names, one blank between
// two.
struct SchemaRequirement {
  const char* model;
  const char* when;
  const char* anyOf;
};

// An attribute the elements of a model may carry, and the values it may hold ("" for any text).
// A model no row names declares none. The models "QBXML" and "QBXMLMsgsRq" are the envelope's.
struct SchemaAttribute {
  const char* model;
  const char* attribute;
  const char* values;
};

extern const std::span<const SchemaRequest> kSchemaRequests;
extern const std::span<const SchemaChild> kSchemaChildren;
extern const std::span<const SchemaRequirement> kSchemaRequirements;
extern const std::span<const SchemaAttribute> kSchemaAttributes;
extern const std::span<const SchemaType> kSchemaTypes;

class SchemaOrder {
 public:
  // The package's order, built once from the table.
  static const SchemaOrder& Standard();

  // Reads a request as the schema lays it out: answers what is wrong with it, the element at
  // fault named by its path ("CustomerQueryRq/FulName: not known there",
  // "CustomerAddRq/CustomerAdd: lacks Name"), or, when nothing is, nothing, its values put in
  // their one form.
  std::optional<std::string> Read(pugi::xml_node request) const;
  // What is wrong with the envelope's own attributes (QBXML's and QBXMLMsgsRq's), or nothing.
  std::optional<std::string> EnvelopeFault(pugi::xml_node msgs) const;

 private:
  struct Model;
  using Branch = std::pair<int, int>;            // a choice taken once and one of its alternatives
  using Values = std::vector<std::string_view>;  // sorted; empty for any text
  using Attributes = std::unordered_map<std::string_view, Values>;  // those declared, by name
  struct Place {
    int position;
    bool repeats;
    int part;
    std::vector<Branch> branches;
  };
  struct Child {
    std::vector<Place> places;        // by position
    const Model* content = nullptr;   // null for text
    Values values;
    const ValueType* type = nullptr;  // null for any text
    Attributes attributes;            // of an element of text; one of elements has its model's
    uint64_t mark = 0;                // its bit among those the model's requirements name; 0 for none
  };
  // Among an element's children: where one of `when` is (always, when it is 0), one of `anyOf`.
  struct Requirement {
    uint64_t when;
    uint64_t anyOf;
    std::string lacking;  // "Name", "one of ListID, FullName"
  };
  struct Model {
    std::unordered_map<std::string_view, Child> children;
    std::vector<Requirement> requirements;
    Attributes attributes;
  };

  SchemaOrder();
  // The fault names the element at fault by its path below `element`; a path left empty (the
  // fault begins with ':') names `element` itself. `declared` are the attributes it may carry.
  std::optional<std::string> Read(pugi::xml_node element, const Model* model, const Attributes& declared) const;
  // Whether `next` may follow `last` (none for the first child) as the element `name` after
  // `lastName`.
  static bool Follows(const Place& next, std::string_view name, const Place* last, std::string_view lastName);
  // The first of an element's attributes not among those `declared`, or holding a value they do
  // not list.
  static std::optional<std::string> AttributeFault(pugi::xml_node element, const Attributes& declared);
  // The attributes the elements of a model may carry; none for a model the table does not name.
  const Attributes& DeclaredOn(std::string_view model) const;

  std::unordered_map<std::string_view, ValueType> types_;
  std::unordered_map<std::string_view, Model> models_;
  std::unordered_map<std::string_view, const Model*> requests_;
};

}  // namespace brindlet::simulator

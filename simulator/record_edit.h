#pragma once
// Building and changing stored records, for the list and the transaction handlers alike:
// elements placed at their place in a kind's order, references filled with both identifiers
// of the record they name.

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "simulator/company_store.h"
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

inline std::string Text(pugi::xml_node n) { return n.text().get(); }
bool HasElementChildren(pugi::xml_node n);
void Empty(pugi::xml_node n);

// A new element at its place in the kind's order: after every element ordered before it or
// with it, so that an element given more than once keeps the order it was given in.
pugi::xml_node NewElement(pugi::xml_node record, const ListKind& kind, const std::string& name);
// The record's element of that name, made at its place in the kind's order when missing.
pugi::xml_node Element(pugi::xml_node record, const ListKind& kind, const std::string& name);
void SetText(pugi::xml_node record, const ListKind& kind, const std::string& name, const std::string& value);
// The record's element of that name holding copies of `source`'s children.
void CopyFrom(pugi::xml_node record, const ListKind& kind, const std::string& name, pugi::xml_node source);

// A reference element holding the ListID and FullName given (each only when not empty).
void FillReference(pugi::xml_node e, const std::string& listID, const std::string& fullName);
void SetReference(pugi::xml_node record, const ListKind& kind, const std::string& name, const std::string& listID,
                  const std::string& fullName);

// What a reference names it by: its ListID when it has one, else its FullName.
std::string NamedBy(pugi::xml_node ref);
// The record of the kind a reference names, or null.
pugi::xml_node FindNamed(CompanyStore& company, const std::string& kind, pugi::xml_node ref);

struct Resolved {
  std::string element, listID, fullName;
  pugi::xml_node record;  // null when the list is one the package does not know yet
};

// Finds the record a reference names among the lists it may name; refuses with 3140 naming
// `recordWord` when there is none. A reference to a list the package does not know yet (not
// a registered kind, no record of it on file) is kept as given.
std::optional<Status> Resolve(CompanyStore& company, const std::string& recordWord, const ListReference& ref,
                              pugi::xml_node given, Resolved& out);

// Visits the elements below `node`, each with its path from the record
// ("SalesOrPurchase/AccountRef"), and stops at the first visit that answers a status.
template <typename Visit>
std::optional<Status> EachElement(pugi::xml_node node, const std::string& path, const Visit& visit) {
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string at = path.empty() ? std::string(c.name()) : path + "/" + c.name();
    if (auto failed = visit(c, at)) return failed;
    if (auto failed = EachElement(c, at, visit)) return failed;
  }
  return std::nullopt;
}

// Brings a drafted record into the package's form: every reference of the kind, wherever it
// stands, names its record by both ListID and FullName; quantities take the package's form.
std::optional<Status> Settle(CompanyStore& company, const ListKind& kind, pugi::xml_node draft);

}  // namespace brindlet::simulator

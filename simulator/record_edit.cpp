/*
 * Builds and edits a record's XML elements in place, keeping each new element at its position in
 * the list kind's order. References are filled and looked up by ListID first, then by FullName.
 * Resolve checks a reference against the company's lists, and Settle walks a whole draft to
 * resolve every reference and normalise every quantity.
 */
#include "simulator/record_edit.h"

#include <algorithm>

namespace brindlet::simulator {

bool HasElementChildren(pugi::xml_node n) {
  for (pugi::xml_node c : n.children())
    if (c.type() == pugi::node_element) return true;
  return false;
}

pugi::xml_node NewElement(pugi::xml_node record, const ListKind& kind, const std::string& name) {
  const int order = kind.OrderOf(name);
  for (pugi::xml_node c : record.children())
    if (kind.OrderOf(c.name()) > order) return record.insert_child_before(name.c_str(), c);
  return record.append_child(name.c_str());
}

pugi::xml_node Element(pugi::xml_node record, const ListKind& kind, const std::string& name) {
  // The first existing child of that name is reused as it stands, so NewElement runs only when
  // none exists.
  if (pugi::xml_node existing = record.child(name.c_str())) return existing;
  return NewElement(record, kind, name);
}

void Empty(pugi::xml_node n) {
  while (pugi::xml_node c = n.first_child()) n.remove_child(c);
}

void SetText(pugi::xml_node record, const ListKind& kind, const std::string& name, const std::string& value) {
  pugi::xml_node e = Element(record, kind, name);
  Empty(e);
  e.text().set(value.c_str());
}

void CopyFrom(pugi::xml_node record, const ListKind& kind, const std::string& name, pugi::xml_node source) {
  pugi::xml_node e = Element(record, kind, name);
  Empty(e);
  for (pugi::xml_node c : source.children()) e.append_copy(c);
}

void FillReference(pugi::xml_node e, const std::string& listID, const std::string& fullName) {
  // Clearing first drops whatever the element held, so a stale identifier from the draft cannot
  // survive beside the new ones.
  Empty(e);
  if (!listID.empty()) e.append_child("ListID").text().set(listID.c_str());
  if (!fullName.empty()) e.append_child("FullName").text().set(fullName.c_str());
}

void SetReference(pugi::xml_node record, const ListKind& kind, const std::string& name, const std::string& listID,
                  const std::string& fullName) {
  FillReference(Element(record, kind, name), listID, fullName);
}

std::string NamedBy(pugi::xml_node ref) {
  pugi::xml_node id = ref.child("ListID");
  return id ? Text(id) : Text(ref.child("FullName"));
}

pugi::xml_node FindNamed(CompanyStore& company, const std::string& kind, pugi::xml_node ref) {
  // A ListID element decides the lookup even when its text is empty, and FullName is then never
  // consulted.
  if (pugi::xml_node id = ref.child("ListID")) return company.FindByListID(kind, Text(id));
  return company.FindByFullName(kind, Text(ref.child("FullName")));
}

namespace {

// A list is checked once the package knows it: it is one of the registered kinds, or the
// company holds records of it.
bool Known(const CompanyStore& company, const std::string& kind) {
  return FindListKind(kind) != nullptr || company.Count(kind) > 0;
}

}  // namespace

std::optional<Status> Resolve(CompanyStore& company, const std::string& recordWord, const ListReference& ref,
                              pugi::xml_node given, Resolved& out) {
  // The record stays null and the identifiers stay as given, which is what an unknown list
  // returns.
  out = Resolved{ref.element, Text(given.child("ListID")), Text(given.child("FullName")), {}};
  const bool known = std::any_of(ref.kinds.begin(), ref.kinds.end(),
                                 [&](const std::string& k) { return Known(company, k); });
  if (!known) return std::nullopt;
  // Kinds are tried in the reference's listed order, and the first match wins.
  for (const std::string& k : ref.kinds) {
    if (pugi::xml_node found = FindNamed(company, k, given)) {
      out.listID = Text(found.child("ListID"));
      out.fullName = NameOf(found);
      out.record = found;
      return std::nullopt;
    }
  }
  // The refusal names the ListID when one was given, otherwise the FullName.
  return status::InvalidReference(ref.word, NamedBy(given), recordWord);
}

std::optional<Status> Settle(CompanyStore& company, const ListKind& kind, pugi::xml_node draft) {
  // EachElement visits a reference before descending, so it then walks the ListID and FullName
  // children just written, with paths such as "CustomerRef/ListID".
  return EachElement(draft, "", [&](pugi::xml_node e, const std::string& path) -> std::optional<Status> {
    if (const ListReference* ref = kind.ReferenceOf(path)) {
      Resolved r;
      if (auto failed = Resolve(company, kind.word, *ref, e, r)) return failed;
      FillReference(e, r.listID, r.fullName);
    } else if (std::find(kind.quantities.begin(), kind.quantities.end(), path) != kind.quantities.end()) {
      // Replaces the quantity text with the package's form.
      e.text().set(QuantityText(e.text().get()).c_str());
    }
    return std::nullopt;
  });
}

}  // namespace brindlet::simulator

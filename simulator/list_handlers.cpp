// Query, add, modify and delete of list records, the same for every list kind.
#include "simulator/list_handlers.h"

#include <algorithm>

#include "brindlet/platform/automation/keyed_collection.h"
#include "simulator/record_edit.h"

namespace brindlet::simulator {

namespace {

// Elements the package assigns itself: an add or modify never sets them directly.
bool IsAssigned(std::string_view element) {
  // Name and ParentRef count as assigned because AddRecord and ModifyRecord read them separately
  // and pass them to PlaceRecord, which also writes FullName and Sublevel; copying them as plain
  // elements would skip that.
  return element == "ListID" || element == "TimeCreated" || element == "TimeModified" ||
         element == "EditSequence" || element == "FullName" || element == "Sublevel" || element == "Name" ||
         element == "ParentRef";
}

// An add or modify that gives an element the stand-in does not model for the kind is refused,
// rather than answered with a record without it: the schema allows it there, so the package
// would take it.
std::optional<Status> UnknownElement(const ListKind& kind, pugi::xml_node body, bool add) {
  // Only element children are judged. An element passes if it is assigned, if the kind orders it
  // (record or hidden elements, through OrderOf), or, on an add only, if it is a storedAs request
  // element. The first element that fails is the one named in the refusal.
  for (pugi::xml_node c : body.children()) {
    if (c.type() != pugi::node_element) continue;
    const std::string element = c.name();
    const bool storedAs = add && std::any_of(kind.storedAs.begin(), kind.storedAs.end(),
                                             [&](const StoredAs& s) { return s.element == element; });
    if (!IsAssigned(element) && !storedAs && kind.OrderOf(element) < 0) return status::UnsupportedField(element);
  }
  return std::nullopt;
}

// An address aggregate of a modify replaces the lines it names; an empty line clears it.
void MergeAddress(pugi::xml_node record, const ListKind& kind, const std::string& name, pugi::xml_node given) {
  // Known lines are kept in this order; a name not listed ranks 10, after every listed line.
  static const std::vector<std::string> kLines = {"Addr1", "Addr2", "Addr3", "Addr4", "Addr5",
                                                  "City",  "State", "PostalCode", "Country", "Note"};
  auto rank = [](std::string_view line) {
    auto it = std::find(kLines.begin(), kLines.end(), line);
    return static_cast<int>(it - kLines.begin());
  };
  pugi::xml_node address = Element(record, kind, name);
  for (pugi::xml_node line : given.children()) {
    if (line.type() != pugi::node_element) continue;
    pugi::xml_node stored = address.child(line.name());
    // An empty given line removes the stored one, or does nothing if there is none.
    if (Text(line).empty()) {
      if (stored) address.remove_child(stored);
      continue;
    }
    // A new line goes before the first stored line that ranks higher, e.g. Addr2 given to {Addr1,
    // City} lands before City. A line with nothing ranked above it is appended.
    if (!stored) {
      for (pugi::xml_node c : address.children())
        if (rank(c.name()) > rank(line.name())) {
          stored = address.insert_child_before(line.name(), c);
          break;
        }
      if (!stored) stored = address.append_child(line.name());
    }
    stored.text().set(line.text().get());
  }
}

// Resolves every reference of a modify body before anything is changed.
std::optional<Status> ResolveAll(CompanyStore& company, const ListKind& kind, pugi::xml_node body,
                                 std::vector<Resolved>& out) {
  // Only children the kind declares as references are resolved. The first failure is returned as
  // it is and leaves `out` partly filled, but the record has not yet been touched.
  for (pugi::xml_node c : body.children()) {
    const ListReference* ref = kind.ReferenceOf(c.name());
    if (!ref) continue;
    Resolved r;
    if (auto failed = Resolve(company, kind.word, *ref, c, r)) return failed;
    out.push_back(std::move(r));
  }
  return std::nullopt;
}

// ---- names ----

// A name is taken when the kind, or a kind sharing its name space, files a record under it.
std::optional<Status> NameRefusal(const CompanyStore& company, const ListKind& kind, const std::string& fullName,
                                  pugi::xml_node except = {}) {
  // `except` lets a modify keep its own name. In a shared name space the first other kind holding
  // the name refuses it: with NameInUse when sharedNamesList is empty, otherwise with SaveFailed
  // naming that list.
  pugi::xml_node same = company.FindByFullName(kind.kind, fullName);
  if (same && same != except) return status::NameInUse(fullName);
  for (const std::string& other : kind.sharedNames) {
    if (!company.FindByFullName(other, fullName)) continue;
    if (kind.sharedNamesList.empty()) return status::NameInUse(fullName);
    return status::SaveFailed(kind.sharedNamesList, fullName, "The name of the list element is already in use.");
  }
  return std::nullopt;
}

int SublevelOf(pugi::xml_node record) { return static_cast<int>(WholeNumberOf(record.child_value("Sublevel"))); }

// Direct children only, matched on the ParentRef's ListID; every record of the kind is scanned
// each call.
std::vector<pugi::xml_node> ChildrenOf(CompanyStore& company, const ListKind& kind, pugi::xml_node parent) {
  std::vector<pugi::xml_node> out;
  const std::string id = Text(parent.child("ListID"));
  for (pugi::xml_node r = company.First(kind.kind); r; r = r.next_sibling())
    if (Text(r.child("ParentRef").child("ListID")) == id) out.push_back(r);
  return out;
}

// Gives a record its name under a parent (or none) and files it under that name; with
// `carryChildren` its children follow with their new full names.
void PlaceRecord(CompanyStore& company, const ListKind& kind, pugi::xml_node record, const std::string& name,
                 pugi::xml_node parent, bool carryChildren) {
  // E.g. name "Gas" under "Utilities" at Sublevel 0 gives FullName "Utilities:Gas" and Sublevel 1.
  // A non-hierarchical kind gets only its Name.
  SetText(record, kind, "Name", name);
  if (kind.hierarchical) {
    SetText(record, kind, "FullName", parent ? NameOf(parent) + ":" + name : name);
    if (parent) {
      SetReference(record, kind, "ParentRef", Text(parent.child("ListID")), NameOf(parent));
    } else if (pugi::xml_node old = record.child("ParentRef")) {
      record.remove_child(old);
    }
    SetText(record, kind, "Sublevel", std::to_string(parent ? SublevelOf(parent) + 1 : 0));
  }
  // Reindexing comes after the name is written, so later lookups by full name find the new one.
  company.Reindex(kind.kind, record);
  if (!kind.hierarchical || !carryChildren) return;
  // Each child is placed again under the renamed record and, with carryChildren, its own children
  // follow, down to the last level.
  for (pugi::xml_node child : ChildrenOf(company, kind, record))
    PlaceRecord(company, kind, child, child.child_value("Name"), record, true);
}

// A new record's balance counts in the total of every record above it.
void AddToParentTotals(const ListKind& kind, CompanyStore& company, pugi::xml_node record) {
  // Starts at the parent: the record's own total is left as drafted. It needs ParentRef, so it
  // runs only after PlaceRecord. E.g. a 100.00 balance adds 1000000 to the parent's total and to
  // each total above it.
  if (kind.totalElement.empty()) return;
  const int64_t balance = AmountOf(record.child_value("Balance"));
  if (balance == 0) return;
  for (pugi::xml_node p = FindNamed(company, kind.kind, record.child("ParentRef")); p;
       p = FindNamed(company, kind.kind, p.child("ParentRef"))) {
    SetText(p, kind, kind.totalElement, AmountText(AmountOf(p.child_value(kind.totalElement.c_str())) + balance));
  }
}

// Whether a record on file other than `record` names its ListID in a reference, at any depth
// (a transaction's lines, a group's members, the preferences' defaults).
bool Referenced(CompanyStore& company, pugi::xml_node record, const std::string& listID) {
  // Any element whose name ends in "Ref" (but is not just "Ref") and whose ListID equals the one
  // sought counts. Ok is returned only to mark a match, and every kind and record on file is
  // scanned except `record` itself.
  auto names = [&](pugi::xml_node e, const std::string&) -> std::optional<Status> {
    const std::string_view name = e.name();
    if (name.size() > 3 && name.substr(name.size() - 3) == "Ref" && listID == e.child_value("ListID"))
      return Status::Ok();
    return std::nullopt;
  };
  for (const std::string& kind : company.Kinds())
    for (pugi::xml_node r = company.First(kind); r; r = r.next_sibling())
      if (r != record && EachElement(r, "", names)) return true;
  return false;
}

Reply RecordReply(const ListKind& kind, pugi::xml_node record) {
  // `kind` is captured by reference and the record node by value, and both are read only when the
  // reply is written.
  return Reply{Status::Ok(), [&kind, record](WireWriter& w) { WriteListRecord(w, kind, record); }};
}

// ---- the requests ----

Reply AddRecord(const ListKind& kind, const RequestContext& ctx) {
  CompanyStore& company = ctx.company;
  pugi::xml_node add = ctx.request.child(kind.add.c_str());
  // Refusals are checked in order: unknown elements first, then the parent, then the name.
  if (auto refused = UnknownElement(kind, add, true)) return Reply{*refused, {}};
  std::string name = add.child_value("Name");
  if (name.empty() && kind.nameWhenMissing) name = kind.nameWhenMissing(add);
  pugi::xml_node parent;
  // ParentRef counts only for a hierarchical kind; elsewhere it is ignored, and IsAssigned keeps
  // it from being copied.
  if (pugi::xml_node ref = add.child("ParentRef"); ref && kind.hierarchical) {
    parent = FindNamed(company, kind.kind, ref);
    if (!parent) return Reply{status::InvalidReference(kind.word, NamedBy(ref), kind.word), {}};
  }
  const std::string fullName = parent ? NameOf(parent) + ":" + name : name;
  if (auto refused = NameRefusal(company, kind, fullName)) return Reply{*refused, {}};

  // The record is drafted apart and filed only once nothing in it is refused.
  pugi::xml_document scratch;
  pugi::xml_node draft = scratch.append_child("Draft");
  // A storedAs element is copied into each record element it maps to. Any other element the kind
  // orders gets a new element and a copy of every child node, its text included.
  for (pugi::xml_node c : add.children()) {
    const std::string element = c.name();
    if (IsAssigned(element)) continue;
    auto stored = std::find_if(kind.storedAs.begin(), kind.storedAs.end(),
                               [&](const StoredAs& s) { return s.element == element; });
    if (stored != kind.storedAs.end()) {
      for (const std::string& target : stored->recordElements) CopyFrom(draft, kind, target, c);
    } else if (kind.OrderOf(element) >= 0) {
      pugi::xml_node copy = NewElement(draft, kind, element);
      for (pugi::xml_node part : c.children()) copy.append_copy(part);
    }
  }
  // If Settle refuses the draft, its status is returned and nothing has been filed.
  if (auto failed = Settle(company, kind, draft)) return Reply{*failed, {}};
  // Defaults fill only the elements the draft still lacks, and derive runs after them, with both
  // the request and the draft.
  for (const auto& [element, value] : kind.defaults)
    if (!draft.child(element.c_str())) SetText(draft, kind, element, value);
  if (kind.derive) kind.derive(add, draft);

  // The one `now` gives the ListID, both times and the EditSequence, so they agree. Nothing after
  // this point refuses the add.
  const std::time_t now = ctx.settings.Now();
  pugi::xml_node record = company.Append(kind.kind);
  SetText(record, kind, "ListID", NewListID(company, now));
  SetText(record, kind, "TimeCreated", TimeText(now));
  SetText(record, kind, "TimeModified", TimeText(now));
  SetText(record, kind, "EditSequence", std::to_string(now));
  for (pugi::xml_node c : draft.children()) record.append_copy(c);
  PlaceRecord(company, kind, record, name, parent, false);
  // Parent totals are updated only after PlaceRecord, because that is where ParentRef is written.
  AddToParentTotals(kind, company, record);
  return RecordReply(kind, record);
}

Reply ModifyRecord(const ListKind& kind, const RequestContext& ctx) {
  CompanyStore& company = ctx.company;
  pugi::xml_node mod = ctx.request.child(kind.mod.c_str());
  if (auto refused = UnknownElement(kind, mod, false)) return Reply{*refused, {}};
  const std::string listID = mod.child_value("ListID");
  pugi::xml_node record = company.FindByListID(kind.kind, listID);
  if (!record) return Reply{status::NotFound(listID), {}};
  const std::string editSequence = mod.child_value("EditSequence");
  // The EditSequence must match the stored text exactly; any other value is refused before
  // anything is read from the body.
  if (editSequence != record.child_value("EditSequence"))
    return Reply{status::EditSequenceOutOfDate(editSequence), {}};

  // Everything that can refuse the change is judged before anything changes.
  pugi::xml_node nameGiven = mod.child("Name");
  pugi::xml_node parentGiven = kind.hierarchical ? mod.child("ParentRef") : pugi::xml_node();
  const std::string name = nameGiven ? Text(nameGiven) : std::string(record.child_value("Name"));
  pugi::xml_node parent = FindNamed(company, kind.kind, record.child("ParentRef"));
  if (parentGiven) {
    // A ParentRef without element children moves the record to the top level. One with children
    // that names no record is refused.
    parent = HasElementChildren(parentGiven) ? FindNamed(company, kind.kind, parentGiven) : pugi::xml_node();
    // A record cannot move under itself or under one of its own children.
    const std::string own = FoldKey(NameOf(record));
    const std::string above = parent ? FoldKey(NameOf(parent)) : std::string();
    // FullNames are compared through FoldKey. E.g. own "utilities" and a new parent
    // "utilities:gas" match the "utilities:" prefix, so the move is refused because the parent is
    // a descendant.
    if ((HasElementChildren(parentGiven) && !parent) || above == own || above.rfind(own + ":", 0) == 0)
      return Reply{status::InvalidReference(kind.word, NamedBy(parentGiven), kind.word), {}};
  }
  // A given Name or ParentRef counts as a move even when it is unchanged; NameRefusal passes it
  // because the record itself is excluded.
  const bool moved = nameGiven || parentGiven;
  const std::string fullName = kind.hierarchical && parent ? NameOf(parent) + ":" + name : name;
  if (moved)
    if (auto refused = NameRefusal(company, kind, fullName, record)) return Reply{*refused, {}};
  std::vector<Resolved> refs;
  if (auto failed = ResolveAll(company, kind, mod, refs)) return Reply{*failed, {}};

  for (pugi::xml_node c : mod.children()) {
    const std::string element = c.name();
    // References are skipped here and written from `refs`, which were resolved before any edit.
    if (IsAssigned(element) || kind.ReferenceOf(element) || kind.OrderOf(element) < 0) continue;
    // Any element with element children is merged line by line, not only an address.
    if (HasElementChildren(c)) {
      MergeAddress(record, kind, element, c);
    } else if (Text(c).empty()) {
      if (pugi::xml_node old = record.child(element.c_str())) record.remove_child(old);
    } else {
      SetText(record, kind, element, Text(c));
    }
  }
  for (const Resolved& r : refs) SetReference(record, kind, r.element, r.listID, r.fullName);
  // Moving carries the children, so every descendant's FullName and Sublevel follow.
  if (moved) PlaceRecord(company, kind, record, name, parent, true);

  const std::time_t now = ctx.settings.Now();
  const long long previous = std::atoll(record.child_value("EditSequence"));
  // The new EditSequence always grows, even within one second: a previous value of 500 at time 500
  // gives 501. A stored value that is not a number counts as 0.
  SetText(record, kind, "EditSequence", std::to_string(std::max<long long>(now, previous + 1)));
  SetText(record, kind, "TimeModified", TimeText(now));
  company.Reindex(kind.kind, record);
  return RecordReply(kind, record);
}

}  // namespace

Handler ListQueryHandler(std::vector<const ListKind*> kinds, std::vector<const ListKind*> partialKinds) {
  return [kinds = std::move(kinds), partialKinds = std::move(partialKinds)](const RequestContext& ctx) -> Reply {
    // Partial only when partial kinds are given and the setting is on. Then the status is replaced
    // by PartialPermission whatever the query returned.
    const bool partial = !partialKinds.empty() && ctx.settings.partialEntityAnswer;
    QueryResult result = RunListQuery(ctx.request, ctx.company, partial ? partialKinds : kinds);
    if (partial) result.status = status::PartialPermission();
    // The records move into the writer, so the reply owns them.
    return Reply{result.status, [records = std::move(result.records)](WireWriter& w) {
                   for (const auto& [kind, record] : records) WriteListRecord(w, *kind, record);
                 }};
  };
}

Handler ListAddHandler(const ListKind& kind) {
  // The kind is captured by reference and must outlive the request table.
  return [&kind](const RequestContext& ctx) { return AddRecord(kind, ctx); };
}

Handler ListModHandler(const ListKind& kind) {
  return [&kind](const RequestContext& ctx) { return ModifyRecord(kind, ctx); };
}

Reply ListDelete(const RequestContext& ctx) {
  const std::string delType = ctx.request.child_value("ListDelType");
  const std::string listID = ctx.request.child_value("ListID");
  const ListKind* kind = FindListKindByDelType(delType);
  if (!kind) return Reply{status::UnsupportedRequest(), {}};
  pugi::xml_node record = ctx.company.FindByListID(kind->kind, listID);
  // A missing record answers ObjectNotFound here, while a modify answers NotFound.
  if (!record) return Reply{status::ObjectNotFound(listID), {}};
  // The name is read before removal because the reply writes it after the record is gone; every
  // value the writer uses is captured by copy.
  const std::string fullName = NameOf(record);
  // Deleting a parent would leave its children naming a record that is gone, and so would
  // deleting a record that any other record refers to.
  if (kind->hierarchical && !ChildrenOf(ctx.company, *kind, record).empty())
    return Reply{status::HasChildren(fullName, kind->word), {}};
  // This scans every record of every kind, so a delete costs as much as the whole file.
  if (Referenced(ctx.company, record, listID)) return Reply{status::InUse(fullName, kind->word), {}};
  ctx.company.Remove(kind->kind, record);
  const std::string deleted = TimeText(ctx.settings.Now());
  return Reply{Status::Ok(), [delType, listID, deleted, fullName](WireWriter& w) {
                 w.Element("ListDelType", delType);
                 w.Element("ListID", listID);
                 w.Element("TimeDeleted", deleted);
                 w.Element("FullName", fullName);
               }};
}

}  // namespace brindlet::simulator

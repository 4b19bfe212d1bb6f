// The filters of the list queries: a query names its records (ListID, FullName) or filters
// the lists (MaxReturned, ActiveStatus, modified dates, a name match or range, a balance).
#include <algorithm>
#include <cstdint>
#include <set>

#include "brindlet/platform/automation/keyed_collection.h"
#include "simulator/list_kinds.h"

namespace brindlet::simulator {

namespace {

std::string_view TextOf(pugi::xml_node n) { return n.text().get(); }

bool IsActive(pugi::xml_node record) {
  pugi::xml_node active = record.child("IsActive");
  return !active || TextOf(active) != "false";
}

bool ActiveStatusPasses(std::string_view activeStatus, pugi::xml_node record) {
  if (activeStatus == "All") return true;
  if (activeStatus == "InactiveOnly") return !IsActive(record);
  return IsActive(record);  // ActiveOnly, also when the request says nothing
}

// A date bound holds the whole day it names; a date and time bound is compared to the
// second, the zone offsets of both sides left aside.
bool DatePasses(std::string_view modified, pugi::xml_node from, pugi::xml_node to) {
  auto cut = [&](std::string_view bound) { return modified.substr(0, bound.size() <= 10 ? 10 : 19); };
  auto bound = [](std::string_view b) { return b.substr(0, b.size() <= 10 ? 10 : 19); };
  if (from && cut(TextOf(from)) < bound(TextOf(from))) return false;
  if (to && cut(TextOf(to)) > bound(TextOf(to))) return false;
  return true;
}

bool NameMatchPasses(pugi::xml_node filter, const std::string& foldedName) {
  const std::string wanted = FoldKey(TextOf(filter.child("Name")));
  const std::string_view criterion = TextOf(filter.child("MatchCriterion"));
  if (criterion == "StartsWith") return foldedName.compare(0, wanted.size(), wanted) == 0;
  if (criterion == "EndsWith")
    return foldedName.size() >= wanted.size() &&
           foldedName.compare(foldedName.size() - wanted.size(), wanted.size(), wanted) == 0;
  return foldedName.find(wanted) != std::string::npos;  // Contains
}

// What a name of a kind answered in name order is ordered and ranged by. The package compares
// names without regard to letter case, and a full name name by name from the top: ranking the
// colon between them below every other character does that in one comparison, so that a
// parent's jobs come right after it and before any name that merely begins with the parent's
// name ("Acme", "Acme:Warehouse", "Acme 2").
std::string NameOrderKey(const ListKind& kind, std::string_view name) {
  std::string key = FoldKey(name);
  if (kind.hierarchical) std::replace(key.begin(), key.end(), ':', '\0');
  return key;
}

// Both bounds inclusive; an empty bound leaves that end open. A kind answered in name order
// is ranged in that order, so that a caller paging through it from the last name it was
// given passes over no record.
bool NameRangePasses(pugi::xml_node filter, const ListKind& kind, std::string_view name) {
  auto key = [&](std::string_view text) { return kind.nameOrder ? NameOrderKey(kind, text) : FoldKey(text); };
  const std::string from = key(TextOf(filter.child("FromName")));
  const std::string to = key(TextOf(filter.child("ToName")));
  const std::string own = key(name);
  if (!from.empty() && own < from) return false;
  if (!to.empty() && own > to) return false;
  return true;
}

bool BalancePasses(pugi::xml_node filter, pugi::xml_node record, const std::string& element) {
  const int64_t balance = AmountOf(TextOf(record.child(element.c_str())));
  const int64_t amount = AmountOf(TextOf(filter.child("Amount")));
  const std::string_view op = TextOf(filter.child("Operator"));
  if (op == "LessThan") return balance < amount;
  if (op == "LessThanEqual") return balance <= amount;
  if (op == "Equal") return balance == amount;
  if (op == "GreaterThan") return balance > amount;
  return balance >= amount;  // GreaterThanEqual
}

// Puts the records of kinds answered in name order in that order, kind by kind in the order
// the query walks the kinds; records of the other kinds keep the order they were found in.
void PutInAnswerOrder(std::vector<std::pair<const ListKind*, pugi::xml_node>>& records,
                      const std::vector<const ListKind*>& kinds) {
  if (std::none_of(kinds.begin(), kinds.end(), [](const ListKind* k) { return k->nameOrder; })) return;
  struct Entry {
    size_t kindRank;
    std::string key;  // empty for a kind answered in filing order
    std::pair<const ListKind*, pugi::xml_node> record;
  };
  std::vector<Entry> entries;
  entries.reserve(records.size());
  for (const auto& r : records) {
    const size_t rank = static_cast<size_t>(std::find(kinds.begin(), kinds.end(), r.first) - kinds.begin());
    entries.push_back({rank, r.first->nameOrder ? NameOrderKey(*r.first, NameOf(r.second)) : std::string(), r});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.kindRank != b.kindRank ? a.kindRank < b.kindRank : a.key < b.key;
  });
  for (size_t i = 0; i < entries.size(); ++i) records[i] = entries[i].record;
}

// The records a query names by ListID and FullName, each once, in answer order (a kind
// answered in filing order: in the order named). The package answers the ones it found and
// says which was missing with status 500.
QueryResult ByIdentifiers(pugi::xml_node request, CompanyStore& company, const std::vector<const ListKind*>& kinds) {
  QueryResult result;
  std::set<const void*> seen;
  std::string missing;
  for (pugi::xml_node n : request.children()) {
    const std::string_view element = n.name();
    const bool byID = element == "ListID";
    if (!byID && element != "FullName") continue;
    pugi::xml_node found;
    const ListKind* foundKind = nullptr;
    for (const ListKind* kind : kinds) {
      found = byID ? company.FindByListID(kind->kind, TextOf(n)) : company.FindByFullName(kind->kind, TextOf(n));
      if (found) {
        foundKind = kind;
        break;
      }
    }
    if (!found) {
      if (missing.empty()) missing = TextOf(n);
      continue;
    }
    if (seen.insert(found.internal_object()).second) result.records.emplace_back(foundKind, found);
  }
  PutInAnswerOrder(result.records, kinds);
  result.status = missing.empty() ? Status::Ok() : status::NotFound(missing);
  return result;
}

}  // namespace

// Status choice: a query that filters and finds nothing answers 1 ("no match", information);
// a query naming records by ListID or FullName answers 500 (a warning) when any of them is
// not on file, as the package does for every lookup of a named record. The modify request
// follows the lookup (500); the delete request, whose ListID is an object reference, 3120.
QueryResult RunListQuery(pugi::xml_node request, CompanyStore& company, const std::vector<const ListKind*>& kinds) {
  if (request.child("ListID") || request.child("FullName")) return ByIdentifiers(request, company, kinds);

  QueryResult result;
  long maxReturned = -1;
  if (pugi::xml_node max = request.child("MaxReturned"))
    maxReturned = static_cast<long>(WholeNumberOf(max.text().get()));
  const std::string_view activeStatus = TextOf(request.child("ActiveStatus"));
  pugi::xml_node from = request.child("FromModifiedDate");
  pugi::xml_node to = request.child("ToModifiedDate");
  pugi::xml_node nameMatch = request.child("NameFilter");
  pugi::xml_node nameRange = request.child("NameRangeFilter");
  pugi::xml_node balance = request.child("TotalBalanceFilter");

  // Kinds answered as filed are answered in the order they are walked: the walk can stop at
  // MaxReturned. Name order needs every match before it keeps the first.
  const bool asFiled = std::none_of(kinds.begin(), kinds.end(), [](const ListKind* k) { return k->nameOrder; });
  for (const ListKind* kind : kinds) {
    for (pugi::xml_node record = company.First(kind->kind); record; record = record.next_sibling()) {
      if (asFiled && maxReturned >= 0 && static_cast<long>(result.records.size()) >= maxReturned) break;
      if (!ActiveStatusPasses(activeStatus, record)) continue;
      if ((from || to) && !DatePasses(TextOf(record.child("TimeModified")), from, to)) continue;
      if (nameMatch || nameRange) {
        const std::string name = NameOf(record);
        if (nameMatch && !NameMatchPasses(nameMatch, FoldKey(name))) continue;
        if (nameRange && !NameRangePasses(nameRange, *kind, name)) continue;
      }
      if (balance && !kind->balanceElement.empty() && !BalancePasses(balance, record, kind->balanceElement)) continue;
      if (kind->extraFilter && !kind->extraFilter(request, record)) continue;
      result.records.emplace_back(kind, record);
    }
  }
  // The first records of the answer's order, not of the filing order.
  PutInAnswerOrder(result.records, kinds);
  if (maxReturned >= 0 && static_cast<long>(result.records.size()) > maxReturned)
    result.records.resize(static_cast<size_t>(maxReturned));
  result.status = result.records.empty() ? status::NoMatch() : Status::Ok();
  return result;
}

}  // namespace brindlet::simulator

// The filters of the list queries: a query names its records (ListID, FullName) or filters
// the lists (MaxReturned, ActiveStatus, modified dates, a name match or range, a balance).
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

// Both bounds inclusive; an empty bound leaves that end open.
bool NameRangePasses(pugi::xml_node filter, const std::string& foldedName) {
  const std::string from = FoldKey(TextOf(filter.child("FromName")));
  const std::string to = FoldKey(TextOf(filter.child("ToName")));
  if (!from.empty() && foldedName < from) return false;
  if (!to.empty() && foldedName > to) return false;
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

// The records a query names by ListID and FullName, each once, in the order named. The
// package answers the ones it found and says which was missing with status 500.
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

  for (const ListKind* kind : kinds) {
    for (pugi::xml_node record = company.First(kind->kind); record; record = record.next_sibling()) {
      if (maxReturned >= 0 && static_cast<long>(result.records.size()) >= maxReturned) break;
      if (!ActiveStatusPasses(activeStatus, record)) continue;
      if ((from || to) && !DatePasses(TextOf(record.child("TimeModified")), from, to)) continue;
      if (nameMatch || nameRange) {
        const std::string folded = FoldKey(NameOf(record));
        if (nameMatch && !NameMatchPasses(nameMatch, folded)) continue;
        if (nameRange && !NameRangePasses(nameRange, folded)) continue;
      }
      if (balance && !kind->balanceElement.empty() && !BalancePasses(balance, record, kind->balanceElement)) continue;
      if (kind->extraFilter && !kind->extraFilter(request, record)) continue;
      result.records.emplace_back(kind, record);
    }
  }
  result.status = result.records.empty() ? status::NoMatch() : Status::Ok();
  return result;
}

}  // namespace brindlet::simulator

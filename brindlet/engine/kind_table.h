#pragma once
// The record kinds of a list that holds several (terms, items): for each kind code, the
// kind word, its query request, its record element, a factory and the type its records
// are deleted as. The list selects by the table; it holds no selection of its own.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class ListRecord;
class XmlNode;

// Where a query goes and where its answer is exported: the request element and the table.
struct QueryTarget {
  std::string_view request;  // e.g. "StandardTermsQueryRq"
  std::string_view table;    // e.g. "StandardTerms"
};

struct KindEntry {
  int32_t code;               // the code callers pass (qbEnumTermsType, qbEnumItemType)
  std::string_view word;      // the kind word: export table of its queries
  std::string_view queryRq;   // its query request
  std::string_view element;   // its record element; empty for the entry that stands for every kind
  Ref<ListRecord> (*make)() = nullptr;                          // a new, empty record of the kind
  qoEnumListObjectType delType = static_cast<qoEnumListObjectType>(0);  // ListDelType; 0: not deleted by kind
};

class KindTable {
 public:
  // The object name and descriptions of the errors the list raises from the table.
  struct Words {
    std::string_view object;       // e.g. "Terms"
    std::string_view badCode;      // a code of no kind in a query, e.g. "Bad type in GetByType"
    std::string_view unknownElement;  // an element of no kind, e.g. "Unknown Term"
  };

  KindTable(std::vector<KindEntry> entries, Words words);

  const std::vector<KindEntry>& Entries() const { return entries_; }
  // The entry of that code, or null.
  const KindEntry* Find(int32_t code) const;
  // The entry of that code; raises the object error `badCode` for a code of no kind.
  const KindEntry& ForQuery(int32_t code) const;
  QueryTarget Target(int32_t code) const {
    const KindEntry& e = ForQuery(code);
    return {e.queryRq, e.word};
  }
  // Whether the element is the record element of one of the table's kinds.
  bool Owns(std::string_view element) const;
  // A new record of the element's kind that has read the element, New when asNew (Clean
  // otherwise); raises the object error `unknownElement` for an element of no kind.
  Ref<ListRecord> RecordFromElement(const XmlNode& element, bool asNew) const;

 private:
  std::vector<KindEntry> entries_;
  Words words_;
};

}  // namespace brindlet

#pragma once
// The company the package holds in memory: every record of a company file, kept per kind
// in file order as element trees, and found by ListID, FullName (letter case ignored) or
// TxnID.
//
// A company file is an XML document whose root holds `…Ret` records in the package's own
// response form (`<CompanyRet>`, `<PreferencesRet>`, `<CustomerRet>` …). The kind of a
// record is its element name without "Ret"; a record is written back to a caller exactly
// as it is stored, so the records carry only the elements a response carries.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace brindlet::simulator {

class CompanyStore {
 public:
  // Reads a company file; throws std::runtime_error naming the file and the fault when it
  // is missing, does not parse, or holds an element that is not a record.
  static std::shared_ptr<CompanyStore> Load(const std::string& path);
  // The same from a text; path is what Path() reports.
  static std::shared_ptr<CompanyStore> FromText(std::string_view text, const std::string& path = "");

  const std::string& Path() const { return path_; }

  // The records of a kind in order (first child, walk with next_sibling); null when none.
  pugi::xml_node First(const std::string& kind) const;
  size_t Count(const std::string& kind) const;
  std::vector<std::string> Kinds() const;  // in order of first appearance

  pugi::xml_node FindByListID(const std::string& kind, std::string_view listID) const;
  pugi::xml_node FindByFullName(const std::string& kind, std::string_view fullName) const;
  pugi::xml_node FindByTxnID(const std::string& kind, std::string_view txnID) const;

  // A new, empty record at the end of its kind. Call Reindex once its identifiers are set.
  pugi::xml_node Append(const std::string& kind);
  // Brings the lookups of one record up to date after its identifiers or name changed.
  void Reindex(const std::string& kind, pugi::xml_node record);
  void Remove(const std::string& kind, pugi::xml_node record);

  // The next number of the package's identifier sequence: one above every number seen in
  // the ListIDs and TxnIDs of the company ("8000002A-…" counts as 0x8000002A).
  uint32_t NextSequence() { return ++sequence_; }
  // The next number the package gives a transaction: one above every TxnNumber on file.
  int NextTxnNumber() { return ++txnNumber_; }

 private:
  struct Index {
    pugi::xml_node records;  // container element holding the kind's records
    size_t count = 0;
    // Keys each record is filed under, so that a reindex can drop its old ones.
    std::unordered_map<std::string, pugi::xml_node> byListID, byFullName, byTxnID;
    std::unordered_map<const void*, std::vector<std::string>> keysOf;  // ListID, folded name, TxnID
  };

  Index& KindIndex(const std::string& kind);
  const Index* FindKind(const std::string& kind) const;
  void Unindex(Index& index, pugi::xml_node record);
  void AddKeys(Index& index, pugi::xml_node record);

  std::string path_;
  pugi::xml_document doc_;
  pugi::xml_node root_;
  std::vector<std::string> order_;
  uint32_t sequence_ = 0x80000000u;
  int txnNumber_ = 0;
  std::unordered_map<std::string, Index> kinds_;
};

}  // namespace brindlet::simulator

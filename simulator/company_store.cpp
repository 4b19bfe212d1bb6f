/*
 * Holds a company's records in one pugixml document and indexes them for lookup. FromText requires
 * every top-level element to be a record named <kind>Ret, moves each into a Kind container for its
 * kind, and files its ListID, folded name and TxnID in that kind's maps. Append adds a counted but
 * unindexed record, which the caller must pass to Reindex once its keys are set; Remove drops the
 * keys and the node together. sequence_ and txnNumber_ keep the highest identifier sequence and
 * TxnNumber seen across all kinds.
 */
#include "simulator/company_store.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "brindlet/platform/automation/keyed_collection.h"

namespace brindlet::simulator {

namespace {

constexpr std::string_view kRecordSuffix = "Ret";

// The name must be longer than the suffix, so a bare <Ret> is refused and KindOf never yields an
// empty kind.
bool IsRecordName(std::string_view name) {
  return name.size() > kRecordSuffix.size() && name.substr(name.size() - kRecordSuffix.size()) == kRecordSuffix;
}

std::string KindOf(std::string_view recordName) {
  return std::string(recordName.substr(0, recordName.size() - kRecordSuffix.size()));
}

// Lists with a hierarchy file records by FullName; the flat ones carry only Name.
// The sequence number an identifier starts with: its hexadecimal digits before the dash.
uint32_t SequenceOf(std::string_view id) {
  uint32_t n = 0;
  size_t i = 0;
  // Reads at most eight characters, and any non-hex character among them, an early dash included,
  // yields 0.
  for (; i < id.size() && i < 8; ++i) {
    char c = id[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return 0;
    n = n * 16 + static_cast<uint32_t>(digit);
  }
  // The ninth character must be a dash: "80000001-1" gives 0x80000001, "800000011" gives 0.
  return i == 8 && id.size() > 8 && id[8] == '-' ? n : 0;
}

// Falls back to Name, folded with FoldKey as FindByFullName folds its argument; a record with
// neither gives an empty key, which AddKeys does not file.
std::string NameKey(pugi::xml_node record) {
  pugi::xml_node full = record.child("FullName");
  if (!full) full = record.child("Name");
  return full ? FoldKey(full.text().get()) : std::string();
}

}  // namespace

std::shared_ptr<CompanyStore> CompanyStore::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file throws std::runtime_error, the same error type FromText uses for text that
  // does not parse.
  if (!in) throw std::runtime_error("company file " + path + ": cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromText(text, path);
}

std::shared_ptr<CompanyStore> CompanyStore::FromText(std::string_view text, const std::string& path) {
  auto store = std::make_shared<CompanyStore>();
  store->path_ = path;
  const std::string origin = path.empty() ? std::string("company text") : "company file " + path;
  pugi::xml_parse_result r = store->doc_.load_buffer(text.data(), text.size());
  if (!r) throw std::runtime_error(origin + ": " + r.description());
  store->root_ = store->doc_.document_element();
  // Records are moved into one container per kind, so a kind is walked without passing
  // over the others and a new record lands at the end of its own kind.
  std::vector<pugi::xml_node> records;
  // Records are collected before any move because KindIndex appends Kind containers to this same
  // root; a walk that moved records as it went would reach those containers, and "Kind" fails the
  // record-name check.
  for (pugi::xml_node n : store->root_.children()) {
    if (n.type() != pugi::node_element) continue;
    if (!IsRecordName(n.name())) throw std::runtime_error(origin + ": <" + n.name() + "> is not a record");
    records.push_back(n);
  }
  for (pugi::xml_node n : records) {
    Index& index = store->KindIndex(KindOf(n.name()));
    // Moving keeps the file's order within each kind.
    index.records.append_move(n);
    ++index.count;
    store->AddKeys(index, n);
  }
  return store;
}

CompanyStore::Index& CompanyStore::KindIndex(const std::string& kind) {
  auto it = kinds_.find(kind);
  if (it != kinds_.end()) return it->second;
  Index& index = kinds_[kind];
  index.records = root_.append_child("Kind");
  index.records.append_attribute("name") = kind.c_str();
  // order_ keeps kinds in order of first appearance, which is the order Kinds returns.
  order_.push_back(kind);
  return index;
}

const CompanyStore::Index* CompanyStore::FindKind(const std::string& kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second;
}

pugi::xml_node CompanyStore::First(const std::string& kind) const {
  const Index* index = FindKind(kind);
  return index ? index->records.first_child() : pugi::xml_node();
}

size_t CompanyStore::Count(const std::string& kind) const {
  const Index* index = FindKind(kind);
  return index ? index->count : 0;
}

std::vector<std::string> CompanyStore::Kinds() const { return order_; }

namespace {
pugi::xml_node Lookup(const std::unordered_map<std::string, pugi::xml_node>& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? pugi::xml_node() : it->second;
}
}  // namespace

pugi::xml_node CompanyStore::FindByListID(const std::string& kind, std::string_view listID) const {
  const Index* index = FindKind(kind);
  return index ? Lookup(index->byListID, std::string(listID)) : pugi::xml_node();
}

pugi::xml_node CompanyStore::FindByFullName(const std::string& kind, std::string_view fullName) const {
  const Index* index = FindKind(kind);
  return index ? Lookup(index->byFullName, FoldKey(fullName)) : pugi::xml_node();
}

pugi::xml_node CompanyStore::FindByTxnID(const std::string& kind, std::string_view txnID) const {
  const Index* index = FindKind(kind);
  return index ? Lookup(index->byTxnID, std::string(txnID)) : pugi::xml_node();
}

pugi::xml_node CompanyStore::Append(const std::string& kind) {
  Index& index = KindIndex(kind);
  // Until the caller sets the record's keys and calls Reindex, the Find methods cannot see it.
  ++index.count;
  return index.records.append_child((kind + std::string(kRecordSuffix)).c_str());
}

void CompanyStore::Reindex(const std::string& kind, pugi::xml_node record) {
  Index& index = KindIndex(kind);
  // Unindex removes the keys saved when the record was last filed, so entries under an old ID or
  // name go before AddKeys files the new ones.
  Unindex(index, record);
  AddKeys(index, record);
}

void CompanyStore::Remove(const std::string& kind, pugi::xml_node record) {
  Index& index = KindIndex(kind);
  Unindex(index, record);
  // count falls only when the node really was a child of this kind's container.
  if (index.records.remove_child(record)) --index.count;
}

void CompanyStore::AddKeys(Index& index, pugi::xml_node record) {
  std::vector<std::string> keys(3);
  // A later record with the same key replaces the earlier one in the map.
  if (pugi::xml_node id = record.child("ListID")) index.byListID[keys[0] = id.text().get()] = record;
  if (std::string name = NameKey(record); !name.empty()) index.byFullName[keys[1] = name] = record;
  if (pugi::xml_node id = record.child("TxnID")) index.byTxnID[keys[2] = id.text().get()] = record;
  // Only ListID and TxnID feed the sequence; an ID not in the eight-hex-digits-and-dash form gives
  // 0 and leaves sequence_ unchanged.
  for (size_t k : {size_t{0}, size_t{2}}) sequence_ = std::max(sequence_, SequenceOf(keys[k]));
  if (pugi::xml_node number = record.child("TxnNumber")) txnNumber_ = std::max(txnNumber_, number.text().as_int());
  // The keys are stored under the node's internal pointer, which stays fixed while the node lives,
  // so Unindex can find what was filed even after the record's fields change.
  index.keysOf[record.internal_object()] = std::move(keys);
}

void CompanyStore::Unindex(Index& index, pugi::xml_node record) {
  auto it = index.keysOf.find(record.internal_object());
  // A record that was never filed, such as a fresh Append, leaves the maps untouched.
  if (it == index.keysOf.end()) return;
  const std::vector<std::string>& keys = it->second;
  // Only drop a key still pointing at this record: two records may have shared a name.
  auto drop = [&](std::unordered_map<std::string, pugi::xml_node>& map, const std::string& key) {
    auto found = map.find(key);
    if (found != map.end() && found->second == record) map.erase(found);
  };
  if (!keys[0].empty()) drop(index.byListID, keys[0]);
  if (!keys[1].empty()) drop(index.byFullName, keys[1]);
  if (!keys[2].empty()) drop(index.byTxnID, keys[2]);
  index.keysOf.erase(it);
}

}  // namespace brindlet::simulator

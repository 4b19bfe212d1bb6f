#pragma once
// The platform's keyed collection: members in insertion order, 1-based positions, an
// optional text key per member compared without regard to letter case.
//
// Errors: a position outside 1..Count raises "Subscript out of range" (9), a key that is
// not present "Invalid procedure call or argument" (5), an addition under a key already
// present "This key is already associated with an element of this collection" (457); the
// last two name the key.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/case_fold.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

template <class T>
class KeyedCollection {
  // Declared first: the iterator below names it. A member's key lies in keys_, from keyAt for
  // keyLength bytes; a member without one has keyAt kNoKey.
  struct Entry {
    T value;
    uint32_t keyAt;
    uint32_t keyLength;
  };

 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  // Appends; raises 457 when key is given and already present.
  void Add(T value, std::optional<std::string_view> key = std::nullopt) {
    if (key) {
      // One probe both refuses a duplicate and files the new key.
      const uint64_t hash = FoldedHash(*key);
      if (FindSlot(*key, hash) != kNoSlot) RaiseRuntimeErrorFor(rtDuplicateKey, Subject("key", *key));
      const size_t keyed = keys_.size();
      const uint32_t keyAt = StoreKey(*key);
      items_.push_back(Entry{std::move(value), keyAt, static_cast<uint32_t>(key->size())});
      try {
        File(hash, items_.size() - 1);
      } catch (...) {
        items_.pop_back();
        keys_.resize(keyed);
        throw;
      }
      return;
    }
    items_.push_back(Entry{std::move(value), kNoKey, 0});
  }

  // Appends under a key that FileKeys files later, with the other keys added so since: a load
  // adds thousands of members at once, and filing each as it comes reaches into the key index
  // at random between the reads of their records, which push the index out of the cache. Until
  // FileKeys, only AddUnfiled and Add without a key may be used.
  void AddUnfiled(T value, std::string_view key) {
    const uint32_t keyAt = StoreKey(key);
    items_.push_back(Entry{std::move(value), keyAt, static_cast<uint32_t>(key.size())});
  }
  // Files the keys AddUnfiled added, in the order they were added. A key already present
  // raises 457 as Add would have, and the members from that one on are taken back, as though
  // Add had refused it and none after it had come.
  void FileKeys() {
    // The unfiled keys are the last of the members' keys, after every filed one: the collection
    // keeps no mark of where they start, as a children table is made per parent by the thousand.
    size_t keyed = 0;
    for (const Entry& e : items_) keyed += e.keyAt != kNoKey;
    const size_t adding = keyed - filed_;
    if (adding == 0) return;
    size_t from = items_.size();
    for (size_t seen = 0; seen < adding;) seen += items_[--from].keyAt != kNoKey;
    if (SlotsFor(filed_ + adding) > slots_.size()) Rehash(SlotsFor(filed_ + adding));
    // The keys go in runs: a run's hashes first, each asking for its slot's line, then its
    // probes, which so wait for memory side by side rather than one after another.
    constexpr size_t kRun = 16;
    uint32_t hashes[kRun];
    const size_t mask = slots_.size() - 1;
    for (size_t run = from; run < items_.size(); run += kRun) {
      const size_t end = std::min(items_.size(), run + kRun);
      for (size_t i = run; i < end; ++i) {
        if (items_[i].keyAt == kNoKey) continue;
        hashes[i - run] = static_cast<uint32_t>(FoldedHash(KeyOf(items_[i])));
        __builtin_prefetch(&slots_[hashes[i - run] & mask]);
      }
      for (size_t i = run; i < end; ++i) {
        if (items_[i].keyAt == kNoKey) continue;
        const std::string_view key = KeyOf(items_[i]);
        if (FindSlot(key, hashes[i - run]) != kNoSlot) {
          std::string subject = Subject("key", key);
          keys_.resize(items_[i].keyAt);
          items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i), items_.end());
          RaiseRuntimeErrorFor(rtDuplicateKey, subject);
        }
        File(hashes[i - run], i);
      }
    }
  }

  // Inserts before the member at that 1-based position; a position of Count + 1 appends.
  // Raises 9 for any other position and 457 as Add does.
  void Insert(T value, int32_t beforePosition, std::optional<std::string_view> key = std::nullopt) {
    if (beforePosition < 1 || beforePosition > Count() + 1) RaiseRuntimeError(rtSubscriptOutOfRange);
    const size_t at = static_cast<size_t>(beforePosition - 1);
    const uint64_t hash = key ? FoldedHash(*key) : 0;
    if (key && FindSlot(*key, hash) != kNoSlot) RaiseRuntimeError(rtDuplicateKey);
    const uint32_t keyAt = key ? StoreKey(*key) : kNoKey;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at),
                  Entry{std::move(value), keyAt, key ? static_cast<uint32_t>(key->size()) : 0u});
    for (Slot& s : slots_)
      if (s.position != kEmpty && s.position >= at) ++s.position;
    if (key) File(hash, at);
  }

  // 1-based position.
  T& At(int32_t position) {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    return items_[position - 1].value;
  }
  const T& At(int32_t position) const { return const_cast<KeyedCollection*>(this)->At(position); }

  T& ByKey(std::string_view key) { return items_[IndexOfKeyOrRaise(key)].value; }
  const T& ByKey(std::string_view key) const { return const_cast<KeyedCollection*>(this)->ByKey(key); }

  // A number is a position, a text a key (the platform's Item rule).
  T& Item(const Variant& indexOrKey) {
    if (indexOrKey.IsString()) return ByKey(indexOrKey.ToString());
    return At(indexOrKey.ToInt32());
  }
  const T& Item(const Variant& indexOrKey) const { return const_cast<KeyedCollection*>(this)->Item(indexOrKey); }

  bool ContainsKey(std::string_view key) const { return FindSlot(key, FoldedHash(key)) != kNoSlot; }
  T* Find(std::string_view key) {
    const size_t slot = FindSlot(key, FoldedHash(key));
    return slot == kNoSlot ? nullptr : &items_[slots_[slot].position].value;
  }
  const T* Find(std::string_view key) const { return const_cast<KeyedCollection*>(this)->Find(key); }
  // 1-based position of the member under key; raises 5 as ByKey does.
  int32_t PositionOfKey(std::string_view key) const { return static_cast<int32_t>(IndexOfKeyOrRaise(key) + 1); }
  std::optional<std::string> KeyAt(int32_t position) const {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    const Entry& e = items_[position - 1];
    if (e.keyAt == kNoKey) return std::nullopt;
    return std::string(KeyOf(e));
  }
  // True when the member at that 1-based position has exactly that text as its key.
  bool KeyIs(int32_t position, std::string_view key) const {
    if (position < 1 || position > Count()) return false;
    const Entry& e = items_[position - 1];
    return e.keyAt != kNoKey && KeyOf(e) == key;
  }
  // True when Item(indexOrKey) would find a member.
  bool Exists(const Variant& indexOrKey) const {
    if (indexOrKey.IsString()) return ContainsKey(indexOrKey.ToString());
    if (!indexOrKey.IsNumeric()) return false;
    double p = indexOrKey.ToDouble();
    return p >= 1 && p < Count() + 1;
  }

  void RemoveAt(int32_t position) {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    EraseIndex(static_cast<size_t>(position - 1));
  }
  void RemoveKey(std::string_view key) { EraseIndex(IndexOfKeyOrRaise(key)); }
  void Remove(const Variant& indexOrKey) {
    if (indexOrKey.IsString())
      RemoveKey(indexOrKey.ToString());
    else
      RemoveAt(indexOrKey.ToInt32());
  }
  void Clear() {
    items_.clear();
    slots_.clear();
    keys_.clear();
    keyWaste_ = 0;
    filed_ = 0;
  }
  // Room for n members and, when known, keyBytes bytes of their keys.
  void Reserve(size_t n, size_t keyBytes = 0) {
    items_.reserve(n);
    if (SlotsFor(n) > slots_.size()) Rehash(SlotsFor(n));
    keys_.reserve(keyBytes);
  }

  // Position (1-based) of the first member equal to value, 0 when none.
  int32_t PositionOf(const T& value) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].value == value) return static_cast<int32_t>(i + 1);
    return 0;
  }

  // Enumeration in insertion order.
  template <class Value, class It>
  class basic_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;
    basic_iterator() = default;
    explicit basic_iterator(It it) : it_(it) {}
    Value& operator*() const { return it_->value; }
    Value* operator->() const { return &it_->value; }
    basic_iterator& operator++() {
      ++it_;
      return *this;
    }
    basic_iterator operator++(int) { return basic_iterator(it_++); }
    bool operator==(const basic_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const basic_iterator& o) const { return it_ != o.it_; }

   private:
    It it_{};
  };
  using iterator = basic_iterator<T, typename std::vector<Entry>::iterator>;
  using const_iterator = basic_iterator<const T, typename std::vector<Entry>::const_iterator>;
  iterator begin() { return iterator(items_.begin()); }
  iterator end() { return iterator(items_.end()); }
  const_iterator begin() const { return const_iterator(items_.begin()); }
  const_iterator end() const { return const_iterator(items_.end()); }
  // A snapshot of the members, for walks that may change the collection.
  std::vector<T> Snapshot() const {
    std::vector<T> out;
    out.reserve(items_.size());
    for (auto& e : items_) out.push_back(e.value);
    return out;
  }

 private:
  // The key index: open addressing over a power-of-two table of (low half of the hash of the
  // folded key, position), probed linearly and kept at most half full. A member's key is
  // compared where the member keeps it, so the index holds no copy of any key and no node per
  // key, and a slot takes eight bytes.
  struct Slot {
    uint32_t hash;
    uint32_t position;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static constexpr size_t kNoSlot = SIZE_MAX;
  static size_t SlotsFor(size_t keys) { return keys == 0 ? 0 : std::bit_ceil(keys * 2 + 2); }

  size_t FindSlot(std::string_view key, uint64_t fullHash) const {
    if (slots_.empty()) return kNoSlot;
    const uint32_t hash = static_cast<uint32_t>(fullHash);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.position == kEmpty) return kNoSlot;
      if (s.hash == hash && SameText(KeyOf(items_[s.position]), key)) return i;
    }
  }
  // The slot that files that position (its key is known to be filed).
  size_t SlotOfPosition(size_t position) const {
    const size_t mask = slots_.size() - 1;
    size_t i = static_cast<uint32_t>(FoldedHash(KeyOf(items_[position]))) & mask;
    while (slots_[i].position != position) i = (i + 1) & mask;
    return i;
  }
  void File(uint64_t fullHash, size_t position) {
    if (position >= kEmpty) throw std::length_error("too many keyed members");
    if (SlotsFor(filed_ + 1) > slots_.size()) Rehash(SlotsFor(filed_ + 1));
    const uint32_t hash = static_cast<uint32_t>(fullHash);
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].position != kEmpty) i = (i + 1) & mask;
    slots_[i] = Slot{hash, static_cast<uint32_t>(position)};
    ++filed_;
  }
  void Rehash(size_t size) {
    std::vector<Slot> old(size, Slot{0, kEmpty});
    old.swap(slots_);
    const size_t mask = size - 1;
    for (const Slot& s : old) {
      if (s.position == kEmpty) continue;
      size_t i = s.hash & mask;
      while (slots_[i].position != kEmpty) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }
  // Empties a slot, moving later slots of the same probe run back so that none is cut off.
  void Unfile(size_t slot) {
    const size_t mask = slots_.size() - 1;
    size_t hole = slot;
    for (size_t i = (hole + 1) & mask; slots_[i].position != kEmpty; i = (i + 1) & mask) {
      const size_t home = slots_[i].hash & mask;
      // The entry may fill the hole when its home does not lie cyclically in (hole, i].
      if (((i - home) & mask) >= ((i - hole) & mask)) {
        slots_[hole] = slots_[i];
        hole = i;
      }
    }
    slots_[hole].position = kEmpty;
    --filed_;
  }

  size_t IndexOfKeyOrRaise(std::string_view key) const {
    const size_t slot = FindSlot(key, FoldedHash(key));
    if (slot == kNoSlot) RaiseRuntimeErrorFor(rtInvalidCall, Subject("key", key));
    return slots_[slot].position;
  }
  void EraseIndex(size_t i) {
    const bool keyed = items_[i].keyAt != kNoKey;
    if (keyed) {
      Unfile(SlotOfPosition(i));
      keyWaste_ += items_[i].keyLength;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    for (Slot& s : slots_)
      if (s.position != kEmpty && s.position > i) --s.position;
    if (keyed && keyWaste_ > 4096 && keyWaste_ > keys_.size() / 2) CompactKeys();
  }

  // The keys live side by side in one text, so that a member's key costs no allocation of its
  // own and dropping the collection frees them at once; a removed member's key stays there as
  // waste until the waste outweighs the keys in use.
  static constexpr uint32_t kNoKey = UINT32_MAX;
  std::string_view KeyOf(const Entry& e) const { return std::string_view(keys_.data() + e.keyAt, e.keyLength); }
  uint32_t StoreKey(std::string_view key) {
    const size_t at = keys_.size();
    if (at + key.size() >= kNoKey) throw std::length_error("keys too long");
    keys_.append(key);
    return static_cast<uint32_t>(at);
  }
  void CompactKeys() {
    std::string packed;
    packed.reserve(keys_.size() - keyWaste_);
    for (Entry& e : items_) {
      if (e.keyAt == kNoKey) continue;
      const std::string_view key = KeyOf(e);
      e.keyAt = static_cast<uint32_t>(packed.size());
      packed.append(key);
    }
    keys_.swap(packed);
    keyWaste_ = 0;
  }

  std::vector<Entry> items_;
  std::vector<Slot> slots_;
  std::string keys_;
  // Both fit in 32 bits, as positions and key offsets do; a children table per parent is made
  // by the thousand, so its size counts.
  uint32_t keyWaste_ = 0;  // bytes of keys_ that no member's key uses
  uint32_t filed_ = 0;     // keys in the index
};

}  // namespace brindlet

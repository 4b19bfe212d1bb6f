#pragma once
// The platform's keyed collection: members in insertion order, 1-based positions, an
// optional text key per member compared without regard to letter case.
//
// Errors: a position outside 1..Count raises "Subscript out of range" (9), a key that is
// not present "Invalid procedure call or argument" (5), an addition under a key already
// present "This key is already associated with an element of this collection" (457); the
// last two name the key.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/case_fold.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

template <class T>
class KeyedCollection {
  // Declared first: the iterator below names it.
  struct Entry {
    T value;
    std::optional<std::string> key;
  };

 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  // Appends; raises 457 when key is given and already present.
  void Add(T value, std::optional<std::string> key = std::nullopt) {
    if (key) {
      // One lookup both refuses a duplicate and files the new key.
      auto [filed, isNew] = index_.try_emplace(FoldKey(*key), items_.size());
      if (!isNew) RaiseRuntimeErrorFor(rtDuplicateKey, Subject("key", *key));
      try {
        items_.push_back(Entry{std::move(value), std::move(key)});
      } catch (...) {
        index_.erase(filed);
        throw;
      }
      return;
    }
    items_.push_back(Entry{std::move(value), std::move(key)});
  }

  // Inserts before the member at that 1-based position; a position of Count + 1 appends.
  // Raises 9 for any other position and 457 as Add does.
  void Insert(T value, int32_t beforePosition, std::optional<std::string> key = std::nullopt) {
    if (beforePosition < 1 || beforePosition > Count() + 1) RaiseRuntimeError(rtSubscriptOutOfRange);
    const size_t at = static_cast<size_t>(beforePosition - 1);
    if (key) {
      std::string folded = FoldKey(*key);
      if (index_.count(folded)) RaiseRuntimeError(rtDuplicateKey);
      for (auto& [k, idx] : index_)
        if (idx >= at) ++idx;
      index_.emplace(std::move(folded), at);
    } else {
      for (auto& [k, idx] : index_)
        if (idx >= at) ++idx;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::move(value), std::move(key)});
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

  bool ContainsKey(std::string_view key) const { return index_.count(FoldKey(key)) != 0; }
  T* Find(std::string_view key) {
    auto it = index_.find(FoldKey(key));
    return it == index_.end() ? nullptr : &items_[it->second].value;
  }
  const std::optional<std::string>& KeyAt(int32_t position) const {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    return items_[position - 1].key;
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
    index_.clear();
  }
  void Reserve(size_t n) {
    items_.reserve(n);
    index_.reserve(n);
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
  size_t IndexOfKeyOrRaise(std::string_view key) const {
    auto it = index_.find(FoldKey(key));
    if (it == index_.end()) RaiseRuntimeErrorFor(rtInvalidCall, Subject("key", key));
    return it->second;
  }
  void EraseIndex(size_t i) {
    if (items_[i].key) index_.erase(FoldKey(*items_[i].key));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& [k, idx] : index_)
      if (idx > i) --idx;
  }

  std::vector<Entry> items_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace brindlet

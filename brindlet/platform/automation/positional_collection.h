#pragma once
// A collection whose members have no keys: 1-based positions are the only indexes, and a text
// index fails as the keyed collection fails for a key it does not hold. Lines are kept in it:
// a member takes its value alone, without the key slot every keyed member carries.
//
// Errors: a position outside 1..Count raises "Subscript out of range" (9), a text index
// "Invalid procedure call or argument" (5) naming the key.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

template <class T>
class PositionalCollection {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  void Add(T value) { items_.push_back(std::move(value)); }
  // Inserts before the member at that 1-based position; a position of Count + 1 appends,
  // any other raises 9.
  void Insert(T value, int32_t beforePosition) {
    if (beforePosition < 1 || beforePosition > Count() + 1) RaiseRuntimeError(rtSubscriptOutOfRange);
    items_.insert(items_.begin() + (beforePosition - 1), std::move(value));
  }

  T& At(int32_t position) {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    return items_[static_cast<size_t>(position - 1)];
  }
  const T& At(int32_t position) const { return const_cast<PositionalCollection*>(this)->At(position); }

  // A number is a position; a text names a key no member has.
  T& Item(const Variant& index) {
    if (index.IsString()) NoKey(index.ToString());
    return At(index.ToInt32());
  }
  const T& Item(const Variant& index) const { return const_cast<PositionalCollection*>(this)->Item(index); }

  // True when Item(index) would find a member.
  bool Exists(const Variant& index) const {
    if (index.IsString() || !index.IsNumeric()) return false;
    const double p = index.ToDouble();
    return p >= 1 && p < Count() + 1;
  }

  void RemoveAt(int32_t position) {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    items_.erase(items_.begin() + (position - 1));
  }
  void Remove(const Variant& index) {
    if (index.IsString()) NoKey(index.ToString());
    RemoveAt(index.ToInt32());
  }
  void Clear() { items_.clear(); }
  void Reserve(size_t n) { items_.reserve(n); }

  // Position (1-based) of the first member equal to value, 0 when none.
  int32_t PositionOf(const T& value) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == value) return static_cast<int32_t>(i + 1);
    return 0;
  }

  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  // A copy of the members, for walks that may change the collection.
  std::vector<T> Snapshot() const { return items_; }

 private:
  [[noreturn]] static void NoKey(std::string_view key) { RaiseRuntimeErrorFor(rtInvalidCall, Subject("key", key)); }

  std::vector<T> items_;
};

}  // namespace brindlet

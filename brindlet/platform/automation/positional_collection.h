#pragma once
// A collection whose members have no keys: 1-based positions are the only indexes, and a text
// index fails as the keyed collection fails for a key it does not hold. Lines are kept in it:
// a member takes its value alone, without the key slot every keyed member carries.
//
// Errors: a position outside 1..Count raises "Subscript out of range" (9), a text index
// "Invalid procedure call or argument" (5) naming the key.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

// Most of a transaction's lists hold a single line: a lone member is kept in place, in the room
// that otherwise points at the members on the heap, so that such a list allocates and frees no
// block for it and a list of several takes no more room than a vector would.
template <class T>
class PositionalCollection {
 public:
  PositionalCollection() : data_(nullptr) {}
  PositionalCollection(const PositionalCollection&) = delete;
  PositionalCollection& operator=(const PositionalCollection&) = delete;
  ~PositionalCollection() {
    Clear();
    if (capacity_ > 0) Allocator().deallocate(data_, capacity_);
  }

  int32_t Count() const { return static_cast<int32_t>(count_); }
  bool Empty() const { return count_ == 0; }

  void Add(T value) {
    if (capacity_ == 0 && count_ == 0) {
      new (&one_) T(std::move(value));
      count_ = 1;
      return;
    }
    Room(count_ + 1);
    new (data_ + count_) T(std::move(value));
    ++count_;
  }
  // Inserts before the member at that 1-based position; a position of Count + 1 appends,
  // any other raises 9.
  void Insert(T value, int32_t beforePosition) {
    if (beforePosition < 1 || beforePosition > Count() + 1) RaiseRuntimeError(rtSubscriptOutOfRange);
    if (beforePosition == Count() + 1) {
      Add(std::move(value));
      return;
    }
    Room(count_ + 1);
    new (data_ + count_) T(std::move(data_[count_ - 1]));
    for (uint32_t i = count_ - 1; i > static_cast<uint32_t>(beforePosition - 1); --i) data_[i] = std::move(data_[i - 1]);
    data_[beforePosition - 1] = std::move(value);
    ++count_;
  }

  T& At(int32_t position) {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    return begin()[position - 1];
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

  // The member goes once the collection no longer holds it.
  void RemoveAt(int32_t position) {
    if (position < 1 || position > Count()) RaiseRuntimeError(rtSubscriptOutOfRange);
    T* members = begin();
    T gone = std::move(members[position - 1]);
    for (uint32_t i = static_cast<uint32_t>(position); i < count_; ++i) members[i - 1] = std::move(members[i]);
    DestroyLast();
  }
  void Remove(const Variant& index) {
    if (index.IsString()) NoKey(index.ToString());
    RemoveAt(index.ToInt32());
  }
  // The members go first to last, as they were made, so that a drop walks their memory forwards.
  void Clear() {
    T* members = begin();
    const bool inPlace = InPlace();
    const uint32_t n = std::exchange(count_, 0);
    for (uint32_t i = 0; i < n; ++i) members[i].~T();
    if (inPlace) data_ = nullptr;
  }
  // Room for n members; a single one needs none.
  void Reserve(size_t n) {
    if (n > 1) Room(static_cast<uint32_t>(n));
  }

  // Position (1-based) of the first member equal to value, 0 when none.
  int32_t PositionOf(const T& value) const {
    for (uint32_t i = 0; i < count_; ++i)
      if (begin()[i] == value) return static_cast<int32_t>(i + 1);
    return 0;
  }

  using iterator = T*;
  using const_iterator = const T*;
  iterator begin() { return InPlace() ? &one_ : data_; }
  iterator end() { return begin() + count_; }
  const_iterator begin() const { return InPlace() ? &one_ : data_; }
  const_iterator end() const { return begin() + count_; }
  // A copy of the members, for walks that may change the collection.
  std::vector<T> Snapshot() const { return std::vector<T>(begin(), end()); }

 private:
  using Allocator = std::allocator<T>;
  [[noreturn]] static void NoKey(std::string_view key) { RaiseRuntimeErrorFor(rtInvalidCall, Subject("key", key)); }

  bool InPlace() const { return capacity_ == 0 && count_ == 1; }
  // The members on the heap, with room for at least n of them; the room at least doubles.
  void Room(uint32_t n) {
    if (n <= capacity_) return;
    const uint32_t room = std::max({n, 2 * capacity_, uint32_t{2}});
    T* moved = Allocator().allocate(room);
    T* from = begin();
    for (uint32_t i = 0; i < count_; ++i) {
      new (moved + i) T(std::move(from[i]));
      from[i].~T();
    }
    if (capacity_ > 0) Allocator().deallocate(data_, capacity_);
    data_ = moved;
    capacity_ = room;
  }
  void DestroyLast() {
    --count_;
    if (capacity_ > 0) {
      data_[count_].~T();
      return;
    }
    one_.~T();
    data_ = nullptr;
  }

  union {
    T one_;     // the lone member while nothing was put on the heap
    T* data_;   // otherwise
  };
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace brindlet

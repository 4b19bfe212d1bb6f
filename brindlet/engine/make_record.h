#pragma once
// Making a record in one allocation: the shared pointer's count, the record object and the block
// of its values (store/field_store.h) side by side. A collection loading ten thousand records then
// asks the heap for ten thousand blocks rather than twenty thousand, and dropping it touches
// and frees half as many.
//
// MakeRecord<T>() does it for a record class that names its kind (a static Kind()); any other
// class is made as MakeShared makes it. The record is the same either way: its values move to a
// block of their own when they outgrow the room they were given. While a load reads its records,
// both carve their allocations from the load's shared blocks (shared_block.h).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "brindlet/engine/shared_block.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class FieldRecord;
struct RecordKind;

namespace detail {

// The room offered to the record under construction: where its allocation starts, where the
// room after the shared pointer's count and the object starts, and how many bytes it holds.
// MakeRecord sets the size, the allocator the place, FieldRecord's constructor takes it (only
// for an object that lies in that very allocation), and MakeRecord clears it whatever happens,
// so that no later record mistakes freed memory for its own.
struct OfferedRoom {
  std::uintptr_t first = 0;
  std::uintptr_t room = 0;
  std::size_t bytes = 0;
};
// The calling thread's offer.
OfferedRoom& PendingRoom();
// The bytes a record of the kind starts with: its object slots where the kind keeps them there,
// its words, its text slots, and the room its texts took when the last record of the kind was
// read.
std::size_t StartingRoom(const RecordKind& kind);

// Allocates the shared pointer's count and object with the offered room after them, from the
// heap or, while a load reads its records, from the load's shared blocks (shared_block.h).
// Stateless, so that the count holds no copy of it.
template <class U, class From = FromHeap>
struct RoomAllocator {
  using value_type = U;
  RoomAllocator() = default;
  template <class V>
  RoomAllocator(const RoomAllocator<V, From>&) {}

  U* allocate(std::size_t n) {
    OfferedRoom& offer = PendingRoom();
    const std::size_t head = (n * sizeof(U) + alignof(std::uint64_t) - 1) / alignof(std::uint64_t) *
                             alignof(std::uint64_t);
    static_assert(alignof(U) <= alignof(std::uint64_t));
    void* p = From::Take(head + offer.bytes);
    offer.first = reinterpret_cast<std::uintptr_t>(p);
    offer.room = offer.first + head;
    return static_cast<U*>(p);
  }
  void deallocate(U* p, std::size_t) { From::Give(p); }

  template <class V>
  bool operator==(const RoomAllocator<V, From>&) const {
    return true;
  }
};

// A record class that names its record kind: by its static Kind(), or by the record kind such
// a kind holds (the items' kinds hold theirs as `record`).
template <class T>
concept OwnKindRecord = requires {
  { T::Kind() } -> std::convertible_to<const RecordKind&>;
};
template <class T>
concept HeldKindRecord = requires {
  { T::Kind().record } -> std::convertible_to<const RecordKind&>;
};

template <class T>
const RecordKind& KindOfClass() {
  if constexpr (OwnKindRecord<T>)
    return T::Kind();
  else
    return T::Kind().record;
}

}  // namespace detail

// An object that is no record (a line list), made as std::make_shared makes it, or in the load's
// shared block while a load reads its records (shared_block.h).
template <class T, class... Args>
Ref<T> MakeShared(Args&&... args) {
  if (detail::PendingBlocks().open)
    return std::allocate_shared<T>(detail::TenantAllocator<T>(), std::forward<Args>(args)...);
  return std::make_shared<T>(std::forward<Args>(args)...);
}

template <class T>
Ref<T> MakeRecord() {
  if constexpr (detail::OwnKindRecord<T> || detail::HeldKindRecord<T>) {
    detail::OfferedRoom& offer = detail::PendingRoom();
    struct Withdraw {
      detail::OfferedRoom& offer;
      ~Withdraw() { offer = {}; }
    } withdraw{offer};
    offer = {0, 0, detail::StartingRoom(detail::KindOfClass<T>())};
    if (detail::PendingBlocks().open)
      return std::allocate_shared<T>(detail::RoomAllocator<T, detail::FromSharedBlock>());
    return std::allocate_shared<T>(detail::RoomAllocator<T>());
  } else {
    // A record class whose kind is not visible here would silently lose the one allocation.
    static_assert(!std::is_base_of_v<FieldRecord, T>, "MakeRecord needs the record's kind description in view");
    return MakeShared<T>();
  }
}

}  // namespace brindlet

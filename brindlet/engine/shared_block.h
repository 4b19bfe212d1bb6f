#pragma once
// Shared blocks for the records of one load: while a load reads an answer, every record it makes
// and what each makes while it is read (line lists, lines, sub-records) is carved in turn from a
// block of a few tens of kilobytes, rather than asked of the heap one by one. A collection of
// ten thousand bills was seventy thousand blocks to make and to free one by one when the
// collection went; it is now some hundreds.
//
// Every object in a block keeps it: the block counts its tenants (and the load, while it carves
// from it) and is freed when the last of them goes, whichever that is; a caller may keep a line
// long after its collection. Each tenant's allocation is preceded by a word naming its block (or
// none, for one too large to share a block), so that freeing needs nothing but the pointer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

namespace brindlet::detail {

struct SharedBlock {
  std::atomic<uint32_t> tenants{1};
  char* next = nullptr;  // where the next tenant goes
  char* end = nullptr;
};

// The calling thread's open load, if any: the block it carves from.
struct SharedBlocksState {
  bool open = false;
  SharedBlock* block = nullptr;
};
SharedBlocksState& PendingBlocks();

// The object area of `bytes` bytes: carved from the open load's block when one is open (a new
// block when the current one is full), else a block of its own.
void* AllocateTenant(std::size_t bytes);
void FreeTenant(void* p);

// Where an allocator's blocks come from: the heap, one block each, or the open load's blocks.
struct FromHeap {
  static void* Take(std::size_t bytes) { return ::operator new(bytes); }
  static void Give(void* p) { ::operator delete(p); }
};
struct FromSharedBlock {
  static void* Take(std::size_t bytes) { return AllocateTenant(bytes); }
  static void Give(void* p) { FreeTenant(p); }
};

// The allocator of a tenant that is no record (a line list). Stateless: the word before each
// allocation says where it lies.
template <class U>
struct TenantAllocator {
  using value_type = U;
  TenantAllocator() = default;
  template <class V>
  TenantAllocator(const TenantAllocator<V>&) {}

  U* allocate(std::size_t n) {
    static_assert(alignof(U) <= alignof(std::uint64_t));
    return static_cast<U*>(AllocateTenant(n * sizeof(U)));
  }
  void deallocate(U* p, std::size_t) { FreeTenant(p); }

  template <class V>
  bool operator==(const TenantAllocator<V>&) const {
    return true;
  }
};

// Open around the reading of one answer's records: every object made through MakeRecord or
// MakeShared (make_record.h) on the thread meanwhile is a tenant of the load's blocks. Nested
// loads keep blocks of their own.
class SharedBlocks {
 public:
  SharedBlocks();
  ~SharedBlocks();
  SharedBlocks(const SharedBlocks&) = delete;
  SharedBlocks& operator=(const SharedBlocks&) = delete;

 private:
  SharedBlocksState outer_;
};

// Asks the memory for an object and for what was made just after it, up to `next` (the object
// made after it): a load carves a record and then its lists, lines and sub-records, in turn, so
// the stretch between two records of a load is the first one's and everything it owns. When
// `next` lies before the object or too far beyond it (objects made apart, on the heap), only the
// object's first bytes are asked for. A hint only: nothing is read, and no address can fault.
inline void ReadAhead(const void* object, const void* next) {
  if (!object) return;
  constexpr std::uintptr_t kLine = 64;
  // The tenant's block word and the object's shared count lie just before it.
  constexpr std::uintptr_t kLead = 32;
  constexpr std::uintptr_t kReach = 16 * 1024;
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(object) - kLead) & ~(kLine - 1);
  const auto to = reinterpret_cast<std::uintptr_t>(next);
  const std::uintptr_t span = to > from && to - from <= kReach ? to - from : 2 * kLine;
  for (std::uintptr_t at = 0; at < span; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(from + at));
}

// Visits each reference of `refs` (shared pointers) first to last, asking the memory ahead of
// the visit for the objects a few places on (ReadAhead). Dropping a loaded collection touches
// every record and everything each owns: one at a time, each of those reads waits for the memory
// in turn; asked for ahead, they arrive together while the visit works on the ones before.
template <class Refs, class Visit>
void VisitReadingAhead(Refs& refs, Visit visit) {
  constexpr int kAhead = 4;
  auto ahead = std::begin(refs);
  const auto end = std::end(refs);
  for (int i = 0; i < kAhead && ahead != end; ++i, ++ahead) ReadAhead(ahead->get(), nullptr);
  for (auto it = std::begin(refs); it != end; ++it) {
    if (ahead != end) {
      auto after = std::next(ahead);
      ReadAhead(ahead->get(), after != end ? after->get() : nullptr);
      ahead = after;
    }
    visit(*it);
  }
}

}  // namespace brindlet::detail

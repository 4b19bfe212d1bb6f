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

}  // namespace brindlet::detail

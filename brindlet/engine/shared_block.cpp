#include "brindlet/engine/shared_block.h"

namespace brindlet::detail {
namespace {

constexpr std::size_t kWord = sizeof(SharedBlock*);
constexpr std::size_t kHead = (sizeof(SharedBlock) + kWord - 1) / kWord * kWord;
// Large enough that a load of ten thousand records takes some hundreds of blocks, small enough
// that a caller keeping one record of a dropped collection keeps little beside it.
constexpr std::size_t kBlockBytes = 32 * 1024;
// A tenant larger than this takes a block of its own, so that no block is left mostly unused.
constexpr std::size_t kLargestTenant = kBlockBytes / 4;

std::size_t Words(std::size_t bytes) { return (bytes + kWord - 1) / kWord * kWord; }

void* Placed(char* p, SharedBlock* block) {
  *reinterpret_cast<SharedBlock**>(p) = block;
  return p + kWord;
}

// One holder of the block (a tenant, or the load carving from it) lets go: the last frees it.
void Release(SharedBlock* block) {
  if (block && block->tenants.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block->~SharedBlock();
    ::operator delete(block);
  }
}

SharedBlock* NewBlock() {
  char* p = static_cast<char*>(::operator new(kBlockBytes));
  auto* block = new (p) SharedBlock;
  block->next = p + kHead;
  block->end = p + kBlockBytes;
  return block;
}

}  // namespace

SharedBlocksState& PendingBlocks() {
  thread_local SharedBlocksState state;
  return state;
}

void* AllocateTenant(std::size_t bytes) {
  SharedBlocksState& load = PendingBlocks();
  const std::size_t need = kWord + Words(bytes);
  if (!load.open || need > kLargestTenant) return Placed(static_cast<char*>(::operator new(need)), nullptr);
  SharedBlock* block = load.block;
  if (!block || static_cast<std::size_t>(block->end - block->next) < need) {
    // The new block first: when the heap refuses it, the load still holds the block it had.
    SharedBlock* fresh = NewBlock();
    Release(block);
    block = load.block = fresh;
  }
  char* p = block->next;
  block->next += need;
  block->tenants.fetch_add(1, std::memory_order_relaxed);
  return Placed(p, block);
}

void FreeTenant(void* object) {
  char* p = static_cast<char*>(object) - kWord;
  SharedBlock* block = *reinterpret_cast<SharedBlock**>(p);
  if (block)
    Release(block);
  else
    ::operator delete(p);
}

SharedBlocks::SharedBlocks() {
  SharedBlocksState& load = PendingBlocks();
  outer_ = load;
  load = SharedBlocksState{true, nullptr};
}

SharedBlocks::~SharedBlocks() {
  SharedBlocksState& load = PendingBlocks();
  Release(load.block);
  load = outer_;
}

}  // namespace brindlet::detail

/*
 * Carves lines out of shared blocks. Each piece is pointer-aligned and begins with its block's
 * address; every piece, and the run while it fills the block, holds one count.
 */
#include "brindlet/engine/line_run.h"

#include <algorithm>
#include <new>
#include <utility>

namespace brindlet {

void* LineRun::Allocate(size_t bytes) {
  // With kLead 8, a 20-byte request takes 8 + 24 = 32 bytes. A new block fits expected_ pieces of
  // this size, clamped to 1–64.
  const size_t piece = kLead + (bytes + kLead - 1) / kLead * kLead;
  lastSize_ = piece;
  if (!HasRoom()) {
    Drop();
    const size_t size = kHeader + piece * std::clamp<size_t>(expected_, 1, kMostPerBlock);
    void* raw = ::operator new(size);
    block_ = new (raw) Block{{1}, static_cast<uint32_t>(kHeader), static_cast<uint32_t>(size)};
    expected_ = 0;
  }
  char* at = reinterpret_cast<char*>(block_) + block_->used;
  *reinterpret_cast<Block**>(at) = block_;
  block_->used += static_cast<uint32_t>(piece);
  block_->holds.fetch_add(1, std::memory_order_relaxed);
  return at + kLead;
}

void LineRun::Unhold(Block* block) {
  if (block->holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  block->~Block();
  ::operator delete(block);
}

void LineRun::Release(void* piece) { Unhold(*reinterpret_cast<Block**>(static_cast<char*>(piece) - kLead)); }

void LineRun::Drop() {
  if (block_) Unhold(std::exchange(block_, nullptr));
}

}  // namespace brindlet

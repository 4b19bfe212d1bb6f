#pragma once
// Lines read from an answer come in runs (an invoice's lines, a group's members), and an answer
// of ten thousand invoices holds tens of thousands of them: the lines of a run are made in one
// allocation, so that reading and dropping them costs one allocation per run rather than one
// per line, and the lines of a record lie together. Each line still lives exactly as long as
// its last reference; the allocation goes with the last line of it that goes (and the run).

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class LineRun {
 public:
  LineRun() = default;
  LineRun(const LineRun&) = delete;
  LineRun& operator=(const LineRun&) = delete;
  ~LineRun() { Drop(); }

  // Room for `count` lines (or as many as asked for before) is made at the next line, unless
  // the run still has room for it.
  void Expect(size_t count) { expected_ = std::max(expected_, count); }
  // The lines asked for since the last block was made (0: none), and forgetting them when a
  // line is made outside the run.
  size_t Expected() const { return expected_; }
  void Forget() { expected_ = 0; }
  bool HasRoom() const { return block_ && block_->used + lastSize_ <= block_->size; }

  // A line made in the run.
  template <class T>
  Ref<T> Make() {
    return std::allocate_shared<T>(Allocator<T>{this});
  }

 private:
  struct Block {
    std::atomic<uint32_t> holds;  // the lines in it, and the run while it makes lines in it
    uint32_t used;
    uint32_t size;
  };
  // Each piece begins with its block's address, so that the piece finds its block when it goes.
  static constexpr size_t kLead = alignof(void*);
  // A block holds a long list's lines in parts, so that a line a caller keeps holds little else.
  static constexpr size_t kMostPerBlock = 64;
  static constexpr size_t kHeader = (sizeof(Block) + kLead - 1) / kLead * kLead;

  void* Allocate(size_t bytes);
  static void Release(void* piece);
  static void Unhold(Block* block);
  void Drop();

  template <class T>
  struct Allocator {
    using value_type = T;
    LineRun* run;
    template <class U>
    Allocator(const Allocator<U>& other) : run(other.run) {}
    explicit Allocator(LineRun* r) : run(r) {}
    T* allocate(size_t n) {
      static_assert(alignof(T) <= kLead);
      return static_cast<T*>(run->Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t) { Release(p); }
    template <class U>
    bool operator==(const Allocator<U>& other) const {
      return run == other.run;
    }
  };

  Block* block_ = nullptr;
  size_t expected_ = 0;
  size_t lastSize_ = 0;
};

// The line of a family, made in the run when one is given.
template <class T, class Base>
Ref<Base> MakeLineIn(LineRun* run) {
  return run ? Ref<Base>(run->Make<T>()) : Ref<Base>(std::make_shared<T>());
}

}  // namespace brindlet

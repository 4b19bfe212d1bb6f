#pragma once
// Counts the bytes a benchmark holds: every operator new of the process and every block
// pugixml takes go through a counting allocator, so a benchmark can read the bytes live
// now and the most held at once since it last reset the mark.
//
// Include from exactly one source file of a benchmark program (it replaces the global
// operator new and delete of that program).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <pugixml.hpp>

namespace brindlet::bench {

inline std::atomic<size_t> g_liveBytes{0};
inline std::atomic<size_t> g_peakBytes{0};

// Room in front of each block for its size, keeping the block's alignment.
inline constexpr size_t kHeader = alignof(std::max_align_t);

inline void* CountedAlloc(size_t n) {
  void* raw = std::malloc(n + kHeader);
  if (!raw) return nullptr;
  *static_cast<size_t*>(raw) = n;
  size_t now = g_liveBytes.fetch_add(n, std::memory_order_relaxed) + n;
  size_t peak = g_peakBytes.load(std::memory_order_relaxed);
  while (now > peak && !g_peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(raw) + kHeader;
}

inline void CountedFree(void* p) {
  if (!p) return;
  char* raw = static_cast<char*>(p) - kHeader;
  g_liveBytes.fetch_sub(*reinterpret_cast<size_t*>(raw), std::memory_order_relaxed);
  std::free(raw);
}

inline size_t LiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }
inline size_t PeakBytes() { return g_peakBytes.load(std::memory_order_relaxed); }
// Starts a new peak from the bytes live now.
inline void ResetPeak() { g_peakBytes.store(LiveBytes(), std::memory_order_relaxed); }

// pugixml allocates through its own hooks, not operator new. Call first thing in main,
// before any document exists, so that no block is freed by a hook that did not take it.
inline void CountPugiAllocations() { pugi::set_memory_management_functions(CountedAlloc, CountedFree); }

// The main of a benchmark program: counts pugixml's blocks, then runs the benchmarks named on
// the command line.
inline int RunBenchmarks(int argc, char** argv) {
  CountPugiAllocations();
  // Freed memory stays with the process, so that every run, the reference's and the measured
  // one's alike, works on pages it has touched before: a fresh page's first touch costs more
  // than the work measured here on some machines, and would go to whichever run happened to
  // get it.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace brindlet::bench

void* operator new(size_t n) {
  if (void* p = brindlet::bench::CountedAlloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) {
  if (void* p = brindlet::bench::CountedAlloc(n)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return brindlet::bench::CountedAlloc(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return brindlet::bench::CountedAlloc(n); }
void operator delete(void* p) noexcept { brindlet::bench::CountedFree(p); }
void operator delete[](void* p) noexcept { brindlet::bench::CountedFree(p); }
void operator delete(void* p, size_t) noexcept { brindlet::bench::CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { brindlet::bench::CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { brindlet::bench::CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { brindlet::bench::CountedFree(p); }

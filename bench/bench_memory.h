#pragma once
// Counts the bytes a benchmark holds: the program's own malloc family counts every block the C
// library hands out, so a benchmark can read the bytes live now and the most held at once since
// it last reset the mark. Counting at malloc rather than at operator new or at pugixml's hooks
// sees everything a load takes: the library's objects, and the parser's pages, which the
// library's own (hidden) copy of pugixml takes with malloc where no hook of the program reaches.
// A block counts as malloc_usable_size gives it, which is what it holds of the heap.
//
// Counting costs each allocation and each release two atomic updates and a look at the block's
// size. A timed run that is compared with a parse (which allocates a few large blocks) would pay
// that for each of its many small ones, so such runs stop counting (NotCounting) and the figures
// come from a run of their own. The counts are signed: a block taken while counting was off and
// released while it is on lowers them.
//
// Include from exactly one source file of a benchmark program (it replaces the malloc family of
// that program). Under AddressSanitizer, which replaces them itself, nothing is counted and
// every figure reads 0: the benchmarks are built there only to keep them building.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define BRINDLET_BENCH_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRINDLET_BENCH_COUNTS_MALLOC 0
#endif
#endif
#ifndef BRINDLET_BENCH_COUNTS_MALLOC
#define BRINDLET_BENCH_COUNTS_MALLOC 1
#endif

namespace brindlet::bench {

inline std::atomic<int64_t> g_liveBytes{0};
inline std::atomic<int64_t> g_peakBytes{0};
inline std::atomic<bool> g_counting{true};

inline bool Counting() { return g_counting.load(std::memory_order_relaxed); }

inline void* Counted(void* p) {
  if (!p || !Counting()) return p;
  const auto n = static_cast<int64_t>(malloc_usable_size(p));
  int64_t now = g_liveBytes.fetch_add(n, std::memory_order_relaxed) + n;
  int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
  while (now > peak && !g_peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

inline void Uncounted(void* p) {
  if (p && Counting()) g_liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

inline int64_t LiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }
inline int64_t PeakBytes() { return g_peakBytes.load(std::memory_order_relaxed); }
// Starts a new peak from the bytes live now.
inline void ResetPeak() { g_peakBytes.store(LiveBytes(), std::memory_order_relaxed); }

// Nothing is counted while one lives (see above).
class NotCounting {
 public:
  NotCounting() { g_counting.store(false, std::memory_order_relaxed); }
  ~NotCounting() { g_counting.store(true, std::memory_order_relaxed); }
  NotCounting(const NotCounting&) = delete;
  NotCounting& operator=(const NotCounting&) = delete;
};

// The main of a benchmark program: runs the benchmarks named on the command line.
inline int RunBenchmarks(int argc, char** argv) {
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

#if BRINDLET_BENCH_COUNTS_MALLOC
// The C library's own allocator under its exported names; every other entry of the family
// (operator new included) comes down to these.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) { return brindlet::bench::Counted(__libc_malloc(n)); }
void* calloc(size_t count, size_t n) { return brindlet::bench::Counted(__libc_calloc(count, n)); }
void free(void* p) {
  brindlet::bench::Uncounted(p);
  __libc_free(p);
}
void* realloc(void* p, size_t n) {
  const size_t before = p && brindlet::bench::Counting() ? malloc_usable_size(p) : 0;
  void* moved = __libc_realloc(p, n);
  // A failed resize leaves the block as it was; a resize to 0 frees it.
  if (!moved && n != 0) return nullptr;
  brindlet::bench::g_liveBytes.fetch_sub(static_cast<int64_t>(before), std::memory_order_relaxed);
  return brindlet::bench::Counted(moved);
}
void* memalign(size_t alignment, size_t n) { return brindlet::bench::Counted(__libc_memalign(alignment, n)); }
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}
#endif

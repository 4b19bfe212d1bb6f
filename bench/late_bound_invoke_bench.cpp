// A late-bound property read by name against the same read by dispatch id, the call a host
// makes once it has cached the id, and against the early-bound call. Measured interleaved in
// one run, in blocks of calls, so that the ratio holds on a busy machine. Counters:
// `ns_by_id`, `ns_by_name`, `ns_early` (time per call) and `name/id` (the cost of finding
// the member by its name, as a multiple of the call by id; the goal is at most 2).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "brindlet/platform/automation/type_info.h"
#include "brindlet/transactions/sales/invoice.h"

namespace brindlet {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlock = 1000;

template <class F>
double BlockSeconds(F&& call) {
  const auto start = Clock::now();
  for (int i = 0; i < kBlock; ++i) call();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// `member` is read from an invoice, whose interface is among the library's longest; the early
// bound read is `early`.
void ReadMember(benchmark::State& state, const std::string& member, Variant (*early)(Invoice&)) {
  auto invoice = std::make_shared<Invoice>();
  AutomationObject& o = *invoice;
  const DispId id = o.GetClassInfo().GetIDOfName(member);
  double byId = 0, byName = 0, earlyBound = 0;
  for (auto _ : state) {
    byId += BlockSeconds([&] { benchmark::DoNotOptimize(Invoke(o, id, InvokeKind::Get)); });
    byName += BlockSeconds([&] { benchmark::DoNotOptimize(Invoke(o, member, InvokeKind::Get)); });
    earlyBound += BlockSeconds([&] { benchmark::DoNotOptimize(early(*invoice)); });
  }
  const double calls = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ns_by_id"] = byId / calls * 1e9;
  state.counters["ns_by_name"] = byName / calls * 1e9;
  state.counters["ns_early"] = earlyBound / calls * 1e9;
  state.counters["name/id"] = byName / byId;
}

void BM_InvokeMemo(benchmark::State& state) {
  ReadMember(state, "Memo", [](Invoice& i) { return Variant(i.Memo()); });
}
BENCHMARK(BM_InvokeMemo);

// Another letter case, and a member near the end of the interface.
void BM_InvokeSuggestedDiscountDate(benchmark::State& state) {
  ReadMember(state, "suggesteddiscountdate", [](Invoice& i) { return Variant(i.SuggestedDiscountDate()); });
}
BENCHMARK(BM_InvokeSuggestedDiscountDate);

}  // namespace
}  // namespace brindlet

BENCHMARK_MAIN();

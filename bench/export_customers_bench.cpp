// Exporting a query response of N customers into a SQLite file, beside raw prepared inserts
// of the same rows into the same kind of file (counters: bench/export_bench.h).

#include "bench/customer_records.h"
#include "bench/export_bench.h"

namespace brindlet {
namespace {

void ExportCustomers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "<CustomerQueryRs>";
  for (int i = 0; i < n; ++i) bench::AppendCustomer(text, i);
  text += "</CustomerQueryRs>";
  bench::MeasureExport(state, text, n, "Customer", {"Customer"});
}

BENCHMARK(ExportCustomers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) { return brindlet::bench::RunBenchmarks(argc, argv); }

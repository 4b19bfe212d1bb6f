// Exporting a query response of N invoices of five lines each into a SQLite file (the invoice
// rows and their line rows), beside raw prepared inserts of the same rows into the same tables
// (counters: bench/export_bench.h).

#include "bench/export_bench.h"
#include "bench/invoice_records.h"

namespace brindlet {
namespace {

void ExportInvoices(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string text = "<InvoiceQueryRs>";
  for (int i = 0; i < n; ++i) bench::AppendInvoice(text, i);
  text += "</InvoiceQueryRs>";
  bench::MeasureExport(state, text, n, "Invoice", {"Invoice", "InvoiceLineDetail"});
}

BENCHMARK(ExportInvoices)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) { return brindlet::bench::RunBenchmarks(argc, argv); }

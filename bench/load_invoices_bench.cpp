// Loading a query response of N invoices of five lines each into Invoices, beside parsing the
// same text with pugixml alone. Counters as in load_customers_bench: `ratio` and `drop` (the
// medians of load and drop over that of the parse, run in turn), `peak_B/rec` and `held_B/rec`
// per invoice.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_canned.h"
#include "bench/bench_memory.h"
#include "bench/invoice_records.h"
#include "brindlet/transactions/sales/invoices.h"

int main(int argc, char** argv) {
  using namespace brindlet;
  bench::RegisterLoadBenchmarks<Invoices>("InvoiceQueryRs", 3000, bench::AppendInvoice, "LoadIntoInvoices",
                                          {10000, 100000}, [](Invoices& c) { return c.GetAll(); });
  return bench::RunBenchmarks(argc, argv);
}

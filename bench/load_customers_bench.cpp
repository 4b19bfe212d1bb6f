// Loading a query response of N customers into Customers, beside parsing the same text
// with pugixml alone. Counters: `ratio` (median load time / median parse time, the two run
// in turn; the target is at most 2), `drop` (the same for dropping the loaded collection;
// at most 0.3), and bytes per record: `peak_B/rec` (most held at once during one load or
// parse) and `held_B/rec` (what stays once it is done).

#include "bench/bench_canned.h"
#include "bench/bench_memory.h"
#include "bench/customer_records.h"
#include "brindlet/lists/entities/customers.h"

int main(int argc, char** argv) {
  using namespace brindlet;
  bench::RegisterLoadBenchmarks<Customers>("CustomerQueryRs", 1400, bench::AppendCustomer, "LoadIntoCustomers",
                                           {10000, 100000}, [](Customers& c) { return c.GetAll(); });
  return bench::RunBenchmarks(argc, argv);
}

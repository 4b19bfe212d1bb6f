// Loading a query response of N customers into Customers, beside parsing the same text
// with pugixml alone. Counters: `ratio` (load time / parse time, measured in the same
// run; the target is at most 2), and bytes per record: `peak_B/rec` (most held at once
// during one load or parse) and `held_B/rec` (what stays once it is done).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "bench/bench_canned.h"
#include "bench/bench_memory.h"
#include "bench/customer_records.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/processor/request_processor.h"

namespace brindlet {
namespace {

using bench::CannedAnswer;
using bench::Clock;
using bench::ParseSeconds;

const std::string& AnswerOf(int n) {
  static std::map<int, std::string> answers;
  std::string& text = answers[n];
  if (text.empty()) {
    text.reserve(static_cast<size_t>(n) * 1400 + 256);
    text = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><CustomerQueryRs requestID=\"1\" statusCode=\"0\" "
           "statusSeverity=\"Info\" statusMessage=\"Status OK\">";
    for (int i = 0; i < n; ++i) bench::AppendCustomer(text, i);
    text += "</CustomerQueryRs></QBXMLMsgsRs></QBXML>";
  }
  return text;
}

void ParseWithPugixml(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::MeasureParse(state, AnswerOf(n), n);
}

// The document load and the least walk of its tree, the part of a load no record reader avoids.
void WalkXmlDocument(benchmark::State& state) {
  bench::MeasureWalk(state, AnswerOf(static_cast<int>(state.range(0))));
}

void LoadIntoCustomers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::MeasureLoad<Customers>(state, AnswerOf(n), n, [](Customers& c) { return c.GetAll(); });
}

BENCHMARK(ParseWithPugixml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkXmlDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIntoCustomers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) { return brindlet::bench::RunBenchmarks(argc, argv); }

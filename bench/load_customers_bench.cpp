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

#include "bench/bench_memory.h"
#include "bench/customer_records.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/processor/request_processor.h"

namespace brindlet {
namespace {

using Clock = std::chrono::steady_clock;

// The package: answers every request with one prepared text.
class CannedAnswer : public RequestProcessor {
 public:
  explicit CannedAnswer(const std::string& answer) : answer_(answer) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo c;
      c.name = "CannedAnswer";
      return c;
    }();
    return info;
  }
  std::string ProcessRequest(const std::string&, const std::string&) override { return answer_; }
  void OpenConnection(const std::string&, const std::string&) override {}
  void CloseConnection() override {}
  std::string BeginSession(const std::string&, int) override { return "T"; }
  void EndSession(const std::string&) override {}
  std::string GetCurrentCompanyFileName(const std::string&) override { return ""; }

 private:
  const std::string& answer_;
};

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

double ParseSeconds(const std::string& text) {
  pugi::xml_document doc;
  auto t0 = Clock::now();
  doc.load_buffer(text.data(), text.size());
  benchmark::DoNotOptimize(doc.first_child());
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void ParseWithPugixml(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& text = AnswerOf(n);
  ParseSeconds(text);  // warm-up: the first run touches fresh memory
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    benchmark::DoNotOptimize(doc.first_child());
  }
  size_t base = bench::LiveBytes();
  bench::ResetPeak();
  {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    state.counters["held_B/rec"] = static_cast<double>(bench::LiveBytes() - base) / n;
  }
  state.counters["peak_B/rec"] = static_cast<double>(bench::PeakBytes() - base) / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void LoadIntoCustomers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& text = AnswerOf(n);
  TS().gRequestProcessor = std::make_shared<CannedAnswer>(text);
  TS().gTicket = "T";

  // The reference, timed in this run: the best of five parses.
  double parse = ParseSeconds(text);
  for (int i = 0; i < 4; ++i) parse = std::min(parse, ParseSeconds(text));

  Customers().GetAll();  // warm-up: the first run touches fresh memory

  double loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto customers = std::make_shared<Customers>();
    state.ResumeTiming();
    auto t0 = Clock::now();
    if (customers->GetAll() != n) state.SkipWithError("not every customer was loaded");
    loaded += std::chrono::duration<double>(Clock::now() - t0).count();
    state.PauseTiming();
    customers.reset();
    state.ResumeTiming();
  }
  state.counters["ratio"] = loaded / static_cast<double>(state.iterations()) / parse;

  size_t base = bench::LiveBytes();
  bench::ResetPeak();
  {
    auto customers = std::make_shared<Customers>();
    customers->GetAll();
    state.counters["held_B/rec"] = static_cast<double>(bench::LiveBytes() - base) / n;
  }
  state.counters["peak_B/rec"] = static_cast<double>(bench::PeakBytes() - base) / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  TS().gRequestProcessor = nullptr;
}

BENCHMARK(ParseWithPugixml)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIntoCustomers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) { return brindlet::bench::RunBenchmarks(argc, argv); }

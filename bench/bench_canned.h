#pragma once
// What the load benchmarks share: the answer to a query of N records, a package that answers
// every request with one prepared text, the reference they are measured against (parsing that text
// with pugixml alone), and the registration of a load program's benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "bench/bench_memory.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/processor/request_processor.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet::bench {

using Clock = std::chrono::steady_clock;

// Writes record `i` of a query answer as the package returns it.
using AppendRecord = void (*)(std::string& text, int i);

// The answer to a query of `n` records, `rs` naming the response element.
inline std::string QueryAnswer(std::string_view rs, int n, size_t bytesPerRecord, AppendRecord append) {
  std::string text;
  text.reserve(static_cast<size_t>(n) * bytesPerRecord + 256);
  text.append("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><").append(rs);
  text += " requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">";
  for (int i = 0; i < n; ++i) append(text, i);
  text.append("</").append(rs).append("></QBXMLMsgsRs></QBXML>");
  return text;
}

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

inline double ParseSeconds(const std::string& text) {
  pugi::xml_document doc;
  auto t0 = Clock::now();
  doc.load_buffer(text.data(), text.size());
  benchmark::DoNotOptimize(doc.first_child());
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

inline void MeasureParse(benchmark::State& state, const std::string& text, int n) {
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

// The least any reader of the parsed tree does: the library's own document load (the parse in
// place and the document's checks), then a walk that looks at every element's name and at the
// text of each element that holds one, by the parser's nodes as the record reader does. Its
// `ratio` is against the same reference as a load's, so it shows how much of a load's ratio is
// spent before any record exists.
inline size_t WalkElements(pugi::xml_node element) {
  size_t seen = 0;
  for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    seen += static_cast<unsigned char>(*c.name());
    if (c.first_child())
      seen += WalkElements(c);
    else
      seen += static_cast<unsigned char>(*c.value());
  }
  return seen;
}

inline double WalkSeconds(const std::string& text) {
  std::string copy = text;
  XmlDocument doc;
  auto t0 = Clock::now();
  if (!doc.LoadXml(std::move(copy))) return 0;
  benchmark::DoNotOptimize(WalkElements(doc.Node().Raw()));
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

inline void MeasureWalk(benchmark::State& state, const std::string& text) {
  double parse = ParseSeconds(text);
  for (int i = 0; i < 4; ++i) parse = std::min(parse, ParseSeconds(text));
  WalkSeconds(text);  // warm-up
  double walked = 0;
  for (auto _ : state) {
    const double s = WalkSeconds(text);
    if (s == 0) state.SkipWithError("the text did not load");
    walked += s;
  }
  state.counters["ratio"] = walked / static_cast<double>(state.iterations()) / parse;
}

// Loads the answer into a new collection C by `load` (which answers the number loaded), timed
// against parsing the same text alone.
template <class C, class Load>
void MeasureLoad(benchmark::State& state, const std::string& text, int n, Load load) {
  TS().gRequestProcessor = std::make_shared<CannedAnswer>(text);
  TS().gTicket = "T";

  // The reference, timed in this run: the best of five parses.
  double parse = ParseSeconds(text);
  for (int i = 0; i < 4; ++i) parse = std::min(parse, ParseSeconds(text));

  {
    C warm;
    load(warm);
  }  // warm-up: the first run touches fresh memory

  double loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto collection = std::make_shared<C>();
    state.ResumeTiming();
    auto t0 = Clock::now();
    if (load(*collection) != n) state.SkipWithError("not every record was loaded");
    loaded += std::chrono::duration<double>(Clock::now() - t0).count();
    state.PauseTiming();
    collection.reset();
    state.ResumeTiming();
  }
  state.counters["ratio"] = loaded / static_cast<double>(state.iterations()) / parse;

  size_t base = bench::LiveBytes();
  bench::ResetPeak();
  {
    auto collection = std::make_shared<C>();
    load(*collection);
    state.counters["held_B/rec"] = static_cast<double>(bench::LiveBytes() - base) / n;
  }
  state.counters["peak_B/rec"] = static_cast<double>(bench::PeakBytes() - base) / n;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  TS().gRequestProcessor = nullptr;
}

// Registers a load program's benchmarks, each for every n in `ns`: ParseWithPugixml (the
// reference), WalkXmlDocument (the document load and the least walk of its tree, the part of a
// load no record reader avoids) and `loadName`, which loads the answer into a new C by `load`.
// The answers, records of `rs` written by `append`, are made once per n.
template <class C, class Load>
void RegisterLoadBenchmarks(std::string_view rs, size_t bytesPerRecord, AppendRecord append, const char* loadName,
                            std::initializer_list<int> ns, Load load) {
  auto answers = std::make_shared<std::map<int, std::string>>();
  auto answer = [=](int n) -> const std::string& {
    std::string& text = (*answers)[n];
    if (text.empty()) text = QueryAnswer(rs, n, bytesPerRecord, append);
    return text;
  };
  auto each = [&](const char* name, auto run) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, run);
    for (int n : ns) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
  };
  each("ParseWithPugixml", [answer](benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MeasureParse(state, answer(n), n);
  });
  each("WalkXmlDocument",
       [answer](benchmark::State& state) { MeasureWalk(state, answer(static_cast<int>(state.range(0)))); });
  each(loadName, [answer, load](benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MeasureLoad<C>(state, answer(n), n, load);
  });
}

}  // namespace brindlet::bench

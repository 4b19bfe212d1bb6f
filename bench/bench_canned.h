#pragma once
// What the load benchmarks share: the answer to a query of N records, a package that answers
// every request with one prepared text, the reference they are measured against (parsing that text
// with pugixml alone), and the registration of a load program's benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "bench/bench_memory.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/processor/request_processor.h"
#include "brindlet/platform/xml/xml_document.h"

namespace brindlet::bench {

using Clock = std::chrono::steady_clock;

// The processor time of the calling thread. The load benchmarks compare a load with a parse on a
// machine others share: time the thread waited for a processor is neither's, and wall time would
// count it.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
  }
};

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
  auto t0 = ThreadClock::now();
  doc.load_buffer(text.data(), text.size());
  benchmark::DoNotOptimize(doc.first_child());
  return std::chrono::duration<double>(ThreadClock::now() - t0).count();
}

inline double Median(std::vector<double> times) {
  if (times.empty()) return 0;
  auto mid = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
  std::nth_element(times.begin(), mid, times.end());
  if (times.size() % 2 != 0) return *mid;
  return (*mid + *std::max_element(times.begin(), mid)) / 2;
}

// The reference every ratio divides by: a parse of the same text, run in turn with the work it is
// compared with (so that both meet the same load of the machine), each side's median taken.
class Reference {
 public:
  explicit Reference(const std::string& text) : text_(text) {}
  void Run() { parses_.push_back(ParseSeconds(text_)); }
  double Median() const { return bench::Median(parses_); }
  // The median of `times` over the parse's.
  double RatioOf(const std::vector<double>& times) const { return bench::Median(times) / Median(); }

 private:
  const std::string& text_;
  std::vector<double> parses_;
};

// How many runs a benchmark of n records makes: enough for a median, few for big answers.
inline int RunsFor(int n) { return std::clamp(200000 / std::max(n, 1), 7, 51); }

inline void MeasureParse(benchmark::State& state, const std::string& text, int n) {
  {
    NotCounting timed;
    ParseSeconds(text);  // warm-up: the first run touches fresh memory
    for (auto _ : state) {
      pugi::xml_document doc;
      doc.load_buffer(text.data(), text.size());
      benchmark::DoNotOptimize(doc.first_child());
    }
  }
  const int64_t base = bench::LiveBytes();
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

// The text is handed over as a load gets it from the package, a fresh copy of its own, inside
// the timed span: the reference's parse makes and pays for its own copy, and a copy made
// beforehand would also come to the library already in the cache.
inline double WalkSeconds(const std::string& text) {
  XmlDocument doc;
  auto t0 = ThreadClock::now();
  if (!doc.LoadXml(std::string(text))) return 0;
  benchmark::DoNotOptimize(WalkElements(pugi::xml_node(doc.Node().Raw())));
  return std::chrono::duration<double>(ThreadClock::now() - t0).count();
}

inline void MeasureWalk(benchmark::State& state, const std::string& text) {
  NotCounting timed;
  Reference parse(text);
  parse.Run();
  WalkSeconds(text);  // warm-up
  std::vector<double> walks;
  for (auto _ : state) {
    parse.Run();
    const double s = WalkSeconds(text);
    if (s == 0) state.SkipWithError("the text did not load");
    walks.push_back(s);
    state.SetIterationTime(s);
  }
  state.counters["ratio"] = parse.RatioOf(walks);
}

// Loads the answer into a new collection made by `make` by `load` (which answers the number
// loaded), and drops it, each timed against parsing the same text alone: `ratio` for the load,
// `drop` for the drop.
template <class Make, class Load>
void MeasureLoad(benchmark::State& state, const std::string& text, int n, Make make, Load load) {
  TS().gRequestProcessor = std::make_shared<CannedAnswer>(text);
  TS().gTicket = std::string("T");  // not the literal: g++ 12 misreads that assignment (-Wrestrict)

  Reference parse(text);
  std::vector<double> loads, drops;
  {
    NotCounting timed;
    parse.Run();
    load(*make());  // warm-up: the first run touches fresh memory
    for (auto _ : state) {
      parse.Run();
      auto collection = make();
      auto t0 = ThreadClock::now();
      if (load(*collection) != n) state.SkipWithError("not every record was loaded");
      auto t1 = ThreadClock::now();
      collection.reset();
      auto t2 = ThreadClock::now();
      loads.push_back(std::chrono::duration<double>(t1 - t0).count());
      drops.push_back(std::chrono::duration<double>(t2 - t1).count());
      state.SetIterationTime(loads.back());
    }
  }
  state.counters["ratio"] = parse.RatioOf(loads);
  state.counters["drop"] = parse.RatioOf(drops);
  state.counters["parse_ms"] = parse.Median() * 1e3;

  const int64_t base = bench::LiveBytes();
  bench::ResetPeak();
  {
    auto collection = make();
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
  // The walk and the load time themselves (their parses in between are not theirs) and run a
  // fixed number of times, so that the medians are of a known count.
  auto each = [&](const char* name, auto run, bool timedByHand = true) {
    for (int n : ns) {
      benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, run);
      b->Arg(n)->Unit(benchmark::kMillisecond);
      if (timedByHand) b->UseManualTime()->Iterations(RunsFor(n));
    }
  };
  each(
      "ParseWithPugixml",
      [answer](benchmark::State& state) {
        const int n = static_cast<int>(state.range(0));
        MeasureParse(state, answer(n), n);
      },
      false);
  each("WalkXmlDocument",
       [answer](benchmark::State& state) { MeasureWalk(state, answer(static_cast<int>(state.range(0)))); });
  each(loadName, [answer, load](benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MeasureLoad(state, answer(n), n, [] { return std::make_shared<C>(); }, load);
  });
}

}  // namespace brindlet::bench

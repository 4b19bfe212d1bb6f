// Building one transaction line by line through ItemLines()->Add, as a caller fills an
// invoice, a bill or a check of N lines against the simulator's sample company. Counters:
// `us/line` (time per line added) and `growth` (time per line at N over time per line at the
// smallest N, measured in the same run; a linear build keeps it near 1).

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_canned.h"
#include "brindlet/core/company.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/transactions/banking/bank_txns.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/purchases/bills.h"
#include "brindlet/transactions/sales/invoices.h"
#include "simulator/package.h"
#include "simulator/simulator.h"

namespace brindlet {
namespace {

using bench::Clock;

constexpr int kSmallest = 50;

// Items of the sample company that every kind may use: a service, an inventory part and a
// non-inventory part, in turn.
const char* const kItems[] = {"Labor:Framing", "Lumber:2x4 Stud", "Cabinet Hardware"};

// The item lines of a new transaction in the company's collection, with what keeps the
// transaction alive (a transaction that is gone hears no amount changes, and its lines would be
// built without totalling) and takes it out of the collection again once measured.
struct Built {
  std::shared_ptr<void> keep;
  Ref<txnItemLines> lines;
  std::function<void()> drop;
};

template <class Collection, class Args>
Built Begin(const Ref<Collection>& collection, Args args) {
  auto txn = collection->Add(args);
  return {txn, txn->ItemLines(), [collection] { collection->Remove(Variant(collection->Count())); }};
}

struct Kind {
  const char* name;
  Built (*begin)(Company&);
};

const Kind kKinds[] = {
    {"Invoice",
     [](Company& c) { return Begin(c.Invoices(), InvoicesAddArgs{.Customer = "Bellweather Properties"}); }},
    {"Bill", [](Company& c) { return Begin(c.Bills(), BillsAddArgs{.Vendor = "Allied Lumber Supply"}); }},
    {"Check",
     [](Company& c) {
       return Begin(c.Checks(), ChecksAddArgs{.Account = "Checking", .PayeeEntity = "Allied Lumber Supply"});
     }},
};

Company& Connected() {
  static Ref<QBConnection> connection = [] {
    simulator::Install();
    simulator::Package::Instance().Reset();
    auto c = std::make_shared<QBConnection>();
    c->Connect("", "Line building benchmark", qbOpenModeDontCare);
    return c;
  }();
  return *TS().gCompany;
}

std::map<std::pair<std::string, int>, double>& PerLine() {
  static std::map<std::pair<std::string, int>, double> perLine;
  return perLine;
}

// Seconds to add n lines to a fresh transaction; the transaction itself is made untimed.
double BuildOnce(const Kind& kind, int n) {
  Built built = kind.begin(Connected());
  txnItemLines& lines = *built.lines;
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i)
    lines.Add({.Item = kItems[i % 3], .Quantity = Currency::FromRaw((1 + i % 7) * Currency::kScale)});
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  built.drop();
  return seconds;
}

void BuildLines(benchmark::State& state, const Kind& kind) {
  const int n = static_cast<int>(state.range(0));
  BuildOnce(kind, n);  // warm-up: the first build looks the items up
  double seconds = 0;
  for (auto _ : state) {
    const double s = BuildOnce(kind, n);
    state.SetIterationTime(s);
    seconds += s;
  }
  const double perLine = seconds / static_cast<double>(state.iterations()) / n;
  PerLine()[{kind.name, n}] = perLine;
  state.counters["us/line"] = perLine * 1e6;
  auto smallest = PerLine().find({kind.name, kSmallest});
  if (smallest != PerLine().end()) state.counters["growth"] = perLine / smallest->second;
}

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) {
  using namespace brindlet;
  for (const Kind& kind : kKinds)
    benchmark::RegisterBenchmark((std::string("BuildLines/") + kind.name).c_str(),
                                 [&kind](benchmark::State& state) { BuildLines(state, kind); })
        ->Arg(kSmallest)
        ->Arg(200)
        ->Arg(800)
        ->Arg(3200)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  return bench::RunBenchmarks(argc, argv);
}

// Committing N new customers: building the message, sending it, and reading every answer
// back into its customer. Once against a package stand-in that answers from a prepared
// text (the library's own work), once against the simulator (end to end). Counters:
// `us/rec` (time per customer), `growth` (time for N over time for N/10, measured in the
// same run; linear growth keeps it within 11) and `peak_B/rec` (most bytes held at once
// during one commit, beyond the customers themselves).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_memory.h"
#include "brindlet/core/company.h"
#include "brindlet/core/detail/list_access.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_errors.h"
#include "bench/bench_canned.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/processor/request_processor.h"
#include "simulator/package.h"
#include "simulator/simulator.h"

namespace brindlet {
namespace {

using bench::CannedAnswer;
using bench::Clock;

std::string NameOf(int run, int i) { return "Customer " + std::to_string(run) + "-" + std::to_string(i); }

// N new customers with names, contacts and both addresses, as a caller fills them.
void AddCustomers(Customers& customers, int n, int run) {
  for (int i = 1; i <= n; ++i) {
    const std::string k = std::to_string(i);
    customers.Add({.Name = NameOf(run, i), .AccountNumber = "A-" + k, .CompanyName = "Company " + k + " Inc",
                   .Contact = "Ann Cole", .Email = "c" + k + "@example.test", .FirstName = "Ann", .LastName = "Cole",
                   .Phone = "555-0100", .Salutation = "Ms.", .BillToLine1 = k + " Main St",
                   .BillToCity = "Springfield", .BillToState = "IL", .BillToPostalCode = "62701",
                   .ShipToLine1 = k + " Dock Rd", .ShipToCity = "Springfield"});
  }
}

// The package's answer to the adds of run 0: one CustomerAddRs per request, in order.
const std::string& AnswerOf(int n) {
  static std::map<int, std::string> answers;
  std::string& text = answers[n];
  if (text.empty()) {
    text = "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>";
    for (int i = 1; i <= n; ++i) {
      const std::string k = std::to_string(i);
      text += "<CustomerAddRs requestID=\"" + k +
              "\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"><CustomerRet><ListID>" +
              std::to_string(80000000 + i) + "-1700000000</ListID><TimeCreated>2023-11-14T22:13:20+00:00"
              "</TimeCreated><TimeModified>2023-11-14T22:13:20+00:00</TimeModified><EditSequence>1700000000"
              "</EditSequence><Name>" + NameOf(0, i) + "</Name><FullName>" + NameOf(0, i) +
              "</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel><CompanyName>Company " + k +
              " Inc</CompanyName><Salutation>Ms.</Salutation><FirstName>Ann</FirstName><LastName>Cole</LastName>"
              "<BillAddress><Addr1>" + k + " Main St</Addr1><City>Springfield</City><State>IL</State>"
              "<PostalCode>62701</PostalCode></BillAddress><ShipAddress><Addr1>" + k +
              " Dock Rd</Addr1><City>Springfield</City></ShipAddress><Phone>555-0100</Phone><Email>c" + k +
              "@example.test</Email><Contact>Ann Cole</Contact><Balance>0.00</Balance>"
              "<TotalBalance>0.00</TotalBalance><AccountNumber>A-" + k + "</AccountNumber>"
              "<JobStatus>None</JobStatus></CustomerRet></CustomerAddRs>";
    }
    text += "</QBXMLMsgsRs></QBXML>";
  }
  return text;
}

// Seconds per commit by benchmark name and N, for the growth counter of the larger N.
std::map<std::pair<std::string, int>, double>& Timings() {
  static std::map<std::pair<std::string, int>, double> timings;
  return timings;
}

void Report(benchmark::State& state, const std::string& name, int n, double seconds, size_t peakBytes) {
  const double perCommit = seconds / static_cast<double>(state.iterations());
  Timings()[{name, n}] = perCommit;
  state.counters["us/rec"] = perCommit * 1e6 / n;
  auto smaller = Timings().find({name, n / 10});
  if (smaller != Timings().end()) state.counters["growth"] = perCommit / smaller->second;
  state.counters["peak_B/rec"] = static_cast<double>(peakBytes) / n;
}

// Times one commit of n fresh customers; `prepare` and the set-up run untimed. Outside
// the benchmark loop (a warm-up) there is no timing to pause.
template <class Prepare>
double TimedCommit(benchmark::State* state, int n, int run, const Prepare& prepare, size_t* peakBytes) {
  if (state) state->PauseTiming();
  Ref<Customers> customers = prepare();
  AddCustomers(*customers, n, run);
  const int64_t base = bench::LiveBytes();
  bench::ResetPeak();
  if (state) state->ResumeTiming();
  auto t0 = Clock::now();
  int32_t errors = customers->Commit();
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  if (state) state->PauseTiming();
  if (peakBytes) *peakBytes = static_cast<size_t>(bench::PeakBytes() - base);
  bool taken = errors == 0 && customers->ItemOf<Customer>(Variant(int32_t{n}))->ObjectState() == qoObjectStateClean;
  customers.reset();
  if (state) {
    if (!taken) state->SkipWithError("the commit did not take every customer");
    state->ResumeTiming();
  }
  return seconds;
}

void CommitToPreparedAnswers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TS().gRequestProcessor = std::make_shared<CannedAnswer>(AnswerOf(n));
  TS().gTicket = std::string("T");  // not the literal: g++ 12 misreads that assignment (-Wrestrict)
  auto prepare = [] {
    auto customers = std::make_shared<Customers>();
    detail::ListAccess::IsMaster(*customers, true);  // a collection of its own, committing as the master
    return customers;
  };
  TimedCommit(nullptr, n, 0, prepare, nullptr);  // warm-up: the first run touches fresh memory
  double seconds = 0;
  size_t peak = 0;
  for (auto _ : state) seconds += TimedCommit(&state, n, 0, prepare, &peak);
  Report(state, "prepared", n, seconds, peak);
  TS().gRequestProcessor = nullptr;
}

void CommitToSimulator(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  simulator::Install();
  Ref<QBConnection> connection;
  int run = 0;
  auto prepare = [&] {
    // A fresh company each time, so that every run adds to the same sample company.
    connection.reset();
    TS().gRequestProcessor = nullptr;
    simulator::Package::Instance().Reset();
    connection = std::make_shared<QBConnection>();
    connection->Connect("", "Commit benchmark", qbOpenModeDontCare);
    return std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
  };
  TimedCommit(nullptr, n, run++, prepare, nullptr);  // warm-up
  double seconds = 0;
  size_t peak = 0;
  for (auto _ : state) seconds += TimedCommit(&state, n, run++, prepare, &peak);
  Report(state, "simulator", n, seconds, peak);
  connection.reset();
}

BENCHMARK(CommitToPreparedAnswers)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(CommitToSimulator)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) { return brindlet::bench::RunBenchmarks(argc, argv); }

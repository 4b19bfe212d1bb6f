// Building one transaction line by line, as a caller fills it against the simulator's sample
// company: the item lines of an invoice, a bill and a check (ItemLines()->Add), the expense
// lines of a bill and a check and the lines of a journal entry (each line added, then its
// amount set, as a caller fills a grid row). Counters:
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
#include "brindlet/transactions/journal/journal_entries.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "brindlet/transactions/purchases/bills.h"
#include "brindlet/transactions/sales/invoices.h"
#include "simulator/package.h"
#include "simulator/simulator.h"

namespace brindlet {
namespace {

using bench::Clock;

constexpr int kSmallest = 50;

// Items of the sample company that every kind may use: a service, an inventory part and a
// non-inventory part, in turn; and expense accounts for expense and journal lines.
const char* const kItems[] = {"Labor:Framing", "Lumber:2x4 Stud", "Cabinet Hardware"};
const char* const kAccounts[] = {"Job Expenses:Subcontractors", "Job Expenses:Equipment Rental", "Interest Expense"};

Currency Whole(int n) { return Currency::FromRaw(n * Currency::kScale); }

// A new transaction in the company's collection, with what keeps the transaction alive (a
// transaction that is gone hears no amount changes, and its lines would be built without
// totalling), how its i-th line is added, and what takes it out of the collection again once
// measured.
struct Built {
  std::shared_ptr<void> keep;
  std::function<void(int)> addLine;
  std::function<void()> drop;
};

template <class Collection, class Args, class AddLine>
Built Begin(const Ref<Collection>& collection, Args args, AddLine addLine) {
  auto txn = collection->Add(args);
  return {txn, [txn, addLine](int i) { addLine(*txn, i); },
          [collection] { collection->Remove(Variant(collection->Count())); }};
}

template <class Txn>
void AddItemLine(Txn& txn, int i) {
  txn.ItemLines()->Add({.Item = kItems[i % 3], .Quantity = Whole(1 + i % 7)});
}

template <class Txn>
void AddExpenseLine(Txn& txn, int i) {
  txn.ExpenseLines()->Add({.Account = kAccounts[i % 3]})->Amount(Whole(1 + i % 7));
}

// Debits and credits in turn, so that the entry stays near balance as a caller builds it.
void AddJournalLine(JournalEntry& entry, int i) {
  entry.Lines()->Add({.Account = kAccounts[i % 3], .IsDebit = i % 2 == 0})->Amount(Whole(1 + i / 2 % 7));
}

const InvoicesAddArgs kInvoice{.Customer = "Bellweather Properties"};
const BillsAddArgs kBill{.Vendor = "Allied Lumber Supply"};
const ChecksAddArgs kCheck{.Account = "Checking", .PayeeEntity = "Allied Lumber Supply"};

struct Kind {
  const char* name;
  Built (*begin)(Company&);
};

const Kind kKinds[] = {
    {"Invoice", [](Company& c) { return Begin(c.Invoices(), kInvoice, AddItemLine<Invoice>); }},
    {"Bill", [](Company& c) { return Begin(c.Bills(), kBill, AddItemLine<Bill>); }},
    {"Check", [](Company& c) { return Begin(c.Checks(), kCheck, AddItemLine<Check>); }},
    {"BillExpense", [](Company& c) { return Begin(c.Bills(), kBill, AddExpenseLine<Bill>); }},
    {"CheckExpense", [](Company& c) { return Begin(c.Checks(), kCheck, AddExpenseLine<Check>); }},
    {"JournalEntry",
     [](Company& c) { return Begin(c.JournalEntries(), JournalEntriesAddArgs{}, AddJournalLine); }},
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
  const auto t0 = Clock::now();
  for (int i = 0; i < n; ++i) built.addLine(i);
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

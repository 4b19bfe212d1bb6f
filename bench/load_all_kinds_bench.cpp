// Loading a query answer of about N records into each of the company's collections, beside
// parsing the same text with pugixml alone. The records are the stand-in package's own answer to
// the collection's GetAll on its sample company, repeated up to N with their identifiers and
// names made unique per copy. Counters as in load_customers_bench: `ratio` and `drop` (the
// medians of load and drop over that of the parse, run in turn; targets at most 2.5 and 0.3),
// `peak_B/rec` and `held_B/rec`, and `records`, the number loaded.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "bench/bench_canned.h"
#include "bench/bench_memory.h"
#include "brindlet/core/company.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/type_info.h"
#include "simulator/package.h"
#include "simulator/simulator.h"

namespace brindlet {
namespace {

// Passes every request on to the package it stands before and keeps the last answer.
class Recorder : public RequestProcessor {
 public:
  explicit Recorder(Ref<RequestProcessor> package) : package_(std::move(package)) {}
  const ClassInfo& GetClassInfo() const override { return package_->GetClassInfo(); }
  std::string ProcessRequest(const std::string& ticket, const std::string& request) override {
    last = package_->ProcessRequest(ticket, request);
    return last;
  }
  void OpenConnection(const std::string& id, const std::string& name) override { package_->OpenConnection(id, name); }
  void CloseConnection() override { package_->CloseConnection(); }
  std::string BeginSession(const std::string& path, int mode) override { return package_->BeginSession(path, mode); }
  void EndSession(const std::string& ticket) override { package_->EndSession(ticket); }
  std::string GetCurrentCompanyFileName(const std::string& ticket) override {
    return package_->GetCurrentCompanyFileName(ticket);
  }

  std::string last;

 private:
  Ref<RequestProcessor> package_;
};

int32_t GetAll(AutomationObject& collection) { return Invoke(collection, "GetAll", InvokeKind::Method).ToInt32(); }

// The stand-in's answer to the collection's GetAll on its sample company.
std::string SampleAnswer(const char* collection) {
  simulator::Install();
  simulator::Package::Instance().Reset();
  auto connection = std::make_shared<QBConnection>();
  connection->Connect("", "Load benchmark", qbOpenModeDontCare);
  Ref<RequestProcessor> package = TS().gRequestProcessor;
  auto recorder = std::make_shared<Recorder>(package);
  TS().gRequestProcessor = recorder;
  GetAll(*TS().gCompany->Collection(collection));
  TS().gRequestProcessor = package;
  connection.reset();
  return recorder->last;
}

// Makes the identifiers and names of copy `k` of a record its own: a record's parent, and the
// references between records of one copy, still name each other.
void MakeCopy(pugi::xml_node node, const std::string& k) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string_view name = c.name();
    if (name == "ListID" || name == "TxnID" || name == "TxnLineID") {
      c.text().set((std::string(c.text().get()) + "-" + k).c_str());
    } else if (name == "Name" || name == "FullName") {
      // Each level of a full name, so that a child's full name still begins with its parent's.
      std::string named, text = c.text().get();
      size_t from = 0;
      for (size_t colon; (colon = text.find(':', from)) != std::string::npos; from = colon + 1)
        named += k + "." + text.substr(from, colon + 1 - from);
      named += k + "." + text.substr(from);
      c.text().set(named.c_str());
    } else {
      MakeCopy(c, k);
    }
  }
}

// The sample answer with each response's records repeated until the answer holds at least n;
// `records` is set to how many it holds.
std::string Repeated(const std::string& sample, int n, int& records) {
  pugi::xml_document doc;
  doc.load_buffer(sample.data(), sample.size());
  pugi::xml_node msgs = doc.child("QBXML").child("QBXMLMsgsRs");
  int perCopy = 0;
  for (pugi::xml_node rs : msgs.children())
    for (pugi::xml_node r : rs.children()) perCopy += r.type() == pugi::node_element;
  records = 0;
  if (perCopy == 0) return sample;
  const int copies = (n + perCopy - 1) / perCopy;
  for (pugi::xml_node rs : msgs.children()) {
    pugi::xml_node last = rs.last_child();
    if (!last) continue;
    for (int k = 1; k < copies; ++k)
      for (pugi::xml_node r = rs.first_child();; r = r.next_sibling()) {
        if (r.type() == pugi::node_element) MakeCopy(rs.append_copy(r), std::to_string(k));
        if (r == last) break;
      }
  }
  records = perCopy * copies;
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace
}  // namespace brindlet

int main(int argc, char** argv) {
  using namespace brindlet;
  constexpr int kRecords = 10000;
  for (const MasterCollectionInfo& info : MasterCollectionTable()) {
    const std::string name = std::string("Load/") + info.name;
    benchmark::RegisterBenchmark(name.c_str(), [collection = info.name](benchmark::State& state) {
      static std::map<std::string, std::pair<std::string, int>> answers;
      auto& [text, records] = answers[collection];
      if (text.empty()) text = Repeated(SampleAnswer(collection), kRecords, records);
      if (records == 0) {
        state.SkipWithError("the sample company has no record of this kind");
        return;
      }
      state.counters["records"] = records;
      bench::MeasureLoad(
          state, text, records, [collection] { return CreateCollection(collection); },
          [](AutomationObject& c) { return GetAll(c); });
    })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::RunsFor(kRecords));
  }
  return bench::RunBenchmarks(argc, argv);
}

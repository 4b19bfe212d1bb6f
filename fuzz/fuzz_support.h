#pragma once
// What the fuzz targets share: a request processor that answers every request with the bytes
// under test, installed as the thread's package, and a fresh company on the thread.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/processor/request_processor.h"

namespace brindlet::fuzz {

class ReplayProcessor : public RequestProcessor {
 public:
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo i;
      i.name = "ReplayProcessor";
      return i;
    }();
    return info;
  }
  std::string ProcessRequest(const std::string&, const std::string&) override { return answer; }
  void OpenConnection(const std::string&, const std::string&) override {}
  void CloseConnection() override {}
  std::string BeginSession(const std::string&, int) override { return "T"; }
  void EndSession(const std::string&) override {}
  std::string GetCurrentCompanyFileName(const std::string&) override { return ""; }

  std::string answer;
};

// The processor of this process, registered once; each run sets its answer.
inline ReplayProcessor& Processor() {
  static std::shared_ptr<ReplayProcessor> processor = [] {
    auto p = std::make_shared<ReplayProcessor>();
    ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, "Brindlet.FuzzProcessor",
                                            [p] { return Ref<AutomationObject>(p); });
    return p;
  }();
  return *processor;
}

// A new company on the thread, connected in the thread state as a session would leave it.
inline Ref<Company> FreshCompany(bool raiseMode) {
  ThreadState& ts = TS();
  Processor();
  ts.gTicket = "T";
  ts.gQBXMLVersion = "2.0";
  ts.gErrorMode = raiseMode;
  ts.gCompany = std::make_shared<Company>();
  return ts.gCompany;
}

// A broken invariant: a finding, reported the way libFuzzer records crashes.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace brindlet::fuzz

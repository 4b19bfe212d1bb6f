#pragma once
// The stand-in accounting package's request processor. Install() registers it under the
// package's class id, so that the library's CreateRequestProcessor() reaches it; every
// instance talks to the one Package of the process (simulator/package.h).

#include <cstdint>
#include <string>

#include "brindlet/platform/processor/request_processor.h"
#include "simulator/package.h"

namespace brindlet::simulator {

// Registered under the package's own programmatic name.
using brindlet::kRequestProcessorProgID;

class SimulatedProcessor : public RequestProcessor {
 public:
  SimulatedProcessor();
  ~SimulatedProcessor() override;
  SimulatedProcessor(const SimulatedProcessor&) = delete;
  SimulatedProcessor& operator=(const SimulatedProcessor&) = delete;

  std::string ProcessRequest(const std::string& ticket, const std::string& request) override;
  void OpenConnection(const std::string& appID, const std::string& appName) override;
  void CloseConnection() override;
  std::string BeginSession(const std::string& companyPath, int openMode) override;
  void EndSession(const std::string& ticket) override;
  std::string GetCurrentCompanyFileName(const std::string& ticket) override;

  const ClassInfo& GetClassInfo() const override;

 private:
  uint64_t id_;
};

// Registers the processor class (idempotent) / removes the registration.
void Install();
void Uninstall();

}  // namespace brindlet::simulator

#pragma once
// The package's request processor: the six operations the library calls, in the order of
// the package's interface. Every operation fails by raising an AutomationError.

#include <string>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/processor/file_open_mode.h"

namespace brindlet {

inline constexpr const char* kRequestProcessorClsid = "{2D0E74B6-021A-11D5-9054-00508BF70A94}";
inline constexpr const char* kRequestProcessorIid = "{2D0E74B5-021A-11D5-9054-00508BF70A94}";
// The programmatic name the package registers its request processor under.
inline constexpr const char* kRequestProcessorProgID = "QBXMLRP.RequestProcessor";

class RequestProcessor : public AutomationObject {
 public:
  virtual std::string ProcessRequest(const std::string& ticket, const std::string& request) = 0;
  virtual void OpenConnection(const std::string& appID, const std::string& appName) = 0;
  virtual void CloseConnection() = 0;
  virtual std::string BeginSession(const std::string& companyPath, int openMode) = 0;
  virtual void EndSession(const std::string& ticket) = 0;
  virtual std::string GetCurrentCompanyFileName(const std::string& ticket) = 0;
};

// Creates the package's request processor through the class registry. Raises
// "Class not registered" (0x80040154) when no package is registered, as on a machine
// without the package; the description names the processor's class and what to do.
Ref<RequestProcessor> CreateRequestProcessor();

}  // namespace brindlet

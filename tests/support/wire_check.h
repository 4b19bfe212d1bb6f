#pragma once
// The wire check: every request message the simulator receives while the tests run is
// validated against the package's published qbXML schema (libxml2, with the library's
// DOCTYPE removed first). A test whose requests do not validate fails, unless the
// offending element is on the stand-in's allow-list, simulator/older_forms.txt
// (tools/older_forms.h): forms the package accepted in qbXML 1.x that the schema's later
// version dropped or renamed, and elements it requires that the package did without in 1.x
// (wire_schema.h).
//
// The check is installed by a static initialiser in wire_check.cpp; tests need do nothing.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "tools/older_forms.h"

namespace brindlet::test_support {

class WireCheck {
 public:
  static WireCheck& Instance();

  // True once the schema parsed; false (and said once on stderr) when it is absent.
  bool Available();
  // Empty when the message validates once allowed forms are taken out; otherwise
  // libxml2's messages, one a line.
  std::string Validate(const std::string& message);
  const std::vector<tools::AllowedForm>& AllowList();

  // The request messages received since the last call, in order; requests received while
  // an opt-out is alive are not among them.
  std::vector<std::string> TakeReceived();
  void Receive(const std::string& message);

 private:
  friend class WireCheckOptOut;
  WireCheck() = default;
  void Load();

  std::once_flag loaded_;
  void* schema_ = nullptr;  // xmlSchemaPtr
  std::vector<tools::AllowedForm> allowList_;
  std::mutex mu_;
  std::vector<std::string> received_;
  std::atomic<int> optOuts_{0};
};

// Test-local opt-out for requests that are malformed on purpose (to see how the package
// refuses them): while one is alive, requests reaching the simulator are not checked.
class WireCheckOptOut {
 public:
  WireCheckOptOut() { ++WireCheck::Instance().optOuts_; }
  ~WireCheckOptOut() { --WireCheck::Instance().optOuts_; }
  WireCheckOptOut(const WireCheckOptOut&) = delete;
  WireCheckOptOut& operator=(const WireCheckOptOut&) = delete;
};

}  // namespace brindlet::test_support

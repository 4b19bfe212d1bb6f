#pragma once
// Helpers of the list tests: a package stand-in registered as the request processor that
// answers canned texts in order and records every request (each also goes to the wire
// check), a company whose master collections the tests use, and the texts of responses.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brindlet/core/company.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/processor/request_processor.h"
#include "brindlet/platform/xml/xml_document.h"
#include "simulator/simulator.h"
#include "tests/core/xmlbldr_test_support.h"
#include "tests/support/raised_error.h"
#include "tests/support/wire_check.h"

namespace brindlet::testing {

// Answers from its queue and hands each request to the wire check as the simulator does.
class CannedProcessor : public FakeProcessor {
 public:
  std::string ProcessRequest(const std::string& ticket, const std::string& request) override {
    test_support::WireCheck::Instance().Receive(request);
    return FakeProcessor::ProcessRequest(ticket, request);
  }
};

// The part of a request message between the message element's tags.
inline std::string Body(const std::string& request) {
  const std::string open = "<QBXMLMsgsRq onError = \"continueOnError\">";
  size_t from = request.find(open);
  size_t to = request.rfind("</QBXMLMsgsRq>");
  if (from == std::string::npos || to == std::string::npos) return request;
  from += open.size();
  return request.substr(from, to - from);
}

// One response element in the package's attribute order.
inline std::string Rs(const std::string& name, const std::string& requestID, int status, const std::string& message,
                      const std::string& content = "") {
  std::string attrs = requestID.empty() ? "" : " requestID=\"" + requestID + "\"";
  attrs += " statusCode=\"" + std::to_string(status) + "\" statusSeverity=\"" + (status == 0 ? "Info" : "Error") +
           "\" statusMessage=\"" + message + "\"";
  return "<" + name + attrs + ">" + content + "</" + name + ">";
}

// A CustomerRet holding the given children.
inline std::string CustomerRet(const std::string& children) { return "<CustomerRet>" + children + "</CustomerRet>"; }

// The minimal record the package returns for a top-level customer.
inline std::string PlainCustomer(const std::string& name, const std::string& listID, const std::string& editSeq = "1") {
  return CustomerRet("<ListID>" + listID + "</ListID><EditSequence>" + editSeq + "</EditSequence><Name>" + name +
                     "</Name><FullName>" + name + "</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel>");
}

// The same for a job below a parent (one level).
inline std::string JobCustomer(const std::string& parent, const std::string& name, const std::string& listID) {
  return CustomerRet("<ListID>" + listID + "</ListID><EditSequence>1</EditSequence><Name>" + name + "</Name><FullName>" +
                     parent + ":" + name + "</FullName><IsActive>true</IsActive><ParentRef><FullName>" + parent +
                     "</FullName></ParentRef><Sublevel>1</Sublevel>");
}

// The first element of a text parsed as a document; the document lives as long as the node.
inline XmlNode ElementOf(const std::string& text) {
  auto doc = std::make_shared<XmlDocument>();
  doc->LoadXml(text);
  return doc->DocumentElement();
}

// Number, field, description and key of every entry of an error list, for whole comparisons.
struct ErrorEntry {
  int32_t number;
  std::string field;
  std::string description;
  std::string key = "";  // a collection's entry about a member: the member's key
  bool operator==(const ErrorEntry&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ErrorEntry& e) {
  return os << "{0x" << std::hex << static_cast<uint32_t>(e.number) << std::dec << ", \"" << e.field << "\", \""
            << e.description << "\", \"" << e.key << "\"}";
}
inline std::vector<ErrorEntry> EntriesOf(const Ref<qcErrors>& errors) {
  std::vector<ErrorEntry> out;
  for (int32_t i = 1; i <= errors->Count(); ++i) {
    Ref<qcError> e = errors->Item(Variant(i));
    out.push_back({e->Number(), e->Field(), e->Description(), e->Key()});
  }
  return out;
}

// A company on the calling thread and the canned package as its processor; the thread's
// state is put back afterwards, and the simulator is registered again when it was before.
class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ThreadState& ts = TS();
    savedProcessor_ = ts.gRequestProcessor;
    savedTicket_ = ts.gTicket;
    savedCompany_ = ts.gCompany;
    savedErrorMode_ = ts.gErrorMode;
    savedVersion_ = ts.gQBXMLVersion;
    simulatorWasRegistered_ = ClassRegistry::Instance().IsRegistered(kRequestProcessorClsid);
    auto processor = processor_;
    ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, "Brindlet.TestProcessor",
                                            [processor] { return Ref<AutomationObject>(processor); });
    ts.gRequestProcessor = nullptr;
    ts.gTicket = "T-1";
    ts.gQBXMLVersion = "2.0";
    ts.gErrorMode = true;
    ts.gCompany = std::make_shared<Company>();
  }
  void TearDown() override {
    ThreadState& ts = TS();
    ts.gCompany = savedCompany_;
    ts.gRequestProcessor = savedProcessor_;
    ts.gTicket = savedTicket_;
    ts.gErrorMode = savedErrorMode_;
    ts.gQBXMLVersion = savedVersion_;
    ClassRegistry::Instance().UnregisterClass(kRequestProcessorClsid);
    if (simulatorWasRegistered_) simulator::Install();
  }

  // The next answers of the package, each the wire form around the given responses.
  void Answers(std::initializer_list<std::string> responses) {
    for (const auto& r : responses) processor_->responses.push_back(Answer(r));
  }
  const std::vector<std::string>& Requests() const { return processor_->requests; }
  std::vector<std::string> Bodies() const {
    std::vector<std::string> out;
    for (const auto& r : processor_->requests) out.push_back(Body(r));
    return out;
  }

  std::shared_ptr<CannedProcessor> processor_ = std::make_shared<CannedProcessor>();

 private:
  Ref<RequestProcessor> savedProcessor_;
  std::string savedTicket_, savedVersion_;
  Ref<Company> savedCompany_;
  bool savedErrorMode_ = true;
  bool simulatorWasRegistered_ = false;
};

}  // namespace brindlet::testing

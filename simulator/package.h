#pragma once
// The stand-in accounting package: one per process, shared by every request processor
// the process creates. It keeps the connections and sessions of the processors, the
// companies it has loaded, what it says about itself to a host query, and the test
// controls: a recorder of every call and request, and failures to answer with next.
//
// A company file is read when a session first begins on its path, and the company is kept, with
// every change the requests made, for the life of the process: later sessions on that path share
// it, whatever the file now holds, and the file is never written. Reset() lets every company go
// (a session still open keeps its own until it ends), so the next session reads its file afresh.
//
// Every member is safe to call from any thread; one lock serialises the package, as the
// real package handles one request at a time.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "simulator/company_store.h"
#include "simulator/request_dispatcher.h"

namespace brindlet::simulator {

// The request processor's own errors: (number, text) as its operations raise them, with
// the source "QBXMLRP.RequestProcessor".
inline constexpr const char* kProcessorSource = "QBXMLRP.RequestProcessor";
inline constexpr int32_t kErrParse = static_cast<int32_t>(0x80040400u);
inline constexpr int32_t kErrInvalidTicket = static_cast<int32_t>(0x80040401u);
inline constexpr int32_t kErrCannotOpenFile = static_cast<int32_t>(0x80040403u);
inline constexpr int32_t kErrNotConnected = static_cast<int32_t>(0x80040408u);

struct RecordedCall {
  std::string operation;  // "OpenConnection", "BeginSession", "ProcessRequest", …
  std::vector<std::string> args;  // as passed; an open mode as decimal text
};

class Package {
 public:
  static Package& Instance();

  // Back to the defaults below: settings, clock, recorder and pending failures; companies are
  // loaded afresh by the next session. Connections and sessions of live processors stay.
  void Reset();

  // What the host query reports. Defaults: "QuickBooks Pro 2002", "10", "0", {"1.0", "1.1"}.
  void SetProductName(std::string name);
  void SetVersion(std::string major, std::string minor);
  void SetSupportedVersions(std::vector<std::string> versions);
  HostSettings Host() const;

  // The company file the package "has open": the one a session on the empty path uses.
  // Default: the sample company.
  void SetOpenCompanyFile(std::string path);
  std::string OpenCompanyFile() const;
  static std::string SampleCompanyFile();

  // Recorder. Calls() lists every operation of every processor in order, failed ones too;
  // Requests() the request texts passed to ProcessRequest, in order.
  std::vector<RecordedCall> Calls() const;
  std::vector<std::string> Requests() const;
  void ClearRecords();
  // Off stops the recorder keeping calls (long runs that send large messages).
  void SetRecording(bool on);

  // The next request of this element name is answered with this status instead of its
  // handler's answer; several calls queue up in order.
  void FailNext(const std::string& requestName, int statusCode, const std::string& statusMessage);
  // The next call of this operation ("BeginSession", "ProcessRequest", …) raises this error.
  void FailNextCall(const std::string& operation, int32_t number, const std::string& description);

  // The clock the package stamps new and changed records with (seconds since 1970, UTC);
  // nothing puts the system clock back.
  void SetClock(std::optional<std::time_t> now);
  // On: the entity query answers with status 3260 and only its customers and other names,
  // as the package does for a user without the right to see employees and vendors.
  void PartialEntityAnswer(bool on);

  // Sees every request message as it arrives, whatever the recorder does. Not touched by Reset.
  using RequestListener = std::function<void(const std::string& request)>;
  void SetRequestListener(RequestListener listener);

  // The processors' side: each processor instance is one connection slot.
  uint64_t AttachProcessor();
  void DetachProcessor(uint64_t processor);
  std::string ProcessRequest(uint64_t processor, const std::string& ticket, const std::string& request);
  void OpenConnection(uint64_t processor, const std::string& appID, const std::string& appName);
  void CloseConnection(uint64_t processor);
  std::string BeginSession(uint64_t processor, const std::string& companyPath, int openMode);
  void EndSession(uint64_t processor, const std::string& ticket);
  std::string GetCurrentCompanyFileName(uint64_t processor, const std::string& ticket);

 private:
  Package();

  struct Session {
    uint64_t processor;
    std::string path;
    int openMode;
    std::shared_ptr<CompanyStore> company;
  };

  void Record(const std::string& operation, std::vector<std::string> args);
  void RaiseIfFailing(const std::string& operation);
  Session& SessionOf(uint64_t processor, const std::string& ticket);
  std::shared_ptr<CompanyStore> CompanyAt(const std::string& path);
  void EndSessionsOf(uint64_t processor);
  std::string NewTicket();

  mutable std::mutex mu_;
  HostSettings host_;
  std::string openCompanyFile_;
  bool recording_ = true;
  std::vector<RecordedCall> calls_;
  std::map<std::string, std::deque<Status>> failingRequests_;
  std::map<std::string, std::deque<AutomationError>> failingCalls_;
  RequestListener listener_;
  PackageSettings settings_;

  uint64_t nextProcessor_ = 1;
  uint64_t nextTicket_ = 1;
  std::map<uint64_t, bool> connected_;  // by processor
  std::map<std::string, Session> sessions_;  // by ticket
  std::map<std::string, std::shared_ptr<CompanyStore>> companies_;  // by path, loaded once
};

}  // namespace brindlet::simulator

/*
 * Implements the one package object shared by every request processor in the process. A processor
 * attaches to get an id, opens a connection, and begins sessions that hand out tickets. It then
 * passes requests with a ticket to ProcessRequest, which hands them to the standard dispatcher
 * against the session's company. Each operation takes the single mutex, records the call, and pops
 * any queued failure for that operation before doing its own checks, so a queued error fires even
 * where the call would fail anyway. Companies are loaded once per path into companies_, and each
 * session holds its own shared_ptr to one.
 */
#include "simulator/package.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace brindlet::simulator {

namespace {

constexpr const char* kParseErrorText = "QuickBooks found an error when parsing the provided XML text stream.";
constexpr const char* kInvalidTicketText = "The ticket parameter is invalid.";
constexpr const char* kCannotOpenFileText = "Could not open the specified QuickBooks company data file.";
constexpr const char* kNotConnectedText = "A connection has not been opened with the request processor.";

// Every processor error carries kProcessorSource, so callers always see number, source and text
// together in one AutomationError.
[[noreturn]] void Raise(int32_t number, const std::string& description) {
  throw AutomationError(number, kProcessorSource, description);
}

HostSettings DefaultHost() { return HostSettings{"QuickBooks Pro 2002", "10", "0", {"1.0", "1.1"}}; }

}  // namespace

Package& Package::Instance() {
  // Never destroyed: processors held in other statics may be released after main returns.
  static Package* package = new Package;
  return *package;
}

Package::Package() : host_(DefaultHost()), openCompanyFile_(SampleCompanyFile()) {
  std::random_device rd;
  // Two random_device draws seed the counter, so tickets differ from one process to the next;
  // NewTicket then counts up from here.
  nextTicket_ = (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

std::string Package::SampleCompanyFile() {
  // Installed, the package reads the sample company installed with it, found from the place
  // of its own library (the prefix is chosen at install time); in the build tree there is none
  // there, and the source tree's is read.
  Dl_info self{};
  // dladdr on this function's own address gives the path of the shared object holding it. If that
  // fails, or nothing is installed beside it, the build-time path is used.
  if (dladdr(reinterpret_cast<void*>(&Package::SampleCompanyFile), &self) && self.dli_fname) {
    auto installed = std::filesystem::path(self.dli_fname).parent_path() / BRINDLET_INSTALLED_SAMPLE_COMPANY;
    if (std::filesystem::exists(installed)) return installed.lexically_normal().string();
  }
  return BRINDLET_SAMPLE_COMPANY;
}

void Package::Reset() {
  // Sessions, connected_, listener_ and the ticket counter are left alone. A live session keeps
  // its company through its own shared_ptr even after companies_ is emptied.
  std::lock_guard<std::mutex> g(mu_);
  host_ = DefaultHost();
  openCompanyFile_ = SampleCompanyFile();
  recording_ = true;
  calls_.clear();
  failingRequests_.clear();
  failingCalls_.clear();
  companies_.clear();
  settings_ = PackageSettings{};
}

void Package::SetClock(std::optional<std::time_t> now) {
  std::lock_guard<std::mutex> g(mu_);
  settings_.clock = now;
}

void Package::PartialEntityAnswer(bool on) {
  std::lock_guard<std::mutex> g(mu_);
  settings_.partialEntityAnswer = on;
}

void Package::SetProductName(std::string name) {
  std::lock_guard<std::mutex> g(mu_);
  host_.productName = std::move(name);
}

void Package::SetVersion(std::string major, std::string minor) {
  std::lock_guard<std::mutex> g(mu_);
  host_.majorVersion = std::move(major);
  host_.minorVersion = std::move(minor);
}

void Package::SetSupportedVersions(std::vector<std::string> versions) {
  std::lock_guard<std::mutex> g(mu_);
  host_.supportedVersions = std::move(versions);
}

HostSettings Package::Host() const {
  std::lock_guard<std::mutex> g(mu_);
  return host_;
}

void Package::SetOpenCompanyFile(std::string path) {
  std::lock_guard<std::mutex> g(mu_);
  openCompanyFile_ = std::move(path);
}

std::string Package::OpenCompanyFile() const {
  std::lock_guard<std::mutex> g(mu_);
  return openCompanyFile_;
}

std::vector<RecordedCall> Package::Calls() const {
  std::lock_guard<std::mutex> g(mu_);
  return calls_;
}

std::vector<std::string> Package::Requests() const {
  std::lock_guard<std::mutex> g(mu_);
  std::vector<std::string> out;
  for (const RecordedCall& c : calls_)
    if (c.operation == "ProcessRequest") out.push_back(c.args.at(1));
  return out;
}

void Package::ClearRecords() {
  std::lock_guard<std::mutex> g(mu_);
  calls_.clear();
}

void Package::SetRecording(bool on) {
  std::lock_guard<std::mutex> g(mu_);
  recording_ = on;
}

void Package::FailNext(const std::string& requestName, int statusCode, const std::string& statusMessage) {
  std::lock_guard<std::mutex> g(mu_);
  // Each request name has its own FIFO queue; ProcessRequest's override lambda takes one entry per
  // request of that name.
  failingRequests_[requestName].push_back(Status{statusCode, statusMessage});
}

void Package::FailNextCall(const std::string& operation, int32_t number, const std::string& description) {
  std::lock_guard<std::mutex> g(mu_);
  failingCalls_[operation].push_back(AutomationError(number, kProcessorSource, description));
}

void Package::SetRequestListener(RequestListener listener) {
  std::lock_guard<std::mutex> g(mu_);
  listener_ = std::move(listener);
}

void Package::Record(const std::string& operation, std::vector<std::string> args) {
  // Called with mu_ already held. With recording off the call is not kept, but the failure check
  // and the work still run.
  if (recording_) calls_.push_back(RecordedCall{operation, std::move(args)});
}

// Each queued error fires once: it is copied and popped before the throw, so the queue no longer
// holds it while the stack unwinds. The caller must hold mu_.
void Package::RaiseIfFailing(const std::string& operation) {
  auto it = failingCalls_.find(operation);
  if (it == failingCalls_.end() || it->second.empty()) return;
  AutomationError e = it->second.front();
  it->second.pop_front();
  throw e;
}

uint64_t Package::AttachProcessor() {
  std::lock_guard<std::mutex> g(mu_);
  // Ids start at 1 and are never reused; a new processor starts out disconnected.
  uint64_t id = nextProcessor_++;
  connected_[id] = false;
  return id;
}

void Package::DetachProcessor(uint64_t processor) {
  // A released processor takes its connection and sessions with it.
  std::lock_guard<std::mutex> g(mu_);
  EndSessionsOf(processor);
  connected_.erase(processor);
}

void Package::EndSessionsOf(uint64_t processor) {
  // The caller holds mu_; erase returns the next iterator, so the walk stays valid while it
  // removes entries.
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second.processor == processor)
      it = sessions_.erase(it);
    else
      ++it;
  }
}

Package::Session& Package::SessionOf(uint64_t processor, const std::string& ticket) {
  // A ticket is good only on the processor that began its session, and only until it ends.
  auto it = sessions_.find(ticket);
  // A ticket from another processor raises the same invalid-ticket error as one that was never
  // issued or has already ended.
  if (it == sessions_.end() || it->second.processor != processor) Raise(kErrInvalidTicket, kInvalidTicketText);
  return it->second;
}

std::string Package::NewTicket() {
  // Worked example: n = 0x0000000100000002 gives "{00000001-0000-0002-5157-000100000002}", since
  // the last field takes the low 48 bits of n.
  uint64_t n = nextTicket_++;
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(n >> 32),
                static_cast<unsigned>((n >> 16) & 0xFFFF), static_cast<unsigned>(n & 0xFFFF), 0x5157u,
                static_cast<unsigned long long>(n & 0xFFFFFFFFFFFFull));
  return buf;
}

std::shared_ptr<CompanyStore> Package::CompanyAt(const std::string& path) {
  // Sessions on one file share the company, as they would share the package's open file.
  auto it = companies_.find(path);
  if (it != companies_.end()) return it->second;
  std::shared_ptr<CompanyStore> company;
  try {
    company = CompanyStore::Load(path);
  } catch (const std::runtime_error&) {
    Raise(kErrCannotOpenFile, kCannotOpenFileText);
  }
  companies_[path] = company;
  return company;
}

std::string Package::ProcessRequest(uint64_t processor, const std::string& ticket, const std::string& request) {
  RequestListener listener;
  {
    std::lock_guard<std::mutex> g(mu_);
    listener = listener_;
  }
  if (listener) listener(request);

  std::lock_guard<std::mutex> g(mu_);
  Record("ProcessRequest", {ticket, request});
  RaiseIfFailing("ProcessRequest");
  Session& session = SessionOf(processor, ticket);
  // The dispatcher calls this with a request's element name: one queued status is popped and
  // answered instead of the handler's answer, or nullopt lets the handler answer.
  auto override = [this](const std::string& name) -> std::optional<Status> {
    auto it = failingRequests_.find(name);
    if (it == failingRequests_.end() || it->second.empty()) return std::nullopt;
    Status s = std::move(it->second.front());
    it->second.pop_front();
    return s;
  };
  try {
    return RequestDispatcher::Standard().Answer(request, *session.company, host_, override, settings_);
  } catch (const MessageParseError&) {
    // Only parse errors are turned into the processor's parse error; any other exception passes
    // through unchanged.
    Raise(kErrParse, kParseErrorText);
  }
}

void Package::OpenConnection(uint64_t processor, const std::string& appID, const std::string& appName) {
  std::lock_guard<std::mutex> g(mu_);
  Record("OpenConnection", {appID, appName});
  RaiseIfFailing("OpenConnection");
  connected_[processor] = true;
}

void Package::CloseConnection(uint64_t processor) {
  std::lock_guard<std::mutex> g(mu_);
  Record("CloseConnection", {});
  RaiseIfFailing("CloseConnection");
  // Closing ends every session of the processor, so all of its tickets become invalid.
  EndSessionsOf(processor);
  connected_[processor] = false;
}

std::string Package::BeginSession(uint64_t processor, const std::string& companyPath, int openMode) {
  std::lock_guard<std::mutex> g(mu_);
  Record("BeginSession", {companyPath, std::to_string(openMode)});
  RaiseIfFailing("BeginSession");
  // operator[] inserts false for an id that was never attached, so such an id is refused as not
  // connected.
  if (!connected_[processor]) Raise(kErrNotConnected, kNotConnectedText);
  // The empty path resolves to openCompanyFile_ as it stands now. The session keeps the resolved
  // path, which GetCurrentCompanyFileName returns.
  const std::string path = companyPath.empty() ? openCompanyFile_ : companyPath;
  std::shared_ptr<CompanyStore> company = CompanyAt(path);
  std::string ticket = NewTicket();
  sessions_[ticket] = Session{processor, path, openMode, std::move(company)};
  return ticket;
}

void Package::EndSession(uint64_t processor, const std::string& ticket) {
  std::lock_guard<std::mutex> g(mu_);
  Record("EndSession", {ticket});
  RaiseIfFailing("EndSession");
  // Called only to check the ticket: an unknown or foreign ticket raises here, before anything is
  // erased.
  SessionOf(processor, ticket);
  sessions_.erase(ticket);
}

std::string Package::GetCurrentCompanyFileName(uint64_t processor, const std::string& ticket) {
  std::lock_guard<std::mutex> g(mu_);
  Record("GetCurrentCompanyFileName", {ticket});
  RaiseIfFailing("GetCurrentCompanyFileName");
  return SessionOf(processor, ticket).path;
}

}  // namespace brindlet::simulator

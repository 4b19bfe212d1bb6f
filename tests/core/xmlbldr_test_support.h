#pragma once
// Test doubles for the request builder: a package that records each request and answers
// from a queue, a record kind that writes a fixed body, and a guard of the thread state
// the builder reads.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "brindlet/core/qc_base.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/processor/request_processor.h"
#include "tests/support/raised_error.h"

namespace brindlet::testing {

inline ClassInfo NamedClass(const char* name) {
  ClassInfo info;
  info.name = name;
  return info;
}

class FakeProcessor : public RequestProcessor {
 public:
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = NamedClass("FakeProcessor");
    return info;
  }
  std::string ProcessRequest(const std::string& ticket, const std::string& request) override {
    tickets.push_back(ticket);
    requests.push_back(request);
    if (failWith) throw *failWith;
    if (responses.empty()) return "";
    std::string r = responses.front();
    responses.pop_front();
    return r;
  }
  void OpenConnection(const std::string&, const std::string&) override {}
  void CloseConnection() override {}
  std::string BeginSession(const std::string&, int) override { return "ticket"; }
  void EndSession(const std::string&) override {}
  std::string GetCurrentCompanyFileName(const std::string&) override { return ""; }

  std::deque<std::string> responses;
  std::vector<std::string> requests;
  std::vector<std::string> tickets;
  std::unique_ptr<AutomationError> failWith;
};

// The package's wire form of an answer holding the given responses.
inline std::string Answer(const std::string& responses) {
  return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>" + responses + "</QBXMLMsgsRs></QBXML>";
}

// A record of any kind whose three bodies are one element each.
class FakeRecord : public AutomationObject, public qcBase {
 public:
  explicit FakeRecord(qoEnumListObjectType kind, std::string name = "Acme") : kind_(kind), name_(std::move(name)) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = NamedClass("FakeRecord");
    return info;
  }
  int32_t XMLInsert(XMLBLDR& b) override {
    if (fail) throw AutomationError(13, "Record", "Type mismatch");
    b.CreateElement("Name", name_);
    return 0;
  }
  int32_t XMLQueryRs(XMLBLDR& b) override {
    b.CreateElement("ListID", "80000001-1");
    b.CreateElement("Name", name_);
    return 0;
  }
  int32_t XMLModify(XMLBLDR& b) override {
    b.CreateElement("ListID", "80000001-1");
    b.CreateElement("EditSequence", "7");
    return 0;
  }
  qoEnumListObjectType ObjectType() const override { return kind_; }
  int32_t FromDom(const XmlNode&) override { return 0; }

  bool fail = false;

 private:
  qoEnumListObjectType kind_;
  std::string name_;
};

// Keeps the thread state a test changes, and puts it back afterwards.
class ThreadStateGuard {
 public:
  ThreadStateGuard()
      : processor_(TS().gRequestProcessor),
        ticket_(TS().gTicket),
        version_(TS().gQBXMLVersion),
        logPath_(TS().gDebugLogPath) {}
  ~ThreadStateGuard() {
    TS().gRequestProcessor = processor_;
    TS().gTicket = ticket_;
    TS().gQBXMLVersion = version_;
    TS().gDebugLogPath = logPath_;
  }

 private:
  Ref<RequestProcessor> processor_;
  std::string ticket_, version_, logPath_;
};

// A fresh directory for the files of one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("brindlet_h4_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text the builder holds, joined as a send would join it.
inline std::string Joined(XMLBLDR& b) {
  b.JoinText();
  return b.GetXML();
}

// The error a call raises; number 0 when it raises none. Kept to each test file
// (static): the session helpers have an ErrorOf of their own with another result type,
// and two inline definitions of one name would be merged into one by the linker.
static inline AutomationError ErrorOf(const std::function<void()>& f) { return RaisedBy(f); }

}  // namespace brindlet::testing

#pragma once
// Helpers of the session, company and preferences tests: a fresh thread per test (the
// thread state is per thread, so each test starts unconnected with fresh tables), the
// simulator reset before and after, errors caught as values, company files written by
// the test, and a recorder of message boxes.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/system/message_box.h"
#include "simulator/simulator.h"
#include "tests/support/members_errors.h"
#include "tests/support/raised_error.h"

namespace brindlet::testing {

// Runs f on a new thread and waits for it; an exception escaping f fails the test.
inline void OnFreshThread(const std::function<void()>& f) {
  std::exception_ptr failure;
  std::thread([&] {
    try {
      f();
    } catch (...) {
      failure = std::current_exception();
    }
  }).join();
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const AutomationError& e) {
    ADD_FAILURE() << "AutomationError " << e.Number() << " (" << e.Source() << "): " << e.Description();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "exception: " << e.what();
  }
}

// The automation error f raises, or nothing.
inline std::optional<AutomationError> ErrorOf(const std::function<void()>& f) {
  AutomationError raised = RaisedBy(f);
  if (raised.Number() == 0) return std::nullopt;
  return raised;
}

#define EXPECT_AUTOMATION_ERROR(statement, number, source, description)                 \
  do {                                                                                  \
    auto caught_ = ::brindlet::testing::ErrorOf([&] { (void)(statement); });            \
    if (!caught_) {                                                                     \
      ADD_FAILURE() << #statement " raised nothing";                                    \
    } else {                                                                            \
      EXPECT_EQ(caught_->Number(), static_cast<int32_t>(number));                       \
      EXPECT_EQ(caught_->Source(), source);                                             \
      EXPECT_EQ(caught_->Description(), description);                                  \
    }                                                                                   \
  } while (0)

// The simulator as the package, reset around each test.
class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simulator::Install();
    simulator::Package::Instance().Reset();
  }
  void TearDown() override { simulator::Package::Instance().Reset(); }

  static simulator::Package& Package() { return simulator::Package::Instance(); }

  // The operations of the recorded calls, in order, optionally only those named.
  static std::vector<std::string> Operations() {
    std::vector<std::string> out;
    for (const auto& call : Package().Calls()) out.push_back(call.operation);
    return out;
  }
  static std::vector<simulator::RecordedCall> CallsOf(const std::string& operation) {
    std::vector<simulator::RecordedCall> out;
    for (const auto& call : Package().Calls())
      if (call.operation == operation) out.push_back(call);
    return out;
  }
  // How many of the recorded requests hold this request element.
  static int RequestsHolding(const std::string& element) {
    int n = 0;
    for (const std::string& r : Package().Requests())
      if (r.find("<" + element + " ") != std::string::npos || r.find("<" + element + ">") != std::string::npos) ++n;
    return n;
  }
};

// A file in the temporary directory, removed with the object.
class TempFile {
 public:
  explicit TempFile(const std::string& name, const std::string& content = "", bool create = true)
      : path_((std::filesystem::temp_directory_path() /
               ("brindlet_" + std::to_string(::getpid()) + "_" + name)).string()) {
    if (create) std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& Path() const { return path_; }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// A company file holding one company record made of `companyChildren`.
inline std::string CompanyFile(const std::string& companyChildren, const std::string& otherRecords = "") {
  return "<?xml version=\"1.0\"?><CompanyFile><CompanyRet>" + companyChildren + "</CompanyRet>" + otherRecords +
         "</CompanyFile>";
}

// Collects the message boxes shown while it lives.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder() {
    previous_ = SetMessageBoxHandler([this](const std::string& text, const std::string&) { texts.push_back(text); });
  }
  ~MessageBoxRecorder() { SetMessageBoxHandler(previous_); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<std::string> texts;

 private:
  MessageBoxHandler previous_;
};

}  // namespace brindlet::testing

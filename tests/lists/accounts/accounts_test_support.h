#pragma once
// Helpers of the account, term, tax-code and method tests: the list fixture with its canned
// package (tests/lists/entities), the record helpers (tests/lists/classification), the
// company's master collections by class, and the response texts of these lists.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "brindlet/core/company.h"
#include "brindlet/core/preferences.h"
#include "brindlet/core/thread_state.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet::testing {

// The statement raises an automation error with that number, source and description.
#define EXPECT_RAISES(statement, number, source, description)                         \
  do {                                                                                \
    ::brindlet::AutomationError raised_ = ::brindlet::testing::RaisedBy([&] { (void)(statement); }); \
    EXPECT_EQ(raised_.Number(), static_cast<int32_t>(number)) << #statement;         \
    EXPECT_EQ(raised_.Source(), source) << #statement;                                \
    EXPECT_EQ(raised_.Description(), description) << #statement;                      \
  } while (0)

// A path in the temporary directory, removed with the object.
class ScratchFile {
 public:
  ScratchFile(const std::string& name, const std::string& content = "", bool create = true)
      : path_((std::filesystem::temp_directory_path() / ("brindlet_" + std::to_string(::getpid()) + "_" + name))
                  .string()) {
    if (create) std::ofstream(path_, std::ios::binary) << content;
  }
  ~ScratchFile() { std::filesystem::remove(path_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return path_; }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// The master collection of that name on the calling thread's company, as its class.
template <class T>
Ref<T> Master(const char* name) {
  return std::dynamic_pointer_cast<T>(TS().gCompany->Collection(name));
}

// An element of that name holding the given children.
inline std::string El(const std::string& name, const std::string& children) {
  return "<" + name + ">" + children + "</" + name + ">";
}

// A query response of one list with its record elements, as request 1 or without an id.
inline std::string QueryRs(const std::string& word, const std::string& records, const std::string& requestID = "1") {
  return Rs(word + "QueryRs", requestID, 0, "Status OK", records);
}
inline std::string FailedRs(const std::string& name, int status, const std::string& message,
                            const std::string& requestID = "1") {
  return Rs(name, requestID, status, message);
}

// A record element of the frame's lists: identifiers, name and flag, then `more`.
inline std::string NamedRet(const std::string& word, const std::string& name, const std::string& listID,
                            const std::string& more = "") {
  return El(word + "Ret", "<ListID>" + listID + "</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
                          "<TimeModified>2002-10-24T09:00:00</TimeModified><EditSequence>7</EditSequence><Name>" +
                              name + "</Name><IsActive>true</IsActive>" + more);
}

// An AccountRet as the package returns it; `parent` empty for a top-level account.
inline std::string AccountRet(const std::string& name, const std::string& listID, const std::string& type,
                              const std::string& parent = "", const std::string& number = "",
                              const std::string& balance = "0.00") {
  int sublevel = 0;
  if (!parent.empty()) {
    sublevel = 1;
    for (char c : parent)
      if (c == ':') ++sublevel;
  }
  std::string full = parent.empty() ? name : parent + ":" + name;
  return El("AccountRet", "<ListID>" + listID + "</ListID><EditSequence>1</EditSequence><Name>" + name +
                              "</Name><FullName>" + full + "</FullName><IsActive>true</IsActive>" +
                              (parent.empty() ? "" : "<ParentRef><FullName>" + parent + "</FullName></ParentRef>") +
                              "<Sublevel>" + std::to_string(sublevel) + "</Sublevel><AccountType>" + type +
                              "</AccountType>" + (number.empty() ? "" : "<AccountNumber>" + number + "</AccountNumber>") +
                              "<Balance>" + balance + "</Balance><TotalBalance>" + balance + "</TotalBalance>");
}

// Sets the company's preference for account numbers.
inline void UseAccountNumbers(bool on) {
  TS().gCompany->Preferences()->FromDom(
      Element("<PreferencesRet><AccountingPreferences><IsUsingAccountNumbers>" + std::string(on ? "true" : "false") +
              "</IsUsingAccountNumbers></AccountingPreferences></PreferencesRet>"));
}

}  // namespace brindlet::testing

#include "brindlet/core/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" ?>";
constexpr std::string_view kDocType10 = "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
constexpr std::string_view kLogOpen = "<BrindletLog>";
constexpr std::string_view kLogClose = "</BrindletLog>";
constexpr std::string_view kMask = "***";

// The platform's file errors, as a caller of the original library saw them, naming the file.
[[noreturn]] void RaiseFileError(int err, bool reading, const std::string& path) {
  int32_t number = 75;
  const char* text = "Path/File access error";
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      number = reading && err == ENOENT ? 53 : 76;
      text = number == 53 ? "File not found" : "Path not found";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = 70;
      text = "Permission denied";
      break;
  }
  throw AutomationError(number, "Brindlet", std::string(text) + " (" + Subject("file", path) + ")");
}

void RemoveAll(std::string& text, std::string_view what) {
  size_t at = text.find(what);
  if (at == std::string::npos) return;
  size_t out = at;
  while (at != std::string::npos) {
    size_t next = text.find(what, at + what.size());
    size_t end = next == std::string::npos ? text.size() : next;
    for (size_t i = at + what.size(); i < end; ++i) text[out++] = text[i];
    at = next;
  }
  text.resize(out);
}

// Replaces the content of every SSN element by a mask. An element left open masks the
// rest of the text: better an unreadable tail than a number in the clear.
void MaskSsn(std::string& text) {
  std::string out;
  size_t done = 0, at = 0;
  while ((at = text.find("<SSN", at)) != std::string::npos) {
    size_t nameEnd = at + 4;
    if (nameEnd >= text.size()) break;
    char next = text[nameEnd];
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') {
      at = nameEnd;
      continue;
    }
    size_t tagEnd = text.find('>', nameEnd);
    if (tagEnd == std::string::npos) break;
    if (text[tagEnd - 1] == '/') {  // <SSN/> holds nothing
      at = tagEnd + 1;
      continue;
    }
    size_t close = text.find("</SSN>", tagEnd + 1);
    size_t valueEnd = close == std::string::npos ? text.size() : close;
    if (out.empty()) out.reserve(text.size());
    out.append(text, done, tagEnd + 1 - done);
    out.append(kMask);
    done = valueEnd;
    if (close == std::string::npos) break;
    at = close + 6;
  }
  if (done == 0) return;
  out.append(text, done, std::string::npos);
  text.swap(out);
}

void WriteAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      RaiseFileError(err, false, path);
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void WriteTextLine(const std::string& path, std::string_view text, bool append) {
  if (path.empty()) RaiseFileError(EINVAL, false, path);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) RaiseFileError(errno, false, path);
  // One write of line and line end, so a reader never sees half a line end.
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text);
  line.append("\r\n");
  WriteAll(fd, line, path);
  if (::close(fd) != 0) RaiseFileError(errno, false, path);
}

std::string ReadTextFile(const std::string& path) {
  if (path.empty()) RaiseFileError(ENOENT, true, path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFileError(errno, true, path);
  std::string text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      RaiseFileError(err, true, path);
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

std::string DebugLogText(std::string_view text) {
  std::string out(text);
  RemoveAll(out, kDeclaration);
  RemoveAll(out, kDocType10);
  MaskSsn(out);
  return out;
}

void WriteDebugLog(std::string_view text) noexcept {
  const std::string& path = TS().gDebugLogPath;
  if (path.empty()) return;
  try {
    WriteTextLine(path, DebugLogText(text), true);
  } catch (...) {
    // A log that cannot be written must never disturb the send it records.
  }
}

void SetDebugLogPath(const std::string& path) {
  ThreadState& ts = TS();
  if (!ts.gDebugLogPath.empty()) {
    WriteTextLine(ts.gDebugLogPath, kLogClose, true);
    ts.gDebugLogPath = path;
    return;
  }
  ts.gDebugLogPath = path;
  try {
    WriteTextLine(path, kLogOpen, false);
  } catch (const AutomationError& e) {
    ts.gDebugLogPath.clear();
    throw AutomationError(e.Number(), "Brindlet", kMsgInvalidPath);
  }
}

void CloseDebugLog() noexcept {
  try {
    const std::string& path = TS().gDebugLogPath;
    if (!path.empty()) WriteTextLine(path, kLogClose, true);
  } catch (...) {
    // Runs on release of a connection object, where nothing may escape.
  }
}

}  // namespace brindlet

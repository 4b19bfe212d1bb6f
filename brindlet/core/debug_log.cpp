#include "brindlet/core/debug_log.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" ?>";
constexpr std::string_view kDocType10 = "<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >";
constexpr std::string_view kLogOpen = "<BrindletLog>";
constexpr std::string_view kLogClose = "</BrindletLog>";
constexpr std::string_view kMask = "***";

// Stands for "something other than a regular file is there" where an errno is expected.
constexpr int kNotRegularFile = -1;

// The platform's file errors, as a caller of the original library saw them, naming the file.
[[noreturn]] void RaiseFileError(int err, bool reading, const std::string& path);

int FileErrorNumber(int err, bool reading) {
  try {
    RaiseFileError(err, reading, "");
  } catch (const AutomationError& e) {
    return e.Number();
  }
}

[[noreturn]] void RaiseFileError(int err, bool reading, const std::string& path) {
  int32_t number = 75;
  const char* text = "Path/File access error";
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      number = reading && err == ENOENT ? 53 : 76;
      text = number == 53 ? "File not found" : "Path not found";
      break;
    case ENOSPC:
    case EDQUOT:
      number = 61;
      text = "Disk full";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = 70;
      text = "Permission denied";
      break;
  }
  std::string subject = Subject("file", path);
  if (err == kNotRegularFile) subject += " is not a regular file";
  throw AutomationError(number, "Brindlet", std::string(text) + " (" + subject + ")");
}

// Where a write to `path` lands: its symbolic links followed to the end, also when the last
// one points at nothing yet. A save then replaces the link's target and the link stays.
std::string FollowLinks(const std::string& path, int& err) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string target(PATH_MAX, '\0');
    ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) == target.size()) {
      err = n < 0 ? errno : ENAMETOOLONG;
      return {};
    }
    target.resize(static_cast<size_t>(n));
    size_t slash = at.rfind('/');
    at = target.starts_with('/') || slash == std::string::npos ? target : at.substr(0, slash + 1) + target;
  }
  err = ELOOP;
  return {};
}

// Refuses, before anything opens it, a device, a FIFO, a folder or a socket standing at
// `path`: opening one may block or reach hardware, and replacing it would destroy the node.
// Nothing there at all is fine: the writer creates a file.
int CheckWritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  return S_ISREG(st.st_mode) ? 0 : kNotRegularFile;
}

// Opens the regular file at `path` for writing, creating it when missing and emptying it
// unless `append`; answers the descriptor, or -1 with `err` set. The type is checked again on
// the open descriptor, so a node swapped in after the first look is refused as well.
int OpenRegularFile(const std::string& path, bool append, int& err) {
  if ((err = CheckWritable(path)) != 0) return -1;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (append ? O_APPEND : 0),
                  0666);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = kNotRegularFile;
  if (err != 0) {
    ::close(fd);
    return -1;
  }
  if (!append && ::ftruncate(fd, 0) != 0) {
    err = errno;
    ::close(fd);
    return -1;
  }
  return fd;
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

// The fault a test asked for: the next write stops after `bytes` bytes with `err`.
struct WriteFault {
  int err = 0;
  size_t bytes = 0;
};
thread_local WriteFault tWriteFault;

void MaskAll(std::string& text, std::string_view value) {
  for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + kMask.size()))
    text.replace(at, value.size(), kMask);
}

// The SSN values of a message, as written there and with their escapes resolved, for masking
// wherever the package quotes them.
std::vector<std::string> SsnValues(std::string_view message) {
  std::vector<std::string> values;
  for (size_t at = message.find("<SSN>"); at != std::string_view::npos; at = message.find("<SSN>", at + 5)) {
    size_t close = message.find("</SSN>", at + 5);
    if (close == std::string_view::npos) break;
    std::string_view value = message.substr(at + 5, close - at - 5);
    if (value.empty() || value.find('<') != std::string_view::npos) continue;
    values.emplace_back(value);
    std::string plain = UnescapeXml(value);
    if (plain != value) values.push_back(std::move(plain));
  }
  return values;
}

// Writes all of `data`; on failure answers the errno, leaving the descriptor open.
int WriteAllOrErrno(int fd, std::string_view data) {
  if (tWriteFault.err != 0) {
    WriteFault fault = std::exchange(tWriteFault, WriteFault{});
    if (fault.bytes < data.size()) {
      if (WriteAllOrErrno(fd, data.substr(0, fault.bytes)) != 0) return errno;
      return fault.err;
    }
  }
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

void WriteAll(int fd, std::string_view data, const std::string& path) {
  if (int err = WriteAllOrErrno(fd, data)) {
    ::close(fd);
    RaiseFileError(err, false, path);
  }
}

// The debug logs of the process's sessions. Sessions of several threads may be given one file:
// a session starting its log empties the file only while no other session logs to it, and each
// entry goes in while no other thread of the process writes to a log, so that the entries of
// several sessions follow one another whole.
struct LogFile {
  dev_t dev;
  ino_t ino;
  bool operator==(const LogFile&) const = default;
};

struct LogFiles {
  std::mutex mutex;
  std::map<const ThreadState*, LogFile> held;  // the file each thread's session logs to

  // Whether a session of another thread logs to `file`.
  bool HeldByOther(const ThreadState& ts, const LogFile& file) const {
    for (const auto& [holder, held] : held)
      if (holder != &ts && held == file) return true;
    return false;
  }
};

// Never destroyed: a thread may log while the process ends.
LogFiles& Logs() {
  static LogFiles* logs = new LogFiles;
  return *logs;
}

// The file open at `fd`; answers the errno of a failure, else 0.
int FileOf(int fd, LogFile& file) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  file = {st.st_dev, st.st_ino};
  return 0;
}

// Appends `text` as one line, in one write, to the log at `path`.
void AppendLogLine(const std::string& path, std::string_view text) {
  std::lock_guard lock(Logs().mutex);
  WriteTextLine(path, text, true);
}

// Starts the thread's log at `path`: the file is created, or emptied unless another thread's
// session logs to it, and takes the line "<BrindletLog>".
void StartLog(ThreadState& ts, const std::string& path) {
  int err = 0;
  int fd = OpenRegularFile(path, true, err);
  if (fd < 0) RaiseFileError(err, false, path);
  LogFile file{};
  LogFiles& logs = Logs();
  std::lock_guard lock(logs.mutex);
  if ((err = FileOf(fd, file)) == 0 && !logs.HeldByOther(ts, file) && ::ftruncate(fd, 0) != 0) err = errno;
  if (err != 0) {
    ::close(fd);
    RaiseFileError(err, false, path);
  }
  std::string line(kLogOpen);
  line.append("\r\n");
  WriteAll(fd, line, path);
  if (::close(fd) != 0) RaiseFileError(errno, false, path);
  logs.held[&ts] = file;
}

}  // namespace

void WriteTextLine(const std::string& path, std::string_view text, bool append) {
  if (path.empty()) RaiseFileError(EINVAL, false, path);
  int err = 0;
  int fd = OpenRegularFile(path, append, err);
  if (fd < 0) RaiseFileError(err, false, path);
  // One write of line and line end, so a reader never sees half a line end.
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text);
  line.append("\r\n");
  WriteAll(fd, line, path);
  if (::close(fd) != 0) RaiseFileError(errno, false, path);
}

void FailNextFileWrite(int err, size_t bytes) { tWriteFault = WriteFault{err, bytes}; }

void ReplaceFileWithLine(const std::string& path, std::string_view text) {
  if (path.empty()) RaiseFileError(EINVAL, false, path);
  int err = 0;
  const std::string target = FollowLinks(path, err);
  if (err == 0) err = CheckWritable(target);
  if (err != 0) RaiseFileError(err, false, path);
  // A name of its own beside the target (same directory, so the rename stays on one file
  // system), created exclusively so that no other file is ever written through.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) RaiseFileError(errno, false, path);
  }
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text);
  line.append("\r\n");
  err = WriteAllOrErrno(fd, line);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    RaiseFileError(err, false, path);
  }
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

std::string DebugLogText(std::string_view text, std::string_view request) {
  std::string out(text);
  RemoveAll(out, kDeclaration);
  RemoveAll(out, kDocType10);
  MaskSsn(out);
  for (const std::string& value : SsnValues(request)) MaskAll(out, value);
  return out;
}

void WriteDebugLogEntry(std::string_view tag, std::string_view text, std::string_view request) noexcept {
  const std::string& path = TS().gDebugLogPath;
  if (path.empty()) return;
  try {
    std::string entry;
    entry.reserve(text.size() + 2 * tag.size() + 9);
    entry.append("<").append(tag).append(">\r\n");
    entry.append(DebugLogText(text, request));
    entry.append("\r\n</").append(tag).append(">");
    AppendLogLine(path, entry);
  } catch (...) {
    // A log that cannot be written must never disturb the send it records.
  }
}

void SetDebugLogPath(const std::string& path) {
  ThreadState& ts = TS();
  if (!ts.gDebugLogPath.empty()) {
    // The new log must be writable before the old one is closed: otherwise every later line
    // would be lost without a word. Nothing is written to it here.
    LogFile file{};
    if (!path.empty()) {
      int err = 0;
      int fd = OpenRegularFile(path, true, err);
      if (fd >= 0) {
        err = FileOf(fd, file);
        ::close(fd);
      }
      if (err != 0) throw AutomationError(FileErrorNumber(err, false), "Brindlet", kMsgInvalidPath);
    }
    AppendLogLine(ts.gDebugLogPath, kLogClose);
    ts.gDebugLogPath = path;
    // The file switched to is this session's log from now on: no other session starting its log
    // there may empty it.
    std::lock_guard lock(Logs().mutex);
    if (path.empty())
      Logs().held.erase(&ts);
    else
      Logs().held[&ts] = file;
    return;
  }
  ts.gDebugLogPath = path;
  try {
    StartLog(ts, path);
  } catch (const AutomationError& e) {
    ts.gDebugLogPath.clear();
    throw AutomationError(e.Number(), "Brindlet", kMsgInvalidPath);
  }
}

void CloseDebugLog() noexcept {
  try {
    const std::string& path = TS().gDebugLogPath;
    if (!path.empty()) AppendLogLine(path, kLogClose);
  } catch (...) {
    // Runs on release of a connection object, where nothing may escape.
  }
}

void ForgetDebugLog(const ThreadState& ts) noexcept {
  LogFiles& logs = Logs();
  std::lock_guard lock(logs.mutex);
  logs.held.erase(&ts);
}

}  // namespace brindlet

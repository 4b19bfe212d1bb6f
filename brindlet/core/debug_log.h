#pragma once
// The thread's debug log of every message sent to the package and every answer, and the
// small text-file writer the library's files share (the log and saved collection files:
// UTF-8, each line ended by CR LF).
//
// The log is opened and closed for every line so that it can be read while the library
// runs. Its path lives in the thread state; an empty path means no log. Sessions of several
// threads may log to one file: none empties it under another, and each entry (a message or an
// answer between its tags) is written whole in one piece.

#include <string>
#include <string_view>

namespace brindlet {

struct ThreadState;

// The setter of QBConnection.DebugLogPath. With a log active, appends "</BrindletLog>" to
// it and switches to `path` without writing there (a failed append is raised and the old
// path stays). With no log active, creates or empties the file at `path` and writes
// "<BrindletLog>" (a file another thread's session logs to is not emptied); when that fails
// the path is left empty and an error with the file error's number, source "Brindlet" and
// "Invalid path specified" is raised.
void SetDebugLogPath(const std::string& path);

// The release of a QBConnection: appends "</BrindletLog>" to the active log. The path
// stays, so later sends still append after that line. Never raises.
void CloseDebugLog() noexcept;

// One entry of the builder: "<tag>", the text as logged (DebugLogText) and "</tag>", three lines
// appended to the active log in one write. Nothing is written without a log; every file failure
// is ignored. For the package's answer, `request` is the message it answers: every SSN value
// that message carried is masked wherever it stands in the answer (a refusal may quote it in its
// status message).
void WriteDebugLogEntry(std::string_view tag, std::string_view text, std::string_view request = {}) noexcept;

// The end of a thread's state: its session logs nowhere any more.
void ForgetDebugLog(const ThreadState& ts) noexcept;

// The text as it is logged (declaration and 1.0 document type removed, SSN values masked,
// and so is every SSN value of `request`).
std::string DebugLogText(std::string_view text, std::string_view request = {});

// Writes `text` followed by CR LF to the file at `path`, emptying it first unless
// `append`. A file-system failure raises an AutomationError with the platform's file
// error number (53, 61, 70, 75 or 76) and source "Brindlet". Only a regular file is ever
// written: a device, a FIFO or a folder at `path` is refused with 75 and left alone.
void WriteTextLine(const std::string& path, std::string_view text, bool append);

// Replaces the file at `path` by `text` followed by CR LF: the text goes to a new file beside
// it, which is renamed over `path` only once it is complete, so a failure (a full disk) leaves
// the earlier file as it was. A symbolic link at `path` stays: its target is replaced, beside
// which the new file is written. The same errors as WriteTextLine.
void ReplaceFileWithLine(const std::string& path, std::string_view text);

// Fault injection for tests: the next write of the file writer on this thread stops after
// `bytes` bytes and fails with `err` (an errno value such as ENOSPC).
void FailNextFileWrite(int err, size_t bytes);

// Reads the whole file at `path`; the same errors as WriteTextLine.
std::string ReadTextFile(const std::string& path);

}  // namespace brindlet

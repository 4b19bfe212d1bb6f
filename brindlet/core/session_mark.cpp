/*
 * Builds and compares the per-thread session marks held in ThreadState::sessionMark. Begin
 * advances them, Current copies them, and Foreign and Check test an object's mark against them.
 */
#include "brindlet/core/session_mark.h"

#include <atomic>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

SessionMark SessionMark::Current() { return SessionMark(TS().sessionMark); }

void SessionMark::Begin(ThreadState& ts) {
  static std::atomic<uint32_t> threads{0};
  uint64_t thread = ts.sessionMark >> 32;
  if (thread == 0) thread = ++threads;
  // For example, the second thread to connect, on its third connect, gets (2 << 32) | 3.
  ts.sessionMark = thread << 32 | static_cast<uint32_t>(ts.sessionMark + 1);
}

bool SessionMark::Foreign() const {
  if (value_ == 0) return false;
  const uint64_t current = TS().sessionMark;
  // A current mark of 0 means the thread never connected, so nothing is refused there.
  return current != 0 && value_ != current;
}

void SessionMark::Check(std::string_view source) const {
  if (Foreign()) throw AutomationError(kErrSessionReplaced, std::string(source), kMsgSessionReplaced);
}

}  // namespace brindlet

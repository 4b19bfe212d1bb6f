#pragma once
// SessionMark: which of the thread's sessions with the package an object's data belongs to.
// Each connect that begins a session marks the thread anew. The company that connect loads,
// its master collections and the records, lines and references read or made meanwhile carry
// that mark (a record's lines, blocks and references carry the record's). Once a later connect
// replaced the session, which may be on another company file whose records share identifiers
// with the earlier one's, an object of the earlier session is refused wherever it would send a
// request or look something up through the session now open.
//
// Objects made before the thread's first connect carry no session and are never refused. An
// object of another thread's session is left to the package, which refuses a ticket it does
// not hold. CloseConnection and the release of a connection begin no session: until the next
// connect the company stays the thread's, as it was.

#include <cstdint>
#include <string_view>

namespace brindlet {

struct ThreadState;

class SessionMark {
 public:
  // No session: never refused.
  SessionMark() = default;
  // The calling thread's current session (none before its first connect).
  static SessionMark Current();
  // A connect began a new session on the thread of `ts`: what was marked before is of an
  // earlier session from now on.
  static void Begin(ThreadState& ts);

  // Whether a later connect of the calling thread replaced the session of the mark.
  bool Replaced() const;
  // Raises kErrSessionReplaced, with `source`, when Replaced.
  void Check(std::string_view source) const;

  bool operator==(const SessionMark&) const = default;

 private:
  explicit SessionMark(uint64_t value) : value_(value) {}
  // The thread's tag in the high half (a thread of the process, numbered at its first connect),
  // its count of connects in the low half; 0 for none.
  uint64_t value_ = 0;
};

}  // namespace brindlet

#pragma once
// SessionMark: which of the thread's sessions with the package an object's data belongs to.
// Each connect that begins a session marks the thread anew. The company that connect loads,
// its master collections and the records, lines and references read or made meanwhile carry
// that mark (a record's lines, blocks and references carry the record's). Once a later connect
// replaced the session, which may be on another company file whose records share identifiers
// with the earlier one's, an object of the earlier session is refused wherever it would send a
// request or look something up through the session now open.
//
// A thread's session is its own: an object of another thread's session is refused in the same
// way on a thread that has a session of its own, since its request would go out with that
// thread's ticket, which the package takes, and land on whatever file that thread opened. On a
// thread that never connected there is no session to reach (its requests carry no ticket).
// Objects made before a thread's first connect carry no session and are never refused.
// CloseConnection and the release of a connection begin no session: until the next connect the
// company stays the thread's, as it was.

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

  // Whether the mark is of a session other than the calling thread's current one, while the
  // thread has one: a later connect of the thread replaced it, or another thread made it.
  bool Foreign() const;
  // Raises kErrSessionReplaced, with `source`, when Foreign.
  void Check(std::string_view source) const;

  bool operator==(const SessionMark&) const = default;

 private:
  explicit SessionMark(uint64_t value) : value_(value) {}
  // The thread's tag in the high half (a thread of the process, numbered at its first connect),
  // its count of connects in the low half; 0 for none.
  uint64_t value_ = 0;
};

}  // namespace brindlet

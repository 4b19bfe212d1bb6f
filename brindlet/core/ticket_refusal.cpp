#include "brindlet/core/ticket_refusal.h"

#include <string>

#include "brindlet/core/thread_state.h"

namespace brindlet {

std::optional<AutomationError> TicketRefusalTold(const AutomationError& refusal, const ThreadState& ts) {
  if (refusal.Number() != kProcessorInvalidTicket) return std::nullopt;
  // A ticket still held was ended with a release of the thread's connection; an empty one by
  // CloseConnection or a connect that failed. A thread that never began a session is one whose
  // objects were all made elsewhere, or that never connected.
  const char* happened = !ts.gTicket.empty() || ts.sessionBegun
                             ? "the session of this thread was closed: connect again"
                             : "this thread holds no session: the object belongs to another thread, and an "
                               "object works only on the thread that made it; or this thread has not connected";
  return AutomationError(refusal.Number(), refusal.Source(), refusal.Description() + " (" + happened + ")");
}

}  // namespace brindlet

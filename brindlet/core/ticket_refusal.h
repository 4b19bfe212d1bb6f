#pragma once
// The package's request processor refuses a ticket it does not hold in its own words alone,
// which name no cause. The library knows what became of the thread's session and adds it.

#include <cstdint>
#include <optional>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

struct ThreadState;

// The processor's number for a ticket it does not hold.
inline constexpr int32_t kProcessorInvalidTicket = static_cast<int32_t>(0x80040401u);

// The processor's refusal of the thread's ticket, with the same number, source and words and
// after them what happened: the thread's session was closed, or the thread never held one (the
// object calling belongs to another thread). Nothing for any other error.
std::optional<AutomationError> TicketRefusalTold(const AutomationError& refusal, const ThreadState& ts);

// Runs a call that hands the processor the thread's ticket; a refusal of the ticket is raised
// told as above, any other error as it came.
template <class Call>
decltype(auto) TellingTicketRefusal(const ThreadState& ts, Call&& call) {
  try {
    return call();
  } catch (const AutomationError& e) {
    if (auto told = TicketRefusalTold(e, ts)) throw *told;
    throw;
  }
}

}  // namespace brindlet

#pragma once
// Late-bound event handling. A class publishes its event interface as EventMemberInfo rows
// made by EventMember from its early-bound Event members; a late-bound caller hands any
// automation object to ConnectSink, whose Invoke then receives every event of that interface
// by dispatch id, as a method call with the event's arguments, until the returned token
// disconnects (when dropped, as every connection token does).

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/event.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

// Connects `sink` to every event of `source`'s event interface. An event the sink has no
// method for is passed over, as a source passes over a sink that does not answer it.
// A source without an event interface raises 459 ("Object or class does not support the set
// of events"); no sink, 91.
[[nodiscard]] Connection ConnectSink(AutomationObject& source, Ref<AutomationObject> sink);

namespace event_args {

template <class T>
Variant ToVariant(const T& value) {
  if constexpr (std::is_enum_v<T>)
    return Variant(static_cast<int32_t>(value));
  else
    return Variant(value);
}

// Writes a sink's answer back into a by-reference argument; arguments by value stay as the
// raiser gave them.
template <class A>
void WriteBack(A&& arg, const Variant& answer) {
  using T = std::remove_cvref_t<A>;
  if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) {
    if constexpr (std::is_enum_v<T>)
      arg = static_cast<T>(answer.ToInt32());
    else if constexpr (std::is_same_v<T, std::string>)
      arg = answer.ToString();
    else if constexpr (std::is_same_v<T, bool>)
      arg = answer.ToBool();
    else if constexpr (std::is_same_v<T, int32_t>)
      arg = answer.ToInt32();
  }
}

}  // namespace event_args

// The row of one event: `event` is the early-bound event member of Source whose raises the
// row hands on; `params` name its arguments in order (by reference unless made ByVal).
template <class Source, class... Args>
EventMemberInfo EventMember(std::string name, std::vector<ParamInfo> params, Event<Args...> Source::*event,
                            DispId id = kDispIdUnassigned) {
  auto connect = [event](AutomationObject& source, EventDelivery deliver) {
    Source& s = dynamic_cast<Source&>(source);
    return (s.*event).Connect([deliver = std::move(deliver)](Args... raised) {
      std::vector<Variant> args{event_args::ToVariant(raised)...};
      deliver(args);
      [[maybe_unused]] size_t i = 0;
      (event_args::WriteBack<Args>(std::forward<Args>(raised), args[i++]), ...);
    });
  };
  return EventMemberInfo{std::move(name), std::move(params), std::move(connect), id};
}

}  // namespace brindlet

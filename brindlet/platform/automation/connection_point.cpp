/*
 * Bridges a source's early-bound events to a late-bound sink: each event row is connected with a
 * handler that invokes the sink's method of the same dispatch id, and all these connections live
 * in one shared list that the returned token clears.
 */
#include "brindlet/platform/automation/connection_point.h"

#include <memory>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

Connection ConnectSink(AutomationObject& source, Ref<AutomationObject> sink) {
  if (!sink) RaiseRuntimeError(rtObjectNotSet);
  const ClassInfo& info = source.GetClassInfo();
  if (info.events.empty())
    throw AutomationError(459, "Brindlet",
                          "Object or class does not support the set of events (" + Subject("class", info.name) + ")");
  // The source holds the sink while connected, as a connection point holds its advised sink.
  auto links = std::make_shared<std::vector<Connection>>();
  for (const EventMemberInfo& event : info.events) {
    const DispId id = event.dispId;
    links->push_back(event.connect(source, [sink, id](std::vector<Variant>& args) {
      // The sink's class is asked on every raise; args goes by reference so the sink's answers
      // reach WriteBack.
      if (sink->GetClassInfo().Find(id, InvokeKind::Method)) InvokeByRef(*sink, id, InvokeKind::Method, args);
    }));
  }
  return Connection([links] { links->clear(); });
}

}  // namespace brindlet

/*
 * Publishes qcEventSink to late-bound callers. A static class table names the Raise method, the
 * write-only Disabled property and the qoEvent event with its two required arguments, and a
 * namespace-scope registrar adds the table to the library's registry as the program loads. The
 * Raise entry copies its two Variants into local variables, passes those by reference and copies
 * them back afterwards.
 */
#include "brindlet/core/qc_event_sink.h"

#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/connection_point.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

Variant qcEventSink::Raise(qoEnumEventTypes& EventId, std::string& EventParam) {
  // When disabled, the caller's arguments come back as they went in, because no handler sees them.
  if (!disabled_) qoEvent.Raise(EventId, EventParam);
  return Variant();
}

namespace {

const ClassInfo& QcEventSinkClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "qcEventSink",
      kQcEventSinkClsid,
      kQcEventSinkIid,
      kQcEventSinkEventIid,
      false,
      {
          MethodMember("Raise",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         // The event id travels as its int32 value: it is read here and written
                         // back after Raise.
                         auto id = static_cast<qoEnumEventTypes>(a[0].ToInt32());
                         std::string param = a[1].ToString();
                         Variant result = As<qcEventSink>(o).Raise(id, param);
                         // Hand back what the handlers wrote into the by-reference arguments.
                         a[0] = static_cast<int32_t>(id);
                         a[1] = param;
                         return result;
                       },
                       {Required("EventId"), Required("EventParam")}),
          PutMember("Disabled", [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
            As<qcEventSink>(o).Disabled(a[0].ToBool());
            return Variant();
          }),
      },
      nullptr,
      {},
      {EventMember("qoEvent", {Required("EventId"), Required("EventParam")}, &qcEventSink::qoEvent)}});
  return info;
}

// The table is built here, during static initialisation.
const LibraryClassRegistrar registrar(&QcEventSinkClassInfo());

}  // namespace

const ClassInfo& qcEventSink::GetClassInfo() const { return QcEventSinkClassInfo(); }

}  // namespace brindlet

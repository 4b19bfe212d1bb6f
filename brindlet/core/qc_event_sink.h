#pragma once
// The relay between a transaction and its lines. A line calls Raise; the transaction
// handles qoEvent. Both arguments travel by reference, so a handler can answer the line
// (e.g. empty EventParam to refuse a tax item). Delivery is synchronous.

#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/event.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

inline constexpr const char* kQcEventSinkClsid = "{D4E071D0-A7E4-404B-92EF-8B17FA623884}";
inline constexpr const char* kQcEventSinkIid = "{0DCA4BCA-C568-47C0-B4C8-32447096AB65}";
inline constexpr const char* kQcEventSinkEventIid = "{C23E3300-5066-4222-B88D-81D2DB31FD00}";

class qcEventSink : public AutomationObject {
 public:
  // Fires qoEvent with the caller's own variables unless disabled; always returns empty.
  Variant Raise(qoEnumEventTypes& EventId, std::string& EventParam);
  // While true, Raise does nothing. There is no getter.
  void Disabled(bool value) { disabled_ = value; }

  Event<qoEnumEventTypes&, std::string&> qoEvent;

  const ClassInfo& GetClassInfo() const override;

 private:
  bool disabled_ = false;
};

}  // namespace brindlet

#pragma once
// A stand-in for the transaction that owns line lists: it holds the event relay it hands
// to its lists, records every event the lines raise, and answers the sales tax query by
// emptying the item name when told that its header tax item already holds that tax.

#include <string>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/platform/automation/event.h"
#include "tests/support/record_test_access.h"

namespace brindlet::testing {

class OwnerStandIn {
 public:
  OwnerStandIn() : relay(std::make_shared<qcEventSink>()) {
    connection_ = relay->qoEvent.Connect([this](qoEnumEventTypes& id, std::string& param) {
      events.emplace_back(id, param);
      if (id == qoEventItemTaxCodeQuery && param == taxAlreadyHeld) param.clear();
    });
  }
  OwnerStandIn(const OwnerStandIn&) = delete;
  OwnerStandIn& operator=(const OwnerStandIn&) = delete;

  // Wires a line list as an owner does when it is created.
  template <class List>
  void Own(List& list, qoEnumListObjectType type) {
    RecordTestAccess::ParentTxnType(list, type);
    RecordTestAccess::EventSink(list, relay);
  }

  int AmountChanges() const {
    int n = 0;
    for (const auto& e : events)
      if (e.first == qoEventAmountChange) ++n;
    return n;
  }

  Ref<qcEventSink> relay;
  std::vector<std::pair<qoEnumEventTypes, std::string>> events;
  std::string taxAlreadyHeld;  // the item name the header tax item is said to contain

 private:
  Connection connection_;
};

}  // namespace brindlet::testing

/*
 * Tests qcEventSink, whose Raise passes an event id and a string to every handler connected to its
 * qoEvent signal. Both are passed by reference, so a handler answers by rewriting the caller's own
 * variables. Raise returns an empty Variant in every case shown. Disabled(true) stops all dispatch
 * until Disabled(false) is set, and disconnecting a Connection removes only that handler.
 */
#include "brindlet/core/qc_event_sink.h"

#include <gtest/gtest.h>

#include <vector>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {
namespace {

TEST(QcEventSinkTest, RaiseWithoutHandlersReturnsEmptyAndChangesNothing) {
  qcEventSink sink;
  qoEnumEventTypes id = qoEventAmountChange;
  std::string param = "";
  // With no handler connected, Raise leaves both arguments as they were.
  EXPECT_TRUE(sink.Raise(id, param).IsEmpty());
  EXPECT_EQ(id, qoEventAmountChange);
  EXPECT_EQ(param, "");
}

TEST(QcEventSinkTest, HandlersAnswerThroughTheRaisersOwnVariables) {
  qcEventSink sink;
  std::vector<std::string> seen;
  Connection c = sink.qoEvent.Connect([&](qoEnumEventTypes& id, std::string& param) {
    seen.push_back(param);
    if (id == qoEventItemTaxCodeQuery && param == "State Tax") param.clear();
  });
  qoEnumEventTypes id = qoEventItemTaxCodeQuery;
  std::string param = "State Tax";
  EXPECT_TRUE(sink.Raise(id, param).IsEmpty());
  EXPECT_EQ(param, "");  // refused
  param = "County Tax";
  // The handler clears only "State Tax", so this value comes back unchanged, although the handler
  // still saw it.
  sink.Raise(id, param);
  EXPECT_EQ(param, "County Tax");
  EXPECT_EQ(seen, (std::vector<std::string>{"State Tax", "County Tax"}));
}

TEST(QcEventSinkTest, DisabledSilencesRaiseUntilEnabledAgain) {
  qcEventSink sink;
  int fired = 0;
  Connection c = sink.qoEvent.Connect([&](qoEnumEventTypes&, std::string&) { ++fired; });
  qoEnumEventTypes id = qoEventAmountChange;
  std::string param;
  sink.Disabled(true);
  EXPECT_TRUE(sink.Raise(id, param).IsEmpty());
  sink.Raise(id, param);
  EXPECT_EQ(fired, 0);
  sink.Disabled(false);
  sink.Raise(id, param);
  EXPECT_EQ(fired, 1);
  // After Disconnect, the sink stays enabled but has no handler left.
  c.Disconnect();
  sink.Raise(id, param);
  EXPECT_EQ(fired, 1);
}

TEST(QcEventSinkTest, LateBoundRaiseReturnsWhatHandlersWrote) {
  auto sink = std::make_shared<qcEventSink>();
  Connection c = sink->qoEvent.Connect([](qoEnumEventTypes& id, std::string& param) {
    if (id == qoEventWarning) param = "answered";
  });
  std::vector<Variant> args{Variant(int32_t{qoEventWarning}), Variant("1")};
  // InvokeByRef copies the handler's write back into args[1]; a plain Invoke would not.
  EXPECT_TRUE(InvokeByRef(*sink, "Raise", InvokeKind::Method, args).IsEmpty());
  EXPECT_EQ(args[1].ToString(), "answered");
  Invoke(*sink, "Disabled", InvokeKind::Put, {Variant(true)});
  args[1] = Variant("1");
  // While the sink is disabled, args[1] keeps the value the caller gave it.
  InvokeByRef(*sink, "Raise", InvokeKind::Method, args);
  EXPECT_EQ(args[1].ToString(), "1");
  // There is no getter for Disabled.
  EXPECT_THROW(Invoke(*sink, "Disabled", InvokeKind::Get), AutomationError);
  // Not creatable through the registry, so a sink comes from construction only.
  EXPECT_FALSE(sink->GetClassInfo().creatable);
  EXPECT_EQ(sink->GetClassInfo().eventIid, "{C23E3300-5066-4222-B88D-81D2DB31FD00}");
}

}  // namespace
}  // namespace brindlet

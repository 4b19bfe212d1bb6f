// Late-bound event handling: the event interfaces a class publishes, and sinks that receive
// an object's events through their own Invoke by dispatch id, as a script's handler object
// would, connected and disconnected through one connection token.
#include "brindlet/platform/automation/connection_point.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::ErrorOf;
using testing::OnFreshThread;

// A handler object as a script host makes one: methods at the event ids 1 and 2, each
// recording its call; the first may answer its second argument.
class RecordingSink : public AutomationObject {
 public:
  // One recorded event: the dispatch id it arrived on and a copy of its arguments.
  struct Call {
    DispId id;
    std::vector<Variant> args;
  };
  std::vector<Call> calls;
  std::optional<std::string> answer;  // written into the second argument of event 1

  // The class table is built once, in a static that is initialised the first time it is asked for,
  // and shared by every RecordingSink.
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      // Makes one method body per event id, each capturing the id it records.
      auto handler = [](DispId id) {
        return [id](AutomationObject& o, std::vector<Variant>& a) {
          auto& self = As<RecordingSink>(o);
          // The arguments are copied before any answer is written, so calls holds what the source
          // sent.
          self.calls.push_back({id, a});
          // Only event 1 writes back, and only when an answer is set; it needs the second argument
          // slot to exist.
          if (id == 1 && self.answer) a[1] = *self.answer;
          return Variant();
        };
      };
      ClassInfo c;
      c.name = "RecordingSink";
      // Dispatch ids 1 and 2 are set explicitly to match the event ids; both parameters are
      // optional, so events with fewer arguments still bind and receive Missing.
      c.members = {MethodMember("OnFirst", handler(1), {Optional("a"), Optional("b")}, 1),
                   MethodMember("OnSecond", handler(2), {Optional("a"), Optional("b")}, 2)};
      // Finish completes the table before it is stored.
      return Finish(std::move(c));
    }();
    return info;
  }
};

TEST(EventInterfaceTest, ClassesPublishTheirEventsWithIdsAndByReferenceArguments) {
  struct Case {
    const char* cls;
    const char* event;
    DispId id;
    std::vector<const char*> params;
  } cases[] = {
      {"Invoice", "Warning", 1, {"Code", "Message"}},
      {"Estimate", "Warning", 1, {"Code", "Message"}},
      {"Bill", "Warning", 1, {"Code", "Message"}},
      {"Check", "Warning", 1, {"Code", "Message"}},
      {"CreditCardCharge", "Warning", 1, {"Code", "Message"}},
      {"CreditCardCredit", "Warning", 1, {"Code", "Message"}},
      {"JournalEntry", "Warning", 1, {"Code", "Message"}},
      {"QBConnection", "ConnectionOpened", 1, {}},
      {"QBConnection", "ConnectionClosed", 2, {}},
      {"qcEventSink", "qoEvent", 1, {"EventId", "EventParam"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.event);
    const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass(std::string("Brindlet.") + c.cls);
    ASSERT_NE(info, nullptr);
    // A class with events must publish an event interface id.
    EXPECT_FALSE(info->eventIid.empty());
    const EventMemberInfo* found = nullptr;
    for (const EventMemberInfo& e : info->events)
      if (e.name == c.event) found = &e;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->dispId, c.id);
    ASSERT_EQ(found->params.size(), c.params.size());
    for (size_t i = 0; i < c.params.size(); ++i) {
      EXPECT_EQ(found->params[i].name, c.params[i]);
      // Every event parameter is by reference, so a sink can write answers back to the source.
      EXPECT_TRUE(found->params[i].byRef);
    }
  }
}

class LateBoundSinkTest : public testing::SalesTest {};

TEST_F(LateBoundSinkTest, AnInvoicesWarningReachesTheSinkUntilTheTokenIsDropped) {
  Connected([&](Company& company) {
    Ref<Invoice> inv = company.Invoices()->Add();
    auto sink = std::make_shared<RecordingSink>();
    sink->answer = "seen";
    std::string heardAfter;
    {
      // The sink stays connected only as long as the token lives, which ends with this block.
      Connection token = ConnectSink(*inv, sink);
      // An early-bound handler connected after the sink sees what the sink wrote back.
      Connection early = inv->Warning.Connect([&](qoEnumWarning&, std::string& m) { heardAfter = m; });
      qoEnumEventTypes id = qoEventWarning;
      std::string param = "1";
      // The event is raised through the invoice's own sink, reached by the test access helper.
      RecordTestAccess::EventSink(*inv)->Raise(id, param);
      ASSERT_EQ(sink->calls.size(), 1u);
      EXPECT_EQ(sink->calls[0].id, 1);
      EXPECT_EQ(sink->calls[0].args[0].ToInt32(), 1);
      // The sink receives the warning's message text, not the raw parameter "1".
      EXPECT_EQ(sink->calls[0].args[1].ToString(), "This item is associated with an expense account");
      EXPECT_EQ(heardAfter, "seen");
    }
    qoEnumEventTypes id = qoEventWarning;
    std::string param = "1";
    // With the token gone, raising the same event again reaches no sink, so the call count stays
    // at one.
    RecordTestAccess::EventSink(*inv)->Raise(id, param);
    EXPECT_EQ(sink->calls.size(), 1u);
  });
}

TEST_F(LateBoundSinkTest, TheConnectionsOpenedAndClosedEventsReachTheSinkInOrder) {
  // Run on a fresh thread so the connection's state does not carry over from other tests.
  OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    auto sink = std::make_shared<RecordingSink>();
    Connection token = ConnectSink(*connection, sink);
    // Connect returns 0 on success; it and CloseConnection must raise the opened and closed
    // events, in that order.
    ASSERT_EQ(connection->Connect("", "Sales", qbOpenModeDontCare), 0);
    connection->CloseConnection();
    ASSERT_EQ(sink->calls.size(), 2u);
    EXPECT_EQ(sink->calls[0].id, 1);
    EXPECT_EQ(sink->calls[1].id, 2);
    EXPECT_TRUE(sink->calls[1].args[0].IsMissing());  // the events carry no arguments
  });
}

TEST(LateBoundSinkWriteBackTest, ARelaysSinkAnswersThroughItsByReferenceArguments) {
  auto relay = std::make_shared<qcEventSink>();
  auto sink = std::make_shared<RecordingSink>();
  // An empty answer still counts as set, so the sink writes the empty text back.
  sink->answer = "";
  Connection token = ConnectSink(*relay, sink);
  // Late-bound raise: the raiser's own variables come back with the sink's answer.
  std::vector<Variant> args{Variant(int32_t{qoEventItemTaxCodeQuery}), Variant("Ohio Sales Tax")};
  // InvokeByRef is used so args receives what the sink wrote into its by-reference arguments.
  InvokeByRef(*relay, "Raise", InvokeKind::Method, args);
  // The raiser's second variable now holds the sink's empty answer.
  EXPECT_EQ(args[1].ToString(), "");
  ASSERT_EQ(sink->calls.size(), 1u);
  EXPECT_EQ(sink->calls[0].args[0].ToInt32(), qoEventItemTaxCodeQuery);
  // The sink recorded the original text, since it copies the arguments before writing back.
  EXPECT_EQ(sink->calls[0].args[1].ToString(), "Ohio Sales Tax");
}

TEST(LateBoundSinkErrorsTest, ASourceWithoutEventsOrNoSinkIsRefused) {
  auto table = std::make_shared<QCEnum>();
  // QCEnum publishes no events, so connecting raises 459, naming the class.
  auto e = ErrorOf([&] { Connection c = ConnectSink(*table, std::make_shared<RecordingSink>()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Number(), 459);
  EXPECT_EQ(e->Description(), "Object or class does not support the set of events (class \"QCEnum\")");
  auto relay = std::make_shared<qcEventSink>();
  // A null sink is refused with rtObjectNotSet.
  e = ErrorOf([&] { Connection c = ConnectSink(*relay, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Number(), rtObjectNotSet);
}

}  // namespace
}  // namespace brindlet

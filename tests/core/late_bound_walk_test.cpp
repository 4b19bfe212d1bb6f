// A program that binds late, as a script host does, built from the installed headers alone: it
// reaches what the README names (the registry, Invoke, ConnectSink, the helpers that write a
// class's members) and walks a collection through its enumerator. The walk and the sink are the
// README's own examples (tests/core/readme_code_test.cpp finds them there).
#include <brindlet/brindlet.h>
#include <brindlet/platform/automation/member_helpers.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "tests/core/session_test_support.h"
#include "tests/support/printed.h"

namespace brindlet {
namespace {

// What the README shows, word for word between the markers: a walk of the customers written
// to standard output.
void WalkTheCustomers() {
  // README walk begins
  Ref<AutomationObject> globals = ClassRegistry::Instance().CreateObject("Brindlet.BrindletGlobals");
  Invoke(*globals, "QBConnect", InvokeKind::Method, {"", "My script", Variant(qbOpenModeDontCare)});
  Ref<AutomationObject> customers = Invoke(*globals, "Customers", InvokeKind::Get).ToObject();
  Invoke(*customers, "GetAll", InvokeKind::Method);
  Ref<AutomationObject> walk = Invoke(*customers, kDispIdNewEnum, InvokeKind::Method).ToObject();
  std::vector<Variant> next{Variant()};  // Next hands each member back through its argument
  while (InvokeByRef(*walk, "Next", InvokeKind::Method, next).ToBool())
    std::cout << Invoke(*next[0].ToObject(), "FullName", InvokeKind::Get).ToString() << "\n";
  // README walk ends
}

// README sink begins
// A handler as a script's object is one: a method at each event's dispatch id (the source's
// published event interface: ConnectionOpened 1, ConnectionClosed 2).
class ConnectionSink : public AutomationObject {
 public:
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = Finish(ClassInfo{
        .name = "ConnectionSink",
        .members = {MethodMember("ConnectionOpened", [](AutomationObject&, std::vector<Variant>&) {
                      std::cout << "connection opened\n";
                      return Variant();
                    }, {}, 1),
                    MethodMember("ConnectionClosed", [](AutomationObject&, std::vector<Variant>&) {
                      std::cout << "connection closed\n";
                      return Variant();
                    }, {}, 2)}});
    return info;
  }
};
// README sink ends

class LateBoundWalkTest : public testing::SimulatorTest {};

using testing::Printed;

TEST_F(LateBoundWalkTest, TheReadmesWalkListsTheCustomersAndItsSinkHearsTheConnection) {
  testing::OnFreshThread([] {
    ASSERT_EQ(DllRegisterServer(), S_OK_);
    Ref<AutomationObject> connection =
        Invoke(*ClassRegistry::Instance().CreateObject("Brindlet.BrindletGlobals"), "QBConnection", InvokeKind::Get)
            .ToObject();
    Connection token = ConnectSink(*connection, std::make_shared<ConnectionSink>());

    const std::string names = Printed(WalkTheCustomers);
    // The sink heard the connect first; then the sample company's customers and jobs, one full
    // name a line, parents before their jobs.
    ASSERT_TRUE(names.starts_with("connection opened\n")) << names;
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 10);
    EXPECT_LT(names.find("Bellweather Properties\n"), names.find("Bellweather Properties:Lakeside Duplex\n"));

    EXPECT_EQ(Printed([&] { Invoke(*connection, "CloseConnection", InvokeKind::Method); }), "connection closed\n");
    DllUnregisterServer();
  });
}

// What the README says of the events: none fires on an add, a commit or a delete, of a list record
// or a transaction; the connection's fire on a connect and a close.
TEST_F(LateBoundWalkTest, NoEventFiresOnAnAddACommitOrADelete) {
  testing::OnFreshThread([] {
    auto globals = BrindletGlobals::Instance();
    Connection token = ConnectSink(*globals->QBConnection(), std::make_shared<ConnectionSink>());
    EXPECT_EQ(Printed([&] { globals->QBConnect("", "Events", qbOpenModeDontCare); }), "connection opened\n");
    const std::string quiet = Printed([&] {
      Ref<Customers> customers = globals->Customers();
      customers->Add({.Name = "Quiet Events"});
      customers->Commit();
      customers->Delete(customers->Item(Variant("Quiet Events"))->ListID());
      Ref<Invoice> invoice = globals->Invoices()->Add({.Customer = "Carver, Jonah"});
      Connection heard = ConnectSink(*invoice, std::make_shared<ConnectionSink>());
      invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = Currency::FromRaw(Currency::kScale)});
      globals->Invoices()->Commit();
      globals->Invoices()->Delete(invoice->TxnID());
    });
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(Printed([&] { globals->QBConnection()->CloseConnection(); }), "connection closed\n");
  });
}

// A sink of a transaction's Warning (dispatch id 1), counting what it hears.
class WarningSink : public AutomationObject {
 public:
  int heard = 0;
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = Finish(ClassInfo{
        .name = "WarningSink",
        .members = {MethodMember("Warning", [](AutomationObject& o, std::vector<Variant>&) {
          ++dynamic_cast<WarningSink&>(o).heard;
          return Variant();
        }, {Required("Code"), Required("Message")}, 1)}});
    return info;
  }
};

// The sales transactions warn of a line given an item whose account is an expense account.
TEST_F(LateBoundWalkTest, ASalesLineGivenAnItemBookedToAnExpenseAccountWarnsItsTransaction) {
  testing::OnFreshThread([] {
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "Warnings", qbOpenModeDontCare);
    globals->Items()->AddServiceWithSalesOrPurchase({.Name = "Permit Fee", .Account = "Job Expenses:Equipment Rental"});
    const std::pair<const char*, std::function<Ref<AutomationObject>()>> kinds[] = {
        {"Invoice", [&] { return Ref<AutomationObject>(globals->Invoices()->Add()); }},
        {"Estimate", [&] { return Ref<AutomationObject>(globals->Estimates()->Add()); }},
        {"SalesReceipt", [&] { return Ref<AutomationObject>(globals->SalesReceipts()->Add()); }},
        {"CreditMemo", [&] { return Ref<AutomationObject>(globals->CreditMemos()->Add()); }},
    };
    for (const auto& [kind, add] : kinds) {
      SCOPED_TRACE(kind);
      Ref<AutomationObject> txn = add();
      auto sink = std::make_shared<WarningSink>();
      Connection token = ConnectSink(*txn, sink);
      Ref<AutomationObject> lines = Invoke(*txn, "ItemLines", InvokeKind::Get).ToObject();
      Ref<AutomationObject> line = Invoke(*lines, "Add", InvokeKind::Method).ToObject();
      Invoke(*line, "Item", InvokeKind::Put, {Variant("Permit Fee")});
      EXPECT_EQ(sink->heard, 1);
    }
  });
}

}  // namespace
}  // namespace brindlet

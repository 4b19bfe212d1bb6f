// Objects a caller keeps past the end of main or of its thread, in statics and thread_locals of
// its own, are released after the library's thread state has gone; and exit() called on one
// thread tears the statics down under every other. Each case runs in a child process that
// really exits; under the sanitizers a use of freed memory there makes its exit code non-zero.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "brindlet/brindlet.h"
#include "simulator/simulator.h"

namespace brindlet {
namespace {

// What a caller's program keeps: the session, the company, a collection and one of its records.
struct Held {
  Ref<QBConnection> connection;
  Ref<Company> company;
  Ref<Customers> customers;
  Ref<Customer> customer;
  Ref<Invoices> invoices;
};

// Made at program start, so destroyed at exit after the thread state of main.
Held gHeld;

// Connects the calling thread through its own connection object and fills `held`. The exit code
// says which step failed, since the child cannot report a test failure itself.
void ConnectAndHold(Held& held) {
  Ref<BrindletGlobals> globals = BrindletGlobals::Instance();
  held.connection = globals->QBConnection();
  if (globals->QBConnect("", "Held past exit", qbOpenModeDontCare) != 0) std::_Exit(2);
  held.company = globals->Company();
  held.customers = globals->Customers();
  if (held.customers->GetAll() < 1) std::_Exit(3);
  held.customer = held.customers->Item(Variant(int32_t{1}));
  held.invoices = globals->Invoices();
}

int EndedSessions() {
  int n = 0;
  for (const auto& call : simulator::Package::Instance().Calls()) n += call.operation == "EndSession";
  return n;
}

void StartPackage() {
  simulator::Install();
  simulator::Package::Instance().Reset();
}

// Each child is a fresh run of the program, so the order of its statics is that of a caller's.
class HeldPastExitDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(HeldPastExitDeathTest, ObjectsInStaticsOfTheCallerAreReleasedSafelyAtExit) {
  EXPECT_EXIT(
      {
        StartPackage();
        ConnectAndHold(gHeld);
        static Held local;  // a function-local static of the caller's
        local = gHeld;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(HeldPastExitDeathTest, ObjectsInAThreadLocalOfTheCallerAreReleasedSafelyAtTheThreadsEnd) {
  EXPECT_EXIT(
      {
        StartPackage();
        std::thread([] {
          thread_local Held held;  // made before the thread's state, so released after it
          ConnectAndHold(held);
        }).join();
        // The thread's state ended the session the held connection still stood for.
        std::exit(EndedSessions() == 1 ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

// exit() called on one thread tears the statics down under every other thread: one that is
// still working with the library must find its tables there.
TEST_F(HeldPastExitDeathTest, AThreadStillWorkingWhileAnotherCallsExitFindsTheTablesThere) {
  // Named after this process, the child's parent, which removes the file when the child is gone.
  auto savedFile = [](pid_t test) { return ::testing::TempDir() + "held_past_exit_" + std::to_string(test) + ".xml"; };
  EXPECT_EXIT(
      {
        StartPackage();
        std::atomic<int> rounds{0};
        std::thread([&] {
          Held held;
          ConnectAndHold(held);
          const std::string saved = savedFile(::getppid());
          for (;;) {
            Invoke(*held.customer, "FullName", InvokeKind::Get);
            held.customer->Validate();
            held.customers->SaveToXml(saved);
            held.customers->GetAll();
            held.invoices->GetAll();
            ++rounds;
          }
        }).detach();
        while (rounds < 3) std::this_thread::yield();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::remove(savedFile(::getpid()).c_str());
}

}  // namespace
}  // namespace brindlet

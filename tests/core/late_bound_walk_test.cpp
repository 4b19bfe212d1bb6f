// A program that binds late, as a script host does, built from the umbrella header alone: it
// reaches what the README names (the registry, Invoke, ConnectSink) and walks a collection
// through its enumerator. The walk is the README's own example, kept true by the check below.
#include <brindlet/brindlet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/session_test_support.h"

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

// A handler object as a script host makes one: a method at each event's dispatch id.
class CountingSink : public AutomationObject {
 public:
  int opened = 0;
  int closed = 0;
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = [] {
      ClassInfo c;
      c.name = "CountingSink";
      auto count = [](int CountingSink::*counter) {
        return [counter](AutomationObject& o, std::vector<Variant>&) {
          ++(dynamic_cast<CountingSink&>(o).*counter);
          return Variant();
        };
      };
      c.members = {MemberInfo{"ConnectionOpened", InvokeKind::Method, {}, count(&CountingSink::opened), 1},
                   MemberInfo{"ConnectionClosed", InvokeKind::Method, {}, count(&CountingSink::closed), 2}};
      return c;
    }();
    return info;
  }
};

class LateBoundWalkTest : public testing::SimulatorTest {};

TEST_F(LateBoundWalkTest, TheReadmesWalkListsTheCustomersAndASinkHearsTheConnection) {
  testing::OnFreshThread([] {
    ASSERT_EQ(DllRegisterServer(), S_OK_);
    auto sink = std::make_shared<CountingSink>();
    Ref<AutomationObject> connection =
        Invoke(*ClassRegistry::Instance().CreateObject("Brindlet.BrindletGlobals"), "QBConnection", InvokeKind::Get)
            .ToObject();
    Connection token = ConnectSink(*connection, sink);

    std::ostringstream out;
    {
      // Standard output comes back however the walk ends.
      struct Captured {
        std::streambuf* standard;
        ~Captured() { std::cout.rdbuf(standard); }
      } captured{std::cout.rdbuf(out.rdbuf())};
      WalkTheCustomers();
    }
    EXPECT_EQ(sink->opened, 1);
    // The sample company's customers and jobs, one full name a line, parents before their jobs.
    const std::string names = out.str();
    EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), 9);
    EXPECT_LT(names.find("Bellweather Properties\n"), names.find("Bellweather Properties:Lakeside Duplex\n"));

    Invoke(*connection, "CloseConnection", InvokeKind::Method);
    EXPECT_EQ(sink->closed, 1);
    DllUnregisterServer();
  });
}

std::string Trimmed(const std::string& line) { return line.substr(std::min(line.find_first_not_of(' '), line.size())); }
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The first code block the README shows after the line that names this file, lines trimmed.
std::vector<std::string> ReadmeBlock() {
  std::ifstream in(std::string(BRINDLET_FIXTURES_DIR) + "/../../README.md");
  enum { kBefore, kNamed, kInside } at = kBefore;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    const std::string text = Trimmed(line);
    if (at == kBefore && text.find("late_bound_walk_test.cpp") != std::string::npos) {
      at = kNamed;
    } else if (at == kNamed && StartsWith(text, "```")) {
      at = kInside;
    } else if (at == kInside) {
      if (StartsWith(text, "```")) break;
      lines.push_back(text);
    }
  }
  return lines;
}

// The lines between the markers of WalkTheCustomers, trimmed.
std::vector<std::string> CompiledWalk() {
  std::ifstream in(std::string(BRINDLET_FIXTURES_DIR) + "/../core/late_bound_walk_test.cpp");
  std::vector<std::string> lines;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    const std::string text = Trimmed(line);
    if (text == "// README walk ends") break;
    if (inside) lines.push_back(text);
    if (text == "// README walk begins") inside = true;
  }
  return lines;
}

TEST(LateBoundWalkReadmeTest, TheReadmeShowsTheWalkThatIsCompiledHere) {
  const std::vector<std::string> compiled = CompiledWalk();
  ASSERT_FALSE(compiled.empty());
  EXPECT_EQ(ReadmeBlock(), compiled);
}

}  // namespace
}  // namespace brindlet

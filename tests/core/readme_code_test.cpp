// The README's code is code that is compiled: every C++ block it shows is an example program
// whole, or the lines between "// README <what> begins" and "// README <what> ends" of a
// source the build compiles with the examples' flags (every warning an error), so that what a
// reader copies compiles in a program of their own. The build names those sources
// (BRINDLET_README_SOURCES, CMakeLists.txt); this file is one of them, and holds the
// README's processor of a program's own.
#include <brindlet/brindlet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/simulator.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

// ---- the README's processor --------------------------------------------------------------

// README processor class begins
// A request processor of a program's own: the six operations carry the library's calls to the
// package, and, as every automation object does, it publishes its type information (the library
// reaches a processor early-bound only, so a table naming the class will do).
class MyProcessor : public RequestProcessor {
 public:
  void OpenConnection(const std::string& appID, const std::string& appName) override {
    package_.OpenConnection(appID, appName);
  }
  void CloseConnection() override { package_.CloseConnection(); }
  std::string BeginSession(const std::string& companyPath, int openMode) override {
    return package_.BeginSession(companyPath, openMode);  // the session's ticket
  }
  void EndSession(const std::string& ticket) override { package_.EndSession(ticket); }
  std::string ProcessRequest(const std::string& ticket, const std::string& request) override {
    return package_.ProcessRequest(ticket, request);  // a qbXML request message; its response
  }
  std::string GetCurrentCompanyFileName(const std::string& ticket) override {
    return package_.GetCurrentCompanyFileName(ticket);
  }
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info{.name = "MyProcessor"};
    return info;
  }

 private:
  simulator::SimulatedProcessor package_;  // here the stand-in; whatever reaches your package
};
// README processor class ends

class ReadmeProcessorTest : public testing::SimulatorTest {
 protected:
  void TearDown() override {
    simulator::Install();
    SimulatorTest::TearDown();
  }
};

TEST_F(ReadmeProcessorTest, AProcessorOfTheProgramsOwnRegisteredUnderTheClassIdCarriesTheSession) {
  testing::OnFreshThread([] {
    // README processor begins
    ClassRegistry::Instance().RegisterClass(kRequestProcessorClsid, "QBXMLRP.RequestProcessor",
                                            [] { return std::make_shared<MyProcessor>(); });
    // README processor ends
    // Only the program's processor is registered now: whatever the session does goes through it.
    ASSERT_TRUE(std::dynamic_pointer_cast<MyProcessor>(ClassRegistry::Instance().CreateObject(kRequestProcessorClsid)));
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "My application", qbOpenModeDontCare);
    EXPECT_EQ(globals->Customers()->GetAll(), 9);
    EXPECT_EQ(globals->QBConnection()->CompanyPath(), Package().OpenCompanyFile());
    globals->QBConnection()->CloseConnection();
    // Each of the six operations reached the package.
    const std::vector<std::string> operations = Operations();
    EXPECT_EQ(std::set<std::string>(operations.begin(), operations.end()),
              (std::set<std::string>{"OpenConnection", "BeginSession", "ProcessRequest", "GetCurrentCompanyFileName",
                                     "EndSession", "CloseConnection"}));
  });
}

// ---- the check ---------------------------------------------------------------------------

const std::string kRoot = std::string(BRINDLET_FIXTURES_DIR) + "/../../";

std::vector<std::string> LinesOf(const std::string& file) {
  std::ifstream in(kRoot + file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
  return lines;
}

size_t Indent(const std::string& line) { return std::min(line.find_first_not_of(' '), line.size()); }

// The lines without the indentation they all share, as a reader sees them in a block.
std::vector<std::string> Dedented(std::vector<std::string> lines) {
  size_t common = std::string::npos;
  for (const std::string& l : lines)
    if (!l.empty()) common = std::min(common, Indent(l));
  for (std::string& l : lines) l = l.empty() ? l : l.substr(common);
  return lines;
}

std::string Trimmed(const std::string& line) { return line.substr(Indent(line)); }

struct Piece {
  std::string where;  // "examples/quick_start.cpp", "tests/core/late_bound_walk_test.cpp (walk)"
  bool region;        // a marked region, rather than the whole program
  std::vector<std::string> lines;
};

// What a source offers the README: the program after its opening comment (the markers left
// out), and each marked region.
std::vector<Piece> PiecesOf(const std::string& file) {
  Piece whole{file, false, {}};
  std::vector<Piece> regions;
  std::string open;  // the region being read
  bool opening = true;
  for (const std::string& line : LinesOf(file)) {
    const std::string text = Trimmed(line);
    if (opening && text.starts_with("//")) continue;
    opening = false;
    if (text.starts_with("// README ") && text.ends_with(" begins")) {
      EXPECT_EQ(open, "") << file << ": a region begins inside another";
      open = text.substr(10, text.size() - 17);
      regions.push_back({file + " (" + open + ")", true, {}});
    } else if (text.starts_with("// README ") && text.ends_with(" ends")) {
      EXPECT_EQ(text.substr(10, text.size() - 15), open) << file << ": \"" << text << "\" ends no region";
      open.clear();
    } else {
      whole.lines.push_back(line);
      if (!open.empty()) regions.back().lines.push_back(line);
    }
  }
  EXPECT_EQ(open, "") << file << ": the region never ends";
  for (Piece& r : regions) r.lines = Dedented(r.lines);
  regions.push_back(std::move(whole));
  return regions;
}

struct Block {
  size_t line;  // of the README, from 1: the opening fence
  std::string language;
  std::vector<std::string> lines;
};

std::vector<Block> FencedBlocks(const std::vector<std::string>& readme) {
  std::vector<Block> blocks;
  Block* open = nullptr;
  for (size_t i = 0; i < readme.size(); ++i) {
    const std::string text = Trimmed(readme[i]);
    if (!text.starts_with("```")) {
      if (open) open->lines.push_back(readme[i]);
    } else if (open) {
      open->lines = Dedented(open->lines);
      open = nullptr;
    } else {
      blocks.push_back({i + 1, text.substr(3), {}});
      open = &blocks.back();
    }
  }
  EXPECT_FALSE(open) << "README.md: the block at line " << (open ? open->line : 0) << " never closes";
  return blocks;
}

std::vector<std::string> ReadmeSources() {
  std::istringstream words(BRINDLET_README_SOURCES);
  std::vector<std::string> files;
  for (std::string file; words >> file;) files.push_back(file);
  return files;
}

TEST(ReadmeCodeTest, EveryCodeBlockIsTheTextOfCompiledCode) {
  std::vector<Piece> pieces;
  for (const std::string& file : ReadmeSources())
    for (Piece& p : PiecesOf(file)) pieces.push_back(std::move(p));
  std::vector<bool> shown(pieces.size(), false);
  for (const Block& block : FencedBlocks(LinesOf("README.md"))) {
    const std::string at = "README.md:" + std::to_string(block.line);
    if (block.language != "cpp") {
      // Commands and other text are indented blocks; a fence is for C++, said as such.
      ADD_FAILURE() << at << ": a fenced block of \"" << block.language << "\"; the README fences C++ only (```cpp)";
      continue;
    }
    bool found = false;
    for (size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].lines == block.lines) shown[i] = found = true;
    EXPECT_TRUE(found) << at << ": the block beginning \"" << (block.lines.empty() ? "" : block.lines[0])
                       << "\" is neither an example program nor a marked region of a source the build compiles "
                          "with the examples' flags; mark the compiled code it shows (\"// README <what> begins\" "
                          "and \"ends\") in one of: "
                       << BRINDLET_README_SOURCES;
  }
  // A region marked for the README that it no longer shows is a claim in the code that is not true.
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].region) continue;
    EXPECT_TRUE(shown[i]) << pieces[i].where << " is marked for the README, which does not show it";
  }
}

}  // namespace
}  // namespace brindlet

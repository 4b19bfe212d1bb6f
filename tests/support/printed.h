#pragma once
// What a piece of a program writes to standard output, for tests of the README's programs,
// which print as a reader's own would.

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace brindlet::testing {

// Standard output of f, which comes back however f ends.
inline std::string Printed(const std::function<void()>& f) {
  std::ostringstream out;
  struct Captured {
    std::streambuf* standard;
    ~Captured() { std::cout.rdbuf(standard); }
  } captured{std::cout.rdbuf(out.rdbuf())};
  f();
  return out.str();
}

}  // namespace brindlet::testing

// Brindlet demo: what the library offers so far.
#include <iostream>

#include "brindlet/brindlet.h"

int main() {
  std::cout << "Brindlet " << brindlet::kVersion << "\n";
  return 0;
}

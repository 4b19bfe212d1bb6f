// Testing a program of one's own against the stand-in accounting package, as installed
// (brindlet::simulator): install its request processor, connect to the company it has open
// (its sample company) and query it. Exits non-zero when the query finds nobody.
#include <iostream>

#include <brindlet/brindlet.h>
#include <simulator/simulator.h>

using namespace brindlet;

int main() {
  try {
    // README stand-in begins
    simulator::Install();  // before connecting: the stand-in answers, from its sample company
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "Stand-in test", qbOpenModeDontCare);
    // README stand-in ends
    Ref<Customers> customers = globals->Customers();
    const int32_t found = customers->GetAll();
    std::cout << "company file: " << globals->QBConnection()->CompanyPath() << "\n"
              << "customers: " << found << "\n";
    globals->QBConnection()->CloseConnection();
    return found > 0 ? 0 : 1;
  } catch (const AutomationError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}

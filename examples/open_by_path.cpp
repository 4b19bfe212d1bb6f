// Opening a company file by its path rather than the one the package has open (the README's
// second example). QBConnect's first argument is the application's id, not a file: the company
// file is the fourth. The program prints the file the session opened and the company's name.
#include <iostream>

#include <brindlet/brindlet.h>

using namespace brindlet;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: open_by_path <company file>\n";
    return 2;
  }
  try {
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "My application", qbOpenModeDontCare, argv[1]);  // the fourth: the file
    Ref<Company> company = globals->Company();
    std::cout << globals->QBConnection()->CompanyPath() << ": " << (company ? company->Name() : "") << "\n";
    globals->QBConnection()->CloseConnection();
  } catch (const AutomationError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

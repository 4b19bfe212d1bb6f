// A program of one's own against the installed library (the README's example). It reaches the
// accounting package through the request processor registered under the package's class id;
// scripts/demo shows the same calls against the stand-in package.
#include <iostream>

#include <brindlet/brindlet.h>

using namespace brindlet;

int main() {
  try {
    auto globals = BrindletGlobals::Instance();
    globals->QBConnect("", "My application", qbOpenModeDontCare);  // no fourth: the company the package has open
    Ref<Customers> customers = globals->Customers();

    customers->GetActive(QueryArgs{.MaxReturned = 100});  // query the package
    for (const Ref<Customer>& c : *customers)
      std::cout << c->FullName() << "  " << AmountToXml(c->TotalBalance()) << "\n";

    customers->Add({.Name = "Acme Ltd", .Phone = "555-0100"});
    auto job = customers->Add({.Name = "Warehouse", .Parent = "Acme Ltd"});
    globals->QBConnection()->ErrorMode(false);  // record errors instead of raising
    if (customers->Commit() > 0)                // one message, answers matched back
      for (const Ref<qcError>& e : *job->Errors())  // a package refusal names no field
        std::cerr << (e->Field().empty() ? "" : e->Field() + ": ") << e->Description() << "\n";
    customers->SaveToXml("customers.xml");
  } catch (const AutomationError& e) {
    std::cerr << e.what() << "\n";  // source, description and number
    return 1;
  }
  return 0;
}

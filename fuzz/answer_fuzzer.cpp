// The package's answers: whatever the package returns is read by the bulk queries and lookups of
// every list and by a list's commit and the company-wide commit. Only the library's own errors
// may come out; anything else (a crash, another exception, a sanitizer report) is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "brindlet/core/lists.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/vendors.h"
#include "brindlet/platform/automation/automation_error.h"
#include "fuzz/fuzz_support.h"

using namespace brindlet;

namespace {

template <class F>
void Tolerate(F&& f) {
  try {
    f();
  } catch (const AutomationError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Processor().answer.assign(reinterpret_cast<const char*>(data), size);
  Ref<Company> company = fuzz::FreshCompany(size % 2 == 0);

  // Every registered list reads the answer as its query response; two kinds of list as a lookup's.
  Ref<Lists> lists = company->Lists();
  for (int32_t i = 1, n = lists->Count(); i <= n; ++i) {
    Ref<qcList> list = lists->Item(Variant(i));
    Tolerate([&] { list->GetAll(); });
  }
  for (const char* name : {"Terms", "Entity", "Customer"})
    Tolerate([&] { lists->Item(Variant(std::string(name)))->GetByListID("80000001-1"); });

  // A commit of new members and of a changed one, then the company-wide commit.
  auto customers = std::dynamic_pointer_cast<Customers>(company->Collection("Customers"));
  auto vendors = std::dynamic_pointer_cast<Vendors>(company->Collection("Vendors"));
  Tolerate([&] {
    customers->Add({.Name = "Acme"});
    customers->Add({.Name = "Brook"});
    customers->Add({.Name = "Job", .Parent = "Acme"});
  });
  Tolerate([&] { customers->Commit(); });
  Tolerate([&] {
    for (int32_t i = 1; i <= customers->Count(); ++i) {
      auto c = customers->ItemOf<Customer>(Variant(i));
      if (c->ObjectState() == qoObjectStateClean) c->Phone("555");
    }
  });
  Tolerate([&] { vendors->Add({.Name = "Vend"}); });
  Tolerate([&] { company->Commit(); });
  return 0;
}

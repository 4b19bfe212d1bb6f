// Saved collection files: whatever a file holds is loaded by LoadFromXml into lists of several
// shapes. A file that loads is saved and loaded again, and must then give the same file: what
// was read is written so that it reads back unchanged, and as text a strict XML reader takes.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "brindlet/core/debug_log.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/list_collection.h"
#include "brindlet/platform/automation/automation_error.h"
#include "fuzz/fuzz_support.h"

using namespace brindlet;

namespace {

const std::string& Scratch(const char* name) {
  static const std::string dir = [] {
    std::string d = "/tmp/brindlet_fuzz_" + std::to_string(::getpid());
    ::mkdir(d.c_str(), 0700);
    return d;
  }();
  static std::string paths[2];
  std::string& p = paths[name[0] == 'a' ? 0 : 1];
  p = dir + "/" + name;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Ref<Company> company = fuzz::FreshCompany(true);
  const std::string input = Scratch("a.xml"), again = Scratch("b.xml");
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

  for (const char* name : {"Customers", "Terms", "Entities", "Accounts", "ShipMethods", "ToDoList", "Employees"}) {
    auto list = std::dynamic_pointer_cast<ListCollection>(company->Collection(name));
    if (!list) continue;
    try {
      list->LoadFromXml(input);
    } catch (const AutomationError&) {
      continue;
    }
    if (list->Count() == 0) continue;
    std::string first, second;
    try {
      list->SaveToXml(again);
      first = ReadTextFile(again);
      list->LoadFromXml(again);
      list->SaveToXml(again);
      second = ReadTextFile(again);
    } catch (const AutomationError&) {
      // A record that loads but cannot be written back is acceptable only as one of our errors.
      continue;
    }
    if (first != second) fuzz::Finding("a saved file loaded and saved again differs");
    // A file's markup is ASCII: any text of it that XML cannot carry is a value a record took in.
    if (!IsXmlText(first)) fuzz::Finding("a save wrote text that no XML reader takes");
  }
  return 0;
}

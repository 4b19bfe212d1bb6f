#pragma once
// Base of every class of the library that a caller can hold: it publishes its type
// information and is counted among the live objects that keep the library loaded.

#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/type_info.h"

namespace brindlet {

class AutomationObject : public std::enable_shared_from_this<AutomationObject> {
 public:
  AutomationObject();
  AutomationObject(const AutomationObject&);
  AutomationObject& operator=(const AutomationObject&) = default;
  virtual ~AutomationObject();

  virtual const ClassInfo& GetClassInfo() const = 0;

  // Number of library objects alive in the process (for DllCanUnloadNow).
  static long LiveObjects();
};

}  // namespace brindlet

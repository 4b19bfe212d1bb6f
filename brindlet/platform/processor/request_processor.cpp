#include "brindlet/platform/processor/request_processor.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {

Ref<RequestProcessor> CreateRequestProcessor() {
  auto obj = ClassRegistry::Instance().CreateObject(kRequestProcessorClsid);
  auto processor = std::dynamic_pointer_cast<RequestProcessor>(obj);
  if (!processor) throw AutomationError(E_NOINTERFACE_, "Brindlet", "No such interface supported");
  return processor;
}

}  // namespace brindlet

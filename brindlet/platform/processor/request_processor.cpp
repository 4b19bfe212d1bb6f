/*
 * Creates the package's request processor through the class registry, turning a bare "class not
 * registered" failure into one that names the processor's ProgID and class id and says what to
 * install, and refusing an object that is not a RequestProcessor.
 */
#include "brindlet/platform/processor/request_processor.h"

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/class_registry.h"

namespace brindlet {

Ref<RequestProcessor> CreateRequestProcessor() {
  ClassRegistry& registry = ClassRegistry::Instance();
  Ref<AutomationObject> obj;
  try {
    obj = registry.CreateObject(kRequestProcessorClsid);
  } catch (const AutomationError& e) {
    // A class id alone leaves a program run without a package guessing what is missing.
    if (e.Number() != kClassNotRegistered || registry.IsRegistered(kRequestProcessorClsid)) throw;
    // Reached only when the class truly is absent; any other error, or one from a registered
    // class, is rethrown unchanged.
    RaiseRuntimeErrorFor(kClassNotRegistered,
                         Subject("class", kRequestProcessorProgID) + " " + kRequestProcessorClsid +
                             ": a request processor must be registered, or the stand-in package installed, "
                             "before connecting");
  }
  auto processor = std::dynamic_pointer_cast<RequestProcessor>(obj);
  // A registered object of another type gives null here, so the caller never receives an empty
  // processor.
  if (!processor) throw AutomationError(E_NOINTERFACE_, "Brindlet", "No such interface supported");
  return processor;
}

}  // namespace brindlet

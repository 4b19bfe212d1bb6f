/*
 * Holds the QCEnum tables in tables_ under text keys and exposes them as the automation class
 * "Enumerations". Each member lambda in the class info unwraps the Variant arguments and forwards
 * them to the matching C++ method. The class info is built once and registered while static
 * objects are initialised, through the namespace-scope registrar.
 */
#include "brindlet/core/enumerations.h"

#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

void Enumerations::AddObject(Ref<QCEnum> NewObject, const std::string& Key) {
  // A null table raises rtObjectNotSet before tables_ is touched.
  if (!NewObject) RaiseRuntimeError(rtObjectNotSet);
  tables_.Add(std::move(NewObject), Key);
}

Ref<QCEnum> Enumerations::Item(int32_t EnumCode) const { return tables_.At(EnumCode); }

Ref<AutomationObject> Enumerations::NewEnum() const { return Enumerator::Of(tables_.Snapshot()); }

namespace {

// A function-local static, so the class info is built once on first call; C++ makes that
// initialisation thread-safe.
const ClassInfo& EnumerationsClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "Enumerations",
      kEnumerationsClsid,
      kEnumerationsIid,
      "",
      false,
      {
          MethodMember("AddObject",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         auto table = a[0].ToObjectAs<QCEnum>();
                         // The checks are ordered so that Nothing raises rtObjectNotSet and only a
                         // non-null object of another class raises rtTypeMismatch.
                         if (!a[0].ToObject()) RaiseRuntimeError(rtObjectNotSet);
                         if (!table) RaiseRuntimeError(rtTypeMismatch);
                         As<Enumerations>(o).AddObject(table, a[1].ToString());
                         return Variant();
                       },
                       {Required("NewObject"), Required("Key")}),
          MethodMember("Item",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         return As<Enumerations>(o).Item(a[0].ToInt32());
                       },
                       {Required("EnumCode")}, kDispIdValue),
          GetMember("Count", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<Enumerations>(o).Count();
          }),
          GetMember("NewEnum",
                    [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                      return As<Enumerations>(o).NewEnum();
                    },
                    {}, kDispIdNewEnum),
      },
      nullptr});
  return info;
}

// Constructed during static initialisation, which registers the class before any caller can create
// one.
const LibraryClassRegistrar registrar(&EnumerationsClassInfo());

}  // namespace

// Answers the same static info as the registrar holds.
const ClassInfo& Enumerations::GetClassInfo() const { return EnumerationsClassInfo(); }

}  // namespace brindlet

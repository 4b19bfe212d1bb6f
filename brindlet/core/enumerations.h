#pragma once
// The registry of a thread's enumeration tables. A table's position in it is its
// qoEnumerationType code, so Item takes the code as a position; the start-up routine
// registers the tables in code order for that reason.

#include <cstdint>
#include <string>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/keyed_collection.h"

namespace brindlet {

inline constexpr const char* kEnumerationsClsid = "{22BB4687-7EF4-4ED5-931E-5925CB4B6486}";
inline constexpr const char* kEnumerationsIid = "{35181668-B6B8-4FA9-97D5-72229AE82548}";

class Enumerations : public AutomationObject {
 public:
  // Appends the table under Key; the duplicate-key error (457) when Key is taken.
  void AddObject(Ref<QCEnum> NewObject, const std::string& Key);
  // The table at position EnumCode; "Subscript out of range" (9) outside 1..Count.
  Ref<QCEnum> Item(int32_t EnumCode) const;
  // The same table without taking a hold on it, for a lookup done before anything can drop it.
  const QCEnum& TableAt(int32_t EnumCode) const { return *tables_.At(EnumCode); }
  // Lookup by the table's key ("AccountType"), for callers that hold a name.
  Ref<QCEnum> ItemByKey(const std::string& key) const { return tables_.ByKey(key); }
  int32_t Count() const { return tables_.Count(); }
  Ref<AutomationObject> NewEnum() const;

  auto begin() const { return tables_.begin(); }
  auto end() const { return tables_.end(); }

  const ClassInfo& GetClassInfo() const override;

 private:
  KeyedCollection<Ref<QCEnum>> tables_;
};

}  // namespace brindlet

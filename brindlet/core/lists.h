#pragma once
// Lists: the company's registry of its list collections, each under the key of its list
// in the ListType table ("Account", "Customer", ...), in the order they were added. List
// references find the master collection of a list through it.

#include <cstdint>
#include <string>

#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/position_iterator.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class qcList;

inline constexpr const char* kListsClsid = "{65DECCAF-8BCB-4967-98C6-6D900576D6FC}";
inline constexpr const char* kListsIid = "{6FA63302-BB03-416E-9C76-7FCC78416BB4}";

class Lists : public AutomationObject {
 public:
  // Adds the collection under Key; the duplicate-key error (457) when Key is taken.
  void AddObject(Ref<AutomationObject> NewObject, const std::string& Key);
  // The list under that key or at that 1-based position; the keyed collection's errors
  // when there is none, type mismatch (13) for a member that is not a list collection.
  Ref<qcList> Item(const Variant& vntIndexKey) const;
  int32_t Count() const { return lists_.Count(); }
  // Range-for over the lists, as Item gives them.
  BRINDLET_POSITION_RANGE
  Ref<AutomationObject> NewEnum() const;

  const ClassInfo& GetClassInfo() const override;
  static const ClassInfo& TypeInfo();

 private:
  KeyedCollection<Ref<AutomationObject>> lists_;
};

}  // namespace brindlet

#pragma once
// The error list every record, collection, address and the company carries: entries in
// the order they were recorded, positions from 1. Entries added with Add have no key;
// entries added with AddObject are stored under their Key.

#include <cstdint>
#include <string>

#include "brindlet/core/qc_error.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

inline constexpr const char* kQcErrorsClsid = "{8ECFC16B-9C83-4B27-9C36-20F212C31826}";
inline constexpr const char* kQcErrorsIid = "{F1EF8AB9-C2BD-4A8A-9CEC-960213A186B2}";

class qcErrors : public AutomationObject {
 public:
  // Entries a caller still holds stay valid; they just belong to no list any more.
  void Clear() { entries_.Clear(); }
  // Appends a new entry without a key and returns it.
  Ref<qcError> Add(int32_t Code, const std::string& sField, const std::string& sMsg);
  // A number is a 1-based position, a text a key; not-found errors (9, 5) otherwise.
  Ref<qcError> Item(const Variant& vntIndexKey) const;
  int32_t Count() const { return entries_.Count(); }
  Ref<AutomationObject> NewEnum() const;
  // Appends the entry under its Key and returns the new Count; 457 when the key is taken.
  int32_t AddObject(Ref<qcError> oNew);
  // Internal to the library: an entry of a collection (or the company) about one of its members,
  // with the member's key in Key and no Field, filed under the key so that Item(key) finds it,
  // unless the key is empty or an earlier entry holds it.
  Ref<qcError> AddForMember(const std::string& key, int32_t Code, const std::string& sMsg);
  void Remove(const Variant& vntIndexKey) { entries_.Remove(vntIndexKey); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  const ClassInfo& GetClassInfo() const override;

 private:
  KeyedCollection<Ref<qcError>> entries_;
};

}  // namespace brindlet

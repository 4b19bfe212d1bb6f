#pragma once
// The field store's own inline helpers, for its sources alone (field_store*.cpp): they read the
// record layout, which the store's users need not see.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/kind_tables.h"

namespace brindlet::detail {

inline const FieldLayout& FieldStore::Layout() const { return *layout_; }
inline bool FieldStore::Stored(uint16_t field, FieldArea area) const {
  const FieldLayout& l = Layout();
  return field < l.fieldCount && l.area[field] == area;
}
inline bool FieldStore::IsReal(FieldType t) { return t == FieldType::Date || t == FieldType::Double; }

inline std::string_view FieldStore::TextAt(uint16_t slot) const {
  const uint64_t span = Word(Layout().words + slot);
  return std::string_view(TextBytes() + (span >> 32), static_cast<uint32_t>(span));
}
inline void FieldStore::PutText(uint16_t slot, std::string_view value) {
  uint64_t& span = Word(Layout().words + slot);
  if (static_cast<uint32_t>(span) == 0 && value.size() <= textRoom_ - textSize_) {
    // A reader's usual case, in place: an empty slot, and room after the texts in use. (A
    // piece of the block itself lies before that room, so it cannot overlap what it is
    // copied to.)
    span = static_cast<uint64_t>(textSize_) << 32 | value.size();
    std::char_traits<char>::copy(TextBytes() + textSize_, value.data(), value.size());
    textSize_ += static_cast<uint32_t>(value.size());
    return;
  }
  ReplaceText(slot, value);
}

inline size_t FieldStore::WordCount() const { return static_cast<size_t>(Layout().words) + Layout().texts; }
inline char* FieldStore::TextBytes() const { return reinterpret_cast<char*>(block_ + WordCount()); }

inline AutomationObject* FieldStore::HeldObject(uint16_t slot) const {
  return objects_ && slot < Layout().objects ? objects_[slot].get() : nullptr;
}
inline Ref<AutomationObject>& FieldStore::ObjectAtSlot(uint16_t slot) const {
  if (!objects_) objects_ = new Ref<AutomationObject>[Layout().objects]();
  return objects_[slot];
}

}  // namespace brindlet::detail

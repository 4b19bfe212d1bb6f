#pragma once
// One enumeration table: its values in insertion order, each under its collection key
// (display text without blanks, letter case ignored). Callers may create tables of
// their own.

#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/core/qc_enum_value.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

inline constexpr const char* kQCEnumClsid = "{3579191A-F5D9-45DA-99FB-04A3830236C4}";
inline constexpr const char* kQCEnumIid = "{54D927F2-CFB1-4282-9EF1-03CB4DDA0B00}";

class QCEnum : public AutomationObject {
 public:
  // Appends a value under its collection key; the duplicate-key error (457) leaves the table as it was.
  Ref<qcEnumValue> Add(int16_t iCode, const std::string& sDesc, const std::string& XMLTag = "");
  // True when Item(vColKey) would succeed; never fails.
  bool ItemExists(const Variant& vColKey) const;
  // A number is a 1-based position; a text is a key, its blanks ignored.
  Ref<qcEnumValue> Item(const Variant& vntIndexKey) const;
  // The code of the value under a text key, as Item finds it.
  int16_t CodeOf(std::string_view key) const;
  // The first value with that code; "Unknown Code" (0x800403EB, "Brindlet: TypeCodes") when none.
  Ref<qcEnumValue> ItemByCode(int16_t iCode) const;
  // Late-bound enumeration over the values in insertion order.
  Ref<AutomationObject> NewEnum() const;
  int32_t Count() const { return values_.Count(); }

  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

  const ClassInfo& GetClassInfo() const override;

 private:
  KeyedCollection<Ref<qcEnumValue>> values_;
  // The last few texts CodeOf found, as they were asked (up to the room here), and their
  // values' positions: a reader asks the same few texts over and over, in turn. Values are only
  // ever added, so a position found stays the value's.
  struct Memo {
    static constexpr uint8_t kNone = 0xFF;
    char key[23] = {};
    uint8_t length = kNone;
    int32_t position = 0;
  };
  mutable Memo memo_[4];
  mutable uint8_t nextMemo_ = 0;  // the one to replace next
};

}  // namespace brindlet

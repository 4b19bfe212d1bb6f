/*
 * Keeps an enumeration table's values in a keyed collection and gives the late-bound table through
 * which callers create, fill and search tables. Text lookups strip blanks before asking the
 * collection, and CodeOf puts a small round-robin memo in front of that same lookup.
 */
#include "brindlet/core/qc_enum.h"

#include <cstring>
#include <iterator>

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/object_error.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"

namespace brindlet {

Ref<qcEnumValue> QCEnum::Add(int16_t iCode, const std::string& sDesc, const std::string& XMLTag) {
  auto value = std::make_shared<qcEnumValue>(iCode, sDesc, XMLTag);
  values_.Add(value, value->CollectionKey());
  return value;
}

bool QCEnum::ItemExists(const Variant& vColKey) const {
  try {
    // The lookup runs in full and its value is dropped; only an AutomationError turns into false.
    Item(vColKey);
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

Ref<qcEnumValue> QCEnum::Item(const Variant& vntIndexKey) const {
  // Anything that is not a text, not only a number, goes through ToInt32.
  if (vntIndexKey.IsString()) return values_.ByKey(StripBlanks(vntIndexKey.ToString()));
  return values_.At(vntIndexKey.ToInt32());
}

int16_t QCEnum::CodeOf(std::string_view key) const {
  // A hit needs the same length and the same bytes, so it is exact: 'Due Date' and 'DueDate' take
  // separate slots, though both reach the same value.
  for (const Memo& m : memo_)
    if (key.size() == m.length && std::memcmp(key.data(), m.key, key.size()) == 0) return values_.At(m.position)->Code();
  // Most texts have no blank to strip, and are looked up as they stand.
  const int32_t position = key.find(' ') == std::string_view::npos ? values_.PositionOfKey(key)
                                                                   : values_.PositionOfKey(StripBlanks(key));
  // Only texts of up to 23 bytes are remembered, and longer ones are searched on every call. The
  // slot is written only after the lookup has returned a position.
  if (key.size() <= sizeof memo_[0].key) {
    Memo& m = memo_[nextMemo_];
    // Slots are replaced in turn: once slots 0 to 3 are filled, the fifth new text overwrites slot
    // 0 and the sixth slot 1.
    nextMemo_ = static_cast<uint8_t>((nextMemo_ + 1) % std::size(memo_));
    std::memcpy(m.key, key.data(), key.size());
    m.length = static_cast<uint8_t>(key.size());
    m.position = position;
  }
  return values_.At(position)->Code();
}

Ref<qcEnumValue> QCEnum::ItemByCode(int16_t iCode) const {
  // A linear scan from position 1, so with duplicate codes the earliest value wins; an empty table
  // goes straight to the error.
  for (int32_t i = 1; i <= values_.Count(); ++i)
    if (values_.At(i)->Code() == iCode) return values_.At(i);
  RaiseObjectError(kObjectTypeCodes, kMsgUnknownCode);
}

Ref<AutomationObject> QCEnum::NewEnum() const { return Enumerator::Of(values_.Snapshot()); }

namespace {

const ClassInfo& QCEnumClassInfo() {
  static const ClassInfo info = Finish(ClassInfo{
      "QCEnum",
      kQCEnumClsid,
      kQCEnumIid,
      "",
      true,
      {
          MethodMember("Add",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         // The code converts to 16 bits, and leaving out XMLTag gives an empty
                         // tag.
                         return As<QCEnum>(o).Add(a[0].ToInt16(), a[1].ToString(), a[2].ToString());
                       },
                       {Required("iCode"), Required("sDesc"), Optional("XMLTag", "")}),
          MethodMember("ItemExists",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         return As<QCEnum>(o).ItemExists(a[0]);
                       },
                       {ByVal("vColKey")}),
          MethodMember("Item",
                       [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                         // Registered as the default member, so a late-bound table(x) call reaches
                         // Item.
                         return As<QCEnum>(o).Item(a[0]);
                       },
                       {ByVal("vntIndexKey")}, kDispIdValue),
          GetMember("ItemByCode",
                    [](AutomationObject& o, std::vector<Variant>& a) -> Variant {
                      return As<QCEnum>(o).ItemByCode(a[0].ToInt16());
                    },
                    {Required("iCode")}),
          MethodMember("NewEnum",
                       [](AutomationObject& o, std::vector<Variant>&) -> Variant {
                         // Carries the enumeration id, which lets For Each loop over the values.
                         return As<QCEnum>(o).NewEnum();
                       },
                       {}, kDispIdNewEnum),
          GetMember("Count", [](AutomationObject& o, std::vector<Variant>&) -> Variant {
            return As<QCEnum>(o).Count();
          }),
      },
      [] { return Ref<AutomationObject>(std::make_shared<QCEnum>()); }});
  return info;
}

const LibraryClassRegistrar registrar(&QCEnumClassInfo());

}  // namespace

const ClassInfo& QCEnum::GetClassInfo() const { return QCEnumClassInfo(); }

}  // namespace brindlet

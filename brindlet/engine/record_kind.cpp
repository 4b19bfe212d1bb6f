#include "brindlet/engine/record_kind.h"

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

std::vector<FieldDef> CommonFields() {
  return {
      {"ListID", FieldType::Text},     {"TimeCreated", FieldType::Date}, {"TimeModified", FieldType::Date},
      {"EditSequence", FieldType::Text}, {"Name", FieldType::Text},      {"IsActive", FieldType::Boolean},
  };
}

size_t CharCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

uint16_t RecordKind::FieldIndex(std::string_view name) const {
  for (uint16_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) return i;
  throw AutomationError(rtInvalidCall, std::string(className), "No field " + std::string(name));
}

RecordKind& RecordKind::Finish() {
  elementIndex.clear();
  elementIndex.reserve(elements.size());
  for (uint16_t i = 0; i < elements.size(); ++i) elementIndex.emplace(elements[i].element, i);
  return *this;
}

}  // namespace brindlet

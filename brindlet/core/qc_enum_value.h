#pragma once
// One value of an enumeration table: a code and its display text. The display text
// without blanks is the value's key in its table and, unless the value has an XML tag
// of its own, its text in qbXML.

#include <cstdint>
#include <string>

#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

inline constexpr const char* kQcEnumValueClsid = "{4F153EA5-2423-40FC-8040-EBDE5C188162}";
inline constexpr const char* kQcEnumValueIid = "{4A72B403-7D6F-4E06-9DDF-1DAB86036549}";

class qcEnumValue : public AutomationObject {
 public:
  qcEnumValue() = default;
  qcEnumValue(int16_t code, std::string description, std::string xmlTag = "")
      : code_(code), description_(std::move(description)), xmlTag_(std::move(xmlTag)) {}

  int16_t Code() const { return code_; }
  const std::string& Description() const { return description_; }
  // Derived on every read, so a changed description changes the key it reports.
  std::string CollectionKey() const;

  // Internal to the library.
  void CodeInternal(int16_t code) { code_ = code; }
  void DescriptionInternal(std::string description) { description_ = std::move(description); }
  void XMLTagInternal(std::string tag) { xmlTag_ = std::move(tag); }
  const std::string& XMLTagInternal() const { return xmlTag_; }

  const ClassInfo& GetClassInfo() const override;

 private:
  int16_t code_ = 0;
  std::string description_;
  std::string xmlTag_;
};

}  // namespace brindlet

#pragma once
// One entry of an error list: the error number (an automation error number or a status
// code of the package), the field it is about and the message.

#include <cstdint>
#include <string>

#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

inline constexpr const char* kQcErrorClsid = "{57AF6CBB-E02B-4B01-9831-356C3D8BBAE0}";
inline constexpr const char* kQcErrorIid = "{76748FD6-C50B-4CB4-BBF4-4D22F3C1563B}";

class qcError : public AutomationObject {
 public:
  const std::string& Key() const { return key_; }
  int32_t Number() const { return number_; }
  const std::string& Field() const { return field_; }
  const std::string& Description() const { return description_; }
  // The key the entry is stored under when added with qcErrors::AddObject.
  const std::string& CollectionKey() const { return key_; }

  // Internal to the library: code that builds an entry itself sets all four before AddObject.
  void KeyInternal(std::string key) { key_ = std::move(key); }
  void NumberInternal(int32_t number) { number_ = number; }
  void FieldInternal(std::string field) { field_ = std::move(field); }
  void DescriptionInternal(std::string description) { description_ = std::move(description); }

  const ClassInfo& GetClassInfo() const override;

 private:
  std::string key_;
  int32_t number_ = 0;
  std::string field_;
  std::string description_;
};

}  // namespace brindlet

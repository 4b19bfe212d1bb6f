#pragma once
// The automation variant, with the platform's conversion rules where the library
// relies on them: a failed conversion raises type mismatch (13), a value out of
// range raises overflow (6).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class AutomationObject;
class Variant;

// A conversion the variant's value does not allow, carrying the variant it failed on, so that a
// late-bound call can name the argument that did not fit: type mismatch (13), or overflow (6) for
// a value outside the range of the type asked for.
class ConversionError : public AutomationError {
 public:
  ConversionError(int32_t number, const Variant* from);
  const Variant* From() const noexcept { return from_; }

 private:
  const Variant* from_;
};

class TypeMismatchError : public ConversionError {
 public:
  explicit TypeMismatchError(const Variant* from);
};

enum class VariantType {
  Empty,
  Null,
  Missing,  // an optional parameter the caller left out
  Boolean,
  Int16,
  Int32,
  Double,
  Currency,
  Date,
  String,
  Object,
  StringArray,
};

class Variant {
 public:
  struct NullTag {};
  struct MissingTag {};

  Variant() = default;
  Variant(NullTag) : v_(NullTag{}) {}
  Variant(MissingTag) : v_(MissingTag{}) {}
  Variant(bool b) : v_(b) {}
  Variant(int16_t i) : v_(i) {}
  Variant(int32_t i) : v_(i) {}
  Variant(double d) : v_(d) {}
  Variant(brindlet::Currency c) : v_(c) {}
  Variant(brindlet::Date d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(Ref<AutomationObject> o) : v_(std::move(o)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<AutomationObject, T>>>
  Variant(Ref<T> o) : v_(Ref<AutomationObject>(std::move(o))) {}
  Variant(std::vector<std::string> a) : v_(std::move(a)) {}

  static Variant Null() { return Variant(NullTag{}); }
  static Variant Missing() { return Variant(MissingTag{}); }

  VariantType Type() const { return static_cast<VariantType>(v_.index()); }
  bool IsEmpty() const { return Type() == VariantType::Empty; }
  bool IsNull() const { return Type() == VariantType::Null; }
  bool IsMissing() const { return Type() == VariantType::Missing; }
  bool IsObject() const { return Type() == VariantType::Object; }
  bool IsString() const { return Type() == VariantType::String; }
  bool IsNumeric() const;

  // Conversions as the platform's coercions.
  bool ToBool() const;
  int16_t ToInt16() const;
  int32_t ToInt32() const;
  double ToDouble() const;
  brindlet::Currency ToCurrency() const;
  brindlet::Date ToDate() const;
  std::string ToString() const;
  Ref<AutomationObject> ToObject() const;  // 13 when not an object
  const std::vector<std::string>& ToStringArray() const;
  template <class T>
  Ref<T> ToObjectAs() const {
    return std::dynamic_pointer_cast<T>(ToObject());
  }

  bool operator==(const Variant& o) const;

 private:
  std::variant<std::monostate, NullTag, MissingTag, bool, int16_t, int32_t, double, brindlet::Currency,
               brindlet::Date, std::string, Ref<AutomationObject>, std::vector<std::string>>
      v_;
  friend bool operator==(NullTag, NullTag) { return true; }
  friend bool operator==(MissingTag, MissingTag) { return true; }
};

}  // namespace brindlet

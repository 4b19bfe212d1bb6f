#include "brindlet/platform/automation/variant.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {
namespace {

[[noreturn]] void Mismatch(const Variant* from) { throw TypeMismatchError(from); }
[[noreturn]] void Overflow(const Variant* from) { throw ConversionError(rtOverflow, from); }

bool ParseNumber(const std::string& s, double& out) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return false;
  size_t e = s.find_last_not_of(" \t");
  // Read the same under any process locale: "212.40" is 212.4 even where the locale's
  // decimal separator is a comma.
  const char* first = s.data() + b;
  const char* last = s.data() + e + 1;
  if (*first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
  auto r = std::from_chars(first, last, out);
  // "nan" and "inf" are no numbers to the platform: read as such they were taken for True, or
  // for a date or an amount that every later use refuses.
  return r.ec == std::errc() && r.ptr == last && std::isfinite(out);
}

// Banker's rounding to an integer, as the platform's integer coercions.
double RoundEven(double d) { return std::nearbyint(d); }

}  // namespace

ConversionError::ConversionError(int32_t number, const Variant* from)
    : AutomationError(number, "Brindlet", RuntimeErrorText(number)), from_(from) {}

TypeMismatchError::TypeMismatchError(const Variant* from) : ConversionError(rtTypeMismatch, from) {}

bool Variant::IsNumeric() const {
  switch (Type()) {
    case VariantType::Boolean:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Double:
    case VariantType::Currency:
    case VariantType::Date:
      return true;
    case VariantType::String: {
      double d;
      return ParseNumber(std::get<std::string>(v_), d);
    }
    default:
      return false;
  }
}

double Variant::ToDouble() const {
  switch (Type()) {
    case VariantType::Empty: return 0.0;
    case VariantType::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case VariantType::Int16: return std::get<int16_t>(v_);
    case VariantType::Int32: return std::get<int32_t>(v_);
    case VariantType::Double: return std::get<double>(v_);
    case VariantType::Currency: return std::get<brindlet::Currency>(v_).ToDouble();
    case VariantType::Date: return std::get<brindlet::Date>(v_).Serial();
    case VariantType::String: {
      const auto& s = std::get<std::string>(v_);
      double d;
      if (ParseNumber(s, d)) return d;
      // The platform accepted "True"/"False" where a number was expected.
      if (s == "True" || s == "true") return -1.0;
      if (s == "False" || s == "false") return 0.0;
      Mismatch(this);
    }
    default: Mismatch(this);
  }
}

bool Variant::ToBool() const {
  if (Type() == VariantType::Boolean) return std::get<bool>(v_);
  return ToDouble() != 0.0;
}

int32_t Variant::ToInt32() const {
  if (Type() == VariantType::Int32) return std::get<int32_t>(v_);
  if (Type() == VariantType::Int16) return std::get<int16_t>(v_);
  if (Type() == VariantType::Currency) {
    // Currency rounds half to even on its own ten-thousandths.
    double d = RoundEven(std::get<brindlet::Currency>(v_).ToDouble());
    if (d > std::numeric_limits<int32_t>::max() || d < std::numeric_limits<int32_t>::min()) Overflow(this);
    return static_cast<int32_t>(d);
  }
  double d = RoundEven(ToDouble());
  if (!(d <= std::numeric_limits<int32_t>::max() && d >= std::numeric_limits<int32_t>::min())) Overflow(this);
  return static_cast<int32_t>(d);
}

int16_t Variant::ToInt16() const {
  int32_t i = ToInt32();
  if (i > std::numeric_limits<int16_t>::max() || i < std::numeric_limits<int16_t>::min()) Overflow(this);
  return static_cast<int16_t>(i);
}

brindlet::Currency Variant::ToCurrency() const {
  if (Type() == VariantType::Currency) return std::get<brindlet::Currency>(v_);
  const double d = ToDouble();
  if (!brindlet::Currency::Holds(d)) Overflow(this);
  return brindlet::Currency::FromDouble(d);
}

brindlet::Date Variant::ToDate() const {
  switch (Type()) {
    case VariantType::Date: return std::get<brindlet::Date>(v_);
    case VariantType::String: {
      const auto& s = std::get<std::string>(v_);
      int y, m, d;
      char tail;
      // A text that names no day of the calendar is no date: rolling it over would store a day
      // the caller never named.
      if (std::sscanf(s.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) == 3) {
        if (m < 1 || m > 12 || d < 1 || d > brindlet::Date::DaysInMonth(y, m)) Mismatch(this);
        return brindlet::Date::FromYmd(y, m, d);
      }
      double num;
      if (ParseNumber(s, num)) return brindlet::Date(num);
      Mismatch(this);
    }
    default: return brindlet::Date(ToDouble());
  }
}

std::string Variant::ToString() const {
  switch (Type()) {
    case VariantType::Empty: return "";
    case VariantType::String: return std::get<std::string>(v_);
    case VariantType::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case VariantType::Int16: return std::to_string(std::get<int16_t>(v_));
    case VariantType::Int32: return std::to_string(std::get<int32_t>(v_));
    case VariantType::Double: {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_), std::chars_format::general, 15);
      return std::string(buf, r.ptr);
    }
    case VariantType::Currency: {
      int64_t raw = std::get<brindlet::Currency>(v_).Raw();
      bool neg = raw < 0;
      uint64_t a = neg ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
      std::string s = std::to_string(a / 10000);
      uint64_t frac = a % 10000;
      if (frac) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04u", static_cast<unsigned>(frac));
        std::string f(buf);
        while (!f.empty() && f.back() == '0') f.pop_back();
        s += "." + f;
      }
      return neg ? "-" + s : s;
    }
    case VariantType::Date: {
      const brindlet::Date date = std::get<brindlet::Date>(v_);
      // A date outside the range has no text, as a text naming no day has no date: the
      // mismatch names the argument of a late-bound call that gave it.
      if (!date.InRange()) Mismatch(this);
      int y, m, d;
      date.ToYmd(y, m, d);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
      return buf;
    }
    default: Mismatch(this);
  }
}

Ref<AutomationObject> Variant::ToObject() const {
  if (Type() != VariantType::Object) Mismatch(this);
  return std::get<Ref<AutomationObject>>(v_);
}

const std::vector<std::string>& Variant::ToStringArray() const {
  if (Type() != VariantType::StringArray) Mismatch(this);
  return std::get<std::vector<std::string>>(v_);
}

bool Variant::operator==(const Variant& o) const { return v_ == o.v_; }

}  // namespace brindlet

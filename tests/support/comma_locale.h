#pragma once
// A process locale whose decimal separator is a comma (German number formats), set for as
// long as the object lives; the locale before it is put back afterwards.

#include <clocale>
#include <locale>
#include <string>

namespace brindlet::testing {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (active_) std::locale::global(std::locale("de_DE.UTF-8"));
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
    std::locale::global(previousGlobal_);
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // False when the locale is not installed (scripts/setup.sh installs it).
  bool Active() const { return active_; }

 private:
  std::string previous_;
  std::locale previousGlobal_;
  bool active_ = false;
};

}  // namespace brindlet::testing

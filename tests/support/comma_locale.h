#pragma once
// A process locale whose decimal separator is a comma (German number formats), set for as
// long as the object lives; the locale before it is put back afterwards.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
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

// A test fixture Base run under that locale; a machine without it skips the test.
template <class Base>
class UnderCommaDecimalLocale : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    locale_.emplace();
    if (!locale_->Active()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override {
    locale_.reset();
    Base::TearDown();
  }

 private:
  std::optional<CommaDecimalLocale> locale_;
};

}  // namespace brindlet::testing

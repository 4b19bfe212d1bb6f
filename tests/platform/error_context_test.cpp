// Errors of the library's own layers say what they failed on, and what() carries the number,
// the source and the description.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/debug_log.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/automation/class_registry.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/core/session_test_support.h"

namespace brindlet {
namespace {

// A labelled action, with the error number and the full description it must raise.
struct ContextCase {
  const char* what;
  std::function<void()> action;
  int32_t number;
  const char* description;
};

class ErrorContextTest : public ::testing::TestWithParam<ContextCase> {};

TEST_P(ErrorContextTest, TheDescriptionNamesWhatFailed) {
  const ContextCase& c = GetParam();
  // Each case runs on a fresh thread so errors and state from one case do not carry into the next.
  testing::OnFreshThread([&] {
    // ErrorOf gives an empty result when nothing was raised, which the ASSERT below reports.
    auto e = testing::ErrorOf(c.action);
    ASSERT_TRUE(e) << "nothing raised";
    EXPECT_EQ(e->Number(), c.number);
    EXPECT_EQ(e->Description(), c.description);
  });
}

// One collection shared by all cases, built once and holding only "Acme", so adding "ACME" is a
// duplicate under the case fold.
KeyedCollection<int>& Members() {
  static KeyedCollection<int> members = [] {
    KeyedCollection<int> m;
    m.Add(1, "Acme");
    return m;
  }();
  return members;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, ErrorContextTest,
    ::testing::Values(
        ContextCase{"missing key", [] { Members().ByKey("Widgets"); }, rtInvalidCall,
                    "Invalid procedure call or argument (key \"Widgets\")"},
        ContextCase{"missing key by Item", [] { Members().Item(Variant("Zed")); }, rtInvalidCall,
                    "Invalid procedure call or argument (key \"Zed\")"},
        ContextCase{"duplicate key", [] { Members().Add(2, "ACME"); }, rtDuplicateKey,
                    "This key is already associated with an element of this collection (key \"ACME\")"},
        ContextCase{"unknown collection", [] { std::make_shared<Company>()->Collection("Widgets"); }, rtInvalidCall,
                    "Invalid procedure call or argument (collection \"Widgets\")"},
        ContextCase{"unknown member", [] { QCEnum t; Invoke(t, "Countt", InvokeKind::Get); }, 438,
                    "Object doesn't support this property or method (member \"Countt\" of QCEnum)"},
        ContextCase{"unknown dispatch id", [] { QCEnum t; Invoke(t, DispId{12345}, InvokeKind::Get); }, 438,
                    "Object doesn't support this property or method (dispatch id 12345 of QCEnum)"},
        ContextCase{"class not registered", [] { ClassRegistry::Instance().CreateObject("Brindlet.Widget"); },
                    kClassNotRegistered, "Class not registered (class \"Brindlet.Widget\")"},
        ContextCase{"file not found", [] { ReadTextFile("/nonexistent-brindlet/in.xml"); }, 53,
                    "File not found (file \"/nonexistent-brindlet/in.xml\")"},
        ContextCase{"path not found", [] { WriteTextLine("/nonexistent-brindlet/out.xml", "x", false); }, 76,
                    "Path not found (file \"/nonexistent-brindlet/out.xml\")"},
        ContextCase{"save to a missing folder", [] { Customers().SaveToXml("/nonexistent-brindlet/c.xml"); }, 76,
                    "Path not found (file \"/nonexistent-brindlet/c.xml\")"}),
    [](const ::testing::TestParamInfo<ContextCase>& info) {
      // Test names may only hold letters, digits and underscores, so every other character becomes
      // '_': "missing key" becomes "missing_key".
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// what() gives the source, a colon, the description, then the number as eight hex digits.
TEST(AutomationErrorTest, WhatGivesSourceDescriptionAndNumberInHex) {
  EXPECT_STREQ(AutomationError(ObjectError(0x800403EB), "Brindlet: Customers", "Unknown Field: Foo").what(),
               "Brindlet: Customers: Unknown Field: Foo [error 0x800403EB]");
  EXPECT_STREQ(AutomationError(rtInvalidCall, "Brindlet", "Invalid procedure call or argument").what(),
               "Brindlet: Invalid procedure call or argument [error 0x00000005]");
  // With an empty source the prefix and colon are left out; 457 prints as 0x000001C9.
  EXPECT_STREQ(AutomationError(457, "", "Duplicate").what(), "Duplicate [error 0x000001C9]");
}

}  // namespace
}  // namespace brindlet

// What the Validate of each collection of checks, card charges and credits, journal entries and
// time records notes of a failing member: its key, which is empty ("0" for a journal entry)
// while neither a commit numbered the member nor a caller keyed it, never its position.

#include <gtest/gtest.h>

#include <functional>

#include "brindlet/transactions/banking/bank_txns.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::Entries;

class ValidateKeyTest : public testing::SalesTest {};

TEST_F(ValidateKeyTest, AFailingMemberIsNamedByItsKey) {
  Connected([&](Company& company) {
    struct Case {
      const char* word;
      // The master of the kind, with two new members that fail (nothing given to Add); the
      // second keyed "7" by the caller.
      std::function<Ref<TxnCollection>()> twoFailing;
      const char* firstKey;
    };
    const auto twoFailing = [](auto collection) {
      collection->Add();
      collection->Add()->CollectionKey("7");
      return Ref<TxnCollection>(collection);
    };
    const std::vector<Case> cases = {
        {"Checks", [&] { return twoFailing(company.Checks()); }, ""},
        {"CreditCardCharges", [&] { return twoFailing(company.CreditCardCharges()); }, ""},
        {"CreditCardCredits", [&] { return twoFailing(company.CreditCardCredits()); }, ""},
        {"JournalEntries", [&] { return twoFailing(company.JournalEntries()); }, "0"},
        {"TimeTrackings", [&] { return twoFailing(company.TimeTrackings()); }, ""},
    };
    const std::string failed = "Indicated object failed validation.  Check object's errors for details.";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      Ref<TxnCollection> collection = c.twoFailing();
      EXPECT_FALSE(collection->Validate());
      const std::string first = *c.firstKey ? "|" + std::string(c.firstKey) : "";
      EXPECT_EQ(Entries(*collection->Errors()), "800403F3||" + failed + first + ";800403F3||" + failed + "|7");
    }
  });
}

}  // namespace
}  // namespace brindlet

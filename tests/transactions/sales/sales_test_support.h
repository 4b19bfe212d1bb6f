#pragma once
// The sales transactions against the stand-in package's sample company: a fixture that runs a
// test on a fresh connected thread with a fixed today, and reads back what was sent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/brindlet.h"
#include "brindlet/core/clock.h"
#include "brindlet/core/xmlbldr.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet::testing {

class SalesTest : public SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    SetTodayForTesting(Date::FromYmd(2024, 3, 15));
  }
  void TearDown() override {
    SetTodayForTesting(std::nullopt);
    SimulatorTest::TearDown();
  }
  // Runs f on a fresh thread connected to the sample company, recording only what f sends.
  void Connected(const std::function<void(Company&)>& f) {
    OnFreshThread([&] {
      auto connection = std::make_shared<QBConnection>();
      ASSERT_EQ(connection->Connect("", "Sales", qbOpenModeDontCare), 0);
      Package().ClearRecords();
      seen_ = 0;
      ShowingMembersErrors([&] { f(*TS().gCompany); });
    });
  }
  // The request elements of every message sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    const std::vector<std::string> all = Package().Requests();
    for (size_t i = seen_; i < all.size(); ++i) out.push_back(Inside(all[i]));
    seen_ = all.size();
    return out;
  }
  void Mark() { seen_ = Package().Requests().size(); }

 private:
  size_t seen_ = 0;
};

// What a record writes as its add body, or as its record image.
template <class R>
std::string AddBody(R& record) {
  XMLBLDR b;
  b.Clear();
  record.XMLInsert(b);
  b.JoinText();
  return b.GetXML();
}
template <class R>
std::string Image(R& record) {
  XMLBLDR b;
  b.Clear();
  record.XMLQueryRs(b);
  b.JoinText();
  return b.GetXML();
}

inline Currency C(double v) { return Currency::FromDouble(v); }

// Each sales kind, making a new record of its kind for "Carver, Jonah" in the company's master.
struct SalesKindAdd {
  const char* word;
  std::function<Ref<SalesTxn>()> add;
};
inline std::vector<SalesKindAdd> SalesKindAdds(Company& company) {
  return {
      {"Invoice", [&company] { return Ref<SalesTxn>(company.Invoices()->Add({.Customer = "Carver, Jonah"})); }},
      {"SalesReceipt",
       [&company] { return Ref<SalesTxn>(company.SalesReceipts()->Add({.Customer = "Carver, Jonah"})); }},
      {"CreditMemo", [&company] { return Ref<SalesTxn>(company.CreditMemos()->Add({.Customer = "Carver, Jonah"})); }},
      {"Estimate", [&company] { return Ref<SalesTxn>(company.Estimates()->Add({.Customer = "Carver, Jonah"})); }},
  };
}

inline std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += s + "\n";
  return out;
}

}  // namespace brindlet::testing

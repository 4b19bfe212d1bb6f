// Text that XML 1.0 cannot carry never reaches a request: the record's validation stops it and
// names the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/company.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/core/session_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

// An Errors entry as number, field and description.
struct ErrorEntry {
  int32_t number;
  std::string field;
  std::string description;
  bool operator==(const ErrorEntry&) const = default;
};
void PrintTo(const ErrorEntry& e, std::ostream* os) {
  *os << "{" << e.number << ", " << e.field << ", " << e.description << "}";
}

std::vector<ErrorEntry> EntriesOf(const Ref<qcErrors>& errors) {
  std::vector<ErrorEntry> out;
  for (const Ref<qcError>& e : *errors) out.push_back({e->Number(), e->Field(), e->Description()});
  return out;
}

TEST(XmlTextTest, FindsTheCharactersXmlCannotCarry) {
  struct Case {
    std::string text;
    size_t at;
  };
  const size_t none = std::string_view::npos;
  for (const Case& c : {Case{"plain", none}, Case{"tab\tLF\nCR\r", none}, Case{"caf\xC3\xA9 \xE2\x82\xAC", none},
                        Case{std::string("a\0b", 3), 1}, Case{"a\x01", 1}, Case{"\x1F", 0}, Case{"x\x0B", 1},
                        Case{"end \xEF\xBF\xBE", 4}, Case{"end \xEF\xBF\xBF", 4}, Case{"ok \xEF\xBF\xBD", none}}) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(FindNonXmlChar(c.text), c.at);
  }
}

ErrorEntry NotXml(const std::string& field) { return {kErrTextNotXml, field, field + kMsgTextNotXml}; }

TEST(XmlTextTest, ValidationNamesEachFieldHoldingSuchText) {
  struct Case {
    const char* what;
    std::function<void(Customer&)> change;
    std::vector<ErrorEntry> entries;
  };
  const std::vector<Case> cases = {
      {"tab, line feed and carriage return pass", [](Customer& c) { c.Notes("one\ttwo\r\nthree"); }, {}},
      {"name", [](Customer& c) { detail::StoreOf(c).StoreText(kFieldName, "Acme\x01"); }, {NotXml("Name")}},
      {"text field", [](Customer& c) { c.CompanyName("Acme\x1B[0m"); }, {NotXml("CompanyName")}},
      {"reference", [](Customer& c) { c.CustomerType("Retail\x02"); }, {NotXml("CustomerType")}},
      {"address line", [](Customer& c) { c.BillTo()->City("Spring\x07" "field"); }, {NotXml("BillTo.City")}},
      {"several", [](Customer& c) {
         c.Phone(std::string("555\0" "1", 5));
         c.ShipTo()->Line1("\x1F");
       }, {NotXml("Phone"), NotXml("ShipTo.Line1")}},
  };
  for (const Case& c : cases) {
    Customer customer;
    detail::StoreOf(customer).StoreText(kFieldName, "Acme");
    c.change(customer);
    EXPECT_EQ(customer.Validate(), c.entries.empty()) << c.what;
    EXPECT_EQ(EntriesOf(customer.Errors()), c.entries) << c.what;
  }
}

class XmlTextSessionTest : public testing::SimulatorTest {};

TEST_F(XmlTextSessionTest, ACommitNeverSendsSuchText) {
  testing::OnFreshThread([] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Control characters", qbOpenModeDontCare), 0);
    connection->ErrorMode(false);
    Ref<Accounts> accounts = TS().gCompany->Accounts();
    auto bad = accounts->Add({.AccountType = 0, .Name = "Petty\x01" "Cash"});
    const size_t sent = Package().Requests().size();
    EXPECT_GT(accounts->Commit(), 0);
    EXPECT_EQ(Package().Requests().size(), sent);
    EXPECT_EQ(EntriesOf(bad->Errors()), std::vector<ErrorEntry>{NotXml("Name")});

    // A parent's name is checked too (a parent the package lacks is its own error).
    Ref<Customers> customers = TS().gCompany->Customers();
    auto job = customers->Add({.Name = "Job", .Parent = "Bell\x10"});
    EXPECT_FALSE(job->Validate());
    const std::vector<ErrorEntry> entries = EntriesOf(job->Errors());
    EXPECT_NE(std::find(entries.begin(), entries.end(), NotXml("Parent")), entries.end());
  });
}

}  // namespace
}  // namespace brindlet

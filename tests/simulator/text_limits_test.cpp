// Texts longer than the package takes: a record the library sends with such a text, in an
// element whose length it leaves to the package, is refused by the stand-in as by the package,
// with status 3070 naming the text and its element, and nothing is filed. The requests break the
// schema's lengths on purpose, so the wire check is off.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <string>

#include "tests/simulator/request_test_base.h"
#include "tests/support/raised_error.h"
#include "tests/support/wire_check.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

// The package's refusal of a text too long for its field.
std::string TooLong(const std::string& text, const std::string& element) {
  return "The string \"" + text + "\" in the field \"" + element + "\" is too long.";
}

class TooLongTextTest : public testing::SalesTest {};

// What a record left New by a refused commit holds in its Errors.
template <class M, class R>
std::string RefusedCommit(const Ref<M>& master, const Ref<R>& record) {
  EXPECT_NE(testing::RaisedBy([&] { master->Commit(); }).Number(), 0);
  EXPECT_EQ(record->ObjectState(), qoObjectStateNew);
  return testing::Entries(*record->Errors());
}

TEST_F(TooLongTextTest, ALengthTheLibraryLeavesToThePackageIsRefusedByIt) {
  test_support::WireCheckOptOut tooLongOnPurpose;
  Connected([&](Company& company) {
    const std::string state(32, 'S'), description(5000, 'd'), refNumber(30, '7');
    // Each collection records the refusal as it records every refusal of the package: a list with
    // the package's message read, a transaction with it as the package wrote it.
    struct Case {
      const char* what;
      std::string entry;                          // in the added record's Errors once refused
      std::function<std::string()> addAndCommit;  // the added record's Errors
    };
    const Case cases[] = {
        {"an address's state", "800403E9||" + TooLong(state, "State"),
         [&] {
           auto customers = company.Customers();
           auto customer = customers->Add({.Name = "Long State"});
           customer->BillTo()->State(state);
           return RefusedCommit(customers, customer);
         }},
        {"an item's description", "800403E9||" + TooLong(description, "Desc"),
         [&] {
           auto items = company.Items();
           auto item = items->AddServiceWithSalesOrPurchase(
               {.Name = "Long Desc", .Description = description, .Account = "Construction Income:Labor Income"});
           return RefusedCommit(items, item);
         }},
        {"an invoice's number", "800403E9||" + TooLong(refNumber, "RefNumber"),
         [&] {
           auto invoices = company.Invoices();
           auto invoice = invoices->Add({.Customer = "Carver, Jonah", .RefNumber = refNumber});
           invoice->ItemLines()->Add({.Item = "Labor:Framing"});
           return RefusedCommit(invoices, invoice);
         }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.addAndCommit(), c.entry) << c.what;
  });
}

}  // namespace

namespace simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;
const std::string kJonah = "80000105-1033413360";  // Carver, Jonah

class TextLimitsTest : public RequestTestBase {
 protected:
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }
};

// Each element's length is the kind's own where it has one; a text of exactly that many
// characters is taken, one more is refused whatever else the request says, and nothing is filed.
TEST_F(TextLimitsTest, EachElementTakesThePackagesLengthInCharacters) {
  test_support::WireCheckOptOut tooLongOnPurpose;
  auto text = [](size_t n) { return std::string(n, 'x'); };
  std::string accented;
  for (int i = 0; i < 21; ++i) accented += "\xC3\xA9";  // 21 characters in 42 bytes
  auto customer = [](const std::string& name, const std::string& state) {
    return "<CustomerAdd><Name>" + name + "</Name><BillAddress><State>" + state +
           "</State></BillAddress></CustomerAdd>";
  };
  auto account = [](const std::string& name, const std::string& desc) {
    return "<AccountAdd><Name>" + name + "</Name><AccountType>Bank</AccountType><Desc>" + desc + "</Desc></AccountAdd>";
  };
  auto invoice = [](const std::string& customer, const std::string& refNumber, const std::string& lines) {
    return "<InvoiceAdd><CustomerRef><FullName>" + customer + "</FullName></CustomerRef><RefNumber>" + refNumber +
           "</RefNumber>" + lines + "</InvoiceAdd>";
  };
  struct Case {
    std::string request, body;
    int status;
  };
  const Case cases[] = {
      {"CustomerAddRq", customer("S1", text(21)), 0},
      {"CustomerAddRq", customer("S2", text(22)), 3070},
      {"CustomerAddRq", customer("S3", accented), 0},
      {"CustomerAddRq", "<CustomerAdd><Name>" + text(42) + "</Name></CustomerAdd>", 3070},
      {"ShipMethodAddRq", "<ShipMethodAdd><Name>" + text(16) + "</Name></ShipMethodAdd>", 3070},
      {"AccountAddRq", account("A1", text(200)), 0},
      {"AccountAddRq", account("A2", text(201)), 3070},
      {"InvoiceAddRq", invoice("Carver, Jonah", text(12), ""), 3070},
      {"InvoiceAddRq",
       invoice("Carver, Jonah", "R", "<InvoiceLineAdd><Desc>" + text(4096) + "</Desc></InvoiceLineAdd>"), 3070},
      {"BillAddRq",
       "<BillAdd><VendorRef><FullName>Allied Lumber Supply</FullName></VendorRef><RefNumber>" + text(20) +
           "</RefNumber><ExpenseLineAdd><AccountRef><FullName>Job Expenses:Equipment Rental</FullName></AccountRef>"
           "<Amount>5.00</Amount></ExpenseLineAdd></BillAdd>",
       0},
      // A reference's name is looked up, not measured.
      {"InvoiceAddRq", invoice(text(250), "R", ""), 3140},
  };
  for (const Case& c : cases) {
    pugi::xml_node rs = Send("<" + c.request + " requestID = \"1\">" + c.body + "</" + c.request + ">");
    EXPECT_EQ(StatusOf(rs), c.status) << c.body.substr(0, 160) << ": " << MessageOf(rs).substr(0, 160);
  }
  EXPECT_EQ(Names(Send("<CustomerQueryRq requestID = \"1\"><NameFilter><MatchCriterion>StartsWith</MatchCriterion>"
                       "<Name>S</Name></NameFilter></CustomerQueryRq>")),
            (std::vector<std::string>{"S1", "S3"}));

  // A modify is judged alike, and changes nothing.
  pugi::xml_node jonahRet = Send("<CustomerQueryRq requestID = \"1\"><ListID>" + kJonah + "</ListID></CustomerQueryRq>")
                                .first_child();
  const std::string editSequence = jonahRet.child_value("EditSequence"), fax = jonahRet.child_value("Fax");
  pugi::xml_node rs = Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>" + kJonah +
                           "</ListID><EditSequence>" + editSequence + "</EditSequence><Fax>" + text(22) +
                           "</Fax></CustomerMod></CustomerModRq>");
  EXPECT_EQ(StatusOf(rs), 3070);
  EXPECT_EQ(MessageOf(rs), TooLong(text(22), "Fax"));
  jonahRet = Send("<CustomerQueryRq requestID = \"1\"><ListID>" + kJonah + "</ListID></CustomerQueryRq>").first_child();
  EXPECT_STREQ(jonahRet.child_value("EditSequence"), editSequence.c_str());
  EXPECT_STREQ(jonahRet.child_value("Fax"), fax.c_str());
}

}  // namespace
}  // namespace simulator
}  // namespace brindlet

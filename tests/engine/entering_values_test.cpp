// Values a record cannot carry are refused where they enter it (a put, early- or late-bound, an
// Add, a saved file), naming the field; the record keeps what it held and nothing of it is sent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/lines/txn_payment_line.h"
#include "tests/lists/accounts/accounts_test_support.h"

namespace brindlet {
namespace {

using testing::Master;
using testing::PlainCustomer;
using testing::RaisedBy;
using testing::Rs;

const std::string kBad = "Bad \xFF\xFE";

std::string NotUtf8(const std::string& word, const std::string& name) {
  return std::string(kMsgTextNotUtf8) + " (" + word + " \"" + name + "\")";
}

TEST(Utf8Test, TellsWellFormedUtf8FromTheRest) {
  struct Case {
    std::string text;
    bool utf8;
  };
  const Case cases[] = {
      {"", true},
      {"plain text, longer than a word at a time", true},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E", true},
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
      {kBad, false},
      {"\x80", false},                                                         // a continuation alone
      {"\xC0\xAF", false}, {"\xE0\x80\xAF", false}, {"\xF0\x80\x80\xAF", false},  // overlong forms
      {"\xED\xA0\x80", false},                                                 // a surrogate
      {"\xF4\x90\x80\x80", false},                                             // above U+10FFFF
      {"\xE2\x82", false}, {"a run of ascii\xC3", false},                      // cut short
      {"\xE2\x28\xA1", false},                                                 // a byte that continues nothing
  };
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << ::testing::PrintToString(c.text);
}

class EnteringValuesTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    customers_ = Master<Customers>("Customers");
    ASSERT_TRUE(customers_);
  }
  Ref<Customers> customers_;
};

TEST_F(EnteringValuesTest, TextThatIsNotUtf8IsRefusedWhereItEntersNamingTheField) {
  struct Case {
    const char* what;
    std::function<void(Customers&, Customer& clean)> enter;
    const char* source;
    std::string description;
  };
  const std::vector<Case> cases = {
      {"a name given to Add", [](Customers& list, Customer&) { list.Add({.Name = kBad}); }, "Customer",
       NotUtf8("field", "Name")},
      {"a parent given to Add", [](Customers& list, Customer&) { list.Add({.Name = "West", .Parent = kBad}); },
       "Customer", NotUtf8("field", "Parent")},
      {"a text given to Add", [](Customers& list, Customer&) { list.Add({.Name = "Cole", .CompanyName = kBad}); },
       "Customer", NotUtf8("field", "CompanyName")},
      {"an address line given to Add",
       [](Customers& list, Customer&) { list.Add({.Name = "Cole", .BillToLine1 = kBad}); }, "Address",
       NotUtf8("field", "Line1")},
      {"a text put", [](Customers&, Customer& c) { c.CompanyName(kBad); }, "Customer", NotUtf8("field", "CompanyName")},
      {"a reference put", [](Customers&, Customer& c) { c.CustomerType(kBad); }, "Customer",
       NotUtf8("field", "CustomerType")},
      {"a late-bound put", [](Customers&, Customer& c) { Invoke(c, "Notes", InvokeKind::Put, {Variant(kBad)}); },
       "Customer", NotUtf8("field", "Notes")},
      {"an address line put", [](Customers&, Customer& c) { c.BillTo()->City(kBad); }, "Address",
       NotUtf8("field", "City")},
      {"the caller's value", [](Customers&, Customer& c) { c.UserData(Variant(kBad)); }, "Customer",
       NotUtf8("field", "UserData")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Acme", "A-1"))});
    ASSERT_EQ(customers_->GetAll(), 1);
    Ref<Customer> acme = customers_->Item(Variant("Acme"));
    AutomationError e = RaisedBy([&] { c.enter(*customers_, *acme); });
    EXPECT_EQ(e.Number(), kErrTextNotUtf8);
    EXPECT_EQ(e.Source(), c.source);
    EXPECT_EQ(e.Description(), c.description);
    // Nothing was added, and the record holds what it held, still clean.
    EXPECT_EQ(customers_->Count(), 1);
    EXPECT_EQ(acme->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(acme->CompanyName() + acme->CustomerType() + acme->Notes() + acme->BillTo()->City(), "");
    EXPECT_TRUE(acme->UserData().IsEmpty());
  }
  EXPECT_EQ(Requests().size(), cases.size());  // the queries alone
}

// The requests of the library stay well-formed whatever a caller hands its builder or its lookups.
TEST_F(EnteringValuesTest, NoRequestCarriesTextThatIsNotUtf8) {
  XMLBLDR b;
  b.NewClear();
  const int32_t pieces = b.PieceCount();
  AutomationError e = RaisedBy([&] { b.CreateElement("FullName", kBad); });
  EXPECT_EQ(e.Number(), kErrTextNotUtf8);
  EXPECT_EQ(e.Description(), NotUtf8("element", "FullName"));
  EXPECT_EQ(RaisedBy([&] { b.OpenAggregate("CustomerQueryRq", "requestID", kBad); }).Number(), kErrTextNotUtf8);
  EXPECT_EQ(b.PieceCount(), pieces);

  // The package holds no record by such a name: a lookup finds none without asking.
  EXPECT_EQ(customers_->GetByFullName(kBad), nullptr);
  EXPECT_EQ(customers_->GetByListID(kBad), nullptr);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EnteringValuesTest, ACodeOutsideItsEnumerationIsRefusedNamingTheFieldAndTheCode) {
  struct Case {
    std::function<Ref<AutomationObject>()> make;
    const char* member;
    const char* source;
    int32_t code;  // one of the table's
  };
  const std::vector<Case> cases = {
      {[] { return std::make_shared<Customer>(); }, "JobStatus", "Brindlet: Customer", qbJobStatusClosed},
      {[] { return std::make_shared<Customer>(); }, "DeliveryMethod", "Brindlet: Customer", qbDeliveryMethodEmail},
      {[] { return std::make_shared<Employee>(); }, "EmployeeType", "Brindlet: Employee", qbOfficer},
      {[] { return std::make_shared<Employee>(); }, "Gender", "Brindlet: Employee", Female},
      {[] { return std::make_shared<Account>(); }, "AccountType", "Brindlet: Account", qbBank},
      {[] { return std::make_shared<txnAppliedTo>(); }, "TxnType", "Brindlet: txnAppliedTo", qoObjectTypeInvoice},
      {[] { return std::make_shared<txnPaymentLine>(); }, "TxnType", "Brindlet: txnPaymentLine", qbTxnPaymentInvoice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.member);
    Ref<AutomationObject> record = c.make();
    auto put = [&](int32_t code) { Invoke(*record, c.member, InvokeKind::Put, {Variant(code)}); };
    auto held = [&] { return Invoke(*record, c.member, InvokeKind::Get).ToInt32(); };
    for (int32_t outside : {99, -1, 70000}) {
      AutomationError e = RaisedBy([&] { put(outside); });
      EXPECT_EQ(e.Number(), kErrObject);
      EXPECT_EQ(e.Source(), c.source);
      EXPECT_EQ(e.Description(), std::string(kMsgUnknownCode) + " (field \"" + c.member + "\", value " +
                                     std::to_string(outside) + ")");
      EXPECT_EQ(held(), 0);
    }
    put(c.code);
    EXPECT_EQ(held(), c.code);
    put(0);  // none, which the writers leave out
    EXPECT_EQ(held(), 0);
  }

  // Given to Add, the code refuses the record.
  AutomationError e = RaisedBy([&] { customers_->Add({.Name = "Acme", .JobStatus = 99}); });
  EXPECT_EQ(e.Description(), std::string(kMsgUnknownCode) + " (field \"JobStatus\", value 99)");
  EXPECT_EQ(customers_->Count(), 0);
}

}  // namespace
}  // namespace brindlet

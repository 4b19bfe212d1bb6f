// Values a record cannot carry are refused where they enter it (a put, early- or late-bound, an
// Add, a saved file), naming the field; the record keeps what it held and nothing of it is sent.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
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

// The bytes fail UTF-8, so one text serves as the first entry of kBadTexts and as a false case of
// the UTF-8 test below. Both tests then rest on the same text that IsUtf8 refuses.
const std::string kBad = "Bad \xFF\xFE";

// A text no request or saved file can carry, and the error that refuses it.
struct BadText {
  // A label for SCOPED_TRACE, so a failure shows which bad text was entered.
  const char* what;
  std::string text;
  // The error number the refusal must carry.
  int32_t number;
  // The message text. Refused appends the quoted name of what refused it.
  const char* message;
};
// Only the first entry breaks UTF-8 and takes its own error. The other five are well-formed UTF-8
// but hold a code point XML cannot carry, so they share kErrTextNotXml and one message. The U+0000
// text is built with an explicit length of 9, because a literal passed as a char pointer would end
// at the null byte and lose the bad character.
const BadText kBadTexts[] = {
    {"not UTF-8", kBad, kErrTextNotUtf8, kMsgTextNotUtf8},
    {"U+0000", std::string("Bad \0 one", 9), kErrTextNotXml, kMsgTextNotXmlChar},
    {"U+0001", "Bad \x01", kErrTextNotXml, kMsgTextNotXmlChar},
    {"U+001F", "\x1F Bad", kErrTextNotXml, kMsgTextNotXmlChar},
    {"U+FFFE", "Bad \xEF\xBF\xBE", kErrTextNotXml, kMsgTextNotXmlChar},
    {"U+FFFF", "Bad \xEF\xBF\xBF", kErrTextNotXml, kMsgTextNotXmlChar},
};

// Builds the expected description: the message, then the word and the quoted name in parentheses.
// For the word field and the name CompanyName it gives the message followed by (field
// "CompanyName"). The date and code tests build their descriptions inline, adding the value.
std::string Refused(const BadText& bad, const std::string& word, const std::string& name) {
  return std::string(bad.message) + " (" + word + " \"" + name + "\")";
}

// Checks IsUtf8 alone, with no record involved. The empty text counts as well-formed.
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
  // PrintToString puts the failing text into the message with its bytes escaped, so a failure
  // shows which case it was.
  for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << ::testing::PrintToString(c.text);
}

// Every test here starts from the Customers list that Master gives. The ASSERT_TRUE in SetUp ends
// the test before its body when the list is absent, so the bodies can dereference customers_.
class EnteringValuesTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    customers_ = Master<Customers>("Customers");
    ASSERT_TRUE(customers_);
  }
  Ref<Customers> customers_;
};

// Crosses every bad text with every way in, from a freshly fetched clean record each time. A
// single path that skipped the check then fails under a trace naming both the text and the path.
TEST_F(EnteringValuesTest, TextNoRequestCanCarryIsRefusedWhereItEntersNamingTheField) {
  struct Case {
    const char* what;
    // Add paths use the list and ignore the record. Put paths use the record in one of three ways:
    // directly, late-bound through Invoke, or through its BillTo address.
    std::function<void(Customers&, Customer& clean, const std::string& bad)> enter;
    // The object that raises the refusal. It is the address for address lines, whether they are
    // given to Add or put on BillTo, and the customer for everything else.
    const char* source;
    const char* field;
  };
  using S = const std::string&;
  const std::vector<Case> cases = {
      {"a name given to Add", [](Customers& list, Customer&, S bad) { list.Add({.Name = bad}); }, "Customer", "Name"},
      {"a parent given to Add", [](Customers& list, Customer&, S bad) { list.Add({.Name = "West", .Parent = bad}); },
       "Customer", "Parent"},
      {"a text given to Add",
       [](Customers& list, Customer&, S bad) { list.Add({.Name = "Cole", .CompanyName = bad}); }, "Customer",
       "CompanyName"},
      {"an address line given to Add",
       [](Customers& list, Customer&, S bad) { list.Add({.Name = "Cole", .BillToLine1 = bad}); }, "Address", "Line1"},
      {"a text put", [](Customers&, Customer& c, S bad) { c.CompanyName(bad); }, "Customer", "CompanyName"},
      {"a reference put", [](Customers&, Customer& c, S bad) { c.CustomerType(bad); }, "Customer", "CustomerType"},
      {"a late-bound put", [](Customers&, Customer& c, S bad) { Invoke(c, "Notes", InvokeKind::Put, {Variant(bad)}); },
       "Customer", "Notes"},
      {"an address line put", [](Customers&, Customer& c, S bad) { c.BillTo()->City(bad); }, "Address", "City"},
      {"the caller's value", [](Customers&, Customer& c, S bad) { c.UserData(Variant(bad)); }, "Customer",
       "UserData"},
  };
  for (const BadText& bad : kBadTexts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bad.what) + ", " + c.what);
      // One answer is queued per pass, and GetAll spends it on one query. Each pass therefore
      // starts from a record fetched afresh, whatever the last pass did.
      Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Acme", "A-1"))});
      ASSERT_EQ(customers_->GetAll(), 1);
      Ref<Customer> acme = customers_->Item(Variant("Acme"));
      // RaisedBy runs the entry and gives back the AutomationError it raised, so its number,
      // source and description can be compared.
      AutomationError e = RaisedBy([&] { c.enter(*customers_, *acme, bad.text); });
      EXPECT_EQ(e.Number(), bad.number);
      EXPECT_EQ(e.Source(), c.source);
      EXPECT_EQ(e.Description(), Refused(bad, "field", c.field));
      // Nothing was added, and the record holds what it held, still clean.
      EXPECT_EQ(customers_->Count(), 1);
      EXPECT_EQ(acme->ObjectState(), qoObjectStateClean);
      // Joining the four texts and comparing the result with empty checks every field a put case
      // targets in one expectation. The city is read through BillTo, as the address put wrote it.
      EXPECT_EQ(acme->CompanyName() + acme->CustomerType() + acme->Notes() + acme->BillTo()->City(), "");
      EXPECT_TRUE(acme->UserData().IsEmpty());
    }
  }
  // With nine paths and six bad texts this expects 54 requests, one query per pass. Any add or
  // modify request sent after a refusal would raise the count.
  EXPECT_EQ(Requests().size(), cases.size() * std::size(kBadTexts));  // the queries alone
}

// The requests of the library stay well-formed whatever a caller hands its builder or its lookups.
TEST_F(EnteringValuesTest, NoRequestCarriesTextXmlCannotCarry) {
  for (const BadText& bad : kBadTexts) {
    SCOPED_TRACE(bad.what);
    // A fresh builder is made per bad text. NewClear empties it, and PieceCount is read before any
    // call, so the later equality shows the three refused calls left no piece behind.
    XMLBLDR b;
    b.NewClear();
    const int32_t pieces = b.PieceCount();
    AutomationError e = RaisedBy([&] { b.CreateElement("FullName", bad.text); });
    EXPECT_EQ(e.Number(), bad.number);
    // The builder names what refused the text with the word element rather than field, in the same
    // Refused form.
    EXPECT_EQ(e.Description(), Refused(bad, "element", "FullName"));
    // An attribute value and a bare value are refused with the same number. Only the element's
    // description is checked.
    EXPECT_EQ(RaisedBy([&] { b.OpenAggregate("CustomerQueryRq", "requestID", bad.text); }).Number(), bad.number);
    EXPECT_EQ(RaisedBy([&] { b.EnterValueOnly(bad.text); }).Number(), bad.number);
    EXPECT_EQ(b.PieceCount(), pieces);

    // The package holds no record by such a name: a lookup finds none without asking.
    EXPECT_EQ(customers_->GetByFullName(bad.text), nullptr);
    EXPECT_EQ(customers_->GetByListID(bad.text), nullptr);
  }
  EXPECT_TRUE(Requests().empty());
}

// A date outside the platform's range (100-01-01 to 9999-12-31) names no day: no request or saved
// file can carry it, so it is refused where it enters, naming the field and the value.
TEST_F(EnteringValuesTest, ADateOutsideTheRangeIsRefusedWhereItEntersNamingTheFieldAndTheValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The serial of a day before year 100, computed through Date rather than written out. Its
  // expected text comes from Variant::ToString, so the expectation follows the form in which the
  // late-bound text's date is printed.
  const double beforeYear100 = Date::FromYmd(-1386, 7, 5).Serial();
  struct Case {
    const char* what;
    std::function<void(Customers&, Customer& clean)> enter;
    const char* field;
    std::string value;
  };
  // Each value is printed in the description as the double it holds. Date::kLastDay + 1 prints as
  // 2958466, and the two far values print as 1e+300 and -1e+300.
  const std::vector<Case> cases = {
      {"a put", [](Customers&, Customer& c) { c.JobStartDate(Date(-1200000)); }, "JobStartDate", "-1200000"},
      {"a put after the last day", [](Customers&, Customer& c) { c.JobEndDate(Date(Date::kLastDay + 1)); },
       "JobEndDate", "2958466"},
      {"NaN", [nan](Customers&, Customer& c) { c.JobStartDate(Date(nan)); }, "JobStartDate", "nan"},
      {"a late-bound put of a text",
       [](Customers&, Customer& c) { Invoke(c, "JobStartDate", InvokeKind::Put, {Variant("-1386-07-05")}); },
       "JobStartDate", Variant(beforeYear100).ToString()},
      {"a date given to Add",
       [](Customers& list, Customer&) { list.Add({.Name = "Cole", .JobProjectedEndDate = Date(1e300)}); },
       "JobProjectedEndDate", "1e+300"},
      {"the caller's value", [](Customers&, Customer& c) { c.UserData(Variant(Date(-1e300))); }, "UserData",
       "-1e+300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answers({Rs("CustomerQueryRs", "", 0, "OK", PlainCustomer("Acme", "A-1"))});
    ASSERT_EQ(customers_->GetAll(), 1);
    Ref<Customer> acme = customers_->Item(Variant("Acme"));
    AutomationError e = RaisedBy([&] { c.enter(*customers_, *acme); });
    // Every path, including Add and UserData, refuses with rtOverflow from the Customer source.
    // This differs from texts, whose address paths raise from the Address object.
    EXPECT_EQ(e.Number(), rtOverflow);
    EXPECT_EQ(e.Source(), "Customer");
    EXPECT_EQ(e.Description(), std::string("Overflow (field \"") + c.field + "\", value " + c.value + ")");
    EXPECT_EQ(customers_->Count(), 1);
    EXPECT_EQ(acme->ObjectState(), qoObjectStateClean);
    // IsZero on both dates shows that neither the put nor the late-bound text reached the record.
    EXPECT_TRUE(acme->JobStartDate().IsZero() && acme->JobEndDate().IsZero());
    EXPECT_TRUE(acme->UserData().IsEmpty());
  }
  // The first and the last day are dates like any other.
  Ref<Customer> cole = customers_->Add({.Name = "Cole", .JobStartDate = Date(Date::kFirstDay)});
  cole->JobEndDate(Date(Date::kLastDay + 0.5));
  EXPECT_EQ(cole->JobEndDate(), Date(Date::kLastDay + 0.5));

  // Given for a text, such a date has no text: a late-bound caller learns which argument it was.
  AutomationError e = RaisedBy([&] { Invoke(*customers_, "Add", InvokeKind::Method, {Variant(Date(nan))}); });
  EXPECT_EQ(e.Number(), rtTypeMismatch);
  EXPECT_EQ(e.Description(), "Type mismatch (argument 1 \"Name\" of member \"Add\" of Customers)");
}

// Uses fresh objects that belong to no list. Each member is put late-bound with three codes
// outside its enumeration, then with a valid code, then with 0.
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
    // Both lambdas go through Invoke by member name, so the check covers the published put and
    // get.
    auto put = [&](int32_t code) { Invoke(*record, c.member, InvokeKind::Put, {Variant(code)}); };
    auto held = [&] { return Invoke(*record, c.member, InvokeKind::Get).ToInt32(); };
    // One code above the table's codes, one below zero and one above 65535. Each must be refused.
    for (int32_t outside : {99, -1, 70000}) {
      AutomationError e = RaisedBy([&] { put(outside); });
      // The source here carries the "Brindlet: " prefix, unlike the plain Customer source expected
      // by the tests above.
      EXPECT_EQ(e.Number(), kErrObject);
      EXPECT_EQ(e.Source(), c.source);
      EXPECT_EQ(e.Description(), std::string(kMsgUnknownCode) + " (field \"" + c.member + "\", value " +
                                     std::to_string(outside) + ")");
      // A fresh record holds 0, and a refused put leaves it there.
      EXPECT_EQ(held(), 0);
    }
    // The valid code is kept as given, and 0 is then taken back. So 0 is accepted as a value, not
    // only as the starting state.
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

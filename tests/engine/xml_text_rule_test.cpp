// Text that XML 1.0 cannot carry never reaches a request. A caller cannot hand it to a record (the
// entering checks refuse it, entering_values_test.cpp); text an answer of the package brought is
// stopped by the record's validation, which names the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/lists/entities/customers.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet {
namespace {

using testing::CustomerRet;
using testing::ElementOf;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::Rs;

TEST(XmlTextTest, FindsTheCharactersXmlCannotCarry) {
  struct Case {
    std::string text;
    size_t at;
  };
  const size_t none = std::string_view::npos;
  const std::string plain = "a run of plain text longer than a word";  // read eight bytes at a time
  for (const Case& c : {Case{"plain", none}, Case{"tab\tLF\nCR\r", none}, Case{"caf\xC3\xA9 \xE2\x82\xAC", none},
                        Case{std::string("a\0b", 3), 1}, Case{"a\x01", 1}, Case{"\x1F", 0}, Case{"x\x0B", 1},
                        Case{"end \xEF\xBF\xBE", 4}, Case{"end \xEF\xBF\xBF", 4}, Case{"ok \xEF\xBF\xBD", none},
                        Case{plain, none}, Case{plain + "\t\r\n" + plain, none}, Case{plain + "\x7F", none},
                        Case{plain.substr(0, 9) + "\x01" + plain, 9}, Case{plain.substr(0, 15) + "\x1F", 15},
                        Case{plain + std::string(1, '\0'), plain.size()}}) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(FindNonXmlChar(c.text), c.at);
    EXPECT_EQ(IsXmlText(c.text), c.at == none);
  }
  EXPECT_FALSE(IsXmlText(plain + "\xFF"));  // and it is UTF-8
}

ErrorEntry NotXml(const std::string& field) { return {kErrTextNotXml, field, field + kMsgTextNotXml}; }

class XmlTextRuleTest : public testing::ListTest {};

// Such text read from an answer (the XML layer refuses it only as a character reference) stays in
// the record as read; once the record changes, its validation names each field holding it and a
// commit sends nothing.
TEST_F(XmlTextRuleTest, ValidationNamesEachFieldAnAnswerFilledWithSuchText) {
  struct Case {
    const char* what;
    std::string children;
    std::vector<ErrorEntry> entries;
  };
  const std::vector<Case> cases = {
      {"tab, line feed and carriage return pass", "<Notes>one&#9;two&#13;&#10;three</Notes>", {}},
      {"name", "<Name>Acme\x01</Name>", {NotXml("Name")}},
      {"text field", "<CompanyName>Acme\x1B[0m</CompanyName>", {NotXml("CompanyName")}},
      {"reference", "<CustomerTypeRef><FullName>Retail\x02</FullName></CustomerTypeRef>", {NotXml("CustomerType")}},
      {"address line", "<BillAddress><City>Spring\x07" "field</City></BillAddress>", {NotXml("BillTo.City")}},
      // (a parent the package cannot hold is not found either, and that is said first)
      {"parent", "<ParentRef><FullName>Bell\x10</FullName></ParentRef>",
       {{kErrInvalidParent, "Parent", kMsgInvalidParent}, NotXml("Parent")}},
      {"several", "<Phone>555\xEF\xBF\xBE" "1</Phone><ShipAddress><Addr1>\x1F</Addr1></ShipAddress>",
       {NotXml("Phone"), NotXml("ShipTo.Line1")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string children = c.children.starts_with("<Name>") ? c.children : "<Name>Acme</Name>" + c.children;
    Customer customer;
    customer.FromDom(ElementOf(CustomerRet("<ListID>A-1</ListID><EditSequence>1</EditSequence>" + children)));
    customer.Fax("555");
    EXPECT_EQ(customer.Validate(), c.entries.empty());
    EXPECT_EQ(EntriesOf(customer.Errors()), c.entries);
  }

  Ref<Customers> customers = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
  Answers({Rs("CustomerQueryRs", "", 0, "OK",
              CustomerRet("<ListID>A-1</ListID><EditSequence>1</EditSequence><Name>Acme</Name>"
                          "<CompanyName>Acme\x01</CompanyName>"))});
  ASSERT_EQ(customers->GetAll(), 1);
  Ref<Customer> acme = customers->ItemOf<Customer>(Variant(1));
  acme->Fax("555");
  TS().gErrorMode = false;
  EXPECT_EQ(customers->Commit(), 1);
  EXPECT_EQ(Requests().size(), 1u);  // the query alone
  EXPECT_EQ(EntriesOf(acme->Errors()), std::vector<ErrorEntry>{NotXml("CompanyName")});
}

}  // namespace
}  // namespace brindlet

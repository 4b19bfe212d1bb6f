// An add or a modify that gives an element the package does not take for the kind is refused
// with the package's status for an unsupported field, naming the element where it stands, and
// nothing is filed or changed: the element is never dropped without a word. Against the sample
// company; the elements are made up, so the wire check is off.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "tests/simulator/request_test_base.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;

const std::string kJonah = "80000105-1033413360";  // Carver, Jonah
const std::string kInvoice1001 = "80000201-1032185700";

std::string Ref(const std::string& element, const std::string& fullName) {
  return "<" + element + "><FullName>" + fullName + "</FullName></" + element + ">";
}

class UnknownElementsTest : public RequestTestBase {
 protected:
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }

  pugi::xml_node Request(const std::string& request, const std::string& element, const std::string& body) {
    return Send("<" + request + " requestID = \"1\"><" + element + ">" + body + "</" + element + "></" + request + ">");
  }
  std::string CustomerEditSequence() {
    return Send("<CustomerQueryRq requestID = \"1\"><ListID>" + kJonah + "</ListID></CustomerQueryRq>")
        .first_child()
        .child_value("EditSequence");
  }
};

TEST_F(UnknownElementsTest, AnAddOrModifyWithAnElementTheKindDoesNotTakeIsRefusedWhereItStands) {
  test_support::WireCheckOptOut madeUpElements;
  const std::string stud = Ref("ItemRef", "Lumber:2x4 Stud");
  const std::string rental = Ref("AccountRef", "Job Expenses:Equipment Rental");
  struct Case {
    std::string request, element, body;
    std::string field;  // as the refusal names it
  };
  const Case cases[] = {
      {"CustomerAddRq", "CustomerAdd", "<Name>Refused</Name><Colour>red</Colour>", "Colour"},
      // An element another list keeps is still not the customer's.
      {"CustomerAddRq", "CustomerAdd", "<Name>Refused</Name><VendorTaxIdent>1</VendorTaxIdent>", "VendorTaxIdent"},
      {"ItemServiceAddRq", "ItemServiceAdd", "<Name>Refused</Name><SalesPrice>1.00</SalesPrice>", "SalesPrice"},
      {"InvoiceAddRq", "InvoiceAdd", Ref("CustomerRef", "Carver, Jonah") + "<RefNumber>R</RefNumber><Colour/>",
       "Colour"},
      {"InvoiceAddRq", "InvoiceAdd",
       Ref("CustomerRef", "Carver, Jonah") + "<RefNumber>R</RefNumber><InvoiceLineAdd>" + stud +
           "<Colour>red</Colour></InvoiceLineAdd>",
       "InvoiceLineAdd/Colour"},
      {"InvoiceAddRq", "InvoiceAdd",
       Ref("CustomerRef", "Carver, Jonah") + "<RefNumber>R</RefNumber><InvoiceLineGroupAdd>" +
           Ref("ItemGroupRef", "Deck Framing Kit") + "<Colour>red</Colour></InvoiceLineGroupAdd>",
       "InvoiceLineGroupAdd/Colour"},
      {"BillAddRq", "BillAdd",
       Ref("VendorRef", "Allied Lumber Supply") + "<RefNumber>R</RefNumber><ExpenseLineAdd>" + rental +
           "<Amount>5.00</Amount><Colour>red</Colour></ExpenseLineAdd>",
       "ExpenseLineAdd/Colour"},
      {"JournalEntryAddRq", "JournalEntryAdd",
       "<RefNumber>R</RefNumber><JournalDebitLine>" + rental + "<Amount>5.00</Amount><Colour/></JournalDebitLine>"
       "<JournalCreditLine>" + rental + "<Amount>5.00</Amount></JournalCreditLine>",
       "JournalDebitLine/Colour"},
      {"ReceivePaymentAddRq", "ReceivePaymentAdd",
       Ref("CustomerRef", "Carver, Jonah:Kitchen Remodel") +
           "<RefNumber>R</RefNumber><TotalAmount>5.00</TotalAmount><AppliedToTxnAdd><TxnID>" + kInvoice1001 +
           "</TxnID><PaymentAmount>5.00</PaymentAmount><Colour/></AppliedToTxnAdd>",
       "AppliedToTxnAdd/Colour"},
      {"ReceivePaymentAddRq", "ReceivePaymentAdd",
       Ref("CustomerRef", "Carver, Jonah:Kitchen Remodel") +
           "<RefNumber>R</RefNumber><TotalAmount>5.00</TotalAmount><AppliedToTxnAdd><TxnID>" + kInvoice1001 +
           "</TxnID><SetCredit><CreditTxnID>80000315-1033657200</CreditTxnID><AppliedAmount>1.00</AppliedAmount>"
           "<Colour/></SetCredit></AppliedToTxnAdd>",
       "AppliedToTxnAdd/SetCredit/Colour"},
  };
  for (const Case& c : cases) {
    pugi::xml_node rs = Request(c.request, c.element, c.body);
    EXPECT_EQ(StatusOf(rs), 530) << c.field;
    EXPECT_EQ(MessageOf(rs), "The field \"" + c.field + "\" is not supported by this implementation.");
    EXPECT_FALSE(rs.first_child()) << c.field;
  }
  // Nothing was filed.
  EXPECT_EQ(StatusOf(Send("<CustomerQueryRq requestID = \"1\"><FullName>Refused</FullName></CustomerQueryRq>")), 500);
  EXPECT_EQ(StatusOf(Send("<ItemQueryRq requestID = \"1\"><FullName>Refused</FullName></ItemQueryRq>")), 500);
  for (const char* kind : {"Invoice", "Bill", "JournalEntry", "ReceivePayment"})
    EXPECT_EQ(StatusOf(Send(std::string("<") + kind + "QueryRq requestID = \"1\"><RefNumber>R</RefNumber></" + kind +
                            "QueryRq>")),
              1)
        << kind;

  // A modify is judged before anything changes.
  const std::string before = CustomerEditSequence();
  pugi::xml_node rs = Request("CustomerModRq", "CustomerMod",
                              "<ListID>" + kJonah + "</ListID><EditSequence>" + before +
                                  "</EditSequence><Phone>555-0199</Phone><Colour>red</Colour>");
  EXPECT_EQ(StatusOf(rs), 530);
  EXPECT_EQ(MessageOf(rs), "The field \"Colour\" is not supported by this implementation.");
  EXPECT_EQ(CustomerEditSequence(), before);
}

}  // namespace
}  // namespace brindlet::simulator

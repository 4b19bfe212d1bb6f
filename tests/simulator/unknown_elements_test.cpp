// The package reads a request message as its schema lays it out, ordered and closed: a message
// holding an element the schema does not know at its place, or one out of the schema's order, or
// lacking one the schema requires there, is refused as a whole with the processor's parse error
// and nothing of it is done. An element the schema knows there, which the package would take, but
// which the stand-in does not model for the kind is refused by the stand-in with the status for
// an unsupported field, naming the element where it stands. Against the sample company; the
// requests break the schema on purpose, so the wire check is off where they do.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <thread>

#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "simulator/schema_order.h"
#include "tests/simulator/request_test_base.h"
#include "tests/support/raised_error.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;

// ListID of a customer in the sample company, used by the query, modify and delete cases and by
// the closing check that the customer is still there.
const std::string kJonah = "80000105-1033413360";  // Carver, Jonah
// TxnID of an invoice in the sample company, which the payment, void and delete cases point at and
// the closing checks read back.
const std::string kInvoice1001 = "80000201-1032185700";
// The refusals must carry this description exactly, compared as a whole string.
const std::string kParseErrorText = "QuickBooks found an error when parsing the provided XML text stream.";

// Inserts fullName unescaped, so callers pass names without markup characters; Ref("ItemRef", "A")
// gives "<ItemRef><FullName>A</FullName></ItemRef>".
std::string Ref(const std::string& element, const std::string& fullName) {
  return "<" + element + "><FullName>" + fullName + "</FullName></" + element + ">";
}

// Every request built here carries requestID 2, while the tests' own lookups in this fixture use
// 1.
std::string Request(const std::string& request, const std::string& body) {
  return "<" + request + " requestID = \"2\">" + body + "</" + request + ">";
}

// Add("Customer", "<Name>N</Name>") gives a CustomerAddRq with requestID 2 wrapping
// "<CustomerAdd><Name>N</Name></CustomerAdd>".
std::string Add(const std::string& kind, const std::string& body) {
  return Request(kind + "AddRq", "<" + kind + "Add>" + body + "</" + kind + "Add>");
}

class UnknownElementsTest : public RequestTestBase {
 protected:
  // Each test reopens the sample company at kNow, so records filed or refused in one test never
  // reach another.
  void SetUp() override { Open(Package::SampleCompanyFile(), kNow); }

  // Reads the customer's current EditSequence from the first record of the query's response, so
  // that a modify is sound apart from its one fault and so that a refused modify can be shown to
  // have changed nothing.
  std::string CustomerEditSequence() {
    return Send("<CustomerQueryRq requestID = \"1\"><ListID>" + kJonah + "</ListID></CustomerQueryRq>")
        .first_child()
        .child_value("EditSequence");
  }
};

TEST_F(UnknownElementsTest, AMessageWithAnElementOutOfTheSchemaIsRefusedWhole) {
  // Held until the test ends, so it covers every request this test sends.
  test_support::WireCheckOptOut outOfTheSchemaOnPurpose;
  const std::string stud = Ref("ItemRef", "Lumber:2x4 Stud");
  const std::string rental = Ref("AccountRef", "Job Expenses:Equipment Rental");
  // The RefNumber R is what the closing queries look for, to show that no transaction was filed.
  const std::string invoice = Ref("CustomerRef", "Carver, Jonah") + "<RefNumber>R</RefNumber>";
  // Left open inside AppliedToTxnAdd, so that each case adds its own content and then closes the
  // element itself.
  const std::string payment = Ref("CustomerRef", "Carver, Jonah:Kitchen Remodel") +
                              "<RefNumber>R</RefNumber><TotalAmount>5.00</TotalAmount><AppliedToTxnAdd><TxnID>" +
                              kInvoice1001 + "</TxnID><PaymentAmount>5.00</PaymentAmount>";
  // Built before the loop, from the sequence the customer has now; it stays open so that each case
  // appends its fault and the closing tags.
  const std::string customerMod = "<CustomerModRq requestID = \"2\"><CustomerMod><ListID>" + kJonah +
                                  "</ListID><EditSequence>" + CustomerEditSequence() + "</EditSequence>";
  // atFault must equal the fault's text before its first colon, and lacking, when set, the text
  // after it minus " lacks ".
  struct Case {
    const char* what;
    std::string request;
    const char* atFault;  // the element the package stumbles on, by its path
    const char* lacking = nullptr;  // where the element lacks what the schema requires of it: what
  };
  // The cases come in groups: an element unknown at its place, elements out of order, a repeated
  // choice, a missing required element, and a required choice with no alternative taken.
  const Case cases[] = {
      // Not known there.
      {"a query's filter misspelt", Request("CustomerQueryRq", "<FulName>Carver, Jonah</FulName>"),
       "CustomerQueryRq/FulName"},
      {"a made-up element of a session query", Request("HostQueryRq", "<Extra/>"), "HostQueryRq/Extra"},
      {"a made-up element of an add", Add("Customer", "<Name>Refused</Name><Colour>red</Colour>"),
       "CustomerAddRq/CustomerAdd/Colour"},
      // An element another list keeps is still not the customer's.
      {"another kind's element", Add("Customer", "<Name>Refused</Name><VendorTaxIdent>1</VendorTaxIdent>"),
       "CustomerAddRq/CustomerAdd/VendorTaxIdent"},
      {"an element of a block given outside it",
       Add("ItemService", "<Name>Refused</Name><SalesPrice>1.00</SalesPrice><SalesOrPurchase><Desc>Labour</Desc>"
                          "</SalesOrPurchase>"),
       "ItemServiceAddRq/ItemServiceAdd/SalesPrice"},
      {"a made-up element of a transaction", Add("Invoice", invoice + "<Colour/>"), "InvoiceAddRq/InvoiceAdd/Colour"},
      {"a made-up element of a line",
       Add("Invoice", invoice + "<InvoiceLineAdd>" + stud + "<Colour>red</Colour></InvoiceLineAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineAdd/Colour"},
      {"a made-up element of a group line",
       Add("Invoice", invoice + "<InvoiceLineGroupAdd>" + Ref("ItemGroupRef", "Deck Framing Kit") +
                          "<Colour>red</Colour></InvoiceLineGroupAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineGroupAdd/Colour"},
      {"a made-up element of an expense line",
       Add("Bill", Ref("VendorRef", "Allied Lumber Supply") + "<RefNumber>R</RefNumber><ExpenseLineAdd>" + rental +
                       "<Amount>5.00</Amount><Colour>red</Colour></ExpenseLineAdd>"),
       "BillAddRq/BillAdd/ExpenseLineAdd/Colour"},
      {"a made-up element of a journal line",
       Add("JournalEntry", "<RefNumber>R</RefNumber><JournalDebitLine>" + rental +
                               "<Amount>5.00</Amount><Colour/></JournalDebitLine><JournalCreditLine>" + rental +
                               "<Amount>5.00</Amount></JournalCreditLine>"),
       "JournalEntryAddRq/JournalEntryAdd/JournalDebitLine/Colour"},
      {"a made-up element of an applied-to line", Add("ReceivePayment", payment + "<Colour/></AppliedToTxnAdd>"),
       "ReceivePaymentAddRq/ReceivePaymentAdd/AppliedToTxnAdd/Colour"},
      {"a made-up element of a credit set on it",
       Add("ReceivePayment", payment + "<SetCredit><CreditTxnID>80000315-1033657200</CreditTxnID><AppliedAmount>1.00"
                                       "</AppliedAmount><Colour/></SetCredit></AppliedToTxnAdd>"),
       "ReceivePaymentAddRq/ReceivePaymentAdd/AppliedToTxnAdd/SetCredit/Colour"},
      {"a made-up element of a reference", Add("Invoice", "<CustomerRef><Colour/></CustomerRef>"),
       "InvoiceAddRq/InvoiceAdd/CustomerRef/Colour"},
      {"a made-up element of a modify",
       customerMod + "<Phone>555-0199</Phone><Colour>red</Colour></CustomerMod></CustomerModRq>",
       "CustomerModRq/CustomerMod/Colour"},
      {"an element inside a text", Add("Customer", "<Name><Colour/></Name>"), "CustomerAddRq/CustomerAdd/Name/Colour"},
      {"an older form in a kind that never took it", Add("Class", "<Name>Refused</Name><Suffix>Jr.</Suffix>"),
       "ClassAddRq/ClassAdd/Suffix"},
      {"a time record's older form in another kind", Add("Check", rental + "<IsBillable>true</IsBillable>"),
       "CheckAddRq/CheckAdd/IsBillable"},
      // Out of order.
      {"a query's filters swapped",
       Request("CustomerQueryRq", "<ActiveStatus>All</ActiveStatus><MaxReturned>5</MaxReturned>"),
       "CustomerQueryRq/MaxReturned"},
      {"an add's elements swapped", Add("Customer", "<Phone>555-0100</Phone><Name>Refused</Name>"),
       "CustomerAddRq/CustomerAdd/Name"},
      {"a name given twice", Add("Customer", "<Name>Refused</Name><Name>Twice</Name>"),
       "CustomerAddRq/CustomerAdd/Name"},
      {"an address's lines swapped",
       Add("Customer", "<Name>Refused</Name><BillAddress><City>Akron</City><Addr1>1 Main</Addr1></BillAddress>"),
       "CustomerAddRq/CustomerAdd/BillAddress/Addr1"},
      {"a filter's elements swapped",
       Request("CustomerQueryRq", "<NameFilter><Name>C</Name><MatchCriterion>StartsWith</MatchCriterion></NameFilter>"),
       "CustomerQueryRq/NameFilter/MatchCriterion"},
      {"a transaction query's filters swapped",
       Request("InvoiceQueryRq",
               "<TxnDateRangeFilter><FromTxnDate>2002-01-01</FromTxnDate></TxnDateRangeFilter>"
               "<MaxReturned>5</MaxReturned>"),
       "InvoiceQueryRq/MaxReturned"},
      {"a line's elements swapped",
       Add("Invoice", invoice + "<InvoiceLineAdd><Quantity>2</Quantity>" + stud + "</InvoiceLineAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineAdd/ItemRef"},
      {"a group line's elements swapped",
       Add("Invoice", invoice + "<InvoiceLineGroupAdd><Quantity>2</Quantity>" +
                          Ref("ItemGroupRef", "Deck Framing Kit") + "</InvoiceLineGroupAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineGroupAdd/ItemGroupRef"},
      {"a line before the head", Add("Invoice", "<InvoiceLineAdd>" + stud + "</InvoiceLineAdd>" + invoice),
       "InvoiceAddRq/InvoiceAdd/CustomerRef"},
      {"a modify's elements swapped",
       "<CustomerModRq requestID = \"2\"><CustomerMod><EditSequence>1</EditSequence><ListID>" + kJonah +
           "</ListID></CustomerMod></CustomerModRq>",
       "CustomerModRq/CustomerMod/ListID"},
      {"a delete's elements swapped",
       Request("ListDelRq", "<ListID>" + kJonah + "</ListID><ListDelType>Customer</ListDelType>"),
       "ListDelRq/ListDelType"},
      {"a void's elements swapped",
       Request("TxnVoidRq", "<TxnID>" + kInvoice1001 + "</TxnID><TxnVoidType>Invoice</TxnVoidType>"),
       "TxnVoidRq/TxnVoidType"},
      {"a transaction delete's elements swapped",
       Request("TxnDelRq", "<TxnID>" + kInvoice1001 + "</TxnID><TxnDelType>Invoice</TxnDelType>"),
       "TxnDelRq/TxnDelType"},
      // Two alternatives of a choice taken once, each repeating by itself or not.
      {"a rate beside a rate in percent",
       Add("Invoice", invoice + "<InvoiceLineAdd>" + stud + "<Rate>2.00</Rate><RatePercent>10.0</RatePercent>"
                                "</InvoiceLineAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineAdd/RatePercent"},
      {"a rate given again after the other form",
       Add("Invoice", invoice + "<InvoiceLineAdd>" + stud + "<RatePercent>10.0</RatePercent><Rate>2.00</Rate>"
                                "</InvoiceLineAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineAdd/Rate"},
      {"identifiers then a filter",
       Request("CustomerQueryRq", "<ListID>" + kJonah + "</ListID><MaxReturned>5</MaxReturned>"),
       "CustomerQueryRq/MaxReturned"},
      {"identifiers then a later filter",
       Request("CustomerQueryRq", "<ListID>" + kJonah + "</ListID><ActiveStatus>All</ActiveStatus>"),
       "CustomerQueryRq/ActiveStatus"},
      {"identifiers then names",
       Request("CustomerQueryRq", "<ListID>" + kJonah + "</ListID><FullName>Carver, Jonah</FullName>"),
       "CustomerQueryRq/FullName"},
      {"a name filter beside a name range",
       Request("CustomerQueryRq", "<NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>C</Name></NameFilter>"
                                  "<NameRangeFilter><FromName>A</FromName></NameRangeFilter>"),
       "CustomerQueryRq/NameRangeFilter"},
      {"an older form out of its place",
       Add("OtherName", "<Name>Refused</Name><Phone>555-0100</Phone><Suffix>Jr.</Suffix>"),
       "OtherNameAddRq/OtherNameAdd/Suffix"},
      {"a time record's older form out of its place",
       Add("TimeTracking", Ref("EntityRef", "Luis Ortega") + "<Duration>PT1H</Duration><IsBillable>true</IsBillable>"
                                                             "<Notes>n</Notes>"),
       "TimeTrackingAddRq/TimeTrackingAdd/Notes"},
      // Without an element the schema requires there.
      {"an add without its name", Add("Customer", "<Phone>555-0100</Phone>"), "CustomerAddRq/CustomerAdd", "Name"},
      {"a request without its record", Request("CustomerAddRq", ""), "CustomerAddRq", "CustomerAdd"},
      {"a modify without its edit sequence",
       "<CustomerModRq requestID = \"2\"><CustomerMod><ListID>" + kJonah +
           "</ListID><Phone>555-0199</Phone></CustomerMod></CustomerModRq>",
       "CustomerModRq/CustomerMod", "EditSequence"},
      {"a delete without its kind", Request("ListDelRq", "<ListID>" + kJonah + "</ListID>"), "ListDelRq",
       "ListDelType"},
      {"a filter without its criterion", Request("CustomerQueryRq", "<NameFilter><Name>C</Name></NameFilter>"),
       "CustomerQueryRq/NameFilter", "MatchCriterion"},
      {"a group line without its group",
       Add("Invoice", invoice + "<InvoiceLineGroupAdd><Quantity>2</Quantity></InvoiceLineGroupAdd>"),
       "InvoiceAddRq/InvoiceAdd/InvoiceLineGroupAdd", "ItemGroupRef"},
      {"a rep without its entity", Add("SalesRep", "<Initial>P</Initial>"), "SalesRepAddRq/SalesRepAdd",
       "SalesRepEntityRef"},
      {"a credit set without its amount",
       Add("ReceivePayment",
           payment + "<SetCredit><CreditTxnID>80000315-1033657200</CreditTxnID></SetCredit></AppliedToTxnAdd>"),
       "ReceivePaymentAddRq/ReceivePaymentAdd/AppliedToTxnAdd/SetCredit", "AppliedAmount"},
      // A choice the schema requires, none of its alternatives taken.
      {"a payment neither applied nor left to apply itself",
       Add("ReceivePayment", Ref("CustomerRef", "Carver, Jonah:Kitchen Remodel") +
                                 "<RefNumber>R</RefNumber><TotalAmount>5.00</TotalAmount>"),
       "ReceivePaymentAddRq/ReceivePaymentAdd", "one of AppliedToTxnAdd, IsAutoApply"},
      {"a credit memo without lines", Add("CreditMemo", invoice), "CreditMemoAddRq/CreditMemoAdd",
       "one of CreditMemoLineAdd, CreditMemoLineGroupAdd"},
      {"an account filter naming no account", Request("InvoiceQueryRq", "<AccountFilter></AccountFilter>"),
       "InvoiceQueryRq/AccountFilter", "one of FullName, FullNameWithChildren, ListID, ListIDWithChildren"},
  };
  // Each faulty request follows a sound add in its message: the package does neither.
  const std::string sound = Add("Customer", "<Name>Sound Add</Name>");
  // The loop keeps going after a failing case, so one broken case does not hide the others.
  for (const Case& c : cases) {
    // A failure is labelled with the case's description.
    SCOPED_TRACE(c.what);
    // Refused for the element the case is about, not for something else on the way.
    pugi::xml_document request;
    // Every case is well-formed XML and breaks only the schema; a load failure here means the case
    // itself is built wrong.
    ASSERT_TRUE(request.load_string(c.request.c_str()));
    // value_or("") turns a request that passes the order check into an empty fault, which then
    // fails the comparison below. For example, "CustomerAddRq/CustomerAdd: lacks Name" splits at
    // the colon into the path "CustomerAddRq/CustomerAdd" and " lacks Name". A fault without a
    // colon has find return npos, so the whole text is compared as the path.
    const std::string fault = SchemaOrder::Standard().Read(request.first_child()).value_or("");
    EXPECT_EQ(fault.substr(0, fault.find(':')), c.atFault);
    // Only the cases for a missing element check the text after the colon.
    if (c.lacking) {
      EXPECT_EQ(fault.substr(fault.find(':') + 1), std::string(" lacks ") + c.lacking);
    }
    // The sound add comes first in the same message, so the case shows that an earlier request in
    // a refused message is not done either. RaisedBy runs the call and hands back the error it
    // raised.
    AutomationError e = testing::RaisedBy([&] { processor_->ProcessRequest(ticket_, Message(sound + c.request)); });
    EXPECT_EQ(e.Number(), kErrParse);
    EXPECT_EQ(e.Description(), kParseErrorText);
  }
  // Although every message began with it, the sound add was never filed: the lookup gives the same
  // 500 as for the name that was refused.
  EXPECT_EQ(CustomerNamed("Sound Add"), 500);
  EXPECT_EQ(CustomerNamed("Refused"), 500);
  // Neither of the ListDelRq cases removed the customer.
  EXPECT_EQ(CustomerNamed("Carver, Jonah"), 0);  // neither deleted
  // The service item from the block case was not filed.
  EXPECT_EQ(StatusOf(Send("<ItemQueryRq requestID = \"1\"><FullName>Refused</FullName></ItemQueryRq>")), 500);
  // None of these kinds has a transaction with RefNumber R, so no add of a transaction went
  // through.
  for (const char* kind : {"Invoice", "Bill", "JournalEntry", "ReceivePayment", "CreditMemo"})
    EXPECT_EQ(StatusOf(Send(std::string("<") + kind + "QueryRq requestID = \"1\"><RefNumber>R</RefNumber></" + kind +
                            "QueryRq>")),
              1)
        << kind;
  // The invoice is neither voided nor deleted, the customer not changed.
  pugi::xml_node rs = Send("<InvoiceQueryRq requestID = \"1\"><TxnID>" + kInvoice1001 + "</TxnID></InvoiceQueryRq>");
  // The invoice that the void and delete cases named can still be found.
  EXPECT_EQ(StatusOf(rs), 0);
  // It also does not carry the memo that a void would leave on it.
  EXPECT_STRNE(rs.child("InvoiceRet").child_value("Memo"), "VOID:");
  // The phone number that the modify cases tried to set is absent.
  EXPECT_STRNE(Send("<CustomerQueryRq requestID = \"1\"><ListID>" + kJonah + "</ListID></CustomerQueryRq>")
                   .first_child()
                   .child_value("Phone"),
               "555-0199");
}

// The user's own requests, built with the library's request builder, meet the same refusal:
// the builder raises the processor's error as it came.
TEST_F(UnknownElementsTest, AHandBuiltRequestOutOfTheSchemaRaisesTheParseError) {
  // These requests are schema-breaking on purpose, so the wire check is opted out for this test
  // too.
  test_support::WireCheckOptOut outOfTheSchemaOnPurpose;
  struct Case {
    const char* what;
    const char* request;
    // Pairs of tag and text, written as plain elements in the order given.
    std::vector<std::pair<const char*, const char*>> elements;
  };
  const Case cases[] = {
      {"a misspelt filter", "CustomerQueryRq", {{"FulName", "Carver, Jonah"}}},
      {"filters out of order", "CustomerQueryRq", {{"ActiveStatus", "All"}, {"MaxReturned", "5"}}},
      {"an add out of order", "CustomerAddRq", {{"Phone", "555-0100"}, {"Name", "Hand Built"}}},
      {"an add without its name", "CustomerAddRq", {{"Phone", "555"}}},
  };
  // Counted before the loop, to show at the end that not even a customer without a name was added.
  const size_t customers = CustomerCount();
  // The builder sends through the thread state's processor and ticket, so they are set on a thread
  // of this test's own. join waits until every case has run before the checks below.
  std::thread([&] {
    TS().gRequestProcessor = processor_;
    TS().gTicket = ticket_;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Each case gets a new builder, cleared, so that nothing left from the previous case is
      // sent.
      auto builder = std::make_shared<XMLBLDR>();
      builder->NewClear();
      builder->OpenAggregate(c.request, "requestID", "1");
      // An add needs its inner CustomerAdd record around the elements; a query takes them
      // directly.
      const bool add = std::string_view(c.request) == "CustomerAddRq";
      if (add) builder->OpenAggregateOnly("CustomerAdd");
      for (const auto& [tag, value] : c.elements) builder->CreateElement(tag, value);
      if (add) builder->EndAggregate("CustomerAdd");
      builder->EndAggregate(c.request);
      // The send must raise the processor's error rather than return a response.
      AutomationError e = testing::RaisedBy([&] { builder->NewSendRequest(); });
      EXPECT_EQ(e.Number(), kErrParse);
      EXPECT_EQ(e.Description(), kParseErrorText);
    }
    // The processor is cleared before the thread ends, so the thread state no longer keeps it.
    TS().gRequestProcessor = nullptr;
  }).join();
  // Neither the add out of order nor the add without a name was filed.
  EXPECT_EQ(CustomerNamed("Hand Built"), 500);
  EXPECT_EQ(CustomerCount(), customers);  // no customer without a name either
}

// What the schema lets come again, or mix, at one place passes the order check: an element that
// repeats by itself, and the members of a part that repeats as a whole.
TEST_F(UnknownElementsTest, WhatTheSchemaLetsRepeatOrMixAtOnePlaceIsTaken) {
  // One invoice line and one group line, so that the add below can mix the two kinds and repeat
  // one of them.
  const std::string stud = "<InvoiceLineAdd>" + Ref("ItemRef", "Lumber:2x4 Stud") + "</InvoiceLineAdd>";
  const std::string kit = "<InvoiceLineGroupAdd>" + Ref("ItemGroupRef", "Deck Framing Kit") + "</InvoiceLineGroupAdd>";
  // These are, in turn: ListID repeated, names followed by IncludeRetElement, filters in the
  // schema's order, and lines of two kinds interleaved.
  const std::string requests[] = {
      Request("CustomerQueryRq", "<ListID>" + kJonah + "</ListID><ListID>80000002-1000000100</ListID>"),
      Request("CustomerQueryRq", "<FullName>Carver, Jonah</FullName><IncludeRetElement>Name</IncludeRetElement>"),
      Request("CustomerQueryRq", "<MaxReturned>5</MaxReturned><NameRangeFilter><FromName>A</FromName>"
                                 "</NameRangeFilter><IncludeRetElement>Name</IncludeRetElement>"),
      Add("Invoice", Ref("CustomerRef", "Carver, Jonah") + stud + kit + stud),
  };
  // Only the order check is run on these requests; nothing is sent.
  for (const std::string& r : requests) {
    pugi::xml_document request;
    ASSERT_TRUE(request.load_string(r.c_str()));
    // nullopt means the checker found no fault.
    EXPECT_EQ(SchemaOrder::Standard().Read(request.first_child()), std::nullopt) << r;
  }
}

TEST_F(UnknownElementsTest, TheFormsThePackageTookAtOneXAreTakenInTheirPlace) {
  // Suffix comes after LastName and before Phone, which is where this kind takes it, unlike the
  // refused case that puts it after Phone. Pager is accepted here as well.
  pugi::xml_node rs = Send(Add("OtherName",
                               "<Name>Pat Older</Name><FirstName>Pat</FirstName><LastName>Older</LastName>"
                               "<Suffix>Jr.</Suffix><Phone>555-0100</Phone><Mobile>555-0101</Mobile>"
                               "<Pager>555-0102</Pager><AltPhone>555-0103</AltPhone>"));
  // The assertion stops the test here, with the refusal message printed, before the record's
  // fields are read.
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  // The returned record keeps the older elements, not just accepts them.
  EXPECT_STREQ(rs.first_child().child_value("Suffix"), "Jr.");
  EXPECT_STREQ(rs.first_child().child_value("Pager"), "555-0102");

  // Notes comes before IsBillable here, the reverse of the order that the refused case uses.
  rs = Send(Add("TimeTracking", Ref("EntityRef", "Luis Ortega") +
                                    "<Duration>PT1H</Duration><Notes>n</Notes><IsBillable>true</IsBillable>"));
  ASSERT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  EXPECT_STREQ(rs.first_child().child_value("IsBillable"), "true");
}

// What the schema came to require that the package did without at 1.x, which the library's own
// adds leave out: a rep's empty initials, a due day of 0, a tax group's members when it has none.
TEST_F(UnknownElementsTest, WhatThePackageDidWithoutAtOneXMayBeLeftOut) {
  // Each add leaves out what the schema now requires, yet each is expected to be filed.
  const std::string withoutWhatTheSchemaRequires[] = {
      Add("SalesRep", "<IsActive>true</IsActive>" + Ref("SalesRepEntityRef", "Allied Lumber Supply")),
      Add("DateDrivenTerms", "<Name>Month End</Name><IsActive>true</IsActive>"),
      Add("ItemSalesTaxGroup", "<Name>No Members</Name><IsActive>true</IsActive><ItemDesc></ItemDesc>"),
  };
  for (const std::string& r : withoutWhatTheSchemaRequires) {
    pugi::xml_node rs = Send(r);
    // Both the message and the request are printed with a failure, to show which add was refused.
    EXPECT_EQ(StatusOf(rs), 0) << MessageOf(rs) << "\n" << r;
  }
}

// The package would take each of these; the stand-in refuses them rather than answer a record
// without them, so that a test relying on one learns the stand-in does not model it.
TEST_F(UnknownElementsTest, AnElementTheSchemaKnowsButTheStandInDoesNotModelIsRefusedWhereItStands) {
  const std::string stud = Ref("ItemRef", "Lumber:2x4 Stud");
  const std::string rental = Ref("AccountRef", "Job Expenses:Equipment Rental");
  // field is the element's path below the add record, as it appears in the refusal message.
  struct Case {
    std::string request, element, body;
    std::string field;  // as the refusal names it
  };
  // Every element sits in an order the schema accepts, so the refusal comes from the simulator,
  // not from the parse check.
  const Case cases[] = {
      {"CustomerAddRq", "CustomerAdd", "<Name>Refused</Name><JobTitle>Owner</JobTitle>", "JobTitle"},
      {"InvoiceAddRq", "InvoiceAdd", Ref("CustomerRef", "Carver, Jonah") + "<RefNumber>R</RefNumber><Other>o</Other>",
       "Other"},
      {"InvoiceAddRq", "InvoiceAdd",
       Ref("CustomerRef", "Carver, Jonah") + "<RefNumber>R</RefNumber><InvoiceLineAdd>" + stud +
           "<Other1>o</Other1></InvoiceLineAdd>",
       "InvoiceLineAdd/Other1"},
      {"BillAddRq", "BillAdd",
       Ref("VendorRef", "Allied Lumber Supply") + "<RefNumber>R</RefNumber><ExpenseLineAdd>" + rental +
           "<Amount>5.00</Amount><BillableStatus>Billable</BillableStatus></ExpenseLineAdd>",
       "ExpenseLineAdd/BillableStatus"},
      {"ReceivePaymentAddRq", "ReceivePaymentAdd",
       Ref("CustomerRef", "Carver, Jonah:Kitchen Remodel") +
           "<RefNumber>R</RefNumber><TotalAmount>5.00</TotalAmount><AppliedToTxnAdd><TxnID>" + kInvoice1001 +
           "</TxnID><PaymentAmount>5.00</PaymentAmount><SetCredit><CreditTxnID>80000315-1033657200</CreditTxnID>"
           "<AppliedAmount>1.00</AppliedAmount><Override>true</Override></SetCredit></AppliedToTxnAdd>",
       "AppliedToTxnAdd/SetCredit/Override"},
  };
  for (const Case& c : cases) {
    pugi::xml_node rs = Send(Request(c.request, "<" + c.element + ">" + c.body + "</" + c.element + ">"));
    // Each case gets status 530 with the unsupported-field message, not the processor's parse
    // error.
    EXPECT_EQ(StatusOf(rs), 530) << c.field;
    EXPECT_EQ(MessageOf(rs), "The field \"" + c.field + "\" is not supported by this implementation.");
    // The response carries no record, so a refused add returns nothing that a caller could read as
    // filed.
    EXPECT_FALSE(rs.first_child()) << c.field;
  }
  // Nothing was filed.
  EXPECT_EQ(CustomerNamed("Refused"), 500);
  // The refused transactions were not filed either: RefNumber R is still not found in any of these
  // kinds.
  for (const char* kind : {"Invoice", "Bill", "ReceivePayment"})
    EXPECT_EQ(StatusOf(Send(std::string("<") + kind + "QueryRq requestID = \"1\"><RefNumber>R</RefNumber></" + kind +
                            "QueryRq>")),
              1)
        << kind;

  // A modify is judged before anything changes.
  const std::string before = CustomerEditSequence();
  // JobTitle comes before Phone, so an allowed change sits after the refused element in the same
  // modify.
  pugi::xml_node rs =
      Send("<CustomerModRq requestID = \"1\"><CustomerMod><ListID>" + kJonah + "</ListID><EditSequence>" + before +
           "</EditSequence><JobTitle>Owner</JobTitle><Phone>555-0199</Phone></CustomerMod>"
           "</CustomerModRq>");
  // The whole modify is refused for JobTitle.
  EXPECT_EQ(StatusOf(rs), 530);
  EXPECT_EQ(MessageOf(rs), "The field \"JobTitle\" is not supported by this implementation.");
  // An unchanged EditSequence shows that the Phone change was not applied either.
  EXPECT_EQ(CustomerEditSequence(), before);
}

}  // namespace
}  // namespace brindlet::simulator

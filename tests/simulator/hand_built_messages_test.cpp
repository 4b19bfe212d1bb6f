// Messages built by hand and sent straight to the package's request processor: one that is not
// well-formed XML, that holds text where its schema has elements only, that gives an element an
// attribute its schema does not declare there, that gives an enumerated element or attribute a
// value its schema does not list, or that gives an element a value not of its type (a boolean, a
// date, an integer in its bounds, a value its pattern matches) is refused whole with the
// processor's parse error, and nothing of it is done. One the schema takes is done as written,
// each value read as its type reads it. Against the sample company; the messages break the schema
// on purpose, so the wire check is off where they do.
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "brindlet/core/company.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/lists/entities/customers.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/transactions/purchases/bills.h"
#include "simulator/company_store.h"
#include "simulator/list_kinds.h"
#include "simulator/request_dispatcher.h"
#include "tests/core/session_test_support.h"
#include "tests/simulator/request_test_base.h"
#include "tests/support/raised_error.h"
#include "tests/support/wire_check.h"

namespace brindlet::simulator {
namespace {

// 1034000000 is 2002-10-07 14:13:20 UTC.
constexpr std::time_t kNow = 1034000000;
const std::string kParseErrorText = "QuickBooks found an error when parsing the provided XML text stream.";
const std::string kDeclaration = "<?xml version=\"1.0\" ?>";
const std::string kLaborIncome = "<AccountRef><FullName>Construction Income:Labor Income</FullName></AccountRef>";

// The library's envelope around `requests`, with the declaration and envelope given.
std::string Envelope(const std::string& declaration, const std::string& msgsAttributes, const std::string& requests,
                     const std::string& after = "") {
  return declaration + "<QBXML><QBXMLMsgsRq " + msgsAttributes + ">" + requests + "</QBXMLMsgsRq></QBXML>" + after;
}

std::string CustomerAdd(const std::string& body) {
  return "<CustomerAddRq requestID=\"1\"><CustomerAdd>" + body + "</CustomerAdd></CustomerAddRq>";
}

std::string CustomerQuery(const std::string& attributes, const std::string& body) {
  return "<CustomerQueryRq requestID=\"2\"" + attributes + ">" + body + "</CustomerQueryRq>";
}

std::string NameFilter(const std::string& criterion) {
  return "<NameFilter><MatchCriterion>" + criterion + "</MatchCriterion><Name>C</Name></NameFilter>";
}

// A request that adds a record of a list, `body` its add's content.
std::string ListAdd(const std::string& kind, const std::string& body) {
  return "<" + kind + "AddRq requestID=\"3\"><" + kind + "Add>" + body + "</" + kind + "Add></" + kind + "AddRq>";
}

std::string InvoiceQuery(const std::string& body) {
  return "<InvoiceQueryRq requestID=\"4\">" + body + "</InvoiceQueryRq>";
}

std::string TimeRecord(const std::string& duration) {
  return ListAdd("TimeTracking",
                 "<EntityRef><FullName>Luis Ortega</FullName></EntityRef><Duration>" + duration + "</Duration>");
}

class HandBuiltMessagesTest : public RequestTestBase {
 protected:
  void SetUp() override {
    Open(Package::SampleCompanyFile(), kNow);
    aside_ = CompanyStore::Load(Package::SampleCompanyFile());
  }

  // The processor refuses `message` with the parse error; the stand-in's own reason, read from its
  // dispatcher on a company aside, holds `fault`, so that each is refused for what it shows.
  void ExpectRefusedWhole(const std::string& message, const std::string& fault) {
    AutomationError e = testing::RaisedBy([&] { processor_->ProcessRequest(ticket_, message); });
    EXPECT_EQ(e.Number(), kErrParse);
    EXPECT_EQ(e.Description(), kParseErrorText);
    try {
      RequestDispatcher::Standard().Answer(message, *aside_, HostSettings{});
      ADD_FAILURE() << "answered";
    } catch (const MessageParseError& refused) {
      EXPECT_NE(std::string(refused.what()).find(fault), std::string::npos) << refused.what();
    }
  }

  // The first response to `message`, which the processor answers; it lives until the next one.
  pugi::xml_node FirstResponse(const std::string& message) {
    EXPECT_TRUE(answer_.load_string(processor_->ProcessRequest(ticket_, message).c_str()));
    return answer_.child("QBXML").child("QBXMLMsgsRs").first_child();
  }
  int FirstStatus(const std::string& message) { return StatusOf(FirstResponse(message)); }

  std::shared_ptr<CompanyStore> aside_;
};

TEST_F(HandBuiltMessagesTest, AMessageTheSchemaOrXmlRefusesIsRefusedWhole) {
  test_support::WireCheckOptOut malformedOnPurpose;
  const std::string onError = "onError=\"continueOnError\"";
  // Each message first files a sound customer: the package does neither.
  const std::string sound = CustomerAdd("<Name>Sound Add</Name>");
  auto sent = [&](const std::string& requests) { return Envelope(kDeclaration, onError, sound + requests); };
  struct Case {
    const char* what;
    std::string message;
    const char* fault;  // part of the stand-in's own reason, so that each is refused for what it shows
  };
  const Case cases[] = {
      // Text among elements.
      {"text before an add's first element", sent(CustomerAdd("x<Name>Text Aside</Name>")),
       "CustomerAdd: text among its elements"},
      {"text after an add's last element", sent(CustomerAdd("<Name>Text After</Name>x")),
       "CustomerAdd: text among its elements"},
      {"a CDATA section among an add's elements", sent(CustomerAdd("<![CDATA[x]]><Name>Cdata Aside</Name>")),
       "CustomerAdd: text among its elements"},
      {"text inside a request", sent(CustomerQuery("", "x")), "CustomerQueryRq: text among its elements"},
      {"text inside a filter",
       sent(CustomerQuery("", "<NameFilter><MatchCriterion>Contains</MatchCriterion>x<Name>C</Name></NameFilter>")),
       "NameFilter: text among its elements"},
      // Not well-formed.
      {"a '<' in an attribute", sent("<CustomerQueryRq requestID=\"1<2\"></CustomerQueryRq>"),
       "'<' in an attribute value"},
      {"a name holding the bytes FF FE", sent(CustomerAdd("<Name>Bad \xFF\xFE</Name>")), "not UTF-8"},
      {"a name holding an overlong form", sent(CustomerAdd("<Name>Bad \xC0\xAF</Name>")), "not UTF-8"},
      {"a name holding a control character", sent(CustomerAdd("<Name>Bad \x01</Name>")),
       "a character XML does not allow"},
      {"a name holding a reference to one", sent(CustomerAdd("<Name>Bad &#1;</Name>")),
       "a reference to a character XML does not allow"},
      {"a name holding an undeclared entity", sent(CustomerAdd("<Name>Bad&nbsp;</Name>")),
       "an entity the message does not declare"},
      {"a misspelt declaration", Envelope("<?xml vrsion=\"1.0\" ?>", onError, sound), "without its version"},
      {"a declaration of another version", Envelope("<?xml version=\"2.0\" ?>", onError, sound), "other than 1.x"},
      {"a processing instruction left open", Envelope(kDeclaration + "<?note ", onError, sound),
       "processing instruction left open"},
      {"text after the root", Envelope(kDeclaration, onError, sound, "trailing"), "after the root element"},
      {"a second root", Envelope(kDeclaration, onError, sound, "<QBXML></QBXML>"), "after the root element"},
      {"an attribute given twice", Envelope(kDeclaration, onError + " " + onError, sound), "named twice"},
      // Values the schema does not list.
      {"a misspelt match criterion", sent(CustomerQuery("", NameFilter("Coltains"))),
       "MatchCriterion: \"Coltains\" is not one of its values"},
      {"a match criterion in another case", sent(CustomerQuery("", NameFilter("contains"))),
       "MatchCriterion: \"contains\" is not one of its values"},
      {"a match criterion with a blank", sent(CustomerQuery("", NameFilter("Contains "))),
       "MatchCriterion: \"Contains \" is not one of its values"},
      {"an empty match criterion", sent(CustomerQuery("", NameFilter(""))),
       "MatchCriterion: \"\" is not one of its values"},
      {"an active status not listed", sent(CustomerQuery("", "<ActiveStatus>Any</ActiveStatus>")),
       "ActiveStatus: \"Any\" is not one of its values"},
      {"a misspelt onError", Envelope(kDeclaration, "onError=\"continueOnE[rror\"", sound),
       "QBXMLMsgsRq: onError \"continueOnE[rror\" is not one of its values"},
      {"an onError in another case", Envelope(kDeclaration, "onError=\"ContinueOnError\"", sound),
       "QBXMLMsgsRq: onError \"ContinueOnError\" is not one of its values"},
      {"a metaData not listed", sent(CustomerQuery(" metaData=\"All\"", "")),
       "CustomerQueryRq: metaData \"All\" is not one of its values"},
      {"an iterator not listed", sent(CustomerQuery(" iterator=\"Begin\"", "")),
       "CustomerQueryRq: iterator \"Begin\" is not one of its values"},
      // Attributes the schema does not declare where they stand.
      {"a request's identifier in another case", sent("<CustomerQueryRq requestId=\"1\"></CustomerQueryRq>"),
       "CustomerQueryRq: attribute requestId not known there"},
      {"a request's identifier on the add inside it",
       sent("<CustomerAddRq requestID=\"1\"><CustomerAdd requestID=\"1\"><Name>Attributed</Name></CustomerAdd>"
            "</CustomerAddRq>"),
       "CustomerAddRq/CustomerAdd: attribute requestID not known there"},
      {"an attribute on an element of text", sent(CustomerAdd("<Name useMacro=\"m\">Attributed</Name>")),
       "CustomerAdd/Name: attribute useMacro not known there"},
      {"an attribute on a filter",
       sent(CustomerQuery("", "<NameFilter match=\"any\"><MatchCriterion>Contains</MatchCriterion><Name>C</Name>"
                              "</NameFilter>")),
       "CustomerQueryRq/NameFilter: attribute match not known there"},
      {"an attribute on the envelope", Envelope(kDeclaration, onError + " requestID=\"1\"", sound),
       "QBXMLMsgsRq: attribute requestID not known there"},
      {"an attribute on the root",
       kDeclaration + "<QBXML version=\"13.0\"><QBXMLMsgsRq " + onError + ">" + sound + "</QBXMLMsgsRq></QBXML>",
       "QBXML: attribute version not known there"},
      {"a default namespace, which takes the elements out of the schema's",
       Envelope(kDeclaration, onError + " xmlns=\"urn:qbxml\"", sound), "QBXMLMsgsRq: attribute xmlns not known there"},
      {"a schema instance's type",
       Envelope(kDeclaration, onError + " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"STRTYPE\"",
                sound),
       "QBXMLMsgsRq: attribute xsi:type not known there"},
  };
  const size_t customers = CustomerCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefusedWhole(c.message, c.fault);
  }
  EXPECT_EQ(CustomerNamed("Sound Add"), 500);
  EXPECT_EQ(CustomerNamed("Text Aside"), 500);
  EXPECT_EQ(CustomerNamed("Attributed"), 500);
  EXPECT_EQ(CustomerCount(), customers);
}

// Every value the schema lists is taken, in the forms XML lets a text be written in; blanks,
// comments and processing instructions between elements are no text among them.
TEST_F(HandBuiltMessagesTest, EveryListedValueAndEveryWayOfWritingOneIsTaken) {
  struct Case {
    std::string message;
    int status;
  };
  auto queried = [](const std::string& attributes, const std::string& body) {
    return Envelope(kDeclaration, "onError=\"stopOnError\"", CustomerQuery(attributes, body));
  };
  const Case cases[] = {
      {queried("", NameFilter("StartsWith")), 0},
      {queried("", NameFilter("Contains")), 0},
      {queried("", NameFilter("EndsWith")), 1},
      {queried("", NameFilter("<![CDATA[Contains]]>")), 0},
      {queried("", NameFilter("Con&#116;ain<!-- split -->s")), 0},
      {queried("", "<ActiveStatus>ActiveOnly</ActiveStatus>"), 0},
      {queried("", "<ActiveStatus>InactiveOnly</ActiveStatus>"), 0},
      {queried("", "<ActiveStatus>All</ActiveStatus>"), 0},
      {queried(" metaData=\"NoMetaData\"", ""), 0},
      {Envelope(kDeclaration, "onError=\"continueOnError\" responseData=\"includeAll\"", CustomerQuery("", "")), 0},
      {Envelope(kDeclaration, "onError=\"rollbackOnError\"", CustomerQuery("", "")), 0},
      // What XML lets any element carry beside the attributes its schema declares: namespace
      // declarations, and where a validator finds the schema.
      {Envelope(kDeclaration,
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"\" "
                "xsi:noNamespaceSchemaLocation=\"qbxmlops130.xsd\" onError=\"stopOnError\"",
                CustomerQuery("", "")),
       0},
      {Envelope("<?xml version='1.0' encoding='utf-8' standalone='yes'?>\r\n<!-- sent by hand -->",
                "onError='continueOnError'",
                "\r\n  <CustomerAddRq requestID='1'>\r\n    <CustomerAdd>\r\n      <?note x?><!-- the name -->"
                "<Name>Laid Out</Name>\r\n    </CustomerAdd>\r\n  </CustomerAddRq>\r\n",
                "\r\n<!-- end -->\r\n"),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(FirstStatus(c.message), c.status);
  }
  EXPECT_EQ(CustomerNamed("Laid Out"), 0);
}

// A value not of its element's type is refused as the schema's validator refuses it (the wire
// check's, asked beside the stand-in), before the sound add in front of it is filed.
TEST_F(HandBuiltMessagesTest, AValueNotOfItsElementsTypeIsRefusedWhole) {
  test_support::WireCheckOptOut wrongTypesOnPurpose;
  const std::string sound = CustomerAdd("<Name>Sound Add</Name>");
  auto sent = [&](const std::string& requests) {
    return Envelope(kDeclaration, "onError=\"continueOnError\"", sound + requests);
  };
  auto customer = [&](const std::string& element, const std::string& value) {
    return sent(CustomerAdd("<Name>Typed</Name><" + element + ">" + value + "</" + element + ">"));
  };
  auto query = [&](const std::string& element, const std::string& value) {
    return sent(CustomerQuery("", "<" + element + ">" + value + "</" + element + ">"));
  };
  struct Case {
    const char* what;
    std::string message;
    const char* fault;
  };
  const Case cases[] = {
      {"an amount of letters", customer("CreditLimit", "abc"), "CreditLimit: \"abc\" is not of its type, AMTTYPE"},
      {"an amount with one decimal", customer("CreditLimit", "1.5"), "\"1.5\" is not of its type, AMTTYPE"},
      {"an amount with three decimals", customer("OpenBalance", "1.505"), "\"1.505\" is not of its type, AMTTYPE"},
      {"an amount of 14 digits", customer("CreditLimit", "12345678901234"), "is not of its type, AMTTYPE"},
      {"an amount with a blank after it", customer("CreditLimit", "12.50 "), "\"12.50 \" is not of its type"},
      {"an amount with a thousands separator", customer("CreditLimit", "1,200.00"), "is not of its type, AMTTYPE"},
      {"a boolean \"yes\"", customer("IsActive", "yes"), "IsActive: \"yes\" is not of its type, BOOLTYPE"},
      {"a boolean in capitals", customer("IsActive", "True"), "\"True\" is not of its type, BOOLTYPE"},
      {"a month 13, a day 45", customer("JobStartDate", "2026-13-45"),
       "JobStartDate: \"2026-13-45\" is not of its type, DATETYPE"},
      {"the 29th of February of a common year", customer("JobStartDate", "2026-02-29"), "is not of its type, DATETYPE"},
      {"the 31st of April", customer("JobEndDate", "2026-04-31"), "is not of its type, DATETYPE"},
      {"a date written the American way", customer("JobStartDate", "12/16/2026"), "is not of its type, DATETYPE"},
      {"a date without its leading zeros", customer("JobStartDate", "2026-1-5"), "is not of its type, DATETYPE"},
      {"a date and a time", customer("JobStartDate", "2026-12-16T10:00:00"), "is not of its type, DATETYPE"},
      {"a GUID of the wrong shape", customer("ExternalGUID", "{1234}"), "ExternalGUID: \"{1234}\" is not of its type"},
      {"a GUID without its braces", customer("ExternalGUID", "6B29FC40-CA47-1067-B31D-00DD010662DA"),
       "is not of its type, GUIDTYPE"},
      {"a count of letters", query("MaxReturned", "abc"), "MaxReturned: \"abc\" is not of its type, INTTYPE from 1"},
      {"a count below its least", query("MaxReturned", "0"), "\"0\" is not of its type, INTTYPE from 1"},
      {"a count with a decimal point", query("MaxReturned", "2.0"), "is not of its type, INTTYPE from 1"},
      {"an empty count", query("MaxReturned", ""), "\"\" is not of its type, INTTYPE from 1"},
      {"a moment with a blank for its T", query("FromModifiedDate", "2026-12-16 10:00"),
       "FromModifiedDate: \"2026-12-16 10:00\" is not of its type, DATETIMETYPE"},
      {"a day of the month past 31",
       sent(ListAdd("DateDrivenTerms", "<Name>Typed</Name><DayOfMonthDue>32</DayOfMonthDue>")),
       "DayOfMonthDue: \"32\" is not of its type, INTTYPE from 1 to 31"},
      {"a percentage with its sign", sent(ListAdd("ItemSalesTax", "<Name>Typed</Name><TaxRate>5.75%</TaxRate>")),
       "TaxRate: \"5.75%\" is not of its type, PERCENTTYPE"},
      {"a price with six decimals",
       sent(ListAdd("ItemService", "<Name>Typed</Name><SalesOrPurchase><Price>1.123456</Price></SalesOrPurchase>")),
       "Price: \"1.123456\" is not of its type, PRICETYPE"},
      {"a duration with a unit it has not", sent(TimeRecord("PT1H30X")),
       "Duration: \"PT1H30X\" is not of its type, TIMEINTERVALTYPE"},
      // Its pattern takes a sign the duration it narrows does not.
      {"a duration with a plus sign", sent(TimeRecord("+PT1H")), "\"+PT1H\" is not of its type, TIMEINTERVALTYPE"},
      {"a duration of no time at all", sent(TimeRecord("PT")), "\"PT\" is not of its type, TIMEINTERVALTYPE"},
      // Blanks inside a value of a type not of strings, and around one of strings, are the value's.
      {"a boolean with a blank inside", customer("IsActive", "tr ue"), "\"tr ue\" is not of its type, BOOLTYPE"},
      {"a count with a blank inside", query("MaxReturned", "1 2"), "\"1 2\" is not of its type, INTTYPE from 1"},
      {"an amount between line breaks", customer("CreditLimit", "\n12.50\n"), "is not of its type, AMTTYPE"},
      {"a moment between line breaks", query("FromModifiedDate", "\n2002-10-01\n"),
       "is not of its type, DATETIMETYPE"},
      {"an active status between line breaks", query("ActiveStatus", "\nAll\n"),
       "ActiveStatus: \"\nAll\n\" is not one of its values"},
  };
  test_support::WireCheck& validator = test_support::WireCheck::Instance();
  const size_t customers = CustomerCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRefusedWhole(c.message, c.fault);
    if (validator.Available()) {
      EXPECT_NE(validator.Validate(c.message), "") << "the schema's validator takes it";
    }
  }
  EXPECT_EQ(CustomerNamed("Sound Add"), 500);
  EXPECT_EQ(CustomerCount(), customers);
}

// Each form a value of its type may be written in is taken: signs, a whole amount, the booleans' four
// words, blanks around a value of a type that is not of strings, and the empty value of a union with
// it. The wire check validates each message as it is sent.
TEST_F(HandBuiltMessagesTest, EveryFormOfEachTypeIsTaken) {
  auto stopping = [](const std::string& request) { return Envelope(kDeclaration, "onError=\"stopOnError\"", request); };
  int added = 0;
  auto customer = [&](const std::string& element, const std::string& value) {
    const std::string name = "Typed " + std::to_string(++added);
    return stopping(CustomerAdd("<Name>" + name + "</Name><" + element + ">" + value + "</" + element + ">"));
  };
  auto query = [&](const std::string& element, const std::string& value) {
    return stopping(CustomerQuery("", "<" + element + ">" + value + "</" + element + ">"));
  };
  struct Case {
    std::string message;
    int status;
  };
  const Case cases[] = {
      {customer("CreditLimit", "-12.50"), 0},
      {customer("CreditLimit", "12"), 0},
      {customer("CreditLimit", "+0.00"), 0},
      {customer("CreditLimit", "1234567890123.00"), 0},
      {customer("CreditLimit", ""), 0},
      {customer("IsActive", "true"), 0},
      {customer("IsActive", "false"), 0},
      {customer("IsActive", "1"), 0},
      {customer("IsActive", "0"), 0},
      {customer("IsActive", ""), 0},
      {customer("JobStartDate", "2026-12-16"), 0},
      {customer("JobStartDate", "2024-02-29"), 0},
      {customer("JobStartDate", ""), 0},
      {query("MaxReturned", "1"), 0},
      {query("MaxReturned", " +2 "), 0},
      {query("MaxReturned", "0003"), 0},
      {query("FromModifiedDate", "2002-10-01T10:00:00"), 0},
      {query("FromModifiedDate", "2002-10-01"), 0},
      {query("FromModifiedDate", ""), 0},
      {stopping(ListAdd("DateDrivenTerms", "<Name>Typed</Name><DayOfMonthDue>31</DayOfMonthDue>")), 0},
      {stopping(ListAdd("ItemSalesTax", "<Name>Typed</Name><TaxRate>-5.12345</TaxRate>")), 0},
      {stopping(ListAdd("ItemService", "<Name>Typed Service</Name><SalesOrPurchase><Price>99.12345</Price>" +
                                           kLaborIncome + "</SalesOrPurchase>")),
       0},
      {stopping(TimeRecord("PT2H")), 0},
      // Taken by the parser; the stand-in models no external GUID.
      {customer("ExternalGUID", "0"), status::kUnsupportedField},
      {customer("ExternalGUID", "{6b29fc40-CA47-1067-B31D-00DD010662DA}"), status::kUnsupportedField},
      // Blanks around a value of a type not of strings, and blanks alone for the empty value, where
      // the stand-in files nothing of them.
      {stopping(InvoiceQuery("<IncludeLineItems> true\n</IncludeLineItems>")), 0},
      {stopping(InvoiceQuery("<IncludeLineItems>  </IncludeLineItems>")), 0},
      {stopping(InvoiceQuery("<TxnDateRangeFilter><FromTxnDate> 2002-10-01 </FromTxnDate></TxnDateRangeFilter>")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(FirstStatus(c.message), c.status);
  }
}

// A value of a type not of strings is read as its type reads it, whatever blanks stand around it
// and whichever of its forms it is written in, and is filed and answered in one form, the one the
// package writes; a value of a type of strings keeps its blanks. A program then reads back through
// the library what was sent by hand as it reads any other record. The wire check validates each
// message as it is sent.
TEST_F(HandBuiltMessagesTest, EachValueIsFiledAndAnsweredInItsTypesOneForm) {
  auto stopping = [](const std::string& request) { return Envelope(kDeclaration, "onError=\"stopOnError\"", request); };
  auto customer = [](const std::string& name, const std::string& body) {
    return ListAdd("Customer", "<Name>" + name + "</Name>" + body);
  };
  const std::string bill =
      "<VendorRef><FullName>Allied Lumber Supply</FullName></VendorRef><TxnDate>\n2002-10-01\n</TxnDate>"
      "<RefNumber>BY-HAND</RefNumber><TermsRef><FullName>Net 30</FullName></TermsRef><ExpenseLineAdd>"
      "<AccountRef><FullName>Job Expenses:Equipment Rental</FullName></AccountRef><Amount>100.00</Amount>"
      "</ExpenseLineAdd>";
  struct Case {
    const char* what;
    std::string request;
    std::vector<std::pair<const char*, const char*>> answered;  // elements of the record answered, and their text
  };
  const Case cases[] = {
      {"a date between line breaks", ListAdd("Bill", bill), {{"TxnDate", "2002-10-01"}, {"DueDate", "2002-10-31"}}},
      {"a date between a tab and a blank", customer("Typed Start", "<JobStartDate>\t2026-12-16 </JobStartDate>"),
       {{"JobStartDate", "2026-12-16"}}},
      {"a boolean between line breaks", customer("Typed Inactive", "<IsActive>\nfalse\n</IsActive>"),
       {{"IsActive", "false"}}},
      {"a boolean written 0", customer("Typed Zero", "<IsActive>0</IsActive>"), {{"IsActive", "false"}}},
      {"a boolean written 1 between blanks", customer("Typed One", "<IsActive> 1 </IsActive>"),
       {{"IsActive", "true"}}},
      {"integers with a sign, leading zeros and blanks",
       ListAdd("StandardTerms", "<Name>Typed Terms</Name><StdDueDays> +010 </StdDueDays>"
                                "<StdDiscountDays>\n007\n</StdDiscountDays>"),
       {{"StdDueDays", "10"}, {"StdDiscountDays", "7"}}},
      {"a day of the month between line breaks",
       ListAdd("DateDrivenTerms", "<Name>Typed Day</Name><DayOfMonthDue>\n15\n</DayOfMonthDue>"),
       {{"DayOfMonthDue", "15"}}},
      {"a duration between blanks", TimeRecord(" PT2H "), {{"Duration", "PT2H0M0S"}}},
      {"text, which keeps its blanks", customer("Typed Text", "<CompanyName> Kept  As Written\t</CompanyName>"),
       {{"CompanyName", " Kept  As Written\t"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_node rs = FirstResponse(stopping(c.request));
    EXPECT_EQ(StatusOf(rs), 0) << MessageOf(rs);
    for (const auto& [element, text] : c.answered) EXPECT_EQ(rs.first_child().child_value(element), std::string(text));
  }

  // A count between line breaks keeps as many records as it would without them.
  pugi::xml_node rs = FirstResponse(stopping(CustomerQuery("", "<MaxReturned>\n2\n</MaxReturned>")));
  EXPECT_EQ(StatusOf(rs), 0) << MessageOf(rs);
  EXPECT_EQ(Names(rs).size(), 2u);
  // What was filed inactive, however written, is inactive.
  rs = FirstResponse(stopping(CustomerQuery("", "<ActiveStatus>InactiveOnly</ActiveStatus>")));
  EXPECT_EQ(Names(rs), (std::vector<std::string>{"Eastgate School District", "Typed Inactive", "Typed Zero"}));

  testing::OnFreshThread([&] {
    auto connection = std::make_shared<QBConnection>();
    ASSERT_EQ(connection->Connect("", "Reads what was sent by hand", qbOpenModeDontCare), 0);
    Ref<Bills> bills = TS().gCompany->Bills();
    ASSERT_EQ(bills->GetAll(), 2);
    Ref<Bill> byHand = bills->Item(1)->RefNumber() == "BY-HAND" ? bills->Item(1) : bills->Item(2);
    EXPECT_EQ(byHand->TxnDate(), Date::FromYmd(2002, 10, 1));
    EXPECT_EQ(byHand->DueDate(), Date::FromYmd(2002, 10, 31));
    auto customers = std::dynamic_pointer_cast<Customers>(TS().gCompany->Collection("Customers"));
    ASSERT_TRUE(customers);
    customers->GetAll();
    EXPECT_FALSE(customers->ItemOf<Customer>(Variant("Typed Zero"))->IsActive());
    EXPECT_TRUE(customers->ItemOf<Customer>(Variant("Typed One"))->IsActive());
    EXPECT_EQ(customers->ItemOf<Customer>(Variant("Typed Start"))->JobStartDate(), Date::FromYmd(2026, 12, 16));
  });
}

}  // namespace
}  // namespace brindlet::simulator

/*
 * Exercises Customer with no connection: its starting state, the full name built from its parent,
 * setters and how they move the record state, reading a CustomerRet, the add, modify and image
 * bodies, validation, copies and late-bound members. Records either come from Loaded, which reads
 * kFullRet through FromDom and leaves them Clean, or are default-constructed and New;
 * RecordTestAccess reaches fields and states that have no public member. AddBody, ModBody and
 * Image run one XML writer into a fresh builder and join the pieces, and whole add and modify
 * requests are also passed to WireCheck. The expected strings are exact, so any change to field
 * order in the kind shows up here.
 */
#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/entities/customer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/entities/list_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::EntriesOf;
using testing::ErrorEntry;
using testing::RaisedBy;
using testing::Joined;

// Every element a customer reads, as the package returns a job with all its fields.
const std::string kFullRet =
    "<CustomerRet><ListID>80000002-1</ListID><TimeCreated>2023-04-05T10:20:30-07:00</TimeCreated>"
    "<TimeModified>2023-05-06T11:00:00-07:00</TimeModified><EditSequence>1680715230</EditSequence>"
    "<Name>Site 1</Name><FullName>Ignored:Site 1</FullName><IsActive>false</IsActive>"
    "<ParentRef><ListID>80000001-1</ListID><FullName>Acme</FullName></ParentRef><Sublevel>1</Sublevel>"
    "<CompanyName>Acme &amp; Sons</CompanyName><Salutation>Ms.</Salutation><FirstName>Ann</FirstName>"
    "<MiddleName>B</MiddleName><LastName>Cole</LastName><Suffix>Jr.</Suffix>"
    "<BillAddress><Addr1>1 Main St</Addr1><City>Springfield</City><State>IL</State><PostalCode>62701</PostalCode>"
    "</BillAddress><ShipAddress><Addr1>2 Dock Rd</Addr1><Country>USA</Country></ShipAddress>"
    "<PrintAs>Acme Site</PrintAs><Phone>555-0100</Phone><Mobile>555-0101</Mobile><Pager>555-0102</Pager>"
    "<AltPhone>555-0103</AltPhone><Fax>555-0104</Fax><Email>ann@acme.test</Email><Contact>Ann Cole</Contact>"
    "<AltContact>Bob Cole</AltContact><CustomerTypeRef><ListID>CT-1</ListID><FullName>Retail</FullName>"
    "</CustomerTypeRef><TermsRef><ListID>T-1</ListID><FullName>Net 30</FullName></TermsRef>"
    "<SalesRepRef><ListID>SR-1</ListID><FullName>AC</FullName></SalesRepRef><Balance>1234.50</Balance>"
    "<TotalBalance>2000.00</TotalBalance><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
    "<ItemSalesTaxRef><ListID>IT-1</ListID><FullName>State Tax</FullName></ItemSalesTaxRef>"
    "<ResaleNumber>R-77</ResaleNumber><AccountNumber>A-42</AccountNumber><CreditLimit>5000.00</CreditLimit>"
    "<JobStatus>In Progress</JobStatus><JobStartDate>2023-01-02</JobStartDate>"
    "<JobProjectedEndDate>2023-06-30</JobProjectedEndDate><JobDesc>Roof</JobDesc>"
    "<JobTypeRef><ListID>JT-1</ListID><FullName>Repair</FullName></JobTypeRef><Notes>Call first</Notes>"
    "<IsStatementWithParent>true</IsStatementWithParent><DeliveryMethod>Email</DeliveryMethod>"
    "<UserData>42</UserData></CustomerRet>";

// The image of that customer: the computed full name, each reference as it was read,
// display texts of the codes, "None" for a zero date.
const std::string kFullImage =
    "<ListID>80000002-1</ListID><TimeCreated>2023-04-05T10:20:30</TimeCreated>"
    "<TimeModified>2023-05-06T11:00:00</TimeModified>"
    "<EditSequence>1680715230</EditSequence><Name>Site 1</Name><FullName>Acme:Site 1</FullName>"
    "<IsActive>false</IsActive><ParentRef><ListID>80000001-1</ListID><FullName>Acme</FullName></ParentRef>"
    "<Sublevel>1</Sublevel><CompanyName>Acme &amp; Sons</CompanyName><Salutation>Ms.</Salutation>"
    "<FirstName>Ann</FirstName><MiddleName>B</MiddleName><LastName>Cole</LastName><Suffix>Jr.</Suffix>"
    "<BillAddress><Addr1>1 Main St</Addr1><City>Springfield</City><State>IL</State><PostalCode>62701</PostalCode>"
    "</BillAddress><ShipAddress><Addr1>2 Dock Rd</Addr1><Country>USA</Country></ShipAddress>"
    "<PrintAs>Acme Site</PrintAs><Phone>555-0100</Phone><Mobile>555-0101</Mobile><Pager>555-0102</Pager>"
    "<AltPhone>555-0103</AltPhone><Fax>555-0104</Fax><Email>ann&#64;acme.test</Email><Contact>Ann Cole</Contact>"
    "<AltContact>Bob Cole</AltContact><CustomerTypeRef><ListID>CT-1</ListID><FullName>Retail</FullName>"
    "</CustomerTypeRef><TermsRef><ListID>T-1</ListID><FullName>Net 30</FullName></TermsRef>"
    "<SalesRepRef><ListID>SR-1</ListID><FullName>AC</FullName></SalesRepRef>"
    "<Balance>1234.50</Balance><TotalBalance>2000.00</TotalBalance>"
    "<SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
    "<ItemSalesTaxRef><ListID>IT-1</ListID><FullName>State Tax</FullName></ItemSalesTaxRef>"
    "<ResaleNumber>R-77</ResaleNumber>"
    "<AccountNumber>A-42</AccountNumber><CreditLimit>5000.00</CreditLimit><JobStatus>In Progress</JobStatus>"
    "<JobStartDate>2023-01-02</JobStartDate><JobProjectedEndDate>2023-06-30</JobProjectedEndDate>"
    "<JobEndDate>None</JobEndDate><JobDesc>Roof</JobDesc>"
    "<JobTypeRef><ListID>JT-1</ListID><FullName>Repair</FullName></JobTypeRef>"
    "<Notes>Call first</Notes><IsStatementWithParent>true</IsStatementWithParent>"
    "<DeliveryMethod>Email</DeliveryMethod><UserData>42</UserData>";

// XMLInsert gives the add body, XMLModify the modify body and XMLQueryRs the image, each into its
// own builder.
std::string AddBody(Customer& c) {
  XMLBLDR b;
  c.XMLInsert(b);
  return Joined(b);
}
std::string ModBody(Customer& c) {
  XMLBLDR b;
  c.XMLModify(b);
  return Joined(b);
}
std::string Image(Customer& c) {
  XMLBLDR b;
  c.XMLQueryRs(b);
  return Joined(b);
}

// Returns a Clean customer read from ret; by default this is the full job whose image is
// kFullImage.
Ref<Customer> Loaded(const std::string& ret = kFullRet) {
  auto c = std::make_shared<Customer>();
  c->FromDom(testing::ElementOf(ret));
  return c;
}

// A new customer is New and active, has empty identity, no errors, zero codes, a false flag and an
// empty Jobs collection, and its address is itself New.
TEST(CustomerTest, ANewCustomerStartsEmptyActiveAndNew) {
  Customer c;
  EXPECT_EQ(c.ObjectState(), qoObjectStateNew);
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(c.ListID(), "");
  EXPECT_EQ(c.Errors()->Count(), 0);
  EXPECT_EQ(c.FullName(), "");
  EXPECT_EQ(c.Sublevel(), 0);
  EXPECT_FALSE(c.IsStatementWithParent());
  EXPECT_EQ(c.JobStatus(), 0);
  EXPECT_TRUE(c.SupportsChildren());
  EXPECT_EQ(c.ObjectType(), qoObjectTypeCustomer);
  ASSERT_TRUE(c.Jobs());
  EXPECT_EQ(c.Jobs()->Count(), 0);
  EXPECT_EQ(c.BillTo()->ObjectState(), qoObjectStateNew);
}

// FullName joins the parent's full name and Name with a colon, and the collection key follows it:
// "Acme:Site 1" and "Unit 7" give "Acme:Site 1:Unit 7".
TEST(CustomerTest, FullNameJoinsTheParentsFullName) {
  Customer c;
  RecordTestAccess::StoreText(c, kFieldName, "Unit 7");
  EXPECT_EQ(c.FullName(), "Unit 7");
  RecordTestAccess::StoreRefName(c, kFieldParent, "Acme:Site 1");
  EXPECT_EQ(c.FullName(), "Acme:Site 1:Unit 7");
  EXPECT_EQ(c.CollectionKey(), "Acme:Site 1:Unit 7");
  EXPECT_EQ(c.Parent(), "Acme:Site 1");
}

// ---- setters and the record state ----

struct SetterCase {
  // The late-bound member name; value is what is put, and newOnly says the put is refused once the
  // record is Clean.
  const char* member;
  Variant value;
  bool newOnly;
};

// Shared by two tests: the first 20 cases are set only while New, the last 12 can change after a
// read, and each value differs from kFullRet so a refused put stays visible. FromRaw(70000) is
// 7.00, in the same scale where 1234.50 is 12345000.
const std::vector<SetterCase>& SetterCases() {
  static const std::vector<SetterCase> cases = {
      {"CustomerType", Variant("Wholesale"), true},
      {"Terms", Variant("Net 10"), true},
      {"SalesRep", Variant("ZZ"), true},
      {"SalesTaxCode", Variant("Non"), true},
      {"SalesTaxItem", Variant("City Tax"), true},
      {"OpeningBalance", Variant(Currency::FromRaw(70000)), true},
      {"OpeningBalanceDate", Variant(Date::FromYmd(2022, 12, 31)), true},
      {"ResaleNumber", Variant("R-1"), true},
      {"CreditLimit", Variant(Currency::FromRaw(10000)), true},
      {"JobStartDate", Variant(Date::FromYmd(2024, 1, 1)), true},
      {"JobProjectedEndDate", Variant(Date::FromYmd(2024, 2, 1)), true},
      {"JobEndDate", Variant(Date::FromYmd(2024, 3, 1)), true},
      {"JobDescription", Variant("Deck"), true},
      {"JobType", Variant("Build"), true},
      {"JobStatus", Variant(int32_t{5}), true},
      {"DeliveryMethod", Variant(int32_t{1}), true},
      {"PrintAs", Variant("Printed"), true},
      {"Notes", Variant("Other notes"), true},
      {"AppendNotes", Variant("More"), true},
      {"IsStatementWithParent", Variant(false), true},
      {"CompanyName", Variant("New Co"), false},
      {"Salutation", Variant("Dr."), false},
      {"FirstName", Variant("Eve"), false},
      {"MiddleName", Variant("Q"), false},
      {"LastName", Variant("Moss"), false},
      {"Phone", Variant("555-9999"), false},
      {"AltPhone", Variant("555-8888"), false},
      {"Fax", Variant("555-7777"), false},
      {"Email", Variant("eve@moss.test"), false},
      {"Contact", Variant("Eve Moss"), false},
      {"AltContact", Variant("Joe Moss"), false},
      {"AccountNumber", Variant("B-7"), false},
  };
  return cases;
}

TEST(CustomerTest, NewOnlySettersRefuseOnACleanCustomerAndModifiableOnesMarkItDirty) {
  for (const SetterCase& sc : SetterCases()) {
    SCOPED_TRACE(sc.member);
    Ref<Customer> c = Loaded();
    ASSERT_EQ(c->ObjectState(), qoObjectStateClean);
    // Before and after are read through the same late-bound Get, so refused and accepted puts are
    // compared on equal terms.
    Variant before = Invoke(*c, sc.member, InvokeKind::Get);
    // RaisedBy yields Number 0 when nothing was raised, which the branch for modifiable fields
    // relies on.
    auto err = RaisedBy([&] { Invoke(*c, sc.member, InvokeKind::Put, {sc.value}); });
    Variant after = Invoke(*c, sc.member, InvokeKind::Get);
    if (sc.newOnly) {
      EXPECT_EQ(err.Number(), kErrFieldNotModifiable);
      EXPECT_EQ(err.Source(), "Customer");
      EXPECT_EQ(err.Description(), testing::NewOnlyRefusal(sc.member));
      EXPECT_EQ(after.ToString(), before.ToString());
      // A refused put keeps both the value and the Clean state.
      EXPECT_EQ(c->ObjectState(), qoObjectStateClean);
    } else {
      EXPECT_EQ(err.Number(), 0);
      EXPECT_EQ(after.ToString(), sc.value.ToString());
      // An accepted put on a Clean record moves it to Dirty.
      EXPECT_EQ(c->ObjectState(), qoObjectStateDirty);
    }
  }
}

TEST(CustomerTest, EverySetterWorksOnANewCustomerAndKeepsItNew) {
  for (const SetterCase& sc : SetterCases()) {
    SCOPED_TRACE(sc.member);
    Customer c;
    // On a New record every setter takes its value, including those set only while New, and the
    // state stays New.
    Invoke(c, sc.member, InvokeKind::Put, {sc.value});
    EXPECT_EQ(Invoke(c, sc.member, InvokeKind::Get).ToString(), sc.value.ToString());
    EXPECT_EQ(c.ObjectState(), qoObjectStateNew);
  }
}

// A date given as text is taken only when it names a day of the calendar; any other text is a
// type mismatch that leaves the field as it was, never a day rolled over into the next month.
TEST(CustomerTest, ADateTextThatNamesNoDayIsATypeMismatch) {
  // The starting date differs from every case, so a refused put can be told from an accepted one.
  const Date before = Date::FromYmd(2023, 5, 6);
  struct Case {
    const char* text;
    Date taken;  // the zero date: refused
  };
  // Only the first text names a real day, the 29th of February in a leap year; the same day in a
  // common year, April 31, month 13 and a month or day of 0 must all be refused.
  const std::vector<Case> cases = {
      {"2024-02-29", Date::FromYmd(2024, 2, 29)}, {"2024-02-30", Date()}, {"2023-02-29", Date()},
      {"2024-13-45", Date()},  {"2024-00-10", Date()},  {"2024-04-31", Date()},  {"2024-04-00", Date()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Customer customer;
    customer.JobStartDate(before);
    auto err = RaisedBy([&] { Invoke(customer, "JobStartDate", InvokeKind::Put, {Variant(c.text)}); });
    if (c.taken.IsZero()) {
      EXPECT_EQ(err.Number(), rtTypeMismatch);
      // A refused text raises rtTypeMismatch and leaves the earlier date in place.
      EXPECT_EQ(customer.JobStartDate(), before);
    } else {
      EXPECT_EQ(err.Number(), 0);
      EXPECT_EQ(customer.JobStartDate(), c.taken);
    }
  }
}

TEST(CustomerTest, OnlyAltContactIgnoresItsPresentText) {
  // AltContact marks the record only when its text changes, so putting the text it already holds
  // leaves it Clean; Phone marks Dirty even for the same text.
  Ref<Customer> c = Loaded();
  c->AltContact("Bob Cole");
  EXPECT_EQ(c->ObjectState(), qoObjectStateClean);
  c->Phone(c->Phone());
  EXPECT_EQ(c->ObjectState(), qoObjectStateDirty);

  Ref<Customer> d = Loaded();
  d->AltContact("bob cole");  // the comparison heeds letter case
  EXPECT_EQ(d->AltContact(), "bob cole");
  EXPECT_EQ(d->ObjectState(), qoObjectStateDirty);
}

TEST(CustomerTest, AnAddressChangeMakesACleanCustomerReportDirtyButNotValidate) {
  Ref<Customer> c = Loaded();
  c->Errors()->Add(1, "x", "old");
  c->Contact(std::string(40, 'c'));  // breaks its limit, but a clean record is not checked
  // Puts the stored state back to Clean after the Contact put made it Dirty.
  RecordTestAccess::SetState(*c, qoObjectStateClean);
  c->ShipTo()->City("Shelbyville");
  // The changed address makes ObjectState report Dirty while the stored state stays Clean, and
  // Validate goes by the stored state: it skips the rules and clears the old entry.
  EXPECT_EQ(c->ObjectState(), qoObjectStateDirty);
  EXPECT_EQ(RecordTestAccess::StoredState(*c), qoObjectStateClean);
  EXPECT_TRUE(c->Validate());
  EXPECT_EQ(c->Errors()->Count(), 0);
}

// ---- reading ----

TEST(CustomerTest, FromDomReadsEveryElementWithItsConversion) {
  Customer c;
  c.FromDom(testing::ElementOf(kFullRet));
  EXPECT_EQ(c.ObjectState(), qoObjectStateClean);
  EXPECT_EQ(c.BillTo()->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(c.ListID(), "80000002-1");
  EXPECT_EQ(c.EditSequence(), "1680715230");
  EXPECT_EQ(c.TimeCreated(), Date::FromYmdHms(2023, 4, 5, 10, 20, 30));
  EXPECT_EQ(c.FullName(), "Acme:Site 1");  // computed; the element's text is not used
  EXPECT_FALSE(c.IsActive());
  EXPECT_EQ(c.Parent(), "Acme");
  // Reading keeps the parent's ListID alongside its name.
  EXPECT_EQ(RecordTestAccess::RefField(c, kFieldParent)->ListID(), "80000001-1");
  EXPECT_EQ(c.Sublevel(), 1);
  // The escaped ampersand is decoded when read.
  EXPECT_EQ(c.CompanyName(), "Acme & Sons");
  EXPECT_EQ(RecordTestAccess::Text(c, Customer::kSuffix), "Jr.");
  EXPECT_EQ(RecordTestAccess::Text(c, Customer::kMobile), "555-0101");
  EXPECT_EQ(c.BillTo()->City(), "Springfield");
  EXPECT_EQ(c.ShipTo()->Country(), "USA");
  EXPECT_EQ(c.CustomerType(), "Retail");
  EXPECT_EQ(RecordTestAccess::RefField(c, Customer::kCustomerType)->ListID(), "CT-1");
  // Currency raw values are ten-thousandths, so 1234.50 reads as 12345000.
  EXPECT_EQ(c.Balance(), Currency::FromRaw(12345000));
  EXPECT_EQ(c.TotalBalance(), Currency::FromRaw(20000000));
  EXPECT_EQ(c.CreditLimit(), Currency::FromRaw(50000000));
  // "In Progress" reads as JobStatus 3, and "Email" as DeliveryMethod 3.
  EXPECT_EQ(c.JobStatus(), 3);
  EXPECT_EQ(c.JobStartDate(), Date::FromYmd(2023, 1, 2));
  // kFullRet has no JobEndDate element, so that date stays zero.
  EXPECT_TRUE(c.JobEndDate().IsZero());
  EXPECT_EQ(c.JobDescription(), "Roof");
  EXPECT_EQ(c.JobType(), "Repair");
  EXPECT_TRUE(c.IsStatementWithParent());
  EXPECT_EQ(c.DeliveryMethod(), 3);
  EXPECT_EQ(c.UserData().ToString(), "42");
  EXPECT_EQ(c.Jobs()->Count(), 0);  // the collection links jobs, not the reader
}

// IsStatementWithParent and DeliveryMethod keep their values through an empty element, so true and
// 2 survive, while the empty Fax element clears it; IsActive, absent here, keeps its default of
// true.
TEST(CustomerTest, FromDomKeepsFieldsWhoseElementIsAbsentOrEmptyWhereAllowed) {
  Customer c;
  c.IsStatementWithParent(true);
  c.DeliveryMethod(2);
  c.Fax("555-1");
  c.FromDom(testing::ElementOf(
      "<CustomerRet><Name>A</Name><IsStatementWithParent></IsStatementWithParent><DeliveryMethod></DeliveryMethod>"
      "<Fax></Fax></CustomerRet>"));
  EXPECT_TRUE(c.IsActive());
  EXPECT_TRUE(c.IsStatementWithParent());
  EXPECT_EQ(c.DeliveryMethod(), 2);
  EXPECT_EQ(c.Fax(), "");  // a text element clears
  EXPECT_EQ(c.ObjectState(), qoObjectStateClean);
}

// FromDom stops at Bogus: fields before it are kept, Phone after it is never read, and the record
// stays New.
TEST(CustomerTest, FromDomStopsAtAnUnknownElementKeepingWhatItRead) {
  Customer c;
  c.Phone("old");
  auto err = RaisedBy([&] {
    c.FromDom(testing::ElementOf("<CustomerRet><Name>Acme</Name><BillAddress><City>X</City></BillAddress>"
                                 "<Bogus>1</Bogus><Phone>555</Phone></CustomerRet>"));
  });
  EXPECT_EQ(err.Number(), kErrObject);
  EXPECT_EQ(err.Source(), "Brindlet: Customer");
  EXPECT_EQ(err.Description(), "Unknown Field: Bogus");
  EXPECT_EQ(c.Name(), "Acme");
  EXPECT_EQ(c.BillTo()->City(), "X");
  EXPECT_EQ(c.Phone(), "old");
  EXPECT_EQ(c.ObjectState(), qoObjectStateNew);
  // The address read before the stop counts as read, but the record's own state is left.
  EXPECT_EQ(c.ShipTo()->ObjectState(), qoObjectStateNew);
}

// A JobStatus text must be one of the code table's descriptions; "Sideways" raises and the record
// stays New.
TEST(CustomerTest, FromDomRefusesTextsNoCodeTableKnows) {
  Customer c;
  EXPECT_NE(RaisedBy([&] { c.FromDom(testing::ElementOf("<CustomerRet><JobStatus>Sideways</JobStatus></CustomerRet>")); })
                .Number(),
            0);
  EXPECT_EQ(c.ObjectState(), qoObjectStateNew);
}

// ---- the three bodies ----

TEST(CustomerTest, AddBodiesOnExactText) {
  struct Case {
    const char* what;
    std::function<void(Customer&)> fill;
    std::string body;
  };
  // New addresses are written even when empty; a Clean address, a false IsStatementWithParent and
  // zero codes, dates and amounts are left out, and PrintAs and AppendNotes are not written even
  // when set.
  const std::vector<Case> cases = {
      {"name only", [](Customer& c) { RecordTestAccess::StoreText(c, kFieldName, "Acme"); },
       "<Name>Acme</Name><IsActive>true</IsActive><BillAddress></BillAddress><ShipAddress></ShipAddress>"},
      {"a job under a parent, inactive",
       [](Customer& c) {
         RecordTestAccess::StoreText(c, kFieldName, "Site 1");
         RecordTestAccess::StoreRefName(c, kFieldParent, "Acme");
         RecordTestAccess::StoreBool(c, kFieldIsActive, false);
       },
       "<Name>Site 1</Name><IsActive>false</IsActive><ParentRef><FullName>Acme</FullName></ParentRef>"
       "<BillAddress></BillAddress><ShipAddress></ShipAddress>"},
      {"clean addresses stay out; zero codes, dates and amounts and a false flag too",
       [](Customer& c) {
         RecordTestAccess::StoreText(c, kFieldName, "Acme");
         RecordTestAccess::SetAddressStates(c, qoObjectStateClean);
         c.IsStatementWithParent(false);
       },
       "<Name>Acme</Name><IsActive>true</IsActive>"},
      {"every field",
       [](Customer& c) {
         RecordTestAccess::StoreText(c, kFieldName, "Site 1");
         RecordTestAccess::StoreRefName(c, kFieldParent, "Acme");
         c.CompanyName("A & B");
         c.Salutation("Ms.");
         c.FirstName("Ann");
         c.MiddleName("B");
         c.LastName("Cole");
         RecordTestAccess::StoreText(c, Customer::kSuffix, "Jr.");
         c.BillTo()->Line1("1 Main St");
         c.BillTo()->City("Springfield");
         RecordTestAccess::SetObjectStateInternal(*c.ShipTo(), qoObjectStateClean);
         c.Phone("1");
         RecordTestAccess::StoreText(c, Customer::kMobile, "2");
         RecordTestAccess::StoreText(c, Customer::kPager, "3");
         c.AltPhone("4");
         c.Fax("5");
         c.Email("e@x.test");
         c.Contact("Ann");
         c.AltContact("Bob");
         c.CustomerType("Retail");
         c.Terms("Net 30");
         c.SalesRep("AC");
         // FromRaw(-50000) is -5.00, written as OpenBalance.
         c.OpeningBalance(Currency::FromRaw(-50000));
         c.OpeningBalanceDate(Date::FromYmd(2023, 1, 31));
         c.SalesTaxCode("Tax");
         c.SalesTaxItem("State Tax");
         c.ResaleNumber("R-77");
         c.AccountNumber("A-42");
         c.CreditLimit(Currency::FromRaw(50000000));
         // Code 3 goes out under the key InProgress in the add body, but as the description "In
         // Progress" in the image.
         c.JobStatus(3);
         c.JobStartDate(Date::FromYmd(2023, 2, 1));
         c.JobProjectedEndDate(Date::FromYmd(2023, 3, 1));
         c.JobEndDate(Date::FromYmd(2023, 4, 1));
         c.JobDescription("Roof");
         c.JobType("Repair");
         c.Notes("Call");
         c.PrintAs("not sent");
         c.AppendNotes("not sent");
         c.IsStatementWithParent(true);
         c.DeliveryMethod(3);
       },
       "<Name>Site 1</Name><IsActive>true</IsActive><ParentRef><FullName>Acme</FullName></ParentRef>"
       "<CompanyName>A &amp; B</CompanyName><Salutation>Ms.</Salutation><FirstName>Ann</FirstName>"
       "<MiddleName>B</MiddleName><LastName>Cole</LastName><Suffix>Jr.</Suffix>"
       "<BillAddress><Addr1>1 Main St</Addr1><City>Springfield</City></BillAddress>"
       "<Phone>1</Phone><Mobile>2</Mobile><Pager>3</Pager><AltPhone>4</AltPhone><Fax>5</Fax>"
       "<Email>e&#64;x.test</Email><Contact>Ann</Contact><AltContact>Bob</AltContact>"
       "<CustomerTypeRef><FullName>Retail</FullName></CustomerTypeRef><TermsRef><FullName>Net 30</FullName></TermsRef>"
       "<SalesRepRef><FullName>AC</FullName></SalesRepRef><OpenBalance>-5.00</OpenBalance>"
       "<OpenBalanceDate>2023-01-31</OpenBalanceDate><SalesTaxCodeRef><FullName>Tax</FullName></SalesTaxCodeRef>"
       "<ItemSalesTaxRef><FullName>State Tax</FullName></ItemSalesTaxRef><ResaleNumber>R-77</ResaleNumber>"
       "<AccountNumber>A-42</AccountNumber><CreditLimit>5000.00</CreditLimit><JobStatus>InProgress</JobStatus>"
       "<JobStartDate>2023-02-01</JobStartDate><JobProjectedEndDate>2023-03-01</JobProjectedEndDate>"
       "<JobEndDate>2023-04-01</JobEndDate><JobDesc>Roof</JobDesc><JobTypeRef><FullName>Repair</FullName></JobTypeRef>"
       "<Notes>Call</Notes><IsStatementWithParent>true</IsStatementWithParent><DeliveryMethod>Email</DeliveryMethod>"},
  };
  for (const Case& c : cases) {
    Customer customer;
    c.fill(customer);
    EXPECT_EQ(AddBody(customer), c.body) << c.what;
    // The whole request must be one the package takes.
    XMLBLDR b;
    b.NewClear();
    b.InsertAddRq(customer, 1);
    // The end tags close the request, and WireCheck returns an empty string when the request
    // passes.
    b.AppendText("</QBXMLMsgsRq></QBXML>");
    EXPECT_EQ(test_support::WireCheck::Instance().Validate(Joined(b)), "") << c.what;
  }
}

TEST(CustomerTest, ACodeOutsideItsTableIsRefusedAndFailsTheAddBodyAndTheImage) {
  Customer c;
  RecordTestAccess::StoreText(c, kFieldName, "A");
  // 9 lies outside the JobStatus table: the put raises kErrObject and keeps 0.
  EXPECT_EQ(RaisedBy([&] { c.JobStatus(9); }).Number(), kErrObject);
  EXPECT_EQ(c.JobStatus(), 0);
  RecordTestAccess::StoreInt(c, Customer::kJobStatus, 9);  // past the put
  // The stored 9 makes writing either body raise as well.
  EXPECT_EQ(RaisedBy([&] { AddBody(c); }).Number(), kErrObject);
  EXPECT_EQ(RaisedBy([&] { Image(c); }).Number(), kErrObject);
}

TEST(CustomerTest, ModifyBodiesCarryEveryModifiableFieldAndOnlyChangedAddresses) {
  Ref<Customer> phone = Loaded();
  // Putting the same phone still marks Dirty; the body carries ListID, EditSequence and every
  // modifiable field, but no address since neither changed.
  phone->Phone("555-0100");
  const std::string fields =
      "<CompanyName>Acme &amp; Sons</CompanyName><Salutation>Ms.</Salutation><FirstName>Ann</FirstName>"
      "<MiddleName>B</MiddleName><LastName>Cole</LastName>";
  const std::string contacts =
      "<Phone>555-0100</Phone><AltPhone>555-0103</AltPhone><Fax>555-0104</Fax><Email>ann&#64;acme.test</Email>"
      "<Contact>Ann Cole</Contact><AltContact>Bob Cole</AltContact><AccountNumber>A-42</AccountNumber>";
  EXPECT_EQ(ModBody(*phone), "<ListID>80000002-1</ListID><EditSequence>1680715230</EditSequence>" + fields + contacts);

  // An emptied field goes out as an empty element, so that the package clears it; a
  // changed address goes out whole, its empty lines as empty elements.
  Ref<Customer> ship = Loaded();
  ship->Fax("");
  // Emptying one line marks ShipTo changed, so ShipAddress goes out with every line, empty ones
  // included, while BillAddress stays out.
  ship->ShipTo()->Line1("");
  EXPECT_EQ(ModBody(*ship),
            "<ListID>80000002-1</ListID><EditSequence>1680715230</EditSequence>" + fields +
                "<ShipAddress><Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><City></City><State></State>"
                "<PostalCode></PostalCode><Country>USA</Country></ShipAddress>"
                "<Phone>555-0100</Phone><AltPhone>555-0103</AltPhone><Fax></Fax><Email>ann&#64;acme.test</Email>"
                "<Contact>Ann Cole</Contact><AltContact>Bob Cole</AltContact><AccountNumber>A-42</AccountNumber>");

  XMLBLDR b;
  b.NewClear();
  b.InsertModRq(*ship, 1);
  b.AppendText("</QBXMLMsgsRq></QBXML>");
  EXPECT_EQ(test_support::WireCheck::Instance().Validate(Joined(b)), "");
}

TEST(CustomerTest, TheImageWritesEverythingAndReadsBackTheSame) {
  Ref<Customer> c = Loaded();
  // The image drops the offset of the times, writes the computed full name and writes None for the
  // absent JobEndDate; reading it back and writing again gives the same text.
  EXPECT_EQ(Image(*c), kFullImage);

  Customer back;
  back.FromDom(testing::ElementOf("<CustomerRet>" + kFullImage + "</CustomerRet>"));
  EXPECT_EQ(Image(back), kFullImage);
  EXPECT_EQ(back.JobStatus(), 3);
  EXPECT_EQ(back.TimeCreated(), Date::FromYmdHms(2023, 4, 5, 10, 20, 30));  // the time of day is saved
}

TEST(CustomerTest, TheImageOfAnEmptyCustomer) {
  Customer c;
  RecordTestAccess::StoreText(c, kFieldName, "A");
  c.UserData(Variant(Ref<AutomationObject>(std::make_shared<Address>())));  // objects are not saved
  c.OpeningBalance(Currency::FromRaw(-50000));                                 // not part of the image
  const std::string image =
      "<ListID></ListID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence></EditSequence>"
      "<Name>A</Name><FullName>A</FullName><IsActive>true</IsActive><Sublevel>0</Sublevel><CompanyName></CompanyName>"
      "<Salutation></Salutation><FirstName></FirstName><MiddleName></MiddleName><LastName></LastName><Suffix></Suffix>"
      "<BillAddress></BillAddress><ShipAddress></ShipAddress><PrintAs></PrintAs><Phone></Phone><Mobile></Mobile>"
      "<Pager></Pager><AltPhone></AltPhone><Fax></Fax><Email></Email><Contact></Contact><AltContact></AltContact>"
      "<Balance>0.00</Balance><TotalBalance>0.00</TotalBalance><ResaleNumber></ResaleNumber>"
      "<AccountNumber></AccountNumber><CreditLimit>0.00</CreditLimit><JobStatus>None</JobStatus>"
      "<JobStartDate>None</JobStartDate><JobProjectedEndDate>None</JobProjectedEndDate><JobEndDate>None</JobEndDate>"
      "<JobDesc></JobDesc><Notes></Notes><IsStatementWithParent>false</IsStatementWithParent>"
      "<DeliveryMethod></DeliveryMethod>";
  // Empty references and ParentRef are left out, zero dates write None, zero amounts 0.00, and
  // code 0 writes None for JobStatus but an empty element for DeliveryMethod; UserData holding an
  // object is not written.
  EXPECT_EQ(Image(c), image);

  Customer back;
  back.FromDom(testing::ElementOf("<CustomerRet>" + image + "</CustomerRet>"));
  // None and an empty DeliveryMethod both read back as 0, and OpeningBalance, being outside the
  // image, reads back as zero.
  EXPECT_EQ(back.DeliveryMethod(), 0);
  EXPECT_EQ(back.JobStatus(), 0);
  EXPECT_EQ(back.OpeningBalance(), Currency());
  EXPECT_EQ(Image(back), image);
}

// ---- validation ----

TEST(CustomerTest, ValidationRulesEachRecordTheirEntry) {
  struct Case {
    const char* what;
    std::function<void(Customer&)> change;
    std::vector<ErrorEntry> entries;
  };
  const std::string s41(41, 'n'), s42(42, 'n');
  // Each case starts from a valid customer named "Acme" with a stale entry that Validate must
  // remove, so an empty list of entries means the change passed.
  const std::vector<Case> cases = {
      {"valid", [](Customer&) {}, {}},
      {"empty name", [](Customer& c) { RecordTestAccess::StoreText(c, kFieldName, ""); },
       {{kErrNameNull, "Name", "Name cannot be null"}}},
      {"a name holding the separator of full names",
       [](Customer& c) { RecordTestAccess::StoreText(c, kFieldName, "Acme: West"); },
       {{kErrNameHoldsColon, "Name", "Name cannot contain a colon"}}},
      {"name of 41", [&](Customer& c) { RecordTestAccess::StoreText(c, kFieldName, s41); }, {}},
      {"name of 41 characters in more bytes", [](Customer& c) {
         std::string s;
         // 41 two-byte characters, 82 bytes, still pass because the limit counts characters.
         for (int i = 0; i < 41; ++i) s += "\xC3\xA9";
         RecordTestAccess::StoreText(c, kFieldName, s);
       }, {}},
      {"name of 42", [&](Customer& c) { RecordTestAccess::StoreText(c, kFieldName, s42); },
       {{kErrCustomerNameTooLong, "Name", "Customer/Company name cannot exceed 41 characters"}}},
      {"company name", [&](Customer& c) { c.CompanyName(s42); },
       {{kErrCustomerNameTooLong, "CompanyName", "Customer/Company name cannot exceed 41 characters"}}},
      {"salutation", [](Customer& c) { c.Salutation(std::string(16, 's')); },
       {{kErrSalutationTooLong, "Salutation", "Salutation cannot exceed 15 characters"}}},
      {"first name", [](Customer& c) { c.FirstName(std::string(26, 'f')); },
       {{kErrFirstLastNameTooLong, "FirstName", "First/Last name cannot exceed 25 characters"}}},
      {"middle name", [](Customer& c) { c.MiddleName("ABCDEF"); },
       {{kErrMiddleNameTooLong, "MiddleName", "Middle name cannot exceed 5 characters"}}},
      {"last name", [](Customer& c) { c.LastName(std::string(26, 'l')); },
       {{kErrFirstLastNameTooLong, "LastName", "First/Last name cannot exceed 25 characters"}}},
      {"phone", [](Customer& c) { c.Phone(std::string(22, '5')); },
       {{kErrPhoneTooLong, "Phone", "Phone numbers cannot exceed 21 characters"}}},
      {"alt phone", [](Customer& c) { c.AltPhone(std::string(22, '5')); },
       {{kErrPhoneTooLong, "AltPhone", "Phone numbers cannot exceed 21 characters"}}},
      {"email", [](Customer& c) { c.Email(std::string(100, 'e')); },
       {{kErrEmailTooLong, "Email", "Email cannot exceed 99 characters"}}},
      {"contact of 31", [](Customer& c) { c.Contact(std::string(31, 'c')); }, {}},
      {"contact of 35", [](Customer& c) { c.Contact(std::string(35, 'c')); },
       {{kErrCustomerNameTooLong, "Contact", "Contact cannot exceed 31 characters"}}},
      {"alt contact", [](Customer& c) { c.AltContact(std::string(32, 'c')); },
       {{kErrCustomerNameTooLong, "AltContact", "Alt Contact cannot exceed 31 characters"}}},
      {"resale number", [](Customer& c) { c.ResaleNumber(std::string(16, 'r')); },
       {{kErrResaleNumberTooLong, "ResaleNumber", "Resale number cannot exceed 15 characters"}}},
      {"account number", [](Customer& c) { c.AccountNumber(std::string(100, 'a')); },
       {{kErrAccountNumberTooLong, "AccountNumber", "Account number cannot exceed 99 characters"}}},
      {"job description", [](Customer& c) { c.JobDescription(std::string(100, 'j')); },
       {{kErrJobDescriptionTooLong, "JobDescription", "Job description cannot exceed 99 characters"}}},
      {"fields without rules", [](Customer& c) {
         // Fax, PrintAs, Notes and Suffix have no length rule, so 300 characters pass.
         c.Fax(std::string(300, 'f'));
         c.PrintAs(std::string(300, 'p'));
         c.Notes(std::string(300, 'n'));
         RecordTestAccess::StoreText(c, Customer::kSuffix, std::string(300, 's'));
       }, {}},
  };
  for (const Case& c : cases) {
    Customer customer;
    RecordTestAccess::StoreText(customer, kFieldName, "Acme");
    customer.Errors()->Add(1, "old", "gone after Validate");
    c.change(customer);
    EXPECT_EQ(customer.Validate(), c.entries.empty()) << c.what;
    EXPECT_EQ(EntriesOf(customer.Errors()), c.entries) << c.what;
  }
}

// Entries come in rule order, not the order of the puts; an empty name records only the null
// entry, with no length entry.
TEST(CustomerTest, ValidationRecordsEveryFailureInRuleOrder) {
  Customer c;
  RecordTestAccess::StoreText(c, kFieldName, "");
  c.AccountNumber(std::string(100, 'a'));
  c.Phone(std::string(22, '5'));
  c.CompanyName(std::string(42, 'c'));
  c.JobDescription(std::string(100, 'j'));
  c.AltPhone(std::string(22, '5'));
  EXPECT_FALSE(c.Validate());
  std::vector<int32_t> numbers;
  for (const ErrorEntry& e : EntriesOf(c.Errors())) numbers.push_back(e.number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{kErrNameNull, kErrCustomerNameTooLong, kErrPhoneTooLong, kErrPhoneTooLong,
                                           kErrAccountNumberTooLong, kErrJobDescriptionTooLong}));
}

TEST(CustomerTest, ACleanCustomerIsNotValidated) {
  Ref<Customer> c = Loaded();
  c->CompanyName(std::string(50, 'x'));
  // The put made the record Dirty; setting Clean again shows that a Clean record skips the rules
  // and has its old entries cleared.
  RecordTestAccess::SetState(*c, qoObjectStateClean);
  c->Errors()->Add(1, "old", "old");
  EXPECT_TRUE(c->Validate());
  EXPECT_EQ(c->Errors()->Count(), 0);
}

// ---- copies ----

TEST(CustomerTest, CopyTakesThePublicFieldsAndTheSourcesJobs) {
  Ref<Customer> from = Loaded();
  // Copy replaces the target's jobs with the source's: three become two.
  from->Jobs()->Add("Acme:Site 1:A", qoListCustomers, "J-A");
  from->Jobs()->Add("Acme:Site 1:B", qoListCustomers, "J-B");
  Customer to;
  // Mobile has no public member, so Copy leaves "keep" in place.
  RecordTestAccess::StoreText(to, Customer::kMobile, "keep");
  for (const char* job : {"X", "Y", "Z"}) to.Jobs()->Add(job, qoListCustomers, "");
  to.Copy(*from);

  ASSERT_EQ(to.Jobs()->Count(), 2);
  EXPECT_EQ(to.Jobs()->Item(Variant(int32_t{1}))->FullName(), "Acme:Site 1:A");
  EXPECT_EQ(to.Jobs()->Item(Variant(int32_t{2}))->ListID(), "J-B");
  EXPECT_EQ(to.Name(), "Site 1");
  EXPECT_EQ(to.FullName(), "Acme:Site 1");
  EXPECT_EQ(to.Sublevel(), 1);
  EXPECT_EQ(to.CompanyName(), "Acme & Sons");
  EXPECT_EQ(to.CustomerType(), "Retail");
  EXPECT_EQ(RecordTestAccess::RefField(to, Customer::kCustomerType)->ListID(), "");  // identifiers are not copied
  EXPECT_EQ(to.Balance(), from->Balance());
  EXPECT_EQ(to.JobStatus(), 3);
  EXPECT_EQ(to.DeliveryMethod(), 3);
  EXPECT_FALSE(to.IsActive());
  EXPECT_TRUE(to.IsStatementWithParent());
  EXPECT_EQ(to.BillTo()->City(), "Springfield");
  EXPECT_EQ(to.UserData().ToString(), "42");
  // Not copied: the package's identity and the fields without public members.
  EXPECT_EQ(to.ListID(), "");
  EXPECT_EQ(to.EditSequence(), "");
  EXPECT_EQ(RecordTestAccess::Text(to, Customer::kSuffix), "");
  EXPECT_EQ(RecordTestAccess::Text(to, Customer::kMobile), "keep");
  EXPECT_EQ(to.ObjectState(), qoObjectStateClean);  // the source's reported state
}

TEST(CustomerTest, CloneIsANewCopyInTheReportedState) {
  Ref<Customer> c = Loaded();
  c->ShipTo()->City("Elsewhere");  // reports Dirty
  // Clone returns a distinct Customer without the ListID, stored in the state the source reports,
  // Dirty here, because the changed address reports Dirty.
  Variant cloned = Invoke(*c, "Clone", InvokeKind::Method);
  auto clone = cloned.ToObjectAs<Customer>();
  ASSERT_TRUE(clone);
  EXPECT_NE(clone.get(), c.get());
  EXPECT_EQ(clone->ListID(), "");
  EXPECT_EQ(clone->ShipTo()->City(), "Elsewhere");
  EXPECT_EQ(RecordTestAccess::StoredState(*clone), qoObjectStateDirty);
}

// ---- late binding ----

TEST(CustomerTest, LateBoundMembers) {
  Ref<Customer> c = Loaded();
  // The default value member returns Name, "Site 1", not the full name.
  EXPECT_EQ(Invoke(*c, kDispIdValue, InvokeKind::Get).ToString(), "Site 1");
  EXPECT_EQ(Invoke(*c, "FullName", InvokeKind::Get).ToString(), "Acme:Site 1");
  EXPECT_EQ(Invoke(*c, "ObjectState", InvokeKind::Get).ToInt32(), qoObjectStateClean);
  EXPECT_EQ(Invoke(*c, "Parent", InvokeKind::Get).ToString(), "Acme");
  EXPECT_EQ(Invoke(*c, "Sublevel", InvokeKind::Get).ToInt32(), 1);
  EXPECT_EQ(Invoke(*c, "Balance", InvokeKind::Get).ToCurrency(), Currency::FromRaw(12345000));
  EXPECT_EQ(Invoke(*c, "JobStatus", InvokeKind::Get).ToInt32(), 3);
  // Object members hand back the same instances the record holds.
  EXPECT_EQ(Invoke(*c, "BillTo", InvokeKind::Get).ToObject(), Ref<AutomationObject>(c->BillTo()));
  EXPECT_EQ(Invoke(*c, "Jobs", InvokeKind::Get).ToObject(), Ref<AutomationObject>(c->Jobs()));
  Invoke(*c, "UserData", InvokeKind::Put, {Variant("mine")});
  EXPECT_EQ(c->UserData().ToString(), "mine");
  EXPECT_EQ(c->ObjectState(), qoObjectStateClean);  // UserData does not mark
  EXPECT_TRUE(Invoke(*c, "Validate", InvokeKind::Method).ToBool());
  // Read-only members have no setter.
  EXPECT_NE(RaisedBy([&] { Invoke(*c, "Balance", InvokeKind::Put, {Variant(Currency())}); }).Number(), 0);
  EXPECT_NE(RaisedBy([&] { Invoke(*c, "Name", InvokeKind::Put, {Variant("x")}); }).Number(), 0);

  Customer to;
  // Copy also takes its source as an object argument through late binding.
  Invoke(to, "Copy", InvokeKind::Method, {Variant(Ref<AutomationObject>(c))});
  EXPECT_EQ(to.FullName(), "Acme:Site 1");
}

}  // namespace
}  // namespace brindlet

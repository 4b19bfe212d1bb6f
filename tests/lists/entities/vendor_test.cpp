/*
 * Tests Vendor through its setters, automation Invoke and the shared test helpers. NewVendor gives
 * a New record with only a name stored, and PackageVendor reads kVendorRet into a Clean record the
 * package holds. The add, modify and image bodies are compared as exact text, so element order,
 * escaping and which empty elements appear all count. Further tests cover reading answers, the
 * setters that refuse a held vendor, validation order, and type information with dispatch lookups.
 */
#include "brindlet/lists/entities/vendor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/class_registry.h"
#include "tests/core/session_test_support.h"
#include "tests/lists/entities/entity_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::BodyText;
using testing::Entries;
using testing::ErrorOf;
using testing::Read;

// A vendor as the package answers it: references with both identifier and name, the
// fields without a public accessor, a negative credit limit and a balance.
const char* kVendorRet =
    "<VendorRet><ListID>50000-1</ListID><TimeCreated>2002-10-01T09:15:00</TimeCreated>"
    "<TimeModified>2002-10-02T10:00:00</TimeModified><EditSequence>1033</EditSequence><Name>Acme Supply</Name>"
    "<IsActive>true</IsActive><CompanyName>Acme</CompanyName><FirstName>Ann</FirstName><LastName>Lee</LastName>"
    "<Suffix>Jr.</Suffix><VendorAddress><Addr1>12 Mill Rd</Addr1><City>Troy</City></VendorAddress>"
    "<Phone>555-0100</Phone><Mobile>555-0199</Mobile><Pager>555-0198</Pager>"
    "<VendorTypeRef><ListID>30000-1</ListID><FullName>Materials</FullName></VendorTypeRef>"
    "<TermsRef><ListID>20000-1</ListID><FullName>Net 30</FullName></TermsRef><CreditLimit>-5.00</CreditLimit>"
    "<VendorTaxIdent>12-3456789</VendorTaxIdent><IsVendorEligibleFor1099>true</IsVendorEligibleFor1099>"
    "<Balance>120.50</Balance></VendorRet>";

// StoreText writes the name without a setter, and the record stays New.
Ref<Vendor> NewVendor(const std::string& name = "Acme Supply") {
  auto v = std::make_shared<Vendor>();
  RecordTestAccess::StoreText(*v, kFieldName, name);
  return v;
}

// After the read the vendor is Clean, with both references holding a ListID and a FullName.
Ref<Vendor> PackageVendor() {
  auto v = std::make_shared<Vendor>();
  Read(*v, kVendorRet);
  return v;
}

// Every settable field is filled. The body keeps the package's order rather than the call order,
// so Notes follows AccountNumber, and AppendNotes never appears.
TEST(VendorTest, AddBodyOfAFullVendorFollowsThePackagesOrder) {
  auto v = NewVendor();
  // The & comes out escaped as &amp;, and the @ of the email as &#64;.
  v->CompanyName("Acme & Co");
  v->Salutation("Ms.");
  v->FirstName("Ann");
  v->MiddleName("B");
  v->LastName("Lee");
  v->Address()->Line1("12 Mill Rd");
  v->Address()->City("Troy");
  v->Phone("555-0100");
  v->AltPhone("555-0101");
  v->Fax("555-0102");
  v->Email("ap@acme.example");
  v->Contact("Ann Lee");
  v->AltContact("Bob");
  v->NameOnCheck("Acme Supply Inc");
  v->Notes("net 30");
  v->AccountNumber("A-1");
  // A new vendor holds no ListID for its references, so they go by FullName only.
  v->VendorType("Materials");
  v->Terms("Net 30");
  // Raw currency has four decimals: 15000000 is written as 1500.00.
  v->CreditLimit(Currency::FromRaw(15000000));
  v->TaxId("12-3456789");
  v->EligibleFor1099(true);
  v->OpeningBalance(Currency::FromRaw(2500000));
  v->OpeningBalanceDate(Date::FromYmd(2002, 10, 1));
  v->AppendNotes("never sent");
  EXPECT_EQ(BodyText(*v, Body::Add),
            "<Name>Acme Supply</Name><IsActive>true</IsActive><CompanyName>Acme &amp; Co</CompanyName>"
            "<Salutation>Ms.</Salutation><FirstName>Ann</FirstName><MiddleName>B</MiddleName><LastName>Lee</LastName>"
            "<VendorAddress><Addr1>12 Mill Rd</Addr1><City>Troy</City></VendorAddress><Phone>555-0100</Phone>"
            "<AltPhone>555-0101</AltPhone><Fax>555-0102</Fax><Email>ap&#64;acme.example</Email>"
            "<Contact>Ann Lee</Contact><AltContact>Bob</AltContact><NameOnCheck>Acme Supply Inc</NameOnCheck>"
            "<AccountNumber>A-1</AccountNumber><Notes>net 30</Notes>"
            "<VendorTypeRef><FullName>Materials</FullName></VendorTypeRef><TermsRef><FullName>Net 30</FullName></TermsRef>"
            "<CreditLimit>1500.00</CreditLimit><VendorTaxIdent>12-3456789</VendorTaxIdent>"
            "<IsVendorEligibleFor1099>true</IsVendorEligibleFor1099><OpenBalance>250.00</OpenBalance>"
            "<OpenBalanceDate>2002-10-01</OpenBalanceDate>");
}

// The empty VendorAddress and the false 1099 flag are written on every add. The opening balance
// pair goes after them, at the end.
TEST(VendorTest, AddBodyWritesAmountsAndTheOpeningBalancePairByTheirValues) {
  const std::string head = "<Name>Acme Supply</Name><IsActive>true</IsActive><VendorAddress></VendorAddress>";
  const std::string tail = "<IsVendorEligibleFor1099>false</IsVendorEligibleFor1099>";
  struct Case {
    const char* what;
    std::function<void(Vendor&)> set;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"only a name", [](Vendor&) {}, head + tail},
      {"balance and date",
       [](Vendor& v) {
         v.OpeningBalance(Currency::FromRaw(2500000));
         v.OpeningBalanceDate(Date::FromYmd(2002, 10, 1));
       },
       head + tail + "<OpenBalance>250.00</OpenBalance><OpenBalanceDate>2002-10-01</OpenBalanceDate>"},
      // The package takes no "None" for the date: the balance goes alone.
      {"balance without a date", [](Vendor& v) { v.OpeningBalance(Currency::FromRaw(2500000)); },
       head + tail + "<OpenBalance>250.00</OpenBalance>"},
      {"negative balance", [](Vendor& v) { v.OpeningBalance(Currency::FromRaw(-755000)); },
       head + tail + "<OpenBalance>-75.50</OpenBalance>"},
      {"a date without a balance", [](Vendor& v) { v.OpeningBalanceDate(Date::FromYmd(2002, 10, 1)); }, head + tail},
      {"negative credit limit", [](Vendor& v) { v.CreditLimit(Currency::FromRaw(-50000)); }, head + tail},
      {"balance and append notes are never sent",
       [](Vendor& v) {
         // Balance and AppendNotes have no add step.
         v.Balance(Currency::FromRaw(10000));
         v.AppendNotes("later");
       },
       head + tail},
      {"empty name is still written", [](Vendor& v) { RecordTestAccess::StoreText(v, kFieldName, ""); },
       "<Name></Name><IsActive>true</IsActive><VendorAddress></VendorAddress>" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = NewVendor();
    c.set(*v);
    EXPECT_EQ(BodyText(*v, Body::Add), c.body);
  }
}

// After one setter the modify body carries every modifiable field and all seven address lines,
// empties included. Suffix, Mobile, Pager, references, credit limit, tax id, 1099 flag, notes and
// balances are left out.
TEST(VendorTest, ModifyBodySendsEveryModifiableFieldAndEveryAddressLineButNoBalances) {
  auto v = PackageVendor();
  v->Phone("555-0111");
  ASSERT_EQ(v->ObjectState(), qoObjectStateDirty);
  EXPECT_EQ(BodyText(*v, Body::Modify),
            "<ListID>50000-1</ListID><EditSequence>1033</EditSequence><Name>Acme Supply</Name>"
            "<CompanyName>Acme</CompanyName><Salutation></Salutation><FirstName>Ann</FirstName>"
            "<MiddleName></MiddleName><LastName>Lee</LastName>"
            "<VendorAddress><Addr1>12 Mill Rd</Addr1><Addr2></Addr2><Addr3></Addr3><City>Troy</City><State></State>"
            "<PostalCode></PostalCode><Country></Country></VendorAddress><Phone>555-0111</Phone><AltPhone></AltPhone>"
            "<Fax></Fax><Email></Email><Contact></Contact><AltContact></AltContact><NameOnCheck></NameOnCheck>"
            "<AccountNumber></AccountNumber>");
}

// "Ann"/"ann" shows the comparison is case-sensitive. "Ann"/"" is sent because the names differ,
// and FirstName is always sent.
TEST(VendorTest, ModifyBodyLeavesOutALastNameEqualToTheFirstName) {
  struct Case {
    const char* first;
    const char* last;
    bool sent;
  };
  const Case cases[] = {{"Ann", "Ann", false}, {"", "", false}, {"Ann", "Lee", true}, {"Ann", "ann", true},
                        {"Ann", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.last);
    auto v = PackageVendor();
    v->FirstName(c.first);
    v->LastName(c.last);
    const std::string body = BodyText(*v, Body::Modify);
    // The search includes the value, so an empty LastName element is found only when the expected
    // empty pair is present.
    EXPECT_EQ(body.find("<LastName>" + std::string(c.last) + "</LastName>") != std::string::npos, c.sent) << body;
    EXPECT_NE(body.find("<FirstName>" + std::string(c.first) + "</FirstName>"), std::string::npos);
  }
}

// The image keeps Balance, the negative credit limit of -5.00 and both parts of each reference,
// and leaves out the opening balance.
TEST(VendorTest, RecordImageKeepsEverythingButTheOpeningBalanceAndReadsBack) {
  auto v = PackageVendor();
  const std::string image = BodyText(*v, Body::Image);
  EXPECT_EQ(image,
            "<ListID>50000-1</ListID><TimeCreated>2002-10-01T09:15:00</TimeCreated>"
            "<TimeModified>2002-10-02T10:00:00</TimeModified>"
            "<EditSequence>1033</EditSequence><Name>Acme Supply</Name><IsActive>true</IsActive><CompanyName>Acme"
            "</CompanyName><Salutation></Salutation><FirstName>Ann</FirstName><MiddleName></MiddleName><LastName>Lee"
            "</LastName><Suffix>Jr.</Suffix><VendorAddress><Addr1>12 Mill Rd</Addr1><City>Troy</City></VendorAddress>"
            "<Phone>555-0100</Phone><Mobile>555-0199</Mobile><Pager>555-0198</Pager><AltPhone></AltPhone><Fax></Fax>"
            "<Email></Email><Contact></Contact><AltContact></AltContact><NameOnCheck></NameOnCheck><Notes></Notes>"
            "<AccountNumber></AccountNumber><VendorTypeRef><ListID>30000-1</ListID><FullName>Materials</FullName>"
            "</VendorTypeRef><TermsRef><ListID>20000-1</ListID><FullName>Net 30</FullName></TermsRef>"
            "<CreditLimit>-5.00</CreditLimit><VendorTaxIdent>12-3456789</VendorTaxIdent><IsVendorEligibleFor1099>true"
            "</IsVendorEligibleFor1099><Balance>120.50</Balance>");

  // Loaded from a saved file the vendor is new again, and writes what it read: the fields
  // without an accessor, the references by identifier, no negative credit limit.
  auto loaded = std::make_shared<Vendor>();
  // Wrapping the image in VendorRet lets it be read back as a package answer. Setting New makes it
  // act like a vendor loaded from a saved file.
  Read(*loaded, "<VendorRet>" + image + "</VendorRet>");
  RecordTestAccess::SetState(*loaded, qoObjectStateNew);
  // 120.50 reads back as 1205000 raw.
  EXPECT_EQ(loaded->Balance().Raw(), 1205000);
  // In the add body the references go by ListID only, and the negative credit limit and Balance
  // are dropped. The empty text fields are dropped too, while Suffix, Mobile and Pager are kept.
  EXPECT_EQ(BodyText(*loaded, Body::Add),
            "<Name>Acme Supply</Name><IsActive>true</IsActive><CompanyName>Acme</CompanyName><FirstName>Ann</FirstName>"
            "<LastName>Lee</LastName><Suffix>Jr.</Suffix>"
            "<VendorAddress><Addr1>12 Mill Rd</Addr1><City>Troy</City></VendorAddress><Phone>555-0100</Phone>"
            "<Mobile>555-0199</Mobile><Pager>555-0198</Pager><VendorTypeRef><ListID>30000-1</ListID></VendorTypeRef>"
            "<TermsRef><ListID>20000-1</ListID></TermsRef><VendorTaxIdent>12-3456789</VendorTaxIdent>"
            "<IsVendorEligibleFor1099>true</IsVendorEligibleFor1099>");
}

// Reading stops at the first unknown element; the error has number kErrObject and names the kind
// and element. A failed read leaves the vendor New.
TEST(VendorTest, ReadingRefusesAnUnknownElementAndAnEmptyAmount) {
  auto v = NewVendor();
  auto e = ErrorOf([&] { Read(*v, "<VendorRet><Phone>555-0100</Phone><FullName>Acme</FullName></VendorRet>"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Number(), kErrObject);
  EXPECT_EQ(e->Source(), "Brindlet: Vendor");
  EXPECT_EQ(e->Description(), "Unknown Field: FullName");
  EXPECT_EQ(v->Phone(), "555-0100");  // read before the stop
  EXPECT_EQ(v->ObjectState(), qoObjectStateNew);

  // The package never sends an empty balance; one that is empty is no amount at all.
  EXPECT_TRUE(ErrorOf([&] { Read(*v, "<VendorRet><Balance></Balance></VendorRet>"); }));
  Read(*v, "<VendorRet><OpenBalance></OpenBalance></VendorRet>");
  EXPECT_EQ(v->OpeningBalance().Raw(), 0);
  EXPECT_EQ(v->ObjectState(), qoObjectStateClean);
}

// On a held vendor a NewOnly Put raises kErrFieldNotModifiable with source "Vendor" and leaves
// both the value and the Clean state untouched. Other setters store the value and mark the vendor
// Dirty.
TEST(VendorTest, NewOnlySettersRefuseAVendorThePackageHoldsAndTheOthersMarkItDirty) {
  struct Case {
    const char* member;
    Variant value;
    bool newOnly;
  };
  const std::vector<Case> cases = {
      {"EligibleFor1099", Variant(false), true},
      {"VendorType", Variant("Freight"), true},
      {"Terms", Variant("Net 10"), true},
      {"Notes", Variant("n"), true},
      {"AppendNotes", Variant("n"), true},
      {"CreditLimit", Variant(Currency::FromRaw(10000)), true},
      {"TaxId", Variant("99"), true},
      // The package takes balances only with a new vendor.
      {"Balance", Variant(Currency::FromRaw(10000)), true},
      {"OpeningBalance", Variant(Currency::FromRaw(10000)), true},
      {"OpeningBalanceDate", Variant(Date::FromYmd(2003, 1, 2)), true},
      {"CompanyName", Variant("Acme"), false},  // unchanged text: Dirty all the same
      {"Salutation", Variant("Dr."), false},
      {"FirstName", Variant("Al"), false},
      {"MiddleName", Variant("C"), false},
      {"LastName", Variant("Ng"), false},
      {"Phone", Variant("1"), false},
      {"AltPhone", Variant("2"), false},
      {"Fax", Variant("3"), false},
      {"Email", Variant("a@b"), false},
      {"Contact", Variant("Cy"), false},
      {"AltContact", Variant("Di"), false},
      {"NameOnCheck", Variant("Acme Inc"), false},
      {"AccountNumber", Variant("77"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    auto v = PackageVendor();
    const Variant before = Invoke(*v, c.member, InvokeKind::Get);
    auto e = ErrorOf([&] { Invoke(*v, c.member, InvokeKind::Put, {c.value}); });
    if (c.newOnly) {
      ASSERT_TRUE(e);
      EXPECT_EQ(e->Number(), kErrFieldNotModifiable);
      EXPECT_EQ(e->Source(), "Vendor");
      EXPECT_EQ(e->Description(), testing::NewOnlyRefusal(c.member));
      // The values are compared as strings because the Variants hold text, currency, dates or
      // booleans.
      EXPECT_EQ(Invoke(*v, c.member, InvokeKind::Get).ToString(), before.ToString());
      EXPECT_EQ(v->ObjectState(), qoObjectStateClean);
    } else {
      EXPECT_FALSE(e);
      EXPECT_EQ(Invoke(*v, c.member, InvokeKind::Get).ToString(), c.value.ToString());
      EXPECT_EQ(v->ObjectState(), qoObjectStateDirty);
    }
    // On a new vendor every setter takes its value and the vendor stays new.
    auto fresh = NewVendor();
    // On a New vendor even NewOnly setters succeed and the state does not change.
    Invoke(*fresh, c.member, InvokeKind::Put, {c.value});
    EXPECT_EQ(fresh->ObjectState(), qoObjectStateNew);
  }
  // An address change shows on the address, not on the vendor.
  auto v = PackageVendor();
  // An address edit dirties only the Address object.
  v->Address()->City("Albany");
  EXPECT_EQ(v->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(v->Address()->ObjectState(), qoObjectStateDirty);
}

TEST(VendorTest, ValidationRecordsEveryBrokenRuleInOrder) {
  using Found = std::vector<std::pair<int32_t, std::string>>;
  const std::string s26(26, 'x');
  // The 41 two-byte characters pass the name rule, which shows it counts characters, not bytes.
  std::string accented;
  for (int i = 0; i < 41; ++i) accented += "\xC3\xA9";  // 41 characters in 82 bytes
  struct Case {
    const char* what;
    std::function<void(Vendor&)> set;
    Found found;
  };
  // Each case starts from a New vendor named "Acme Supply". With long equal names, Vendor adds the
  // same-name entry after both length entries. A 1099 vendor missing both tax id and address gets
  // one entry, and references are checked by the length of their names, 159 and 31.
  const std::vector<Case> cases = {
      {"valid", [](Vendor&) {}, {}},
      {"empty name: only the null entry", [](Vendor& v) { RecordTestAccess::StoreText(v, kFieldName, ""); },
       {{kErrNameNull, "Name"}}},
      {"41 characters", [&](Vendor& v) { RecordTestAccess::StoreText(v, kFieldName, accented); }, {}},
      {"42 characters", [](Vendor& v) { RecordTestAccess::StoreText(v, kFieldName, std::string(42, 'n')); },
       {{kErrNameTooLong, "Name"}}},
      {"equal names", [](Vendor& v) { v.FirstName("Ann"); v.LastName("Ann"); },
       {{kErrLastNameSameAsFirst, "LastName"}}},
      {"both names empty", [](Vendor& v) { v.FirstName(""); v.LastName(""); }, {}},
      {"long equal names", [&](Vendor& v) { v.FirstName(s26); v.LastName(s26); },
       {{kErrFirstLastNameTooLong, "FirstName"}, {kErrFirstLastNameTooLong, "LastName"},
        {kErrLastNameSameAsFirst, "LastName"}}},
      {"contact of 41 passes", [](Vendor& v) { v.Contact(std::string(41, 'c')); }, {}},
      {"contacts of 42", [](Vendor& v) { v.Contact(std::string(42, 'c')); v.AltContact(std::string(42, 'c')); },
       {{kErrContactNameTooLong, "Contact"}, {kErrContactNameTooLong, "AltContact"}}},
      {"references by the length of their names",
       [](Vendor& v) { v.VendorType(std::string(160, 't')); v.Terms(std::string(32, 't')); },
       {{kErrVendorTypeTooLong, "VendorType"}, {kErrTermsRefTooLong, "Terms"}}},
      {"references at their limits", [](Vendor& v) { v.VendorType(std::string(159, 't')); v.Terms(std::string(31, 't')); },
       {}},
      {"tax id of 16", [](Vendor& v) { v.TaxId(std::string(16, '9')); }, {{kErrVendorTaxIDTooLong, "TaxId"}}},
      {"1099 without an address", [](Vendor& v) { v.EligibleFor1099(true); v.TaxId("12-3"); },
       {{kErrVendor1099Required, "EligibleFor1099"}}},
      {"1099 without a tax id", [](Vendor& v) { v.EligibleFor1099(true); v.Address()->City("Troy"); },
       {{kErrVendor1099Required, "EligibleFor1099"}}},
      {"1099 without both: one entry", [](Vendor& v) { v.EligibleFor1099(true); },
       {{kErrVendor1099Required, "EligibleFor1099"}}},
      {"1099 with both", [](Vendor& v) { v.EligibleFor1099(true); v.TaxId("12-3"); v.Address()->City("Troy"); }, {}},
      {"all failures, in rule order",
       [](Vendor& v) {
         RecordTestAccess::StoreText(v, kFieldName, "");
         v.CompanyName(std::string(42, 'c'));
         v.Phone(std::string(22, '5'));
         v.Fax(std::string(22, '5'));
         v.NameOnCheck(std::string(42, 'n'));
         v.AccountNumber(std::string(100, 'a'));
         // The email is set last, yet its entry comes before NameOnCheck's, since entries follow
         // the rule order.
         v.Email(std::string(100, 'e'));
       },
       {{kErrNameNull, "Name"}, {kErrVendorNameTooLong, "CompanyName"}, {kErrPhoneTooLong, "Phone"},
        {kErrPhoneTooLong, "Fax"}, {kErrEmailTooLong, "Email"}, {kErrNameOnCheckTooLong, "NameOnCheck"},
        {kErrAccountNumberTooLong, "AccountNumber"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = NewVendor();
    c.set(*v);
    // Validate returns true exactly when the expected list is empty.
    EXPECT_EQ(v->Validate(), c.found.empty());
    EXPECT_EQ(Entries(*v->Errors()), c.found);
  }
  // A vendor the package holds is not validated, and its old findings go.
  auto v = NewVendor("");
  v->Validate();
  Read(*v, "<VendorRet><Phone>0123456789012345678901234</Phone></VendorRet>");
  EXPECT_TRUE(v->Validate());
  EXPECT_EQ(v->Errors()->Count(), 0);
}

// Vendor is not creatable and lists ObjectType first. Name is the default member under
// kDispIdValue, and ObjectType and XMLQueryRs have fixed dispatch IDs.
TEST(VendorTest, TypeInformation) {
  const ClassInfo& info = std::make_shared<Vendor>()->GetClassInfo();
  EXPECT_EQ(info.clsid, "{E4C8554F-272E-46EF-972E-9F5A6E818F7E}");
  EXPECT_EQ(info.iid, "{44B44E52-6BF1-4183-9A5E-E7EAE4738DED}");
  EXPECT_FALSE(info.creatable);
  EXPECT_EQ(info.members.front().name, "ObjectType");
  EXPECT_EQ(info.GetIDOfName("Name"), kDispIdValue);
  EXPECT_EQ(info.GetIDOfName("ObjectType"), 0x68030000);
  EXPECT_EQ(info.GetIDOfName("XMLQueryRs"), 0x60030000);

  auto v = PackageVendor();
  EXPECT_EQ(Invoke(*v, kDispIdValue, InvokeKind::Get).ToString(), "Acme Supply");
  EXPECT_EQ(Invoke(*v, "ObjectType", InvokeKind::Get).ToInt32(), qoObjectTypeVendor);
  // Terms returns the reference's full name, and FullName returns the vendor's name.
  EXPECT_EQ(Invoke(*v, "Terms", InvokeKind::Get).ToString(), "Net 30");
  EXPECT_EQ(Invoke(*v, "FullName", InvokeKind::Get).ToString(), "Acme Supply");
  // The Address property returns the same object as Address().
  EXPECT_EQ(Invoke(*v, "Address", InvokeKind::Get).ToObject(), v->Address());
  // XMLQueryRs is a method that takes a builder and, for this vendor, returns 0.
  EXPECT_EQ(Invoke(*v, "XMLQueryRs", InvokeKind::Method, {Variant(std::make_shared<XMLBLDR>())}).ToInt32(), 0);
  // A vendor has no children: Children() is null and Sublevel is 0.
  EXPECT_FALSE(v->SupportsChildren());
  EXPECT_EQ(v->Children(), nullptr);
  EXPECT_EQ(v->Sublevel(), 0);
}

}  // namespace
}  // namespace brindlet

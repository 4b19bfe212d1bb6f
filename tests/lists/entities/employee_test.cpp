/*
 * Checks how an Employee record turns into request text and back. NewEmployee builds a new record
 * that holds only a name, and PackageEmployee fills a record from a canned EmployeeRet answer.
 * BodyText then renders the Add, Modify or Image body so the tests can compare exact strings. The
 * tests fix which fields each body carries, show that the SSN goes out only in an Add body and is
 * refused when read back, and list the fields that only a new record may set through late-bound
 * Invoke. They also fix the order in which Validate records broken rules and the class's
 * automation identity.
 */
#include "brindlet/lists/entities/employee.h"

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

// A full answer as the package returns it. Reading it gives a Clean record with a ListID and an
// EditSequence, which the Modify, Image and Invoke tests below depend on. It carries no SSN,
// Salutation, MiddleName, AltPhone or ReleasedDate, so those fields come out as empty tags or
// "None" later.
const char* kEmployeeRet =
    "<EmployeeRet><ListID>60000-1</ListID><TimeCreated>2002-10-01T09:15:00</TimeCreated>"
    "<TimeModified>2002-10-02T10:00:00</TimeModified><EditSequence>7</EditSequence><Name>Ann Lee</Name>"
    "<IsActive>true</IsActive><FirstName>Ann</FirstName><LastName>Lee</LastName><Suffix>Jr.</Suffix>"
    "<EmployeeAddress><Addr1>4 Elm St</Addr1><City>Troy</City><State>OH</State></EmployeeAddress>"
    "<PrintAs>Ann Lee</PrintAs><Phone>555-0100</Phone><Email>ann@h.example</Email>"
    "<EmployeeType>Officer</EmployeeType><Gender>Female</Gender><HiredDate>2001-03-05</HiredDate>"
    "<AccountNumber>E-7</AccountNumber></EmployeeRet>";

// Writes the name straight into the record's field store. The record stays New with no field
// marked as set, so the Add body holds only Name, IsActive and an empty address.
Ref<Employee> NewEmployee(const std::string& name = "Ann Lee") {
  auto e = std::make_shared<Employee>();
  RecordTestAccess::StoreText(*e, kFieldName, name);
  return e;
}

// Read parses the canned answer into an empty Employee, giving the record a query would return.
Ref<Employee> PackageEmployee() {
  auto e = std::make_shared<Employee>();
  Read(*e, kEmployeeRet);
  return e;
}

// The Add body follows a fixed field order rather than the order of the setters. It drops the
// address's Line3 and Country and writes '@' in the email as &#64;.
TEST(EmployeeTest, AddBodyCarriesTheNumberAndTheLinesThePackageTakes) {
  auto e = NewEmployee();
  e->Salutation("Ms.");
  e->FirstName("Ann");
  e->MiddleName("B");
  e->LastName("Lee");
  e->Address()->Line1("4 Elm St");
  e->Address()->Line3("Apt 2");
  e->Address()->City("Troy");
  e->Address()->Country("US");
  e->PrintAs("A. Lee");
  e->Phone("1");
  e->AltPhone("2");
  e->SSN("123-45-6789");
  e->Email("ann@h.example");
  e->EmployeeType(qbOfficer);
  e->Gender(Female);
  e->HiredDate(Date::FromYmd(2001, 3, 5));
  e->AccountNumber("E-7");
  // The package's employee address has no third line and no country.
  EXPECT_EQ(BodyText(*e, Body::Add),
            "<Name>Ann Lee</Name><IsActive>true</IsActive><Salutation>Ms.</Salutation><FirstName>Ann</FirstName>"
            "<MiddleName>B</MiddleName><LastName>Lee</LastName>"
            "<EmployeeAddress><Addr1>4 Elm St</Addr1><City>Troy</City></EmployeeAddress><PrintAs>A. Lee</PrintAs>"
            "<Phone>1</Phone><AltPhone>2</AltPhone><SSN>123-45-6789</SSN><Email>ann&#64;h.example</Email>"
            "<EmployeeType>Officer</EmployeeType><Gender>Female</Gender><HiredDate>2001-03-05</HiredDate>"
            "<AccountNumber>E-7</AccountNumber>");

  // Only a name: no codes, no dates, an empty address.
  EXPECT_EQ(BodyText(*NewEmployee(), Body::Add),
            "<Name>Ann Lee</Name><IsActive>true</IsActive><EmployeeAddress></EmployeeAddress>");
}

// Of the three bodies, only the Add body carries the SSN. The Image body leaves it out but keeps
// text UserData, and the Modify body leaves it out too.
TEST(EmployeeTest, TheNumberTravelsInTheAddBodyOnly) {
  auto e = NewEmployee();
  e->SSN("123-45-6789");
  e->UserData(Variant("kept"));
  EXPECT_NE(BodyText(*e, Body::Add).find("<SSN>123-45-6789</SSN>"), std::string::npos);
  const std::string image = BodyText(*e, Body::Image);
  EXPECT_EQ(image.find("SSN"), std::string::npos) << image;
  EXPECT_NE(image.find("<UserData>kept</UserData>"), std::string::npos);
  // Forcing the state to Dirty lets BodyText produce a Modify body even though nothing came from
  // the package.
  RecordTestAccess::SetState(*e, qoObjectStateDirty);
  EXPECT_EQ(BodyText(*e, Body::Modify).find("SSN"), std::string::npos);

  // A saved and reloaded employee has no number; the package never hands one back.
  auto loaded = std::make_shared<Employee>();
  Read(*loaded, "<EmployeeRet>" + image + "</EmployeeRet>");
  EXPECT_EQ(loaded->SSN(), "");
  // Read treats SSN as an unknown element, so an answer that carries one raises an error instead
  // of being stored.
  auto err = ErrorOf([&] { Read(*loaded, "<EmployeeRet><SSN>123-45-6789</SSN></EmployeeRet>"); });
  ASSERT_TRUE(err);
  EXPECT_EQ(err->Number(), kErrObject);
  EXPECT_EQ(err->Source(), "Brindlet: Employee");
  EXPECT_EQ(err->Description(), "Unknown Field: SSN");
}

// Only Phone changed, yet the Modify body sends every modifiable field. Unset text goes out as an
// empty tag, and the address sends Addr1, Addr2, City, State and PostalCode even when they are
// empty. IsActive, Suffix, EmployeeType, Gender and HiredDate are never sent in a Modify.
TEST(EmployeeTest, ModifyBodySendsTheModifiableFieldsAndEveryAddressLine) {
  auto e = PackageEmployee();
  e->Phone("555-0111");
  ASSERT_EQ(e->ObjectState(), qoObjectStateDirty);
  EXPECT_EQ(BodyText(*e, Body::Modify),
            "<ListID>60000-1</ListID><EditSequence>7</EditSequence><Name>Ann Lee</Name><Salutation></Salutation>"
            "<FirstName>Ann</FirstName><MiddleName></MiddleName><LastName>Lee</LastName>"
            "<EmployeeAddress><Addr1>4 Elm St</Addr1><Addr2></Addr2><City>Troy</City><State>OH</State>"
            "<PostalCode></PostalCode></EmployeeAddress><PrintAs>Ann Lee</PrintAs><Phone>555-0111</Phone>"
            "<AltPhone></AltPhone><Email>ann&#64;h.example</Email><AccountNumber>E-7</AccountNumber>");

  struct Case {
    const char* first;
    const char* last;
    bool sent;
  };
  // LastName goes out only when it differs from FirstName. Ann/Ann and two empty names both leave
  // it out, while Ann/Lee sends it.
  for (const Case& c : {Case{"Ann", "Ann", false}, Case{"", "", false}, Case{"Ann", "Lee", true}}) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.last);
    e->FirstName(c.first);
    e->LastName(c.last);
    EXPECT_EQ(BodyText(*e, Body::Modify).find("<LastName>") != std::string::npos, c.sent);
  }
}

// The Image body is the fullest form. It adds TimeCreated, TimeModified, Suffix, the codes and
// both dates, and a zero ReleasedDate is written as "None". UserData that holds an object is
// skipped.
TEST(EmployeeTest, RecordImageWritesBothDatesAndReadsBack) {
  auto e = PackageEmployee();
  e->UserData(Variant(Ref<AutomationObject>(std::make_shared<Address>())));  // an object is not written
  const std::string image = BodyText(*e, Body::Image);
  EXPECT_EQ(image,
            "<ListID>60000-1</ListID><TimeCreated>2002-10-01T09:15:00</TimeCreated>"
            "<TimeModified>2002-10-02T10:00:00</TimeModified>"
            "<EditSequence>7</EditSequence><Name>Ann Lee</Name><IsActive>true</IsActive><Salutation></Salutation>"
            "<FirstName>Ann</FirstName><MiddleName></MiddleName><LastName>Lee</LastName><Suffix>Jr.</Suffix>"
            "<EmployeeAddress><Addr1>4 Elm St</Addr1><City>Troy</City><State>OH</State></EmployeeAddress>"
            "<PrintAs>Ann Lee</PrintAs><Phone>555-0100</Phone><AltPhone></AltPhone><Email>ann&#64;h.example</Email>"
            "<EmployeeType>Officer</EmployeeType><Gender>Female</Gender><HiredDate>2001-03-05</HiredDate>"
            "<ReleasedDate>None</ReleasedDate><AccountNumber>E-7</AccountNumber>");
  auto loaded = std::make_shared<Employee>();
  Read(*loaded, "<EmployeeRet>" + image + "</EmployeeRet>");
  EXPECT_EQ(loaded->EmployeeType(), qbOfficer);
  EXPECT_EQ(loaded->Gender(), Female);
  EXPECT_TRUE(loaded->ReleasedDate().IsZero());
  EXPECT_EQ(loaded->HiredDate().Serial(), Date::FromYmd(2001, 3, 5).Serial());
  // Marking the loaded record New makes BodyText produce an Add body, which places Suffix right
  // after LastName.
  RecordTestAccess::SetState(*loaded, qoObjectStateNew);
  EXPECT_NE(BodyText(*loaded, Body::Add).find("<LastName>Lee</LastName><Suffix>Jr.</Suffix>"), std::string::npos);
}

// Each case puts one member through Invoke on a Clean record read from the package, then on a new
// record.
TEST(EmployeeTest, FiveFieldsAreGivenOnlyWhileTheEmployeeIsNew) {
  struct Case {
    const char* member;
    Variant value;
    bool newOnly;
  };
  const std::vector<Case> cases = {
      {"EmployeeType", Variant(int32_t{qbOwner}), true},
      {"Gender", Variant(int32_t{Male}), true},
      {"SSN", Variant("999"), true},
      {"HiredDate", Variant(Date::FromYmd(2003, 1, 2)), true},
      {"ReleasedDate", Variant(Date::FromYmd(2003, 1, 2)), true},
      {"Salutation", Variant("Dr."), false},
      {"FirstName", Variant("Al"), false},
      {"MiddleName", Variant("C"), false},
      {"LastName", Variant("Ng"), false},
      {"PrintAs", Variant("Ann Lee"), false},  // unchanged text: Dirty all the same
      {"Phone", Variant("1"), false},
      {"AltPhone", Variant("2"), false},
      {"Email", Variant("a@b"), false},
      {"AccountNumber", Variant("77"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    auto e = PackageEmployee();
    // The value is read before the Put so the test can show that a refused Put leaves it
    // unchanged.
    const Variant before = Invoke(*e, c.member, InvokeKind::Get);
    auto err = ErrorOf([&] { Invoke(*e, c.member, InvokeKind::Put, {c.value}); });
    // EmployeeType, Gender, SSN, HiredDate and ReleasedDate raise kErrFieldNotModifiable with
    // Source "Employee" and leave the record Clean. Every other field makes it Dirty, even when
    // the new text equals the old.
    if (c.newOnly) {
      ASSERT_TRUE(err);
      EXPECT_EQ(err->Number(), kErrFieldNotModifiable);
      EXPECT_EQ(err->Source(), "Employee");
      EXPECT_EQ(Invoke(*e, c.member, InvokeKind::Get).ToString(), before.ToString());
      EXPECT_EQ(e->ObjectState(), qoObjectStateClean);
    } else {
      EXPECT_FALSE(err);
      EXPECT_EQ(e->ObjectState(), qoObjectStateDirty);
    }
    // A new record accepts every field, and setting one keeps it New rather than Dirty.
    auto fresh = NewEmployee();
    Invoke(*fresh, c.member, InvokeKind::Put, {c.value});
    EXPECT_EQ(Invoke(*fresh, c.member, InvokeKind::Get).ToString(), c.value.ToString());
    EXPECT_EQ(fresh->ObjectState(), qoObjectStateNew);
  }
  // A change to the address alone does not dirty the employee, because the address keeps a state
  // of its own.
  auto e = PackageEmployee();
  e->Address()->City("Albany");
  EXPECT_EQ(e->ObjectState(), qoObjectStateClean);
}

// Validate returns true only when no rule fails, and Errors holds (code, field) pairs in rule
// order. The limits shown are: Name up to 41 characters, SSN up to 15, Email and AccountNumber up
// to 99. A 26-character first and last name is reported on both fields.
TEST(EmployeeTest, ValidationRecordsEveryBrokenRuleInOrder) {
  using Found = std::vector<std::pair<int32_t, std::string>>;
  const std::string s26(26, 'x');
  struct Case {
    const char* what;
    std::function<void(Employee&)> set;
    Found found;
  };
  const std::vector<Case> cases = {
      {"only a name", [](Employee&) {}, {}},
      {"42-character name", [](Employee& e) { RecordTestAccess::StoreText(e, kFieldName, std::string(42, 'n')); },
       {{kErrNameTooLong, "Name"}}},
      {"41-character name", [](Employee& e) { RecordTestAccess::StoreText(e, kFieldName, std::string(41, 'n')); }, {}},
      {"equal names", [](Employee& e) { e.FirstName("Ann"); e.LastName("Ann"); },
       {{kErrLastNameSameAsFirst, "LastName"}}},
      // A last name already too long is not compared.
      {"long equal names", [&](Employee& e) { e.FirstName(s26); e.LastName(s26); },
       {{kErrFirstLastNameTooLong, "FirstName"}, {kErrFirstLastNameTooLong, "LastName"}}},
      {"SSN of 15", [](Employee& e) { e.SSN(std::string(15, '1')); }, {}},
      {"SSN of 16", [](Employee& e) { e.SSN(std::string(16, '1')); }, {{kErrSSNTooLong, "SSN"}}},
      {"limits of 99", [](Employee& e) { e.Email(std::string(99, 'e')); e.AccountNumber(std::string(99, 'a')); }, {}},
      {"all failures, in rule order",
       [](Employee& e) {
         // An empty name is reported as kErrNameNull, not as a length error.
         RecordTestAccess::StoreText(e, kFieldName, "");
         e.Salutation(std::string(16, 's'));
         // Six characters is already too long for MiddleName.
         e.MiddleName("Middle");
         e.PrintAs(std::string(42, 'p'));
         // AltPhone shares the phone length code, but the error names AltPhone as its field.
         e.AltPhone(std::string(22, '2'));
         e.Email(std::string(100, 'e'));
         e.AccountNumber(std::string(100, 'a'));
       },
       {{kErrNameNull, "Name"}, {kErrSalutationTooLong, "Salutation"}, {kErrMiddleNameTooLong, "MiddleName"},
        {kErrPrintAsTooLong, "PrintAs"}, {kErrPhoneTooLong, "AltPhone"}, {kErrEmailTooLong, "Email"},
        {kErrAccountNumberTooLong, "AccountNumber"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = NewEmployee();
    c.set(*e);
    // Validate's return value and the error list must agree: true exactly when nothing was
    // recorded.
    EXPECT_EQ(e->Validate(), c.found.empty());
    EXPECT_EQ(Entries(*e->Errors()), c.found);
  }
}

// The class cannot be created by clients and lists ObjectState as its first member. Name is the
// default member, so invoking kDispIdValue returns the name. The name also serves as the
// collection key, and an employee has no child collection.
TEST(EmployeeTest, TypeInformation) {
  const ClassInfo& info = std::make_shared<Employee>()->GetClassInfo();
  EXPECT_EQ(info.clsid, "{04304FD4-F56F-42AE-B84E-32766BB49DA7}");
  EXPECT_EQ(info.iid, "{7506019C-63E0-4EB0-839C-C22822FABA9C}");
  EXPECT_FALSE(info.creatable);
  EXPECT_EQ(info.members.front().name, "ObjectState");
  EXPECT_EQ(info.GetIDOfName("Name"), kDispIdValue);
  auto e = PackageEmployee();
  EXPECT_EQ(Invoke(*e, kDispIdValue, InvokeKind::Get).ToString(), "Ann Lee");
  EXPECT_EQ(Invoke(*e, "EmployeeType", InvokeKind::Get).ToInt32(), qbOfficer);
  EXPECT_EQ(e->ObjectType(), qoObjectTypeEmployee);
  EXPECT_EQ(e->CollectionKey(), "Ann Lee");
  EXPECT_EQ(e->Children(), nullptr);
}

}  // namespace
}  // namespace brindlet

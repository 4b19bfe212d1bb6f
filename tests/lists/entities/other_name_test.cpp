/*
 * Tests OtherName against exact XML text and its automation surface. PackageOtherName reads
 * kOtherNameRet and returns a Clean record, as the package holds it. A bare record is built with
 * StoreText on the name alone, and is New. From these two starting points the tests check the
 * image, modify and add bodies character for character, and that a last name equal to the first
 * name is dropped from the modify body. They also check that setters dirty a held record while
 * address edits stay on the address, that validation lists every broken rule in rule order, and
 * the type information.
 */
#include "brindlet/lists/entities/other_name.h"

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

// The answer leaves out company, salutation, middle name, alt phone, fax, email, alt contact and
// account number, and its address has only two lines. This lets each body show how it treats empty
// text and unread address lines. IsActive is false, so the add body can show it keeps the value it
// read rather than a default.
const char* kOtherNameRet =
    "<OtherNameRet><ListID>70000-1</ListID><TimeCreated>2002-10-01T09:15:00</TimeCreated>"
    "<TimeModified>2002-10-02T10:00:00</TimeModified><EditSequence>3</EditSequence><Name>Dale Ray</Name>"
    "<IsActive>false</IsActive><FirstName>Dale</FirstName><LastName>Ray</LastName><Suffix>Sr.</Suffix>"
    "<OtherNameAddress><Addr1>9 Oak Ln</Addr1><Country>US</Country></OtherNameAddress><Phone>555-0100</Phone>"
    "<Mobile>555-0199</Mobile><Pager>555-0198</Pager><Contact>Dale</Contact></OtherNameRet>";

// Reading the answer leaves the record Clean, which the state checks in later tests rely on.
Ref<OtherName> PackageOtherName() {
  auto n = std::make_shared<OtherName>();
  Read(*n, kOtherNameRet);
  return n;
}

TEST(OtherNameTest, TheThreeBodiesOnExactText) {
  auto n = PackageOtherName();
  EXPECT_EQ(n->IsActive(), false);
  // The image writes every text element in element order, empties included, but the address only
  // carries the lines that were read, here Addr1 and Country. ListID, the timestamps and
  // EditSequence come first.
  EXPECT_EQ(BodyText(*n, Body::Image),
            "<ListID>70000-1</ListID><TimeCreated>2002-10-01T09:15:00</TimeCreated>"
            "<TimeModified>2002-10-02T10:00:00</TimeModified>"
            "<EditSequence>3</EditSequence><Name>Dale Ray</Name><IsActive>false</IsActive><CompanyName></CompanyName>"
            "<Salutation></Salutation><FirstName>Dale</FirstName><MiddleName></MiddleName><LastName>Ray</LastName>"
            "<Suffix>Sr.</Suffix><OtherNameAddress><Addr1>9 Oak Ln</Addr1><Country>US</Country></OtherNameAddress>"
            "<Phone>555-0100</Phone><Mobile>555-0199</Mobile><Pager>555-0198</Pager><AltPhone></AltPhone><Fax></Fax>"
            "<Email></Email><Contact>Dale</Contact><AltContact></AltContact><AccountNumber></AccountNumber>");

  // The modify body carries no suffix, mobile or pager, and every address line.
  n->Fax("555-0102");
  // Besides what the comment above says, the modify body also drops TimeCreated, TimeModified and
  // IsActive. Fax shows the 555-0102 just set, and every other field is written even when empty.
  EXPECT_EQ(BodyText(*n, Body::Modify),
            "<ListID>70000-1</ListID><EditSequence>3</EditSequence><Name>Dale Ray</Name><CompanyName></CompanyName>"
            "<Salutation></Salutation><FirstName>Dale</FirstName><MiddleName></MiddleName><LastName>Ray</LastName>"
            "<OtherNameAddress><Addr1>9 Oak Ln</Addr1><Addr2></Addr2><Addr3></Addr3><City></City><State></State>"
            "<PostalCode></PostalCode><Country>US</Country></OtherNameAddress><Phone>555-0100</Phone>"
            "<AltPhone></AltPhone><Fax>555-0102</Fax><Email></Email><Contact>Dale</Contact><AltContact></AltContact>"
            "<AccountNumber></AccountNumber>");

  // Loaded from a saved file it is new again, and its add body keeps what it read.
  RecordTestAccess::SetState(*n, qoObjectStateNew);
  // The add body uses TextIfSet steps, so every empty text element is dropped. IsActive still goes
  // out as the false that was read, ListID and EditSequence are absent, and the Fax set earlier is
  // kept.
  EXPECT_EQ(BodyText(*n, Body::Add),
            "<Name>Dale Ray</Name><IsActive>false</IsActive><FirstName>Dale</FirstName><LastName>Ray</LastName>"
            "<Suffix>Sr.</Suffix><OtherNameAddress><Addr1>9 Oak Ln</Addr1><Country>US</Country></OtherNameAddress>"
            "<Phone>555-0100</Phone><Mobile>555-0199</Mobile><Pager>555-0198</Pager><Fax>555-0102</Fax>"
            "<Contact>Dale</Contact>");

  // With nothing but a name and a phone, IsActive is written as true. The address element is
  // written even though it holds no lines.
  auto bare = std::make_shared<OtherName>();
  RecordTestAccess::StoreText(*bare, kFieldName, "Dale Ray");
  bare->Phone("1");
  // The expected text places the Phone element after the empty address, following the body's fixed
  // order rather than the order of the calls.
  EXPECT_EQ(BodyText(*bare, Body::Add),
            "<Name>Dale Ray</Name><IsActive>true</IsActive><OtherNameAddress></OtherNameAddress><Phone>1</Phone>");
}

// Two empty names count as equal, so an empty pair sends no LastName either.
TEST(OtherNameTest, ModifyBodyLeavesOutALastNameEqualToTheFirstName) {
  struct Case {
    const char* first;
    const char* last;
    bool sent;
  };
  for (const Case& c : {Case{"Dale", "Dale", false}, Case{"", "", false}, Case{"Dale", "Ray", true}}) {
    SCOPED_TRACE(std::string(c.first) + "/" + c.last);
    auto n = PackageOtherName();
    n->FirstName(c.first);
    n->LastName(c.last);
    // Only the presence of the opening tag is checked, so an empty LastName element would count as
    // sent.
    EXPECT_EQ(BodyText(*n, Body::Modify).find("<LastName>") != std::string::npos, c.sent);
  }
}

// Each listed member is put back with the value it already holds, and the record still turns
// Dirty. The setters therefore mark the record without comparing old and new values.
TEST(OtherNameTest, EverySetterMayChangeARecordThePackageHolds) {
  const char* members[] = {"CompanyName", "Salutation", "FirstName", "MiddleName", "LastName", "Phone",
                           "AltPhone",    "Fax",        "Email",     "Contact",    "AltContact", "AccountNumber"};
  for (const char* member : members) {
    SCOPED_TRACE(member);
    auto n = PackageOtherName();
    // Get and Put go through automation Invoke by member name, the same path a scripting client
    // takes.
    const Variant same = Invoke(*n, member, InvokeKind::Get);
    EXPECT_FALSE(ErrorOf([&] { Invoke(*n, member, InvokeKind::Put, {same}); }));
    EXPECT_EQ(n->ObjectState(), qoObjectStateDirty);
  }
  // An address edit marks the Address object Dirty and leaves its owner Clean.
  auto n = PackageOtherName();
  n->Address()->City("Troy");
  EXPECT_EQ(n->ObjectState(), qoObjectStateClean);
  EXPECT_EQ(n->Address()->ObjectState(), qoObjectStateDirty);

  // FullName is not among OtherName's elements, so Read throws. The error names the kind in its
  // source and the element in its description.
  auto err = ErrorOf([&] { Read(*n, "<OtherNameRet><FullName>Dale Ray</FullName></OtherNameRet>"); });
  ASSERT_TRUE(err);
  EXPECT_EQ(err->Source(), "Brindlet: OtherName");
  EXPECT_EQ(err->Description(), "Unknown Field: FullName");
}

// Validate returns true exactly when it records nothing. Errors then holds (number, field) pairs
// in the order the rules run, not the order of the setter calls.
TEST(OtherNameTest, ValidationRecordsEveryBrokenRuleInOrder) {
  using Found = std::vector<std::pair<int32_t, std::string>>;
  // Two equal 26-character names break the combined first-and-last length rule, which records one
  // entry for each name. Unlike the short equal pair, no kErrLastNameSameAsFirst entry is expected
  // here.
  const std::string s26(26, 'x');
  struct Case {
    const char* what;
    std::function<void(OtherName&)> set;
    Found found;
  };
  const std::vector<Case> cases = {
      {"only a name", [](OtherName&) {}, {}},
      {"empty name", [](OtherName& n) { RecordTestAccess::StoreText(n, kFieldName, ""); }, {{kErrNameNull, "Name"}}},
      {"42-character name", [](OtherName& n) { RecordTestAccess::StoreText(n, kFieldName, std::string(42, 'n')); },
       {{kErrNameTooLong, "Name"}}},
      {"equal names", [](OtherName& n) { n.FirstName("Ann"); n.LastName("Ann"); },
       {{kErrLastNameSameAsFirst, "LastName"}}},
      {"long equal names", [&](OtherName& n) { n.FirstName(s26); n.LastName(s26); },
       {{kErrFirstLastNameTooLong, "FirstName"}, {kErrFirstLastNameTooLong, "LastName"}}},
      {"limits of 99", [](OtherName& n) { n.Email(std::string(99, 'e')); n.AccountNumber(std::string(99, 'a')); }, {}},
      {"all failures, in rule order",
       [](OtherName& n) {
         // A 42-character company name is one over the 41 limit.
         n.CompanyName(std::string(42, 'c'));
         // Phone and Fax both take 22 digits, over the phone limit; AltPhone is left unset, so it
         // gives no entry.
         n.Phone(std::string(22, '1'));
         n.Fax(std::string(22, '3'));
         // Contact and AltContact share one error number, kErrContactNameTooLong, and are told
         // apart by field name.
         n.Contact(std::string(42, 'c'));
         n.AltContact(std::string(42, 'c'));
         // An account number of 100 fails where the 99 of the "limits of 99" case passes.
         n.AccountNumber(std::string(100, 'a'));
       },
       {{kErrVendorNameTooLong, "CompanyName"}, {kErrPhoneTooLong, "Phone"}, {kErrPhoneTooLong, "Fax"},
        {kErrContactNameTooLong, "Contact"}, {kErrContactNameTooLong, "AltContact"},
        {kErrAccountNumberTooLong, "AccountNumber"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh New record named "Dale Ray", so only its own setters can break
    // a rule.
    auto n = std::make_shared<OtherName>();
    RecordTestAccess::StoreText(*n, kFieldName, "Dale Ray");
    c.set(*n);
    EXPECT_EQ(n->Validate(), c.found.empty());
    EXPECT_EQ(Entries(*n->Errors()), c.found);
  }
}

// OtherName is not creatable, and its first member is ObjectState. Name carries kDispIdValue,
// which makes it the default member.
TEST(OtherNameTest, TypeInformation) {
  const ClassInfo& info = std::make_shared<OtherName>()->GetClassInfo();
  EXPECT_EQ(info.clsid, "{79164B98-F614-4F6A-A40F-11FE252454CB}");
  EXPECT_EQ(info.iid, "{DF6FE767-FF70-4B5A-8B8F-91040D49BD19}");
  EXPECT_FALSE(info.creatable);
  EXPECT_EQ(info.members.front().name, "ObjectState");
  EXPECT_EQ(info.GetIDOfName("Name"), kDispIdValue);
  const MemberInfo* key = info.Find("CollectionKey", InvokeKind::Method);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->kind, InvokeKind::Method);
  auto n = PackageOtherName();
  // CollectionKey is a method, not a property, and returns the record's name.
  EXPECT_EQ(Invoke(*n, "CollectionKey", InvokeKind::Method).ToString(), "Dale Ray");
  EXPECT_EQ(n->ObjectType(), qoObjectTypeOtherName);
  // A record read straight from an answer has an empty Parent.
  EXPECT_EQ(n->Parent(), "");
}

}  // namespace
}  // namespace brindlet

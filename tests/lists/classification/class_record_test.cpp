/*
 * Runs one set of record tests on four classification record types, Class, CustomerType, JobType
 * and VendorType, each created fresh through the table of members. The tests check what each type
 * writes for add and image bodies, and how it reads a response element, including what happens
 * when it meets an unknown element. They also check the name rule, the validation state of Clean
 * records, and which setters refuse once a record is no longer New. A separate test compares the
 * member order of Class and JobType, where they differ only in the place of UserData.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/lists/classification/customer_type.h"
#include "brindlet/lists/classification/job_type.h"
#include "brindlet/lists/classification/vendor_type.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::RaisedBy;
using testing::Written;

// The four members of the family share one design; every case runs on each of them.
struct Member {
  const char* word;
  // Creates a new record of the member's type, so no test case sees state left by another.
  std::function<Ref<ClassFamilyRecord>()> make;
  qoEnumListObjectType objectType;
  qoEnumListType listType;
  // True where the setters refuse on any record that is no longer New. These are JobType and
  // VendorType.
  bool newOnlySetters;
};

// Each entry's word names the test instance and the Ret element the tests build.
const Member kMembers[] = {
    {"Class", [] { return std::make_shared<Class>(); }, qoObjectTypeClass, qoListClasses, false},
    {"CustomerType", [] { return std::make_shared<CustomerType>(); }, qoObjectTypeCustomerType, qoListCustomerTypes,
     false},
    {"JobType", [] { return std::make_shared<JobType>(); }, qoObjectTypeJobType, qoListJobTypes, true},
    {"VendorType", [] { return std::make_shared<VendorType>(); }, qoObjectTypeVendorType, qoListVendorTypes, true},
};

class ClassFamilyTest : public ::testing::TestWithParam<Member> {
 protected:
  std::string Ret(const std::string& children) const {
    // Wraps children in "<word>Ret", the response element each type reads, for example
    // "<ClassRet>...</ClassRet>".
    return "<" + std::string(GetParam().word) + "Ret>" + children + "</" + GetParam().word + "Ret>";
  }
};

TEST_P(ClassFamilyTest, NewTopLevelRecordWritesNameAndActiveOnly) {
  auto r = GetParam().make();
  RecordTestAccess::SetNameInternal(*r, "Retail");
  EXPECT_EQ(r->FullName(), "Retail");
  EXPECT_EQ(r->CollectionKey(), "Retail");
  EXPECT_EQ(r->Parent(), "");
  EXPECT_EQ(r->Sublevel(), 0);
  EXPECT_EQ(r->ObjectType(), GetParam().objectType);
  EXPECT_TRUE(r->SupportsChildren());
  // The add body of a top-level record has only Name and IsActive. With no parent set, no
  // ParentRef element is written.
  EXPECT_EQ(Written(*r, Body::Add), "<Name>Retail</Name><IsActive>true</IsActive>");
}

TEST_P(ClassFamilyTest, RecordBelowAParentNamesItByFullName) {
  auto r = GetParam().make();
  RecordTestAccess::SetNameInternal(*r, "East");
  RecordTestAccess::SetIsActive(*r, false);
  RecordTestAccess::SetParent(*r, "Retail:North");
  EXPECT_EQ(r->FullName(), "Retail:North:East");
  EXPECT_EQ(r->CollectionKey(), "Retail:North:East");
  EXPECT_EQ(r->Parent(), "Retail:North");
  // Setting a parent changes the full name but not the depth. Sublevel is only taken from a
  // response.
  EXPECT_EQ(r->Sublevel(), 0);  // only the package tells the depth
  EXPECT_EQ(Written(*r, Body::Add),
            "<Name>East</Name><IsActive>false</IsActive><ParentRef><FullName>Retail:North</FullName></ParentRef>");
}

TEST_P(ClassFamilyTest, EmptyNameIsStillWritten) {
  auto r = GetParam().make();
  // An unnamed record still writes an empty Name element; the name rule is enforced by Validate,
  // not by the writer.
  EXPECT_EQ(Written(*r, Body::Add), "<Name></Name><IsActive>true</IsActive>");
}

TEST_P(ClassFamilyTest, ImageOfANeverCommittedRecord) {
  auto r = GetParam().make();
  RecordTestAccess::SetNameInternal(*r, "East");
  RecordTestAccess::SetParent(*r, "Retail");
  // A record never read from the package writes None for both times and an empty FullName,
  // although its computed full name is "Retail:East".
  EXPECT_EQ(Written(*r, Body::Image),
            "<ListID></ListID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified>"
            "<EditSequence></EditSequence><Name>East</Name><FullName></FullName><IsActive>true</IsActive>"
            "<ParentRef><FullName>Retail</FullName></ParentRef><Sublevel>0</Sublevel>");
}

TEST_P(ClassFamilyTest, ReadsAResponseAndKeepsTheFullNameItWasSent) {
  auto r = GetParam().make();
  r->FromDom(Element(Ret("<ListID>80000005-1</ListID><TimeCreated>2002-10-23T14:05:00-07:00</TimeCreated>"
                         "<TimeModified>2002-10-24</TimeModified><EditSequence>101</EditSequence><Name>B</Name>"
                         "<FullName>X</FullName><IsActive>false</IsActive>"
                         "<ParentRef><ListID>80000004-1</ListID><FullName>A</FullName></ParentRef>"
                         "<Sublevel>1</Sublevel><UserData>42</UserData>")));
  EXPECT_EQ(r->ObjectState(), qoObjectStateClean);
  // FullName is rebuilt from the parent's full name and the record's name. The FullName element is
  // kept apart as StoredFullName, and it is what the image writes back.
  EXPECT_EQ(r->FullName(), "A:B");  // from the parent, never from the FullName element
  EXPECT_EQ(r->CollectionKey(), "A:B");
  EXPECT_EQ(r->StoredFullName(), "X");
  EXPECT_EQ(r->Sublevel(), 1);
  EXPECT_FALSE(r->IsActive());
  // The image carries the full name as read, the parent as read, the times of day (a date
  // alone read as midnight), and the caller's value.
  EXPECT_EQ(Written(*r, Body::Image),
            "<ListID>80000005-1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
            "<TimeModified>2002-10-24T00:00:00</TimeModified>"
            "<EditSequence>101</EditSequence><Name>B</Name><FullName>X</FullName><IsActive>false</IsActive>"
            "<ParentRef><ListID>80000004-1</ListID><FullName>A</FullName></ParentRef><Sublevel>1</Sublevel>"
            "<UserData>42</UserData>");
}

TEST_P(ClassFamilyTest, ImageReadsBackIntoTheSameFields) {
  auto r = GetParam().make();
  // A response is written to an image and then read into a second record. The ListID, full names,
  // sublevel and time of day must all come through unchanged.
  r->FromDom(Element(Ret("<ListID>L1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated><Name>B</Name>"
                         "<FullName>A:B</FullName><ParentRef><FullName>A</FullName></ParentRef><Sublevel>1</Sublevel>")));
  auto back = GetParam().make();
  back->FromDom(Element(Ret(Written(*r, Body::Image))));
  EXPECT_EQ(back->ListID(), "L1");
  EXPECT_EQ(back->FullName(), "A:B");
  EXPECT_EQ(back->StoredFullName(), "A:B");
  EXPECT_EQ(back->Sublevel(), 1);
  EXPECT_EQ(back->TimeCreated(), Date::FromYmdHms(2002, 10, 23, 14, 5, 0));  // the time of day is kept
}

TEST_P(ClassFamilyTest, UnknownElementStopsTheReadWithoutChangingTheState) {
  auto r = GetParam().make();
  RecordTestAccess::SetNameInternal(*r, "Old");
  // The unknown Balance element stops the read part way. Name was already set to "New", ListID
  // after it is never read, and the state stays New.
  AutomationError e = RaisedBy([&] { r->FromDom(Element(Ret("<Name>New</Name><Balance>1</Balance><ListID>L</ListID>"))); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: " + std::string(GetParam().word));
  EXPECT_EQ(e.Description(), "Unknown Field: Balance");
  EXPECT_EQ(r->Name(), "New");
  EXPECT_EQ(r->ListID(), "");
  EXPECT_EQ(r->ObjectState(), qoObjectStateNew);
}

TEST_P(ClassFamilyTest, ModifyBodyIsRefused) {
  auto r = GetParam().make();
  // Every member refuses to write a modify body, with an error sourced on its own word.
  AutomationError e = RaisedBy([&] { Written(*r, Body::Modify); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: " + std::string(GetParam().word));
  EXPECT_EQ(e.Description(), "XMLModify not allowed");
}

// Job types and vendor types refuse the collection's setters once the record is not New;
// classes and customer types store in any state. None of them ever turns Dirty.
TEST_P(ClassFamilyTest, SettersOnACleanRecord) {
  auto r = GetParam().make();
  r->FromDom(Element(Ret("<Name>A</Name>")));
  // Each setter is tried on a record just read, and therefore Clean.
  const std::vector<std::pair<const char*, std::function<void()>>> setters = {
      {"Name", [&] { RecordTestAccess::SetNameInternal(*r, "B"); }},
      {"IsActive", [&] { RecordTestAccess::SetIsActive(*r, false); }},
      {"Parent", [&] { RecordTestAccess::SetParent(*r, "P"); }}};
  for (const auto& [field, set] : setters) {
    AutomationError e = RaisedBy(set);
    if (GetParam().newOnlySetters) {
      EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
      EXPECT_EQ(e.Source(), GetParam().word);
      EXPECT_EQ(e.Description(), testing::NewOnlyRefusal(field));
    } else {
      // The other types raise nothing, which RaisedBy reports as error number 0.
      EXPECT_EQ(e.Number(), 0);
    }
  }
  if (GetParam().newOnlySetters) {
    EXPECT_EQ(r->FullName(), "A");
    EXPECT_TRUE(r->IsActive());
  } else {
    // The changes are stored: the full name becomes "P:B" and the record goes inactive.
    EXPECT_EQ(r->FullName(), "P:B");
    EXPECT_FALSE(r->IsActive());
  }
  r->UserData(Variant(int32_t{7}));
  // Setting UserData, like the setters above, leaves the record Clean.
  EXPECT_EQ(r->ObjectState(), qoObjectStateClean);
}

TEST_P(ClassFamilyTest, NameRule) {
  struct Case {
    std::string name;
    std::string entries;
  };
  // The limit is 31 characters, not bytes. Thirty n's plus the escaped pair count as 31 and pass,
  // while 31 n's plus the pair make 32 and fail. An empty name fails with its own entry.
  const Case cases[] = {
      {std::string(31, 'n'), ""},
      {std::string(32, 'n'), "800403F5|Name|Name cannot exceed 31 characters"},
      {std::string(31, 'n') + "\xC3\xA9", "800403F5|Name|Name cannot exceed 31 characters"},
      {std::string(30, 'n') + "\xC3\xA9", ""},  // characters are counted, not bytes
      {"", "800403F4|Name|Name cannot be null"},
  };
  for (const Case& c : cases) {
    auto r = GetParam().make();
    RecordTestAccess::SetNameInternal(*r, c.name);
    // Validate returns true exactly when it records no entries, so the case's entry text decides
    // both results.
    EXPECT_EQ(r->Validate(), c.entries.empty()) << c.name;
    EXPECT_EQ(Entries(*r->Errors()), c.entries) << c.name;
  }
}

TEST_P(ClassFamilyTest, CleanRecordIsValidAndLosesEarlierEntries) {
  auto r = GetParam().make();
  // A new unnamed record fails validation. After a response is read, the same empty name passes
  // and the earlier entries are gone.
  EXPECT_FALSE(r->Validate());
  r->FromDom(Element(Ret("<Name></Name>")));
  EXPECT_TRUE(r->Validate());
  EXPECT_EQ(r->Errors()->Count(), 0);
}

TEST_P(ClassFamilyTest, DefaultMemberIsTheName) {
  auto r = GetParam().make();
  RecordTestAccess::SetNameInternal(*r, "Retail");
  // Getting the default member returns the name. The class info gives the type's word and marks it
  // not creatable.
  EXPECT_EQ(Invoke(*r, kDispIdValue, InvokeKind::Get).ToString(), "Retail");
  EXPECT_EQ(r->GetClassInfo().name, GetParam().word);
  EXPECT_FALSE(r->GetClassInfo().creatable);
}

// Each instance is named after its member's word.
INSTANTIATE_TEST_SUITE_P(Family, ClassFamilyTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.word); });

// The place of UserData is the one point of the interfaces where Class departs from the types.
TEST(ClassFamilyInterfaceTest, UserDataFollowsObjectStateInClassOnly) {
  auto order = [](const ClassInfo& info) {
    std::string names;
    // Put entries are skipped so that each property is listed once, in the order the interface
    // declares.
    for (const auto& m : info.members)
      if (m.kind != InvokeKind::Put) names += (names.empty() ? "" : ",") + m.name;
    return names;
  };
  // In Class, UserData comes right after ObjectState. In JobType it comes after Errors, and the
  // other members keep the same order.
  EXPECT_EQ(order(Class().GetClassInfo()),
            "ObjectState,UserData,ListID,Name,CollectionKey,Errors,IsActive,TimeCreated,TimeModified,Parent,"
            "Children,FullName,Sublevel,Validate");
  EXPECT_EQ(order(JobType().GetClassInfo()),
            "ObjectState,ListID,Name,CollectionKey,Errors,UserData,IsActive,TimeCreated,TimeModified,Parent,"
            "Children,FullName,Sublevel,Validate");
}

}  // namespace
}  // namespace brindlet

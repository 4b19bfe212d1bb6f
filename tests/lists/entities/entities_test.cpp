/*
 * Tests the combined Entities list against scripted answers. EntitiesTest builds on ListTest and
 * fetches the company's Entities collection. Each test queues answers with Answers, runs a query,
 * lookup, commit or delete, and then checks the request bodies and the collection. The list builds
 * each returned record as its own class and links jobs to their customers. It keeps the records of
 * a 3260 partial answer together with a rewritten note, refuses any commit that would write a
 * record, and deletes a record by naming its kind.
 */
#include "brindlet/lists/entities/entities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"
#include "tests/lists/entities/list_test_support.h"

namespace brindlet {
namespace {

using testing::EntriesOf;
using testing::ErrorEntry;
using testing::JobCustomer;
using testing::PlainCustomer;
using testing::RaisedBy;
using testing::Rs;

// The note Errors holds when a 3260 answer still carries records. kPackageNote is the package's
// own message, which is kept unchanged when the answer carries no records or comes from a lookup.
const std::string kPermissionNote =
    "Insufficient permissions to fully perform requested operation. Only Customer and OtherNames returned.";
const std::string kPackageNote = "Insufficient permission level to perform this action.";

// Minimal answer records. Only the vendor sets IsActive, which is enough for building and keying
// them.
std::string VendorRet(const std::string& name, const std::string& id) {
  return "<VendorRet><ListID>" + id + "</ListID><EditSequence>1</EditSequence><Name>" + name +
         "</Name><IsActive>true</IsActive></VendorRet>";
}
std::string EmployeeRet(const std::string& name, const std::string& id) {
  return "<EmployeeRet><ListID>" + id + "</ListID><EditSequence>1</EditSequence><Name>" + name +
         "</Name></EmployeeRet>";
}
std::string OtherNameRet(const std::string& name, const std::string& id) {
  return "<OtherNameRet><ListID>" + id + "</ListID><EditSequence>1</EditSequence><Name>" + name +
         "</Name></OtherNameRet>";
}
// Wraps records in an EntityQueryRs. The default id "1" matches the queries that send a requestID,
// and the filtered queries' answers pass an empty id.
std::string EntityRs(int status, const std::string& message, const std::string& records, const char* id = "1") {
  return Rs("EntityQueryRs", id, status, message, records);
}

class EntitiesTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    // The collection is reached by name through the company. A failed cast stops the test in
    // SetUp.
    entities_ = std::dynamic_pointer_cast<Entities>(TS().gCompany->Collection("Entities"));
    ASSERT_TRUE(entities_);
  }
  // One of each kind, and a job under the customer.
  void LoadFour() {
    // Five records: a customer, its job, a vendor, an employee and an other name. The job counts
    // toward the total of 5.
    Answers({EntityRs(0, "Status OK",
                      PlainCustomer("Acme", "C-1") + JobCustomer("Acme", "Site 1", "C-2") + VendorRet("Bolt Co", "V-1") +
                          EmployeeRet("Ann Lee", "E-1") + OtherNameRet("Bank", "O-1"))});
    ASSERT_EQ(entities_->GetAll(), 5);
    // Clearing the log leaves each test to count only the requests it causes.
    processor_->requests.clear();
  }

  Ref<Entities> entities_;
};

// Only GetAll, GetActive and GetByFullName send a requestID. The filtered queries send none, and
// MaxReturned always comes first in the body.
TEST_F(EntitiesTest, QueriesOnExactText) {
  struct Case {
    std::function<void(Entities&)> query;
    std::string body;
  };
  const std::vector<Case> cases = {
      {[](Entities& e) { e.GetAll(); }, "<EntityQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></EntityQueryRq>"},
      {[](Entities& e) { e.GetAll(5); },
       "<EntityQueryRq requestID = \"1\"><MaxReturned>5</MaxReturned><ActiveStatus>All</ActiveStatus></EntityQueryRq>"},
      {[](Entities& e) { e.GetActive(); },
       "<EntityQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></EntityQueryRq>"},
      {[](Entities& e) { e.GetByNameMatch("Ac", qbMatchStartsWith, {.MaxReturned = 2}); },
       "<EntityQueryRq><MaxReturned>2</MaxReturned><NameFilter><MatchCriterion>StartsWith</MatchCriterion>"
       "<Name>Ac</Name></NameFilter></EntityQueryRq>"},
      {[](Entities& e) { e.GetByNameRange("A", "B"); },
       "<EntityQueryRq><NameRangeFilter><FromName>A</FromName><ToName>B</ToName></NameRangeFilter></EntityQueryRq>"},
      {[](Entities& e) { e.GetByDateSpan(Date::FromYmd(2002, 1, 1), Date::FromYmd(2002, 2, 1)); },
       "<EntityQueryRq><FromModifiedDate>2002-01-01</FromModifiedDate><ToModifiedDate>2002-02-01</ToModifiedDate>"
       "</EntityQueryRq>"},
      {[](Entities& e) { e.GetByFullName("Acme"); },
       "<EntityQueryRq requestID = \"1\"><FullName>Acme</FullName></EntityQueryRq>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    processor_->requests.clear();
    // A status-1 no-match answer lets each query finish, so only the request text is checked.
    Answers({EntityRs(1, "No match", "")});
    c.query(*entities_);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Bodies()[0], c.body);
  }
}

// Each record is built as the class its answer tag names, and the job ends up under its customer.
TEST_F(EntitiesTest, AQueryBuildsEachMemberOfItsOwnClassAndLinksJobs) {
  LoadFour();
  EXPECT_TRUE(entities_->ItemOf<Customer>(Variant("Acme")));
  EXPECT_TRUE(entities_->ItemOf<Vendor>(Variant("Bolt Co")));
  EXPECT_TRUE(entities_->ItemOf<Employee>(Variant("Ann Lee")));
  EXPECT_TRUE(entities_->ItemOf<OtherName>(Variant("Bank")));
  EXPECT_EQ(entities_->ItemOf<Customer>(Variant("Acme"))->Jobs()->Count(), 1);
  // EntityType follows the last record built, and the other name comes last in the answer.
  EXPECT_EQ(entities_->EntityType(), qbOtherName);  // the last one built
  for (int32_t i = 1; i <= entities_->Count(); ++i)
    EXPECT_EQ(entities_->Item(Variant(i))->ObjectState(), qoObjectStateClean);

  // An ItemServiceRet names no entity kind, so the query raises kErrObject with the Entities
  // source.
  Answers({EntityRs(0, "Status OK", "<ItemServiceRet><Name>Labor</Name></ItemServiceRet>")});
  AutomationError e = RaisedBy([&] { entities_->GetAll(); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: Entities");
  EXPECT_EQ(e.Description(), "Unknown Entity");
}

// A 3260 answer that still carries records is kept: all four are counted, and the single note gets
// an empty field and kPermissionNote.
TEST_F(EntitiesTest, APartialAnswerIsKeptWithItsNote) {
  Answers({EntityRs(3260, kPackageNote,
                    PlainCustomer("Acme", "C-1") + PlainCustomer("Beta", "C-2") + PlainCustomer("Core", "C-3") +
                        OtherNameRet("Bank", "O-1"))});
  EXPECT_EQ(entities_->GetAll(), 4);
  EXPECT_EQ(EntriesOf(entities_->Errors()), (std::vector<ErrorEntry>{{3260, "", kPermissionNote}}));

  // The filtered queries keep a partial answer the same way.
  Answers({EntityRs(3260, kPackageNote, OtherNameRet("Bank", "O-1"), "")});
  EXPECT_EQ(entities_->GetByNameMatch("Ba", qbMatchStartsWith), 1);
  EXPECT_EQ(EntriesOf(entities_->Errors()), (std::vector<ErrorEntry>{{3260, "", kPermissionNote}}));

  // Nothing withheld leaves nothing to keep: the active query has let its members go.
  Answers({EntityRs(3260, kPackageNote, "")});
  EXPECT_EQ(entities_->GetAll(), 0);
  EXPECT_EQ(EntriesOf(entities_->Errors()), (std::vector<ErrorEntry>{{3260, "", kPackageNote}}));
}

// A refused filtered query leaves the five loaded members in place and only records the error. A
// refused GetActive empties the list. Errors hold one entry each time, because each query clears
// the earlier ones.
TEST_F(EntitiesTest, ARefusedQueryEmptiesOnlyAfterAnActiveQuery) {
  LoadFour();
  Answers({EntityRs(500, "No", "", "")});
  EXPECT_EQ(entities_->GetByNameRange("A", "Z"), 5);
  EXPECT_EQ(EntriesOf(entities_->Errors()), (std::vector<ErrorEntry>{{500, "", "No"}}));
  Answers({EntityRs(500, "No", "")});
  EXPECT_EQ(entities_->GetActive(), 0);
  EXPECT_EQ(entities_->Errors()->Count(), 1);
}

// GetByFullName returns the record built from the answer and sets EntityType to its kind, but only
// when it actually sends a query.
TEST_F(EntitiesTest, ALookupSetsTheKindOnlyWhenItQueries) {
  Answers({EntityRs(0, "OK", VendorRet("Bolt Co", "V-1")), EntityRs(0, "OK", EmployeeRet("Ann Lee", "E-1"))});
  auto bolt = entities_->GetByFullName("Bolt Co");
  ASSERT_TRUE(std::dynamic_pointer_cast<Vendor>(bolt));
  EXPECT_EQ(entities_->EntityType(), qbVendor);
  ASSERT_TRUE(std::dynamic_pointer_cast<Employee>(entities_->GetByFullName("Ann Lee")));
  EXPECT_EQ(entities_->EntityType(), qbEmployee);
  // This name is already in the list, so no request goes out and EntityType stays on the employee
  // kind. That is why only two requests are counted.
  EXPECT_EQ(entities_->GetByFullName("Bolt Co"), bolt);
  EXPECT_EQ(entities_->EntityType(), qbEmployee);
  EXPECT_EQ(Requests().size(), 2u);

  // A lookup has no partial answer: any refusal is a miss.
  Answers({EntityRs(3260, kPackageNote, OtherNameRet("Bank", "O-1"))});
  EXPECT_EQ(entities_->GetByFullName("Bank"), nullptr);
  EXPECT_EQ(EntriesOf(entities_->Errors()), (std::vector<ErrorEntry>{{3260, "", kPackageNote}}));
}

// Commit on Entities never sends a request. With only Clean members it returns 0 and raises
// nothing.
TEST_F(EntitiesTest, TheCommitRefusesNewAndChangedMembersAndSendsNothing) {
  Answers({EntityRs(3260, kPackageNote, PlainCustomer("Acme", "C-1") + OtherNameRet("Bank", "O-1"))});
  entities_->GetAll();
  processor_->requests.clear();
  // Both members came back Clean, so there is nothing to refuse.
  EXPECT_EQ(entities_->Commit(), 0);  // raise mode: nothing raised either
  EXPECT_TRUE(Requests().empty());

  // A changed member makes Commit raise "Modify not allowed" from the "Brindlet: Entity" source.
  entities_->ItemOf<OtherName>(Variant("Bank"))->Phone("555-0100");
  AutomationError e = RaisedBy([&] { entities_->Commit(); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: Entity");
  EXPECT_EQ(e.Description(), "Modify not allowed");
  EXPECT_TRUE(Requests().empty());

  testing::TempDir dir;
  ASSERT_EQ(entities_->SaveToXml(dir.File("entities.xml")), 0);
  // Loading from XML makes every member New, so committing one now raises the insert refusal
  // instead.
  entities_->LoadFromXml(dir.File("entities.xml"));
  e = RaisedBy([&] { entities_->Commit(entities_->Item(Variant("Bank"))); });
  EXPECT_EQ(e.Description(), "Insert not allowed");
  EXPECT_TRUE(Requests().empty());
}

// SaveToXml clears Errors and writes one query answer per record, tagged by kind, with request IDs
// in record order. The vendor is third and the other name fifth. Loading gives five New members
// whose addresses are also New, and no job is linked, yet the job is still found by its full name.
TEST_F(EntitiesTest, ASavedListLoadsAsNewMembersOfTheirOwnClassesWithoutLinks) {
  LoadFour();
  entities_->Errors()->Add(1, "", "earlier");
  testing::TempDir dir;
  const std::string path = dir.File("entities.xml");
  ASSERT_EQ(entities_->SaveToXml(path), 0);
  EXPECT_EQ(entities_->Errors()->Count(), 0);
  const std::string saved = testing::ReadBytes(path);
  EXPECT_NE(saved.find("<VendorQueryRs requestID = \"3\"><VendorRet>"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<OtherNameQueryRs requestID = \"5\"><OtherNameRet>"), std::string::npos);

  entities_->LoadFromXml(path);
  ASSERT_EQ(entities_->Count(), 5);
  EXPECT_TRUE(entities_->ItemOf<Employee>(Variant("Ann Lee")));
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(entities_->Item(Variant(i))->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(entities_->ItemOf<Vendor>(Variant("Bolt Co"))->Address()->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(entities_->ItemOf<Customer>(Variant("Acme"))->Jobs()->Count(), 0);
  EXPECT_TRUE(entities_->ItemExists(Variant("Acme:Site 1")));
}

// Delete turns the kind code into a ListDelType and sends one ListDelRq. It then drops the record
// whose ListID came back in the answer, which here is the other name in every case.
TEST_F(EntitiesTest, DeleteNamesTheKindOfRecord) {
  struct Case {
    int32_t entityType;
    const char* delType;
  };
  const Case cases[] = {{qbCustomer, "Customer"}, {qbEmployee, "Employee"}, {qbOtherName, "OtherName"},
                        {qbVendor, "Vendor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delType);
    LoadFour();
    Answers({Rs("ListDelRs", "1", 0, "OK", "<ListDelType>x</ListDelType><ListID>O-1</ListID>")});
    EXPECT_EQ(entities_->Delete("O-1", c.entityType), 0);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Bodies()[0], "<ListDelRq requestID = \"1\"><ListDelType>" + std::string(c.delType) +
                               "</ListDelType><ListID>O-1</ListID></ListDelRq>");
    EXPECT_FALSE(entities_->ItemExists(Variant("Bank")));
  }

  // Another kind fails after the lookup and before the delete is sent.
  processor_->requests.clear();
  Answers({EntityRs(0, "OK", VendorRet("Zed", "V-9"))});
  // Code 7 matches no kind. The ListID is looked up first, which adds that vendor to the list, and
  // the call raises "Unknown Code" before any delete is sent.
  AutomationError e = RaisedBy([&] { entities_->Delete("V-9", 7); });
  EXPECT_EQ(e.Description(), "Unknown Code");
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Bodies()[0], "<EntityQueryRq requestID = \"1\"><ListID>V-9</ListID></EntityQueryRq>");

  // A refused delete raises kErrDeleteFailed from the "Entity" source with the package's message,
  // and the record stays in the list.
  Answers({Rs("ListDelRs", "1", 3170, "In use")});
  e = RaisedBy([&] { entities_->Delete("V-9", qbVendor); });
  EXPECT_EQ(e.Number(), kErrDeleteFailed);
  EXPECT_EQ(e.Source(), "Entity");
  EXPECT_EQ(e.Description(), "In use");
  EXPECT_TRUE(entities_->ItemExists(Variant("Zed")));
}

// The class is found through the registry by library name and is creatable. It offers no Add or
// AddExisting, Item is its default member, and Delete declares three parameters with EntityType
// second.
TEST_F(EntitiesTest, TypeInformation) {
  const ClassInfo* info = ClassRegistry::Instance().FindLibraryClass("Brindlet.Entities");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->clsid, "{33587278-23FD-4F0B-946D-2F2982628239}");
  EXPECT_EQ(info->iid, "{967358FA-746B-425F-93E9-1DFA78DC650F}");
  EXPECT_TRUE(info->creatable);
  EXPECT_EQ(info->members.front().name, "Errors");
  EXPECT_EQ(info->members[3].name, "Clear");
  EXPECT_EQ(info->GetIDOfName("Item"), kDispIdValue);
  EXPECT_FALSE(info->Find("Add", InvokeKind::Method));
  EXPECT_FALSE(info->Find("AddExisting", InvokeKind::Method));
  const MemberInfo* del = info->Find("Delete", InvokeKind::Method);
  ASSERT_TRUE(del);
  ASSERT_EQ(del->params.size(), 3u);
  EXPECT_EQ(del->params[1].name, "EntityType");
  EXPECT_EQ(entities_->ListType(), qoListEntity);

  LoadFour();
  Answers({Rs("ListDelRs", "1", 0, "OK")});
  // A late-bound Delete given two arguments behaves like the direct call: it sends a Vendor
  // ListDelRq and removes the vendor.
  Invoke(*entities_, "Delete", InvokeKind::Method, {Variant("V-1"), Variant(int32_t{qbVendor})});
  EXPECT_EQ(Bodies()[0], "<ListDelRq requestID = \"1\"><ListDelType>Vendor</ListDelType><ListID>V-1</ListID></ListDelRq>");
  EXPECT_FALSE(entities_->ItemExists(Variant("Bolt Co")));
}

}  // namespace
}  // namespace brindlet

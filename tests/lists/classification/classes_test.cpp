// The hierarchical classification lists against the stand-in package: classes, customer
// types, job types and vendor types share one design, so most cases run on all four.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/lists/classification/classes.h"
#include "brindlet/lists/classification/customer_types.h"
#include "brindlet/lists/classification/job_types.h"
#include "brindlet/lists/classification/sales_reps.h"
#include "brindlet/lists/classification/to_do_list.h"
#include "brindlet/lists/classification/vendor_types.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Entries;
using testing::RaisedBy;

// One row per hierarchical list. The collection name selects the company's master and names each
// instantiated test, the word prefixes every request element and is the expected error Source, and
// topID is the ListID that FamilyTree gives Retail under that list's prefix.
struct Family {
  const char* collection;  // "Classes"
  const char* word;        // "Class"
  // What the master's ListType() must report for this row.
  qoEnumListType listType;
  const char* topID;  // ListID of the company's top-level record Retail
  // Builds a fresh instance that is not the company's master; it is used for the not-master
  // refusals and as the target of an XML load.
  std::function<Ref<ClassFamilyList>()> make;
  // Calls the concrete list's own Add and widens the result, so the tests can stay written against
  // ClassFamilyList.
  std::function<Ref<ClassFamilyRecord>(ClassFamilyList&, const ClassesAddArgs&)> add;
};

// The static_cast in add expects the list passed in to be a List, which holds when it came from
// the same row's collection name or make.
template <class List>
Family Member(const char* collection, const char* word, qoEnumListType listType, const char* topID) {
  return Family{collection, word, listType, topID, [] { return std::make_shared<List>(); },
                [](ClassFamilyList& l, const ClassesAddArgs& a) { return Ref<ClassFamilyRecord>(static_cast<List&>(l).Add(a)); }};
}

// Lets googletest print a parameter as its collection name in failure messages.
void PrintTo(const Family& f, std::ostream* os) { *os << f.collection; }

// The topID prefixes C, T, J and V match the prefixes the support header passes to FamilyTree for
// the same lists.
const Family kFamily[] = {
    Member<Classes>("Classes", "Class", qoListClasses, "C1"),
    Member<CustomerTypes>("CustomerTypes", "CustomerType", qoListCustomerTypes, "T1"),
    Member<JobTypes>("JobTypes", "JobType", qoListJobTypes, "J1"),
    Member<VendorTypes>("VendorTypes", "VendorType", qoListVendorTypes, "V1"),
};

// Joins the full names of the record's children, in Children() order, with commas; a record with
// no links gives "". Each link is also checked to point at the record's own list type and to carry
// an empty ListID, whether it came from a load or from Add.
std::string ChildNames(const ClassFamilyRecord& r) {
  std::string out;
  Ref<qcListObjectRefs> children = r.Children();
  // Items are counted from 1, matching the collection's one-based Item.
  for (int32_t i = 1; i <= children->Count(); ++i) {
    Ref<qcListObjectRef> c = children->Item(Variant(i));
    out += (out.empty() ? "" : ",") + c->FullName();
    EXPECT_EQ(c->List(), r.Kind().ownListType);
    EXPECT_EQ(c->ListID(), "");
  }
  return out;
}

// Every TEST_P below runs once for each kFamily row, on the classification company from the
// support header.
class ClassFamilyListTest : public testing::ClassificationListTest,
                            public ::testing::WithParamInterface<Family> {
 protected:
  // Runs f inside Connected, so Sent() reports only what f sends. The cast in Master yields null
  // if the collection is missing or of another type.
  void WithMaster(const std::function<void(ClassFamilyList&)>& f) {
    Connected([&](Company& company) {
      auto list = Master<ClassFamilyList>(company, GetParam().collection);
      // An ASSERT leaves only the enclosing lambda, so f is skipped when there is no master.
      ASSERT_TRUE(list);
      EXPECT_EQ(list->ListType(), GetParam().listType);
      f(*list);
    });
  }
  Ref<ClassFamilyRecord> Add(ClassFamilyList& l, ClassesAddArgs a) { return GetParam().add(l, a); }
  // Keys match without regard to case, as the lookup of "retail:north" shows.
  Ref<ClassFamilyRecord> At(ClassFamilyList& l, const std::string& key) { return l.ItemOf<ClassFamilyRecord>(Variant(key)); }
  // For example, "Class" + "QueryRq" gives "ClassQueryRq".
  std::string Rq(const std::string& suffix) const { return GetParam().word + suffix; }
};

// A full load links each child whose parent arrived in the same answer. A later load that leaves
// out the parent keeps the child but leaves it unlinked.
TEST_P(ClassFamilyListTest, LoadsLinkEveryChildWhoseParentCameToo) {
  WithMaster([&](ClassFamilyList& l) {
    // The five FamilyTree records: Retail, Retail:North, Retail:North:East, the inactive Wholesale
    // and Wholesale:Bulk.
    ASSERT_EQ(l.GetAll(), 5);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<" + Rq("QueryRq") + " requestID = \"1\"><ActiveStatus>All</ActiveStatus></" +
                                               Rq("QueryRq") + ">"});
    EXPECT_EQ(ChildNames(*At(l, "Retail")), "Retail:North");
    EXPECT_EQ(ChildNames(*At(l, "retail:north")), "Retail:North:East");
    EXPECT_EQ(ChildNames(*At(l, "Wholesale")), "Wholesale:Bulk");
    auto east = At(l, "Retail:North:East");
    EXPECT_EQ(ChildNames(*east), "");
    // The depth comes from the package's Sublevel element: Retail is 0, North is 1 and East is 2.
    EXPECT_EQ(east->Sublevel(), 2);
    EXPECT_EQ(east->ObjectState(), qoObjectStateClean);

    // The inactive parent is not loaded, so its child stays unlinked; the others link afresh.
    ASSERT_EQ(l.GetActive(), 4);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<" + Rq("QueryRq") +
                                               " requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></" +
                                               Rq("QueryRq") + ">"});
    // Bulk is still present although Wholesale was not returned, so nothing links it.
    EXPECT_TRUE(l.ItemExists(Variant("Wholesale:Bulk")));
    EXPECT_EQ(ChildNames(*At(l, "Retail")), "Retail:North");

    // Of the names from Retail:North to Wholesale, only North and East are active, hence 2.
    ASSERT_EQ(l.GetByNameRange("Retail:North", "Wholesale"), 2);  // the package answers active records
    // Both ends of the link arrived in the same range answer, so East is linked under North again.
    EXPECT_EQ(ChildNames(*At(l, "Retail:North")), "Retail:North:East");
  });
}

TEST_P(ClassFamilyListTest, AddLinksBelowAParentThatIsAMember) {
  WithMaster([&](ClassFamilyList& l) {
    ASSERT_EQ(l.GetAll(), 5);
    // Drops the GetAll request so that the final check proves Add sent nothing.
    Mark();
    auto south = Add(l, {.Name = "South", .ParentFullName = "Retail"});
    // The key is the parent's full name, a colon, then the name.
    EXPECT_EQ(south->CollectionKey(), "Retail:South");
    EXPECT_EQ(south->Parent(), "Retail");
    // Depth stays 0 until a commit returns the package's value (City reaches 2 in the commit
    // test).
    EXPECT_EQ(south->Sublevel(), 0);
    EXPECT_EQ(south->ObjectState(), qoObjectStateNew);
    // The new link is appended after the one the load made.
    EXPECT_EQ(ChildNames(*At(l, "Retail")), "Retail:North,Retail:South");

    // A second add of the same full name is refused and leaves the one link.
    AutomationError twice = RaisedBy([&] { Add(l, {.Name = "SOUTH", .ParentFullName = "retail"}); });
    EXPECT_EQ(twice.Number(), rtDuplicateKey);
    // Six is the five loaded members plus South; the refused add left nothing behind.
    EXPECT_EQ(l.Count(), 6);
    EXPECT_EQ(ChildNames(*At(l, "Retail")), "Retail:North,Retail:South");

    // Below a parent that is not a member: added without a link and without an error.
    auto orphan = Add(l, {.Name = "West", .ParentFullName = "Elsewhere"});
    EXPECT_EQ(orphan->CollectionKey(), "Elsewhere:West");
    // With no parent given, the key is the bare name.
    auto top = Add(l, {.Name = "Outlet", .IsActive = false});
    EXPECT_EQ(top->CollectionKey(), "Outlet");
    EXPECT_FALSE(top->IsActive());
    // The orphan and the top-level add recorded no entries.
    EXPECT_EQ(l.Errors()->Count(), 0);
    EXPECT_TRUE(Sent().empty());
  });
}

// Both Add and Commit on a non-master raise the same error, with Source set to the row's word, and
// the refused Add leaves the instance empty.
TEST_P(ClassFamilyListTest, AddAndCommitOnAnInstanceThatIsNotTheMaster) {
  Connected([&](Company&) {
    auto l = GetParam().make();
    for (const auto& call : std::vector<std::function<void()>>{[&] { Add(*l, {.Name = "X"}); }, [&] { l->Commit(); }}) {
      AutomationError e = RaisedBy(call);
      EXPECT_EQ(e.Number(), kErrNotMaster);
      EXPECT_EQ(e.Source(), GetParam().word);
      EXPECT_EQ(e.Description(), kMsgNotMaster);
    }
    EXPECT_EQ(l->Count(), 0);
  });
}

// A commit sends the new members in position order; each comes back Clean with the
// package's identifiers and depth, and the link Add made stays.
TEST_P(ClassFamilyListTest, CommitAddsNewMembersBelowTheirParents) {
  // Committing the two new members also shows the return value: 0 here, while later tests get 1
  // for one failed member.
  WithMaster([&](ClassFamilyList& l) {
    ASSERT_EQ(l.GetAll(), 5);
    Mark();
    auto south = Add(l, {.Name = "South", .ParentFullName = "Retail"});
    // City's parent is itself new; adding South first puts it ahead of City in position order, so
    // the package knows South by the time it handles City.
    auto city = Add(l, {.Name = "City", .ParentFullName = "Retail:South"});
    EXPECT_EQ(l.Commit(), 0);
    const std::string add = Rq("AddRq"), body = Rq("Add");
    std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    // The requestIDs 6 and 7 are the positions of South and City after the five loaded members,
    // and both requests travel in the last message sent.
    EXPECT_EQ(sent.back(),
              "<" + add + " requestID = \"6\"><" + body + "><Name>South</Name><IsActive>true</IsActive>"
              "<ParentRef><FullName>Retail</FullName></ParentRef></" + body + "></" + add + ">"
              "<" + add + " requestID = \"7\"><" + body + "><Name>City</Name><IsActive>true</IsActive>"
              "<ParentRef><FullName>Retail:South</FullName></ParentRef></" + body + "></" + add + ">");
    EXPECT_EQ(south->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(city->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(city->ListID().empty());
    // The package's depth for City is 2: Retail 0, South 1, City 2.
    EXPECT_EQ(city->Sublevel(), 2);
    EXPECT_EQ(city->StoredFullName(), "Retail:South:City");
    EXPECT_EQ(ChildNames(*south), "Retail:South:City");

    // The package has both: a fresh load links them again.
    EXPECT_EQ(l.GetAll(), 7);
    EXPECT_EQ(ChildNames(*At(l, "Retail:South")), "Retail:South:City");
  });
}

// The parent of a new record is looked for in the master list at commit time: a member
// costs no request, a record the package knows is found by one query and joins the members,
// an unknown one fails the record. None of those lookups touches the list's Errors.
TEST_P(ClassFamilyListTest, ValidatingAParentLooksInTheMasterList) {
  WithMaster([&](ClassFamilyList& l) {
    // Nothing is loaded, so Retail is not yet a member and Validate must ask the package for it by
    // full name.
    Add(l, {.Name = "A", .ParentFullName = "Retail"});
    EXPECT_TRUE(l.Validate());
    EXPECT_EQ(Sent(), std::vector<std::string>{"<" + Rq("QueryRq") + " requestID = \"1\"><FullName>Retail</FullName></" +
                                               Rq("QueryRq") + ">"});
    // The found parent now sits in the list, Clean.
    ASSERT_TRUE(l.ItemExists(Variant("Retail")));
    EXPECT_EQ(At(l, "Retail")->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(ChildNames(*At(l, "Retail")), "") << "a single lookup links nothing";

    // Retail is a member by now, so B's parent costs no request.
    Add(l, {.Name = "B", .ParentFullName = "Retail"});
    // An empty name and an unknown parent give this record two entries.
    auto lost = Add(l, {.Name = "", .ParentFullName = "Nowhere"});
    EXPECT_FALSE(l.Validate());
    EXPECT_EQ(Sent().size(), 1u) << "only the unknown parent is asked for";
    EXPECT_EQ(Entries(*lost->Errors()),
              "800403F4|Name|Name cannot be null;800403F2|Parent|Invalid parent specified");
    // The failed lookup left no status entry: the list holds only the validation entry.
    EXPECT_EQ(Entries(*l.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.|Nowhere:");
  });
}

// A parent looked up for a commit's validation does not wipe the entries the commit has
// recorded before it.
TEST_P(ClassFamilyListTest, CommitKeepsEntriesRecordedBeforeAParentLookup) {
  WithMaster([&](ClassFamilyList& l) {
    // This nameless record fails validation, which records the list's entry before the parent
    // lookup runs.
    Add(l, {.Name = ""});
    // Retail:North is not loaded, so validating Kid fetches it during the commit.
    auto child = Add(l, {.Name = "Kid", .ParentFullName = "Retail:North"});
    // With the mode off, Commit returns the number of failed members instead of raising; the
    // refused-add test raises once it is back on.
    TS().gErrorMode = false;
    EXPECT_EQ(l.Commit(), 1);
    EXPECT_EQ(Entries(*l.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.");
    // Kid was still sent, and the looked-up parent stayed in the list as Clean.
    EXPECT_EQ(child->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(l.ItemOf<ClassFamilyRecord>(Variant("Retail:North"))->ObjectState(), qoObjectStateClean);
  });
}

TEST_P(ClassFamilyListTest, RefusedAddIsRecordedOnTheMemberAndTheList) {
  WithMaster([&](ClassFamilyList& l) {
    auto fine = Add(l, {.Name = "Fresh"});
    // Retail already exists in the package, so only this add is refused at commit.
    auto taken = Add(l, {.Name = "Retail"});
    TS().gErrorMode = false;
    EXPECT_EQ(l.Commit(), 1);
    EXPECT_EQ(fine->ObjectState(), qoObjectStateClean);
    // The refused member stays New, so the next commit sends it again.
    EXPECT_EQ(taken->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(Entries(*taken->Errors()), "800403F9|Name|Name specified already exists on file");
    EXPECT_EQ(Entries(*l.Errors()),
              "800403FA||Indicated object failed commit.  Check object's errors for details.|Retail");

    TS().gErrorMode = true;
    // The retry is refused again, and in error mode the commit now raises.
    AutomationError e = RaisedBy([&] { l.Commit(); });
    EXPECT_EQ(e.Number(), kErrCommitErrors);
    EXPECT_EQ(e.Source(), GetParam().word);
  });
}

TEST_P(ClassFamilyListTest, RefusedAddKeepsThePackagesTextAfterItsMarker) {
  WithMaster([&](ClassFamilyList& l) {
    auto odd = Add(l, {.Name = "Odd"});
    // The next add request fails with status 3180 and this text; the record keeps only what
    // follows the marker, with "&" left as one character.
    Package().FailNext(Rq("AddRq"), 3180, "QuickBooks error message: A & B");
    TS().gErrorMode = false;
    EXPECT_EQ(l.Commit(), 1);
    // The package's words, decoded once, in every list of the family.
    EXPECT_EQ(Entries(*odd->Errors()), "800403E9||A & B");
  });
}

// Each commit runs on a builder of its own, so a status an earlier query left behind is
// never raised by a commit that sends nothing.
TEST_P(ClassFamilyListTest, CommitAfterAFailedQuerySendsNothingAndRaisesNothing) {
  WithMaster([&](ClassFamilyList& l) {
    ASSERT_EQ(l.GetAll(), 5);
    // Only the next query fails: the range load keeps the five members and records one list entry.
    Package().FailNext(Rq("QueryRq"), 3000, "The query failed");
    EXPECT_EQ(l.GetByNameRange("A", "Z"), 5);
    EXPECT_EQ(l.Errors()->Count(), 1);
    Mark();
    // No member is New, so the commit builds nothing to send and leaves the earlier status
    // unraised.
    EXPECT_EQ(l.Commit(), 0);
    EXPECT_TRUE(Sent().empty());
  });
}

TEST_P(ClassFamilyListTest, SingleLookupsAddWithoutLinking) {
  WithMaster([&](ClassFamilyList& l) {
    // Retail:North is fetched by full name, then Retail by the row's topID.
    ASSERT_TRUE(l.GetByFullName("Retail:North"));
    ASSERT_TRUE(l.GetByListID(GetParam().topID));
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(At(l, "Retail")->ListID(), GetParam().topID);
    // Parent and child are both members now, yet neither single lookup linked them.
    EXPECT_EQ(ChildNames(*At(l, "Retail")), "");
    EXPECT_EQ(ChildNames(*At(l, "Retail:North")), "");
  });
}

// Delete removes the member once the package confirms; the parent keeps its link.
TEST_P(ClassFamilyListTest, DeleteLeavesTheParentsLinkInPlace) {
  WithMaster([&](ClassFamilyList& l) {
    ASSERT_EQ(l.GetAll(), 5);
    const std::string id = At(l, "Retail:North:East")->ListID();
    Mark();
    // 0 means the package confirmed the delete.
    EXPECT_EQ(l.Delete(id), 0);
    // The row's word goes in ListDelType, and the requestID starts again at 1 within this message.
    EXPECT_EQ(Sent().back(), "<ListDelRq requestID = \"1\"><ListDelType>" + std::string(GetParam().word) +
                                 "</ListDelType><ListID>" + id + "</ListID></ListDelRq>");
    EXPECT_FALSE(l.ItemExists(Variant("Retail:North:East")));
    // North still lists East after the delete.
    EXPECT_EQ(ChildNames(*At(l, "Retail:North")), "Retail:North:East");

    // The package no longer holds that ListID, so a second delete raises with the row's word as
    // Source.
    AutomationError gone = RaisedBy([&] { l.Delete(id); });
    EXPECT_EQ(gone.Number(), kErrDeleteFailed);
    EXPECT_EQ(gone.Source(), GetParam().word);
  });
}

// Saving the five loaded members plus an unsent one, then loading the file into a fresh instance,
// brings back all six as New, in the same order, with their ListIDs and with their parent links
// rebuilt.
TEST_P(ClassFamilyListTest, SavedHierarchyLoadsNewAndLinkedAgain) {
  testing::TempFile file("family_saved.xml", "", false);
  WithMaster([&](ClassFamilyList& l) {
    ASSERT_EQ(l.GetAll(), 5);
    Add(l, {.Name = "South", .ParentFullName = "Retail"});
    EXPECT_EQ(l.SaveToXml(file.Path()), 0);

    auto other = GetParam().make();
    // The target is not the master; loading from a file still fills it.
    other->LoadFromXml(file.Path());
    ASSERT_EQ(other->Count(), 6);
    for (int32_t i = 1; i <= 6; ++i) {
      EXPECT_EQ(other->Item(Variant(i))->CollectionKey(), l.Item(Variant(i))->CollectionKey());
      EXPECT_EQ(other->Item(Variant(i))->ObjectState(), qoObjectStateNew);
    }
    EXPECT_EQ(ChildNames(*other->ItemOf<ClassFamilyRecord>(Variant("Retail:North"))), "Retail:North:East");
    auto top = other->ItemOf<ClassFamilyRecord>(Variant("Retail"));
    EXPECT_EQ(ChildNames(*top), "Retail:North,Retail:South");
    EXPECT_EQ(top->ListID(), At(l, "Retail")->ListID());
  });
}

// XMLSaveStart and XMLSaveEnd choose the positions written, read back through the requestIDs in
// the file. From the cases: 2..3 writes 2 and 3; a start of 0 counts from 1; an end of 0 runs to
// the last member, so 4..0 writes 4 and 5; an end before the start writes nothing.
TEST_P(ClassFamilyListTest, SaveWindow) {
  struct Case {
    int32_t start, end;
    std::string ids;  // requestIDs written
  };
  const Case cases[] = {{2, 3, "2,3"}, {0, 0, "1,2,3,4,5"}, {4, 0, "4,5"}, {4, 2, ""}, {0, 1, "1"}};
  testing::TempFile file("family_window.xml", "", false);
  WithMaster([&](ClassFamilyList& l) {
    ASSERT_EQ(l.GetAll(), 5);
    for (const Case& c : cases) {
      // Both bounds are set in every case, so no setting carries over from the case before.
      l.XMLSaveStart(c.start);
      l.XMLSaveEnd(c.end);
      ASSERT_EQ(l.SaveToXml(file.Path()), 0);
      std::string text = file.Read(), ids;
      // 13 is the length of requestID = " ; each value is read up to its closing quote.
      for (size_t at = text.find("requestID = \""); at != std::string::npos; at = text.find("requestID = \"", at + 1))
        ids += (ids.empty() ? "" : ",") + text.substr(at + 13, text.find('"', at + 13) - at - 13);
      EXPECT_EQ(ids, c.ids) << c.start << ".." << c.end;
    }
  });
}

// Names each instantiation after its collection, for example .../Classes.
INSTANTIATE_TEST_SUITE_P(Family, ClassFamilyListTest, ::testing::ValuesIn(kFamily),
                         [](const auto& info) { return std::string(info.param.collection); });

// The class identifier and the dispatch ids of these late-bound names are fixed values; the check
// keeps them from changing under callers that resolve names at run time.
TEST(VendorTypesTest, LateBoundMembersKeepTheirFixedIds) {
  const ClassInfo& info = VendorTypes().GetClassInfo();
  EXPECT_EQ(info.clsid, "{8B93175C-FB22-4672-9679-B8FFC32AA7BA}");
  EXPECT_EQ(info.GetIDOfName("Add"), 0x60030018);
  EXPECT_EQ(info.GetIDOfName("GetByDateSpan"), 0x60030043);
  EXPECT_EQ(info.GetIDOfName("XMLSaveStart"), 0x68030045);
  EXPECT_EQ(info.GetIDOfName("NewEnum"), -4);
}

// Each of the three collections lists exactly these two alias interface ids, in this order, since
// the vectors are compared whole.
TEST(VendorTypesTest, ThreeCollectionsCarryTheEarlierIdentifiersOfTheirInterface) {
  struct Case {
    const ClassInfo& info;
    std::vector<std::string> aliases;
  };
  const Case cases[] = {
      {VendorTypes().GetClassInfo(), {"{93DF7181-4E6B-4C8D-8113-B4635F08EB41}", "{311DEC28-9EEA-43AD-AB7D-EE5A460F9B3D}"}},
      {SalesReps().GetClassInfo(), {"{A8848B30-5C82-4423-8004-58F4B4958F50}", "{7EB04D7B-B387-40EE-A7A1-A1BD7754ED25}"}},
      {ToDoList().GetClassInfo(), {"{5B9FE6F8-FE4F-4D83-92E6-F471E347F15A}", "{5B5C015D-7389-42E9-AC45-63382A3179E8}"}},
  };
  for (const Case& c : cases) {
    // Failure messages carry the class name of the case that failed.
    SCOPED_TRACE(c.info.name);
    EXPECT_EQ(c.info.aliasIids, c.aliases);
  }
}

}  // namespace
}  // namespace brindlet

/*
 * Checks how list references, their child collections and the shared routines (ResolveListRef,
 * ListRefExists, ListRefIsValid, ValidateParent, LinkAllChildren, LinkToParent, InsertListRef)
 * find records, write XML and link children. The fixture replaces the list registry with a lambda
 * that maps a list key to a FakeList and records every key asked for. A FakeList holds loaded
 * members and a "package" of records it hands out only through a by-name or by-identifier query,
 * counting each such query. The tests can therefore tell three outcomes apart: a hit among loaded
 * members, a query to the package, and no registry lookup at all. Setting noCompany makes every
 * registry lookup raise before any list is chosen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_list_object_refs.h"
#include "brindlet/core/thread_state.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

using testing::RaisedBy;

// A list record of a hierarchical kind: "Parent:Name" below its parent.
class FakeRecord : public qcListObject {
 public:
  // An empty parent makes a top-level record; any other parent puts the record one level below it.
  FakeRecord(std::string name, std::string parent = "", std::string listID = "")
      : name_(std::move(name)), parent_(std::move(parent)), listID_(std::move(listID)) {}

  qoEnumListObjectType ObjectType() const override { return qoObjectTypeCustomer; }
  std::string ListID() const override { return listID_; }
  void SetNameInternal(std::string name) override { name_ = std::move(name); }
  std::string Name() const override { return name_; }
  // The key is the full name, so FakeList keys its members as "Parent:Name", fixed at the moment
  // they are added.
  std::string CollectionKey() const override { return FullName(); }
  Ref<qcErrors> Errors() const override { return errors_; }
  bool SupportsChildren() const override { return true; }
  std::string Parent() const override { return parent_; }
  // Every call returns the same shared collection, so links that LinkAllChildren makes show up on
  // later reads.
  Ref<qcListObjectRefs> Children() const override { return children_; }
  // A record built as ("Job 1", "Acme") reads back as "Acme:Job 1"; a top-level record reads back
  // as its bare name.
  std::string FullName() const override { return parent_.empty() ? name_ : parent_ + ":" + name_; }
  // Only two levels are modelled, even when the parent is itself a child such as "Acme:Job 2".
  int16_t Sublevel() const override { return parent_.empty() ? 0 : 1; }
  qoEnumObjectState ObjectState() const override { return qoObjectStateClean; }
  // The XML hooks do nothing and report 0; these tests only look records up and link them.
  int32_t FromDom(const XmlNode&) override { return 0; }
  bool Validate() override { return true; }
  int32_t XMLInsert(XMLBLDR&) override { return 0; }
  int32_t XMLModify(XMLBLDR&) override { return 0; }
  int32_t XMLQueryRs(XMLBLDR&) override { return 0; }

 private:
  std::string name_, parent_, listID_;
  Ref<qcErrors> errors_ = std::make_shared<qcErrors>();
  Ref<qcListObjectRefs> children_ = std::make_shared<qcListObjectRefs>();
};

// A list collection with loaded members and a "package" it queries one record at a time.
class FakeList : public qcList {
 public:
  explicit FakeList(qoEnumListType type) : type_(type) {}

  // A loaded record becomes a member at once, so lookups find it without counting a query.
  Ref<FakeRecord> Load(std::string name, std::string parent = "", std::string listID = "") {
    auto r = std::make_shared<FakeRecord>(std::move(name), std::move(parent), std::move(listID));
    AddObject(r);
    return r;
  }
  // A package record stays outside the members until a by-name or by-identifier query finds it.
  Ref<FakeRecord> InPackage(std::string name, std::string listID) {
    auto r = std::make_shared<FakeRecord>(std::move(name), "", std::move(listID));
    package_.push_back(r);
    return r;
  }

  qoEnumListType ListType() const override { return type_; }
  Ref<AutomationObject> NewEnum() const override { return Enumerator::Of(members_.Snapshot()); }
  Ref<qcListObject> ItemObject(const Variant& vKey) const override {
    // Keyed lookup goes straight to the members and never falls back to the package.
    return const_cast<KeyedCollection<Ref<qcListObject>>&>(members_).Item(vKey);
  }
  Ref<qcErrors> Errors() const override { return errors_; }
  bool ItemExists(const Variant& vntIndexKey) const override { return members_.Exists(vntIndexKey); }
  int32_t Count() const override { return members_.Count(); }
  void Remove(const Variant& vntIndexKey) override { members_.Remove(vntIndexKey); }
  void Clear() override { members_.Clear(); }
  void AddObject(const Ref<qcListObject>& o) override { members_.Add(o, o->CollectionKey()); }
  bool KeyedAsInternal(int32_t position, std::string_view key) const override { return members_.KeyIs(position, key); }
  int32_t Commit() override { return 0; }
  bool AddRequests(XMLBLDR&, bool) override { return false; }
  bool AddRequest(const Ref<qcListObject>&, XMLBLDR&, bool, int32_t) override { return false; }
  bool Validate() override { return true; }
  int32_t GetActive(std::optional<int32_t>, const std::string&) override { return 0; }
  int32_t GetAll(std::optional<int32_t>, const std::string&) override { return 0; }

  // An empty name returns null and counts nothing. A name among the member keys is returned
  // uncounted. Only a miss counts a query and searches the package, where the full name must match
  // exactly.
  Ref<qcListObject> GetByFullName(const std::string& name) override {
    if (name.empty()) return nullptr;
    if (members_.ContainsKey(name)) return members_.ByKey(name);
    ++queriesByName;
    return FromPackage([&](const FakeRecord& r) { return r.FullName() == name; });
  }
  // Members are scanned by identifier before anything is counted, so a loaded record never costs a
  // query.
  Ref<qcListObject> GetByListID(const std::string& id) override {
    if (id.empty()) return nullptr;
    for (auto& m : members_)
      if (m->ListID() == id) return m;
    ++queriesByID;
    return FromPackage([&](const FakeRecord& r) { return r.ListID() == id; });
  }

  // The tests read these counters to prove whether the package was asked.
  int queriesByName = 0;
  int queriesByID = 0;

 private:
  // The first match is added to the members, so the next lookup of it is a member hit. The package
  // keeps its copy too. No match returns null and adds nothing.
  Ref<qcListObject> FromPackage(const std::function<bool(const FakeRecord&)>& match) {
    for (auto& r : package_)
      if (match(*r)) {
        AddObject(r);
        return r;
      }
    return nullptr;
  }

  qoEnumListType type_;
  KeyedCollection<Ref<qcListObject>> members_;
  std::vector<Ref<FakeRecord>> package_;
  Ref<qcErrors> errors_ = std::make_shared<qcErrors>();
};

// Installs a registry of fake lists for the test and counts the lookups made in it.
class ListReferencesTest : public ::testing::Test {
 protected:
  // The key is recorded before the company check, so a lookup that fails still shows in lookups.
  void SetUp() override {
    SetListRegistryOverride([this](const std::string& key) -> Ref<qcList> {
      lookups.push_back(key);
      // RaiseNoCompanyObject raises; the tests below expect rtObjectNotSet with a "no company"
      // description.
      if (noCompany) RaiseNoCompanyObject();
      auto it = lists.find(key);
      // A key with no fake list raises rtInvalidCall, as the Bill reference later shows.
      if (it == lists.end()) RaiseRuntimeError(rtInvalidCall);
      return it->second;
    });
    // Only the Customer and CustomerType lists exist in this registry.
    customers = lists["Customer"] = std::make_shared<FakeList>(qoListCustomers);
    customerTypes = lists["CustomerType"] = std::make_shared<FakeList>(qoListCustomerTypes);
  }
  // Removing the override keeps later tests from reaching these fake lists.
  void TearDown() override { SetListRegistryOverride(nullptr); }

  // An empty listID leaves the reference without an identifier. The internal setters write the
  // fields directly.
  static Ref<qcListObjectRef> MakeRef(qoEnumListType list, std::string fullName, std::string listID = "") {
    auto r = std::make_shared<qcListObjectRef>(list);
    r->SetFullNameInternal(std::move(fullName));
    r->SetListIDInternal(std::move(listID));
    return r;
  }

  std::map<std::string, Ref<FakeList>> lists;
  Ref<FakeList> customers, customerTypes;
  std::vector<std::string> lookups;
  bool noCompany = false;
};

// Runs the writer on a fresh builder, joins its text and returns the XML built; it returns an
// empty string when nothing was written.
std::string Written(const std::function<void(XMLBLDR&)>& write) {
  XMLBLDR b;
  write(b);
  b.JoinText();
  return b.GetXML();
}

TEST_F(ListReferencesTest, ObjectLooksUpOnceAndKeepsWhatItFound) {
  auto wholesale = customerTypes->InPackage("Wholesale", "60000-1");
  auto ref = MakeRef(qoListCustomerTypes, "Wholesale");

  // Wholesale sits only in the package, so this first read costs one name query and pulls the
  // record into the members.
  EXPECT_EQ(ref->Object(), wholesale);
  EXPECT_EQ(customerTypes->queriesByName, 1);
  EXPECT_TRUE(customerTypes->ItemExists(Variant("Wholesale"))) << "the record found joins the members";
  EXPECT_EQ(ref->Object(), wholesale);
  EXPECT_EQ(lookups.size(), 1u) << "the second read uses the record found";
  // Resolving by name caches the record but does not copy its ListID into the reference.
  EXPECT_EQ(ref->ListID(), "") << "reading Object does not fill the identifier";

  // FromDom keeps the record found; the setters drop it.
  XmlDocument doc;
  doc.LoadXml("<CustomerTypeRef><ListID>60000-9</ListID><FullName>Retail</FullName></CustomerTypeRef>");
  ref->FromDom(doc.DocumentElement());
  EXPECT_EQ(ref->FullName(), "Retail");
  EXPECT_EQ(ref->ListID(), "60000-9");
  // FromDom changed the name and identifier, yet the record found before is still returned, with
  // no new lookup.
  EXPECT_EQ(ref->Object(), wholesale);

  auto retail = customerTypes->Load("Retail");
  // Changing the full name drops the cached record, so the loaded Retail is found.
  ref->SetFullNameInternal("Retail");
  EXPECT_EQ(ref->Object(), retail);
  ref->SetListIDInternal("60000-9");
  // Lookups are cleared after the identifier is set, so the single lookup counted shows that
  // setting ListID forced a fresh one.
  lookups.clear();
  EXPECT_EQ(ref->Object(), retail);
  EXPECT_EQ(lookups.size(), 1u) << "setting ListID drops the record found";
}

TEST_F(ListReferencesTest, ObjectOfARecordThePackageLacksQueriesOnEveryRead) {
  auto ref = MakeRef(qoListCustomerTypes, "Gone");
  // A null result is not cached, so both reads query the package and the counter reaches 2.
  EXPECT_EQ(ref->Object(), nullptr);
  EXPECT_EQ(ref->Object(), nullptr);
  EXPECT_EQ(customerTypes->queriesByName, 2);
}

TEST_F(ListReferencesTest, ObjectOfAReferenceWithoutFullNameIsNullWithoutLookup) {
  customerTypes->Load("Wholesale", "", "60000-1");
  auto ref = MakeRef(qoListCustomerTypes, "", "60000-1");
  // Without a full name, Object gives up before the registry, even though the identifier matches a
  // loaded record.
  EXPECT_EQ(ref->Object(), nullptr);
  EXPECT_TRUE(lookups.empty());
  // The shared routine still finds it by its identifier.
  EXPECT_TRUE(ListRefExists(*ref));
  // The loaded member satisfies the identifier scan, so the package is never asked by identifier.
  EXPECT_EQ(customerTypes->queriesByID, 0);
}

TEST_F(ListReferencesTest, ObjectDoesNotKeepARecordNoLongerHeldElsewhere) {
  auto ref = MakeRef(qoListCustomerTypes, "Wholesale");
  // The Ref that Load returns is discarded, so after Clear nothing but a cache could still hold
  // the first record; the new identifier shows it was looked up again.
  customerTypes->Load("Wholesale");
  ASSERT_NE(ref->Object(), nullptr);
  customerTypes->Clear();
  customerTypes->InPackage("Wholesale", "60000-2");
  EXPECT_EQ(ref->Object()->ListID(), "60000-2") << "a released record is looked up again";
}

TEST_F(ListReferencesTest, ResolveListRefPrefersLoadedMembersThenIdentifierThenName) {
  auto loaded = customerTypes->Load("Wholesale", "", "60000-1");
  // The lower-case name still matches the loaded "Wholesale", and the stale identifier is never
  // consulted.
  auto byName = MakeRef(qoListCustomerTypes, "wholesale", "stale-id");
  EXPECT_EQ(ResolveListRef(*byName), loaded) << "a loaded member wins, whatever the identifier";
  EXPECT_EQ(customerTypes->queriesByID + customerTypes->queriesByName, 0);

  auto remote = customerTypes->InPackage("Retail", "60000-5");
  // The old name would miss, so the identifier query is what finds Retail; no name query is made.
  auto byID = MakeRef(qoListCustomerTypes, "Retail (old name)", "60000-5");
  EXPECT_EQ(ResolveListRef(*byID), remote);
  EXPECT_EQ(customerTypes->queriesByID, 1);
  EXPECT_EQ(customerTypes->queriesByName, 0);

  auto farAway = customerTypes->InPackage("Export", "60000-7");
  auto nameOnly = MakeRef(qoListCustomerTypes, "Export");
  EXPECT_EQ(ResolveListRef(*nameOnly), farAway);
  // Resolving by name alone stores the identifier that was found, unlike Object.
  EXPECT_EQ(nameOnly->ListID(), "60000-7") << "the identifier found is stored in the reference";

  auto missing = MakeRef(qoListCustomerTypes, "Nowhere");
  EXPECT_FALSE(ListRefExists(*missing));
  // A failed resolve leaves the identifier empty.
  EXPECT_EQ(missing->ListID(), "");
}

TEST_F(ListReferencesTest, EmptyReferenceIsValidWithoutLookup) {
  // With noCompany set, any registry call would raise, so passing here proves an empty reference
  // is judged valid without a lookup.
  noCompany = true;
  auto empty = MakeRef(qoListCustomerTypes, "");
  EXPECT_TRUE(ListRefIsValid(*empty));
  EXPECT_TRUE(lookups.empty());

  noCompany = false;
  EXPECT_FALSE(ListRefIsValid(*MakeRef(qoListCustomerTypes, "Nowhere")));
  customerTypes->Load("Here");
  EXPECT_TRUE(ListRefIsValid(*MakeRef(qoListCustomerTypes, "Here")));
}

TEST_F(ListReferencesTest, LookupsFailWithoutCompanyOrForAnUnknownListKind) {
  // Each of the five entry points must raise the same no-company error rather than return null.
  noCompany = true;
  auto ref = MakeRef(qoListCustomerTypes, "Wholesale");
  FakeRecord job("Job 1", "Acme");
  const std::function<void()> calls[] = {
      [&] { ref->Object(); },
      [&] { ResolveListRef(*ref); },
      [&] { ListRefExists(*ref); },
      [&] { FindListObject("Wholesale", qoListCustomerTypes); },
      [&] { ValidateParent(job, qoListCustomers); },
  };
  for (const auto& call : calls) {
    AutomationError e = RaisedBy(call);
    EXPECT_EQ(e.Number(), rtObjectNotSet);
    EXPECT_EQ(e.Description(), "Object variable or With block variable not set (no company: connect first)");
  }
  // ValidateParent raises before it records anything on the record.
  EXPECT_EQ(job.Errors()->Count(), 0) << "nothing recorded";
  noCompany = false;
  customerTypes->Load("Wholesale");
  // Once the company is back, the same reference resolves, so the failed read cached nothing.
  EXPECT_NE(ref->Object(), nullptr) << "the failed read kept nothing";

  // The list kind built from 12 is expected to be unknown, and it raises kErrObject with "Unknown
  // Code".
  AutomationError unknown = RaisedBy([&] { MakeRef(static_cast<qoEnumListType>(12), "X")->Object(); });
  EXPECT_EQ(unknown.Number(), kErrObject);
  EXPECT_EQ(unknown.Description(), "Unknown Code");
  // Bills map to the key "Bill", which SetUp never registered, so the override raises
  // rtInvalidCall after recording the key.
  EXPECT_EQ(RaisedBy([&] { MakeRef(qoListBills, "X")->Object(); }).Number(), rtInvalidCall);
  EXPECT_EQ(lookups.back(), "Bill");
}

// There is no fixture and no override here. The thread's company is saved, cleared and restored so
// that later tests on this thread keep it.
TEST(ListReferencesWithoutRegistryTest, AThreadWithoutCompanyCannotResolve) {
  Ref<Company> saved = TS().gCompany;
  TS().gCompany.reset();
  qcListObjectRef ref(qoListCustomers);
  ref.SetFullNameInternal("Acme");
  EXPECT_EQ(RaisedBy([&] { ref.Object(); }).Number(), rtObjectNotSet);
  TS().gCompany = saved;
}

// XMLInsert writes the identifier when it has one and the full name otherwise. InsertListRef
// prefers the full name and falls back to the identifier. Both write nothing for an empty
// reference. An empty tag makes XMLInsert use the list's own reference tag.
TEST_F(ListReferencesTest, OwnWriterPrefersTheIdentifierAndInsertListRefTheFullName) {
  struct Case {
    const char* what;
    const char* fullName;
    const char* listID;
    const char* own;     // XMLInsert with an empty tag
    const char* shared;  // InsertListRef with the tag "CustomerTypeRef"
  };
  const Case cases[] = {
      {"both", "Retail & Co", "60000-1", "<CustomerTypeRef><ListID>60000-1</ListID></CustomerTypeRef>",
       "<CustomerTypeRef><FullName>Retail &amp; Co</FullName></CustomerTypeRef>"},
      {"name only", "Retail", "", "<CustomerTypeRef><FullName>Retail</FullName></CustomerTypeRef>",
       "<CustomerTypeRef><FullName>Retail</FullName></CustomerTypeRef>"},
      {"identifier only", "", "60000-1", "<CustomerTypeRef><ListID>60000-1</ListID></CustomerTypeRef>",
       "<CustomerTypeRef><ListID>60000-1</ListID></CustomerTypeRef>"},
      {"empty", "", "", "", ""},
  };
  for (const Case& c : cases) {
    auto ref = MakeRef(qoListCustomerTypes, c.fullName, c.listID);
    EXPECT_EQ(Written([&](XMLBLDR& b) { ref->XMLInsert(b, ""); }), c.own) << c.what;
    EXPECT_EQ(Written([&](XMLBLDR& b) { InsertListRef(*ref, b, "CustomerTypeRef", false); }), c.shared) << c.what;
  }
  EXPECT_TRUE(lookups.empty()) << "writing an ordinary reference looks nothing up";

  // A final argument of true makes InsertListRef write an empty FullName element where it would
  // otherwise write nothing.
  auto empty = MakeRef(qoListCustomerTypes, "");
  EXPECT_EQ(Written([&](XMLBLDR& b) { InsertListRef(*empty, b, "ClassRef", true); }),
            "<ClassRef><FullName></FullName></ClassRef>");
  auto vendorType = MakeRef(qoListVendorTypes, "Supplies");
  EXPECT_EQ(Written([&](XMLBLDR& b) { vendorType->XMLInsert(b, ""); }),
            "<VendorTypeRef><FullName>Supplies</FullName></VendorTypeRef>");
  // A tag that is given replaces the list's default tag.
  EXPECT_EQ(Written([&](XMLBLDR& b) { vendorType->XMLInsert(b, "MyRef"); }),
            "<MyRef><FullName>Supplies</FullName></MyRef>");
}

TEST_F(ListReferencesTest, ParentReferenceTakesTheIdentifierOfTheRecordItNames) {
  // Acme is loaded only after the reference is made, so the identifier is looked up while the
  // reference is written.
  auto parent = MakeRef(qoListCustomers, "Acme");
  parent->SetIsParentRefInternal(true);
  customers->Load("Acme", "", "80000-1");
  EXPECT_EQ(Written([&](XMLBLDR& b) { parent->XMLInsert(b, ""); }), "<ParentRef><ListID>80000-1</ListID></ParentRef>");
  // The identifier found while writing is stored in the reference.
  EXPECT_EQ(parent->ListID(), "80000-1");

  auto unknown = MakeRef(qoListCustomers, "Nobody");
  unknown->SetIsParentRefInternal(true);
  // An unresolved parent falls back to its full name.
  EXPECT_EQ(Written([&](XMLBLDR& b) { unknown->XMLInsert(b, ""); }),
            "<ParentRef><FullName>Nobody</FullName></ParentRef>");
}

TEST_F(ListReferencesTest, ValidateParent) {
  auto acme = customers->Load("Acme");
  FakeRecord top("Acme Two");
  // A top-level record needs no parent, so it gets null, no error and no lookup.
  EXPECT_EQ(ValidateParent(top, qoListCustomers), nullptr);
  EXPECT_EQ(top.Errors()->Count(), 0);
  EXPECT_TRUE(lookups.empty());

  FakeRecord job("Job 1", "Acme");
  EXPECT_EQ(ValidateParent(job, qoListCustomers), acme);
  EXPECT_EQ(job.Errors()->Count(), 0);

  // The parent "Nobody" is neither loaded nor in the package. ValidateParent returns null, records
  // one error at 1-based position 1 against the field "Parent", and asks the package once.
  FakeRecord orphan("Job 2", "Nobody");
  EXPECT_EQ(ValidateParent(orphan, qoListCustomers), nullptr);
  ASSERT_EQ(orphan.Errors()->Count(), 1);
  auto entry = orphan.Errors()->Item(Variant(int32_t{1}));
  EXPECT_EQ(entry->Number(), static_cast<int32_t>(0x800403F2u));
  EXPECT_EQ(entry->Field(), "Parent");
  EXPECT_EQ(entry->Description(), "Invalid parent specified");
  EXPECT_EQ(customers->queriesByName, 1) << "the parent was asked of the package once";
}

TEST_F(ListReferencesTest, LinkAllChildrenLinksLoadedChildrenToLoadedParents) {
  auto acme = customers->Load("Acme");
  // Orphan job's parent is not loaded and is skipped. Phase 1 names "Acme:Job 2" and links under
  // job2, not under Acme.
  customers->Load("Job 1", "Acme");
  customers->Load("Orphan job", "Gone");
  auto job2 = customers->Load("Job 2", "Acme");
  auto sub = customers->Load("Phase 1", "Acme:Job 2");

  LinkAllChildren(*customers);
  auto children = acme->Children();
  ASSERT_EQ(children->Count(), 2);
  EXPECT_EQ(children->Item(Variant(int32_t{1}))->FullName(), "Acme:Job 1");
  // Keys match regardless of letter case. The link has no identifier and takes its list kind from
  // the collection being linked.
  auto second = children->Item(Variant("acme:job 2"));
  EXPECT_EQ(second->FullName(), "Acme:Job 2");
  EXPECT_EQ(second->ListID(), "");
  EXPECT_EQ(second->List(), qoListCustomers);
  EXPECT_EQ(job2->Children()->Count(), 1);
  EXPECT_EQ(sub->Children()->Count(), 0);
  EXPECT_TRUE(lookups.empty()) << "linking never goes to the registry";
  EXPECT_EQ(customers->queriesByName, 0);

  // A child linked already stops a second run at once; the links stay as they were.
  EXPECT_EQ(RaisedBy([&] { LinkAllChildren(*customers); }).Number(), rtDuplicateKey);
  EXPECT_EQ(children->Count(), 2);
  EXPECT_EQ(job2->Children()->Count(), 1);
}

// A link is read as a reference object like any other: the same one by position, by key and
// through the enumeration, holding the full name the child had when it was linked.
TEST_F(ListReferencesTest, LinkedChildReadsAsOneReferenceUnderItsLinkedName) {
  // The child is renamed after linking, but the link keeps the full name it was made with.
  auto acme = customers->Load("Acme");
  auto job = customers->Load("Job 1", "Acme");
  LinkAllChildren(*customers);
  job->SetNameInternal("Job 9");

  auto children = acme->Children();
  auto byKey = children->Item(Variant("ACME:JOB 1"));
  EXPECT_EQ(byKey->FullName(), "Acme:Job 1");
  EXPECT_EQ(children->Item(Variant(int32_t{1})), byKey);
  // User data set through the key is read back by the enumerator and by range-for, so each view
  // yields this one object.
  byKey->UserData(Variant(int32_t{7}));
  auto walk = std::dynamic_pointer_cast<Enumerator>(children->NewEnum());
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->Next()->ToObject(), Ref<AutomationObject>(byKey));
  for (const Ref<qcListObjectRef>& ref : *children) EXPECT_EQ(ref->UserData().ToInt32(), 7);

  // Following the link finds the child by the name it was linked under, and keeps the
  // identifier a lookup by that name brings.
  customers->InPackage("Acme:Job 1", "80000-1");
  // The member key was fixed at Load, so the renamed job is still removed under "Acme:Job 1".
  // Following the link then misses the members and pulls the package record of that name.
  customers->Remove(Variant("Acme:Job 1"));
  ASSERT_TRUE(children->Object(Variant(int32_t{1})));
  EXPECT_EQ(byKey->ListID(), "80000-1");

  // Only the letter case differs, so AddLink raises rtDuplicateKey and the collection keeps its
  // single link.
  EXPECT_EQ(RaisedBy([&] { children->AddLink("acme:job 1", qoListCustomers); }).Number(), rtDuplicateKey);
  EXPECT_EQ(children->Count(), 1);
}

// The children one run links are each parent's in the order of the members, and their
// collection reads and changes as one filled link by link.
TEST_F(ListReferencesTest, ChildrenLinkedInOneRunReadAndChangeAsAnyOthers) {
  auto acme = customers->Load("Acme");
  auto bolt = customers->Load("Bolt");
  customers->Load("Job 3", "Acme");
  customers->Load("Job 2", "Bolt");
  customers->Load("Job 1", "Acme");
  LinkAllChildren(*customers);

  auto children = acme->Children();
  ASSERT_EQ(children->Count(), 2);
  // Job 3 was loaded before Job 1, so it comes first; links follow member order, not name order.
  EXPECT_EQ(children->Item(Variant(int32_t{1}))->FullName(), "Acme:Job 3");
  EXPECT_EQ(children->Item(Variant("ACME:JOB 1"))->FullName(), "Acme:Job 1");
  EXPECT_TRUE(children->ItemExists(Variant("acme:job 3")));
  EXPECT_EQ(RaisedBy([&] { children->Add("acme:JOB 1", qoListCustomers); }).Number(), rtDuplicateKey);
  auto job4 = customers->Load("Job 4", "Acme");
  // LinkToParent appends after the run's links, so removing Job 3 leaves Job 1 and then Job 4.
  LinkToParent(*customers, *job4);
  children->Remove(Variant("Acme:Job 3"));
  std::vector<std::string> names;
  for (const Ref<qcListObjectRef>& ref : *children) names.push_back(ref->FullName());
  EXPECT_EQ(names, (std::vector<std::string>{"Acme:Job 1", "Acme:Job 4"}));

  auto boltChildren = bolt->Children();
  EXPECT_EQ(boltChildren->Count(), 1);
  // A cleared collection accepts the same link again.
  boltChildren->Clear();
  EXPECT_EQ(boltChildren->Count(), 0);
  boltChildren->AddLink("Bolt:Job 2", qoListCustomers);
  EXPECT_EQ(boltChildren->Item(Variant(int32_t{1}))->FullName(), "Bolt:Job 2");
}

// Each child finds its parent whether it stands right after it, after a sibling or elsewhere,
// and whatever the letter case it names it in; children of a parent not loaded stay unlinked.
TEST_F(ListReferencesTest, LinkAllChildrenFindsParentsWhereverTheyStand) {
  auto acme = customers->Load("Acme");
  // A parent named in another letter case still links to Acme, and the link keeps the child's own
  // spelling of it, as the expected names show.
  customers->Load("Job 2", "ACME");
  customers->Load("Job 1", "Acme");
  customers->Load("Orphan 1", "Gone");
  customers->Load("Orphan 2", "Gone");
  auto bolt = customers->Load("Bolt");
  customers->Load("Job 3", "acme");
  customers->Load("Job 4", "acme");
  auto part = customers->Load("Part", "Bolt");

  LinkAllChildren(*customers);
  std::vector<std::string> names;
  for (const Ref<qcListObjectRef>& ref : *acme->Children()) names.push_back(ref->FullName());
  EXPECT_EQ(names, (std::vector<std::string>{"ACME:Job 2", "Acme:Job 1", "acme:Job 3", "acme:Job 4"}));
  ASSERT_EQ(bolt->Children()->Count(), 1);
  EXPECT_EQ(bolt->Children()->Item(Variant(int32_t{1}))->FullName(), "Bolt:Part");
  EXPECT_EQ(part->Children()->Count(), 0);
  // Orphans' parents are never fetched from the package; only loaded parents count.
  EXPECT_EQ(customers->queriesByName, 0);
}

TEST_F(ListReferencesTest, LinkToParentIgnoresEveryFailure) {
  auto acme = customers->Load("Acme");
  auto job = customers->Load("Job 1", "Acme");
  LinkToParent(*customers, *job);
  EXPECT_EQ(acme->Children()->Count(), 1);
  // A second link of the same child is swallowed, not raised, and adds nothing.
  LinkToParent(*customers, *job);
  EXPECT_EQ(acme->Children()->Count(), 1) << "linked already";

  FakeRecord orphan("Job 9", "Gone");
  // An orphan whose parent is not loaded and a top-level record both return quietly without
  // changing Acme's links.
  LinkToParent(*customers, orphan);
  LinkToParent(*customers, *acme);
  EXPECT_EQ(acme->Children()->Count(), 1);
  EXPECT_EQ(acme->Children()->Item(Variant(int32_t{1}))->FullName(), "Acme:Job 1");
}

TEST_F(ListReferencesTest, ChildReferenceCollection) {
  // A stand-alone collection whose links resolve through the fixture's registry.
  qcListObjectRefs refs;
  EXPECT_EQ(refs.Count(), 0);
  auto first = refs.Add("Acme:Job 1", qoListCustomers);
  EXPECT_EQ(first->FullName(), "Acme:Job 1");
  EXPECT_EQ(first->List(), qoListCustomers);
  EXPECT_EQ(first->ListID(), "");
  auto second = refs.Add("Acme:Job 2", qoListCustomers, "80000-2");
  EXPECT_EQ(refs.Item(Variant(int32_t{2})), second);
  EXPECT_EQ(refs.Item(Variant("ACME:JOB 1")), first);

  // A key differing only in letter case raises rtDuplicateKey and is not added.
  EXPECT_EQ(RaisedBy([&] { refs.Add("acme:job 1", qoListCustomers); }).Number(), rtDuplicateKey);
  EXPECT_EQ(refs.Count(), 2);

  // Neither an empty string, position 0, position 3 past the end, the fractional 3.5, an object
  // nor an empty Variant counts as an existing key.
  const Variant absent[] = {Variant(""), Variant(int32_t{0}), Variant(int32_t{3}), Variant(2.5 + 1),
                            Variant(Ref<AutomationObject>(first)), Variant()};
  for (const Variant& key : absent) EXPECT_FALSE(refs.ItemExists(key));
  EXPECT_TRUE(refs.ItemExists(Variant(int32_t{2})));

  auto job2 = customers->Load("Job 2", "Acme", "80000-2");
  // Object resolves the link by its full name to the loaded member with the matching name.
  EXPECT_EQ(refs.Object(Variant("Acme:Job 2")), job2);

  refs.Remove(Variant(int32_t{1}));
  // Removing position 1 shifts the second link down to position 1.
  EXPECT_EQ(refs.Item(Variant(int32_t{1})), second);
  refs.Clear();
  EXPECT_EQ(refs.Count(), 0);
}

TEST_F(ListReferencesTest, LateBoundReference) {
  auto ref = MakeRef(qoListCustomerTypes, "Wholesale", "60000-1");
  auto found = customerTypes->Load("Wholesale");
  // The default-value dispatch id reads the reference's full name.
  EXPECT_EQ(Invoke(*ref, kDispIdValue, InvokeKind::Get).ToString(), "Wholesale");
  EXPECT_EQ(Invoke(*ref, "List", InvokeKind::Get).ToInt32(), qoListCustomerTypes);
  EXPECT_EQ(Invoke(*ref, "Object", InvokeKind::Get).ToObject(), found);
  Invoke(*ref, "UserData", InvokeKind::Put, {Variant(int32_t{7})});
  EXPECT_EQ(Invoke(*ref, "UserData", InvokeKind::Get).ToInt32(), 7);
  // FromDom is refused late-bound with error 438.
  EXPECT_EQ(RaisedBy([&] { Invoke(*ref, "FromDom", InvokeKind::Method, {Variant()}); }).Number(), 438);

  auto refs = std::make_shared<qcListObjectRefs>();
  // Add takes the full name and then a list kind as arguments; the default value with an index
  // returns the link at that position.
  auto added = Invoke(*refs, "Add", InvokeKind::Method, {Variant("Acme"), Variant(int32_t{5})}).ToObject();
  EXPECT_EQ(Invoke(*refs, kDispIdValue, InvokeKind::Method, {Variant(int32_t{1})}).ToObject(), added);
  EXPECT_EQ(Invoke(*refs, "Count", InvokeKind::Get).ToInt32(), 1);
}

}  // namespace
}  // namespace brindlet

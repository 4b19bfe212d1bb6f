// Sales representatives against the stand-in package: each new one is checked against the
// entity list before it is sent.
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/sales_reps.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Entries;
using testing::RaisedBy;
using testing::RepAddedElsewhere;

class SalesRepsTest : public testing::ClassificationListTest {
 protected:
  void WithMaster(const std::function<void(SalesReps&)>& f) {
    Connected([&](Company& company) {
      auto list = Master<SalesReps>(company, "SalesReps");
      ASSERT_TRUE(list);
      f(*list);
    });
  }
};

std::string EntityQuery(const std::string& name) {
  return "<EntityQueryRq requestID = \"1\"><FullName>" + name + "</FullName></EntityQueryRq>";
}

// An employee, a vendor or an other name can be represented; a customer, an unknown name
// or none cannot. Every check asks the entity list afresh, except for no name at all.
TEST_F(SalesRepsTest, ValidationChecksTheEntity) {
  struct Case {
    std::string initial, entity;
    std::string entries;
    bool queried;
  };
  const Case cases[] = {
      {"LO", "Dana Whitfield", "", true},
      {"AL", "Allied Lumber", "", true},
      {"TH", "Harrow, Thomas", "", true},
      {"AC", "Acme", "8004089B|Entity|SalesRepEntity is not valid", true},
      {"NO", "Nobody", "8004089C|Entity|SalesRepEntity not found", true},
      {"XX", "", "8004089C|Entity|SalesRepEntity not found", false},
      {"ABCDE", "Dana Whitfield", "", true},
      {"ABCDEF", "Dana Whitfield", "80040898|Initial|Initials cannot exceed 5 characters", true},
      {"LO", std::string(31, 'e'), "8004089C|Entity|SalesRepEntity not found", true},
      {"LO", std::string(32, 'e'),
       "80040899|Entity|SalesRepEntity FullName cannot exceed 31 characters;"
       "8004089C|Entity|SalesRepEntity not found",
       true},
  };
  WithMaster([&](SalesReps&) {
    for (const Case& c : cases) {
      SalesRep r;
      r.Initial(c.initial);
      r.Entity(c.entity);
      EXPECT_EQ(r.Validate(), c.entries.empty()) << c.initial << " " << c.entity;
      EXPECT_EQ(Entries(*r.Errors()), c.entries) << c.initial << " " << c.entity;
      EXPECT_EQ(Sent(), c.queried ? std::vector<std::string>{EntityQuery(c.entity)} : std::vector<std::string>{})
          << c.entity;
    }
  });
}

TEST_F(SalesRepsTest, ValidateAsksOncePerNewMemberAndSendsNoRepresentative) {
  WithMaster([&](SalesReps& l) {
    ASSERT_EQ(l.GetAll(), 1);
    l.Add({.Initial = "AL", .EntityFullName = "Allied Lumber"});
    l.Add({.Initial = "TH", .EntityFullName = "Harrow, Thomas"});
    l.Add({.Initial = "AC", .EntityFullName = "Acme"});
    Mark();
    EXPECT_FALSE(l.Validate());
    EXPECT_EQ(Sent(), (std::vector<std::string>{EntityQuery("Allied Lumber"), EntityQuery("Harrow, Thomas"),
                                                EntityQuery("Acme")}));
    EXPECT_EQ(Entries(*l.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.|Acme");
  });
}

TEST_F(SalesRepsTest, CommitSendsTheEntityChecksFirstAndTheAddsLast) {
  WithMaster([&](SalesReps& l) {
    auto rep = l.Add({.Initial = "AL", .IsActive = false, .EntityFullName = "Allied Lumber"});
    EXPECT_EQ(rep->CollectionKey(), "Allied Lumber");
    EXPECT_EQ(l.Commit(), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          EntityQuery("Allied Lumber"),
                          "<SalesRepAddRq requestID = \"1\"><SalesRepAdd><Initial>AL</Initial><IsActive>false</IsActive>"
                          "<SalesRepEntityRef><FullName>Allied Lumber</FullName></SalesRepEntityRef></SalesRepAdd>"
                          "</SalesRepAddRq>"}));
    EXPECT_EQ(rep->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(rep->ListID().empty());
    EXPECT_EQ(rep->Entity(), "Allied Lumber");

    // The package knows it by its initials; a fresh list finds it by those and by its entity.
    SalesReps fresh;
    ASSERT_TRUE(fresh.GetByFullName("Allied Lumber"));
    EXPECT_EQ(fresh.ItemOf<SalesRep>(Variant("Allied Lumber"))->Initial(), "AL");
  });
}

// A lookup by full name takes initials or the entity's name: the package is asked for the
// initials, and only when it holds none, for its whole list. A lookup that finds the rep so
// leaves no error; one that finds nothing keeps the package's answer to the name.
TEST_F(SalesRepsTest, ALookupByFullNameFindsARepByItsInitialsOrItsEntity) {
  const std::string all = "<SalesRepQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></SalesRepQueryRq>";
  auto byName = [](const std::string& name) {
    return "<SalesRepQueryRq requestID = \"1\"><FullName>" + name + "</FullName></SalesRepQueryRq>";
  };
  struct Case {
    std::string name;
    bool found;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"dw", true, {byName("dw")}},
      {"Dana Whitfield", true, {byName("Dana Whitfield"), all}},
      {"Nobody", false, {byName("Nobody"), all}},
  };
  WithMaster([&](SalesReps&) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SalesReps reps;
      Ref<qcListObject> rep = reps.GetByFullName(c.name);
      EXPECT_EQ(Sent(), c.sent);
      ASSERT_EQ(rep != nullptr, c.found);
      EXPECT_EQ(reps.Count(), c.found ? 1 : 0);
      EXPECT_EQ(reps.Errors()->Count(), c.found ? 0 : 1);
      if (rep) {
        EXPECT_EQ(reps.Item(Variant("Dana Whitfield")), rep);
      }
    }
  });
}

// Loaded reps are never taken for the package's whole list: whatever loaded them, a name they
// lack is asked of the package, by itself and then in the whole list, so a rep another program
// added after the whole list was loaded is found.
TEST_F(SalesRepsTest, ANameTheMembersLackIsAlwaysAskedOfThePackage) {
  const std::string all = "<SalesRepQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></SalesRepQueryRq>";
  auto byName = [](const std::string& name) {
    return "<SalesRepQueryRq requestID = \"1\"><FullName>" + name + "</FullName></SalesRepQueryRq>";
  };
  WithMaster([&](SalesReps& l) {
    struct Case {
      const char* what;
      std::function<void()> before;
    };
    const Case cases[] = {
        {"the whole list loaded", [&] { l.GetAll(); }},
        {"a member found since", [&] { ASSERT_TRUE(l.GetByFullName("dw")); }},
        {"a member removed", [&] { l.Remove(Variant(int32_t{1})); }},
        {"the members cleared", [&] {
           l.GetAll();
           l.Clear();
         }},
        {"only so many loaded", [&] { l.GetAll(QueryArgs{.MaxReturned = 5}); }},
        {"only the active loaded", [&] { l.GetActive(); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.before();
      Mark();
      EXPECT_EQ(l.GetByFullName("Nobody"), nullptr);
      EXPECT_EQ(Sent(), (std::vector<std::string>{byName("Nobody"), all}));
    }

    ASSERT_EQ(l.GetAll(), 1);
    RepAddedElsewhere("AL", "Allied Lumber");
    Mark();
    Ref<qcListObject> added = l.GetByFullName("Allied Lumber");
    ASSERT_TRUE(added);
    EXPECT_EQ(std::static_pointer_cast<SalesRep>(added)->Initial(), "AL");
    EXPECT_EQ(Sent(), (std::vector<std::string>{byName("Allied Lumber"), all}));
    EXPECT_EQ(l.Errors()->Count(), 0);
    // What is loaded is found without asking.
    EXPECT_EQ(l.GetByFullName("Allied Lumber"), added);
    EXPECT_TRUE(l.GetByFullName("Dana Whitfield"));
    EXPECT_TRUE(Sent().empty());
  });
}

TEST_F(SalesRepsTest, AddIsKeyedByTheEntityNotTheInitials) {
  WithMaster([&](SalesReps& l) {
    ASSERT_EQ(l.GetAll(), 1);
    AutomationError twice = RaisedBy([&] { l.Add({.Initial = "ZZ", .EntityFullName = "dana whitfield"}); });
    EXPECT_EQ(twice.Number(), rtDuplicateKey);
    EXPECT_EQ(l.Count(), 1);
    l.Add({.Initial = "DW", .EntityFullName = "Harrow, Thomas"});
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(Variant(int32_t{1}))->Children(), nullptr);

    SalesReps mine;
    Package().FailNext("SalesRepQueryRq", 3000, "no");
    mine.GetAll();
    ASSERT_EQ(mine.Errors()->Count(), 1);
    EXPECT_EQ(RaisedBy([&] { mine.Add({.Initial = "X", .EntityFullName = "Allied Lumber"}); }).Number(), kErrNotMaster);
    EXPECT_EQ(mine.Errors()->Count(), 0);
  });
}

TEST_F(SalesRepsTest, CommitAfterAFailedLookupSendsNothingAndRaisesNothing) {
  WithMaster([&](SalesReps& l) {
    ASSERT_EQ(l.GetAll(), 1);
    EXPECT_EQ(l.GetByFullName("Nobody"), nullptr);
    ASSERT_EQ(l.Errors()->Count(), 1);
    Mark();
    EXPECT_EQ(l.Commit(), 0);
    EXPECT_TRUE(Sent().empty());
  });
}

// A refused add is read from its response with the package's character references
// resolved, after the package's own marker.
TEST_F(SalesRepsTest, RefusedAddKeepsThePackagesMessage) {
  WithMaster([&](SalesReps& l) {
    auto rep = l.Add({.Initial = "TH", .EntityFullName = "Harrow, Thomas"});
    Package().FailNext("SalesRepAddRq", 3180, "QuickBooks error message: A & B <refused>");
    TS().gErrorMode = false;
    EXPECT_EQ(l.Commit(), 1);
    EXPECT_EQ(Entries(*rep->Errors()), "800403E9||A & B <refused>");
    EXPECT_EQ(Entries(*l.Errors()),
              "800403FA||Indicated object failed commit.  Check object's errors for details.|Harrow, Thomas");
  });
}

TEST_F(SalesRepsTest, SavedRepresentativesLoadNewWithTheEntitysName) {
  testing::TempFile file("reps_saved.xml", "", false);
  WithMaster([&](SalesReps& l) {
    ASSERT_EQ(l.GetAll(), 1);
    EXPECT_EQ(l.SaveToXml(file.Path()), 0);
    SalesReps other;
    other.LoadFromXml(file.Path());
    auto rep = other.ItemOf<SalesRep>(Variant("Dana Whitfield"));
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(rep->Initial(), "DW");
    EXPECT_EQ(rep->ListID(), "R1");
  });
}

TEST_F(SalesRepsTest, LateBoundMembersKeepTheirFixedIds) {
  SalesReps l;
  const ClassInfo& info = l.GetClassInfo();
  EXPECT_EQ(info.GetIDOfName("Add"), 0x6003001A);
  EXPECT_EQ(info.GetIDOfName("Validate"), 0x6003002B);
  EXPECT_EQ(info.GetIDOfName("XMLSaveEnd"), 0x68030044);
  EXPECT_EQ(info.GetIDOfName("Item"), 0);
  EXPECT_EQ(info.clsid, "{09DD807A-377F-42E9-9C79-BF5B5A9E987B}");
}

}  // namespace
}  // namespace brindlet

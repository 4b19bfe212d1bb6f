// Time records against the stand-in package's sample company: the duration reader and writer,
// Add through the resolving setters, the add body and record image, validation, commits, the
// time query forms, deletes, and saving and loading. Every request the package receives passes
// the wire check.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/xml/xml_document.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;

class TimeTrackingsTest : public testing::SalesTest {};

const char* kLuisTime = "80000391-1033657200";

// ParseDuration keeps only hours and minutes, so seconds fold into minutes: PT1H29M30S reads as 1
// h 30 min while PT10S adds nothing, and a minus sign carries into each part it stands on.
TEST(DurationTest, ReadsEveryFormATimeRecordCarries) {
  struct Case {
    const char* text;
    int hours, minutes;
  };
  for (const Case& c : std::vector<Case>{{"PT1H30M", 1, 30},
                                         {"PT45M", 0, 45},
                                         {"PT2H", 2, 0},
                                         {"PT1H30M0S", 1, 30},
                                         {"PT6H30M0S", 6, 30},
                                         {"PT0H0M", 0, 0},
                                         {"PT-1H-5M", -1, -5},
                                         {"PT1H29M30S", 1, 30},
                                         {"PT10S", 0, 0}}) {
    SCOPED_TRACE(c.text);
    const Duration d = ParseDuration(c.text);
    EXPECT_EQ(d.hours, c.hours);
    EXPECT_EQ(d.minutes, c.minutes);
  }
  struct Bad {
    const char* text;
    int32_t number;
  };
  // Malformed text (no PT, a number without its unit, units out of order or repeated, a fraction,
  // a day part) raises 13; an hours figure as large as 40000 raises 6 instead.
  for (const Bad& b : std::vector<Bad>{{"", 13},
                                       {"PT", 13},
                                       {"1H30M", 13},
                                       {"PT1H30", 13},
                                       {"PTH", 13},
                                       {"PT30M1H", 13},
                                       {"PT1H1H", 13},
                                       {"PT1.5H", 13},
                                       {"P1D", 13},
                                       {"PT40000H", 6}}) {
    SCOPED_TRACE(b.text);
    // RaisedBy runs the call and yields the error it raised; when nothing is raised its number is
    // 0, which the save test's commit check relies on.
    EXPECT_EQ(RaisedBy([&] { ParseDuration(b.text); }).Number(), b.number);
  }
  // The writer sends both parts in every case shown, even a zero hour, so 0 h 45 min becomes
  // PT0H45M where the reader also took PT45M.
  EXPECT_EQ(DurationText(1, 30), "PT1H30M");
  EXPECT_EQ(DurationText(0, 45), "PT0H45M");
  EXPECT_EQ(DurationText(0, 0), "PT0H0M");
  EXPECT_EQ(DurationText(-1, -5), "PT-1H-5M");
}

TEST_F(TimeTrackingsTest, AddResolvesItsNamesAndWritesThem) {
  Connected([&](Company& company) {
    Ref<TimeTrackings> times = company.TimeTrackings();
    ASSERT_TRUE(times);
    // Add resolves each name to the ListID of the company's record as it is set; the hours and
    // minutes become one Duration, and Rate is written with two decimals.
    Ref<TimeTracking> t = times->Add({.DurationHours = 2,
                                      .DurationMinutes = 30,
                                      .Entity = "Luis Ortega",
                                      .Customer = "Carver, Jonah:Kitchen Remodel",
                                      .ServiceItem = "Labor:Finish Carpentry",
                                      .Rate = C(45),
                                      .Class = "Residential",
                                      .PayrollItemWage = "Regular Pay",
                                      .Notes = "Trim",
                                      .IsBillable = true});
    // The record joins the master at once: Count is 1 before any commit.
    EXPECT_EQ(times->Count(), 1);
    // No TxnDate was given, yet the record carries one and the add body sends it.
    EXPECT_EQ(t->TxnDate(), Date::FromYmd(2024, 3, 15));
    // The body follows the add request's order (date, entity, customer, service item, rate,
    // duration, class, wage item, notes, billable) and sends each reference by ListID alone.
    EXPECT_EQ(AddBody(*t),
              "<TxnDate>2024-03-15</TxnDate><EntityRef><ListID>80000142-1033415060</ListID></EntityRef><CustomerRef>"
              "<ListID>80000106-1033413420</ListID></CustomerRef><ItemServiceRef><ListID>80000063-1033416120</ListID>"
              "</ItemServiceRef><Rate>45.00</Rate><Duration>PT2H30M</Duration><ClassRef><ListID>800000C1-1033417000"
              "</ListID></ClassRef><PayrollItemWageRef><ListID>800000DB-1033418600</ListID></PayrollItemWageRef>"
              "<Notes>Trim</Notes><IsBillable>true</IsBillable>");
    // Reading the customer back gives the full name as given, not the ListID that is sent.
    EXPECT_EQ(t->Customer(), "Carver, Jonah:Kitchen Remodel");

    // Names left out or empty name nothing.
    Ref<TimeTracking> bare = times->Add({.DurationMinutes = 45, .Customer = "", .Class = ""});
    EXPECT_EQ(bare->Customer(), "");
    // With every name empty the references drop out of the body entirely, while Rate, Notes and
    // IsBillable are sent even though none was set.
    EXPECT_EQ(AddBody(*bare),
              "<TxnDate>2024-03-15</TxnDate><Rate>0.00</Rate><Duration>PT0H45M</Duration><Notes></Notes>"
              "<IsBillable>false</IsBillable>");
    // An empty name on a new record is accepted and leaves it New.
    bare->Customer("");
    EXPECT_EQ(bare->ObjectState(), qoObjectStateNew);
    // A service item names only a service item.
    AutomationError e = RaisedBy([&] { bare->ItemService("Lumber:2x4 Stud"); });
    // A name that exists but belongs to another class of record is refused with 13, and the
    // description names the class it found.
    EXPECT_EQ(e.Number(), 13);
    EXPECT_EQ(e.Description(),
              "Type mismatch (field \"ItemService\", name \"Lumber:2x4 Stud\": a record of class \"ItemInventory\")");
    // Clearing a resolved reference with an empty name reads back empty.
    t->PayrollItemWage("");
    EXPECT_EQ(t->PayrollItemWage(), "");

    // A collection constructed on its own, not taken from the company, is no master, so Add on it
    // raises kErrNotMaster.
    TimeTrackings other;
    EXPECT_EQ(RaisedBy([&] { other.Add(); }).Number(), kErrNotMaster);
  });
}

// A name given to a reference that the company does not hold is refused, naming the field and
// the name, and nothing takes it: a mistyped job must not leave billable time filed without a
// customer.
TEST_F(TimeTrackingsTest, ANameFoundNowhereIsRefusedAndNothingIsFiled) {
  // Each case pairs a reference's setter and getter with the number and text its setter raises for
  // a name the company lacks.
  struct Case {
    const char* field;
    std::function<void(TimeTracking&, const std::string&)> set;
    std::function<std::string(TimeTracking&)> get;
    int32_t number;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"Entity", [](TimeTracking& t, const std::string& n) { t.Entity(n); },
       [](TimeTracking& t) { return t.Entity(); }, kErrEntityNotFound, "Entity does not exist"},
      {"Customer", [](TimeTracking& t, const std::string& n) { t.Customer(n); },
       [](TimeTracking& t) { return t.Customer(); }, kErrInvalidCustomer, "Invalid customer specified"},
      {"ItemService", [](TimeTracking& t, const std::string& n) { t.ItemService(n); },
       [](TimeTracking& t) { return t.ItemService(); }, kErrInvalidItem, "Invalid item specified"},
      {"Class", [](TimeTracking& t, const std::string& n) { t.Class(n); },
       [](TimeTracking& t) { return t.Class(); }, kErrClassNotFound, "Class code does not exist"},
      {"PayrollItemWage", [](TimeTracking& t, const std::string& n) { t.PayrollItemWage(n); },
       [](TimeTracking& t) { return t.PayrollItemWage(); }, kErrWageItemNotFound, "Item code does not exist"},
  };
  Connected([&](Company& company) {
    Ref<TimeTrackings> times = company.TimeTrackings();
    // The record starts with every reference resolved, so each case can check that a refused name
    // leaves the earlier value in place.
    Ref<TimeTracking> t = times->Add({.DurationHours = 3,
                                      .Entity = "Luis Ortega",
                                      .Customer = "Carver, Jonah:Kitchen Remodel",
                                      .ServiceItem = "Labor:Finish Carpentry",
                                      .Class = "Residential",
                                      .PayrollItemWage = "Regular Pay",
                                      .IsBillable = true});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.field);
      const std::string before = c.get(*t);
      AutomationError e = RaisedBy([&] { c.set(*t, "No Such Name"); });
      EXPECT_EQ(e.Number(), c.number);
      // Source names the package and the class; the not-modifiable error in the commit test
      // carries plain "TimeTracking" instead.
      EXPECT_EQ(e.Source(), "Brindlet:TimeTracking");
      // The description is the error's own text followed, in parentheses, by the field and the
      // name that was refused.
      EXPECT_EQ(e.Description(), std::string(c.text) + " (field \"" + c.field + "\", name \"No Such Name\")");
      EXPECT_EQ(c.get(*t), before);
    }

    // A mistyped job given to Add adds nothing: no record is left to be filed without it.
    AutomationError e = RaisedBy([&] {
      times->Add({.DurationHours = 2, .Entity = "Luis Ortega", .Customer = "Carver, Jonah:Kitchen Remodle",
                  .IsBillable = true});
    });
    EXPECT_EQ(e.Number(), kErrInvalidCustomer);
    EXPECT_EQ(e.Description(),
              "Invalid customer specified (field \"Customer\", name \"Carver, Jonah:Kitchen Remodle\")");
    // Count stays at the one record added above: the refused Add leaves nothing in the master.
    EXPECT_EQ(times->Count(), 1);

    // A filed record refuses the unknown name too, before its guard is reached.
    TimeTrackings filed;
    ASSERT_TRUE(filed.GetByTxnID(kLuisTime));
    // The expected number is the lookup's, not the kErrFieldNotModifiable a committed record
    // raises in the commit test.
    EXPECT_EQ(RaisedBy([&] { filed.Item(1)->Customer("Nobody"); }).Number(), kErrInvalidCustomer);
  });
}

TEST_F(TimeTrackingsTest, ValidationWantsADurationAndAnEntity) {
  Connected([&](Company& company) {
    Ref<TimeTrackings> times = company.TimeTrackings();
    Ref<TimeTracking> t = times->Add();
    EXPECT_FALSE(t->Validate());
    // Entries lists each error as number|field|text, joined by semicolons: one for the missing
    // hours and minutes, one for the missing entity.
    EXPECT_EQ(Entries(*t->Errors()),
              "800407EA|Hours|Hours and/or minutes must be supplied for a TimeTracking item;"
              "800407DA|Entity|Entity does not exist");
    Mark();
    // Commit validates first, so a failing record never reaches the package; the master keeps a
    // single kErrValidateFailed entry while the detail stays on the record.
    EXPECT_EQ(RaisedBy([&] { times->Commit(); }).Number(), kErrCommitErrors);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(times->Errors()->Count(), 1);
    EXPECT_EQ(times->Errors()->Item(Variant(1))->Number(), kErrValidateFailed);
    // Negative values count as given.
    t->Minutes(-5);
    // With minutes given and an entity that resolves, both rules pass.
    t->Entity("Marcy Tran");
    EXPECT_TRUE(t->Validate()) << Entries(*t->Errors());
  });
}

TEST_F(TimeTrackingsTest, CommitReadsThePackagesDurationBack) {
  Connected([&](Company& company) {
    Ref<TimeTrackings> times = company.TimeTrackings();
    Ref<TimeTracking> t = times->Add({.DurationHours = 1, .DurationMinutes = 15, .Entity = "Marcy Tran"});
    Mark();
    // Commit returns 0 on success; on failure the message shows both the master's and the record's
    // errors.
    ASSERT_EQ(times->Commit(), 0) << Entries(*times->Errors()) << Entries(*t->Errors());
    EXPECT_EQ(Sent().size(), 1u);
    // After the commit the record is Clean with a TxnID, and hours and minutes are read from the
    // duration the package answered with, here the 1 h 15 min that was sent.
    EXPECT_EQ(t->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(t->TxnID().empty());
    EXPECT_EQ(t->Hours(), 1);
    EXPECT_EQ(t->Minutes(), 15);
    // A clean record refuses edits to plain fields and references alike with
    // kErrFieldNotModifiable.
    AutomationError e = RaisedBy([&] { t->Notes("late"); });
    EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
    EXPECT_EQ(e.Source(), "TimeTracking");
    EXPECT_EQ(RaisedBy([&] { t->Entity("Luis Ortega"); }).Number(), kErrFieldNotModifiable);
  });
}

TEST_F(TimeTrackingsTest, QueriesSendOnlyWhatTheTimeQueryHas) {
  struct Case {
    const char* name;
    std::function<int32_t(TimeTrackings&)> call;
    std::string sent;  // empty: nothing is sent
    int32_t result;
  };
  // Options the time query lacks, such as IncludeLineItems, add nothing to the request. A form it
  // cannot take (a modified-date macro, children over several entities) sends nothing, and the
  // call returns that error number in place of a count.
  const std::vector<Case> cases = {
      {"all", [](TimeTrackings& t) { return t.GetAll({.IncludeLineItems = true}); },
       "<TimeTrackingQueryRq requestID = \"1\"></TimeTrackingQueryRq>", 2},
      {"date span",
       [](TimeTrackings& t) { return t.GetByDateSpan(Date::FromYmd(2002, 10, 4), Date::FromYmd(2002, 10, 31)); },
       "<TimeTrackingQueryRq><TxnDateRangeFilter><FromTxnDate>2002-10-04</FromTxnDate><ToTxnDate>"
       "2002-10-31</ToTxnDate></TxnDateRangeFilter></TimeTrackingQueryRq>",
       1},
      {"modified span",
       [](TimeTrackings& t) { return t.GetByDateSpan(Date::FromYmd(2002, 1, 1), Date(), true, {.MaxReturned = 5}); },
       "<TimeTrackingQueryRq><MaxReturned>5</MaxReturned><ModifiedDateRangeFilter><FromModifiedDate>"
       "2002-01-01</FromModifiedDate></ModifiedDateRangeFilter></TimeTrackingQueryRq>",
       2},
      {"date macro", [](TimeTrackings& t) { return t.GetByDateMacro(LastMonth); },
       "<TimeTrackingQueryRq><TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>"
       "</TimeTrackingQueryRq>",
       0},
      {"modified date macro", [](TimeTrackings& t) { return t.GetByDateMacro(LastMonth, true); }, "",
       kErrModifiedDateMacro},
      {"entities", [](TimeTrackings& t) { return t.GetByEntity({"Luis Ortega", "Marcy Tran"}, false); },
       "<TimeTrackingQueryRq><TimeTrackingEntityFilter><FullName>Luis Ortega</FullName><FullName>"
       "Marcy Tran</FullName></TimeTrackingEntityFilter></TimeTrackingQueryRq>",
       2},
      {"entity with children", [](TimeTrackings& t) { return t.GetBySingleEntity("Luis Ortega", true); },
       "<TimeTrackingQueryRq><TimeTrackingEntityFilter><FullName>Luis Ortega</FullName>"
       "</TimeTrackingEntityFilter></TimeTrackingQueryRq>",
       1},
      {"two entities with children", [](TimeTrackings& t) { return t.GetByEntity({"A", "B"}, true); }, "",
       ObjectError(0x80040640)},
      {"by TxnID", [](TimeTrackings& t) { return t.GetByTxnID(kLuisTime) ? 1 : 0; },
       std::string("<TimeTrackingQueryRq><TxnID>") + kLuisTime + "</TxnID></TimeTrackingQueryRq>",
       1},
  };
  Connected([&](Company&) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A fresh collection per case, so records from one query do not carry into the next.
      TimeTrackings times;
      Mark();
      EXPECT_EQ(c.call(times), c.result);
      std::vector<std::string> sent = Sent();
      // An empty expected text means no request may reach the package at all.
      if (c.sent.empty())
        EXPECT_TRUE(sent.empty());
      else
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    }
    TimeTrackings times;
    ASSERT_TRUE(times.GetByTxnID(kLuisTime));
    Ref<TimeTracking> luis = times.Item(1);
    EXPECT_EQ(luis->Hours(), 6);
    EXPECT_EQ(luis->Minutes(), 30);
    EXPECT_EQ(luis->ItemService(), "Labor:Finish Carpentry");
    EXPECT_TRUE(luis->IsBillable());
    // Void raises 438 here, while Delete below succeeds.
    EXPECT_EQ(RaisedBy([&] { times.Void(kLuisTime); }).Number(), 438);
    Mark();
    // Delete sends a TxnDelRq naming the TimeTracking kind and the TxnID, returns 0, and drops the
    // record from this collection.
    EXPECT_EQ(times.Delete(kLuisTime), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("<TxnDelRq requestID = \"1\"><TxnDelType>TimeTracking"
                                                           "</TxnDelType><TxnID>") +
                                               kLuisTime + "</TxnID></TxnDelRq>"});
    EXPECT_EQ(times.Count(), 0);
  });
}

TEST_F(TimeTrackingsTest, SavedRecordsComeBackNewAndSendTheirNewNames) {
  // A name of this process's own: test shards run side by side.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("brindlet_time_records_" + std::to_string(::getpid()) + ".xml")).string();
  Connected([&](Company& company) {
    TimeTrackings times;
    ASSERT_EQ(times.GetAll(), 2);
    // UserData set before saving must come back after the round trip.
    times.Item(1)->UserData(Variant("kept"));
    // Image is the record as read, with TxnID, timestamps, EditSequence, TxnNumber and FullNames
    // beside the ListIDs, unlike the add body.
    EXPECT_EQ(Image(*times.Item(2)),
              "<TxnID>80000392-1033743600</TxnID><TimeCreated>2002-10-04T18:00:00</TimeCreated>"
              "<TimeModified>2002-10-04T18:00:00</TimeModified><EditSequence>1033743600</EditSequence>"
              "<TxnNumber>18</TxnNumber><TxnDate>2002-10-04"
              "</TxnDate><EntityRef><ListID>80000143-1033415120</ListID><FullName>Marcy Tran</FullName></EntityRef>"
              "<Rate>0.00</Rate><Duration>PT2H0M</Duration><PayrollItemWageRef><ListID>800000DD-1033418720</ListID>"
              "<FullName>Office Salary</FullName></PayrollItemWageRef><Notes>Estimates</Notes><IsBillable>false"
              "</IsBillable><IsBilled>false</IsBilled>");
    ASSERT_EQ(times.SaveToXml(path), 0);

    Ref<TimeTrackings> master = company.TimeTrackings();
    // Loading into the company's master brings both records back as New, so the commit below adds
    // them afresh rather than modifying them.
    master->LoadFromXml(path);
    ASSERT_EQ(master->Count(), 2);
    Ref<TimeTracking> luis = master->Item(1);
    EXPECT_EQ(luis->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(luis->Hours(), 6);
    EXPECT_EQ(luis->Notes(), "Crown molding");
    EXPECT_EQ(luis->UserData().ToString(), "kept");
    EXPECT_EQ(luis->TimeCreated(), Date::FromYmdHms(2002, 10, 3, 18, 0, 0));  // as the package gave it
    // Another customer replaces the stale identifier: the new customer is what is sent.
    EXPECT_NE(AddBody(*luis).find("<CustomerRef><ListID>80000106-1033413420</ListID>"), std::string::npos);
    luis->Customer("Carver, Jonah");
    EXPECT_NE(AddBody(*luis).find("<CustomerRef><ListID>80000105-1033413360</ListID>"), std::string::npos);
    Mark();
    EXPECT_EQ(RaisedBy([&] { master->Commit(); }).Number(), 0) << Entries(*master->Errors());
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(luis->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(luis->Customer(), "Carver, Jonah");
    // A TxnID other than the saved one shows the copy was added as a new record.
    EXPECT_NE(luis->TxnID(), kLuisTime);
  });
  // An ASSERT failure returns only from the lambda, so the file is removed on those paths too.
  std::filesystem::remove(path);
}

TEST_F(TimeTrackingsTest, AnUnreadableRecordFailsWithItsElementName) {
  Connected([&](Company&) {
    TimeTracking t;
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<TimeTrackingRet><TxnID>1</TxnID><Overtime>1</Overtime></TimeTrackingRet>"));
    AutomationError e = RaisedBy([&] { t.FromDom(doc.DocumentElement()); });
    // FromDom raises on an element it does not know and names it; the TxnID read before it is
    // kept.
    EXPECT_EQ(e.Description(), "Unknown Field: Overtime");
    EXPECT_EQ(t.TxnID(), "1");
    XmlDocument bad;
    ASSERT_TRUE(bad.LoadXml("<TimeTrackingRet><Duration>1:30</Duration></TimeTrackingRet>"));
    // A Duration not in the PT form raises 13, the number ParseDuration gives malformed text.
    EXPECT_EQ(RaisedBy([&] { t.FromDom(bad.DocumentElement()); }).Number(), 13);
  });
}

}  // namespace
}  // namespace brindlet

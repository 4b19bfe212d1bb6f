// Payment terms: the two kinds of records with their due and discount dates, and the
// collection that holds both side by side.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/terms/terms.h"
#include "tests/lists/accounts/accounts_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::El;
using testing::Element;
using testing::Entries;
using testing::EntriesOf;
using testing::ErrorEntry;
using testing::FailedRs;
using testing::Master;
using testing::QueryRs;
using testing::RaisedBy;
using testing::Rs;
using testing::ScratchFile;
using testing::Written;

Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

Ref<StandardTerm> Standard(int16_t due, int16_t discount) {
  auto t = std::make_shared<StandardTerm>();
  RecordTestAccess::StoreText(*t, kFieldName, "Net");
  t->DueDays(std::to_string(due));
  t->DiscountDays(std::to_string(discount));
  return t;
}

Ref<DateDrivenTerm> DateDriven(int16_t dueDay, int16_t nextMonthDays, int16_t discountDay = 0) {
  auto t = std::make_shared<DateDrivenTerm>();
  RecordTestAccess::StoreText(*t, kFieldName, "Monthly");
  t->DayOfMonthDue(dueDay);
  t->DueNextMonthDays(nextMonthDays);
  t->DiscountDayOfMonth(discountDay);
  return t;
}

// --- Dates ---------------------------------------------------------------------------------

TEST(TermDatesTest, StandardTermsCountDaysFromThePostDate) {
  // With 30 due days and 10 discount days, a post date of 2002-10-15 gives a due date of
  // 2002-11-14 (16 days to the end of October, then 14 more) and a discount date of 2002-10-25.
  auto net30 = Standard(30, 10);
  EXPECT_EQ(net30->CalculateDueDate(D(2002, 10, 15)), D(2002, 11, 14));
  EXPECT_EQ(net30->CalculateDiscountDate(D(2002, 10, 15)), D(2002, 10, 25));
  // The fractional part of the serial is the time of day. A standard term keeps that time on both
  // of its dates, whereas a date-driven term drops it.
  Date withTime(D(2002, 10, 15).Serial() + 0.5);
  EXPECT_EQ(net30->CalculateDueDate(withTime), Date(D(2002, 11, 14).Serial() + 0.5));
  EXPECT_EQ(net30->CalculateDiscountDate(withTime), Date(D(2002, 10, 25).Serial() + 0.5));
  // Zero counts split two ways here: zero due days make the due date the post date itself, but
  // zero discount days give a zero date, that is, no discount date at all.
  auto cod = Standard(0, 0);
  EXPECT_EQ(cod->CalculateDueDate(D(2002, 10, 15)), D(2002, 10, 15));
  EXPECT_TRUE(cod->CalculateDiscountDate(D(2002, 10, 15)).IsZero());
  EXPECT_FALSE(cod->IsDateDriven());
}

TEST(TermDatesTest, DateDrivenDueDates) {
  // One row of the table: the term's due day and window, the post date, and the due date expected.
  struct Case {
    int dueDay, nextMonthDays;
    Date post, due;
  };
  // Worked example for due day 10 with a 5-day window: a post on Oct 3 is 7 days before the 10th,
  // which is more than the window, so the term is due Oct 10. A post on Oct 5 is exactly 5 days
  // before, so it rolls to Nov 10. In the row {31, 3, Jan 29}, Jan 31 is only 2 days away, so the
  // date rolls to February and is clamped to Feb 28.
  const Case cases[] = {
      // Long enough before the due day: this month.
      {10, 5, D(2002, 10, 3), D(2002, 10, 10)},
      {10, 0, D(2002, 10, 9), D(2002, 10, 10)},
      // Within the window before the due day, on it, or after it: next month.
      {10, 5, D(2002, 10, 5), D(2002, 11, 10)},
      {10, 5, D(2002, 10, 10), D(2002, 11, 10)},
      {10, 0, D(2002, 10, 10), D(2002, 11, 10)},
      {10, 5, D(2002, 10, 15), D(2002, 11, 10)},
      {10, 5, D(2002, 10, 16), D(2002, 11, 10)},
      {10, 5, D(2002, 12, 20), D(2003, 1, 10)},
      // A due day past a month's end is that month's last day.
      {31, 0, D(2002, 2, 5), D(2002, 2, 28)},
      {31, 0, D(2004, 2, 5), D(2004, 2, 29)},
      {30, 0, D(2002, 1, 31), D(2002, 2, 28)},
      {31, 0, D(2002, 4, 30), D(2002, 5, 31)},
      {31, 3, D(2002, 1, 29), D(2002, 2, 28)},
      // No due day given: the first of the month.
      {0, 5, D(2002, 10, 15), D(2002, 11, 1)},
      // A negative window does not let a due day before the post date through.
      {10, -5, D(2002, 10, 12), D(2002, 11, 10)},
  };
  // Each case is checked three ways: the expected date, a due date never before the post date, and
  // agreement between the member method and the free function DateDrivenDueDate that takes plain
  // ints.
  for (const Case& c : cases) {
    auto term = DateDriven(static_cast<int16_t>(c.dueDay), static_cast<int16_t>(c.nextMonthDays));
    Date due = term->CalculateDueDate(c.post);
    EXPECT_EQ(due, c.due) << "day " << c.dueDay << ", window " << c.nextMonthDays << ", posted "
                          << Variant(c.post).ToString() << ": " << Variant(due).ToString();
    // This is what the negative-window row guards. With window -5, a post on Oct 12 must not land
    // on Oct 10; it goes to Nov 10 instead.
    EXPECT_GE(due, c.post);
    EXPECT_EQ(DateDrivenDueDate(c.post, c.dueDay, c.nextMonthDays), due);
  }
  // A post at 18:00 on Oct 3 still gives a due date of exactly Oct 10 with no time part, unlike
  // the standard term's dates above.
  Date withTime(D(2002, 10, 3).Serial() + 0.75);
  EXPECT_EQ(DateDriven(10, 5)->CalculateDueDate(withTime), D(2002, 10, 10));
}

TEST(TermDatesTest, DateDrivenDiscountDates) {
  // One row of the table: the discount day of the month, the post date, and the last discount date
  // expected.
  struct Case {
    int discountDay;
    Date post, until;
  };
  // A discount date is this month's discount day when the post falls on or before it, otherwise
  // next month's, clamped to the month's end. The 5-day window the helper sets plays no part: a
  // post on Oct 5 keeps Oct 10 even though that is only 5 days away. A discount day of 0 gives a
  // zero date.
  const Case cases[] = {
      {10, D(2002, 10, 5), D(2002, 10, 10)},
      {10, D(2002, 10, 10), D(2002, 10, 10)},
      {10, D(2002, 10, 15), D(2002, 11, 10)},
      {10, D(2002, 12, 15), D(2003, 1, 10)},
      {31, D(2002, 2, 10), D(2002, 2, 28)},
      {30, D(2002, 1, 31), D(2002, 2, 28)},
      {0, D(2002, 10, 15), Date()},
  };
  for (const Case& c : cases) {
    auto term = DateDriven(10, 5, static_cast<int16_t>(c.discountDay));
    EXPECT_EQ(term->CalculateDiscountDate(c.post), c.until)
        << "day " << c.discountDay << ", posted " << Variant(c.post).ToString();
  }
  // IsDateDriven is what tells the two kinds apart through the common interface; the standard term
  // above answers false.
  EXPECT_TRUE(DateDriven(1, 0)->IsDateDriven());
}

// --- Records ---------------------------------------------------------------------------------

TEST(TermRecordTest, AddBodiesSendOnlyPositiveNumbers) {
  struct Case {
    const char* what;
    Ref<ListRecord> term;
    std::string body;
  };
  // The records are built before the table so that their discount percents can be set. The table
  // then refers to them through the ListRecord base.
  auto discounted = Standard(30, 10);
  discounted->DiscountPercent(Currency::FromDouble(2.5));
  auto percentOnly = Standard(0, 0);
  percentOnly->DiscountPercent(Currency::FromDouble(2));
  // A negative due count and a negative percent are accepted on the record; they are only left out
  // of the Add body.
  auto negative = Standard(-5, 0);
  negative->DiscountPercent(Currency::FromDouble(-1));
  auto full = DateDriven(10, 5, 3);
  full->DiscountPercent(Currency::FromDouble(1.25));
  auto inactive = DateDriven(15, 0);
  // IsActive is stored directly, not through a setter. The row shows that IsActive is written even
  // when false, while the numbers appear only when above zero.
  RecordTestAccess::StoreBool(*inactive, kFieldIsActive, false);
  // Add bodies always carry Name and IsActive, then StdDueDays, StdDiscountDays, DayOfMonthDue,
  // DueNextMonthDays, DiscountDayOfMonth and DiscountPct, but only those that are positive. The
  // percent is written with two decimals, so 2.5 becomes "2.50".
  const Case cases[] = {
      {"standard, all zero", Standard(0, 0), "<Name>Net</Name><IsActive>true</IsActive>"},
      {"standard, every number", discounted,
       "<Name>Net</Name><IsActive>true</IsActive><StdDueDays>30</StdDueDays><StdDiscountDays>10</StdDiscountDays>"
       "<DiscountPct>2.50</DiscountPct>"},
      {"standard, percent only", percentOnly, "<Name>Net</Name><IsActive>true</IsActive><DiscountPct>2.00</DiscountPct>"},
      {"standard, negatives left out", negative, "<Name>Net</Name><IsActive>true</IsActive>"},
      {"date driven, every number", full,
       "<Name>Monthly</Name><IsActive>true</IsActive><DayOfMonthDue>10</DayOfMonthDue><DueNextMonthDays>5"
       "</DueNextMonthDays><DiscountDayOfMonth>3</DiscountDayOfMonth><DiscountPct>1.25</DiscountPct>"},
      {"date driven, due day only", inactive,
       "<Name>Monthly</Name><IsActive>false</IsActive><DayOfMonthDue>15</DayOfMonthDue>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(*c.term, Body::Add), c.body) << c.what;
}

// Image bodies write every field, zeros and unset values included. An absent TimeModified is
// written as "None" and an absent StdDiscountDays as 0. A percent read as "2.5%" comes back out as
// "2.50". UserData appears only on the record where it was set.
TEST(TermRecordTest, ImagesWriteEveryNumber) {
  auto standard = std::make_shared<StandardTerm>();
  standard->FromDom(Element("<StandardTermsRet><ListID>T1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated>"
                            "<EditSequence>2</EditSequence><Name>Net 30</Name><IsActive>true</IsActive>"
                            "<StdDueDays>30</StdDueDays><DiscountPct>2.5%</DiscountPct></StandardTermsRet>"));
  EXPECT_EQ(Written(*standard, Body::Image),
            "<ListID>T1</ListID><TimeCreated>2002-10-23T14:05:00</TimeCreated><TimeModified>None</TimeModified>"
            "<EditSequence>2</EditSequence><Name>Net 30</Name><IsActive>true</IsActive><StdDueDays>30</StdDueDays>"
            "<StdDiscountDays>0</StdDiscountDays><DiscountPct>2.50</DiscountPct>");
  // This record was never loaded from an answer, so ListID and EditSequence are empty and
  // TimeCreated is "None".
  auto monthly = DateDriven(10, 0);
  monthly->UserData(Variant(int32_t{7}));
  EXPECT_EQ(Written(*monthly, Body::Image),
            "<ListID></ListID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
            "</EditSequence><Name>Monthly</Name><IsActive>true</IsActive><DayOfMonthDue>10</DayOfMonthDue>"
            "<DueNextMonthDays>0</DueNextMonthDays><DiscountDayOfMonth>0</DiscountDayOfMonth><DiscountPct>0.00"
            "</DiscountPct><UserData>7</UserData>");
}

TEST(TermRecordTest, DayCountsAreTextOutsideAndWholeNumbersInside) {
  auto t = std::make_shared<StandardTerm>();
  // The day count is text on the way out and defaults to "0".
  EXPECT_EQ(t->DueDays(), "0");
  t->DueDays("45");
  EXPECT_EQ(t->DueDays(), "45");
  // Fractions round half to even: "2.5" gives "2", while "3.5" gives "4".
  t->DueDays("2.5");
  EXPECT_EQ(t->DueDays(), "2");
  t->DiscountDays("3.5");
  EXPECT_EQ(t->DiscountDays(), "4");
  t->DueDays("-5");
  EXPECT_EQ(t->DueDays(), "-5");
  // Text that is not a number, and a count of 40000, raise an error. Both leave the previous value
  // "-5" in place, as the next check confirms.
  EXPECT_NE(RaisedBy([&] { t->DueDays("soon"); }).Number(), 0);
  EXPECT_NE(RaisedBy([&] { t->DueDays("40000"); }).Number(), 0);
  EXPECT_EQ(t->DueDays(), "-5");
  auto read = std::make_shared<StandardTerm>();
  // A count read from an answer element comes back as the same text through the getter and through
  // a by-name Invoke Get of "DueDays".
  read->FromDom(Element("<StandardTermsRet><StdDueDays>45</StdDueDays></StandardTermsRet>"));
  EXPECT_EQ(read->DueDays(), "45");
  EXPECT_EQ(Invoke(*read, "DueDays", InvokeKind::Get).ToString(), "45");
}

TEST(TermRecordTest, ATermFromThePackageTakesNoNumbers) {
  auto t = std::make_shared<DateDrivenTerm>();
  // A term filled by FromDom refuses the setters for its numbers with kErrFieldNotModifiable,
  // whose source is the bare kind name. The value stays at 15.
  t->FromDom(Element("<DateDrivenTermsRet><Name>15th</Name><DayOfMonthDue>15</DayOfMonthDue></DateDrivenTermsRet>"));
  AutomationError e = RaisedBy([&] { t->DayOfMonthDue(20); });
  EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
  EXPECT_EQ(e.Source(), "DateDrivenTerms");
  EXPECT_EQ(t->DayOfMonthDue(), 15);
  // UserData can still be set, and setting it does not take the record out of the Clean state.
  t->UserData(Variant("ok"));
  EXPECT_EQ(t->ObjectState(), qoObjectStateClean);
  auto s = std::make_shared<StandardTerm>();
  s->FromDom(Element("<StandardTermsRet><Name>Net</Name></StandardTermsRet>"));
  EXPECT_EQ(RaisedBy([&] { s->DueDays("1"); }).Source(), "StandardTerms");
  // Building a Modify body raises too, but its source carries the "Brindlet: " prefix that the
  // setter error lacks.
  AutomationError modify = RaisedBy([&] { Written(*s, Body::Modify); });
  EXPECT_EQ(modify.Source(), "Brindlet: StandardTerms");
  EXPECT_EQ(modify.Description(), "XMLModify not supported");
}

TEST(TermRecordTest, EachKindRefusesTheOthersElements) {
  auto s = std::make_shared<StandardTerm>();
  AutomationError e = RaisedBy([&] {
    // The root element name is not what fails here. Name and IsActive are read, and the first
    // field the standard kind lacks, DayOfMonthDue, raises.
    s->FromDom(Element("<DateDrivenTermsRet><Name>15th</Name><IsActive>true</IsActive><DayOfMonthDue>15"
                       "</DayOfMonthDue></DateDrivenTermsRet>"));
  });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: StandardTerms");
  EXPECT_EQ(e.Description(), "Unknown Field: DayOfMonthDue");
  // The fields read before the failure stay on the record, and the record is left New rather than
  // Clean.
  EXPECT_EQ(s->Name(), "15th");
  EXPECT_EQ(s->ObjectState(), qoObjectStateNew);
  auto d = std::make_shared<DateDrivenTerm>();
  // The refusal works both ways: a date-driven term rejects the standard kind's StdDueDays in the
  // same way.
  EXPECT_EQ(RaisedBy([&] { d->FromDom(Element("<DateDrivenTermsRet><StdDueDays>1</StdDueDays></DateDrivenTermsRet>")); })
                .Description(),
            "Unknown Field: StdDueDays");
}

TEST(TermRecordTest, NameRule) {
  // A factory per kind gives each case a fresh record, so error entries from one case never carry
  // into the next.
  for (auto make : {std::function<Ref<ListRecord>()>([] { return std::make_shared<StandardTerm>(); }),
                    std::function<Ref<ListRecord>()>([] { return std::make_shared<DateDrivenTerm>(); })}) {
    struct Case {
      std::string name, entries;
    };
    // A 31-character name passes and 32 characters fail. An empty name fails with a different
    // code. Each entry reads as code|field|message.
    for (const Case& c : {Case{std::string(31, 'n'), ""},
                          Case{std::string(32, 'n'), "800403F5|Name|Name cannot exceed 31 characters"},
                          Case{"", "800403F4|Name|Name cannot be null"}}) {
      auto t = make();
      RecordTestAccess::StoreText(*t, kFieldName, c.name);
      RecordTestAccess::StoreInt(*t, kCommonFieldCount, -3);  // numbers have no rule
      // Validate returns true exactly when it left no error entries.
      EXPECT_EQ(t->Validate(), c.entries.empty());
      EXPECT_EQ(Entries(*t->Errors()), c.entries);
    }
  }
}

// --- The collection ------------------------------------------------------------------------

std::string StandardRet(const std::string& name, const std::string& id, int due = 30) {
  // Builds a complete standard answer element. The due count defaults to 30, so "Net 10" needs it
  // passed explicitly.
  return El("StandardTermsRet", "<ListID>" + id + "</ListID><EditSequence>1</EditSequence><Name>" + name +
                                    "</Name><IsActive>true</IsActive><StdDueDays>" + std::to_string(due) +
                                    "</StdDueDays><StdDiscountDays>0</StdDiscountDays><DiscountPct>0.00</DiscountPct>");
}
// Builds a complete date-driven answer element. The window is always 5, which the due-date check
// in BothKindsLoadSideBySide relies on.
std::string DateDrivenRet(const std::string& name, const std::string& id, int day = 15) {
  return El("DateDrivenTermsRet", "<ListID>" + id + "</ListID><EditSequence>1</EditSequence><Name>" + name +
                                      "</Name><IsActive>true</IsActive><DayOfMonthDue>" + std::to_string(day) +
                                      "</DayOfMonthDue><DueNextMonthDays>5</DueNextMonthDays>");
}

// Every test starts from a master Terms list. LoadBoth answers one query with standard,
// date-driven, standard in that order, so the 1-based item 2 is the date-driven "15th".
class TermsTest : public testing::ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    terms_ = Master<Terms>("Terms");
  }
  void LoadBoth() {
    Answers({Rs("TermsQueryRs", "1", 0, "Status OK",
                StandardRet("Net 30", "T1") + DateDrivenRet("15th", "T2") + StandardRet("Net 10", "T3", 10))});
    ASSERT_EQ(terms_->GetAll(), 3);
  }
  Ref<Terms> terms_;
};

// With no kind given, GetAll asks for TermsQueryRq with ActiveStatus All. Both kinds then land in
// the one list and can be looked up by name or by index.
TEST_F(TermsTest, BothKindsLoadSideBySide) {
  LoadBoth();
  EXPECT_EQ(Bodies()[0], "<TermsQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></TermsQueryRq>");
  EXPECT_NE(terms_->ItemOf<StandardTerm>(Variant("Net 30")), nullptr);
  auto monthly = terms_->ItemOf<DateDrivenTerm>(Variant(int32_t{2}));
  ASSERT_NE(monthly, nullptr);
  EXPECT_EQ(monthly->ObjectState(), qoObjectStateClean);
  // Used through the qcTerm base, due day 15 with window 5 posted on Oct 1 is 14 days ahead, which
  // is beyond the window, so it is due Oct 15.
  const qcTerm& term = *monthly;
  EXPECT_EQ(term.CalculateDueDate(D(2002, 10, 1)), D(2002, 10, 15));
}

TEST_F(TermsTest, TheKindChoosesTheRequest) {
  struct Case {
    const char* what;
    std::function<int32_t(Terms&)> call;
    std::string body;
  };
  // The kind argument picks the request element: qbDateDrivenTerms, qbStandardTerms or qbTerms.
  // GetAll does not write the MaxReturned 2 it was given, while GetByNameRange writes its 4. The
  // filter queries carry no requestID attribute, and GetByDateSpan takes no kind and always asks
  // for both.
  const Case cases[] = {
      {"active date-driven", [](Terms& t) { return t.GetActive(qbDateDrivenTerms); },
       "<DateDrivenTermsQueryRq requestID = \"1\"><ActiveStatus>ActiveOnly</ActiveStatus></DateDrivenTermsQueryRq>"},
      {"all standard", [](Terms& t) { return t.GetAll(qbStandardTerms, {.MaxReturned = 2}); },
       "<StandardTermsQueryRq requestID = \"1\"><ActiveStatus>All</ActiveStatus></StandardTermsQueryRq>"},
      {"name match", [](Terms& t) { return t.GetByNameMatch("Net", qbMatchStartsWith, qbStandardTerms); },
       "<StandardTermsQueryRq><NameFilter><MatchCriterion>StartsWith</MatchCriterion><Name>Net</Name></NameFilter>"
       "</StandardTermsQueryRq>"},
      {"name range, both", [](Terms& t) { return t.GetByNameRange("A", "M", qbTerms, {.MaxReturned = 4}); },
       "<TermsQueryRq><MaxReturned>4</MaxReturned><NameRangeFilter><FromName>A</FromName><ToName>M</ToName>"
       "</NameRangeFilter></TermsQueryRq>"},
      {"date span, always both", [](Terms& t) { return t.GetByDateSpan(D(2002, 1, 1), D(2002, 6, 30)); },
       "<TermsQueryRq><FromModifiedDate>2002-01-01</FromModifiedDate><ToModifiedDate>2002-06-30</ToModifiedDate>"
       "</TermsQueryRq>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the recorded requests makes Bodies()[0] the request of this case alone.
    processor_->requests.clear();
    Answers({Rs("TermsQueryRs", "1", 0, "Status OK", StandardRet("Net 30", "T1"))});
    EXPECT_EQ(c.call(*terms_), 1);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], c.body);
  }
  // The kind lasts for one call only.
  Answers({Rs("TermsQueryRs", "1", 0, "Status OK", "")});
  // Called with no kind after the standard-kind calls, the lookup goes back to TermsQueryRq.
  terms_->GetByFullName("Net 60");
  EXPECT_EQ(Bodies().back(), "<TermsQueryRq requestID = \"1\"><FullName>Net 60</FullName></TermsQueryRq>");
}

TEST_F(TermsTest, AKindOutsideTheTableSendsNothing) {
  LoadBoth();
  const char* bad = "Bad type in GetByType";
  // Kind values outside the table (3, -1) raise before any request is sent. Only LoadBoth's
  // request is recorded at the end.
  EXPECT_RAISES(terms_->GetByNameRange("A", "Z", 3), kErrObject, "Brindlet: Terms", bad);
  EXPECT_EQ(terms_->Count(), 3);
  EXPECT_RAISES(terms_->GetByNameMatch("A", qbMatchContains, -1), kErrObject, "Brindlet: Terms", bad);
  EXPECT_RAISES(terms_->GetAll(3), kErrObject, "Brindlet: Terms", bad);
  // By these counts, the failed name-range query leaves the three members, but the failed GetAll
  // has already emptied the list.
  EXPECT_EQ(terms_->Count(), 0);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(TermsTest, AnUnknownRecordElementStopsTheLoad) {
  // One element of an unknown kind in the middle of the answer fails the whole load. Even "Net
  // 30", which came before it, is not kept.
  Answers({Rs("TermsQueryRs", "1", 0, "Status OK",
              StandardRet("Net 30", "T1") + El("DiscountTermsRet", "<Name>X</Name>") + StandardRet("Net 10", "T3"))});
  EXPECT_RAISES(terms_->GetAll(), kErrObject, "Brindlet: Terms", "Unknown Term");
  EXPECT_EQ(terms_->Count(), 0);  // the members as they were before the answer
}

TEST_F(TermsTest, LookupsFindEitherKind) {
  Answers({Rs("TermsQueryRs", "1", 0, "Status OK", DateDrivenRet("15th", "T2"))});
  auto found = std::dynamic_pointer_cast<DateDrivenTerm>(terms_->GetByFullName("15th"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ObjectState(), qoObjectStateClean);
  // The name lookup ignores case: "15TH" finds "15th".
  EXPECT_TRUE(terms_->ItemExists(Variant("15TH")));
}

TEST_F(TermsTest, AddsShareOneNameSpaceAndWorkOnlyOnTheMaster) {
  // The day counts are given as numbers in the add arguments but read back as text.
  auto net = terms_->AddStandard({.Name = "Net 30", .DueDays = 30, .DiscountDays = 10,
                                  .DiscountPercent = Currency::FromDouble(2)});
  EXPECT_EQ(net->ObjectState(), qoObjectStateNew);
  EXPECT_EQ(net->DueDays(), "30");
  EXPECT_EQ(net->DiscountDays(), "10");
  // Both kinds share one name space, compared without regard to case, so "NET 30" collides with
  // the standard "Net 30". The refused add does not count, and Count stays 2.
  EXPECT_EQ(RaisedBy([&] { terms_->AddDateDriven({.Name = "NET 30", .DayOfMonthDue = 1}); }).Number(),
            rtDuplicateKey);
  // IsActive is not given here and defaults to true.
  auto monthly = terms_->AddDateDriven({.Name = "15th", .DayOfMonthDue = 15, .DiscountDayOfMonth = 5,
                                        .DueNextMonthDays = 3});
  EXPECT_EQ(monthly->DueNextMonthDays(), 3);
  EXPECT_EQ(monthly->DiscountDayOfMonth(), 5);
  EXPECT_TRUE(monthly->IsActive());
  EXPECT_EQ(terms_->Count(), 2);

  // A Terms built directly is not the master. Both adds raise kErrNotMaster, and nothing is put in
  // its Errors.
  auto own = std::make_shared<Terms>();
  EXPECT_RAISES(own->AddStandard({.Name = "X"}), kErrNotMaster, "Terms", kMsgNotMaster);
  EXPECT_RAISES(own->AddDateDriven({.Name = "X"}), kErrNotMaster, "Terms", kMsgNotMaster);
  EXPECT_EQ(own->Errors()->Count(), 0);
}

TEST_F(TermsTest, ACommitCarriesBothKindsInMemberOrder) {
  terms_->AddStandard({.Name = "Net 30", .DueDays = 30});
  terms_->AddDateDriven({.Name = "15th", .DayOfMonthDue = 15});
  // One batch carries both adds in member order with requestIDs 1 and 2. Each answer is matched
  // back, so "15th" takes ListID T2 and becomes Clean. The Add bodies leave out the zero numbers.
  Answers({Rs("StandardTermsAddRs", "1", 0, "Status OK", StandardRet("Net 30", "T1")) +
           Rs("DateDrivenTermsAddRs", "2", 0, "Status OK", DateDrivenRet("15th", "T2"))});
  EXPECT_EQ(terms_->Commit(), 0);
  EXPECT_EQ(Bodies()[0],
            "<StandardTermsAddRq requestID = \"1\"><StandardTermsAdd><Name>Net 30</Name><IsActive>true</IsActive>"
            "<StdDueDays>30</StdDueDays></StandardTermsAdd></StandardTermsAddRq>"
            "<DateDrivenTermsAddRq requestID = \"2\"><DateDrivenTermsAdd><Name>15th</Name><IsActive>true</IsActive>"
            "<DayOfMonthDue>15</DayOfMonthDue></DateDrivenTermsAdd></DateDrivenTermsAddRq>");
  EXPECT_EQ(terms_->Item(Variant("15th"))->ListID(), "T2");
  EXPECT_EQ(terms_->Item(Variant("15th"))->ObjectState(), qoObjectStateClean);
}

TEST_F(TermsTest, AnInvalidMemberIsReportedAndTheRestStillGoes) {
  terms_->AddStandard({.Name = ""});
  terms_->AddDateDriven({.Name = "15th", .DayOfMonthDue = 15});
  // The member with an empty name fails validation and is left out of the batch. The remaining add
  // still goes, and the answer with requestID 2, the second member's position, is matched to
  // "15th", which becomes Clean.
  Answers({Rs("DateDrivenTermsAddRs", "2", 0, "Status OK", DateDrivenRet("15th", "T2"))});
  EXPECT_RAISES(terms_->Commit(), kErrCommitErrors, "Terms", kMsgCommitErrors);
  // The commit raises kErrCommitErrors, and the one recorded entry is the validation failure with
  // an empty source.
  EXPECT_EQ(EntriesOf(terms_->Errors()), (std::vector<ErrorEntry>{{kErrValidateFailed, "", kMsgValidateFailed}}));
  EXPECT_EQ(Bodies()[0].find("StandardTermsAddRq"), std::string::npos);
  EXPECT_EQ(terms_->Item(Variant("15th"))->ObjectState(), qoObjectStateClean);
}

TEST_F(TermsTest, CommitOfARecordOfAnotherListFindsNoMember) {
  auto method = std::make_shared<ShipMethod>();
  method->FromDom(Element("<ShipMethodRet><Name>UPS</Name></ShipMethodRet>"));
  // With gErrorMode off, the failure comes back as a return value of 1 plus an Errors entry rather
  // than a raised error.
  TS().gErrorMode = false;
  EXPECT_EQ(terms_->Commit(method), 1);
  EXPECT_EQ(EntriesOf(terms_->Errors()), (std::vector<ErrorEntry>{{kErrNotMember, "Terms", kMsgNotMember}}));
}

TEST_F(TermsTest, DeleteNamesTheKind) {
  LoadBoth();
  // Delete needs a concrete kind. Both qbTerms and 7 raise 0x8004076C before anything is sent, as
  // the request count of 1 shows.
  EXPECT_RAISES(terms_->Delete("T2", qbTerms), ObjectError(0x8004076C), "Terms",
                          "Invalid terms type specified");
  EXPECT_RAISES(terms_->Delete("T2", 7), ObjectError(0x8004076C), "Terms", "Invalid terms type specified");
  EXPECT_EQ(Requests().size(), 1u);
  Answers({Rs("ListDelRs", "1", 0, "Status OK")});
  // The kind becomes ListDelType in the request, and a successful delete removes the member from
  // the list.
  EXPECT_EQ(terms_->Delete("T2", qbDateDrivenTerms), 0);
  EXPECT_EQ(Bodies().back(),
            "<ListDelRq requestID = \"1\"><ListDelType>DateDrivenTerms</ListDelType><ListID>T2</ListID></ListDelRq>");
  EXPECT_FALSE(terms_->ItemExists(Variant("15th")));
  // A failed status raises kErrDeleteFailed with the status message as its description, and the
  // member stays in the list.
  Answers({Rs("ListDelRs", "1", 3170, "In use.")});
  EXPECT_RAISES(terms_->Delete("T1", qbStandardTerms), kErrDeleteFailed, "Terms", "In use.");
  EXPECT_EQ(terms_->Count(), 2);
}

TEST_F(TermsTest, ASavedFileRestoresBothKindsInOrder) {
  LoadBoth();
  terms_->AddDateDriven({.Name = "Last", .DayOfMonthDue = 31});
  ScratchFile file("terms_saved.xml", "", false);
  // The save writes one query response per member, in member order, each under its own kind's
  // element, with the member's position as its requestID. That is why "15th" carries 2 and "Net
  // 10" carries 3.
  terms_->SaveToXml(file.Path());
  std::string text = file.Read();
  EXPECT_NE(text.find("<DateDrivenTermsQueryRs requestID = \"2\"><DateDrivenTermsRet>"), std::string::npos);
  EXPECT_NE(text.find("<StandardTermsQueryRs requestID = \"3\"><StandardTermsRet>"), std::string::npos);

  auto copy = std::make_shared<Terms>();
  // The failed GetAll leaves one error entry, so the load below can be seen to clear it.
  Answers({FailedRs("TermsQueryRs", 3000, "busy")});
  copy->GetAll();
  ASSERT_EQ(copy->Errors()->Count(), 1);
  // The load restores all four members in saved order. Each comes back New, not Clean, and the
  // earlier error entry is gone.
  copy->LoadFromXml(file.Path());
  ASSERT_EQ(copy->Count(), 4);
  EXPECT_EQ(copy->Errors()->Count(), 0);
  std::vector<std::string> kinds;
  for (int32_t i = 1; i <= 4; ++i) {
    Ref<qcListObject> t = copy->Item(Variant(i));
    EXPECT_EQ(t->ObjectState(), qoObjectStateNew);
    kinds.push_back(t->Name() + (std::dynamic_pointer_cast<qcTerm>(t)->IsDateDriven() ? "/date" : "/std"));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"Net 30/std", "15th/date", "Net 10/std", "Last/date"}));
  EXPECT_EQ(copy->ItemOf<StandardTerm>(Variant("Net 10"))->DueDays(), "10");
}

}  // namespace
}  // namespace brindlet

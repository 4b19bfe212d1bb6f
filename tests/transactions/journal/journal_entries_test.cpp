// Journal entries against the stand-in package's sample company: Add, the add body and record
// image (debit lines before credit lines), the balance and line rules with the trim of blank
// lines, commits, queries keyed by position, the lazy line load, deletes and voids. Every
// request the package receives passes the wire check.

#include <gtest/gtest.h>

#include "brindlet/core/error_codes.h"
#include "tests/support/record_test_access.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::AddBody;
using testing::C;
using testing::Entries;
using testing::Image;
using testing::RaisedBy;

class JournalEntriesTest : public testing::SalesTest {};

const char* kSampleEntry = "80000381-1033398000";

void AddLine(JournalEntry& entry, const char* account, double amount, bool debit, const char* memo = "") {
  JournalEntryLinesAddArgs a;
  if (*account) a.Account = account;
  a.Amount = C(amount);
  a.IsDebit = debit;
  a.Memo = memo;
  entry.Lines()->Add(a);
}

// A balanced entry of two lines: interest paid out of the checking account.
void AddInterestPaid(JournalEntry& entry, double amount) {
  AddLine(entry, "Interest Expense", amount, true);
  AddLine(entry, "Checking", amount, false);
}

TEST_F(JournalEntriesTest, AddWritesDebitLinesBeforeCreditLines) {
  Connected([&](Company& company) {
    Ref<JournalEntries> entries = company.JournalEntries();
    ASSERT_TRUE(entries);
    Ref<JournalEntry> entry = entries->Add({.RefNumber = "JE-20", .Memo = "Reclass"});
    EXPECT_EQ(entries->Count(), 1);
    EXPECT_EQ(entry->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(entry->TxnDate(), Date::FromYmd(2024, 3, 15));
    AddLine(*entry, "Checking", 40, false);
    AddLine(*entry, "Interest Expense", 40, true, "Sept");
    EXPECT_EQ(AddBody(*entry),
              "<TxnDate>2024-03-15</TxnDate><RefNumber>JE-20</RefNumber><Memo>Reclass</Memo>"
              "<JournalDebitLine><AccountRef><FullName>Interest Expense</FullName></AccountRef><Amount>40.00</Amount>"
              "<Memo>Sept</Memo></JournalDebitLine><JournalCreditLine><AccountRef><FullName>Checking</FullName>"
              "</AccountRef><Amount>40.00</Amount></JournalCreditLine>");
    entry->UserData(Variant(7));
    EXPECT_EQ(Image(*entry),
              "<TxnID></TxnID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified><EditSequence>"
              "</EditSequence><TxnNumber>0</TxnNumber><TxnDate>2024-03-15</TxnDate><RefNumber>JE-20</RefNumber>"
              "<Memo>Reclass</Memo><JournalDebitLine><AccountRef><ListID>80000038-1033412760</ListID>"
              "<FullName>Interest Expense</FullName></AccountRef><Amount>40.00</Amount><Memo>Sept</Memo>"
              "</JournalDebitLine><JournalCreditLine><AccountRef><ListID>80000020-1033412760</ListID>"
              "<FullName>Checking</FullName></AccountRef><Amount>40.00</Amount></JournalCreditLine><UserData>7"
              "</UserData>");
    // The lines keep the order they were added in.
    EXPECT_FALSE(entry->Lines()->Item(1)->IsDebit());

    JournalEntries other;
    AutomationError e = RaisedBy([&] { other.Add(); });
    EXPECT_EQ(e.Number(), kErrNotMaster);
  });
}

TEST_F(JournalEntriesTest, ValidationBalancesTheLinesAndTrimsBlankOnes) {
  struct Line {
    const char* account;
    double amount;
    bool debit;
  };
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string errors;
    double remaining;
    int32_t linesLeft;
  };
  const Line blank{"", 0, true};
  const std::vector<Case> cases = {
      {"balanced", {{"Interest Expense", 100, true}, {"Checking", 100, false}}, "", 0, 2},
      {"unbalanced",
       {{"Interest Expense", 100, true}, {"Checking", 60, false}},
       "80040709|Lines|Journal lines do not balance",
       40,
       2},
      {"no lines", {}, "800407E6|Lines|Transactions must have at least one line item", 0, 0},
      {"only blank lines",
       {blank, blank},
       "800407E6|Lines|Transactions must have at least one line item",
       0,
       2},
      // Blank lines between used ones stay; those behind the last used one go.
      {"blank lines around used ones",
       {blank, {"Interest Expense", 5, true}, blank, {"Checking", 5, false}, blank, blank},
       "",
       0,
       4},
      // A used line that fails is reported by its position before the trim.
      {"failing line", {blank, blank, {"", 5, true}, {"Checking", 5, false}, blank},
       "800403F3|Lines(3)|Indicated object failed validation.  Check object's errors for details.", 0, 4},
  };
  Connected([&](Company& company) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Ref<JournalEntry> entry = company.JournalEntries()->Add();
      for (const Line& l : c.lines) AddLine(*entry, l.account, l.amount, l.debit);
      EXPECT_EQ(entry->Validate(), c.errors.empty());
      EXPECT_EQ(Entries(*entry->Errors()), c.errors);
      EXPECT_EQ(entry->RemainingAmount(), C(c.remaining));
      EXPECT_EQ(entry->Lines()->Count(), c.linesLeft);
    }
  });
}

TEST_F(JournalEntriesTest, LengthRulesComeBeforeTheLineRules) {
  Connected([&](Company& company) {
    Ref<JournalEntry> entry = company.JournalEntries()->Add({.RefNumber = "123456789012", .Memo = std::string(4096, 'm')});
    EXPECT_FALSE(entry->Validate());
    EXPECT_EQ(Entries(*entry->Errors()),
              "80040641|Memo|Memo length cannot exceed 4095 characters;80040708|RefNumber|EntryNumber cannot exceed 11 "
              "characters;800407E6|Lines|Transactions must have at least one line item");
  });
}

TEST_F(JournalEntriesTest, CommitAddsTheEntryAndLeavesItReadOnly) {
  Connected([&](Company& company) {
    Ref<JournalEntries> entries = company.JournalEntries();
    Ref<JournalEntry> entry = entries->Add({.TxnDate = Date::FromYmd(2024, 3, 1), .RefNumber = "JE-21"});
    AddInterestPaid(*entry, 12.5);
    Mark();
    EXPECT_EQ(RaisedBy([&] { entries->Commit(); }).Number(), 0) << Entries(*entries->Errors()) << Entries(*entry->Errors());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(entry->ObjectState(), qoObjectStateClean);
    EXPECT_FALSE(entry->TxnID().empty());
    ASSERT_EQ(entry->Lines()->Count(), 2);  // the answer's lines replace the ones sent, not doubled
    EXPECT_EQ(entry->RemainingAmount(), C(0));
    AutomationError e = RaisedBy([&] { entry->Memo("late"); });
    EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
    EXPECT_EQ(e.Source(), "Journal Entry");
    EXPECT_EQ(RaisedBy([&] { AddLine(*entry, "Checking", 1, true); }).Number(), kErrFieldNotModifiable);
    // A second commit sends nothing for it.
    EXPECT_EQ(entries->Commit(), 0);
    EXPECT_TRUE(Sent().empty());

    // Only balanced entries are sent: the unbalanced one is refused before the package sees it.
    Ref<JournalEntry> unbalanced = entries->Add();
    AddLine(*unbalanced, "Interest Expense", 3, true);
    EXPECT_EQ(RaisedBy([&] { entries->Commit(); }).Number(), kErrCommitErrors);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(entries->Errors()->Count(), 1);
    EXPECT_EQ(entries->Errors()->Item(Variant(1))->Number(), kErrValidateFailed);
  });
}

TEST_F(JournalEntriesTest, BulkQueriesKeyEntriesByPositionAndLoadLinesLazily) {
  Connected([&](Company& company) {
    Ref<JournalEntries> entries = company.JournalEntries();
    Ref<JournalEntry> added = entries->Add({.Memo = "second"});
    AddInterestPaid(*added, 9);
    ASSERT_EQ(entries->Commit(), 0);

    JournalEntries query;
    Mark();
    ASSERT_EQ(query.GetAll({.IncludeLineItems = false}), 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<JournalEntryQueryRq></JournalEntryQueryRq>"});
    EXPECT_EQ(query.Item(Variant("2"))->Memo(), "second");
    EXPECT_EQ(query.Item(1)->CollectionKey(), "1");
    query.Remove(Variant(1));
    EXPECT_EQ(query.Item(1)->CollectionKey(), "2");

    // Entries loaded without lines fetch them on the first read, one query each.
    Ref<JournalEntry> second = query.Item(1);
    EXPECT_TRUE(RecordTestAccess::LinesNotLoaded(*second));
    Sent();
    ASSERT_EQ(second->Lines()->Count(), 2);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(second->Lines()->Item(1)->Account(), "Interest Expense");
    EXPECT_TRUE(Sent().empty());

    // A lookup joins without a key; a second one finds the member and asks nothing.
    Ref<JournalEntry> fetched = query.GetByTxnID(kSampleEntry, false);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->CollectionKey(), "0");
    EXPECT_EQ(query.Count(), 2);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(query.GetByTxnID(kSampleEntry), fetched);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(fetched->RefNumber(), "JE-9");
  });
}

// An entry's key is a number: "0" until a commit or a query numbers it, and what a refusal of
// a never-numbered entry names.
TEST_F(JournalEntriesTest, KeysAreNumbersAndZeroUntilNumbered) {
  Connected([&](Company& company) {
    Ref<JournalEntries> entries = company.JournalEntries();
    Ref<JournalEntry> entry = entries->Add({.RefNumber = "JE-30"});
    EXPECT_EQ(entry->CollectionKey(), "0");
    AddInterestPaid(*entry, 4);
    Package().FailNext("JournalEntryAddRq", 3170, "refused");
    EXPECT_EQ(RaisedBy([&] { entries->Commit(entry); }).Number(), kErrCommitErrors);
    EXPECT_EQ(Entries(*entries->Errors()),
              "800403FA||Indicated object failed commit.  Check object's errors for details.|0");
    entry->CollectionKey("007");
    EXPECT_EQ(entry->CollectionKey(), "7");
    EXPECT_EQ(RaisedBy([&] { entry->CollectionKey("seven"); }).Number(), 13);

    // Commit empties Errors before it refuses an instance that is not the master; Add first refuses.
    JournalEntries own;
    own.Errors()->Add(1, "earlier", "");
    EXPECT_EQ(RaisedBy([&] { own.Add(); }).Number(), kErrNotMaster);
    EXPECT_EQ(own.Errors()->Count(), 1);
    EXPECT_EQ(RaisedBy([&] { own.Commit(); }).Number(), kErrNotMaster);
    EXPECT_EQ(own.Errors()->Count(), 0);
  });
}

// A saved file of entries is written but never loaded back, whatever type the caller holds the
// collection by: through the transaction collection it stands on, LoadFromXml is refused as the
// published members refuse it, the members stay as they were and nothing reaches the package.
TEST_F(JournalEntriesTest, ASavedFileOfEntriesIsNotLoadedBackOnAnyPath) {
  Connected([&](Company& company) {
    Ref<JournalEntries> entries = company.JournalEntries();
    Ref<JournalEntry> entry = entries->Add({.RefNumber = "JE-40"});
    AddInterestPaid(*entry, 7);
    testing::TempFile file("saved_journal_entries.xml", "", false);
    ASSERT_EQ(entries->SaveToXml(file.Path()), 0);
    entries->Clear();
    auto queried = std::make_shared<JournalEntries>();
    ASSERT_EQ(queried->GetAll(), 1);
    const Ref<JournalEntry> sample = queried->Item(1);

    struct Case {
      const char* name;
      Ref<JournalEntries> collection;
      Ref<JournalEntry> held;  // the one member before and after, or none
    } cases[] = {{"the master, empty", entries, nullptr}, {"a query's collection", queried, sample}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Ref<TxnCollection> base = c.collection;
      EXPECT_AUTOMATION_ERROR(base->LoadFromXml(file.Path()), 438, "JournalEntry",
                              "Object doesn't support this property or method (member \"LoadFromXml\")");
      EXPECT_EQ(RaisedBy([&] { Invoke(*c.collection, "LoadFromXml", InvokeKind::Method, {file.Path()}); }).Number(),
                438);
      ASSERT_EQ(c.collection->Count(), c.held ? 1 : 0);
      if (c.held) {
        EXPECT_EQ(c.collection->Item(1), c.held);
      }
    }
    Mark();
    EXPECT_EQ(entries->Commit(), 0);
    EXPECT_TRUE(Sent().empty());
  });
}

TEST_F(JournalEntriesTest, DeleteAndVoidNameTheJournalEntryType) {
  Connected([&](Company& company) {
    JournalEntries entries;
    Mark();
    EXPECT_EQ(entries.Void(kSampleEntry), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("<TxnVoidRq requestID = \"1\"><TxnVoidType>JournalEntry"
                                                           "</TxnVoidType><TxnID>") +
                                               kSampleEntry + "</TxnID></TxnVoidRq>"});
    EXPECT_EQ(entries.Delete(kSampleEntry), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("<TxnDelRq requestID = \"1\"><TxnDelType>JournalEntry"
                                                           "</TxnDelType><TxnID>") +
                                               kSampleEntry + "</TxnID></TxnDelRq>"});
    EXPECT_EQ(entries.GetAll(), 0);
  });
}

// Late-bound callers pass the query's optional arguments by position: each collection's own
// list (journal entries have no PaidStatus, time records neither IncludeLineItems) must put
// MaxReturned where the caller meant it.
TEST_F(JournalEntriesTest, LateBoundQueriesTakeTheirOwnArgumentPositions) {
  Connected([&](Company& company) {
    struct Case {
      const char* name;
      Ref<AutomationObject> collection;
      std::vector<Variant> args;
      const char* request;
    } cases[] = {
        {"journal entries", std::make_shared<JournalEntries>(), {Variant(true), Variant(int32_t{1}), Variant("")},
         "<JournalEntryQueryRq><MaxReturned>1</MaxReturned><IncludeLineItems>true</IncludeLineItems>"
         "</JournalEntryQueryRq>"},
        {"time records", std::make_shared<TimeTrackings>(), {Variant(int32_t{1})},
         "<TimeTrackingQueryRq requestID = \"1\"><MaxReturned>1</MaxReturned></TimeTrackingQueryRq>"},
    };
    (void)company;
    for (Case& c : cases) {
      SCOPED_TRACE(c.name);
      Mark();
      Invoke(*c.collection, "GetAll", InvokeKind::Method, c.args);
      EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
    }
  });
}

// Both Adds take their arguments by reference, as every Add does: a zero TxnDate gives the
// record today's date, and the caller's variable receives it too.
TEST_F(JournalEntriesTest, LateBoundAddsGiveTheirCallerTodaysDateForAZeroOne) {
  Connected([&](Company& company) {
    struct Case {
      const char* name;
      Ref<AutomationObject> collection;
      std::vector<Variant> args;
      size_t txnDate;  // the argument's position
    } cases[] = {
        {"journal entries", company.JournalEntries(), {Variant(Date()), Variant("J-1")}, 0},
        {"time records", company.TimeTrackings(),
         {Variant(int16_t{1}), Variant(int16_t{0}), Variant("Luis Ortega"), Variant(Date())}, 3},
    };
    for (Case& c : cases) {
      SCOPED_TRACE(c.name);
      Variant added = InvokeByRef(*c.collection, "Add", InvokeKind::Method, c.args);
      auto record = std::dynamic_pointer_cast<TxnRecord>(added.ToObjectAs<AutomationObject>());
      ASSERT_TRUE(record);
      EXPECT_EQ(record->TxnDate(), Date::FromYmd(2024, 3, 15));
      EXPECT_EQ(c.args[c.txnDate].ToDate(), Date::FromYmd(2024, 3, 15));
    }
  });
}

}  // namespace
}  // namespace brindlet

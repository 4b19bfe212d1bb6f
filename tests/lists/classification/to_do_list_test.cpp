// The to-do list against the stand-in package: keys made from positions, notes without a
// key, the query by done status.
#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/to_do_list.h"
#include "brindlet/platform/automation/type_info.h"
#include "tests/lists/classification/list_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Entries;
using testing::RaisedBy;

class ToDoListTest : public testing::ClassificationListTest {
 protected:
  void WithMaster(const std::function<void(ToDoList&)>& f) {
    Connected([&](Company& company) {
      auto list = Master<ToDoList>(company, "ToDoList");
      ASSERT_TRUE(list);
      f(*list);
    });
  }
  // Looks a note up by its integer position; for loaded notes this reaches the same item as the
  // key "N~".
  static Ref<ToDo> At(ToDoList& l, int32_t position) { return l.ItemOf<ToDo>(Variant(position)); }
};

TEST_F(ToDoListTest, LoadedNotesAreKeyedByTheirPlace) {
  WithMaster([&](ToDoList& l) {
    ASSERT_EQ(l.GetAll(), 3);
    // Loaded notes are keyed by their place and a tilde: with three notes "2~" exists and "4~"
    // does not.
    EXPECT_TRUE(l.ItemExists(Variant("2~")));
    EXPECT_FALSE(l.ItemExists(Variant("4~")));
    EXPECT_EQ(l.Item(Variant("2~")), l.Item(Variant(int32_t{2})));
    EXPECT_EQ(At(l, 2)->Notes(), "Call inspector");
    // A note carries no full name, so FullName is empty while Notes has text.
    EXPECT_EQ(At(l, 2)->FullName(), "");
  });
}

TEST_F(ToDoListTest, AddedNotesHaveNoKey) {
  WithMaster([&](ToDoList& l) {
    auto a = l.Add({.Notes = "Same"});
    auto b = l.Add({.Notes = "Same", .IsDone = true, .ReminderDate = Date::FromYmd(2002, 11, 1)});
    // Only the two adds are counted, because nothing was loaded into the master in this test.
    EXPECT_EQ(l.Count(), 2);
    // Added notes get no key, so two notes with the same Notes text do not collide.
    EXPECT_EQ(a->CollectionKey(), "");
    // Position still reaches an unkeyed note: b is the second item.
    EXPECT_EQ(At(l, 2), b);
    EXPECT_EQ(l.Commit(), 0);
    // Each add goes out as its own request with a rising requestID; IsActive is written in both,
    // ReminderDate only for the note that has one.
    EXPECT_EQ(Sent(), std::vector<std::string>{
                          "<ToDoAddRq requestID = \"1\"><ToDoAdd><Notes>Same</Notes><IsActive>true</IsActive>"
                          "<IsDone>false</IsDone></ToDoAdd></ToDoAddRq>"
                          "<ToDoAddRq requestID = \"2\"><ToDoAdd><Notes>Same</Notes><IsActive>true</IsActive>"
                          "<IsDone>true</IsDone><ReminderDate>2002-11-01</ReminderDate></ToDoAdd></ToDoAddRq>"});
    EXPECT_EQ(b->ObjectState(), qoObjectStateClean);
    EXPECT_TRUE(b->IsDone());
    EXPECT_FALSE(b->ListID().empty());
    EXPECT_EQ(b->CollectionKey(), "") << "the response leaves the key alone";
  });
}

TEST_F(ToDoListTest, QueryByDoneStatus) {
  // A case holds the status code passed in, an optional cap, the exact request expected and the
  // number of notes the call returns.
  struct Case {
    int32_t status;
    std::optional<int32_t> maxReturned;
    std::string request;
    int32_t count;
  };
  // Codes 3, 2 and 1 become NotDoneOnly, DoneOnly and All; a cap of 0 leaves MaxReturned out just
  // as no cap does, while 10 writes it ahead of DoneStatus.
  const Case cases[] = {
      {3, std::nullopt, "<ToDoQueryRq><DoneStatus>NotDoneOnly</DoneStatus></ToDoQueryRq>", 1},
      {2, 10, "<ToDoQueryRq><MaxReturned>10</MaxReturned><DoneStatus>DoneOnly</DoneStatus></ToDoQueryRq>", 1},
      {1, 0, "<ToDoQueryRq><DoneStatus>All</DoneStatus></ToDoQueryRq>", 2},
  };
  WithMaster([&](ToDoList& l) {
    for (const Case& c : cases) {
      EXPECT_EQ(l.GetByDoneStatus(c.status, testing::MaxOf(c.maxReturned)), c.count) << c.status;
      EXPECT_EQ(Sent(), std::vector<std::string>{c.request});
      // After each query the notes are keyed by their place again, so "1~" and position 1 name the
      // same note.
      EXPECT_EQ(l.Item(Variant("1~")), l.Item(Variant(int32_t{1})));
    }
    // Code 4 matches no done status, so the call raises from the code table and nothing reaches
    // the package.
    AutomationError e = RaisedBy([&] { l.GetByDoneStatus(4); });
    EXPECT_EQ(e.Number(), kErrObject);
    EXPECT_EQ(e.Source(), "Brindlet: TypeCodes");
    EXPECT_EQ(e.Description(), kMsgUnknownCode);
    EXPECT_TRUE(Sent().empty());
    // Late bound, by its fixed dispatch id.
    EXPECT_EQ(Invoke(l, 0x60030022, InvokeKind::Method, {Variant(int32_t{2})}).ToInt32(), 1);
  });
}

// A note has no name to ask the package for: the lookup by full name answers from the
// keys of the loaded notes and sends nothing. The lookup by identifier finds a loaded note
// whatever its key.
TEST_F(ToDoListTest, SingleLookups) {
  WithMaster([&](ToDoList& l) {
    ASSERT_EQ(l.GetAll(), 3);
    // Mark starts a fresh record of sent requests, so the later check covers only the lookups.
    Mark();
    // GetByFullName matches the keys of loaded notes: "3~" finds the third note, while the text of
    // a note finds nothing.
    EXPECT_EQ(l.GetByFullName("3~"), l.Item(Variant(int32_t{3})));
    EXPECT_EQ(l.GetByFullName("Order lumber"), nullptr);
    // GetByListID finds the loaded note by identifier without sending a query.
    EXPECT_EQ(l.GetByListID("D2"), l.Item(Variant(int32_t{2})));
    EXPECT_TRUE(Sent().empty());

    auto added = l.Add({.Notes = "Fresh"});
    ASSERT_EQ(l.Commit(), 0);
    // A committed add has an empty key yet is still found by the ListID the response gave it.
    EXPECT_EQ(l.GetByListID(added->ListID()), added);

    ToDoList other;
    Mark();
    auto found = other.GetByListID("D1");
    ASSERT_TRUE(found);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<ToDoQueryRq requestID = \"1\"><ListID>D1</ListID></ToDoQueryRq>"});
    EXPECT_TRUE(other.GetByListID("D2")) << "a second unkeyed note joins as well";
    // Both queried notes join although neither has a key, so the count is 2.
    EXPECT_EQ(other.Count(), 2);
  });
}

TEST_F(ToDoListTest, DeleteRemovesTheNoteItFoundByPosition) {
  WithMaster([&](ToDoList& l) {
    auto added = l.Add({.Notes = "Short lived"});
    ASSERT_EQ(l.Commit(), 0);
    const std::string id = added->ListID();
    Mark();
    EXPECT_EQ(l.Delete(id), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"<ListDelRq requestID = \"1\"><ListDelType>ToDo</ListDelType><ListID>" +
                                               id + "</ListID></ListDelRq>"});
    EXPECT_EQ(l.Count(), 0);

    ASSERT_EQ(l.GetAll(), 3);
    // With false as the second argument Delete returns 0 but the note stays, so Count is still 3.
    EXPECT_EQ(l.Delete("D2", false), 0);
    EXPECT_EQ(l.Count(), 3);
    // Deleting D1 removes the note at position 1 and its "1~" key with it.
    EXPECT_EQ(l.Delete("D1"), 0);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_FALSE(l.ItemExists(Variant("1~")));
  });
}

// Every invalid note keeps its entry, keyed by the note's key (empty for an added note).
TEST_F(ToDoListTest, CommitKeepsTheEntriesOfEveryInvalidNote) {
  WithMaster([&](ToDoList& l) {
    // An empty Notes fails validation, while the second note is committed and becomes Clean.
    l.Add({.Notes = ""});
    auto fine = l.Add({.Notes = "Valid"});
    // With gErrorMode false, Commit returns the number of failed records; with it true, the same
    // failure raises kErrCommitErrors.
    TS().gErrorMode = false;
    EXPECT_EQ(l.Commit(), 1);
    EXPECT_EQ(fine->ObjectState(), qoObjectStateClean);
    // Only the empty note leaves an entry; the valid note adds none.
    EXPECT_EQ(Entries(*l.Errors()),
              "800403F3||Indicated object failed validation.  Check object's errors for details.");
    TS().gErrorMode = true;
    EXPECT_EQ(RaisedBy([&] { l.Commit(); }).Number(), kErrCommitErrors);
  });
}

TEST_F(ToDoListTest, SavedNotesLoadNewWithKeysAndEmptyErrors) {
  // Scratch file that receives the saved list.
  testing::TempFile file("todo_saved.xml", "", false);
  WithMaster([&](ToDoList& l) {
    ASSERT_EQ(l.GetAll(), 3);
    EXPECT_EQ(l.SaveToXml(file.Path()), 0);
    ToDoList other;
    Package().FailNext("ToDoQueryRq", 3000, "no");
    EXPECT_EQ(other.GetAll(), 0);
    ASSERT_EQ(other.Errors()->Count(), 1);
    // Loading from the file clears the error left by the failed GetAll.
    other.LoadFromXml(file.Path());
    EXPECT_EQ(other.Errors()->Count(), 0);
    ASSERT_EQ(other.Count(), 3);
    auto first = other.ItemOf<ToDo>(Variant("1~"));
    // Notes read from a file come back New, not Clean, yet keep their position keys and field
    // values.
    EXPECT_EQ(first->ObjectState(), qoObjectStateNew);
    EXPECT_EQ(first->Notes(), "Order lumber");
    EXPECT_EQ(first->ReminderDate(), Date::FromYmd(2002, 10, 15));
    EXPECT_TRUE(other.ItemOf<ToDo>(Variant("2~"))->IsDone());
  });
}

}  // namespace
}  // namespace brindlet

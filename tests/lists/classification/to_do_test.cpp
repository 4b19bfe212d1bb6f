#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/lists/classification/to_do.h"
#include "tests/lists/classification/record_test_support.h"
#include "tests/support/record_test_access.h"

namespace brindlet {
namespace {

using testing::Body;
using testing::Element;
using testing::Entries;
using testing::RaisedBy;
using testing::Written;

// 4095 characters pass, 4096 fail with the length entry, and an empty text is reported as null.
TEST(ToDoTest, NotesRule) {
  struct Case {
    std::string notes;
    std::string entries;
  };
  const Case cases[] = {
      {std::string(4095, 'n'), ""},
      {std::string(4096, 'n'), "800409C5|Notes|Notes cannot exceed 4095 characters"},
      {"", "800409C4|Notes|Notes cannot be null"},
  };
  for (const Case& c : cases) {
    ToDo t;
    t.Notes(c.notes);
    // Validate returns true exactly when no entry was recorded.
    EXPECT_EQ(t.Validate(), c.entries.empty()) << c.notes.size();
    EXPECT_EQ(Entries(*t.Errors()), c.entries) << c.notes.size();
  }
}

TEST(ToDoTest, AddBodyAndImage) {
  ToDo t;
  t.Notes("Call Acme");
  // The add body leaves ReminderDate out while it is zero, whereas the image writes it as None
  // along with the empty identity fields.
  EXPECT_EQ(Written(t, Body::Add), "<Notes>Call Acme</Notes><IsActive>true</IsActive><IsDone>false</IsDone>");
  EXPECT_EQ(Written(t, Body::Image),
            "<ListID></ListID><TimeCreated>None</TimeCreated><TimeModified>None</TimeModified>"
            "<EditSequence></EditSequence><Notes>Call Acme</Notes><IsActive>true</IsActive><IsDone>false</IsDone>"
            "<ReminderDate>None</ReminderDate>");
  t.IsDone(true);
  // Only the date part is written; the time of day set here does not reach the add body.
  t.ReminderDate(Date::FromYmdHms(2003, 1, 15, 9, 30, 0));
  EXPECT_EQ(Written(t, Body::Add),
            "<Notes>Call Acme</Notes><IsActive>true</IsActive><IsDone>true</IsDone>"
            "<ReminderDate>2003-01-15</ReminderDate>");
}

TEST(ToDoTest, NameIsTheNotesAndFullNameTheNameAsRead) {
  ToDo t;
  // Sets the key a list would give, to show that FromDom does not overwrite it.
  RecordTestAccess::SetCollectionKeyInternal(t, "2~");
  t.FromDom(Element("<ToDoRet><ListID>T1</ListID><Notes>Ship it</Notes><IsDone>true</IsDone>"
                    "<ReminderDate>None</ReminderDate></ToDoRet>"));
  EXPECT_EQ(t.Name(), "Ship it");
  EXPECT_EQ(Invoke(t, kDispIdValue, InvokeKind::Get).ToString(), "Ship it");
  EXPECT_EQ(t.FullName(), "");
  EXPECT_EQ(t.CollectionKey(), "2~");  // reading leaves the collection's key alone
  EXPECT_TRUE(t.IsDone());
  EXPECT_TRUE(t.ReminderDate().IsZero());
  // A second read carrying only Name keeps Notes from the first read.
  t.FromDom(Element("<ToDoRet><Name>From the package</Name></ToDoRet>"));
  EXPECT_EQ(t.FullName(), "From the package");
  EXPECT_EQ(t.Name(), "Ship it");
  // The name as read never goes into the image.
  EXPECT_EQ(Written(t, Body::Image).find("From the package"), std::string::npos);
}

TEST(ToDoTest, FieldsOfANoteReadFromThePackageAreFixed) {
  ToDo t;
  t.FromDom(Element("<ToDoRet><Notes>Old</Notes><IsDone>false</IsDone></ToDoRet>"));
  // Each field name is paired with its setter; every put on a read note must raise and leave both
  // the value and the Clean state as they were.
  const std::pair<const char*, std::function<void()>> setters[] = {
      {"Notes", [&] { t.Notes("New"); }},
      {"IsDone", [&] { t.IsDone(true); }},
      {"ReminderDate", [&] { t.ReminderDate(Date::FromYmd(2003, 1, 1)); }}};
  for (const auto& [field, set] : setters) {
    AutomationError e = RaisedBy(set);
    EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
    EXPECT_EQ(e.Source(), "ToDo");
    EXPECT_EQ(e.Description(), testing::NewOnlyRefusal(field));
  }
  EXPECT_EQ(t.Notes(), "Old");
  EXPECT_FALSE(t.IsDone());
  EXPECT_TRUE(t.ReminderDate().IsZero());
  EXPECT_EQ(t.ObjectState(), qoObjectStateClean);
  // A stale entry is added so the test can show that validating a Clean note removes it.
  t.Errors()->Add(1, "x", "y");
  EXPECT_TRUE(t.Validate());
  EXPECT_EQ(t.Errors()->Count(), 0);
}

TEST(ToDoTest, ModifyBodyIsEmptyAndUnknownElementsAreRefused) {
  ToDo t;
  // No field can change after a read, so the modify body is empty.
  EXPECT_EQ(Written(t, Body::Modify), "");
  AutomationError e = RaisedBy([&] { t.FromDom(Element("<ToDoRet><Notes>a</Notes><Priority>1</Priority></ToDoRet>")); });
  EXPECT_EQ(e.Number(), kErrObject);
  EXPECT_EQ(e.Source(), "Brindlet: ToDo");
  EXPECT_EQ(e.Description(), "Unknown Field: Priority");
  EXPECT_EQ(t.ObjectState(), qoObjectStateNew);
}

}  // namespace
}  // namespace brindlet

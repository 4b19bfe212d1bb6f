/*
 * Tests journal entry lines read from the package's debit and credit elements, written back in the
 * add form and the record-image form, changed after parsing, and validated. Elements enter through
 * RecordTestAccess::AddFromDom with a flag for debit or credit, and WrittenLines renders a line or
 * the whole list, with bRet choosing the form. Reading leaves the list New, while each parsed line
 * is Clean. The last two tests run in a session on the sample company, because accounts, classes
 * and entities are looked up there.
 */
#include "brindlet/transactions/lines/journal_entry_line.h"

#include <gtest/gtest.h>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_errors.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

using testing::Element;
using testing::WrittenLines;

// A journal entry's lines as the package answers them, one with a line identifier.
constexpr const char* kDebit =
    "<JournalDebitLine><TxnLineID>4-1</TxnLineID><AccountRef><ListID>8000001F-1</ListID>"
    "<FullName>Job Expenses</FullName></AccountRef><Amount>250.00</Amount><Memo>Reclass</Memo>"
    "<EntityRef><ListID>E-7</ListID><FullName>Geauga Electric</FullName></EntityRef>"
    "<ClassRef><ListID>C-3</ListID><FullName>Overhead</FullName></ClassRef></JournalDebitLine>";
// The credit names its account without an identifier and has no line identifier, so its add form
// and its image form are the same text.
constexpr const char* kCredit =
    "<JournalCreditLine><AccountRef><FullName>Checking</FullName></AccountRef><Amount>250.00</Amount>"
    "</JournalCreditLine>";

// The credit is read first and the debit second, yet both forms write the debit ahead. The add
// form drops TxnLineID, keeps the account by FullName only, and keeps the entity and the class by
// ListID only.
TEST(JournalEntryLineTest, WritesDebitsBeforeCreditsAndEachReferenceByItsRule) {
  JournalEntryLines lines;
  RecordTestAccess::AddFromDom(lines, false, Element(kCredit));
  RecordTestAccess::AddFromDom(lines, true, Element(kDebit));
  EXPECT_EQ(lines.ObjectState(), qoObjectStateNew) << "the journal entry sets the state, not the list";
  // Positions follow read order, so the credit read first is item 1 even though it is written
  // last.
  EXPECT_TRUE(lines.Item(2)->IsDebit());
  EXPECT_FALSE(lines.Item(1)->IsDebit());
  const std::string debit =
      "<JournalDebitLine><AccountRef><FullName>Job Expenses</FullName></AccountRef><Amount>250.00</Amount>"
      "<Memo>Reclass</Memo><EntityRef><ListID>E-7</ListID></EntityRef><ClassRef><ListID>C-3</ListID></ClassRef>"
      "</JournalDebitLine>";
  const std::string credit =
      "<JournalCreditLine><AccountRef><FullName>Checking</FullName></AccountRef><Amount>250.00</Amount>"
      "</JournalCreditLine>";
  EXPECT_EQ(WrittenLines(lines, false), debit + credit);
  // The image keeps each reference as it was read.
  const std::string debitImage =
      "<JournalDebitLine><AccountRef><ListID>8000001F-1</ListID><FullName>Job Expenses</FullName></AccountRef>"
      "<Amount>250.00</Amount><Memo>Reclass</Memo><EntityRef><ListID>E-7</ListID><FullName>Geauga Electric"
      "</FullName></EntityRef><ClassRef><ListID>C-3</ListID><FullName>Overhead</FullName></ClassRef>"
      "</JournalDebitLine>";
  EXPECT_EQ(WrittenLines(lines, true), debitImage + credit);

  // Raw currency carries four decimals, so 1000000 raw is 100.00. A line added with no account
  // writes only its amount.
  lines.Add({.Amount = Currency::FromRaw(1000000), .IsDebit = true});
  EXPECT_EQ(WrittenLines(*lines.Item(3), false), "<JournalDebitLine><Amount>100.00</Amount></JournalDebitLine>");
}

// A parsed line is Clean. Its amount, memo and debit side still take puts without changing that
// state, while the account, class and entity refuse theirs and keep the names read, so Validate
// still passes.
TEST(JournalEntryLineTest, AParsedLineTakesAmountsAndMemosButNoOtherNames) {
  JournalEntryLines lines;
  RecordTestAccess::AddFromDom(lines, true, Element(kDebit));
  Ref<JournalEntryLine> line = lines.Item(1);
  EXPECT_EQ(line->ObjectState(), qoObjectStateClean);
  line->Amount(Currency::FromRaw(1));
  line->Memo("changed");
  line->IsDebit(false);
  EXPECT_EQ(line->ObjectState(), qoObjectStateClean);
  // Each name member is put by its member name through Invoke, and each refusal names that field.
  for (const char* member : {"Account", "Class", "Entity"}) {
    SCOPED_TRACE(member);
    EXPECT_AUTOMATION_ERROR(Invoke(*line, member, InvokeKind::Put, {Variant("Checking")}), kErrFieldNotModifiable,
                            "JournalEntryLine", testing::FiledRefusal("field \"" + std::string(member) + "\""));
  }
  EXPECT_EQ(line->Account(), "Job Expenses");
  EXPECT_TRUE(line->Validate());
  EXPECT_EQ(line->Errors()->Count(), 0);

  // The entry set Clean after parsing: no line is added, but lines can still be removed.
  RecordTestAccess::SetObjectStateInternal(lines, qoObjectStateClean);
  EXPECT_AUTOMATION_ERROR(lines.Add(), kErrFieldNotModifiable, "JournalEntryLines",
                          testing::FiledRefusal("member \"Add\""));
  // Positions are 1-based, so Count() names the last line; Remove is not refused for this list in
  // the Clean state.
  lines.Remove(Variant(lines.Count()));
  EXPECT_EQ(lines.Count(), 0);
}

// Add empties the errors the list already held. The added line lacks an account, so Validate fails
// with one entry on the Account field.
TEST(JournalEntryLineTest, AddEmptiesTheErrorsAndNeedsNoAccount) {
  JournalEntryLines lines;
  lines.Errors()->Add(1, "f", "d");
  Ref<JournalEntryLine> line = lines.Add({.Amount = Currency::FromRaw(1000000), .IsDebit = true});
  EXPECT_EQ(lines.Errors()->Count(), 0);
  EXPECT_FALSE(line->Validate());
  EXPECT_EQ(testing::Entries(*line->Errors()), "8004070C|Account|" + std::string(kMsgJournalNeedsAccount));
}

class JournalLookupTest : public testing::SampleCompanyTest {};

// A zero amount passes and only a negative one is refused; raw -50000 is -5.00. An accounts
// payable line needs an entity that is a vendor, and an accounts receivable line needs a customer,
// where a customer:job path counts. A non-posting account is refused.
TEST_F(JournalLookupTest, ValidationAppliesTheAccountTypeRules) {
  InSession([] {
    struct Case {
      const char* account;
      const char* entity;
      int64_t amount;
      const char* errors;
    } cases[] = {
        {"Job Expenses", "", 1000000, ""},
        {"Job Expenses", "", 0, ""},
        {"Job Expenses", "", -50000, "8004070B|Amount|Journal lines can only contain positive amounts"},
        {"Accounts Payable", "Geauga Electric", 1000000, ""},
        {"Accounts Payable", "Bellweather Properties", 1000000,
         "8004070E|Entity|Transactions to accounts payable must include a vendor"},
        {"Accounts Payable", "", 1000000, "8004070E|Entity|Transactions to accounts payable must include a vendor"},
        {"Accounts Receivable", "Bellweather Properties:Lakeside Duplex", 1000000, ""},
        {"Accounts Receivable", "Allied Lumber Supply", 1000000,
         "8004070D|Entity|Transactions to accounts receivable must include a customer"},
        {"Accounts Receivable", "Marcy Tran", 1000000,
         "8004070D|Entity|Transactions to accounts receivable must include a customer"},
        {"Purchase Orders", "", 1000000, "8004070F|Account|Non-posting accounts cannot be used"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.account) + " / " + c.entity);
      JournalEntryLines lines;
      Ref<JournalEntryLine> line =
          lines.Add({.Account = c.account, .Amount = Currency::FromRaw(c.amount), .Entity = c.entity});
      // Validate returns true exactly when the case expects no error entries.
      EXPECT_EQ(line->Validate(), std::string(c.errors).empty());
      EXPECT_EQ(testing::Entries(*line->Errors()), c.errors);
    }
  });
}

// With a session open, names are resolved when they are put. An unknown name raises from the line,
// with the field and the name in the description, and leaves the former value. An Add whose class
// is unknown raises the same way and leaves the count at 1.
TEST_F(JournalLookupTest, NamesAreLookedUpWhenSetAndAFailedAddAppendsNothing) {
  InSession([] {
    JournalEntryLines lines;
    Ref<JournalEntryLine> line = lines.Add({.Account = "Checking", .Class = "Overhead", .Entity = "Luis Ortega"});
    EXPECT_EQ(line->Class(), "Overhead");
    struct Case {
      const char* member;
      int32_t number;
      const char* message;
    } cases[] = {{"Account", kErrInvalidAccount, kMsgInvalidAccount},
                 {"Class", kErrClassNotFound, kMsgClassNotFound},
                 {"Entity", kErrEntityNotFound, kMsgEntityNotFound}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.member);
      // The value is read back through the same member name, so the refused put can be shown to
      // change nothing.
      std::string before = Invoke(*line, c.member, InvokeKind::Get).ToString();
      EXPECT_AUTOMATION_ERROR(Invoke(*line, c.member, InvokeKind::Put, {Variant("Not In The File")}), c.number,
                              "Brindlet:JournalEntryLine",
                              std::string(c.message) + " (field \"" + c.member + "\", name \"Not In The File\")");
      EXPECT_EQ(Invoke(*line, c.member, InvokeKind::Get).ToString(), before);
    }
    EXPECT_AUTOMATION_ERROR(lines.Add({.Account = "Checking", .Class = "Not In The File"}), kErrClassNotFound,
                            "Brindlet:JournalEntryLine",
                            std::string(kMsgClassNotFound) + " (field \"Class\", name \"Not In The File\")");
    EXPECT_EQ(lines.Count(), 1);

    // The empty name leaves nothing of the former reference, its identifier included.
    RecordTestAccess::AddFromDom(lines, true, Element(kDebit));
    Ref<JournalEntryLine> parsed = lines.Item(2);
    // SetStates makes the parsed line New, which lets its account, entity and class take puts that
    // a Clean parsed line refuses.
    RecordTestAccess::SetStates(lines, qoObjectStateNew);
    parsed->Account("");
    parsed->Entity("");
    parsed->Class("");
    EXPECT_EQ(parsed->Entity(), "");
    EXPECT_EQ(WrittenLines(*parsed, false),
              "<JournalDebitLine><Amount>250.00</Amount><Memo>Reclass</Memo></JournalDebitLine>");
  });
}

}  // namespace
}  // namespace brindlet

// A transaction kind whose rules hold for records the package reports too: every rule of
// its table runs on such a record by the rule's kind, as it does on a new record.

#include <gtest/gtest.h>

#include <string>

#include "brindlet/core/qc_errors.h"
#include "brindlet/engine/field_table.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/engine/txn_record.h"
#include "tests/core/xmlbldr_test_support.h"
#include "tests/lists/classification/record_test_support.h"

namespace brindlet {
namespace {

using testing::Element;
using testing::Entries;

constexpr int32_t kTooLong = static_cast<int32_t>(0x800403F0);
constexpr int32_t kRefused = static_cast<int32_t>(0x800403F1);

#define NOTE_FIELDS(X) \
  X(Memo, "Memo", Text, Free, 0, 0) \
  X(RefNumber, "RefNumber", Text, Free, 0, 0)

// A transaction with a plain length rule beside a check of its own.
class Note : public TxnRecord {
 public:
  enum Field : uint16_t { BRINDLET_FIELD_ENUM(NOTE_FIELDS, kTxnHeadFields) };
  Note() : TxnRecord(Kind()) {}
  const ClassInfo& GetClassInfo() const override {
    static const ClassInfo info = testing::NamedClass("Note");
    return info;
  }
  static const TxnKind& Kind() {
    static const TxnKind kind = [] {
      TxnKind k;
      TxnHeadFields(k);
      AppendFieldTable(k, kTxnHeadFields, BRINDLET_FIELD_ROWS(NOTE_FIELDS));
      k.image = TxnHeadImage();
      k.rules = {{RuleKind::MaxLength, kMemo, 4, kTooLong, "Memo is too long"},
                 {RuleKind::Custom, 0, 0, 0, {}, [](detail::FieldView record) {
                    if (record.As<Note>().Text(kRefNumber) == "X")
                      record.Errors()->Add(kRefused, "RefNumber", "RefNumber X is refused");
                  }}};
      k.rulesOnClean = true;
      return FinishTxnKind(k, "Note");
    }();
    return kind;
  }
  using TxnRecord::Text;
};

TEST(TxnRecordRulesTest, AReportedRecordOfAKindWhoseRulesHoldRunsEachRuleByItsKind) {
  struct Case {
    const char* memo;
    const char* refNumber;
    const char* entries;
  };
  const Case cases[] = {
      {"ok", "1", ""},
      {"too long", "1", "800403F0|Memo|Memo is too long"},
      {"ok", "X", "800403F1|RefNumber|RefNumber X is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memo + std::string(" / ") + c.refNumber);
    Note note;
    note.FromDom(Element(std::string("<NoteRet><TxnID>1-1</TxnID><Memo>") + c.memo + "</Memo><RefNumber>" +
                         c.refNumber + "</RefNumber></NoteRet>"));
    ASSERT_EQ(note.ObjectState(), qoObjectStateClean);
    EXPECT_EQ(note.Validate(), std::string(c.entries).empty());
    EXPECT_EQ(Entries(*note.Errors()), c.entries);
  }
}

}  // namespace
}  // namespace brindlet

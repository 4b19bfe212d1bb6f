#pragma once
// A record kind described as data: its identity, its fields, the elements its reader
// accepts, the three ordered write lists (add body, modify body, record image) and its
// validation rules. The record engine (store/field_store.h) does the work from this table, so
// a kind adds code only where it departs from the pattern. Its own rules, write conditions and
// writers are handed the record to read (detail::FieldView); its sub-records' readers and its
// follow-ups, which store values, a detail::FieldWriter.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/not_modifiable.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class AutomationObject;
class FieldRecord;
class RecordList;
class XMLBLDR;
class XmlNode;
struct RecordKind;
namespace detail {
class FieldView;
class FieldWriter;
struct KindTables;
}

enum class FieldType : uint8_t {
  Text,
  Currency,  // stored as the raw ten-thousandths
  Date,
  Boolean,
  Int16,
  Int32,
  Double,
  Enum,     // a code of the enumeration table named by `aux`
  Ref,      // a list reference of the list type named by `aux`
  Address,  // an Address object
  Block,    // one sub-record, of one of the field's `subs` (the first when none was read)
  Lines,    // a RecordList of sub-records of the field's `subs`, in the order read or added
};

// How a public setter treats the record's state.
enum class SetRule : uint8_t {
  None,        // no public setter
  NewOnly,     // refused with "Field cannot be modified" once the record is not New
  Modifiable,  // marks a Clean record Dirty, even when the value is unchanged
  IfChanged,   // stores and marks only when the text differs
  Free,        // stores without touching the state
};

enum FieldFlags : uint8_t {
  kParentRef = 1,       // the hierarchical record's parent reference
  kEmptyKeepsValue = 2,  // the reader leaves the field alone for an empty element text
  kPlainCurrency = 4,    // the reader converts an amount as plain text: an empty text fails
  kNameDropsId = 8,      // Ref: a public put of another full name drops the identifier the reference held
  // A transaction's totals are worked out from it: every public put of it, plain or resolving,
  // leaves them stale, as a line's amount change does (TxnRecord).
  kFeedsTotals = 0x10,
  // Currency: an amount the package books in cents. A put holds the value as the amount form
  // writes it (RoundToCents), so that the figure shown, totalled and checked before a send is the
  // one sent, saved and booked.
  kCents = 0x20,
  // The reader takes a code text its enumeration table lacks as 0 rather than failing the
  // whole record: the package knows more kinds than the table lists.
  kUnknownCodeReadsZero = 0x80,
};

// No field: the end of a field list, or a choice element without a flag.
constexpr uint16_t kNoField = 0xFFFF;

// A kind of sub-record a Block or Lines field holds.
struct SubRecordDef {
  std::string_view element;     // the element it is read from and written in (record images)
  std::string_view addElement;  // the element it is written in in add bodies; `element` when empty
  const RecordKind& (*kind)() = nullptr;
  Ref<AutomationObject> (*make)() = nullptr;  // a new, empty sub-record (a FieldRecord)
  // Lines whose element is not a record of the line's own (a reference standing for a
  // line, say) are read and written by these (`write` given the element to write); the line
  // kind's FromDom and write lists otherwise.
  void (*read)(detail::FieldWriter line, const XmlNode& element) = nullptr;
  void (*write)(detail::FieldView line, XMLBLDR& bldr, std::string_view element) = nullptr;
  // The field record of a sub-record `make` made. The row knows the class it makes, so the
  // reader need not look the record up by a cast; without it, it does (AsFieldRecord).
  FieldRecord& (*record)(AutomationObject& made) = nullptr;
};

struct FieldDef {
  std::string_view name;  // the property name
  FieldType type;
  SetRule set = SetRule::None;
  int16_t aux = 0;  // enumeration table (qoEnumerationType) or list type (qoEnumListType)
  uint8_t flags = 0;
  // Run after every public put of the field (early- and late-bound alike, a resolving
  // setter's too), once the value is stored: the kind's own consequences of a change.
  void (*followUp)(detail::FieldWriter record) = nullptr;
  std::vector<SubRecordDef> subs;            // Block: the alternatives; Lines: the kinds of line
  Ref<RecordList> (*makeList)() = nullptr;  // Lines: a new, empty list object
};

// Pseudo fields the writers can name beside the real ones.
constexpr uint16_t kFirstPseudoField = 0xFFF0;
constexpr uint16_t kFieldFullName = 0xFFF0;  // the computed full name
constexpr uint16_t kFieldSublevel = 0xFFF1;  // the hierarchical record's depth
constexpr uint16_t kFieldUserData = 0xFFF2;  // the caller's value, images only
constexpr uint16_t kFieldParent = 0xFFF3;    // the parent reference of a hierarchical record
constexpr uint16_t kFieldIgnored = 0xFFFE;   // an accepted element whose text is not kept

// The text form of one element of a write list.
enum class WriteForm : uint8_t {
  Text,              // always, also when empty
  TextIfSet,         // only when not empty
  Amount,            // AmountToXml, always
  AmountIfNonZero,
  AmountIfPositive,  // only above 0
  Date,              // DateToXml, always ("None" for the zero date)
  DateIfSet,         // only when not the zero date
  DateTime,          // DateTimeToXml, always: the package's time stamps keep their time of day
  Bool,              // "true" / "false", always
  BoolIfTrue,        // "true", only when set
  Int,               // decimal, always
  IntIfPositive,     // decimal, only above 0
  EnumKeyIfSet,      // the value's key (text without blanks), only when the code is not 0
  EnumKey,           // the value's qbXML text, always
  EnumDescription,   // the value's display text, always
  EnumDescIfSet,     // the value's display text, only when the code is above 0
  // The reference forms are those of requests; a record image writes every reference whole
  // (identifier and full name), in the step's tag or, for none, the one the reference names.
  RefByName,         // InsertListRef: full name preferred, nothing for an empty reference
  RefOwn,            // the reference's own writer: identifier preferred, tag from the list type
  AddressAlways,     // aggregate with the non-empty lines, whatever the address's state
  AddressIfChanged,  // the same, only when the address is not Clean
  AddressAllLines,   // aggregate with every line, empty ones as empty elements (modify bodies)
  AddressAllLinesIfChanged,
  UserData,          // the caller's value as text, only when it is a plain value
  Custom,            // the kind's own writer
  Quantity,          // QuantityToXml, always
  QuantityIfNonZero,
  Price,             // PriceToXml, always
  Decimal,           // DecimalToXml (the decimals the value has, at least two), always
  DecimalIfNonZero,
  RefFullName,       // the reference by full name only, also an empty one
  RefFullNameIfSet,  // the same, nothing for an empty full name
  SubRecords,        // a Block's live sub-record or each line of Lines, in its add element and add body
  SubRecordsImage,   // the same in its element and record image
};

// The forms that write a reference (which a record image writes whole whatever its form).
constexpr bool IsRefForm(WriteForm form) {
  return form == WriteForm::RefByName || form == WriteForm::RefOwn || form == WriteForm::RefFullName ||
         form == WriteForm::RefFullNameIfSet;
}

// One element of a write list, named by its field: it is written under the element the field
// is read from, which RecordKind::Finish looks up in the kind's element list, so that an element
// is spelled once, in the kind's field table. A step gives its tag itself only for an element
// the kind writes but never reads, or for one of several elements its field is read from.
struct WriteStep {
  // The kind's own writer of a Custom step, given the step's element.
  using Writer = std::function<void(detail::FieldView, XMLBLDR&, std::string_view tag)>;

  WriteStep() = default;
  WriteStep(uint16_t field, WriteForm form, Writer custom = nullptr)
      : field(field), form(form), custom(std::move(custom)) {}
  WriteStep(uint16_t field, std::string_view tag, WriteForm form, Writer custom = nullptr)
      : field(field), tag(tag), form(form), custom(std::move(custom)) {}

  uint16_t field = kNoField;
  std::string_view tag;
  WriteForm form = WriteForm::Custom;
  Writer custom;
  // A choice: written under choiceTag instead of tag while the Boolean field `choice` is set
  // (Price or PricePercent by AmountIsPercent, say).
  uint16_t choice = kNoField;
  std::string_view choiceTag;
  // The step's own write condition beside its form's: the step is left out while it is false.
  bool (*when)(detail::FieldView) = nullptr;
};

// The step, written only while `when` holds for the record.
inline WriteStep When(bool (*when)(detail::FieldView), WriteStep step) {
  step.when = when;
  return step;
}

// A step written under one of two elements by a Boolean field: while the flag is set, the
// field's element whose reading sets it; else the field's other element.
inline WriteStep Choice(uint16_t field, WriteForm form, uint16_t flag) {
  WriteStep step(field, form);
  step.choice = flag;
  return step;
}
// The same under the two elements given.
inline WriteStep Choice(uint16_t field, std::string_view tag, WriteForm form, uint16_t flag,
                        std::string_view flagTag) {
  WriteStep step(field, tag, form);
  step.choice = flag;
  step.choiceTag = flagTag;
  return step;
}

// How an element's text becomes a field value.
struct ElementDef {
  std::string_view element;
  uint16_t field;  // kFieldIgnored for elements read and dropped
  // A choice element: reading it also stores flagValue in the Boolean field `flag`
  // (PricePercent sets AmountIsPercent, Price clears it).
  uint16_t flag = kNoField;
  bool flagValue = false;
};

// The element of the caller's UserData: every kind reads it, and its record image writes it.
inline ElementDef UserDataElement() { return {"UserData", kFieldUserData}; }

enum class RuleKind : uint8_t {
  Name,           // empty -> "Name cannot be null"; longer than limit -> the kind's too-long error
  MaxLength,      // text longer than limit
  Parent,         // the parent must be found in the master list
  ParentSameKind,  // Parent, then a parent found must match the record in `field` (its ObjectType for kNoField)
  RefExists,      // the reference in `field` must name a record of its list
  RefValid,       // the reference in `field` must be empty or name a record of its list
  Address,        // the address's own validation must pass
  SubRecords,     // a Block's live sub-record (each line of Lines) validates; its entries join the record's
  Custom,
};

// A validation rule. The Field of every Errors entry is said one way, whichever kind or rule
// adds it: the property the entry is about, as a caller reads it ("CompanyName", "Terms");
// inside a block or a line, the path to it from the record, the line by its list's property and
// position ("SalesOrPurchase.Account", "Lines(2)", "GroupLines(3).Quantity"); and nothing for
// an entry about the record as a whole (the package's refusal of it). A rule of the table names
// its field by `field` and the engine says it; a custom rule adds its entries by field through
// AddFieldError, and names a line by LinePath.
struct Rule {
  RuleKind kind;
  uint16_t field = 0;
  int limit = 0;
  int32_t number = 0;
  std::string_view message;
  std::function<void(detail::FieldView)> custom = nullptr;
};

// Adds the entry (number, the field's property name, message) to the record's Errors.
void AddFieldError(detail::FieldView record, uint16_t field, int32_t number, std::string message);
// The Field of an entry about the line at `position` of the list `list`, or about its `field`:
// "Lines(2)", "GroupLines(3).Quantity".
std::string LinePath(std::string_view list, int32_t position, std::string_view field = {});

struct RecordKind {
  std::string_view className;   // class name: source of "Field cannot be modified"
  // Why a record of the kind that is not New refuses a new-only field, said after the field in
  // "Field cannot be modified".
  std::string_view notNewReason = kNewOnlyFieldNotModifiable;
  std::string_view errorWord;   // word after "Brindlet: " in raised object errors
  int16_t objectType = 0;       // qoEnumListObjectType
  int16_t ownListType = 0;      // qoEnumListType of its own list (parent references)
  bool hierarchical = false;
  bool reportsAddressState = false;  // a Clean record reports Dirty while an address is Dirty
  bool readLeavesState = false;      // FromDom leaves the state as it is (blocks and group lines stay New)
  std::vector<FieldDef> fields;      // a list kind starts with CommonFields() (list_record.h)
  std::vector<ElementDef> elements;  // accepted elements of the reader
  std::vector<WriteStep> addBody;
  std::vector<WriteStep> modifyBody;  // empty with modifyRefusal set: the kind is never modified
  std::vector<WriteStep> image;
  std::vector<Rule> rules;
  std::string_view modifyRefusal;      // raised by XMLModify for kinds the package never modifies
  std::string_view unknownFieldText = "Unknown Field: ";

  // The engine's tables of the kind (store/kind_tables.h): the record layout and the reader's
  // lookup tables, built by Finish() and shared by copies of the finished kind.
  std::shared_ptr<const detail::KindTables> tables;

  uint16_t FieldIndex(std::string_view name) const;  // raises when the kind has no such field
  // Gives each step without a tag the element its field is read from (and a choice without
  // its flag's element that one); a step that writes an element of its own and finds none
  // is a fault of the kind's table. Finish does it for the kind's three write lists.
  void NameSteps(std::vector<WriteStep>& steps) const;
  RecordKind& Finish();
};

// The length of a UTF-8 text in characters (code points), as the length rules count it.
size_t CharCount(std::string_view text);

}  // namespace brindlet

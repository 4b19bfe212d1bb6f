#pragma once
// A record's field store: what a record is to the engine. It holds the field values by index
// into the kind's table, the record state and the states of its addresses, the objects of its
// references, addresses, blocks and line lists, its Errors and the caller's UserData, and answers
// for a transaction's line slots; it reads a response element into them, writes the add body,
// modify body and record image from the kind's write lists and runs the kind's rules. Every
// FieldRecord owns one, in place.
//
// A kind's rules, write conditions and writers do not take the store: they read the record
// through a FieldView (field_view.h), add to its Errors and may validate its own lines; nothing
// else of the record changes.
//
// The store is the engine's: the records, the collections, the readers and the type-information
// glue reach it by StoreOf(record), a record class's own members by Store(). The header is not
// installed, so a caller of the library, who holds only the record classes' typed members, can
// neither store past the set rules nor change a state.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace pugi {
struct xml_node_struct;
}

namespace brindlet {

enum class FieldArea : uint8_t;
enum class FieldType : uint8_t;
class LineRecord;
struct ElementDef;
struct FieldLayout;
struct ReadHints;

namespace detail {

struct KindTables;

class FieldStore {
 public:
  FieldStore(FieldRecord& owner, const RecordKind& kind);
  FieldStore(const FieldStore&) = delete;
  FieldStore& operator=(const FieldStore&) = delete;
  ~FieldStore();

  // The store of a record: the engine's one way from a record to what it holds.
  static FieldStore& Of(FieldRecord& record) { return *std::launder(reinterpret_cast<FieldStore*>(record.store_)); }
  static const FieldStore& Of(const FieldRecord& record) {
    return *std::launder(reinterpret_cast<const FieldStore*>(record.store_));
  }

  const RecordKind& Kind() const { return *kind_; }
  // The record that owns the store, as its class; const through a const store.
  FieldRecord& Record() { return *owner_; }
  const FieldRecord& Record() const { return *owner_; }
  template <class R>
  R& As() {
    return static_cast<R&>(*owner_);
  }
  template <class R>
  const R& As() const {
    return static_cast<const R&>(*owner_);
  }

  // --- state ---------------------------------------------------------------------------------
  // The state as stored, and its setter: neither marks nor checks anything.
  qoEnumObjectState State() const { return static_cast<qoEnumObjectState>(state_); }
  void SetState(qoEnumObjectState state) { state_ = static_cast<uint8_t>(state); }
  // The state a caller sees: a Clean record of a kind that reports its addresses' state is
  // Dirty while one of them is.
  qoEnumObjectState ReportedState() const;
  // The state of the record's first address; New for a kind without one. The collections
  // of single-address kinds look at it to write a clean record whose address changed.
  qoEnumObjectState AddressState() const;
  // Sets every address of the record to the given state.
  void SetAddressStates(qoEnumObjectState state);
  // Every address object the record makes from now on refuses changes once clean (the
  // addresses of transactions).
  void FixAddresses() { fixedAddresses_ = true; }
  // The state rule of a public setter: raises "Field cannot be modified" for a new-only
  // field of a record that is not New (naming `field` where the kind says why), marks a Clean
  // or Dirty record Dirty otherwise.
  void MarkDirty(bool newOnly, uint16_t field = UINT16_MAX);  // UINT16_MAX: kNoField
  // What a put runs once the value is stored: the field's follow-up (FieldDef::followUp), then
  // the record class's own (FieldRecord::OnPut).
  void FollowUp(uint16_t field);

  // The check of a text entering the record (a put, an Add, an internal setter) before anything
  // of the record changes: a text (or a reference's full name) that no request or saved file
  // can carry (not UTF-8, or holding a character XML cannot carry) is refused naming the field.
  void CheckEntering(uint16_t field, std::string_view text) const;
  // The overflow (6) of a value the field cannot take or that takes the figures worked out from
  // it beyond their range, naming the field and the value (a text in quotes): "Overflow (field
  // "Quantity", value 12.5)", from the record's RefusalSource().
  [[noreturn]] void RaiseOverflow(uint16_t field, const Variant& value) const;
  // Runs `work`: what a put of `field`, given `value`, sets off once the value is held (the
  // figures worked out from it, the totals of the transaction it feeds, the puts it makes
  // itself). An overflow met there is the arithmetic's, which names nothing the caller did; the
  // put the caller made raises it again naming its field and the value it was given. The puts it
  // makes itself let it pass to that one (PutJournal::Naming). An overflow that names what it
  // is said of already (a date worked out beyond the range) passes as it is, as every other
  // error does.
  template <class Work>
  void SayOverflowOf(uint16_t field, const Variant& value, Work&& work) const {
    SayOverflowOf(field, value, [](void* w) { (*static_cast<std::remove_reference_t<Work>*>(w))(); },
                  std::addressof(work));
  }
  // The property name of a field, or of a pseudo field the record's class gives meaning to.
  std::string_view FieldName(uint16_t field) const;
  // The value a put of the currency field holds: its cents for a field held in cents (kCents).
  Currency PutValue(uint16_t field, Currency value) const;

  Ref<qcErrors> Errors() const;
  const Variant& UserData() const;
  void UserData(Variant value);

  // --- values by field index -------------------------------------------------------------------
  // A pseudo field (kFieldFullName, kFieldSublevel, ...) reads what the record's class answers
  // for it.
  std::string Text(uint16_t field) const;
  // Text as a view of the record's own bytes where the field keeps them, else of `scratch`;
  // good until the record (or scratch) changes.
  std::string_view TextView(uint16_t field, std::string& scratch) const;
  Currency CurrencyValue(uint16_t field) const { return Currency::FromRaw(Int64(field)); }
  Date DateValue(uint16_t field) const { return Date(DoubleValue(field)); }
  bool Bool(uint16_t field) const { return Int64(field) != 0; }
  int32_t Int(uint16_t field) const { return static_cast<int32_t>(Int64(field)); }
  double DoubleValue(uint16_t field) const;
  // The reference of a Ref field (created on first use with the field's list type); of a
  // pseudo field, the one the record's class holds (a list record's parent).
  Ref<qcListObjectRef> RefField(uint16_t field) const;
  std::string RefName(uint16_t field) const;  // the reference's full name, "" when none
  // The Address of an Address field (created with the record).
  Ref<Address> AddressField(uint16_t field) const;
  // The live sub-record of a Block field, made of the first alternative when none is, and
  // the index of its alternative in the field's `subs`.
  Ref<AutomationObject> Block(uint16_t field) const;
  size_t BlockAlternative(uint16_t field) const;
  // Replaces the live sub-record by a new, empty one of that alternative (also when it is
  // of that alternative already: everything in the old one is lost).
  void SwitchBlock(uint16_t field, size_t alternative);
  // The list of a Lines field, made empty on first use; a list the caller set stays the
  // record's own. Setting nothing lets the next use make a new one.
  Ref<RecordList> LineList(uint16_t field) const;
  void SetLineList(uint16_t field, Ref<RecordList> list);

  // --- puts: the checks of the value (CheckEntering..., the record class's CheckPut), the
  // field's set rule (MarkDirty), the value, then the field's follow-up; what a put changed
  // after its checks is taken back when it raises (put_journal.h) -------------------------
  void SetText(uint16_t field, std::string value);
  void SetCurrency(uint16_t field, Currency value);
  void SetDate(uint16_t field, Date value);
  void SetBool(uint16_t field, bool value);
  void SetInt(uint16_t field, int32_t value);
  void SetRefName(uint16_t field, std::string fullName);
  // A put from a late-bound value: the record class's own put of the field (PutField), which
  // by default is PutByType, the put of the field's type.
  void Put(uint16_t field, const Variant& value) { owner_->PutField(field, value); }
  void PutByType(uint16_t field, const Variant& value);

  // --- line slots: the lists of a transaction, by slot (TxnKind::slots); never fetches -------
  // A const store hands its lists out const, as it hands out its record.
  brindlet::LineList& Lines(size_t slot) { return owner_->SlotLines(slot); }
  const brindlet::LineList& Lines(size_t slot) const { return owner_->SlotLines(slot); }
  template <class L>
  L& Lines(size_t slot) {
    return static_cast<L&>(Lines(slot));
  }
  template <class L>
  const L& Lines(size_t slot) const {
    return static_cast<const L&>(Lines(slot));
  }
  // The line at a 1-based position of the slot's list, read only.
  const LineRecord& LineAt(size_t slot, int32_t position) const;
  // Runs the own validation of that line, which records what it finds into the line's Errors
  // and changes nothing else of it: what a rule of the record may do to the record's own lines.
  bool ValidateLine(size_t slot, int32_t position) const;

  // --- stores without any state rule (readers, copies, the collections' internal setters) ----
  // A text is checked as it enters (CheckEntering), and so is a date worked out for a Date
  // field (CheckEnteringDate): the collections' Add hands its arguments to these, and a
  // transaction stores the dates its terms give by them.
  void StoreText(uint16_t field, std::string_view value);
  void StoreInt(uint16_t field, int64_t value);
  void StoreDouble(uint16_t field, double value);
  void StoreBool(uint16_t field, bool value) { StoreInt(field, value ? 1 : 0); }
  // The full name of a Ref field's reference; kept as text, as one read from an answer is,
  // while no object was made for it. Under kFieldParent, the parent a nesting kind's record is
  // given (checked as it enters); under kFieldSublevel (StoreInt), its depth: a flat kind keeps
  // neither.
  void StoreRefName(uint16_t field, std::string_view fullName);

  // --- the parent reference of a nesting kind --------------------------------------------------
  // Kept as texts like any other reference read from a response: ReadHeldParent reads them
  // (false for a kind without room for them, which reads the reference object instead),
  // HasHeldParent whether any was read, HeldParentName the full name read, and MakeHeldParent
  // the reference object made of them (an empty one when none were read).
  bool ReadHeldParent(const XmlNode& element);
  std::string_view HeldParentName() const;
  bool HasHeldParent() const;
  Ref<qcListObjectRef> MakeHeldParent() const;

  // --- what a put that raises takes back (put_journal.h) ----------------------------------------
  // The record as it stands: its values, state, addresses, references, extras and blocks. Taken
  // back, the record holds them again; a reference or an address made since keeps its object
  // (whoever shares it sees the change), which takes back what the record held for it.
  // An image is filled in place, so that the buffers of one put serve the next (a put keeps a
  // record and its owner, and a caller's grid edit runs thousands of them); `SpareImage` lets go of
  // the objects it holds and keeps its room only while it is of an everyday record's size (a
  // record with a great text once kept leaves none behind).
  struct Image;
  struct ImageFree {
    void operator()(Image* image) const;
  };
  using ImageHolder = std::unique_ptr<Image, ImageFree>;
  void TakeImage(ImageHolder& into) const;
  void RestoreImage(const Image& image);
  static void SpareImage(ImageHolder& image);

  // --- reading, writing, validating ------------------------------------------------------------
  // Fills the record from its element and leaves it (and its addresses) Clean; raises the
  // kind's unknown-field error for an element the kind does not accept.
  void Read(const XmlNode& node);
  // Writes the steps; `image` when they write a record image, where every reference is
  // written whole (its identifier and its full name) whatever its step's form.
  void Write(const std::vector<WriteStep>& steps, XMLBLDR& bldr, bool image) const;
  // Records what each of the kind's rules finds, in order, each by its kind.
  void ApplyRules();
  // Empties Errors, then runs the kind's rules in order; a Clean record passes unchecked.
  bool Validate();

 private:
  // A code entering the record is refused, naming the field and the code, when its
  // enumeration table lacks it (0 stands for none, as the writers leave it out); so is a date
  // outside the platform's range (overflow, naming the field and the value).
  void CheckEnteringCode(uint16_t field, int64_t code) const;
  void CheckEnteringDate(uint16_t field, Date value) const;
  // The live sub-record of a Block field, as its field record.
  FieldRecord& BlockRecord(uint16_t field) const;
  // The object of a Ref, Address, Block or Lines field, or null while none was made.
  const AutomationObject* ObjectAt(uint16_t field) const;
  void SetDouble(uint16_t field, double value);

  // A value stored under a field of another type (a text under a date field, say): kept
  // apart, so that such a use reads back what it stored without costing every record room.
  struct Extra {
    uint16_t field;
    std::string text;
    int64_t num = 0;
    double dbl = 0.0;
    Ref<AutomationObject> obj;
  };

  // What few records hold, kept apart so that the others carry one pointer for it: values
  // stored under a field of another type, and the caller's UserData.
  struct Rare {
    std::vector<Extra> extras;
    Variant userData;
  };
  Rare& RareParts() const;

  // The layout of the kind's fields; the kind's own unless its table changed after Finish.
  inline const FieldLayout& Layout() const;
  inline bool Stored(uint16_t field, FieldArea area) const;
  static inline bool IsReal(FieldType t);
  int64_t Int64(uint16_t field) const;
  const Extra* FindExtra(uint16_t field) const;
  Extra& EnsureExtra(uint16_t field) const;
  // The object slot of a Ref or Address field; an Extra's for other fields. A Ref field's
  // object is made here from the texts read into the record, when there are any.
  Ref<AutomationObject>& ObjectSlot(uint16_t field) const;
  void MakeHeldObject(uint16_t field) const;
  // A reference held as texts in the two slots from `first` (identifier, full name): whether
  // either was read, the reference object made of them, and the reading of them.
  bool HeldRefTexts(uint16_t first) const;
  Ref<qcListObjectRef> MakeRef(uint16_t first, qoEnumListType list) const;
  void ReadRefTexts(uint16_t first, pugi::xml_node_struct* element, const XmlNode& record);
  // The state of an Address field's address, made or not.
  qoEnumObjectState AddressStateOf(uint16_t field) const;
  bool AnyAddressDirty() const;
  void MarkBySetRule(uint16_t field);
  // A typed put of a value already checked as its type: the class's CheckPut, then, under the
  // put's journal, the set rule's mark, `store`, and the field's follow-up, whose overflow is
  // said of the put with the value it was given (`given`, else `value`).
  template <class Store>
  void PutChecked(uint16_t field, const Variant& value, Store store, const Variant* given = nullptr);
  // SayOverflowOf out of line, `work` run by `run`: the naming it asks the put journal for stays
  // with the store's sources, so that the store's header passes no journal on to its users.
  void SayOverflowOf(uint16_t field, const Variant& value, void (*run)(void*), void* work) const;
  // An overflow as the arithmetic raises it: the platform's text alone.
  static bool NamesNothing(const AutomationError& e);
  void StoreSublevel(int64_t value);
  // StoreText of a text already checked.
  void AssignText(uint16_t field, std::string_view value);

  // The text of a Text field's slot, and its replacement (see block_).
  inline std::string_view TextAt(uint16_t slot) const;
  inline void PutText(uint16_t slot, std::string_view value);
  void ReplaceText(uint16_t slot, std::string_view value);
  void CompactTexts();
  uint64_t& Word(size_t index) const { return block_[index]; }
  inline size_t WordCount() const;
  inline char* TextBytes() const;
  // Makes the block hold at least `room` text bytes, keeping the words and texts.
  void ReserveText(size_t room);
  // The object of an Object slot, or null while none was made.
  inline AutomationObject* HeldObject(uint16_t slot) const;
  // The slot itself, made room for.
  inline Ref<AutomationObject>& ObjectAtSlot(uint16_t slot) const;

  // The reader (field_store_reader.cpp).
  // The index of the element of that name (as written) in the kind's element list, or -1,
  // once the element that last followed the previous one (which Read tries itself) was not
  // it; tries the ones after the previous element first, as the package writes a record's
  // elements in a fixed order. `text` is the text the record was parsed in, when it was parsed
  // in place (ParsedText).
  int32_t ElementOf(const KindTables& tables, const char* name, int32_t previous, ReadHints& hints,
                    std::string_view text) const;
  // Whether the kind's elements are found by the ones that followed each before (its names are
  // unique and each has a key to compare by).
  bool FollowersHinted(const KindTables& tables) const;
  bool IsElement(const KindTables& tables, size_t i, const char* name, std::string_view text) const;
  // Reads one element of `record` (the element Read reads), by the parser's node; a handle on
  // it is made only for the values that need one.
  void ReadElement(const ElementDef& def, pugi::xml_node_struct* child, const XmlNode& record);
  void ReadSubRecord(const ElementDef& def, pugi::xml_node_struct* child, const XmlNode& record);

  // The writer (field_store_writer.cpp).
  void WriteOne(const WriteStep& step, XMLBLDR& bldr, bool image) const;
  void WriteSubRecords(const WriteStep& step, XMLBLDR& bldr) const;
  // A reference step of a record image: the reference whole, in the step's tag (or, for none,
  // the element the reference names itself).
  void WriteWholeRef(const WriteStep& step, std::string_view tag, XMLBLDR& bldr) const;
  // The identifier and full name a reference field holds; read from the texts kept while no
  // object was made for them, so that writing them makes none.
  std::pair<std::string_view, std::string_view> RefTexts(uint16_t field) const;

  // The rules (field_store_rules.cpp).
  void ApplyRule(const Rule& rule);
  void ValidateSubRecords(uint16_t field);

  FieldRecord* owner_;
  const RecordKind* kind_;
  const FieldLayout* layout_;  // the kind's, or one of the record's own (ownsLayout_)
  // The record's values in one block: the Word fields' values (whole numbers, or the bits of
  // reals), then one word per Text slot, the offset (high half) and length (low half) of its
  // value among the text bytes, then room for textRoom_ text bytes. A record's words and
  // texts so take one allocation between them, made with the record at the size the last
  // record of its kind read needed.
  // Each address not made yet has a word for its state there too, and seven text slots.
  // A record made by MakeRecord (make_record.h) starts with its block in its own allocation,
  // after the object; it is the record's own to free only once it has moved out of there.
  uint64_t* block_ = nullptr;
  // The objects of Ref, Address, Block and Lines fields, by their slots (Layout().objects of
  // them); none until the first is made (a record read from an answer keeps its references and
  // addresses as texts), or from the start in the record's own allocation (objectsInRoom_, see
  // FieldLayout::objectsInRoom).
  mutable Ref<AutomationObject>* objects_ = nullptr;
  mutable std::unique_ptr<Rare> rare_;
  mutable Ref<qcErrors> errors_;
  uint32_t textSize_ = 0;
  uint32_t textRoom_ = 0;
  uint32_t textWaste_ = 0;  // text bytes that no field uses any more
  uint8_t state_ = qoObjectStateNew;
  bool ownsBlock_ : 1 = false;
  bool ownsLayout_ : 1 = false;
  bool fixedAddresses_ : 1 = false;
  bool objectsInRoom_ : 1 = false;  // objects_ lies in the record's own allocation
};

inline FieldStore& StoreOf(FieldRecord& record) { return FieldStore::Of(record); }
inline const FieldStore& StoreOf(const FieldRecord& record) { return FieldStore::Of(record); }

}  // namespace detail
}  // namespace brindlet

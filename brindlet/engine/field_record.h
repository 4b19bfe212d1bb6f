#pragma once
// The field record engine: a record of any kind driven by its RecordKind table. It holds
// the field values, the record state and its rules (MarkDirty), reads a response element
// (FromDom), writes the add body, modify body and record image, validates, and keeps the
// record's Errors and the caller's UserData. List records (list_record.h) add identity and
// hierarchy on top; blocks, lines and transactions stand on it directly.
//
// It is not an automation object itself: a class derives from it beside its interface
// (AutomationObject, qcListObject, ...). Where that interface declares a member of the same
// signature (Errors, ObjectState, FromDom, Validate, XMLInsert, ...), the class overrides it
// once and forwards to the one here.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace pugi {
struct xml_node_struct;
}

namespace brindlet {

namespace detail {
struct RecordAccess;
}

class Address;
class AutomationObject;
class XMLBLDR;
class XmlNode;
class qcErrors;
class qcListObjectRef;
class RecordList;
struct ReadHints;

class FieldRecord {
 public:
  explicit FieldRecord(const RecordKind& kind);
  FieldRecord(const FieldRecord&) = delete;
  FieldRecord& operator=(const FieldRecord&) = delete;
  virtual ~FieldRecord();

  const RecordKind& Kind() const { return *kind_; }

  virtual qoEnumListObjectType ObjectType() const;
  virtual Ref<qcErrors> Errors() const;
  virtual qoEnumObjectState ObjectState() const;  // the reported state
  // Fills the record from its element and leaves it (and its addresses) Clean; raises the
  // kind's unknown-field error for an element the kind does not accept. Returns 0.
  virtual int32_t FromDom(const XmlNode& node);
  // Empties Errors, then runs the kind's rules in order; a Clean record passes unchecked.
  virtual bool Validate();
  virtual int32_t XMLInsert(XMLBLDR& bldr);
  virtual int32_t XMLModify(XMLBLDR& bldr);
  virtual int32_t XMLQueryRs(XMLBLDR& bldr);

  const Variant& UserData() const;
  void UserData(Variant value);

 protected:
  // The engine's raw access: values by field index, stores that skip the set rules, the
  // state itself. A caller holding it could change a clean record without marking it, and
  // its commit would never send the change; so the kinds (derived classes) use it directly
  // and the rest of the engine reaches it through detail::RecordAccess.
  // State setters the collections use; none of them changes anything else.
  qoEnumObjectState StoredState() const { return state_; }
  void SetObjectStateInternal(qoEnumObjectState state) { state_ = state; }
  // The state of the record's first address; New for a kind without one. The collections
  // of single-address kinds look at it to write a clean record whose address changed.
  qoEnumObjectState AddressState() const;
  // Sets every address of the record to the given state.
  void SetAddressStates(qoEnumObjectState state);
  // Every address object the record makes from now on refuses changes once clean (the
  // addresses of transactions).
  void FixAddresses() { fixedAddresses_ = true; }

  // Field values by index into the kind's field table. A pseudo field (kFieldFullName,
  // kFieldSublevel, ...) reads what the record's class answers for it.
  std::string Text(uint16_t field) const;
  // Text as a view of the record's own bytes where the field keeps them, else of `scratch`;
  // good until the record (or scratch) changes.
  std::string_view TextView(uint16_t field, std::string& scratch) const;
  Currency CurrencyValue(uint16_t field) const;
  Date DateValue(uint16_t field) const;
  bool Bool(uint16_t field) const;
  int32_t Int(uint16_t field) const;
  double DoubleValue(uint16_t field) const;
  // The reference of a Ref field (created on first use with the field's list type).
  virtual Ref<qcListObjectRef> RefField(uint16_t field) const;
  std::string RefName(uint16_t field) const;  // the reference's full name, "" when none
  // The Address of an Address field (created with the record).
  Ref<Address> AddressField(uint16_t field) const;
  // The live sub-record of a Block field, made of the first alternative when none is, and
  // the index of its alternative in the field's `subs`.
  Ref<AutomationObject> Block(uint16_t field) const;
  FieldRecord& BlockRecord(uint16_t field) const;
  size_t BlockAlternative(uint16_t field) const;
  // Replaces the live sub-record by a new, empty one of that alternative (also when it is
  // of that alternative already: everything in the old one is lost).
  void SwitchBlock(uint16_t field, size_t alternative);
  // The list of a Lines field, made empty on first use; a list the caller set stays the
  // record's own. Setting nothing lets the next use make a new one.
  Ref<RecordList> LineList(uint16_t field) const;
  void SetLineList(uint16_t field, Ref<RecordList> list);

  // Setters that apply the field's set rule (MarkDirty) before storing.
  void SetText(uint16_t field, std::string value);
  void SetCurrency(uint16_t field, Currency value);
  // The value a put of the currency field holds: its cents for a field held in cents (kCents).
  Currency PutValue(uint16_t field, Currency value) const;
  void SetDate(uint16_t field, Date value);
  void SetBool(uint16_t field, bool value);
  void SetInt(uint16_t field, int32_t value);
  void SetDouble(uint16_t field, double value);
  void SetRefName(uint16_t field, std::string fullName);

  // Stores without any state rule (readers, copies, internal setters). A text is checked as it
  // enters (CheckEntering): the collections' Add hands its arguments to internal setters.
  void StoreText(uint16_t field, std::string value);
  void StoreInt(uint16_t field, int64_t value);
  void StoreDouble(uint16_t field, double value);
  void StoreBool(uint16_t field, bool value) { StoreInt(field, value ? 1 : 0); }
  // The full name of a Ref field's reference; kept as text, as one read from an answer is,
  // while no object was made for it.
  void StoreRefName(uint16_t field, std::string_view fullName);

  // The state rule of a public setter: raises "Field cannot be modified" for a new-only
  // field of a record that is not New (naming `field` where the kind says why), marks a Clean
  // or Dirty record Dirty otherwise.
  void MarkDirty(bool newOnly, uint16_t field = kNoField);

  // The checks of a value entering the record (a put, an Add, an internal setter), by the
  // field's type, before anything of the record changes: a text (or a reference's full name)
  // that is not UTF-8 is refused naming the field; so is a code its enumeration table lacks,
  // naming the field and the code (0 stands for none, as the writers leave it out).
  void CheckEntering(uint16_t field, std::string_view text) const;
  void CheckEnteringCode(uint16_t field, int64_t code) const;
  // The property name of a field, or of a pseudo field a class gives meaning to.
  virtual std::string_view FieldName(uint16_t field) const;

  // The pseudo fields a class gives meaning to (identity and hierarchy of list records).
  // The defaults know kFieldUserData and kFieldIgnored and answer empty for the others.
  virtual void ReadPseudoField(uint16_t field, const XmlNode& child);
  // The parent reference of a nesting kind, kept as texts like any other reference read from
  // a response: ReadHeldParent reads them (false for a kind without room for them, which reads
  // the reference object instead), HasHeldParent whether any was read, HeldParentName the
  // full name read, and MakeHeldParent the reference object made of them (an empty one when
  // none were read).
  bool ReadHeldParent(const XmlNode& element);
  std::string_view HeldParentName() const;
  bool HasHeldParent() const;
  Ref<qcListObjectRef> MakeHeldParent() const;
  virtual std::string PseudoText(uint16_t field) const;
  virtual int64_t PseudoInt(uint16_t field) const;
  virtual const AutomationObject* PseudoObject(uint16_t field) const;
  // A rule of a kind that this engine leaves to the record's class (RuleKind::Name and
  // RuleKind::Parent of list records).
  virtual void ApplyOwnRule(const Rule& rule);
  // Records what each of the kind's rules finds, in order, each by its kind.
  void ApplyRules();
  // A WriteForm::Custom step; kinds whose writer departs from the forms override it.
  virtual void WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const;

  // Writes the steps; `image` when they write a record image, where every reference is
  // written whole (its identifier and its full name) whatever its step's form.
  void Write(const std::vector<WriteStep>& steps, XMLBLDR& bldr, bool image) const;
  const AutomationObject* ObjectAt(uint16_t field) const;

 private:
  friend struct detail::RecordAccess;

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
  const FieldLayout& Layout() const { return *layout_; }
  bool Stored(uint16_t field, FieldStore store) const {
    const FieldLayout& l = Layout();
    return field < l.fieldCount && l.store[field] == store;
  }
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
  // StoreText of a text already checked.
  void AssignText(uint16_t field, std::string_view value);
  // The text of a Text field's slot, and its replacement (see block_).
  std::string_view TextAt(uint16_t slot) const;
  void PutText(uint16_t slot, std::string_view value) {
    uint64_t& span = Word(Layout().words + slot);
    if (static_cast<uint32_t>(span) == 0 && value.size() <= textRoom_ - textSize_) {
      // A reader's usual case, in place: an empty slot, and room after the texts in use. (A
      // piece of the block itself lies before that room, so it cannot overlap what it is
      // copied to.)
      span = static_cast<uint64_t>(textSize_) << 32 | value.size();
      std::char_traits<char>::copy(TextBytes() + textSize_, value.data(), value.size());
      textSize_ += static_cast<uint32_t>(value.size());
      return;
    }
    ReplaceText(slot, value);
  }
  void ReplaceText(uint16_t slot, std::string_view value);
  void CompactTexts();
  int64_t Int64(uint16_t field) const;
  // The index of the element of that name (as written) in the kind's element list, or -1,
  // once the element that last followed the previous one (which FromDom tries itself) was not
  // it; tries the ones after the previous element first, as the package writes a record's
  // elements in a fixed order.
  // `text` is the text the record was parsed in, when it was parsed in place (ParsedText).
  int32_t ElementOf(const char* name, int32_t previous, ReadHints& hints, std::string_view text) const;
  // Whether the kind's elements are found by the ones that followed each before (its names are
  // unique and each has a key to compare by).
  bool FollowersHinted() const {
    return kind_->elementsUnique && kind_->elementKeyOf.size() == kind_->elements.size();
  }
  bool IsElement(size_t i, const char* name, std::string_view text) const;
  // Reads one element of `record` (the element FromDom reads), by the parser's node; a
  // handle on it is made only for the values that need one.
  void ReadElement(const ElementDef& def, pugi::xml_node_struct* child, const XmlNode& record);
  void ReadSubRecord(const ElementDef& def, pugi::xml_node_struct* child, const XmlNode& record);
  void WriteSubRecords(const WriteStep& step, XMLBLDR& bldr) const;
  void WriteValue(const WriteStep& step, std::string_view tag, XMLBLDR& bldr) const;
  void ValidateSubRecords(uint16_t field);
  void WriteOne(const WriteStep& step, XMLBLDR& bldr, bool image) const;
  // A reference step of a record image: the reference whole, in the step's tag (or, for none,
  // the element the reference names itself).
  void WriteWholeRef(const WriteStep& step, std::string_view tag, XMLBLDR& bldr) const;
  // The identifier and full name a reference field holds; read from the texts kept while no
  // object was made for them, so that writing them makes none.
  std::pair<std::string_view, std::string_view> RefTexts(uint16_t field) const;
  void ApplyRule(const Rule& rule);
  bool AnyAddressDirty() const;
  void MarkBySetRule(uint16_t field);
  void FollowUp(uint16_t field);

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
  bool ownsBlock_ = false;
  bool ownsLayout_ = false;
  bool fixedAddresses_ = false;
  bool objectsInRoom_ = false;  // objects_ lies in the record's own allocation
  qoEnumObjectState state_ = qoObjectStateNew;
  uint32_t textSize_ = 0;
  uint32_t textRoom_ = 0;
  uint32_t textWaste_ = 0;  // text bytes that no field uses any more
  uint64_t& Word(size_t index) const { return block_[index]; }
  size_t WordCount() const { return static_cast<size_t>(Layout().words) + Layout().texts; }
  char* TextBytes() const { return reinterpret_cast<char*>(block_ + WordCount()); }
  // Makes the block hold at least `room` text bytes, keeping the words and texts.
  void ReserveText(size_t room);
  // The objects of Ref, Address, Block and Lines fields, by their slots (Layout().objects of
  // them); none until the first is made (a record read from an answer keeps its references and
  // addresses as texts), or from the start in the record's own allocation (objectsInRoom_, see
  // FieldLayout::objectsInRoom).
  mutable Ref<AutomationObject>* objects_ = nullptr;
  // The object of an Object slot, or null while none was made.
  AutomationObject* HeldObject(uint16_t slot) const {
    return objects_ && slot < Layout().objects ? objects_[slot].get() : nullptr;
  }
  // The slot itself, made room for.
  Ref<AutomationObject>& ObjectAtSlot(uint16_t slot) const {
    if (!objects_) objects_ = new Ref<AutomationObject>[Layout().objects]();
    return objects_[slot];
  }
  mutable std::unique_ptr<Rare> rare_;
  mutable Ref<qcErrors> errors_;
};

// The field record of an automation object, or null when it is not one.
FieldRecord* AsFieldRecord(AutomationObject& object);

}  // namespace brindlet

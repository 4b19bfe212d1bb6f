#pragma once
// The field record: a record of any kind driven by its RecordKind table. What the record holds
// (its values, its state, its Errors and UserData) and what the engine does with it (reading a
// response element, writing the add body, modify body and record image, validating) live in the
// record's field store, which the engine reaches and callers do not; the record itself offers
// the members every record shares and, to the kinds' typed members, the values by field index
// and the puts that apply each field's set rule. List records (list_record.h) add identity and
// hierarchy on top; blocks, lines and transactions stand on it directly.
//
// It is not an automation object itself: a class derives from it beside its interface
// (AutomationObject, qcListObject, ...). Where that interface declares a member of the same
// signature (Errors, ObjectState, FromDom, Validate, XMLInsert, ...), the class overrides it
// once and forwards to the one here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

namespace detail {
class FieldStore;
}

class Address;
class AutomationObject;
class LineList;
class LineRecord;
class PutJournal;
class XMLBLDR;
class XmlNode;
class qcErrors;
class qcListObjectRef;
class RecordList;
struct RecordKind;
struct Rule;
struct WriteStep;

class FieldRecord {
 public:
  explicit FieldRecord(const RecordKind& kind);
  FieldRecord(const FieldRecord&) = delete;
  FieldRecord& operator=(const FieldRecord&) = delete;
  virtual ~FieldRecord();

  const RecordKind& Kind() const;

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

  // Internal: the session the record's data belongs to (session_mark.h), that of its making
  // unless its owner gave it its own. The lines, blocks and references it makes take it.
  const SessionMark& Session() const { return session_; }
  void Session(const SessionMark& session) { session_ = session; }

 protected:
  // What the kinds' typed members read: field values by index into the kind's field table. A
  // pseudo field (kFieldFullName, kFieldSublevel, ...) reads what the record's class answers.
  std::string Text(uint16_t field) const;
  // Text as a view of the record's own bytes where the field keeps them, else of `scratch`;
  // good until the record (or scratch) changes.
  std::string_view TextView(uint16_t field, std::string& scratch) const;
  Currency CurrencyValue(uint16_t field) const;
  Date DateValue(uint16_t field) const;
  bool Bool(uint16_t field) const;
  int32_t Int(uint16_t field) const;
  // The reference of a Ref field (created on first use with the field's list type).
  Ref<qcListObjectRef> RefField(uint16_t field) const;
  std::string RefName(uint16_t field) const;  // the reference's full name, "" when none
  // The Address of an Address field (created with the record).
  Ref<Address> AddressField(uint16_t field) const;
  // The live sub-record of a Block field (made of the first alternative when none is), and
  // the index of its alternative in the field's `subs`.
  Ref<AutomationObject> Block(uint16_t field) const;
  size_t BlockAlternative(uint16_t field) const;
  // The list of a Lines field, made empty on first use.
  Ref<RecordList> LineList(uint16_t field) const;

  // What the kinds' typed members put: each checks the value (the engine's checks of its type,
  // then the class's CheckPut), applies the field's set rule (raising "Field cannot be modified"
  // for a new-only field of a record that is not New, marking a Clean record Dirty), stores,
  // then runs the field's follow-up. A put that raises, refused by a check or by what follows
  // from the value (a lookup the follow-up or the totals make), leaves the record, and whatever
  // else it changed, as it was (put_journal.h).
  void SetText(uint16_t field, std::string value);
  void SetCurrency(uint16_t field, Currency value);
  void SetDate(uint16_t field, Date value);
  void SetBool(uint16_t field, bool value);
  void SetInt(uint16_t field, int32_t value);
  void SetRefName(uint16_t field, std::string fullName);

  // The record's field store, for a class's own members that work past the set rules (a
  // kind's copy, a recalculated total, a state of its own making): the same store the engine
  // reaches by detail::StoreOf, and as little for a caller, whose headers do not define it.
  detail::FieldStore& Store();
  const detail::FieldStore& Store() const;

  // What a class gives meaning to beyond its kind's table; the engine calls these. The pseudo
  // fields (identity and hierarchy of list records, a transaction's line slots): the defaults
  // know kFieldUserData and kFieldIgnored and answer empty for the others.
  virtual void ReadPseudoField(uint16_t field, const XmlNode& child);
  virtual std::string PseudoText(uint16_t field) const;
  virtual int64_t PseudoInt(uint16_t field) const;
  virtual const AutomationObject* PseudoObject(uint16_t field) const;
  virtual Ref<qcListObjectRef> PseudoRef(uint16_t field) const;
  // The property name of a field, or of a pseudo field a class gives meaning to (errors name it).
  virtual std::string_view FieldName(uint16_t field) const;
  // The source of an overflow the record names (a value it cannot hold or the figures worked out
  // from it): the class name, as "Field cannot be modified" has it; a line answers the source of
  // its own refusals.
  virtual std::string RefusalSource() const;
  // A rule of a kind that this engine leaves to the record's class (RuleKind::Name and
  // RuleKind::Parent of list records).
  virtual void ApplyOwnRule(const Rule& rule);
  // A WriteForm::Custom step; kinds whose writer departs from the forms override it.
  virtual void WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const;
  // The class's own refusal of a value a put of the field would store (early- and late-bound
  // alike), asked before the put marks or stores anything; `value` is the value as it would be
  // held (a currency in cents where the field keeps cents). The default takes every value.
  virtual void CheckPut(uint16_t field, const Variant& value) const;
  // The class's own consequences of a put of the field (early- and late-bound alike, a
  // resolving setter's too), once the value is stored and the field's follow-up ran.
  virtual void OnPut(uint16_t field);
  // What the class holds beside its store that a put may change, kept for a put that raises
  // (PutJournal::OnUndo), and the records beyond this one it reaches (PutJournal::Keep). Asked
  // once the store is kept; the default keeps nothing more. This is the rule for every such
  // member (a flag, a record it resolved, a figure worked out from the store): the journal takes
  // back the store alone, so what a class does not give back here stays as the put that raised
  // left it, and shows only once the class works something out from it (a total, a date), as
  // the refused put walk (tests/engine/refused_put_walk_test.cpp) does after each such put.
  virtual void KeepOwn();
  // A put from a late-bound value: the default puts it by the field's type; a class overrides
  // it for the fields whose put applies a rule of its own (a line's amount, a family's lookups).
  virtual void PutField(uint16_t field, const Variant& value);
  // The list of a line slot, for the classes that hold line slots (transactions); never
  // fetches. The default raises.
  virtual brindlet::LineList& SlotLines(size_t slot) const;

 private:
  friend class detail::FieldStore;
  friend class PutJournal;

  // The line at a 1-based position of a line slot's list (SlotLines), and the line's own
  // validation, which records what it finds into the line's Errors: what the store hands a
  // kind's rules of the record's lines. The record and its store stand below the line list and
  // know it by name alone; these are defined with the lines (line_record.cpp).
  const LineRecord& SlotLine(size_t slot, int32_t position) const;
  bool ValidateSlotLine(size_t slot, int32_t position) const;

  // The record's field store (store/field_store.h), in place: a record costs no allocation
  // and no indirection for it. Its size is checked where the store is defined.
  alignas(8) std::byte store_[80];
  SessionMark session_ = SessionMark::Current();
  // The put that last kept the record (put_journal.h): it is kept once per put.
  uint64_t keptIn_ = 0;
};

// The field record of an automation object, or null when it is not one.
FieldRecord* AsFieldRecord(AutomationObject& object);

}  // namespace brindlet

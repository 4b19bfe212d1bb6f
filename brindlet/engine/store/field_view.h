#pragma once
// What a kind's rules, write conditions and custom writers are handed: the record, read only.
// A rule reads values, references, addresses and lines, and adds what it finds to Errors().
//
// A rule is a function `void CheckLastName(detail::FieldView record)` that reads
// record.Text(V::kLastName), reaches its class's typed members by record.As<Vendor>() (a const
// Vendor) and adds to record.Errors(); it joins the kind's rules as
// {RuleKind::Custom, 0, 0, 0, {}, {}, CheckLastName} (record_kind.h). Beyond reading, a rule
// may look up the record a reference names (Resolve, which hands it out const) and run the own
// validation of one of the record's lines (ValidateLine), as the engine's reference and
// sub-record rules do. A sub-record's reader and a field's follow-up, which store values, are
// handed a FieldWriter: the view and the stores of values past the set rules, nothing of the
// record's state, reading, writing or validating.
//
// The header knows the store by name alone: a rule that includes it reaches the record through
// the members below, not through the store's own (StoreOf and the store's members), and it
// cannot derive a class of its own from the view or the writer to reach the store they hold.
//
// What stays writable: of what a view hands out itself, Errors() alone; yet the typed members of
// the record classes, which callers hold as they are, answer some objects of a const record
// writable, and a rule reaching them through As<R>() or LineAt() gets them so: the addresses
// (Customer::BillTo, a transaction's ShipTo), the blocks and line lists a record or line makes
// on first use (ItemService::SalesOrPurchase, ItemGroup::GroupLines, txnItemLine::GroupLines),
// the lines a list hands out by position or enumeration (itemGroupLines::Item, LineList::NewEnum),
// what a line or a list record looks up or makes (txnItemLine::ItemObject, Children), and the
// Errors() of the const record Resolve hands out: every record's Errors() is a const member, as
// the interfaces a collection holds it by declare it (CollectionMember, qcListObject), answering
// the record's own list, so `customer->Errors()->Clear()` compiles. Those headers are installed,
// and deep const there would change what a caller's program compiles against; a rule reads them
// and changes none of them.
//
// Both hold one pointer to the record's field store and answer through it: passing one by
// value costs what passing the store did.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/ref.h"

namespace brindlet {

class Address;
class FieldRecord;
class LineList;
class LineRecord;
class qcErrors;
class qcListObject;
class qcListObjectRef;
struct RecordKind;

namespace detail {

class FieldStore;

class FieldView final {
 public:
  explicit FieldView(const FieldStore& store) : store_(&store) {}

  const RecordKind& Kind() const;
  // The property name of a field, or of a pseudo field the record's class gives meaning to (an
  // Errors entry names its field by it).
  std::string_view FieldName(uint16_t field) const;
  // The record, as its class: a view gives it const.
  const FieldRecord& Record() const;
  template <class R>
  const R& As() const {
    return static_cast<const R&>(Record());
  }

  // The values by field index (a pseudo field reads what the record's class answers for it).
  std::string Text(uint16_t field) const;
  // Text as a view of the record's own bytes where the field keeps them, else of `scratch`.
  std::string_view TextView(uint16_t field, std::string& scratch) const;
  Currency CurrencyValue(uint16_t field) const;
  Date DateValue(uint16_t field) const;
  bool Bool(uint16_t field) const;
  int32_t Int(uint16_t field) const;
  std::string RefName(uint16_t field) const;  // "" when none
  Ref<const qcListObjectRef> RefField(uint16_t field) const;
  // The record a Ref field's reference names, looked up as a reference rule looks it up
  // (ResolveListRef): found by its full name, the reference keeps the record's identifier.
  // Read only, as the record the view is of.
  Ref<const qcListObject> Resolve(uint16_t field) const;
  Ref<const Address> AddressField(uint16_t field) const;

  // The list of one of the record's line slots (a transaction's TxnKind::slots, a payment
  // application's credits), and its line at a 1-based position.
  const LineList& Lines(size_t slot) const;
  template <class L>
  const L& Lines(size_t slot) const {
    return static_cast<const L&>(Lines(slot));
  }
  const LineRecord& LineAt(size_t slot, int32_t position) const;
  template <class L>
  const L& LineAt(size_t slot, int32_t position) const {
    return static_cast<const L&>(LineAt(slot, position));
  }
  // Runs the own validation of the line at that position of the slot's list, which records
  // what it finds into the line's Errors; whether it passed.
  bool ValidateLine(size_t slot, int32_t position) const;

  Ref<qcErrors> Errors() const;

 private:
  const FieldStore* store_;
};

class FieldWriter final {
 public:
  explicit FieldWriter(FieldStore& store) : store_(&store) {}

  // The record, read as a rule reads it.
  FieldView View() const { return FieldView(*store_); }

  // Stores without the set rules and without marking the record (as a reader does); a text is
  // checked as it enters (FieldStore::CheckEntering).
  void StoreText(uint16_t field, std::string_view value) const;
  void StoreInt(uint16_t field, int64_t value) const;
  void StoreRefName(uint16_t field, std::string_view fullName) const;
  // The reference object of a Ref field itself: to share (the lines an Add makes share their
  // transaction's customer tax code), or to take what the package answers for the name it was
  // given (a sales rep's identifier and initials), without marking the record.
  Ref<qcListObjectRef> RefObject(uint16_t field) const;

 private:
  FieldStore* store_;
};

}  // namespace detail
}  // namespace brindlet

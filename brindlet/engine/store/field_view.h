#pragma once
// What a kind's rules, write conditions and custom writers are handed: the record, read only.
// A rule reads values, references, addresses and lines, and adds what it finds to Errors().
//
// A rule is a function `void CheckLastName(detail::FieldView record)` that reads
// record.Text(V::kLastName), reaches its class's typed members by record.As<Vendor>() (a const
// Vendor) and adds to record.Errors(); it joins the kind's rules as
// {RuleKind::Custom, 0, 0, 0, {}, {}, CheckLastName} (record_kind.h). Beyond reading, a rule
// may look up the record a reference names (Resolve) and run a line's own validation
// (ValidateSub), as the engine's reference and sub-record rules do. A sub-record's reader and a
// field's follow-up, which store values, are handed a FieldWriter: the same view and the stores
// of values past the set rules, nothing of the record's state, reading, writing or validating.
//
// Both hold one pointer to the record's field store and answer through it: passing one by
// value costs what passing the store did.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "brindlet/engine/store/field_store.h"

namespace brindlet {

class LineRecord;
class qcListObject;

namespace detail {

class FieldView {
 public:
  explicit FieldView(const FieldStore& store) : store_(&store) {}

  const RecordKind& Kind() const { return store_->Kind(); }
  // The property name of a field, or of a pseudo field the record's class gives meaning to (an
  // Errors entry names its field by it).
  std::string_view FieldName(uint16_t field) const { return store_->FieldName(field); }
  // The record, as its class: a view gives it const.
  const FieldRecord& Record() const { return store_->Record(); }
  template <class R>
  const R& As() const {
    return store_->As<const R>();
  }

  // The values by field index (a pseudo field reads what the record's class answers for it).
  std::string Text(uint16_t field) const { return store_->Text(field); }
  // Text as a view of the record's own bytes where the field keeps them, else of `scratch`.
  std::string_view TextView(uint16_t field, std::string& scratch) const { return store_->TextView(field, scratch); }
  Currency CurrencyValue(uint16_t field) const { return store_->CurrencyValue(field); }
  Date DateValue(uint16_t field) const { return store_->DateValue(field); }
  bool Bool(uint16_t field) const { return store_->Bool(field); }
  int32_t Int(uint16_t field) const { return store_->Int(field); }
  std::string RefName(uint16_t field) const { return store_->RefName(field); }  // "" when none
  Ref<const qcListObjectRef> RefField(uint16_t field) const { return store_->RefField(field); }
  // The record a Ref field's reference names, looked up as a reference rule looks it up
  // (ResolveListRef): found by its full name, the reference keeps the record's identifier.
  Ref<qcListObject> Resolve(uint16_t field) const;
  Ref<const Address> AddressField(uint16_t field) const { return store_->AddressField(field); }

  // The list of a transaction's line slot (TxnKind::slots), and its line at a 1-based position.
  const LineList& Lines(size_t slot) const { return store_->Lines(slot); }
  template <class L>
  const L& Lines(size_t slot) const {
    return static_cast<const L&>(Lines(slot));
  }
  const LineRecord& LineAt(size_t slot, int32_t position) const;
  template <class L>
  const L& LineAt(size_t slot, int32_t position) const {
    return static_cast<const L&>(LineAt(slot, position));
  }
  // Runs the sub-record's own validation (a line of the record, one it holds), which records
  // what it finds into the sub-record's Errors; whether it passed.
  bool ValidateSub(const FieldRecord& sub) const;

  Ref<qcErrors> Errors() const { return store_->Errors(); }

 protected:
  const FieldStore* store_;
};

class FieldWriter : public FieldView {
 public:
  explicit FieldWriter(FieldStore& store) : FieldView(store) {}

  // Stores without the set rules and without marking the record (as a reader does); a text is
  // checked as it enters (FieldStore::CheckEntering).
  void StoreText(uint16_t field, std::string_view value) const { Store().StoreText(field, value); }
  void StoreInt(uint16_t field, int64_t value) const { Store().StoreInt(field, value); }
  void StoreRefName(uint16_t field, std::string_view fullName) const { Store().StoreRefName(field, fullName); }
  // The reference object of a Ref field itself: to share (the lines an Add makes share their
  // transaction's customer tax code), or to take what the package answers for the name it was
  // given (a sales rep's identifier and initials), without marking the record.
  Ref<qcListObjectRef> RefObject(uint16_t field) const { return Store().RefField(field); }

 private:
  // A writer is made of a store that is not const only.
  FieldStore& Store() const { return const_cast<FieldStore&>(*store_); }
};

}  // namespace detail
}  // namespace brindlet

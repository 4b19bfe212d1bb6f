#pragma once
// The record engine: one list record of any kind, driven by its RecordKind table. It holds
// the field values, the record state and its rules (MarkDirty), reads a response element
// (FromDom), writes the add body, modify body and record image, and validates.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/date.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class Address;
class qcErrors;
class qcListObjectRef;
class qcListObjectRefs;

class ListRecord : public qcListObject {
 public:
  explicit ListRecord(const RecordKind& kind);
  ~ListRecord() override;

  const RecordKind& Kind() const { return *kind_; }

  // qcBase / qcListObject.
  qoEnumListObjectType ObjectType() const override;
  std::string ListID() const override { return Text(kFieldListID); }
  std::string Name() const override { return Text(kFieldName); }
  std::string CollectionKey() const override { return FullName(); }
  Ref<qcErrors> Errors() const override;
  bool SupportsChildren() const override { return kind_->hierarchical; }
  std::string Parent() const override;
  Ref<qcListObjectRefs> Children() const override;
  std::string FullName() const override;
  int16_t Sublevel() const override { return sublevel_; }
  qoEnumObjectState ObjectState() const override;  // the reported state
  int32_t FromDom(const XmlNode& node) override;
  bool Validate() override;
  int32_t XMLInsert(XMLBLDR& bldr) override;
  int32_t XMLModify(XMLBLDR& bldr) override;
  int32_t XMLQueryRs(XMLBLDR& bldr) override;
  void SetNameInternal(std::string name) override { StoreText(kFieldName, std::move(name)); }

  // Identity fields.
  bool IsActive() const { return Bool(kFieldIsActive); }
  Date TimeCreated() const { return DateValue(kFieldTimeCreated); }
  Date TimeModified() const { return DateValue(kFieldTimeModified); }
  std::string EditSequence() const { return Text(kFieldEditSequence); }
  const Variant& UserData() const { return userData_; }
  void UserData(Variant value) { userData_ = std::move(value); }

  // Internal setters the collections use; none of them changes the state.
  qoEnumObjectState StoredState() const { return state_; }
  void SetObjectStateInternal(qoEnumObjectState state) { state_ = state; }
  void SetIsActiveInternal(bool active) { StoreBool(kFieldIsActive, active); }
  void SetParentInternal(std::string parentFullName);
  void SetSublevelInternal(int16_t sublevel) { sublevel_ = sublevel; }
  // The state of the record's first address; New for a kind without one. The collections
  // of single-address kinds look at it to write a clean record whose address changed.
  qoEnumObjectState AddressState() const;
  // Sets every address of the record to the given state.
  void SetAddressStates(qoEnumObjectState state);

  // Field values by index into the kind's field table.
  std::string Text(uint16_t field) const;
  Currency CurrencyValue(uint16_t field) const;
  Date DateValue(uint16_t field) const;
  bool Bool(uint16_t field) const;
  int32_t Int(uint16_t field) const;
  double DoubleValue(uint16_t field) const;
  // The reference of a Ref field (created on first use with the field's list type).
  Ref<qcListObjectRef> RefField(uint16_t field) const;
  std::string RefName(uint16_t field) const;  // the reference's full name, "" when none
  // The Address of an Address field (created with the record).
  Ref<Address> AddressField(uint16_t field) const;

  // Public setters: apply the field's set rule (MarkDirty) before storing.
  void SetText(uint16_t field, std::string value);
  void SetCurrency(uint16_t field, Currency value);
  void SetDate(uint16_t field, Date value);
  void SetBool(uint16_t field, bool value);
  void SetInt(uint16_t field, int32_t value);
  void SetDouble(uint16_t field, double value);
  void SetRefName(uint16_t field, std::string fullName);

  // Stores without any state rule (readers, copies, internal setters).
  void StoreText(uint16_t field, std::string value);
  void StoreInt(uint16_t field, int64_t value);
  void StoreDouble(uint16_t field, double value);
  void StoreBool(uint16_t field, bool value) { StoreInt(field, value ? 1 : 0); }

  // The state rule of a public setter: raises "Field cannot be modified" for a new-only
  // field of a record that is not New, marks a Clean or Dirty record Dirty otherwise.
  void MarkDirty(bool newOnly);

 protected:
  // Kinds whose modify body the package never takes raise their refusal here.
  virtual void WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const;

 private:
  // A value stored under a field of another type (a text under a date field, say): kept
  // apart, so that such a use reads back what it stored without costing every record room.
  struct Extra {
    uint16_t field;
    std::string text;
    int64_t num = 0;
    double dbl = 0.0;
    Ref<AutomationObject> obj;
  };

  // The layout of the kind's fields; the kind's own unless its table changed after Finish.
  const FieldLayout& Layout() const { return ownLayout_ ? *ownLayout_ : kind_->layout; }
  bool Stored(uint16_t field, FieldStore store) const {
    const FieldLayout& l = Layout();
    return field < l.fieldCount && l.store[field] == store;
  }
  const Extra* FindExtra(uint16_t field) const;
  Extra& EnsureExtra(uint16_t field) const;
  // The object slot of a Ref or Address field, or of the parent reference; an Extra's for
  // other fields.
  Ref<AutomationObject>& ObjectSlot(uint16_t field) const;
  const AutomationObject* ObjectAt(uint16_t field) const;
  void AssignText(uint16_t field, std::string_view value);
  int64_t Int64(uint16_t field) const;
  // The element's index in the kind's element list, or -1; tries the one after the
  // previous element first, as the package writes a record's elements in a fixed order.
  int32_t ElementOf(std::string_view name, int32_t previous) const;
  void ReadElement(const ElementDef& def, const XmlNode& child);
  void Write(const std::vector<WriteStep>& steps, XMLBLDR& bldr) const;
  void WriteOne(const WriteStep& step, XMLBLDR& bldr) const;
  void ApplyRule(const Rule& rule);
  bool AnyAddressDirty() const;

  const RecordKind* kind_;
  std::unique_ptr<FieldLayout> ownLayout_;
  std::vector<std::string> texts_;
  std::vector<uint64_t> words_;  // whole numbers, or the bits of reals
  mutable std::vector<Ref<AutomationObject>> objects_;  // references and addresses, then the parent
  mutable std::vector<Extra> extras_;
  mutable Ref<qcErrors> errors_;
  mutable Ref<qcListObjectRefs> children_;
  Variant userData_;
  qoEnumObjectState state_ = qoObjectStateNew;
  int16_t sublevel_ = 0;
};

}  // namespace brindlet

/*
 * Gathers, as static forwarding functions, access that the record classes keep from other code.
 * Many calls go through StoreOf to the record's detail::FieldStore. The others reach an Address, a
 * list record, a transaction, a line or a line list directly. The struct holds no state: each call
 * acts only on the object passed to it, so the order of calls is the caller's. Field indexes and
 * flags pass through unchanged, and their ranges are checked, if at all, by the object that
 * receives them.
 */
#pragma once
// The engine's way to a record's raw access from outside the record's own class: the
// collections, readers, copies, reference setters and the type-information glue read and
// store fields by index and set states through here. The header is not installed, so a
// caller of the library cannot store into a clean record past its set rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "brindlet/core/address.h"
#include "brindlet/engine/detail/field_store.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/engine/list_record.h"
#include "brindlet/engine/txn_record.h"

namespace brindlet::detail {

// Every member is static and takes the object it acts on as its first argument, so nothing carries
// over from one call to the next.
struct RecordAccess {
  // This is the state held in the store. It is a separate call from the store's ReportedState,
  // which FieldRecord::ObjectState returns to callers.
  static qoEnumObjectState StoredState(const FieldRecord& r) { return StoreOf(r).State(); }
  // Writes the state straight into the store. The overload below does the same for an Address
  // through the address's own internal setter.
  static void SetObjectStateInternal(FieldRecord& r, qoEnumObjectState state) { StoreOf(r).SetState(state); }
  static void SetObjectStateInternal(Address& a, qoEnumObjectState state) { a.SetObjectStateInternal(state); }
  static void IsModifiable(Address& a, bool value) { a.IsModifiable(value); }
  // FromDom, XMLInsert and XMLModify return the Address's int32_t codes as the address gives them.
  static int32_t FromDom(Address& a, const XmlNode& obj) { return a.FromDom(obj); }
  static int32_t XMLInsert(const Address& a, XMLBLDR& bldr) { return a.XMLInsert(bldr); }
  static int32_t XMLModify(const Address& a, XMLBLDR& bldr) { return a.XMLModify(bldr); }
  static qoEnumObjectState AddressState(const FieldRecord& r) { return StoreOf(r).AddressState(); }
  static void SetAddressStates(FieldRecord& r, qoEnumObjectState state) { StoreOf(r).SetAddressStates(state); }
  // Called without a field, this passes kNoField to the store. newOnly is handed on as it is.
  static void MarkDirty(FieldRecord& r, bool newOnly, uint16_t field = kNoField) {
    StoreOf(r).MarkDirty(newOnly, field);
  }
  static void FollowUp(FieldRecord& r, uint16_t field) { StoreOf(r).FollowUp(field); }
  static void CheckEntering(const FieldRecord& r, uint16_t field, std::string_view text) {
    StoreOf(r).CheckEntering(field, text);
  }

  // The getters read by field index through the store. DoubleValue, BlockRecord and the block and
  // line-list calls give the engine reads beyond the plain text and number fields.
  static std::string Text(const FieldRecord& r, uint16_t field) { return StoreOf(r).Text(field); }
  static Currency CurrencyValue(const FieldRecord& r, uint16_t field) { return StoreOf(r).CurrencyValue(field); }
  static Date DateValue(const FieldRecord& r, uint16_t field) { return StoreOf(r).DateValue(field); }
  static bool Bool(const FieldRecord& r, uint16_t field) { return StoreOf(r).Bool(field); }
  static int32_t Int(const FieldRecord& r, uint16_t field) { return StoreOf(r).Int(field); }
  static double DoubleValue(const FieldRecord& r, uint16_t field) { return StoreOf(r).DoubleValue(field); }
  static Ref<qcListObjectRef> RefField(const FieldRecord& r, uint16_t field) { return StoreOf(r).RefField(field); }
  static std::string RefName(const FieldRecord& r, uint16_t field) { return StoreOf(r).RefName(field); }
  static Ref<Address> AddressField(const FieldRecord& r, uint16_t field) { return StoreOf(r).AddressField(field); }
  static Ref<AutomationObject> Block(const FieldRecord& r, uint16_t field) { return StoreOf(r).Block(field); }
  static FieldRecord& BlockRecord(const FieldRecord& r, uint16_t field) { return StoreOf(r).BlockRecord(field); }
  // BlockAlternative reads which alternative a block field holds, and SwitchBlock changes it by
  // that index.
  static size_t BlockAlternative(const FieldRecord& r, uint16_t field) { return StoreOf(r).BlockAlternative(field); }
  static void SwitchBlock(FieldRecord& r, uint16_t field, size_t alternative) { StoreOf(r).SwitchBlock(field, alternative); }
  static Ref<RecordList> LineList(const FieldRecord& r, uint16_t field) { return StoreOf(r).LineList(field); }

  // The Set group calls the store's Set members. The Store group below calls its Store members,
  // which are separate calls on the store.
  static void SetText(FieldRecord& r, uint16_t field, std::string v) { StoreOf(r).SetText(field, std::move(v)); }
  static void SetCurrency(FieldRecord& r, uint16_t field, Currency v) { StoreOf(r).SetCurrency(field, v); }
  static void SetDate(FieldRecord& r, uint16_t field, Date v) { StoreOf(r).SetDate(field, v); }
  static void SetBool(FieldRecord& r, uint16_t field, bool v) { StoreOf(r).SetBool(field, v); }
  static void SetInt(FieldRecord& r, uint16_t field, int32_t v) { StoreOf(r).SetInt(field, v); }
  static void SetDouble(FieldRecord& r, uint16_t field, double v) { StoreOf(r).SetDouble(field, v); }
  static void SetRefName(FieldRecord& r, uint16_t field, std::string v) { StoreOf(r).SetRefName(field, std::move(v)); }
  static void SetLineList(FieldRecord& r, uint16_t field, Ref<RecordList> v) { StoreOf(r).SetLineList(field, std::move(v)); }

  // StoreInt takes an int64_t and StoreRefName a string_view, where SetInt takes an int32_t and
  // SetRefName a std::string.
  static void StoreText(FieldRecord& r, uint16_t field, std::string v) { StoreOf(r).StoreText(field, std::move(v)); }
  static void StoreInt(FieldRecord& r, uint16_t field, int64_t v) { StoreOf(r).StoreInt(field, v); }
  static void StoreDouble(FieldRecord& r, uint16_t field, double v) { StoreOf(r).StoreDouble(field, v); }
  static void StoreRefName(FieldRecord& r, uint16_t field, std::string_view v) { StoreOf(r).StoreRefName(field, v); }

  // SetNameInternal takes a qcListObject, while the other list setters take a ListRecord.
  static void SetNameInternal(qcListObject& r, std::string name) { r.SetNameInternal(std::move(name)); }
  static void SetIsActiveInternal(ListRecord& r, bool active) { r.SetIsActiveInternal(active); }
  static void SetParentInternal(ListRecord& r, std::string parentFullName) {
    r.SetParentInternal(std::move(parentFullName));
  }
  static void SetSublevelInternal(ListRecord& r, int16_t sublevel) { r.SetSublevelInternal(sublevel); }
  // The internal setters of a kind's own that its collection's Add or load calls (the kinds
  // befriend this struct): templates, so that the engine names none of the kinds.
  template <class R>
  static void SetIsActive(R& r, bool active) {
    // Each template calls a member of that exact name on R. An R without one fails to compile only
    // where that template is instantiated.
    r.SetIsActive(active);
  }
  template <class R>
  static void SetParent(R& r, std::string parentFullName) {
    r.SetParent(std::move(parentFullName));
  }
  template <class R>
  static void SetDescriptionInternal(R& r, std::string description) {
    r.SetDescriptionInternal(std::move(description));
  }
  template <class R>
  static void SetIsTaxableInternal(R& r, bool taxable) {
    r.SetIsTaxableInternal(taxable);
  }
  template <class R>
  static void SetCollectionKeyInternal(R& r, std::string key) {
    r.SetCollectionKeyInternal(std::move(key));
  }
  template <class R>
  static void SetHasSalesAndPurchaseInternal(R& r, bool salesAndPurchase) {
    r.SetHasSalesAndPurchaseInternal(salesAndPurchase);
  }

  // The transaction calls forward to TxnRecord members of the same name, except TxnDatePut and
  // DueDatePut, whose names say which put they follow.
  static void ApplyCreationDefaults(TxnRecord& r) { r.ApplyCreationDefaults(); }
  static void ClearLines(TxnRecord& r) { r.ClearLines(); }
  static void MarkLoaded(TxnRecord& r) { r.MarkLoaded(); }
  static void TakeIdentity(TxnRecord& r, const XmlNode& element) { r.TakeIdentity(element); }
  static void TermsPut(TxnRecord& r) { r.TermsPut(); }
  // TxnDatePut stores nothing itself: it runs RecalcTermsDates on the record.
  static void TxnDatePut(TxnRecord& r) { r.RecalcTermsDates(); }
  // DueDatePut clears the record's dueDateFollows_ member directly and does nothing else.
  static void DueDatePut(TxnRecord& r) { r.dueDateFollows_ = false; }
  static void TotalsStale(TxnRecord& r) { r.TotalsStale(); }
  // A transaction's lines as its kind's routines outside the record class read them (never
  // fetching), its relay and whether its lines are still to be fetched.
  static brindlet::LineList& SlotLines(const TxnRecord& r, size_t slot) { return r.SlotLines(slot); }
  template <class L>
  static L& OwnLines(const TxnRecord& r, size_t slot) {
    return r.OwnLines<L>(slot);
  }
  static const Ref<qcEventSink>& EventSink(const TxnRecord& r) { return r.EventSink(); }
  // Tells whether the transaction's lines are still to be fetched, without fetching them.
  static bool LinesNotLoaded(const TxnRecord& r) { return r.LinesNotLoaded(); }

  // A line's and a line list's internal members, for the type-information glue and the code
  // of a family that reaches them outside its own classes.
  static qoEnumListObjectType ParentTxnType(const LineRecord& line) { return line.ParentTxnType(); }
  // The one-argument form reads the parent transaction type and the two-argument form sets it. The
  // same pair exists below for a line list.
  static void ParentTxnType(LineRecord& line, qoEnumListObjectType type) { line.ParentTxnType(type); }
  // The value goes to the line's own PutField. For a plain FieldRecord, that member hands it to
  // the store's PutByType.
  static void PutField(LineRecord& line, uint16_t field, const Variant& value) { line.PutField(field, value); }
  // bRet is passed to the line unchanged, and XMLInsert takes the same flag.
  static std::string_view ElementName(const LineRecord& line, bool bRet) { return line.ElementName(bRet); }
  static int32_t XMLInsert(LineRecord& line, XMLBLDR& bldr, bool bRet) { return line.XMLInsert(bldr, bRet); }

  // For a line list, SetObjectStateInternal calls the list's ObjectState setter, while SetStates
  // is a separate call on the list.
  static void SetObjectStateInternal(brindlet::LineList& list, qoEnumObjectState state) { list.ObjectState(state); }
  static void SetStates(brindlet::LineList& list, qoEnumObjectState state) { list.SetStates(state); }
  static qoEnumListObjectType ParentTxnType(const brindlet::LineList& list) { return list.ParentTxnType(); }
  static void ParentTxnType(brindlet::LineList& list, qoEnumListObjectType type) { list.ParentTxnType(type); }
  static void EventSink(brindlet::LineList& list, const Ref<qcEventSink>& relay) { list.EventSink(relay); }
  static Ref<qcEventSink> EventSink(const brindlet::LineList& list) { return list.EventSink(); }
  // AddFromDom and XMLInsert return the list's int32_t codes as the list gives them.
  static int32_t AddFromDom(brindlet::LineList& list, const XmlNode& node) { return list.AddFromDom(node); }
  static int32_t XMLInsert(brindlet::LineList& list, XMLBLDR& bldr, bool bRet) { return list.XMLInsert(bldr, bRet); }
  static Currency Sum(const brindlet::LineList& list, uint16_t field) { return list.Sum(field); }
  // The position reaches the list unchanged.
  static void Rewind(brindlet::LineList& list, int32_t position) { list.Rewind(position); }
};

}  // namespace brindlet::detail

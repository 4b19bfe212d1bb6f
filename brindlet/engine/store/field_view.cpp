/*
 * Each FieldView and FieldWriter member forwards to the field store the object holds, so a view
 * answers just what the store answers for that field. Resolve additionally hands the store's
 * reference to ResolveListRef, and FieldWriter::RefObject gives out the store's reference object
 * writable.
 */
#include "brindlet/engine/store/field_view.h"

#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/store/field_store.h"

namespace brindlet::detail {

const RecordKind& FieldView::Kind() const { return store_->Kind(); }
std::string_view FieldView::FieldName(uint16_t field) const { return store_->FieldName(field); }
const FieldRecord& FieldView::Record() const { return store_->Record(); }

std::string FieldView::Text(uint16_t field) const { return store_->Text(field); }
std::string_view FieldView::TextView(uint16_t field, std::string& scratch) const {
  return store_->TextView(field, scratch);
}
Currency FieldView::CurrencyValue(uint16_t field) const { return store_->CurrencyValue(field); }
Date FieldView::DateValue(uint16_t field) const { return store_->DateValue(field); }
bool FieldView::Bool(uint16_t field) const { return store_->Bool(field); }
int32_t FieldView::Int(uint16_t field) const { return store_->Int(field); }
std::string FieldView::RefName(uint16_t field) const { return store_->RefName(field); }
Ref<const qcListObjectRef> FieldView::RefField(uint16_t field) const { return store_->RefField(field); }
// The lookup starts from the store's reference object for the field, made by RefField if it was
// not yet made.
Ref<const qcListObject> FieldView::Resolve(uint16_t field) const { return ResolveListRef(*store_->RefField(field)); }
Ref<const Address> FieldView::AddressField(uint16_t field) const { return store_->AddressField(field); }

const LineList& FieldView::Lines(size_t slot) const { return store_->Lines(slot); }
const LineRecord& FieldView::LineAt(size_t slot, int32_t position) const { return store_->LineAt(slot, position); }
// The store passes this on to the record's class (ValidateSlotLine), which knows its slots' lines.
bool FieldView::ValidateLine(size_t slot, int32_t position) const { return store_->ValidateLine(slot, position); }

Ref<qcErrors> FieldView::Errors() const { return store_->Errors(); }

void FieldWriter::StoreText(uint16_t field, std::string_view value) const { store_->StoreText(field, value); }
void FieldWriter::StoreInt(uint16_t field, int64_t value) const { store_->StoreInt(field, value); }
void FieldWriter::StoreRefName(uint16_t field, std::string_view fullName) const {
  store_->StoreRefName(field, fullName);
}
// The same object RefField answers, not const, so a change to it reaches the record's reference.
Ref<qcListObjectRef> FieldWriter::RefObject(uint16_t field) const { return store_->RefField(field); }

}  // namespace brindlet::detail

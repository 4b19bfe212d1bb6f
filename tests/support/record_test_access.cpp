/*
 * Each accessor forwards to the field store that detail::StoreOf yields for the record. The
 * writers hand their arguments on unchanged, and the readers return what the store holds.
 */
#include "tests/support/record_test_access.h"

#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/store/field_store.h"

namespace brindlet {

void RecordTestAccess::StoreText(FieldRecord& record, uint16_t field, std::string_view value) {
  detail::StoreOf(record).StoreText(field, value);
}
void RecordTestAccess::StoreRefName(FieldRecord& record, uint16_t field, std::string_view fullName) {
  detail::StoreOf(record).StoreRefName(field, fullName);
}
void RecordTestAccess::StoreRefID(FieldRecord& record, uint16_t field, std::string_view listID) {
  // Unlike the other writers, this one takes the reference field's object and sets only its
  // identifier, leaving the full name as stored. The view is copied into a std::string for
  // SetListIDInternal.
  detail::StoreOf(record).RefField(field)->SetListIDInternal(std::string(listID));
}
void RecordTestAccess::StoreInt(FieldRecord& record, uint16_t field, int64_t value) {
  detail::StoreOf(record).StoreInt(field, value);
}
void RecordTestAccess::StoreBool(FieldRecord& record, uint16_t field, bool value) {
  detail::StoreOf(record).StoreBool(field, value);
}
void RecordTestAccess::SetState(FieldRecord& record, qoEnumObjectState state) {
  detail::StoreOf(record).SetState(state);
}
void RecordTestAccess::SetAddressStates(FieldRecord& record, qoEnumObjectState state) {
  detail::StoreOf(record).SetAddressStates(state);
}
void RecordTestAccess::SwitchBlock(FieldRecord& record, uint16_t field, size_t alternative) {
  detail::StoreOf(record).SwitchBlock(field, alternative);
}

// The readers pass a const record to StoreOf, so they go through the store without a mutable
// record.
qoEnumObjectState RecordTestAccess::StoredState(const FieldRecord& record) { return detail::StoreOf(record).State(); }
std::string RecordTestAccess::Text(const FieldRecord& record, uint16_t field) {
  return detail::StoreOf(record).Text(field);
}
// Returned as a reference to const, so a test can read the identifier and full name but cannot
// change them through it.
Ref<const qcListObjectRef> RecordTestAccess::RefField(const FieldRecord& record, uint16_t field) {
  return detail::StoreOf(record).RefField(field);
}

}  // namespace brindlet

#include "brindlet/engine/ref_setter.h"

#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

std::pair<Ref<qcListObjectRef>, Ref<qcListObject>> LookUpRef(const FieldRecord& record, uint16_t field,
                                                            const std::string& name) {
  // Refused before the lookup, which would otherwise send it.
  detail::StoreOf(record).CheckEntering(field, name);
  auto ref = std::make_shared<qcListObjectRef>(static_cast<qoEnumListType>(record.Kind().fields[field].aux),
                                               record.Session());
  ref->SetFullNameInternal(name);
  Ref<qcListObject> found;
  if (!name.empty()) found = ResolveListRef(*ref);
  return {ref, found};
}

std::string RefSubject(const FieldRecord& record, uint16_t field, std::string_view name) {
  std::string subject = Subject("field", detail::StoreOf(record).FieldName(field));
  if (!name.empty()) subject += ", " + Subject("name", name);
  return subject;
}

void RaiseRefTypeMismatch(const FieldRecord& record, uint16_t field, std::string_view name, const qcListObject& found) {
  RaiseRuntimeErrorFor(
      rtTypeMismatch, RefSubject(record, field, name) + ": " + Subject("a record of class", found.GetClassInfo().name));
}

void ReplaceRef(FieldRecord& record, uint16_t field, const qcListObjectRef& from) {
  Ref<qcListObjectRef> ref = detail::StoreOf(record).RefField(field);
  ref->SetListIDInternal(from.ListID());
  ref->SetFullNameInternal(from.FullName());
}

void TxnRecord::PutRef(const RefSetterRow& row, const std::string& value) {
  if (value.empty() && row.empty == EmptyName::DoesNothing) return;
  if (row.guardFirst) Store().MarkDirty(true, row.field);
  // Plain names rather than a structured binding: they are captured by the lambda below.
  auto lookup = LookUpRef(*this, row.field, value);
  auto& fresh = lookup.first;
  auto& found = lookup.second;
  if (found && row.offers && !row.offers(*found)) RaiseRefTypeMismatch(*this, row.field, value, *found);
  if (!found) {
    if (!value.empty() || row.empty == EmptyName::NotFound)
      throw AutomationError(row.notFound, "Brindlet:" + std::string(Kind().errorWord),
                            WithSubject(row.notFoundText, RefSubject(*this, row.field, value)));
  } else {
    if (!row.guardFirst) Store().MarkDirty(true, row.field);
    if (row.check) row.check(*this, *found);
  }
  // From here on the record changes: what follows the reference may still raise, and a rate or
  // tax code it brings may carry the totals beyond the range.
  PutJournal put(*this);
  Store().SayOverflowOf(row.field, Variant(value), [&] {
    ReplaceRef(*this, row.field, *fresh);
    if (row.field == Kind().termsDates.terms) TermsPut();
    if (row.followUp) row.followUp(*this, found);
    // What every put of the field does, a plain one too: after the row's own steps, so that
    // what they took (a rate, the lines' tax codes) is in place when the totals are recomputed.
    Store().FollowUp(row.field);
  });
}

}  // namespace brindlet

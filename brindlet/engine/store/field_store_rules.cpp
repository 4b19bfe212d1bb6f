// The record engine's validation: the kind's rules, run in order.
#include "brindlet/engine/store/field_store_inline.h"

#include <cstdint>
#include <string>

#include "brindlet/core/address.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/store/xml_text_rule.h"

namespace brindlet::detail {

// A sub-record's entries join the record's under their path from it: the block's property, or
// the line's list and position, before the sub-record's own field.
void FieldStore::ValidateSubRecords(uint16_t field) {
  // Each sub-record is validated first, so its own Errors list is current; its entries are then
  // copied into this record's Errors under the path, an entry with no field taking the path alone
  // and one naming field F taking "path.F".
  auto take = [this](FieldRecord& r, const std::string& path) {
    r.Validate();
    for (const Ref<qcError>& e : *r.Errors())
      Errors()->Add(e->Number(), e->Field().empty() ? path : path + "." + e->Field(), e->Description());
  };
  // A block holds one record, named by the block field's property name.
  if (kind_->fields[field].type == FieldType::Block) {
    take(BlockRecord(field), std::string(FieldName(field)));
    return;
  }
  const AutomationObject* list = ObjectAt(field);
  // A lines field whose list object was never made has no lines to validate.
  if (!list) return;
  const RecordList& lines = *static_cast<const RecordList*>(list);
  // Positions are 1-based, up to Count(), and each line's path comes from LinePath with that
  // position.
  for (int32_t i = 1; i <= lines.Count(); ++i) take(lines.LineAt(i), LinePath(FieldName(field), i));
}

bool FieldStore::ValidateLine(size_t slot, int32_t position) const { return owner_->ValidateSlotLine(slot, position); }

// Name and parent rules go to the record's class; every other kind is checked here against the
// field the rule names.
void FieldStore::ApplyRule(const Rule& rule) {
  switch (rule.kind) {
    case RuleKind::Name:
    case RuleKind::Parent:
    case RuleKind::ParentSameKind:
      owner_->ApplyOwnRule(rule);
      break;
    case RuleKind::RefExists:
    case RuleKind::RefValid: {
      qcListObjectRef& ref = *RefField(rule.field);
      // The rule's kind picks the check; the message names the reference's full name only when it
      // has one.
      if (!(rule.kind == RuleKind::RefExists ? ListRefExists(ref) : ListRefIsValid(ref))) {
        const std::string name = ref.FullName();
        AddFieldError(FieldView(*this), rule.field, rule.number,
                      WithSubject(rule.message, name.empty() ? std::string() : Subject("name", name)));
      }
      break;
    }
    case RuleKind::MaxLength:
      // A reference is measured by its full name.
      if (static_cast<int>(CharCount(kind_->fields[rule.field].type == FieldType::Ref ? RefName(rule.field)
                                                                                     : Text(rule.field))) > rule.limit)
        AddFieldError(FieldView(*this), rule.field, rule.number, std::string(rule.message));
      break;
    case RuleKind::Address: {
      // The address validates itself, and any number of its errors become one entry on this
      // record, with a fixed number and message.
      Ref<Address> a = AddressField(rule.field);
      a->Validate();
      if (a->Errors()->Count() > 0) AddFieldError(FieldView(*this), rule.field, kErrAddress, kMsgAddress);
      break;
    }
    case RuleKind::SubRecords:
      ValidateSubRecords(rule.field);
      break;
    case RuleKind::Custom:
      // A Custom rule without a function is skipped.
      if (rule.custom) rule.custom(FieldView(*this));
      break;
  }
}

void FieldStore::ApplyRules() {
  for (const Rule& rule : kind_->rules) ApplyRule(rule);
}

bool FieldStore::Validate() {
  // Errors are cleared before the state test, so a clean record answers true with an empty list
  // and runs no rule.
  Errors()->Clear();
  if (State() == qoObjectStateClean) return true;
  ApplyRules();
  // The XML text check runs after the kind's rules, and its entries count toward the result as
  // theirs do.
  CheckXmlText(FieldView(*this));
  return Errors()->Count() == 0;
}

}  // namespace brindlet::detail

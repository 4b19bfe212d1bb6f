/*
 * Implements the FieldRecord base, handing most of its calls to a detail::FieldStore that is built
 * in place inside the record and reached through StoreOf. The record's kind supplies the add,
 * modify and query-image bodies that are written, the class and error words, and the field names.
 * Reading fills the store from a node, and writing emits one of the kind's bodies through an
 * XMLBLDR. The hook members near the end either do nothing or return empty values here.
 */
#include "brindlet/engine/field_record.h"

#include <new>
#include <string>
#include <utility>

#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/record_kind.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {

using detail::StoreOf;

// Placement new builds the store inside the record's store_ buffer, so the destructor has to end
// it explicitly.
FieldRecord::FieldRecord(const RecordKind& kind) { new (store_) detail::FieldStore(*this, kind); }

FieldRecord::~FieldRecord() {
  // A record with a non-zero keptIn_ is removed from PutJournal before its store is torn down. The
  // store's destructor is then called by hand because placement new created it.
  if (keptIn_ != 0) PutJournal::Forget(*this);
  StoreOf(*this).~FieldStore();
}

detail::FieldStore& FieldRecord::Store() { return StoreOf(*this); }
const detail::FieldStore& FieldRecord::Store() const { return StoreOf(*this); }

const RecordKind& FieldRecord::Kind() const { return StoreOf(*this).Kind(); }

qoEnumListObjectType FieldRecord::ObjectType() const {
  // The kind keeps objectType as a number, which is cast to the enum as it stands.
  return static_cast<qoEnumListObjectType>(Kind().objectType);
}
Ref<qcErrors> FieldRecord::Errors() const { return StoreOf(*this).Errors(); }
qoEnumObjectState FieldRecord::ObjectState() const { return StoreOf(*this).ReportedState(); }

// The return is 0 whenever Read comes back.
int32_t FieldRecord::FromDom(const XmlNode& node) {
  StoreOf(*this).Read(node);
  return 0;
}

bool FieldRecord::Validate() { return StoreOf(*this).Validate(); }

int32_t FieldRecord::XMLInsert(XMLBLDR& bldr) {
  // Writes the kind's addBody with the flag false. XMLModify passes false too, while XMLQueryRs
  // passes true with the kind's image.
  StoreOf(*this).Write(Kind().addBody, bldr, false);
  return 0;
}

int32_t FieldRecord::XMLModify(XMLBLDR& bldr) {
  // A kind with a non-empty modifyRefusal raises an object error, using its errorWord and that
  // text, before anything is written, so no partial modify body reaches the builder.
  if (!Kind().modifyRefusal.empty()) RaiseObjectError(std::string(Kind().errorWord), std::string(Kind().modifyRefusal));
  StoreOf(*this).Write(Kind().modifyBody, bldr, false);
  return 0;
}

int32_t FieldRecord::XMLQueryRs(XMLBLDR& bldr) {
  StoreOf(*this).Write(Kind().image, bldr, true);
  return 0;
}

const Variant& FieldRecord::UserData() const { return StoreOf(*this).UserData(); }
void FieldRecord::UserData(Variant value) { StoreOf(*this).UserData(std::move(value)); }

std::string FieldRecord::Text(uint16_t field) const { return StoreOf(*this).Text(field); }
std::string_view FieldRecord::TextView(uint16_t field, std::string& scratch) const {
  return StoreOf(*this).TextView(field, scratch);
}
Currency FieldRecord::CurrencyValue(uint16_t field) const { return StoreOf(*this).CurrencyValue(field); }
Date FieldRecord::DateValue(uint16_t field) const { return StoreOf(*this).DateValue(field); }
bool FieldRecord::Bool(uint16_t field) const { return StoreOf(*this).Bool(field); }
int32_t FieldRecord::Int(uint16_t field) const { return StoreOf(*this).Int(field); }
Ref<qcListObjectRef> FieldRecord::RefField(uint16_t field) const { return StoreOf(*this).RefField(field); }
std::string FieldRecord::RefName(uint16_t field) const { return StoreOf(*this).RefName(field); }
Ref<Address> FieldRecord::AddressField(uint16_t field) const { return StoreOf(*this).AddressField(field); }
Ref<AutomationObject> FieldRecord::Block(uint16_t field) const { return StoreOf(*this).Block(field); }
size_t FieldRecord::BlockAlternative(uint16_t field) const { return StoreOf(*this).BlockAlternative(field); }
Ref<RecordList> FieldRecord::LineList(uint16_t field) const { return StoreOf(*this).LineList(field); }

void FieldRecord::SetText(uint16_t field, std::string value) { StoreOf(*this).SetText(field, std::move(value)); }
void FieldRecord::SetCurrency(uint16_t field, Currency value) { StoreOf(*this).SetCurrency(field, value); }
void FieldRecord::SetDate(uint16_t field, Date value) { StoreOf(*this).SetDate(field, value); }
void FieldRecord::SetBool(uint16_t field, bool value) { StoreOf(*this).SetBool(field, value); }
void FieldRecord::SetInt(uint16_t field, int32_t value) { StoreOf(*this).SetInt(field, value); }
void FieldRecord::SetRefName(uint16_t field, std::string fullName) {
  StoreOf(*this).SetRefName(field, std::move(fullName));
}

void FieldRecord::ReadPseudoField(uint16_t field, const XmlNode& child) {
  // Only kFieldUserData is read here, its text becoming a text Variant; any other pseudo field is
  // ignored by this member.
  if (field == kFieldUserData) UserData(Variant(child.Text()));
}
std::string FieldRecord::PseudoText(uint16_t) const { return {}; }
int64_t FieldRecord::PseudoInt(uint16_t) const { return 0; }
const AutomationObject* FieldRecord::PseudoObject(uint16_t) const { return nullptr; }
Ref<qcListObjectRef> FieldRecord::PseudoRef(uint16_t) const {
  // Returns a new reference with list type 0 on the record's session.
  return std::make_shared<qcListObjectRef>(static_cast<qoEnumListType>(0), session_);
}
std::string FieldRecord::RefusalSource() const { return std::string(Kind().className); }

std::string_view FieldRecord::FieldName(uint16_t field) const {
  // An index within the kind's fields gives that row's name. Four pseudo fields past them have
  // fixed names, and any other index gives an empty view.
  if (field < Kind().fields.size()) return Kind().fields[field].name;
  switch (field) {
    case kFieldFullName: return "FullName";
    case kFieldSublevel: return "Sublevel";
    case kFieldUserData: return "UserData";
    case kFieldParent: return "Parent";
    default: return {};
  }
}
void FieldRecord::ApplyOwnRule(const Rule&) {}
void FieldRecord::WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const {
  // A step with no custom writer writes nothing. Otherwise the writer gets a FieldView over this
  // record's store along with the step's tag.
  if (step.custom) step.custom(detail::FieldView(StoreOf(*this)), bldr, step.tag);
}

void FieldRecord::CheckPut(uint16_t, const Variant&) const {}
void FieldRecord::OnPut(uint16_t) {}
void FieldRecord::KeepOwn() {}
void FieldRecord::PutField(uint16_t field, const Variant& value) { StoreOf(*this).PutByType(field, value); }
brindlet::LineList& FieldRecord::SlotLines(size_t) const {
  // A record with no line slots raises rtInvalidCall with its class name, whatever slot is asked
  // for.
  throw AutomationError(rtInvalidCall, std::string(Kind().className), "No line slots");
}

// Gives null when the object is not a FieldRecord.
FieldRecord* AsFieldRecord(AutomationObject& object) { return dynamic_cast<FieldRecord*>(&object); }

}  // namespace brindlet

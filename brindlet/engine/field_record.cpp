#include "brindlet/engine/field_record.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "brindlet/core/address.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/xml_text_rule.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

// The text forms of an amount, and when each writes its element.
void WriteCurrency(WriteForm form, std::string_view tag, Currency value, XMLBLDR& bldr) {
  std::string (*text)(Currency) = AmountToXml;
  bool write = true;
  switch (form) {
    case WriteForm::AmountIfNonZero: write = value.Raw() != 0; break;
    case WriteForm::AmountIfPositive: write = value.Raw() > 0; break;
    case WriteForm::Quantity: text = QuantityToXml; break;
    case WriteForm::QuantityIfNonZero:
      text = QuantityToXml;
      write = value.Raw() != 0;
      break;
    case WriteForm::Price: text = PriceToXml; break;
    case WriteForm::Decimal: text = DecimalToXml; break;
    case WriteForm::DecimalIfNonZero:
      text = DecimalToXml;
      write = value.Raw() != 0;
      break;
    default: break;
  }
  if (write) bldr.CreateElement(tag, text(value));
}

bool ReadBoolText(std::string_view text) {
  // The package writes "true"/"false"; the conversion ignores letter case.
  if (text.size() == 4 && (text[0] == 't' || text[0] == 'T')) return true;
  if (text.size() == 5 && (text[0] == 'f' || text[0] == 'F')) return false;
  return Variant(std::string(text)).ToBool();
}

}  // namespace

FieldRecord::FieldRecord(const RecordKind& kind) : kind_(&kind) {
  // A kind whose table changed after Finish gets a layout of its own, so that every field
  // still has its place.
  if (kind.layout.fieldCount != kind.fields.size() || kind.layout.store.size() != kind.fields.size())
    ownLayout_ = std::make_unique<FieldLayout>(LayoutOf(kind.fields));
  layout_ = ownLayout_ ? ownLayout_.get() : &kind.layout;
  const FieldLayout& l = Layout();
  words_.resize(static_cast<size_t>(l.words) + l.texts);
  // Addresses start New (their state decides what a new record writes); their objects are
  // made when first asked for (MakeHeldObject).
  for (uint16_t i : l.addressFields) words_[l.addressStates[i]] = qoObjectStateNew;
}

FieldRecord::~FieldRecord() = default;

qoEnumListObjectType FieldRecord::ObjectType() const {
  return static_cast<qoEnumListObjectType>(kind_->objectType);
}

Ref<qcErrors> FieldRecord::Errors() const {
  if (!errors_) errors_ = std::make_shared<qcErrors>();
  return errors_;
}

qoEnumObjectState FieldRecord::AddressStateOf(uint16_t field) const {
  if (const AutomationObject* a = HeldObject(Layout().slot[field]))
    return static_cast<const Address&>(*a).ObjectState();
  return static_cast<qoEnumObjectState>(words_[Layout().addressStates[field]]);
}

bool FieldRecord::AnyAddressDirty() const {
  for (uint16_t i : Layout().addressFields)
    if (AddressStateOf(i) == qoObjectStateDirty) return true;
  return false;
}

qoEnumObjectState FieldRecord::ObjectState() const {
  if (state_ == qoObjectStateClean && kind_->reportsAddressState && AnyAddressDirty()) return qoObjectStateDirty;
  return state_;
}

qoEnumObjectState FieldRecord::AddressState() const {
  const auto& addresses = Layout().addressFields;
  return addresses.empty() ? qoObjectStateNew : AddressStateOf(addresses.front());
}

void FieldRecord::SetAddressStates(qoEnumObjectState state) {
  for (uint16_t i : Layout().addressFields) {
    words_[Layout().addressStates[i]] = state;
    if (AutomationObject* a = HeldObject(Layout().slot[i])) static_cast<Address&>(*a).SetObjectStateInternal(state);
  }
}

// ---- field storage ----

namespace {
bool IsReal(FieldType t) { return t == FieldType::Date || t == FieldType::Double; }
}  // namespace

const FieldRecord::Extra* FieldRecord::FindExtra(uint16_t field) const {
  for (const Extra& e : extras_)
    if (e.field == field) return &e;
  return nullptr;
}

FieldRecord::Extra& FieldRecord::EnsureExtra(uint16_t field) const {
  for (Extra& e : extras_)
    if (e.field == field) return e;
  extras_.push_back(Extra{field, {}, 0, 0.0, nullptr});
  return extras_.back();
}

Ref<AutomationObject>& FieldRecord::ObjectSlot(uint16_t field) const {
  if (Stored(field, FieldStore::Object)) {
    MakeHeldObject(field);
    return ObjectAtSlot(Layout().slot[field]);
  }
  return EnsureExtra(field).obj;
}

// A reference or an address read from a response costs the record texts, not an object of
// its own, until something asks for the object.
void FieldRecord::MakeHeldObject(uint16_t field) const {
  Ref<AutomationObject>& slot = ObjectAtSlot(Layout().slot[field]);
  if (slot) return;
  if (kind_->fields[field].type == FieldType::Address) {
    auto address = std::make_shared<Address>();
    if (fixedAddresses_) address->IsModifiable(false);
    const uint16_t lines = Layout().addressTexts[field];
    for (size_t line = 0; line < Address::kLines; ++line)
      address->SetLineInternal(line, TextAt(static_cast<uint16_t>(lines + line)));
    address->SetObjectStateInternal(static_cast<qoEnumObjectState>(words_[Layout().addressStates[field]]));
    slot = std::move(address);
    return;
  }
  if (kind_->fields[field].type != FieldType::Ref) return;
  const uint16_t texts = Layout().refTexts[field];
  std::string_view listID = TextAt(texts), fullName = TextAt(texts + 1);
  if (listID.empty() && fullName.empty()) return;
  auto ref = std::make_shared<qcListObjectRef>(static_cast<qoEnumListType>(kind_->fields[field].aux));
  ref->SetListIDInternal(std::string(listID));
  ref->SetFullNameInternal(std::string(fullName));
  slot = std::move(ref);
}

const AutomationObject* FieldRecord::ObjectAt(uint16_t field) const {
  if (Stored(field, FieldStore::Object)) return ObjectSlot(field).get();
  if (field >= kFirstPseudoField) return PseudoObject(field);
  const Extra* e = FindExtra(field);
  return e ? e->obj.get() : nullptr;
}

std::string FieldRecord::Text(uint16_t field) const {
  if (Stored(field, FieldStore::Text)) return std::string(TextAt(Layout().slot[field]));
  if (field >= kFirstPseudoField) return PseudoText(field);
  const Extra* e = FindExtra(field);
  return e ? e->text : std::string();
}

// Whole numbers live in the word of an integer-typed field, reals in that of a Date or
// Double field; any other use goes to the extras.
Currency FieldRecord::CurrencyValue(uint16_t field) const { return Currency::FromRaw(Int64(field)); }
Date FieldRecord::DateValue(uint16_t field) const { return Date(DoubleValue(field)); }
bool FieldRecord::Bool(uint16_t field) const { return Int64(field) != 0; }
int32_t FieldRecord::Int(uint16_t field) const { return static_cast<int32_t>(Int64(field)); }

int64_t FieldRecord::Int64(uint16_t field) const {
  if (Stored(field, FieldStore::Word) && !IsReal(kind_->fields[field].type))
    return static_cast<int64_t>(words_[Layout().slot[field]]);
  if (field >= kFirstPseudoField) return PseudoInt(field);
  const Extra* e = FindExtra(field);
  return e ? e->num : 0;
}

double FieldRecord::DoubleValue(uint16_t field) const {
  if (Stored(field, FieldStore::Word) && IsReal(kind_->fields[field].type))
    return std::bit_cast<double>(words_[Layout().slot[field]]);
  const Extra* e = FindExtra(field);
  return e ? e->dbl : 0.0;
}

Ref<qcListObjectRef> FieldRecord::RefField(uint16_t field) const {
  Ref<AutomationObject>& obj = ObjectSlot(field);
  if (!obj) {
    auto ref = std::make_shared<qcListObjectRef>();
    ref->SetListInternal(static_cast<qoEnumListType>(kind_->fields[field].aux));
    obj = ref;
  }
  return std::static_pointer_cast<qcListObjectRef>(obj);
}

std::string FieldRecord::RefName(uint16_t field) const {
  // The name of a reference still held as read needs no object.
  if (Stored(field, FieldStore::Object) && !HeldObject(Layout().slot[field]) &&
      kind_->fields[field].type == FieldType::Ref)
    return std::string(TextAt(Layout().refTexts[field] + 1));
  const AutomationObject* ref = ObjectAt(field);
  return ref ? static_cast<const qcListObjectRef*>(ref)->FullName() : std::string();
}

Ref<Address> FieldRecord::AddressField(uint16_t field) const {
  Ref<AutomationObject>& obj = ObjectSlot(field);
  if (!obj) {
    auto address = std::make_shared<Address>();
    if (fixedAddresses_) address->IsModifiable(false);
    obj = std::move(address);
  }
  return std::static_pointer_cast<Address>(obj);
}

std::string_view FieldRecord::TextAt(uint16_t slot) const {
  const uint64_t span = words_[Layout().words + slot];
  return std::string_view(textBuf_).substr(static_cast<size_t>(span >> 32), static_cast<uint32_t>(span));
}

void FieldRecord::PutText(uint16_t slot, std::string_view value) {
  uint64_t& span = words_[Layout().words + slot];
  const uint32_t length = static_cast<uint32_t>(span);
  if (value.size() <= length) {
    // Fits where the old text was.
    std::char_traits<char>::move(textBuf_.data() + (span >> 32), value.data(), value.size());
    textWaste_ += length - static_cast<uint32_t>(value.size());
    span = (span >> 32 << 32) | value.size();
    return;
  }
  if (value.data() >= textBuf_.data() && value.data() < textBuf_.data() + textBuf_.size()) {
    // A piece of the buffer itself would move under the appending below.
    PutText(slot, std::string(value));
    return;
  }
  textWaste_ += length;
  span = 0;
  if (textWaste_ > 64 && textWaste_ > textBuf_.size() / 2) CompactTexts();
  if (textBuf_.size() + value.size() > UINT32_MAX) throw std::length_error("record text too long");
  span = static_cast<uint64_t>(textBuf_.size()) << 32 | value.size();
  textBuf_.append(value);
}

// Rewrites the buffer with only the texts in use, when replaced texts have left more room
// unused than in use.
void FieldRecord::CompactTexts() {
  std::string packed;
  packed.reserve(textBuf_.size() - textWaste_);
  for (uint16_t slot = 0; slot < Layout().texts; ++slot) {
    std::string_view text = TextAt(slot);
    words_[Layout().words + slot] = static_cast<uint64_t>(packed.size()) << 32 | text.size();
    packed.append(text);
  }
  textBuf_.swap(packed);
  textWaste_ = 0;
}

void FieldRecord::StoreText(uint16_t field, std::string value) {
  if (Stored(field, FieldStore::Text))
    PutText(Layout().slot[field], value);
  else
    EnsureExtra(field).text = std::move(value);
}

void FieldRecord::AssignText(uint16_t field, std::string_view value) {
  if (Stored(field, FieldStore::Text))
    PutText(Layout().slot[field], value);
  else
    EnsureExtra(field).text.assign(value);
}

void FieldRecord::StoreInt(uint16_t field, int64_t value) {
  if (Stored(field, FieldStore::Word) && !IsReal(kind_->fields[field].type))
    words_[Layout().slot[field]] = static_cast<uint64_t>(value);
  else
    EnsureExtra(field).num = value;
}

void FieldRecord::StoreDouble(uint16_t field, double value) {
  if (Stored(field, FieldStore::Word) && IsReal(kind_->fields[field].type))
    words_[Layout().slot[field]] = std::bit_cast<uint64_t>(value);
  else
    EnsureExtra(field).dbl = value;
}

void FieldRecord::MarkBySetRule(uint16_t field) {
  const FieldDef& f = kind_->fields[field];
  if (f.set != SetRule::Free) MarkDirty(f.set == SetRule::NewOnly);
}

void FieldRecord::MarkDirty(bool newOnly) {
  if (newOnly) {
    if (state_ != qoObjectStateNew)
      throw AutomationError(kErrFieldNotModifiable, std::string(kind_->className), kMsgFieldNotModifiable);
    return;
  }
  if (state_ != qoObjectStateNew) state_ = qoObjectStateDirty;
}

void FieldRecord::FollowUp(uint16_t field) {
  if (auto followUp = kind_->fields[field].followUp) followUp(*this);
}

void FieldRecord::SetText(uint16_t field, std::string value) {
  const FieldDef& f = kind_->fields[field];
  if (f.set == SetRule::IfChanged) {
    if (Text(field) == value) return;
    StoreText(field, std::move(value));
    MarkDirty(false);
  } else {
    MarkBySetRule(field);
    StoreText(field, std::move(value));
  }
  FollowUp(field);
}

void FieldRecord::SetCurrency(uint16_t field, Currency value) {
  MarkBySetRule(field);
  StoreInt(field, value.Raw());
  FollowUp(field);
}
void FieldRecord::SetDate(uint16_t field, Date value) {
  MarkBySetRule(field);
  StoreDouble(field, value.Serial());
  FollowUp(field);
}
void FieldRecord::SetBool(uint16_t field, bool value) {
  MarkBySetRule(field);
  StoreBool(field, value);
  FollowUp(field);
}
void FieldRecord::SetInt(uint16_t field, int32_t value) {
  MarkBySetRule(field);
  StoreInt(field, value);
  FollowUp(field);
}
void FieldRecord::SetDouble(uint16_t field, double value) {
  MarkBySetRule(field);
  StoreDouble(field, value);
  FollowUp(field);
}
void FieldRecord::SetRefName(uint16_t field, std::string fullName) {
  MarkBySetRule(field);
  Ref<qcListObjectRef> ref = RefField(field);
  // An identifier read with the old name would still win over the new name when written.
  if ((kind_->fields[field].flags & kNameDropsId) && ref->FullName() != fullName) ref->SetListIDInternal("");
  ref->SetFullNameInternal(std::move(fullName));
  FollowUp(field);
}

// ---- blocks and lines ----

Ref<AutomationObject> FieldRecord::Block(uint16_t field) const {
  Ref<AutomationObject>& slot = ObjectSlot(field);
  if (!slot) slot = kind_->fields[field].subs.at(0).make();
  return slot;
}

FieldRecord& FieldRecord::BlockRecord(uint16_t field) const { return *AsFieldRecord(*Block(field)); }

size_t FieldRecord::BlockAlternative(uint16_t field) const {
  const AutomationObject* block = ObjectAt(field);
  if (!block) return 0;
  const RecordKind* live = &AsFieldRecord(const_cast<AutomationObject&>(*block))->Kind();
  const auto& subs = kind_->fields[field].subs;
  for (size_t i = 0; i < subs.size(); ++i)
    if (&subs[i].kind() == live) return i;
  return 0;
}

void FieldRecord::SwitchBlock(uint16_t field, size_t alternative) {
  ObjectSlot(field) = kind_->fields[field].subs.at(alternative).make();
}

Ref<RecordList> FieldRecord::LineList(uint16_t field) const {
  Ref<AutomationObject>& slot = ObjectSlot(field);
  if (!slot) slot = kind_->fields[field].makeList();
  return std::static_pointer_cast<RecordList>(slot);
}

void FieldRecord::SetLineList(uint16_t field, Ref<RecordList> list) { ObjectSlot(field) = std::move(list); }

void FieldRecord::ReadSubRecord(uint16_t field, const XmlNode& child) {
  const FieldDef& f = kind_->fields[field];
  std::string_view name = child.BaseName();
  const SubRecordDef* sub = &f.subs.at(0);
  for (const SubRecordDef& s : f.subs)
    if (s.element == name) sub = &s;
  Ref<AutomationObject> record = sub->make();
  if (f.type == FieldType::Block)
    ObjectSlot(field) = record;  // the element decides the alternative, whatever was live before
  FieldRecord& r = *AsFieldRecord(*record);
  if (sub->read)
    sub->read(r, child);
  else
    r.FromDom(child);
  // A line joins only once it was read whole: a line that fails to parse is not added.
  if (f.type == FieldType::Lines) LineList(field)->AddLine(std::move(record));
}

void FieldRecord::WriteSubRecords(const WriteStep& step, XMLBLDR& bldr) const {
  const FieldDef& f = kind_->fields[step.field];
  const bool image = step.form == WriteForm::SubRecordsImage;
  auto writeOne = [&](const FieldRecord& r) {
    const SubRecordDef* sub = &f.subs.at(0);
    for (const SubRecordDef& s : f.subs)
      if (&s.kind() == &r.Kind()) sub = &s;
    if (sub->write) {
      sub->write(r, bldr);
      return;
    }
    std::string_view tag = image || sub->addElement.empty() ? sub->element : sub->addElement;
    bldr.OpenAggregateOnly(tag);
    r.Write(image ? r.Kind().image : r.Kind().addBody, bldr);
    bldr.EndAggregate(tag);
  };
  if (f.type == FieldType::Block) {
    writeOne(BlockRecord(step.field));
    return;
  }
  const AutomationObject* list = ObjectAt(step.field);
  if (!list) return;
  const auto& lines = static_cast<const RecordList*>(list)->Lines();
  for (int32_t i = 1; i <= lines.Count(); ++i) writeOne(*AsFieldRecord(*lines.At(i)));
}

void FieldRecord::ValidateSubRecords(uint16_t field) {
  auto take = [this](FieldRecord& r) {
    r.Validate();
    qcErrors& from = *r.Errors();
    for (int32_t i = 1; i <= from.Count(); ++i) {
      Ref<qcError> e = from.Item(Variant(i));
      Errors()->Add(e->Number(), e->Field(), e->Description());
    }
  };
  if (kind_->fields[field].type == FieldType::Block) {
    take(BlockRecord(field));
    return;
  }
  const AutomationObject* list = ObjectAt(field);
  if (!list) return;
  const RecordList& lines = *static_cast<const RecordList*>(list);
  for (int32_t i = 1; i <= lines.Count(); ++i) take(lines.LineAt(i));
}

// ---- reading ----

void FieldRecord::ReadElement(const ElementDef& def, pugi::xml_node raw, const XmlNode& record) {
  if (def.field >= kFirstPseudoField) {
    ReadPseudoField(def.field, XmlNode(raw, record.Tree()));
    return;
  }
  const FieldDef& f = kind_->fields[def.field];
  std::string scratch;
  // The element's text: most elements hold one piece, read straight from the parser's node.
  auto text = [&]() -> std::string_view {
    std::string_view t;
    if (XmlNode::OnePieceText(raw, t)) return t;
    return XmlNode(raw, record.Tree()).TextView(scratch);
  };
  switch (f.type) {
    case FieldType::Text:
      AssignText(def.field, text());
      break;
    case FieldType::Currency:
      if (f.flags & kPlainCurrency)
        StoreInt(def.field, PlainTextToCurrency(text()).Raw());
      else
        StoreInt(def.field, XmlToCurrency(text()).Raw());
      break;
    case FieldType::Date:
      StoreDouble(def.field, XmlToDate(text()).Serial());
      break;
    case FieldType::Boolean: {
      std::string_view t = text();
      if (t.empty() && (f.flags & kEmptyKeepsValue)) break;
      StoreBool(def.field, ReadBoolText(t));
      break;
    }
    case FieldType::Int16:
      StoreInt(def.field, XmlToInt16(text()));
      break;
    case FieldType::Int32:
      StoreInt(def.field, XmlToInt32(text()));
      break;
    case FieldType::Double:
      StoreDouble(def.field, Variant(std::string(text())).ToDouble());
      break;
    case FieldType::Enum: {
      std::string_view t = text();
      if (t.empty() && (f.flags & kEmptyKeepsValue)) break;
      if (f.flags & kUnknownCodeReadsZero) {
        int16_t code = 0;
        try {
          code = EnumCodeOf(t, static_cast<qoEnumerationType>(f.aux));
        } catch (const AutomationError&) {
        }
        StoreInt(def.field, code);
        break;
      }
      StoreInt(def.field, EnumCodeOf(t, static_cast<qoEnumerationType>(f.aux)));
      break;
    }
    case FieldType::Ref:
      if (Stored(def.field, FieldStore::Object) && !HeldObject(Layout().slot[def.field])) {
        // Kept as texts until the reference object is asked for (MakeHeldObject).
        qcListObjectRef::ElementTexts texts;
        qcListObjectRef::ReadElementTexts(raw, record.Tree(), texts);
        const uint16_t slot = Layout().refTexts[def.field];
        if (texts.hasListID) PutText(slot, texts.listID);
        if (texts.hasFullName) PutText(slot + 1, texts.fullName);
      } else {
        RefField(def.field)->FromDom(XmlNode(raw, record.Tree()));
      }
      break;
    case FieldType::Address:
      if (Stored(def.field, FieldStore::Object) && !HeldObject(Layout().slot[def.field])) {
        // Kept as texts until the address object is asked for (MakeHeldObject).
        struct Lines {
          FieldRecord* record;
          uint16_t first;
        } lines{this, Layout().addressTexts[def.field]};
        Address::ReadLines(raw, record.Tree(), &lines, [](void* context, size_t line, std::string_view t) {
          auto* to = static_cast<Lines*>(context);
          to->record->PutText(static_cast<uint16_t>(to->first + line), t);
        });
        words_[Layout().addressStates[def.field]] = qoObjectStateClean;
      } else {
        AddressField(def.field)->FromDom(XmlNode(raw, record.Tree()));
      }
      break;
    case FieldType::Block:
    case FieldType::Lines:
      ReadSubRecord(def.field, XmlNode(raw, record.Tree()));
      break;
  }
  if (def.flag != kNoField) StoreBool(def.flag, def.flagValue);
}

int32_t FieldRecord::ElementOf(const char* name, int32_t previous) const {
  const auto& elements = kind_->elements;
  // A kind whose names are unique tries the element that followed the previous one last
  // time first; then, as an element left out only skips a few places ahead in the list, the
  // next few after it; and looks the name up (without a prefix) only when it is none of them.
  const bool unique = kind_->elementsUnique;
  const bool hinted = unique && kind_->nextElementHint.size() == elements.size() + 1;
  uint16_t* hint = hinted ? &kind_->nextElementHint[static_cast<size_t>(previous + 1)] : nullptr;
  if (hint) {
    const uint16_t next = std::atomic_ref<uint16_t>(*hint).load(std::memory_order_relaxed);
    if (next < elements.size() && XmlNode::SameName(name, elements[next].element)) return next;
  }
  int32_t found = -1;
  const size_t last = unique ? std::min(elements.size(), static_cast<size_t>(previous + 6)) : 0;
  for (size_t i = static_cast<size_t>(previous + 1); i < last && found < 0; ++i)
    if (XmlNode::SameName(name, elements[i].element)) found = static_cast<int32_t>(i);
  if (found < 0) {
    std::string_view local(name);
    if (size_t colon = local.find(':'); colon != std::string_view::npos) local.remove_prefix(colon + 1);
    auto it = kind_->elementIndex.find(local);
    if (it == kind_->elementIndex.end()) return -1;
    found = it->second;
  }
  if (hint) std::atomic_ref<uint16_t>(*hint).store(static_cast<uint16_t>(found), std::memory_order_relaxed);
  return found;
}

int32_t FieldRecord::FromDom(const XmlNode& node) {
  // The element holds every line: lines held from before (an add answered with the
  // record) would otherwise stand twice.
  // (Lines fields are always held in object slots; a record without any leaves its slots unmade.)
  for (uint16_t field : kind_->lineFields)
    if (AutomationObject* list = HeldObject(Layout().slot[field])) static_cast<RecordList&>(*list).ClearLines();
  // Room for a record's usual texts at once, rather than growing the buffer step by step.
  std::atomic_ref<uint32_t> room(kind_->textRoomHint);
  if (textBuf_.empty())
    textBuf_.reserve(std::max<size_t>(room.load(std::memory_order_relaxed), static_cast<size_t>(Layout().texts) * 8));
  // The elements by the parser's nodes: a text the element holds in itself is no element,
  // and no other child but an element is read.
  int32_t previous = -1;
  for (pugi::xml_node child = node.Raw().first_child();; child = child.next_sibling()) {
    const pugi::xml_node_type type = child.type();  // node_null past the last child
    if (type == pugi::node_null) break;
    if (type != pugi::node_element) continue;
    previous = ElementOf(child.name(), previous);
    if (previous < 0)
      RaiseObjectError(std::string(kind_->errorWord),
                       std::string(kind_->unknownFieldText) + std::string(XmlNode(child, node.Tree()).BaseName()));
    ReadElement(kind_->elements[previous], child, node);
  }
  if (textBuf_.size() > room.load(std::memory_order_relaxed))
    room.store(static_cast<uint32_t>(std::min<size_t>(textBuf_.size() + textBuf_.size() / 8, UINT32_MAX)),
               std::memory_order_relaxed);
  if (kind_->readLeavesState) return 0;
  SetAddressStates(qoObjectStateClean);
  state_ = qoObjectStateClean;
  return 0;
}

// ---- writing ----

void FieldRecord::ReadPseudoField(uint16_t field, const XmlNode& child) {
  if (field == kFieldUserData) userData_ = Variant(child.Text());
}

std::string FieldRecord::PseudoText(uint16_t) const { return {}; }
int64_t FieldRecord::PseudoInt(uint16_t) const { return 0; }
const AutomationObject* FieldRecord::PseudoObject(uint16_t) const { return nullptr; }
void FieldRecord::ApplyOwnRule(const Rule&) {}

void FieldRecord::WriteStepCustom(const struct WriteStep& step, XMLBLDR& bldr) const {
  if (step.custom) step.custom(*this, bldr);
}

void FieldRecord::WriteOne(const struct WriteStep& step, XMLBLDR& bldr) const {
  const uint16_t f = step.field;
  const std::string_view tag = step.choice != kNoField && Bool(step.choice) ? step.choiceTag : step.tag;
  switch (step.form) {
    case WriteForm::Text:
      bldr.CreateElement(tag, Text(f));
      break;
    case WriteForm::TextIfSet: {
      std::string v = Text(f);
      if (!v.empty()) bldr.CreateElement(tag, v);
      break;
    }
    case WriteForm::Amount:
    case WriteForm::AmountIfNonZero:
    case WriteForm::AmountIfPositive:
    case WriteForm::Quantity:
    case WriteForm::QuantityIfNonZero:
    case WriteForm::Price:
    case WriteForm::Decimal:
    case WriteForm::DecimalIfNonZero:
      WriteCurrency(step.form, tag, CurrencyValue(f), bldr);
      break;
    case WriteForm::Date:
      bldr.CreateElement(tag, DateToXml(DateValue(f)));
      break;
    case WriteForm::DateIfSet:
      if (!DateValue(f).IsZero()) bldr.CreateElement(tag, DateToXml(DateValue(f)));
      break;
    case WriteForm::Bool:
      bldr.CreateElement(tag, Bool(f) ? "true" : "false");
      break;
    case WriteForm::BoolIfTrue:
      if (Bool(f)) bldr.CreateElement(tag, "true");
      break;
    case WriteForm::Int:
      bldr.CreateElement(tag, std::to_string(Int(f)));
      break;
    case WriteForm::IntIfPositive:
      if (Int(f) > 0) bldr.CreateElement(tag, std::to_string(Int(f)));
      break;
    case WriteForm::EnumKeyIfSet:
      if (Int(f) != 0)
        bldr.CreateElement(tag, EnumXmlValue(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::EnumKey:
      bldr.CreateElement(tag, EnumXmlValue(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::EnumDescription:
      bldr.CreateElement(tag, EnumDescription(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::EnumDescIfSet:
      if (Int(f) > 0)
        bldr.CreateElement(tag, EnumDescription(Int(f), static_cast<qoEnumerationType>(kind_->fields[f].aux)));
      break;
    case WriteForm::RefByName: {
      if (const AutomationObject* ref = ObjectAt(f))
        InsertListRef(*static_cast<const qcListObjectRef*>(ref), bldr, std::string(tag), false);
      break;
    }
    case WriteForm::RefOwn: {
      if (ObjectAt(f)) std::static_pointer_cast<qcListObjectRef>(ObjectSlot(f))->XMLInsert(bldr, std::string(tag));
      break;
    }
    case WriteForm::AddressAlways:
    case WriteForm::AddressIfChanged:
    case WriteForm::AddressAllLines:
    case WriteForm::AddressAllLinesIfChanged: {
      Ref<Address> a = AddressField(f);
      bool onlyChanged = step.form == WriteForm::AddressIfChanged || step.form == WriteForm::AddressAllLinesIfChanged;
      if (onlyChanged && a->ObjectState() == qoObjectStateClean) break;
      bool allLines = step.form == WriteForm::AddressAllLines || step.form == WriteForm::AddressAllLinesIfChanged;
      bldr.OpenAggregateOnly(tag);
      if (allLines)
        a->XMLModify(bldr);
      else
        a->XMLInsert(bldr);
      bldr.EndAggregate(tag);
      break;
    }
    case WriteForm::UserData:
      if (!userData_.IsEmpty() && !userData_.IsObject() && !userData_.IsNull() && !userData_.IsMissing())
        bldr.CreateElement(tag, userData_.ToString());
      break;
    case WriteForm::Custom:
      WriteStepCustom(step, bldr);
      break;
    case WriteForm::RefFullName:
    case WriteForm::RefFullNameIfSet: {
      std::string name = RefName(f);
      if (name.empty() && step.form == WriteForm::RefFullNameIfSet) break;
      bldr.OpenAggregateOnly(tag);
      bldr.CreateElement("FullName", name);
      bldr.EndAggregate(tag);
      break;
    }
    case WriteForm::SubRecords:
    case WriteForm::SubRecordsImage:
      WriteSubRecords(step, bldr);
      break;
  }
}

void FieldRecord::Write(const std::vector<struct WriteStep>& steps, XMLBLDR& bldr) const {
  for (const auto& step : steps)
    if (!step.when || step.when(*this)) WriteOne(step, bldr);
}

int32_t FieldRecord::XMLInsert(XMLBLDR& bldr) {
  Write(kind_->addBody, bldr);
  return 0;
}

int32_t FieldRecord::XMLModify(XMLBLDR& bldr) {
  if (!kind_->modifyRefusal.empty()) RaiseObjectError(std::string(kind_->errorWord), std::string(kind_->modifyRefusal));
  Write(kind_->modifyBody, bldr);
  return 0;
}

int32_t FieldRecord::XMLQueryRs(XMLBLDR& bldr) {
  Write(kind_->image, bldr);
  return 0;
}

// ---- validation ----

void FieldRecord::ApplyRule(const Rule& rule) {
  qcErrors& errors = *Errors();
  switch (rule.kind) {
    case RuleKind::Name:
    case RuleKind::Parent:
    case RuleKind::ParentSameKind:
      ApplyOwnRule(rule);
      break;
    case RuleKind::RefExists:
    case RuleKind::RefValid: {
      qcListObjectRef& ref = *RefField(rule.field);
      if (!(rule.kind == RuleKind::RefExists ? ListRefExists(ref) : ListRefIsValid(ref)))
        errors.Add(rule.number, std::string(rule.fieldText), std::string(rule.message));
      break;
    }
    case RuleKind::MaxLength:
      // A reference is measured by its full name.
      if (static_cast<int>(CharCount(kind_->fields[rule.field].type == FieldType::Ref ? RefName(rule.field)
                                                                                     : Text(rule.field))) > rule.limit)
        errors.Add(rule.number, std::string(rule.fieldText), std::string(rule.message));
      break;
    case RuleKind::Address: {
      Ref<Address> a = AddressField(rule.field);
      a->Validate();
      if (a->Errors()->Count() > 0) errors.Add(kErrAddress, std::string(rule.fieldText), kMsgAddress);
      break;
    }
    case RuleKind::SubRecords:
      ValidateSubRecords(rule.field);
      break;
    case RuleKind::Custom:
      if (rule.custom) rule.custom(*this);
      break;
  }
}

bool FieldRecord::Validate() {
  Errors()->Clear();
  if (state_ == qoObjectStateClean) return true;
  for (const Rule& rule : kind_->rules) ApplyRule(rule);
  CheckXmlText(*this);
  return Errors()->Count() == 0;
}

FieldRecord* AsFieldRecord(AutomationObject& object) { return dynamic_cast<FieldRecord*>(&object); }

}  // namespace brindlet

/*
 * Keeps one record's fields: a block of 64-bit words holds whole numbers, reals, address states
 * and the spans of texts, with the text bytes packed after the words in the same block.
 * References, addresses, blocks and line lists sit in object slots, and a field with no place of
 * its own goes to a lazily made list of extras. The constructor takes room that MakeRecord offered
 * through PendingRoom when the record lies inside that allocation, else it asks the heap for a
 * block sized by ReadHints. Every typed put runs PutChecked: the owner's CheckPut, a PutJournal,
 * marking by the field's set rule, the store, then the field's follow-up and the owner's OnPut.
 * Reads fall back to the owner's pseudo fields and then to the extras.
 */
#include "brindlet/engine/store/field_store_inline.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "brindlet/core/address.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/make_record.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/record_list.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/store/read_hints.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

namespace detail {

namespace {

// The bytes of a record's object slots where its kind keeps them in the record's own allocation
// (FieldLayout::objectsInRoom), ahead of its values.
size_t ObjectRoom(const FieldLayout& layout) {
  // The slots are placed at the start of room aligned for uint64_t, so their alignment must not
  // exceed that.
  static_assert(alignof(Ref<AutomationObject>) <= alignof(uint64_t));
  // Zero when the kind keeps its slots apart, so nothing is reserved ahead of the values.
  return layout.objectsInRoom ? layout.objects * sizeof(Ref<AutomationObject>) : 0;
}

}  // namespace

FieldStore::FieldStore(FieldRecord& owner, const RecordKind& kind) : owner_(&owner), kind_(&kind) {
  // FieldRecord keeps raw storage for the store, so any change to the store's members must change
  // that storage's size too.
  static_assert(sizeof(FieldStore) == sizeof(FieldRecord::store_) && alignof(FieldStore) <= alignof(uint64_t),
                "FieldRecord::store_ holds the store in place: its size follows the store's");
  // A kind whose table changed after Finish gets a layout of its own, so that every field
  // still has its place.
  const FieldLayout& kindLayout = KindTables::Of(kind).layout;
  layout_ = &kindLayout;
  // A layout whose field count or area table no longer matches the kind's fields is replaced by
  // one built now, which this store owns and frees.
  if (kindLayout.fieldCount != kind.fields.size() || kindLayout.area.size() != kind.fields.size()) {
    layout_ = new FieldLayout(LayoutOf(kind));
    ownsLayout_ = true;
  }
  const FieldLayout& l = Layout();
  const size_t words = WordCount();
  OfferedRoom& offer = PendingRoom();
  const auto self = reinterpret_cast<std::uintptr_t>(&owner);
  const size_t objectBytes = ObjectRoom(l);
  // The offer is taken only when the owner lies between the allocation's start and the offered
  // room and the room holds the slots and every word. A stale layout with more words than
  // StartingRoom counted therefore falls back to the heap.
  if (offer.room != 0 && offer.first <= self && self < offer.room &&
      offer.bytes >= objectBytes + words * sizeof(uint64_t)) {
    // Made by MakeRecord: the object slots (of a kind that keeps them there) and the block lie
    // after the object, in the same allocation.
    if (objectBytes != 0) {
      objects_ = reinterpret_cast<Ref<AutomationObject>*>(offer.room);
      // Value-constructed, so each slot starts as an empty reference.
      std::uninitialized_value_construct_n(objects_, l.objects);
      objectsInRoom_ = true;
    }
    block_ = reinterpret_cast<uint64_t*>(offer.room + objectBytes);
    // The text room is whatever is left after slots and words, capped at 32 bits. For example, 400
    // offered bytes, no slots and 20 words leave 240 bytes of text.
    textRoom_ =
        static_cast<uint32_t>(std::min<size_t>(offer.bytes - objectBytes - words * sizeof(uint64_t), UINT32_MAX));
    // Cleared so the room is taken only once; a record made afterwards without an offer of its own
    // gets a heap block.
    offer = {};
  } else {
    // Room at once for the texts a record of the kind read last time held: a record read from
    // an answer then needs no second allocation.
    textRoom_ = ReadHints::Of(kind).textRoom;
    // Text bytes are rounded up to whole words: a hint of 100 bytes adds 13 words.
    block_ = new uint64_t[words + (textRoom_ + 7) / 8];
    ownsBlock_ = true;
  }
  // Only the words are zeroed. A zero span means an empty text at offset 0, so the text bytes need
  // no clearing.
  std::fill_n(block_, words, uint64_t{0});
  // Addresses start New (their state decides what a new record writes); their objects are
  // made when first asked for (MakeHeldObject).
  for (uint16_t i : l.addressFields) Word(l.addressStates[i]) = qoObjectStateNew;
}

FieldStore::~FieldStore() {
  // Slots in the record's room are destroyed in place, because their memory belongs to the
  // record's allocation.
  if (objectsInRoom_)
    std::destroy_n(objects_, Layout().objects);
  else
    delete[] objects_;
  if (ownsBlock_) delete[] block_;
  if (ownsLayout_) delete layout_;
}

// Thread-local, so an offer on one thread is never taken by a record made on another.
OfferedRoom& PendingRoom() {
  thread_local OfferedRoom offer;
  return offer;
}

size_t StartingRoom(const RecordKind& kind) {
  const FieldLayout& layout = KindTables::Of(kind).layout;
  const size_t words = static_cast<size_t>(layout.words) + layout.texts;
  // Bytes for the kind's slots, words and text spans, plus the text room rounded up to words,
  // matching what the constructor checks before taking an offer.
  return ObjectRoom(layout) + (words + (ReadHints::Of(kind).textRoom + 7) / 8) * sizeof(uint64_t);
}

Ref<qcErrors> FieldStore::Errors() const {
  // Made on first request; a record that never reports an error carries none.
  if (!errors_) errors_ = std::make_shared<qcErrors>();
  return errors_;
}

qoEnumObjectState FieldStore::AddressStateOf(uint16_t field) const {
  // Once the address object exists it is the authority; before that the state word is.
  if (const AutomationObject* a = HeldObject(Layout().slot[field]))
    return static_cast<const Address&>(*a).ObjectState();
  return static_cast<qoEnumObjectState>(Word(Layout().addressStates[field]));
}

bool FieldStore::AnyAddressDirty() const {
  for (uint16_t i : Layout().addressFields)
    if (AddressStateOf(i) == qoObjectStateDirty) return true;
  return false;
}

qoEnumObjectState FieldStore::ReportedState() const {
  // A clean record is reported dirty when its kind says so and any of its addresses changed.
  if (State() == qoObjectStateClean && kind_->reportsAddressState && AnyAddressDirty()) return qoObjectStateDirty;
  return State();
}

qoEnumObjectState FieldStore::AddressState() const {
  const auto& addresses = Layout().addressFields;
  // A kind without addresses reports New.
  return addresses.empty() ? qoObjectStateNew : AddressStateOf(addresses.front());
}

void FieldStore::SetAddressStates(qoEnumObjectState state) {
  for (uint16_t i : Layout().addressFields) {
    // The word is written too, so an address object made later by MakeHeldObject starts in this
    // state.
    Word(Layout().addressStates[i]) = state;
    if (AutomationObject* a = HeldObject(Layout().slot[i]))
      static_cast<Address&>(*a).SetObjectStateInternal(state);
  }
}

// ---- field storage ----

FieldStore::Rare& FieldStore::RareParts() const {
  // Made on first need, so records without user data or extras carry only an empty pointer.
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

const Variant& FieldStore::UserData() const {
  // A shared empty value, so a record without rare parts can still return a reference.
  static const Variant kNone;
  return rare_ ? rare_->userData : kNone;
}

void FieldStore::UserData(Variant value) {
  // A text or a date goes into saved files.
  if (value.IsString()) CheckEntering(kFieldUserData, value.ToString());
  if (value.Type() == VariantType::Date) CheckEnteringDate(kFieldUserData, value.ToDate());
  RareParts().userData = std::move(value);
}

const FieldStore::Extra* FieldStore::FindExtra(uint16_t field) const {
  if (!rare_) return nullptr;
  for (const Extra& e : rare_->extras)
    if (e.field == field) return &e;
  return nullptr;
}

FieldStore::Extra& FieldStore::EnsureExtra(uint16_t field) const {
  // Searched linearly. A new extra starts empty and zero, and a returned reference holds only
  // until the next extra is appended.
  std::vector<Extra>& extras = RareParts().extras;
  for (Extra& e : extras)
    if (e.field == field) return e;
  extras.push_back(Extra{field, {}, 0, 0.0, nullptr});
  return extras.back();
}

Ref<AutomationObject>& FieldStore::ObjectSlot(uint16_t field) const {
  if (Stored(field, FieldArea::Object)) {
    // The held object is made first, so the caller sees the texts read from a response as an
    // object.
    MakeHeldObject(field);
    return ObjectAtSlot(Layout().slot[field]);
  }
  return EnsureExtra(field).obj;
}

// A reference or an address read from a response costs the record texts, not an object of
// its own, until something asks for the object.
void FieldStore::MakeHeldObject(uint16_t field) const {
  Ref<AutomationObject>& slot = ObjectAtSlot(Layout().slot[field]);
  if (slot) return;
  // An address is rebuilt from its kAddress::kLines consecutive texts and its state word, and is
  // fixed when the store's addresses are.
  if (kind_->fields[field].type == FieldType::Address) {
    auto address = std::make_shared<Address>();
    if (fixedAddresses_) address->IsModifiable(false);
    const uint16_t lines = Layout().addressTexts[field];
    for (size_t line = 0; line < Address::kLines; ++line)
      address->SetLineInternal(line, TextAt(static_cast<uint16_t>(lines + line)));
    address->SetObjectStateInternal(static_cast<qoEnumObjectState>(Word(Layout().addressStates[field])));
    slot = std::move(address);
    return;
  }
  if (kind_->fields[field].type != FieldType::Ref) return;
  // A reference is made only when its identifier or full name text is non-empty; otherwise the
  // slot stays empty.
  if (HeldRefTexts(Layout().refTexts[field]))
    slot = MakeRef(Layout().refTexts[field], static_cast<qoEnumListType>(kind_->fields[field].aux));
}

// A reference's texts lie in pairs: the identifier at `first`, the full name at `first + 1`.
bool FieldStore::HeldRefTexts(uint16_t first) const { return !TextAt(first).empty() || !TextAt(first + 1).empty(); }

Ref<qcListObjectRef> FieldStore::MakeRef(uint16_t first, qoEnumListType list) const {
  auto ref = std::make_shared<qcListObjectRef>(list, owner_->Session());
  ref->SetListIDInternal(std::string(TextAt(first)));
  ref->SetFullNameInternal(std::string(TextAt(first + 1)));
  return ref;
}

bool FieldStore::HasHeldParent() const {
  return Layout().parentTexts != kNoField && HeldRefTexts(Layout().parentTexts);
}

std::string_view FieldStore::HeldParentName() const {
  return Layout().parentTexts == kNoField ? std::string_view() : TextAt(Layout().parentTexts + 1);
}

Ref<qcListObjectRef> FieldStore::MakeHeldParent() const {
  const uint16_t first = Layout().parentTexts;
  // A record without a held parent still gets an empty reference of its own list type.
  if (first != kNoField && HeldRefTexts(first)) return MakeRef(first, static_cast<qoEnumListType>(kind_->ownListType));
  return std::make_shared<qcListObjectRef>(static_cast<qoEnumListType>(kind_->ownListType), owner_->Session());
}

const AutomationObject* FieldStore::ObjectAt(uint16_t field) const {
  // A field with its own slot may have its held object made here; an extra is only looked up,
  // never added.
  if (Stored(field, FieldArea::Object)) return ObjectSlot(field).get();
  if (field >= kFirstPseudoField) return owner_->PseudoObject(field);
  const Extra* e = FindExtra(field);
  return e ? e->obj.get() : nullptr;
}

std::string FieldStore::Text(uint16_t field) const {
  if (Stored(field, FieldArea::Text)) return std::string(TextAt(Layout().slot[field]));
  if (field >= kFirstPseudoField) return owner_->PseudoText(field);
  const Extra* e = FindExtra(field);
  return e ? e->text : std::string();
}

std::string_view FieldStore::TextView(uint16_t field, std::string& scratch) const {
  if (Stored(field, FieldArea::Text)) return TextAt(Layout().slot[field]);
  // Other fields are copied into `scratch`, so the view lasts only as long as `scratch` does.
  return scratch = Text(field);
}

// Whole numbers live in the word of an integer-typed field, reals in that of a Date or
// Double field; any other use goes to the extras.
int64_t FieldStore::Int64(uint16_t field) const {
  // A real-typed field's word holds double bits, so it is never read as an integer here.
  if (Stored(field, FieldArea::Word) && !IsReal(kind_->fields[field].type))
    return static_cast<int64_t>(Word(Layout().slot[field]));
  // The depth has a word of its own that is not a field slot.
  if (field == kFieldSublevel && Layout().sublevelWord != kNoField)
    return static_cast<int64_t>(Word(Layout().sublevelWord));
  if (field >= kFirstPseudoField) return owner_->PseudoInt(field);
  const Extra* e = FindExtra(field);
  return e ? e->num : 0;
}

double FieldStore::DoubleValue(uint16_t field) const {
  if (Stored(field, FieldArea::Word) && IsReal(kind_->fields[field].type))
    return std::bit_cast<double>(Word(Layout().slot[field]));
  const Extra* e = FindExtra(field);
  return e ? e->dbl : 0.0;
}

Ref<qcListObjectRef> FieldStore::RefField(uint16_t field) const {
  if (field >= kFirstPseudoField) return owner_->PseudoRef(field);
  Ref<AutomationObject>& obj = ObjectSlot(field);
  if (!obj) {
    // An empty reference of the field's list type (held in `aux`) is made on first need, so
    // callers always get an object.
    obj = std::make_shared<qcListObjectRef>(static_cast<qoEnumListType>(kind_->fields[field].aux), owner_->Session());
  }
  return std::static_pointer_cast<qcListObjectRef>(obj);
}

std::string FieldStore::RefName(uint16_t field) const {
  // The name of a reference still held as read needs no object.
  if (Stored(field, FieldArea::Object) && !HeldObject(Layout().slot[field]) &&
      kind_->fields[field].type == FieldType::Ref)
    return std::string(TextAt(Layout().refTexts[field] + 1));
  const AutomationObject* ref = ObjectAt(field);
  return ref ? static_cast<const qcListObjectRef*>(ref)->FullName() : std::string();
}

Ref<Address> FieldStore::AddressField(uint16_t field) const {
  Ref<AutomationObject>& obj = ObjectSlot(field);
  // Made on first need; fixed when the store's addresses are.
  if (!obj) {
    auto address = std::make_shared<Address>();
    if (fixedAddresses_) address->IsModifiable(false);
    obj = std::move(address);
  }
  return std::static_pointer_cast<Address>(obj);
}

void FieldStore::ReserveText(size_t room) {
  if (room <= textRoom_) return;
  if (room > UINT32_MAX) throw std::length_error("record text too long");
  const size_t words = WordCount();
  // The new block copies the words and the used text bytes. The old block is freed only when the
  // store owns it, since offered room belongs to the record's allocation.
  auto* block = new uint64_t[words + (room + 7) / 8];
  std::copy_n(block_, words, block);
  std::char_traits<char>::copy(reinterpret_cast<char*>(block + words), TextBytes(), textSize_);
  if (ownsBlock_) delete[] block_;
  block_ = block;
  ownsBlock_ = true;
  textRoom_ = static_cast<uint32_t>(room);
}

void FieldStore::ReplaceText(uint16_t slot, std::string_view value) {
  // A span packs the text's offset into the high 32 bits and its length into the low 32 bits.
  uint64_t& span = Word(Layout().words + slot);
  const uint32_t length = static_cast<uint32_t>(span);
  if (value.size() <= length) {
    // Fits where the old text was.
    std::char_traits<char>::move(TextBytes() + (span >> 32), value.data(), value.size());
    textWaste_ += length - static_cast<uint32_t>(value.size());
    span = (span >> 32 << 32) | value.size();
    return;
  }
  // A value that points into this block is copied out first, because compacting or growing would
  // move the bytes it points at.
  if (value.data() >= TextBytes() && value.data() < TextBytes() + textSize_) {
    // A piece of the block itself would move if the block grows below.
    ReplaceText(slot, std::string(value));
    return;
  }
  // Refused while the old text is still in place: the texts kept and the new one must fit, once
  // packed if they fit only so.
  if (textSize_ - textWaste_ - length + value.size() > UINT32_MAX) throw std::length_error("record text too long");
  textWaste_ += length;
  // The old text becomes waste, and its span is zeroed so compacting drops it.
  span = 0;
  // Packing runs when over 64 bytes, and over half of the used text area, are waste, or when
  // appending would push offsets past 32 bits.
  if ((textWaste_ > 64 && textWaste_ > textSize_ / 2) || textSize_ + value.size() > UINT32_MAX) CompactTexts();
  if (textSize_ + value.size() > textRoom_)
    ReserveText(std::clamp<size_t>(static_cast<size_t>(textRoom_) * 2, textSize_ + value.size(), UINT32_MAX));
  Word(Layout().words + slot) = static_cast<uint64_t>(textSize_) << 32 | value.size();
  std::char_traits<char>::copy(TextBytes() + textSize_, value.data(), value.size());
  textSize_ += static_cast<uint32_t>(value.size());
}

// Packs the texts in use together, when replaced texts have left more room unused than in use.
void FieldStore::CompactTexts() {
  // Built in a separate string because texts may overlap their new places in the block; the packed
  // texts never exceed the used size, so they fit back.
  std::string packed;
  packed.reserve(textSize_ - textWaste_);
  for (uint16_t slot = 0; slot < Layout().texts; ++slot) {
    std::string_view text = TextAt(slot);
    Word(Layout().words + slot) = static_cast<uint64_t>(packed.size()) << 32 | text.size();
    packed.append(text);
  }
  std::char_traits<char>::copy(TextBytes(), packed.data(), packed.size());
  textSize_ = static_cast<uint32_t>(packed.size());
  textWaste_ = 0;
}

void FieldStore::StoreText(uint16_t field, std::string_view value) {
  // StoreText checks the text; AssignText stores it unchecked.
  CheckEntering(field, value);
  AssignText(field, value);
}

void FieldStore::AssignText(uint16_t field, std::string_view value) {
  if (Stored(field, FieldArea::Text))
    PutText(Layout().slot[field], value);
  else
    EnsureExtra(field).text.assign(value);
}

void FieldStore::StoreSublevel(int64_t value) {
  // A flat kind has no depth to hold.
  if (Layout().sublevelWord != kNoField) Word(Layout().sublevelWord) = static_cast<uint64_t>(value);
}

void FieldStore::StoreRefName(uint16_t field, std::string_view fullName) {
  if (field == kFieldParent) {
    // The parent an Add gives; a flat kind holds none.
    if (Layout().parentTexts == kNoField) return;
    // A parent's name is checked here because the reference object takes it directly.
    CheckEntering(field, fullName);
    RefField(field)->SetFullNameInternal(std::string(fullName));
    return;
  }
  if (Stored(field, FieldArea::Object) && kind_->fields[field].type == FieldType::Ref &&
      !HeldObject(Layout().slot[field])) {
    // A reference still held as texts takes the new name in its full-name text, with no object
    // made.
    PutText(Layout().refTexts[field] + 1, fullName);
    return;
  }
  RefField(field)->SetFullNameInternal(std::string(fullName));
}

void FieldStore::StoreInt(uint16_t field, int64_t value) {
  if (Stored(field, FieldArea::Word) && !IsReal(kind_->fields[field].type))
    Word(Layout().slot[field]) = static_cast<uint64_t>(value);
  else if (field == kFieldSublevel)
    StoreSublevel(value);
  else
    EnsureExtra(field).num = value;
}

void FieldStore::StoreDouble(uint16_t field, double value) {
  // The bound check keeps pseudo fields out of the field table; a date is checked even when it
  // goes to the extras.
  if (field < kind_->fields.size() && kind_->fields[field].type == FieldType::Date)
    CheckEnteringDate(field, Date(value));
  if (Stored(field, FieldArea::Word) && IsReal(kind_->fields[field].type))
    Word(Layout().slot[field]) = std::bit_cast<uint64_t>(value);
  else
    EnsureExtra(field).dbl = value;
}

std::string_view FieldStore::FieldName(uint16_t field) const { return owner_->FieldName(field); }

void FieldStore::CheckEntering(uint16_t field, std::string_view text) const {
  // Refuses text the saved forms cannot carry, naming the kind's class and the field.
  CheckXmlCarries(text, kind_->className, "field", FieldName(field));
}

void FieldStore::CheckEnteringDate(uint16_t field, Date value) const {
  // The error shows the date's serial number.
  if (!value.InRange()) RaiseOverflow(field, Variant(value.Serial()));
}

void FieldStore::RaiseOverflow(uint16_t field, const Variant& value) const {
  // A text is shown as a named subject, any other value as "value 5".
  const std::string shown = value.IsString() ? Subject("value", value.ToString()) : "value " + value.ToString();
  RaiseRuntimeErrorFor(rtOverflow, Subject("field", FieldName(field)) + ", " + shown, owner_->RefusalSource());
}

void FieldStore::SayOverflowOf(uint16_t field, const Variant& value, void (*run)(void*), void* work) const {
  PutJournal::Naming naming;
  // Without naming active the work runs plainly and any error passes unchanged.
  if (!naming.Names()) return run(work);
  try {
    run(work);
  } catch (const AutomationError& e) {
    // Only a bare overflow, with the stock text, is said again naming the field and the value; any
    // other error propagates.
    if (!NamesNothing(e)) throw;
    RaiseOverflow(field, value);
  }
}

bool FieldStore::NamesNothing(const AutomationError& e) {
  return e.Number() == rtOverflow && e.Description() == RuntimeErrorText(rtOverflow);
}

void FieldStore::CheckEnteringCode(uint16_t field, int64_t code) const {
  const FieldDef& f = kind_->fields[field];
  // Code 0 always passes, as do fields that are not enumerations.
  if (f.type != FieldType::Enum || code == 0 || EnumHasCode(code, static_cast<qoEnumerationType>(f.aux))) return;
  // The lookup's own error, said of the field: the writers would meet it only later, in a
  // commit or a save, where it names no record.
  throw AutomationError(kErrObject, "Brindlet: " + std::string(kind_->errorWord),
                        std::string(kMsgUnknownCode) + " (" + Subject("field", f.name) + ", value " +
                            std::to_string(code) + ")");
}

Currency FieldStore::PutValue(uint16_t field, Currency value) const {
  return kind_->fields[field].flags & kCents ? RoundToCents(value) : value;
}

void FieldStore::MarkBySetRule(uint16_t field) {
  const FieldDef& f = kind_->fields[field];
  // A free field marks nothing.
  if (f.set != SetRule::Free) MarkDirty(f.set == SetRule::NewOnly, field);
}

void FieldStore::MarkDirty(bool newOnly, uint16_t field) {
  if (newOnly) {
    // A NewOnly field is refused once the record is no longer New. The refusal names the field
    // only when it has a name.
    if (State() != qoObjectStateNew) {
      const std::string_view name = FieldName(field);
      RaiseNotModifiable(kind_->className, name.empty() ? std::string() : Subject("field", name), kind_->notNewReason);
    }
    return;
  }
  // A new record stays New; only a loaded one becomes Dirty.
  if (State() != qoObjectStateNew) SetState(qoObjectStateDirty);
}

void FieldStore::FollowUp(uint16_t field) {
  // The field's own follow-up runs before the owner hears of the put.
  if (auto followUp = kind_->fields[field].followUp) followUp(FieldWriter(*this));
  owner_->OnPut(field);
}

template <class Store>
void FieldStore::PutChecked(uint16_t field, const Variant& value, Store store, const Variant* given) {
  // The owner can refuse before anything is marked or stored.
  owner_->CheckPut(field, value);
  PutJournal put(*owner_);
  // Marking comes before the store, so a NewOnly refusal leaves the value unchanged.
  MarkBySetRule(field);
  store();
  // The overflow names the value the caller gave (for example unrounded currency), not the value
  // held.
  SayOverflowOf(field, given ? *given : value, [&] { FollowUp(field); });
}

void FieldStore::SetText(uint16_t field, std::string value) {
  CheckEntering(field, value);
  // A field marked only by a change takes the text it holds as no put at all.
  if (kind_->fields[field].set == SetRule::IfChanged && Text(field) == value) return;
  PutChecked(field, Variant(value), [&] { AssignText(field, value); });
}

void FieldStore::SetCurrency(uint16_t field, Currency value) {
  // Rounded to cents first: a rounding that overflows leaves the record unmarked.
  const Currency held = PutValue(field, value);
  const Variant given(value);
  PutChecked(field, Variant(held), [&] { StoreInt(field, held.Raw()); }, &given);
}
void FieldStore::SetDate(uint16_t field, Date value) {
  CheckEnteringDate(field, value);
  PutChecked(field, Variant(value), [&] { StoreDouble(field, value.Serial()); });
}
void FieldStore::SetBool(uint16_t field, bool value) {
  PutChecked(field, Variant(value), [&] { StoreBool(field, value); });
}
void FieldStore::SetInt(uint16_t field, int32_t value) {
  CheckEnteringCode(field, value);
  PutChecked(field, Variant(value), [&] { StoreInt(field, value); });
}
void FieldStore::SetDouble(uint16_t field, double value) {
  PutChecked(field, Variant(value), [&] { StoreDouble(field, value); });
}
void FieldStore::SetRefName(uint16_t field, std::string fullName) {
  CheckEntering(field, fullName);
  PutChecked(field, Variant(fullName), [&] {
    Ref<qcListObjectRef> ref = RefField(field);
    // An identifier read with the old name would still win over the new name when written.
    if ((kind_->fields[field].flags & kNameDropsId) && ref->FullName() != fullName) ref->SetListIDInternal("");
    ref->SetFullNameInternal(std::move(fullName));
  });
}

void FieldStore::PutByType(uint16_t field, const Variant& value) {
  switch (kind_->fields[field].type) {
    case FieldType::Text: SetText(field, value.ToString()); break;
    case FieldType::Currency: SetCurrency(field, value.ToCurrency()); break;
    case FieldType::Date: SetDate(field, value.ToDate()); break;
    case FieldType::Boolean: SetBool(field, value.ToBool()); break;
    case FieldType::Int16: SetInt(field, value.ToInt16()); break;
    case FieldType::Int32:
    case FieldType::Enum: SetInt(field, value.ToInt32()); break;
    case FieldType::Double: SetDouble(field, value.ToDouble()); break;
    case FieldType::Ref: SetRefName(field, value.ToString()); break;
    case FieldType::Lines:
      // A line field takes a record list, an empty object or a non-object, which clears the list.
      // Any other object is a type mismatch.
      if (value.IsObject() && value.ToObject() && !value.ToObjectAs<RecordList>()) RaiseRuntimeError(rtTypeMismatch);
      SetLineList(field, value.IsObject() ? value.ToObjectAs<RecordList>() : nullptr);
      break;
    case FieldType::Address:
    // Addresses and blocks are not put whole.
    case FieldType::Block: RaiseRuntimeError(rtInvalidCall);
  }
}

// ---- blocks and lines ----

Ref<AutomationObject> FieldStore::Block(uint16_t field) const {
  Ref<AutomationObject>& slot = ObjectSlot(field);
  if (!slot) {
    // A missing block is made from the field's first alternative and joined to the owner's
    // session.
    slot = kind_->fields[field].subs.at(0).make();
    AsFieldRecord(*slot)->Session(owner_->Session());
  }
  return slot;
}

FieldRecord& FieldStore::BlockRecord(uint16_t field) const { return *AsFieldRecord(*Block(field)); }

size_t FieldStore::BlockAlternative(uint16_t field) const {
  const AutomationObject* block = ObjectAt(field);
  if (!block) return 0;
  const RecordKind* live = &AsFieldRecord(const_cast<AutomationObject&>(*block))->Kind();
  const auto& subs = kind_->fields[field].subs;
  // The alternative whose kind is the live block's kind. Zero when no block exists or none
  // matches.
  for (size_t i = 0; i < subs.size(); ++i)
    if (&subs[i].kind() == live) return i;
  return 0;
}

void FieldStore::SwitchBlock(uint16_t field, size_t alternative) {
  // The old block is dropped for a fresh one of the chosen alternative.
  ObjectSlot(field) = kind_->fields[field].subs.at(alternative).make();
  AsFieldRecord(*ObjectSlot(field))->Session(owner_->Session());
}

Ref<RecordList> FieldStore::LineList(uint16_t field) const {
  Ref<AutomationObject>& slot = ObjectSlot(field);
  if (!slot) {
    // A missing list is made by the field's factory and joined to the owner's session.
    auto list = kind_->fields[field].makeList();
    list->Session(owner_->Session());
    slot = std::move(list);
  }
  return std::static_pointer_cast<RecordList>(slot);
}

// A null list empties the slot; the next LineList makes a fresh one.
void FieldStore::SetLineList(uint16_t field, Ref<RecordList> list) { ObjectSlot(field) = std::move(list); }

// Positions are resolved by the owning record.
const LineRecord& FieldStore::LineAt(size_t slot, int32_t position) const { return owner_->SlotLine(slot, position); }

}  // namespace detail
}  // namespace brindlet

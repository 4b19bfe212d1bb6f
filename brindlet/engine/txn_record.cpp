#include "brindlet/engine/txn_record.h"

#include <optional>

#include "brindlet/core/address.h"
#include "brindlet/core/clock.h"
#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/qc_term.h"
#include "brindlet/core/value_forms.h"
#include "brindlet/engine/collection_core.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/engine/txn_collection.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/xml/xml_node.h"

namespace brindlet {
namespace {

// The blank lines behind the last line that is not blank go, the last first; every line stays
// while all are blank.
void DropBlankTail(brindlet::LineList* list, bool (*blank)(const LineRecord& line)) {
  if (!list) return;
  int32_t last = list->Count();
  while (last > 0 && blank(*list->LineAt(Variant(last)))) --last;
  if (last == 0) return;
  while (list->Count() > last) list->Remove(Variant(list->Count()));
}

}  // namespace

const TxnKind& TxnRecord::Kind() const { return static_cast<const TxnKind&>(FieldRecord::Kind()); }

TxnRecord::TxnRecord(const TxnKind& kind) : FieldRecord(kind) {
  slotStates_.fill(qoObjectStateNew);
  // A transaction's addresses refuse changes once the record was read from an answer.
  Store().FixAddresses();
}

const Ref<qcEventSink>& TxnRecord::EventSink() const {
  if (!relay_) {
    relay_ = std::make_shared<qcEventSink>();
    auto* self = const_cast<TxnRecord*>(this);
    relayConnection_ =
        relay_->qoEvent.Connect([self](qoEnumEventTypes& id, std::string& param) { self->OnEvent(id, param); });
  }
  return relay_;
}

brindlet::LineList& TxnRecord::SlotLines(size_t slot) const {
  const LineSlot& def = Kind().slots.at(slot);
  Ref<brindlet::LineList>& list = lines_[slot];
  if (!list) {
    list = def.make();
    if (def.relay) list->Owner(const_cast<TxnRecord*>(this));
    list->ParentTxnType(static_cast<qoEnumListObjectType>(Kind().objectType));
    list->Session(Session());
    list->ObjectState(slotStates_[slot]);
  }
  return *list;
}

void TxnRecord::SetSlotState(size_t slot, qoEnumObjectState state, bool withLines) {
  slotStates_[slot] = state;
  brindlet::LineList* list = MadeLines(slot);
  if (!list) return;
  if (withLines)
    list->SetStates(state);
  else
    list->ObjectState(state);
}

TxnRecord::~TxnRecord() {
  // A list a caller still holds takes what the owner would have given it, and keeps reaching
  // the relay, if one was made, as its lines do.
  for (size_t i = 0; i < Kind().slots.size(); ++i) {
    brindlet::LineList* list = MadeLines(i);
    if (!list || !Kind().slots[i].relay) continue;
    if (lines_[i].use_count() > 1) list->WireFromOwner();
    list->OwnerGone(relay_);
  }
}

void TxnRecord::WireLines(brindlet::LineList& list) {
  for (size_t i = 0; i < Kind().slots.size(); ++i)
    if (MadeLines(i) == &list && Kind().slots[i].wire) Kind().slots[i].wire(detail::FieldWriter(Store()), list);
}

std::string TxnRecord::CollectionKey() const {
  return collectionKey_.empty() && Kind().numberedKey ? "0" : collectionKey_;
}

void TxnRecord::CollectionKey(const std::string& key) {
  collectionKey_ = Kind().numberedKey ? std::to_string(Variant(key).ToInt32()) : key;
}

void TxnRecord::ApplyCreationDefaults() {
  const double today = Today().Serial();
  Store().StoreDouble(kTxnDate, today);
  if (Kind().termsDates.sameDay != kNoField) Store().StoreDouble(Kind().termsDates.sameDay, today);
  following_ = kDueFollows | kSameDayFollows;
}

// ---- the dates that follow the transaction date ----

void TxnRecord::OnPut(uint16_t field) {
  const TxnKind& kind = Kind();
  if (field < kind.fields.size() && (kind.fields[field].flags & kFeedsTotals)) TotalsStale();
  const TermsDates& dates = kind.termsDates;
  if (field == kTxnDate)
    RecalcTermsDates();
  else if (field == dates.due)
    following_ &= ~kDueFollows;
  else if (field == dates.sameDay)
    following_ &= ~kSameDayFollows;
}

void TxnRecord::KeepOwn() {
  PutJournal::OnUndo([this, following = following_] { following_ = following; });
}

void TxnRecord::TotalsStale() {
  if (ObjectState() != qoObjectStateNew) return;
  PutJournal kept(*this);
  OnAmountChange();
}

void TxnRecord::TermsPut() {
  following_ |= kDueFollows;
  RecalcTermsDates();
}

void TxnRecord::RecalcTermsDates() {
  const TermsDates& dates = Kind().termsDates;
  // The dates the terms give are worked out before any is stored; storing refuses a date beyond
  // the range, naming its field (a date near the last day and the days the terms add), and the put
  // under way then takes back the same-day date stored before.
  std::optional<Date> due, discount;
  if (dates.due != kNoField) {
    const Ref<qcListObjectRef> terms = RefField(dates.terms);
    if (terms->IsEmpty()) {
      if (dates.dueDaysWithoutTerms && (following_ & kDueFollows)) {
        const std::optional<int> days = dates.dueDaysWithoutTerms();
        due = days ? Date(TxnDate().Serial() + *days) : Date();
      }
    } else {
      const Ref<qcListObject> found = ResolveListRef(*terms);
      if (const auto* term = dynamic_cast<const qcTerm*>(found.get())) {
        if (following_ & kDueFollows) due = term->CalculateDueDate(TxnDate());
        if (dates.discountDate != kNoField) discount = term->CalculateDiscountDate(TxnDate());
      }
    }
  }
  if (dates.sameDay != kNoField && (following_ & kSameDayFollows))
    Store().StoreDouble(dates.sameDay, TxnDate().Serial());
  if (due) Store().StoreDouble(dates.due, due->Serial());
  if (discount) Store().StoreDouble(dates.discountDate, discount->Serial());
}

void TxnRecord::RaiseError(int32_t number, std::string_view description) const {
  throw AutomationError(number, "Brindlet:" + std::string(Kind().errorWord), std::string(description));
}

void TxnRecord::OnEvent(qoEnumEventTypes& id, std::string& param) {
  switch (id) {
    case qoEventAmountChange:
      TotalsStale();
      break;
    case qoEventItemTaxCodeQuery:
      OnTaxQuery(param);
      break;
    case qoEventWarning: {
      auto code = static_cast<qoEnumWarning>(Variant(param).ToInt32());
      std::string message = EnumDescription(code, qoeWarnings);
      // The caller's handlers run aside from the put that warns: a put of theirs that raises is
      // taken back by itself, one that completes stands or is taken back with the put that warns.
      PutJournal::Aside aside;
      Warning.Raise(code, message);
      break;
    }
  }
}

// ---- lines ----

Ref<brindlet::LineList> TxnRecord::LinesOf(size_t slot) {
  const LineSlot& def = Kind().slots.at(slot);
  if (def.lazy && linesNotLoaded_) RefreshFromMaster(*this);
  SlotLines(slot);
  SettleLoaded(slot);
  return lines_[slot];
}

void TxnRecord::SettleLoaded(size_t slot) {
  if (!(unsettled_ & (1u << slot))) return;
  if (Kind().slots[slot].settleLoaded(SlotLines(slot))) unsettled_ &= static_cast<uint8_t>(~(1u << slot));
}

int32_t TxnRecord::XMLQueryRs(XMLBLDR& bldr) {
  for (size_t i = 0; i < Kind().slots.size(); ++i) SettleLoaded(i);
  return FieldRecord::XMLQueryRs(bldr);
}

void TxnRecord::ClearLines() {
  for (const Ref<brindlet::LineList>& list : lines_)
    if (list) list->DropAll();
}

void TxnRecord::MarkLoaded() {
  Store().SetState(qoObjectStateNew);
  for (size_t i = 0; i < Kind().slots.size(); ++i) {
    if (Kind().slots[i].newOnLoad) SetSlotState(i, qoObjectStateNew, true);
    if (Kind().slots[i].settleLoaded) unsettled_ |= static_cast<uint8_t>(1u << i);
  }
}

void TxnRecord::TakeIdentity(const XmlNode& element) {
  for (const XmlNode& child : element.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    std::string_view name = child.BaseName();
    // The answer already failed to read: a number or time that cannot be read is left out
    // rather than raised, so that the identifiers are still taken.
    try {
      if (name == "TxnID" || name == "EditSequence")
        Store().StoreText(name == "TxnID" ? kTxnID : kEditSequence, child.Text());
      else if (name == "TxnNumber")
        Store().StoreInt(kTxnNumber, Variant(child.Text()).ToInt32());
      else if (name == "TimeCreated" || name == "TimeModified")
        Store().StoreDouble(name == "TimeCreated" ? kTimeCreated : kTimeModified, XmlToDate(child.Text()).Serial());
    } catch (const AutomationError&) {
    }
  }
  Store().SetState(qoObjectStateClean);
}

int32_t TxnRecord::FromDom(const XmlNode& node) {
  linesNotLoaded_ = true;
  following_ = 0;
  // A record read again holds what it was read with; a loader marks it after the read.
  unsettled_ = 0;
  FieldRecord::FromDom(node);
  for (size_t i = 0; i < Kind().slots.size(); ++i) SetSlotState(i, qoObjectStateClean, false);
  return 0;
}

void TxnRecord::ReadPseudoField(uint16_t field, const XmlNode& child) {
  if (field < kFieldLinesFirst || field >= kFieldLinesFirst + 2 * kMaxLineSlots) {
    FieldRecord::ReadPseudoField(field, child);
    return;
  }
  const size_t slot = (field - kFieldLinesFirst) / 2;
  const bool group = (field - kFieldLinesFirst) % 2 == 1;
  const LineSlot& def = Kind().slots.at(slot);
  brindlet::LineList& list = SlotLines(slot);
  if (def.read)
    def.read(list, child, group);
  else
    list.AddFromDom(child);
  if (def.lazy) linesNotLoaded_ = false;
}

std::string_view TxnRecord::FieldName(uint16_t field) const {
  if (field >= kFieldLinesFirst && field < kFieldLinesFirst + 2 * kMaxLineSlots) {
    const size_t slot = (field - kFieldLinesFirst) / 2;
    return slot < Kind().slots.size() ? Kind().slots[slot].name : std::string_view();
  }
  return FieldRecord::FieldName(field);
}

void TxnRecord::WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const {
  if (step.field >= kFieldLinesFirst && step.field < kFieldLinesFirst + 2 * kMaxLineSlots) {
    const size_t slot = (step.field - kFieldLinesFirst) / 2;
    if (brindlet::LineList* list = MadeLines(slot)) list->XMLInsert(bldr, (step.field - kFieldLinesFirst) % 2 == 1);
    return;
  }
  FieldRecord::WriteStepCustom(step, bldr);
}

// ---- validation ----

bool TxnRecord::Validate() {
  FieldRecord::Validate();
  if (Store().State() == qoObjectStateClean) {
    if (Kind().rulesOnClean) Store().ApplyRules();
    return Errors()->Count() == 0;
  }
  for (size_t i = 0; i < Kind().slots.size(); ++i) {
    if (Kind().slots[i].used) ValidateLines(i);
    if (Kind().slots[i].blank) DropBlankTail(MadeLines(i), Kind().slots[i].blank);
  }
  return Errors()->Count() == 0;
}

void TxnRecord::ValidateLines(size_t slot) {
  brindlet::LineList& list = SlotLines(slot);
  const auto used = Kind().slots[slot].used;
  const int32_t walked = list.Count();
  int32_t keep = 0;  // the last line that failed or is used
  for (int32_t i = 1; i <= walked; ++i) {
    LineRecord& line = *list.Lines().At(i);
    const bool failed = !line.Validate();
    if (failed) Errors()->Add(kErrValidateFailed, LinePath(Kind().slots[slot].name, i), kMsgValidateFailed);
    if (failed || used(line)) keep = i;
  }
  // The unused lines at the end go, one by one, so that the totals follow each removal.
  while (list.Count() > keep) list.Remove(Variant(keep + 1));
  // Counted once the counted slot is walked: a record needs a line left in any walked slot
  // (a bill may hold only item lines or only expense lines).
  if (slot != Kind().countSlot) return;
  for (size_t i = 0; i < Kind().slots.size(); ++i)
    if (Kind().slots[i].used && MadeLines(i) && MadeLines(i)->Count() > 0) return;
  Errors()->Add(kErrNoLineItems, std::string(Kind().slots[slot].name), kMsgNoLineItems);
}

}  // namespace brindlet

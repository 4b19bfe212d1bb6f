/*
 * Keeps one family's lines in order for their owning transaction, with a running amount total, a
 * walk mark and the relay that carries the amount-change event. Add, Remove and Clear open a
 * PutJournal and register undo steps (TakeKept, ReleaseKept, HoldAgain) before changing anything,
 * so an owner that raises on the resulting event or totals gets the list back as it was. Take and
 * Release keep each line's back pointer, walk mark and total membership in step with the list;
 * every insertion or removal rewinds the walk mark. The late-bound members forward to these
 * methods by name.
 */
#include "brindlet/engine/line_list.h"

#include <algorithm>
#include <utility>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/shared_block.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/engine/value_write_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/detail/xml_walk.h"

namespace brindlet {

// ownRelay_ holds the list's own relay strongly while relay_ points at it weakly, so EventSink's
// lock always finds it for the list's lifetime.
LineList::LineList(const LineListPolicy& policy) : policy_(&policy) {
  if (policy.ownRelay) {
    ownRelay_ = std::make_shared<qcEventSink>();
    relay_ = ownRelay_;
  }
}

// Lines a caller still holds lose their pointer back to this list before it goes.
LineList::~LineList() {
  detail::VisitReadingAhead(lines_, [this](const Ref<LineRecord>& line) { Release(line); });
}

Ref<qcErrors> LineList::Errors() const {
  if (!errors_) errors_ = std::make_shared<qcErrors>();
  return errors_;
}

Ref<Enumerator> LineList::NewEnum() const { return Enumerator::Of(lines_.Snapshot()); }

void LineList::RefuseUnlessNew(std::string_view member) const {
  if (state_ != qoObjectStateNew)
    RaiseNotModifiable(policy_->className, Subject("member", member), kFiledTxnNotModifiable);
}

void LineList::RaiseAmountChange() {
  if (!policy_->changeRaises) return;
  if (Ref<qcEventSink> relay = EventSink()) {
    qoEnumEventTypes id = qoEventAmountChange;
    std::string param;
    relay->Raise(id, param);
  }
}

// Item raises for a missing key before the journal opens, so a bad key changes nothing.
void LineList::Remove(const Variant& vntIndexKey) {
  if (policy_->guardRemove) RefuseUnlessNew("Remove");
  const int32_t position = lines_.PositionOf(lines_.Item(vntIndexKey));
  PutJournal put;
  ReleaseKept(position);
  RaiseAmountChange();
}

void LineList::Clear() {
  PutJournal put;
  // Even an empty list is reset, so the total is known as zero and the walk mark is back at zero;
  // there is nothing to undo.
  if (lines_.Empty()) {
    DropAll();
    return;
  }
  PutJournal::OnUndo([list = KeptSelf(), lines = HeldLines()] { list->HoldAgain(lines); });
  DropAll();
  // Told as a removal tells it, without the event: a list of an owner's slot tells the owner.
  if (policy_->changeRaises && owner_) owner_->TotalsStale();
}

void LineList::DropAll() {
  detail::VisitReadingAhead(lines_, [this](const Ref<LineRecord>& line) { Release(line); });
  lines_.Clear();
  amountTotal_ = 0;
  amountTotalKnown_ = true;
  Rewind(1);
}

// A list shared by a Ref is kept alive by the undo step until the put ends; a list held in place
// gets an aliasing Ref with no owner, so its keeper decides its lifetime.
Ref<LineList> LineList::KeptSelf() {
  if (Ref<AutomationObject> self = weak_from_this().lock()) return std::static_pointer_cast<LineList>(self);
  return Ref<LineList>(Ref<LineList>(), this);
}

void LineList::TakeKept(const Ref<LineRecord>& line, int32_t before) {
  // The undo step looks the line up again rather than keeping its position, since other steps may
  // have moved it.
  PutJournal::OnUndo([list = KeptSelf(), line] { list->Drop(list->lines_.PositionOf(line)); });
  Take(line, before);
}

void LineList::ReleaseKept(int32_t position) {
  const Ref<LineRecord>& line = lines_.At(position);
  // The relay flag is captured before Drop so that taking it back restores the relay the line
  // raised through.
  PutJournal::OnUndo([list = KeptSelf(), held = HeldLine{line, line->relayOfList_}, position] {
    list->TakeBack(held, position);
  });
  Drop(position);
}

void LineList::Drop(int32_t position) {
  // The copy keeps the line alive past RemoveAt, for CountAmount and Release.
  Ref<LineRecord> line = lines_.At(position);
  lines_.RemoveAt(position);
  CountAmount(*line, -1);
  Release(line);
  Rewind(position);
}

void LineList::TakeBack(const HeldLine& held, int32_t position) {
  // A position the list no longer reaches appends: position 5 in a list now holding 2 lines takes
  // the line at the end.
  Take(held.line, position <= lines_.Count() ? position : 0);
  if (held.relayOfList) held.line->RelayOfList();
}

void LineList::Take(const Ref<LineRecord>& line, int32_t before) {
  line->list_ = this;
  line->walkedAt_ = 0;
  CountAmount(*line, +1);
  // Appending needs no rewind, as the walk mark never passes the old end; an insertion at 3
  // rewinds the mark to 2.
  if (before > 0) {
    lines_.Insert(line, before);
    Rewind(before);
  } else {
    lines_.Add(line);
  }
}

void LineList::Release(const Ref<LineRecord>& line) {
  // A count of 1 means the list's own reference is the last one, so the line dies with its place
  // and needs nothing reset.
  if (line.use_count() <= 1) return;
  // A line a caller keeps goes on reaching the relay the list passed on.
  if (line->relayOfList_) line->EventSink(EventSink());
  line->list_ = nullptr;
  line->walkedAt_ = 0;
  line->inAmountTotal_ = false;
}

void LineList::Rewind(int32_t position) {
  walked_ = std::min(walked_, position - 1);
  if (holdingLine_) holdingLine_->ReportChange();
}

void LineList::MarkWalked() {
  ++walked_;
  lines_.At(walked_)->walkedAt_ = walked_;
}

std::vector<LineList::HeldLine> LineList::HeldLines() const {
  std::vector<HeldLine> held;
  held.reserve(static_cast<size_t>(lines_.Count()));
  for (const Ref<LineRecord>& line : lines_) held.push_back({line, line->relayOfList_});
  return held;
}

void LineList::HoldAgain(const std::vector<HeldLine>& lines) {
  // A list already holding the same lines in the same order is left alone; otherwise it is rebuilt
  // by appending each kept line with its relay.
  const bool same = lines_.Count() == static_cast<int32_t>(lines.size()) &&
                    std::equal(lines.begin(), lines.end(), lines_.begin(),
                               [](const HeldLine& held, const Ref<LineRecord>& line) { return held.line == line; });
  if (same) return;
  DropAll();
  for (const HeldLine& held : lines) TakeBack(held, 0);
}

void LineList::SetStates(qoEnumObjectState state) {
  state_ = state;
  for (const Ref<LineRecord>& line : lines_) line->SetStates(state);
}

void LineList::EventSink(const Ref<qcEventSink>& relay) {
  // Setting a relay detaches the owner, so EventSink reads relay_ from then on.
  if (ownRelay_) return;
  relay_ = relay;
  owner_ = nullptr;
}

void LineList::Owner(TxnRecord* owner) {
  if (!ownRelay_) owner_ = owner;
}

void LineList::OwnerGone(const Ref<qcEventSink>& relay) {
  if (!owner_) return;
  relay_ = relay;
  owner_ = nullptr;
}

void LineList::WireFromOwner() {
  if (wired_ || !owner_) return;
  wired_ = true;
  owner_->WireLines(*this);
}

Ref<qcEventSink> LineList::EventSink() const {
  // The owner is asked only here, when something raises; with no owner, an expired relay yields
  // null and no event is raised.
  if (owner_) return owner_->EventSink();
  return relay_.lock();
}

Ref<LineRecord> LineList::NewLine() const {
  Ref<LineRecord> line = policy_->newLine();
  line->ParentTxnType(parentTxnType_);
  line->Session(session_);
  return line;
}

Ref<LineRecord> LineList::AddLine(const std::function<void(LineRecord&)>& fill, int32_t before) {
  if (policy_->guardAdd) RefuseUnlessNew("Add");
  if (policy_->addClearsErrors) Errors()->Clear();
  WireFromOwner();
  // One put: the line's setters join it, and an owner that refuses the new amount (a payment
  // applied beyond its amount, totals that cannot be worked out) refuses the line with all it
  // changed, so that the list stays as it was and the line is never sent.
  PutJournal put;
  AmountHold hold(this);
  Ref<LineRecord> line = NewLine();
  line->list_ = this;
  AmountPut last{line.get(), kNoField, {}};
  AmountPut* const outer = std::exchange(filling_, &last);
  try {
    fill(*line);
  } catch (...) {
    filling_ = outer;
    throw;
  }
  filling_ = outer;
  // A failing line is dropped before it is taken in, so nothing was changed and the journal has
  // nothing to undo.
  if (policy_->validateAdded && !line->Validate()) return nullptr;
  // The relay comes after the setters, so that one Add raises one event.
  line->RelayOfList();
  TakeKept(line, before);
  // Release clears the hold's list pointer, so its destructor does not decrement the count again;
  // only the outermost hold raises, and when a figure was put during filling the raise runs inside
  // SayOverflowOf so an overflow is reported against that put's field and value.
  if (hold.Release()) {
    if (last.field == kNoField)
      RaiseAmountChange();
    else
      line->SayOverflowOf(last.field, last.value, [this] { RaiseAmountChange(); });
  }
  return line;
}

Ref<LineRecord> LineList::NewParsedLine(const XmlNode& node) {
  // Only the first parsed line reserves room, for the run of same-named elements starting at it.
  if (lines_.Empty() && node.Raw()) lines_.Reserve(RunOfSameName(Pugi(node.Raw())));
  Ref<LineRecord> line = NewLine();
  if (policy_->parsedGetRelay) line->RelayOfList();
  return line;
}

void LineList::ReadParsedLine(const Ref<LineRecord>& line, const XmlNode& node) {
  line->FromDom(node);
  if (policy_->parseSetsClean) state_ = qoObjectStateClean;
  Take(line, 0);
}

int32_t LineList::AddFromDom(const XmlNode& node) {
  ReadParsedLine(NewParsedLine(node), node);
  return 0;
}

int32_t LineList::XMLInsert(XMLBLDR& bldr, bool bRet) {
  int32_t position = 0;
  for (const Ref<LineRecord>& line : lines_) {
    ++position;
    try {
      line->XMLInsert(bldr, bRet);
    } catch (const ValueWriteError& e) {
      // Positions are 1-based, matching the list's indexes.
      throw e.AtLine(position);  // the record writing the list names it
    }
  }
  return 0;
}

Currency LineList::Sum(uint16_t field) const {
  Currency total;
  for (int32_t i = 1; i <= lines_.Count(); ++i) total += lines_.At(i)->CurrencyValue(field);
  return total;
}

Currency LineList::AmountTotal() const {
  // The amount field comes from the first line's kind, so an empty list or a kind without one
  // totals zero.
  const uint16_t field = lines_.Empty() ? kNoAmountField : lines_.At(1)->Kind().amountField;
  if (field == kNoAmountField) return Currency();
  // After an overflow or ForgetAmountTotal the total is summed again here and cached.
  if (!amountTotalKnown_) {
    amountTotal_ = Sum(field).Raw();
    amountTotalKnown_ = true;
  }
  return Currency::FromRaw(amountTotal_);
}

void LineList::CountAmount(const LineRecord& line, int sign) {
  const uint16_t field = line.Kind().amountField;
  // Membership is recorded even while the total is unknown, since a later sum covers every line.
  line.inAmountTotal_ = sign > 0;
  if (field == kNoAmountField || !amountTotalKnown_) return;
  const int64_t amount = line.CurrencyValue(field).Raw();
  // An overflow leaves the total unknown instead of wrapped; AmountTotal then sums the lines
  // afresh.
  if (sign > 0 ? __builtin_add_overflow(amountTotal_, amount, &amountTotal_)
               : __builtin_sub_overflow(amountTotal_, amount, &amountTotal_))
    amountTotalKnown_ = false;
}

void LineList::AmountChanged(Currency from, Currency to) {
  if (!amountTotalKnown_) return;
  // The old amount is taken out before the new one goes in; either step overflowing marks the
  // total unknown.
  if (__builtin_sub_overflow(amountTotal_, from.Raw(), &amountTotal_) ||
      __builtin_add_overflow(amountTotal_, to.Raw(), &amountTotal_))
    amountTotalKnown_ = false;
}

namespace {

// A reference dynamic_cast throws std::bad_cast for an object that is not a line list.
LineList& List(AutomationObject& o) { return dynamic_cast<LineList&>(o); }

}  // namespace

// Builds each shared member the specs name, in spec order, with `own` passed to MembersInOrder; a
// name outside the shared set raises an AutomationError.
std::vector<MemberInfo> LineListMembers(const std::vector<LineMemberSpec>& specs, std::vector<MemberInfo> own) {
  return MembersInOrder(specs, own, [](const LineMemberSpec& s) {
    std::string name(s.name);
    if (name == "ObjectState")
      return GetMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(static_cast<int32_t>(List(o).ObjectState()));
      });
    if (name == "Errors")
      return GetMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(Ref<AutomationObject>(List(o).Errors()));
      });
    if (name == "ItemExists")
      return GetMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        return Variant(List(o).ItemExists(a[0]));
      }, {Required("vntIndexKey")});
    if (name == "Item")
      return MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        return Variant(Ref<AutomationObject>(List(o).LineAt(a[0])));
      }, {Required("vntIndexKey")});
    if (name == "Count")
      return GetMember(name, [](AutomationObject& o, std::vector<Variant>&) { return Variant(List(o).Count()); });
    if (name == "NewEnum")
      return GetMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(Ref<AutomationObject>(List(o).NewEnum()));
      });
    if (name == "Remove")
      return MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        List(o).Remove(a[0]);
        return Variant();
      }, {Required("vntIndexKey")});
    if (name == "Clear")
      return MethodMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        List(o).Clear();
        return Variant();
      });
    throw AutomationError(rtInvalidCall, "Brindlet", "No shared line list member " + name);
  });
}

}  // namespace brindlet

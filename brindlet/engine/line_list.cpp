#include "brindlet/engine/line_list.h"

#include <algorithm>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/not_modifiable.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/shared_block.h"
#include "brindlet/engine/txn_record.h"
#include "brindlet/engine/value_write_error.h"
#include "brindlet/platform/automation/enumerator.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/detail/xml_walk.h"

namespace brindlet {

LineList::LineList(const LineListPolicy& policy) : policy_(&policy) {
  if (policy.ownRelay) {
    ownRelay_ = std::make_shared<qcEventSink>();
    relay_ = ownRelay_;
  }
}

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

void LineList::Remove(const Variant& vntIndexKey) {
  if (policy_->guardRemove) RefuseUnlessNew("Remove");
  Ref<LineRecord> line = lines_.Item(vntIndexKey);
  const int32_t position = lines_.PositionOf(line);
  lines_.Remove(vntIndexKey);
  CountAmount(*line, -1);
  Release(line);
  Rewind(position);
  RaiseAmountChange();
}

void LineList::Clear() {
  detail::VisitReadingAhead(lines_, [this](const Ref<LineRecord>& line) { Release(line); });
  lines_.Clear();
  amountTotal_ = 0;
  amountTotalKnown_ = true;
  Rewind(1);
}

void LineList::Take(const Ref<LineRecord>& line, int32_t before) {
  line->list_ = this;
  line->walkedAt_ = 0;
  CountAmount(*line, +1);
  if (before > 0) {
    lines_.Insert(line, before);
    Rewind(before);
  } else {
    lines_.Add(line);
  }
}

void LineList::Release(const Ref<LineRecord>& line) {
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

void LineList::HoldAgain(const std::vector<Ref<LineRecord>>& lines) {
  const bool same = lines_.Count() == static_cast<int32_t>(lines.size()) &&
                    std::equal(lines.begin(), lines.end(), lines_.begin());
  if (same) return;
  Clear();
  for (const Ref<LineRecord>& line : lines) Take(line, 0);
}

void LineList::SetStates(qoEnumObjectState state) {
  state_ = state;
  for (const Ref<LineRecord>& line : lines_) line->SetStates(state);
}

void LineList::EventSink(const Ref<qcEventSink>& relay) {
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
  AmountHold hold(this);
  Ref<LineRecord> line = NewLine();
  line->list_ = this;
  fill(*line);
  if (policy_->validateAdded && !line->Validate()) return nullptr;
  // The relay comes after the setters, so that one Add raises one event.
  line->RelayOfList();
  Take(line, before);
  if (!hold.Release()) return line;
  try {
    RaiseAmountChange();
  } catch (...) {
    // An owner that refuses the new amount (a payment applied beyond its amount) refuses
    // the line: the list stays as it was, so the line is never sent.
    const int32_t position = before > 0 ? before : lines_.Count();
    lines_.RemoveAt(position);
    CountAmount(*line, -1);
    Release(line);
    Rewind(position);
    throw;
  }
  return line;
}

Ref<LineRecord> LineList::NewParsedLine(const XmlNode& node) {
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
  const uint16_t field = lines_.Empty() ? kNoAmountField : lines_.At(1)->Kind().amountField;
  if (field == kNoAmountField) return Currency();
  if (!amountTotalKnown_) {
    amountTotal_ = Sum(field).Raw();
    amountTotalKnown_ = true;
  }
  return Currency::FromRaw(amountTotal_);
}

void LineList::CountAmount(const LineRecord& line, int sign) {
  const uint16_t field = line.Kind().amountField;
  line.inAmountTotal_ = sign > 0;
  if (field == kNoAmountField || !amountTotalKnown_) return;
  const int64_t amount = line.CurrencyValue(field).Raw();
  if (sign > 0 ? __builtin_add_overflow(amountTotal_, amount, &amountTotal_)
               : __builtin_sub_overflow(amountTotal_, amount, &amountTotal_))
    amountTotalKnown_ = false;
}

void LineList::AmountChanged(Currency from, Currency to) {
  if (!amountTotalKnown_) return;
  if (__builtin_sub_overflow(amountTotal_, from.Raw(), &amountTotal_) ||
      __builtin_add_overflow(amountTotal_, to.Raw(), &amountTotal_))
    amountTotalKnown_ = false;
}

namespace {

LineList& List(AutomationObject& o) { return dynamic_cast<LineList&>(o); }

}  // namespace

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

/*
 * Implements a transaction line on top of its field store. It picks and writes the line's XML
 * element by the owner's transaction type. It puts the amount so that the holding list's kept
 * total, its walk and the event relay stay in step. It gates puts by owner type and raises line
 * errors naming the field. It also builds the late-bound member tables of line classes. Amount
 * puts, FromDom and the undo of KeepOwn each reach the holding list through list_, which is set
 * only while a list holds the line.
 */
#include "brindlet/engine/line_record.h"

#include <algorithm>

#include "brindlet/core/error_codes.h"
#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/object_error.h"
#include "brindlet/core/qc_errors.h"
#include "brindlet/core/qc_event_sink.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/core/qc_list_object_ref.h"
#include "brindlet/core/xmlbldr.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/engine/line_list.h"
#include "brindlet/engine/put_journal.h"
#include "brindlet/engine/record_members.h"
#include "brindlet/engine/ref_setter.h"
#include "brindlet/engine/store/field_store.h"
#include "brindlet/engine/store/field_view.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/member_helpers.h"
#include "brindlet/platform/xml/xml_node_object.h"

namespace brindlet {

namespace {

// Owner types whose lines are purchase lines; IsPurchaseOwnerType checks this table before the
// sales one.
constexpr int16_t kPurchaseOwners[] = {qoObjectTypeBill,         qoObjectTypeCheck,
                                       qoObjectTypePurchaseOrder, qoObjectTypeVendorCredit,
                                       qoObjectTypeCreditCardCharge, qoObjectTypeCreditCardCredit};
constexpr int16_t kSalesOwners[] = {qoObjectTypeInvoice, qoObjectTypeSalesReceipt, qoObjectTypeCreditMemo,
                                    qoObjectTypeEstimate};

// Linear search through std::begin/std::end, so it serves the fixed tables and an initializer_list
// alike.
bool Holds(const auto& types, int16_t type) { return std::find(std::begin(types), std::end(types), type) != std::end(types); }

}  // namespace

LineRecord::LineRecord(const LineKind& kind) : FieldRecord(kind) {}

const LineKind& LineRecord::Kind() const { return static_cast<const LineKind&>(FieldRecord::Kind()); }

void LineRecord::SetStates(qoEnumObjectState state) { Store().SetState(state); }

// Takes the first row whose ownerType equals the owner's type; failing that, the last row with
// ownerType 0; failing both, the first row. With rows {Invoice, 0, Bill}, a Bill owner picks the
// third row and an Estimate owner the second.
std::string_view LineRecord::ElementName(bool bRet) const {
  const auto& rows = Kind().elementNames;
  if (rows.empty()) return {};
  const LineElementNames* chosen = &rows.front();
  for (const LineElementNames& row : rows) {
    if (row.ownerType == parentTxnType_) {
      chosen = &row;
      break;
    }
    if (row.ownerType == 0) chosen = &row;
  }
  return bRet ? chosen->ret : chosen->add;
}

int32_t LineRecord::XMLInsert(XMLBLDR& bldr, bool bRet) {
  std::string_view tag = ElementName(bRet);
  // An empty name means this owner has no element of that form: nothing is written, and the result
  // is still 0.
  if (tag.empty()) return 0;
  bldr.OpenAggregateOnly(tag);
  // The record-image form writes the kind's image field set; the add form writes its addBody set.
  Store().Write(bRet ? Kind().image : Kind().addBody, bldr, bRet);
  bldr.EndAggregate(tag);
  return 0;
}

void LineRecord::PutField(uint16_t field, const Variant& value) {
  // The amount field skips the generic put, so that the list's total and the amount-change event
  // follow it.
  if (field == Kind().amountField) {
    SetAmount(value.ToCurrency());
    return;
  }
  FieldRecord::PutField(field, value);
}

void LineRecord::SetAmount(Currency given) {
  const uint16_t field = Kind().amountField;
  // The value the store would hold for `given`. Comparing it with the held amount makes a put of
  // an equal amount do nothing: no check, no dirty mark and no event.
  const Currency value = Store().PutValue(field, given);
  if (CurrencyValue(field) == value) return;
  // Runs before the dirty mark and the store, so if it raises, neither happens.
  CheckPut(field, Variant(value));
  Store().MarkDirty(true, field);
  // An owner that refuses the new amount (a payment applied beyond its total) refuses the put:
  // the line keeps the amount it had, as a line the owner refuses never joins its list.
  PutJournal put(*this);
  // An overflow names the value the caller gave, not the one PutValue made of it.
  const Variant named(given);
  Store().SayOverflowOf(field, named, [&] {
    // Read before StoreInt, so the list's total moves by the difference between the old and new
    // amounts; only a line counted in that total adjusts it.
    const Currency from = CurrencyValue(field);
    Store().StoreInt(field, value.Raw());
    if (list_ && inAmountTotal_) list_->AmountChanged(from, value);
    RaiseAmountChange();
  });
  // Last, so that an Add filling this line keeps this put as the one its overflow names.
  AmountPutBy(field, named);
}

void LineRecord::AmountPutBy(uint16_t field, const Variant& value) {
  LineList::AmountPut* filling = list_ ? list_->filling_ : nullptr;
  // Only the fill of this very line is touched; a fill of another line, or no fill, is left as it
  // is.
  if (!filling || filling->line != this) return;
  filling->field = field;
  filling->value = value;
}

void LineRecord::KeepOwn() {
  // Taken back, the line is passed again by its list's next walk and total.
  PutJournal::OnUndo([this, relay = relay_, ofList = relayOfList_] {
    relay_ = relay;
    relayOfList_ = ofList;
    if (!list_) return;
    // After an undo the list forgets its total and is rewound, so both are worked out again from
    // the lines.
    list_->ForgetAmountTotal();
    ReportChange();
  });
}

// The record's lines by slot, defined here with the lines: the record's own sources stand below
// the line list (field_record.h).
const LineRecord& FieldRecord::SlotLine(size_t slot, int32_t position) const {
  // The position is wrapped in a Variant and goes through the slot list's LineAt lookup.
  return *SlotLines(slot).LineAt(Variant(position));
}

bool FieldRecord::ValidateSlotLine(size_t slot, int32_t position) const {
  return SlotLines(slot).LineAt(Variant(position))->Validate();
}

int32_t LineRecord::FromDom(const XmlNode& node) {
  // Only a line counted in the list's total makes the list drop it, and it does so before the read
  // can change the amount.
  if (list_ && inAmountTotal_) list_->ForgetAmountTotal();
  return FieldRecord::FromDom(node);
}

Ref<qcEventSink> LineRecord::EventSink() const {
  // The list's relay is looked up on every call, and a line with no list gets null. Otherwise the
  // weak relay is locked, which gives null once the sink is gone.
  if (relayOfList_) return list_ ? list_->EventSink() : nullptr;
  return relay_.lock();
}

void LineRecord::RaiseAmountChange() {
  if (Ref<qcEventSink> relay = EventSink()) {
    qoEnumEventTypes id = qoEventAmountChange;
    std::string param;
    relay->Raise(id, param);
  }
}

void LineRecord::SayOverflowOf(uint16_t field, const Variant& value, const std::function<void()>& work) const {
  Store().SayOverflowOf(field, value, [&] { work(); });
}

bool LineRecord::AmountChangesHeld() const { return list_ && list_->Holding(); }

void LineRecord::ReportChange() {
  // The next walk restarts at the line's last walked position. A line never walked (0) rewinds to
  // Count()+1: with 5 lines that is 6, one past the last.
  if (list_) list_->Rewind(walkedAt_ > 0 ? walkedAt_ : list_->Count() + 1);
}

bool IsPurchaseOwnerType(qoEnumListObjectType type, std::string_view errorWord) {
  if (Holds(kPurchaseOwners, type)) return true;
  // Purchase types win over sales types; a type in neither table ends in RaiseObjectError.
  if (Holds(kSalesOwners, type)) return false;
  RaiseObjectError(std::string(errorWord), "Unknow Transaction Type");
}

Rule AmountNeedsRule(uint16_t amount, uint16_t field, int32_t number, std::string_view message) {
  Rule rule{RuleKind::Custom};
  // Adds an error on `field` when the amount is nonzero and the field's reference name is empty.
  // An amount of 10 with no name adds the error; an amount of 0 never does.
  rule.custom = [amount, field, number, message](detail::FieldView record) {
    if (record.CurrencyValue(amount) != Currency() && record.RefName(field).empty())
      AddFieldError(record, field, number, std::string(message));
  };
  return rule;
}

bool LineRecord::IsPurchaseOwner() const { return IsPurchaseOwnerType(parentTxnType_, Kind().errorWord); }

void LineRecord::CheckTxnTypeIn(std::initializer_list<int16_t> ownerTypes, uint16_t field) const {
  // Owner type 0 raises an object error before the list is checked.
  if (parentTxnType_ == 0) RaiseObjectError(std::string(Kind().errorWord), "Unknow transaction type");
  if (!Holds(ownerTypes, parentTxnType_)) RaiseLineError(kErrNotValidForTxnType, kMsgNotValidForTxnType, field);
}

// With the class word ItemLine, the source is "Brindlet:ItemLine".
std::string LineRecord::RefusalSource() const { return "Brindlet:" + std::string(Kind().errorWord); }

void LineRecord::RaiseLineError(int32_t number, std::string_view message, uint16_t field, std::string_view name) const {
  throw AutomationError(number, RefusalSource(), WithSubject(message, RefSubject(*this, field, name)));
}

void LineRecord::RaiseLineValueError(int32_t number, std::string_view message, uint16_t field,
                                     std::string_view value) const {
  // The subject joins the field's reference subject and the value given, separated by a comma.
  throw AutomationError(number, RefusalSource(),
                        WithSubject(message, RefSubject(*this, field, "") + ", " + Subject("value", value)));
}

std::pair<Ref<qcListObjectRef>, Ref<qcListObject>> LineRecord::LookUp(uint16_t field, const std::string& name) const {
  return LookUpRef(*this, field, name);
}

void LineRecord::ReplaceRef(uint16_t field, const qcListObjectRef& from) { brindlet::ReplaceRef(*this, field, from); }

ClassInfo LineClassInfo(std::string_view name, std::string_view clsid, std::string_view iid,
                        std::vector<MemberInfo> members, std::function<Ref<AutomationObject>()> create) {
  ClassInfo c;
  c.name = name;
  c.clsid = clsid;
  c.iid = iid;
  // A class is creatable exactly when a factory is given.
  c.creatable = create != nullptr;
  c.create = std::move(create);
  c.members = std::move(members);
  return Finish(std::move(c));
}

std::vector<MemberInfo> MembersInOrder(const std::vector<LineMemberSpec>& specs, const std::vector<MemberInfo>& own,
                                      const std::function<MemberInfo(const LineMemberSpec&)>& shared) {
  std::vector<MemberInfo> out;
  for (const LineMemberSpec& s : specs) {
    // A match needs both name and kind, so a family may own the put of a name while sharing its
    // get.
    auto mine = std::find_if(own.begin(), own.end(), [&](const MemberInfo& m) { return m.name == s.name && m.kind == s.kind; });
    out.push_back(mine != own.end() ? *mine : shared(s));
    // The spec's dispatch id replaces whatever id the chosen member carried.
    out.back().dispId = s.id;
  }
  return out;
}

std::vector<MemberInfo> LineMembers(const LineKind& kind, const std::vector<LineMemberSpec>& specs,
                                    std::vector<MemberInfo> own) {
  return MembersInOrder(specs, own, [&kind](const LineMemberSpec& s) {
    std::string name(s.name);
    if (name == "FromDom")
      return MethodMember(name, [](AutomationObject& o, std::vector<Variant>& a) {
        dynamic_cast<LineRecord&>(o).FromDom(XmlNodeFromVariant(a[0]));
        return Variant();
      }, {Required("obj")});
    if (name == "ObjectState" && s.kind == InvokeKind::Get)
      return GetMember(name, [](AutomationObject& o, std::vector<Variant>&) {
        return Variant(static_cast<int32_t>(dynamic_cast<LineRecord&>(o).ObjectState()));
      });
    // UserData, Errors and every other get come from the kind's record members.
    if (name == "UserData" || name == "Errors" || s.kind == InvokeKind::Get)
      return RecordMembers(kind, {{s.name, s.kind}}).front();
    // Any remaining spec is a put: it writes the kind's field of that name through the line's
    // store.
    uint16_t f = kind.FieldIndex(s.name);
    return MemberInfo{name, s.kind, {Required("value")}, [f](AutomationObject& o, std::vector<Variant>& a) {
                        detail::StoreOf(dynamic_cast<LineRecord&>(o)).Put(f, a[0]);
                        return Variant();
                      }};
  });
}

}  // namespace brindlet

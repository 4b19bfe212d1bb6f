#pragma once
// The line-list engine: the ordered lines of one family held by one owning transaction.
// Lines have no keys: positions 1..Count are the only indexes, a text key fails as the
// keyed collection fails. What differs between the families is a policy row: whether Add
// and Remove need a New list, whether they tell the owner through its relay, whether
// reading a line leaves the list Clean and gives the line the relay, whether Add empties
// the list's Errors, and whether the list has a relay of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/core/session_mark.h"
#include "brindlet/engine/line_record.h"
#include "brindlet/engine/make_record.h"
#include "brindlet/platform/automation/automation_object.h"
#include "brindlet/platform/automation/currency.h"
#include "brindlet/platform/automation/positional_collection.h"
#include "brindlet/platform/automation/variant.h"

namespace brindlet {

class Enumerator;
class XMLBLDR;
class XmlNode;
class qcErrors;
class qcEventSink;
class TxnRecord;
namespace detail {
struct LineAccess;
}

struct LineListPolicy {
  std::string_view className;  // source of the list's "Field cannot be modified"
  Ref<LineRecord> (*newLine)();  // NewLineOf<LineT> unless the family sets its new lines up
  bool guardAdd = true;        // Add refused unless the list is New
  bool guardRemove = true;     // Remove refused unless the list is New
  bool changeRaises = true;    // Add and Remove raise the amount-change event through the list's relay
  bool parseSetsClean = true;  // AddFromDom leaves the list Clean
  bool parsedGetRelay = true;  // lines read by AddFromDom get the list's relay
  bool addClearsErrors = false;
  bool ownRelay = false;       // the list makes a relay of its own, which no owner handles
  bool validateAdded = false;  // Add validates the filled line and drops one that fails (Add then returns null)
};

// A line of the family, made as a list makes every line it reads or adds: in one allocation
// with its values (make_record.h), so that a transaction's lines cost one block each to make
// and one to free.
template <class LineT>
Ref<LineRecord> NewLineOf() {
  return MakeRecord<LineT>();
}

class LineList : public AutomationObject {
 public:
  explicit LineList(const LineListPolicy& policy);
  ~LineList() override;

  qoEnumObjectState ObjectState() const { return state_; }
  Ref<qcErrors> Errors() const;
  int32_t Count() const { return lines_.Count(); }
  bool ItemExists(const Variant& vntIndexKey) const { return lines_.Exists(vntIndexKey); }
  Ref<LineRecord> LineAt(const Variant& vntIndexKey) { return lines_.Item(vntIndexKey); }
  Ref<Enumerator> NewEnum() const;
  // Refuses a guarded list that is not New; removes the line (a missing one raises the
  // collection's error and nothing else happens), then raises the event when the list does. An
  // owner that refuses the new amount (its totals cannot be worked out) refuses the removal: the
  // line, the list and the owner stay as they were (put_journal.h).
  void Remove(const Variant& vntIndexKey);
  // Empties the list in any state, without an event; state and relay stay. The owner whose
  // amounts the list tells works its totals out anew, as after a removal; an owner that refuses
  // them refuses the clearing, as it refuses a removal.
  void Clear();

 protected:
  // --- Internal members: the owning transaction (a friend), the lines, the families' lists
  // and the engine's access use them; a caller never reaches them.
  const LineListPolicy& Policy() const { return *policy_; }
  // The state put on the list is kept: a list loaded from a saved file takes lines again.
  void ObjectState(qoEnumObjectState state) { state_ = state; }
  // The list and every line in it (and the lines those hold) take the state.
  void SetStates(qoEnumObjectState state);
  qoEnumListObjectType ParentTxnType() const { return parentTxnType_; }
  // Lines created afterwards take the type; lines already held keep theirs.
  void ParentTxnType(qoEnumListObjectType type) { parentTxnType_ = type; }
  // The owner's session (session_mark.h): lines created afterwards take it.
  void Session(const SessionMark& session) { session_ = session; }
  // The owner's relay, held weakly as the lines hold it. A list with a relay of its own
  // keeps that one.
  void EventSink(const Ref<qcEventSink>& relay);
  // The owning transaction, whose relay the list passes on: asked for it (and so making it)
  // only when a line or the list raises. A list with a relay of its own keeps that one.
  void Owner(TxnRecord* owner);
  // The owner is going: the list keeps the owner's relay weakly when one was made (null
  // otherwise), as it would have held it from the start.
  void OwnerGone(const Ref<qcEventSink>& relay);
  // Takes what the owner gives the lines an Add makes (the slot's wire), once.
  void WireFromOwner();
  Ref<qcEventSink> EventSink() const;
  // Reads one line element into a new line and appends it; an element the line does not
  // read leaves the list as it was and raises. Returns 0.
  int32_t AddFromDom(const XmlNode& node);
  // Every line writes its element, in order, in the add or the record-image form.
  virtual int32_t XMLInsert(XMLBLDR& bldr, bool bRet);

  // The sum of one currency field over the lines (overflow raises 6).
  Currency Sum(uint16_t field) const;
  // The sum of the lines' amounts (the family's amount field), kept as lines come, go and
  // change their amount: an owner totals on every amount change, and walking every line each
  // time made filling a long list quadratic. Overflow raises 6, as Sum does.
  Currency AmountTotal() const;

  // Amount changes held back while the list is filled: holds count, a line of a held list
  // keeps its amount changes to itself, and the release of the outermost hold tells its
  // opener that the one change due is now to be raised. A hold ended by an error raises
  // nothing. A hold on no list holds nothing.
  class AmountHold {
   public:
    explicit AmountHold(LineList* list) : list_(list) {
      if (list_) ++list_->holds_;
    }
    ~AmountHold() {
      if (list_) --list_->holds_;
    }
    AmountHold(const AmountHold&) = delete;
    AmountHold& operator=(const AmountHold&) = delete;
    // True when this was the outermost hold: its opener raises the one amount change.
    bool Release() {
      LineList* list = std::exchange(list_, nullptr);
      return list && --list->holds_ == 0;
    }

   private:
    LineList* list_;
  };
  bool Holding() const { return holds_ > 0; }

  // A list whose totals come from a walk over its lines in order keeps how far the last walk
  // got without any of those lines changing since: a walk resumes after them, so that adding
  // a line to a long list walks that line alone. Adding, inserting or removing a line, and
  // every change a line reports, move the mark back to just before that position.
  int32_t WalkedThrough() const { return walked_; }
  void Rewind(int32_t position);
  // The line that holds this list (a group line its members), told of every rewind: its own
  // list walks it again. Null for the lists of a transaction.
  void HoldingLine(LineRecord* line) { holdingLine_ = line; }
  const PositionalCollection<Ref<LineRecord>>& Lines() const { return lines_; }

  // The Add of every family: refuses a guarded list that is not New, empties Errors when
  // the list does, makes a line of the list's type, lets `fill` set it through its public
  // setters (an error there drops the line and leaves the list as it was), gives it the
  // list's relay, inserts it before the position `before` (0 appends) and raises the event
  // when the list does; an owner that raises on that event has the line taken back out. A
  // list that validates what it adds returns null for a line that fails. The list is held
  // while the line is filled, so the line's own amount changes wait for the Add's one event
  // (an Add inside an outer hold leaves the event to that hold's opener).
  Ref<LineRecord> AddLine(const std::function<void(LineRecord&)>& fill, int32_t before = 0);
  // AddFromDom in two steps, so that a family sets up the new line before it reads the
  // element: the line made for the element (the list makes room at its first line for the
  // lines of that name that follow), then the reading and the appending.
  Ref<LineRecord> NewParsedLine(const XmlNode& node);
  void ReadParsedLine(const Ref<LineRecord>& line, const XmlNode& node);
  Ref<LineRecord> NewLine() const;
  void RaiseAmountChange();
  // Refuses `member` (Add, Remove) on the lines of a transaction that is not New.
  void RefuseUnlessNew(std::string_view member) const;
  // What the owner would give was given otherwise: WireFromOwner gives nothing more.
  void Wired() { wired_ = true; }
  // The next line, at WalkedThrough() + 1, has been walked and nothing it holds needs walking
  // again.
  void MarkWalked();
  // A line as the list holds it: with whether it raises through the relay the list passes on.
  struct HeldLine {
    Ref<LineRecord> line;
    bool relayOfList = false;
  };
  std::vector<HeldLine> HeldLines() const;
  // A put that raised takes the list back (put_journal.h): it holds these lines again, in
  // this order, as it held them when the put began.
  void HoldAgain(const std::vector<HeldLine>& lines);

  PositionalCollection<Ref<LineRecord>> lines_;

 private:
  const LineListPolicy* policy_;
  qoEnumObjectState state_ = qoObjectStateNew;
  qoEnumListObjectType parentTxnType_ = static_cast<qoEnumListObjectType>(0);
  SessionMark session_ = SessionMark::Current();
  Ref<qcEventSink> ownRelay_;
  WeakRef<qcEventSink> relay_;
  TxnRecord* owner_ = nullptr;
  bool wired_ = false;
  mutable Ref<qcErrors> errors_;
  int32_t walked_ = 0;
  int32_t holds_ = 0;
  LineRecord* holdingLine_ = nullptr;
  friend class TxnRecord;  // makes, states, reads, writes and wires the lists of its slots
  friend struct detail::LineAccess;
  // Takes the line in at the position (0 appends) or lets it go; only a line that someone
  // else still holds is told (a line that dies with its place needs nothing undone).
  void Take(const Ref<LineRecord>& line, int32_t before);
  void Release(const Ref<LineRecord>& line);
  // The line at the position leaves the list and is let go.
  void Drop(int32_t position);
  // Take and Drop as the put open keeps them (put_journal.h): taken back, the line leaves the
  // list again, or comes back to its position with the relay it had (TakeBack).
  void TakeKept(const Ref<LineRecord>& line, int32_t before);
  void ReleaseKept(int32_t position);
  void TakeBack(const HeldLine& held, int32_t position);
  // Lets every line go, without an event or a journal: an owner reading its answer anew, or a
  // put taking the list back.
  void DropAll();
  // The list as the steps that take it back hold it: alive until the put ends where something
  // shares it, else (a list kept in place) by whoever keeps it.
  Ref<LineList> KeptSelf();
  friend class LineRecord;  // tells the kept total of its amount changes
  // The kept amount total: a line joins or leaves it (sign +1 or -1), or changes its amount
  // inside it. An overflow, or a line read anew in place, leaves the total to be summed again.
  void CountAmount(const LineRecord& line, int sign);
  void AmountChanged(Currency from, Currency to);
  void ForgetAmountTotal() { amountTotalKnown_ = false; }
  mutable int64_t amountTotal_ = 0;
  mutable bool amountTotalKnown_ = true;
  // The put the caller made last, in the Add filling `line`, of a figure the line's amount comes
  // from (LineRecord::AmountPutBy): the owner meets the line's figures only when the Add ends,
  // and an overflow there is said of that put.
  struct AmountPut {
    const LineRecord* line;
    uint16_t field;
    Variant value;
  };
  AmountPut* filling_ = nullptr;
};

// The line list of one family, with typed access to its lines: its policy row and type
// information are the line class's statics ListPolicy() and ListTypeInfo().
template <class LineT>
class LineListOf : public LineList {
 public:
  LineListOf() : LineList(LineT::ListPolicy()) {}
  const ClassInfo& GetClassInfo() const override { return LineT::ListTypeInfo(); }
  Ref<LineT> Item(const Variant& vntIndexKey) { return std::static_pointer_cast<LineT>(LineAt(vntIndexKey)); }
  Ref<LineT> Item(int32_t position) { return Item(Variant(position)); }
};

// A transaction's list of a family, made in the block of the transaction being read when one is
// (make_record.h): the slot's `make`.
template <class ListT>
Ref<LineList> NewListOf() {
  return MakeShared<ListT>();
}

// The late-bound members of a line list, in interface order with their fixed dispatch ids:
// ObjectState, Errors, ItemExists, Item, Count, NewEnum, Remove and Clear are shared;
// `own` holds the class's other members and is searched first.
// A late-bound currency argument of an Add: absent when the caller left it out.
inline std::optional<Currency> OptionalCurrency(const Variant& v) {
  if (v.IsMissing()) return std::nullopt;
  return v.ToCurrency();
}

std::vector<MemberInfo> LineListMembers(const std::vector<LineMemberSpec>& specs, std::vector<MemberInfo> own = {});

}  // namespace brindlet

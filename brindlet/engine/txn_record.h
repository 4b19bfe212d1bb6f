#pragma once
// The transaction record: a field record of a TxnKind that a collection holds. It owns its line
// lists (one per slot of the kind) and its event relay, each made on first use, so that a record
// read from an answer and never touched costs little to make and to drop; the lines raise their events through
// the relay and the record handles them (amount change: recompute; tax query: answer; warning:
// raise Warning). A record parsed without its lines fetches them on the first read of a lazy
// line getter, through the master collection of its kind. Records are made only by the
// library: by an Add (which then applies the kind's creation defaults), by a query, a commit
// answer or a saved file (which take none).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/collection_member.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/engine/txn_head.h"
#include "brindlet/platform/automation/event.h"

namespace brindlet {

class LineList;
class qcEventSink;
struct RefSetterRow;
struct TxnKind;
namespace detail {
struct LineAccess;
}

class TxnRecord : public CollectionMember, public FieldRecord {
 public:
  explicit TxnRecord(const TxnKind& kind);
  ~TxnRecord() override;

  const TxnKind& Kind() const;

  // --- CollectionMember / qcBase -----------------------------------------------------------
  std::string CollectionKey() const override;
  // A kind of numbered keys takes the text as a number (13 when it is none).
  void CollectionKey(const std::string& key);
  Ref<qcErrors> Errors() const override { return FieldRecord::Errors(); }
  qoEnumObjectState ObjectState() const override { return FieldRecord::ObjectState(); }
  qoEnumListObjectType ObjectType() const override { return FieldRecord::ObjectType(); }
  // The kind's rules, then the line rule: each walked slot's failing lines are recorded by
  // position, the unused lines behind the last used or failing one are removed, and a record
  // left without lines in the counted slot records "at least one line item".
  bool Validate() override;
  // LinesNotLoaded is set until a line element is met; lines are added behind those held.
  int32_t FromDom(const XmlNode& node) override;
  int32_t XMLInsert(XMLBLDR& bldr) override { return FieldRecord::XMLInsert(bldr); }
  // A list loaded from a saved file is settled first, where it can be, as a read of its getter
  // settles it: a save writes the figures a read would show, never the ones still to be worked out.
  int32_t XMLQueryRs(XMLBLDR& bldr) override;
  int32_t XMLModify(XMLBLDR& bldr) override { return FieldRecord::XMLModify(bldr); }

  // --- the head ------------------------------------------------------------------------------
  std::string TxnID() const { return Text(kTxnID); }
  Date TimeCreated() const { return DateValue(kTimeCreated); }
  Date TimeModified() const { return DateValue(kTimeModified); }
  std::string EditSequence() const { return Text(kEditSequence); }
  int32_t TxnNumber() const { return Int(kTxnNumber); }
  Date TxnDate() const { return DateValue(kTxnDate); }
  void TxnDate(Date value) { SetDate(kTxnDate, value); }

  // Raised for a line's warning: the code and its text.
  Event<qoEnumWarning&, std::string&> Warning;

 protected:
  // Whether anything keyed or numbered the record (a kind of numbered keys reads "0" until then).
  bool HasCollectionKey() const { return !collectionKey_.empty(); }
  bool LinesNotLoaded() const { return linesNotLoaded_; }

  // --- lines: the kinds' own routines and the engine's access use them; a caller has the
  // kind's typed getters -----------------------------------------------------------------------
  // The slot's list, as the record's own routines use it: never fetches.
  brindlet::LineList& SlotLines(size_t slot) const override;
  // The slot's getter: a lazy slot of a record parsed without lines first has the master
  // collection re-read the record.
  Ref<brindlet::LineList> LinesOf(size_t slot);
  // The slot's list as its family's class.
  template <class L>
  Ref<L> LinesAs(size_t slot) {
    return std::static_pointer_cast<L>(LinesOf(slot));
  }
  template <class L>
  L& OwnLines(size_t slot) const {
    return static_cast<L&>(SlotLines(slot));
  }

  // The relay the lines raise their events through: made on first use.
  const Ref<qcEventSink>& EventSink() const;
  // Gives the list of a slot what the slot's wire passes (LineList::WireFromOwner).
  void WireLines(brindlet::LineList& list);

  // --- internal members the collections reach through the engine's access -------------------
  // Each changes the record past its set rules, so a caller never reaches them.
  // An Add's record: the kind's creation defaults (today's dates, preferences, ...).
  virtual void ApplyCreationDefaults();
  // Empties every line list (before an accepted add's answer is read into the record).
  void ClearLines();
  // A record loaded from a saved file: New, and so are the lists the kind resets; the lists
  // whose slot settles a loaded list are settled before their getter first hands them out.
  void MarkLoaded();
  // Takes the package's identity of an answer it cannot read whole (TxnID, EditSequence,
  // TxnNumber, the times) and goes Clean, so that it is never added twice.
  void TakeIdentity(const XmlNode& element);
  // A resolving setter's put (ref_setter.h): the row's guard, lookup, checks and follow-up, then
  // what every put of the field does. A put of the kind's terms (TxnKind::termsDates) has the
  // due date follow them again and takes the dates they give for the transaction date.
  void PutRef(const RefSetterRow& row, const std::string& value);

  // The kind recomputes its totals. Reached only through TotalsStale.
  virtual void OnAmountChange() {}
  // A line asks whether its sales tax item may be used; empty the text to refuse it.
  virtual void OnTaxQuery(std::string& /*param*/) {}
  // Raises `number` with the record source ("Brindlet:" and the kind word).
  [[noreturn]] void RaiseError(int32_t number, std::string_view description) const;

  void ReadPseudoField(uint16_t field, const XmlNode& child) override;
  void WriteStepCustom(const WriteStep& step, XMLBLDR& bldr) const override;
  // A line slot's pseudo field is named by its getter ("ItemLines").
  std::string_view FieldName(uint16_t field) const override;
  // A put of a field the totals are worked out from (kFeedsTotals) leaves them stale; a put of
  // the transaction date takes the dates that follow it, and one of such a date has it stay as
  // put (TxnKind::termsDates).
  void OnPut(uint16_t field) override;
  // Which dates follow the transaction date, beside the store.
  void KeepOwn() override;

 private:
  friend class brindlet::LineList;      // reaches its owner's relay and wire
  friend class TxnCollection;           // adds, loads and takes answers into its members
  friend struct detail::LineAccess;     // the lines' and their slots' internals
  void OnEvent(qoEnumEventTypes& id, std::string& param);
  // Terms that resolve were put (PutRef).
  void TermsPut();
  // The one way to the kind's totals: a line's amount change and every put of a field they are
  // worked out from (kFeedsTotals) come here, so that no total is left behind the others. Only a
  // record still to be sent works them out: once the package answered for it, its totals are the
  // package's, and a put it takes in any state (a payment's total) changes that field alone.
  // Kept for the put under way, if any, or for this recomputation alone: totals that fail half
  // way are none, and the record holds the ones it had.
  void TotalsStale();
  // The dates that follow the transaction date: the due date while it follows the terms (or,
  // where the kind says so, the transaction date plus the kind's days without terms), the
  // discount's last day always, and the kind's same-day date while it follows. Run by a terms put
  // and by every put of the transaction date.
  void RecalcTermsDates();
  void ValidateLines(size_t slot);
  // The slot's list when it was made, else null: walks over every slot pass unmade lists by.
  brindlet::LineList* MadeLines(size_t slot) const { return lines_[slot].get(); }
  // Settles the slot's list if it was loaded from a saved file and is not settled yet
  // (LineSlot::settleLoaded); a settling that fails is tried again the next time.
  void SettleLoaded(size_t slot);
  // Puts the state on the slot's list, or keeps it for the list until the list is made.
  void SetSlotState(size_t slot, qoEnumObjectState state, bool withLines);

  std::string collectionKey_;
  // Indexed by slot; a slot's list is made on first use and takes the state kept for it.
  mutable std::array<Ref<brindlet::LineList>, kMaxLineSlots> lines_;
  std::array<qoEnumObjectState, kMaxLineSlots> slotStates_;
  mutable Ref<qcEventSink> relay_;
  mutable Connection relayConnection_;
  bool linesNotLoaded_ = false;
  // Which of the kind's dates (TxnKind::termsDates) are ones the terms or the record's making
  // gave, not ones the caller put: they follow the transaction date. None of a record read from an
  // answer or a saved file.
  enum Following : uint8_t { kDueFollows = 1, kSameDayFollows = 2 };
  uint8_t following_ = 0;
  // Bit i: slot i's list was loaded from a saved file and its getter has not settled it yet.
  uint8_t unsettled_ = 0;
};

}  // namespace brindlet

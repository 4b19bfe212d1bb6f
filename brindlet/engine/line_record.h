#pragma once
// A transaction line: a field record held by the line list of one owning transaction. The
// line knows its owner only by the owner's transaction type and reaches it only through
// the owner's event relay (qcEventSink): a line in a list raises through the relay its list
// passes on, looked up only when the line raises, and a line that leaves its list keeps that
// relay weakly, so that a line a caller keeps after its transaction is gone raises into nothing. Every line family is a LineKind table plus
// the few members that are its own; a line list (line_list.h) creates, reads and writes
// the lines of one family.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brindlet/core/enums.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/platform/automation/automation_error.h"
#include "brindlet/platform/automation/automation_object.h"

namespace brindlet {

namespace detail {
struct LineAccess;
}

class qcEventSink;
class qcListObject;
class qcListObjectRef;

struct LineKind;
class LineList;

class LineRecord : public AutomationObject, public FieldRecord {
 public:
  explicit LineRecord(const LineKind& kind);

  const LineKind& Kind() const;

  using FieldRecord::ObjectState;
  // A line read anew while a list holds it leaves the list's kept amount total to be summed
  // again.
  int32_t FromDom(const XmlNode& node) override;

 protected:
  // --- Internal members the line list (a friend), the families and the engine's access use;
  // a caller never reaches them.
  qoEnumListObjectType ParentTxnType() const { return parentTxnType_; }
  virtual void ParentTxnType(qoEnumListObjectType type) { parentTxnType_ = type; }
  // A relay of the line's own, held weakly (null: none).
  void EventSink(const Ref<qcEventSink>& relay) {
    relay_ = relay;
    relayOfList_ = false;
  }
  // The line raises through whatever relay the list holding it passes on.
  void RelayOfList() {
    relay_.reset();
    relayOfList_ = true;
  }
  Ref<qcEventSink> EventSink() const;

  // Writes the line's element: the add form, or the record-image form when bRet is true.
  // A form the line's kind does not have writes nothing.
  using FieldRecord::XMLInsert;
  virtual int32_t XMLInsert(XMLBLDR& bldr, bool bRet);
  virtual std::string_view ElementName(bool bRet) const;

  // The line's relay beside its store, for a put that raises; taken back, the line leaves its
  // list's kept total and walk to be worked out again.
  void KeepOwn() override;

  // The put of a field, early- and late-bound alike: the amount field applies the amount
  // rule (SetAmount); a family overrides it for its fields that look records up.
  void PutField(uint16_t field, const Variant& value) override;
  // Returns at once when the value it would hold (PutValue) equals the amount held; otherwise
  // checks it (CheckPut), refuses a line that is not New, stores (telling the list's kept total)
  // and raises the amount-change event through the relay; an owner that raises refuses the put,
  // which takes the amount back. An owner's totals carried beyond the range name the amount and
  // the value given.
  void SetAmount(Currency given);
  // Raises event 1 with an empty parameter through the relay, when the line has one.
  void RaiseAmountChange();
  // A put the caller made of a figure the line's amount comes from ended, given `value`: the Add
  // filling the line says of it an overflow the owner meets once the Add ends (LineList::AddLine).
  // The put a caller made ends after the puts it made itself, so its word is the last.
  void AmountPutBy(uint16_t field, const Variant& value);
  // Runs `work`, what the Add filling the line sets off once it ends (the owner's amount change),
  // and says an overflow met there of the put `field` given `value`, as the line's own puts say
  // theirs (FieldStore::SayOverflowOf): the list reaches the line's store only through the line.
  void SayOverflowOf(uint16_t field, const Variant& value, const std::function<void()>& work) const;
  // True while the list holding the line holds its amount changes back (AmountHold).
  bool AmountChangesHeld() const;
  // Tells the list holding the line that what its totalling walk reads from the line may
  // have changed, so that the next walk passes the line again (and every line after it).
  void ReportChange();

  // Owner gates. True for a purchase owner, false for a sales owner; any other owner type
  // raises "Unknow Transaction Type".
  bool IsPurchaseOwner() const;
  // Raises "Unknow transaction type" for owner type 0 and 0x800407D8, naming `field`, for an
  // owner type outside the list.
  void CheckTxnTypeIn(std::initializer_list<int16_t> ownerTypes, uint16_t field) const;

  // The line list (the line's holder) sets the states: neither marks the line nor checks its
  // rules, so a caller never reaches it. Sets the state of the line and of every line it holds
  // (after a load from a saved file).
  virtual void SetStates(qoEnumObjectState state);

  brindlet::LineList* OwningList() const { return list_; }
  // "Brindlet:" directly followed by the class word: the source of the line's own errors, and of
  // its overflows, which name the field and value as those errors do. Only "Field cannot be
  // modified" keeps the class name alone.
  std::string RefusalSource() const override;
  // The line's refusal of a put of `field`: source RefusalSource(), the description naming the
  // field and, where given, the name put (RefSubject), so that a refusal met among the puts of an
  // Add or of an item's defaults says which put it was.
  [[noreturn]] void RaiseLineError(int32_t number, std::string_view message, uint16_t field,
                                   std::string_view name = {}) const;
  // The same naming the value put where it is no name (a text that is no date).
  [[noreturn]] void RaiseLineValueError(int32_t number, std::string_view message, uint16_t field,
                                        std::string_view value) const;
  // A new reference of the field's list type holding the name, and the record it names:
  // null for an empty name (without a lookup) and when none is found.
  std::pair<Ref<qcListObjectRef>, Ref<qcListObject>> LookUp(uint16_t field, const std::string& name) const;
  // The field's reference takes over identifier and full name of another one: the line's
  // reference is replaced, nothing of the former one stays.
  void ReplaceRef(uint16_t field, const qcListObjectRef& from);

 private:
  friend class brindlet::LineList;
  friend struct detail::LineAccess;
  WeakRef<qcEventSink> relay_;
  qoEnumListObjectType parentTxnType_ = static_cast<qoEnumListObjectType>(0);
  // The relay is the list's (RelayOfList): a line read from an answer costs its owner no relay
  // until it raises.
  bool relayOfList_ = false;
  // Set by the list while it holds the line, and cleared when the line leaves it.
  brindlet::LineList* list_ = nullptr;
  // The line's position when a walk of its list last passed it (0: never).
  int32_t walkedAt_ = 0;
  // The line's amount is in its list's kept total (from its taking to its leaving).
  mutable bool inAmountTotal_ = false;
};

// True for a purchase owner type, false for a sales one; any other type raises "Unknow
// Transaction Type" as an object error of `errorWord`.
bool IsPurchaseOwnerType(qoEnumListObjectType type, std::string_view errorWord);

// The late-bound members of a line, in interface order, each with its fixed dispatch id:
// a field of the kind (get; put through PutField), or UserData, Errors, ObjectState or
// FromDom; `own` holds the class's members of other names and is searched first.
// The type information of a line or line-list class: its names and its members; a class
// that callers may create gives its factory.
ClassInfo LineClassInfo(std::string_view name, std::string_view clsid, std::string_view iid,
                        std::vector<MemberInfo> members, std::function<Ref<AutomationObject>()> create = nullptr);

// A line class of a family: its kind and its type information are the class's statics
// Kind() and TypeInfo().
template <class Derived>
class LineOf : public LineRecord {
 public:
  LineOf() : LineRecord(Derived::Kind()) {}
  const ClassInfo& GetClassInfo() const override { return Derived::TypeInfo(); }
};

struct LineMemberSpec {
  std::string_view name;
  InvokeKind kind;
  DispId id;
};
// Members in the order of the specs, each with its dispatch id: the one of `own` with that
// name and kind, else what `shared` makes for it.
std::vector<MemberInfo> MembersInOrder(const std::vector<LineMemberSpec>& specs, const std::vector<MemberInfo>& own,
                                      const std::function<MemberInfo(const LineMemberSpec&)>& shared);
std::vector<MemberInfo> LineMembers(const LineKind& kind, const std::vector<LineMemberSpec>& specs,
                                    std::vector<MemberInfo> own = {});

}  // namespace brindlet

// A caller of the library reaches a record through its typed members only: were a store past
// the set rules reachable, a caller could change a clean record without marking it, and its
// commit would never send the change.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/brindlet.h"
#include "brindlet/core/address.h"
#include "brindlet/core/collection_member.h"
#include "brindlet/core/master_collections.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_item.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/items/item_blocks.h"
#include "brindlet/items/item_discount.h"
#include "brindlet/items/item_group.h"
#include "brindlet/items/item_inventory.h"
#include "brindlet/items/item_payment.h"
#include "brindlet/items/item_sales_tax.h"
#include "brindlet/items/item_sales_tax_group.h"
#include "brindlet/items/item_service.h"
#include "brindlet/items/item_subtotal.h"
#include "brindlet/items/items.h"
#include "brindlet/lists/accounts/account.h"
#include "brindlet/lists/accounts/accounts.h"
#include "brindlet/lists/classification/class_record.h"
#include "brindlet/lists/classification/customer_message.h"
#include "brindlet/lists/classification/customer_type.h"
#include "brindlet/lists/classification/job_type.h"
#include "brindlet/lists/classification/payroll_item_wage.h"
#include "brindlet/lists/classification/sales_rep.h"
#include "brindlet/lists/classification/to_do.h"
#include "brindlet/lists/classification/vendor_type.h"
#include "brindlet/lists/entities/customer.h"
#include "brindlet/lists/entities/employee.h"
#include "brindlet/lists/entities/other_name.h"
#include "brindlet/lists/entities/vendor.h"
#include "brindlet/lists/methods/payment_method.h"
#include "brindlet/lists/methods/ship_method.h"
#include "brindlet/lists/sales_tax_codes/sales_tax_code.h"
#include "brindlet/lists/terms/date_driven_term.h"
#include "brindlet/lists/terms/standard_term.h"
#include "brindlet/transactions/banking/bank_txn.h"
#include "brindlet/transactions/journal/journal_entry.h"
#include "brindlet/transactions/lines/item_line.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/lines/txn_detail_line.h"
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/lines/txn_payment_line.h"
#include "brindlet/transactions/payments/receive_payment.h"
#include "brindlet/transactions/purchases/bill.h"
#include "brindlet/transactions/purchases/purchase_order.h"
#include "brindlet/transactions/purchases/vendor_credit.h"
#include "brindlet/transactions/sales/credit_memo.h"
#include "brindlet/transactions/sales/estimate.h"
#include "brindlet/transactions/sales/invoice.h"
#include "brindlet/transactions/sales/sales_receipt.h"
#include "brindlet/transactions/time/time_tracking.h"

namespace brindlet {
namespace {

// True when any one of four raw store calls compiles on R from here. A private or protected member
// makes its requirement ill-formed, so that disjunct turns false instead of stopping the build.
// The checks therefore measure what a caller outside the class can reach, not what the class
// declares.
template <class R>
concept StoresPastTheRules = requires(R& r) {
  // Nothing runs here. The field index and string only fix the argument types the call must
  // accept, a 16-bit index plus a text, so an overload taking another index type would not count.
  r.StoreText(uint16_t{0}, std::string());
}
|| requires(R& r) { r.StoreInt(uint16_t{0}, int64_t{0}); }
|| requires(R& r) { r.StoreDouble(uint16_t{0}, 0.0); }
|| requires(R& r) { r.StoreBool(uint16_t{0}, true); };
// True when R lets a caller set its object state by any of three routes: the internal state
// setter, the setter for its addresses' states, or the dirty mark.
template <class R>
concept SetsTheStateItself = requires(R& r) {
  // The clean state is only a well-typed value of the state enum; any enumerator would test the
  // same overload.
  r.SetObjectStateInternal(qoObjectStateClean);
}
|| requires(R& r) { r.SetAddressStates(qoObjectStateClean); }
|| requires(R& r) { r.MarkDirty(false); };
// The record's field store, which holds all of the above (and is defined only where the
// library is built): a caller handed it would need no other door.
template <class R>
concept HandsOutItsStore = requires(R& r) { r.Store(); } || requires(const R& r) { r.Store(); };
// True when a caller can reach fields by numeric index: text read, text write, integer write or
// the reference field. Any single reachable call is enough to make it true.
template <class R>
concept UsesFieldIndexes = requires(R& r) {
  // Each alternative is a separate requires-expression joined with ||, so one failing shape does
  // not hide another that compiles.
  r.Text(uint16_t{0});
}
|| requires(R& r) { r.SetText(uint16_t{0}, std::string()); }
|| requires(R& r) { r.SetInt(uint16_t{0}, int32_t{0}); }
|| requires(R& r) { r.RefField(uint16_t{0}); };

// What the collections do to a transaction as they add, load or take an answer: each leaves
// the record in a state no set of the caller's led to.
template <class R>
concept ChangesTheTransactionItself = requires(R& r) {
  // Each of the four shapes stands alone. A transaction that published only its creation defaults
  // would still satisfy the concept.
  r.ApplyCreationDefaults();
}
|| requires(R& r) { r.ClearLines(); } || requires(R& r) { r.MarkLoaded(); }
|| requires(R& r, const XmlNode& element) { r.TakeIdentity(element); };

// What a line's holder does after a load: the line (and the lines it holds) take a state
// without being marked.
template <class R>
concept SetsTheLineStateItself = requires(R& r) {
  // The one-argument ObjectState is the setter overload. A public const getter with the same name
  // does not satisfy this requirement.
  r.ObjectState(qoObjectStateClean);
}
|| requires(R& r) { r.SetStates(qoObjectStateClean); };

// Closed holds only when all four raw-access concepts are false. Publishing a single member from
// any of the four groups turns it false for that class and every check built on it.
template <class R>
constexpr bool Closed =
    !StoresPastTheRules<R> && !SetsTheStateItself<R> && !UsesFieldIndexes<R> && !HandsOutItsStore<R>;
// A transaction must pass the record checks and also keep the four collection-side changes out of
// reach.
template <class R>
constexpr bool ClosedTransaction = Closed<R> && !ChangesTheTransactionItself<R>;
// A line must pass the record checks and also keep both state-setting shapes out of reach.
template <class R>
constexpr bool ClosedLine = Closed<R> && !SetsTheLineStateItself<R>;

// What the checks would see on a record that handed its raw access out.
struct OpenRecord : FieldRecord {
  using FieldRecord::Store;
  using FieldRecord::Text;
  // Declared without a body: the concepts only check whether a call compiles, so no definition is
  // ever needed.
  void StoreText(uint16_t field, std::string value);
  // Matches the MarkDirty(false) shape, so OpenRecord satisfies SetsTheStateItself through this
  // member alone.
  void MarkDirty(bool newOnly);
};
struct OpenTransaction : Invoice {
  using TxnRecord::MarkLoaded;
};
struct OpenLine : txnItemLine {
  using txnItemLine::SetStates;
};

// The first shape of a table that a class has reachable (-1: none), so that a failed check
// names the shape by its place in the table.
template <size_t N>
constexpr int FirstReached(const std::array<bool, N>& reached) {
  // std::find is constexpr since C++20, so the search runs at compile time. For example, {false,
  // true, true} stops at the element with index 1.
  const auto* it = std::find(reached.begin(), reached.end(), true);
  // The iterator distance becomes an int; with no true element the result is -1. For example, an
  // all-false table of 45 gives -1, which is what every closed class must produce.
  return it == reached.end() ? -1 : static_cast<int>(it - reached.begin());
}
template <size_t N>
constexpr bool AllReached(const std::array<bool, N>& reached) {
  // std::identity passes each bool through unchanged, so all_of is true only when every shape is
  // reachable. An empty table would also give true, but every table here has entries.
  return std::all_of(reached.begin(), reached.end(), std::identity());
}

// --- lines and line lists ------------------------------------------------------------------------
// What only the owners, the lists, the lines and the engine use: a caller that reached it could
// rewire a line to another owner, read elements into a New list, or store a figure past the set
// rules and the events, and the owner's totals would no longer follow its lines.
template <class T>
concept TakesAnOwnerType = requires(T& t) { t.ParentTxnType(qoObjectTypeInvoice); };
// The const getter overload of the owner-type setter above. Each name is tested in its setter and
// getter forms separately, so a class that publishes only one of them is still caught.
template <class T>
concept TellsItsOwnerType = requires(const T& t) { t.ParentTxnType(); };
// Takes the relay as a reference to a counted Ref of the event sink, the same type the getter on
// the next concept hands back.
template <class T>
concept TakesARelay = requires(T& t, const Ref<qcEventSink>& relay) { t.EventSink(relay); };
template <class T>
concept HandsOutItsRelay = requires(const T& t) { t.EventSink(); };
template <class T>
concept RelaysThroughItsList = requires(T& t) { t.RelayOfList(); };
// The owner is passed as a raw TxnRecord pointer, so the test is for an overload taking a
// transaction pointer.
template <class T>
concept TakesAnOwner = requires(T& t, TxnRecord* owner) { t.Owner(owner); };
template <class T>
concept OutlivesItsOwner = requires(T& t, const Ref<qcEventSink>& relay) { t.OwnerGone(relay); };
template <class T>
concept WiresItselfFromItsOwner = requires(T& t) { t.WireFromOwner(); };
// The holding line is likewise a raw LineRecord pointer.
template <class T>
concept TakesAHoldingLine = requires(T& t, LineRecord* line) { t.HoldingLine(line); };
template <class T>
concept SetsItsOwnState = requires(T& t) { t.ObjectState(qoObjectStateClean); };
template <class T>
concept SetsItsLinesStates = requires(T& t) { t.SetStates(qoObjectStateClean); };
// The three AddFromDom concepts differ only in argument shape: node alone, node then bool, and
// bool then node. Each matches exactly one overload of OpenLineShapes.
template <class T>
concept ReadsAnElement = requires(T& t, const XmlNode& node) { t.AddFromDom(node); };
template <class T>
concept ReadsAGroupElement = requires(T& t, const XmlNode& node) { t.AddFromDom(node, true); };
// The bool comes first here, so a (node, bool) overload does not satisfy this concept, and the
// reverse holds for ReadsAGroupElement.
template <class T>
concept ReadsADebitElement = requires(T& t, const XmlNode& node) { t.AddFromDom(true, node); };
// Writing needs a builder plus a bool flag; the address table tests the one-argument form
// separately.
template <class T>
concept WritesItsElements = requires(T& t, XMLBLDR& bldr) { t.XMLInsert(bldr, true); };
template <class T>
concept NamesItsElement = requires(const T& t) { t.ElementName(true); };
// The value is a default-constructed Variant, only to fix the parameter type.
template <class T>
concept PutsByFieldIndex = requires(T& t) { t.PutField(uint16_t{0}, Variant()); };
template <class T>
concept SumsByFieldIndex = requires(const T& t) { t.Sum(uint16_t{0}); };
// The public amount setter and its internal twin are listed separately, so reaching either one
// flips its own entry.
template <class T>
concept SetsTheAmountByTheAmountRule = requires(T& t) { t.SetAmount(Currency()); };
template <class T>
concept StoresTheAmount = requires(T& t) { t.SetAmountInternal(Currency()); };
template <class T>
concept ScalesAGroupMember = requires(T& t) { t.ScaleGroupQuantity(Currency()); };
// The setter form takes a Currency, while the getter on the next concept is const and takes
// nothing. The two forms are told apart by arity.
template <class T>
concept StoresTheQuantityPerGroup = requires(T& t) { t.QuantityPerGroup(Currency()); };
template <class T>
concept ReadsTheQuantityPerGroup = requires(const T& t) { t.QuantityPerGroup(); };
template <class T>
concept ReadsWhetherAQuantityWasEntered = requires(const T& t) { t.QuantityEntered(); };
template <class T>
concept RecalculatesItsAmount = requires(T& t) { t.CalcAmount(); };
// The bool setters of the group flags are tested apart from the const IsGroupLines getter two
// concepts down.
template <class T>
concept MakesItselfAGroup = requires(T& t) { t.IsGroup(true); };
template <class T>
concept MakesItselfGroupLines = requires(T& t) { t.IsGroupLines(true); };
template <class T>
concept TellsWhetherItHoldsMembers = requires(const T& t) { t.IsGroupLines(); };
// Setter, holder and getter of the customer's tax code each get their own entry, all using a Ref
// to a list-object reference.
template <class T>
concept TakesTheCustomerTaxCode = requires(T& t, const Ref<qcListObjectRef>& code) { t.CustomerSalesTaxCode(code); };
template <class T>
concept HoldsTheCustomerTaxCode = requires(T& t, const Ref<qcListObjectRef>& code) {
  t.HoldCustomerSalesTaxCode(code);
};
template <class T>
concept HandsOutTheCustomerTaxCode = requires(const T& t) { t.CustomerSalesTaxCode(); };
template <class T>
concept RaisesTheAmountChange = requires(T& t) { t.RaiseAmountChange(); };
template <class T>
concept ReportsAChange = requires(T& t) { t.ReportChange(); };
template <class T>
concept TellsWhetherItsChangesAreHeld = requires(const T& t) { t.AmountChangesHeld(); };
// Tests a nested type name, not a call. A public alias or class named AmountHold inside T is
// enough.
template <class T>
concept HoldsAmountChanges = requires { typename T::AmountHold; };
template <class T>
concept TellsWhetherItHolds = requires(const T& t) { t.Holding(); };
// Rewind takes a count and WalkedThrough reads a position back; both are checked as separate
// entries.
template <class T>
concept RewindsItsWalk = requires(T& t) { t.Rewind(1); };
template <class T>
concept TellsHowFarItsWalkGot = requires(const T& t) { t.WalkedThrough(); };
template <class T>
concept KeepsAnAmountTotal = requires(const T& t) { t.AmountTotal(); };
template <class T>
concept GatesItsOwner = requires(const T& t) { t.IsPurchaseOwner(); };
// The braced list with one int16_t binds to an initializer_list<int16_t> parameter, as declared in
// OpenLineShapes.
template <class T>
concept GatesItsOwnerTypes = requires(const T& t) { t.CheckTxnTypeIn({int16_t{0}}); };
template <class T>
concept HandsOutItsLines = requires(const T& t) { t.Lines(); };
template <class T>
concept HandsOutItsPolicy = requires(const T& t) { t.Policy(); };
// Position 1 is just an int argument; only the call's shape is checked.
template <class T>
concept GivesALineByPosition = requires(const T& t) { t.Line(1); };
template <class T>
concept TellsWhetherCreditsWereApplied = requires(const T& t) { t.HasCredits(); };

// A variable template: the array type and size of 45 are deduced from the initializer, 15 rows of
// 3. The order fixes each shape's index. For example, a class that published only Rewind would
// give FirstReached 36, the first entry of row 13.
template <class T>
constexpr std::array kLineInternals = {
    TakesAnOwnerType<T>,           TellsItsOwnerType<T>,           TakesARelay<T>,
    HandsOutItsRelay<T>,           RelaysThroughItsList<T>,        TakesAnOwner<T>,
    OutlivesItsOwner<T>,           WiresItselfFromItsOwner<T>,     TakesAHoldingLine<T>,
    SetsItsOwnState<T>,            SetsItsLinesStates<T>,          ReadsAnElement<T>,
    ReadsAGroupElement<T>,         ReadsADebitElement<T>,          WritesItsElements<T>,
    NamesItsElement<T>,            PutsByFieldIndex<T>,            SumsByFieldIndex<T>,
    SetsTheAmountByTheAmountRule<T>, StoresTheAmount<T>,           ScalesAGroupMember<T>,
    StoresTheQuantityPerGroup<T>,  ReadsTheQuantityPerGroup<T>,    ReadsWhetherAQuantityWasEntered<T>,
    RecalculatesItsAmount<T>,      MakesItselfAGroup<T>,           MakesItselfGroupLines<T>,
    TellsWhetherItHoldsMembers<T>, TakesTheCustomerTaxCode<T>,     HoldsTheCustomerTaxCode<T>,
    HandsOutTheCustomerTaxCode<T>, RaisesTheAmountChange<T>,       ReportsAChange<T>,
    TellsWhetherItsChangesAreHeld<T>, HoldsAmountChanges<T>,       TellsWhetherItHolds<T>,
    RewindsItsWalk<T>,             TellsHowFarItsWalkGot<T>,       KeepsAnAmountTotal<T>,
    GatesItsOwner<T>,              GatesItsOwnerTypes<T>,          HandsOutItsLines<T>,
    HandsOutItsPolicy<T>,          GivesALineByPosition<T>,        TellsWhetherCreditsWereApplied<T>,
};

// Every shape of the table, public: what the checks see on a class that handed them out.
struct OpenLineShapes {
  // Every member is declared but never defined; the requires-expressions never evaluate a call, so
  // linking is never involved.
  void ParentTxnType(qoEnumListObjectType);
  qoEnumListObjectType ParentTxnType() const;
  void EventSink(const Ref<qcEventSink>&);
  Ref<qcEventSink> EventSink() const;
  void RelayOfList();
  void Owner(TxnRecord*);
  void OwnerGone(const Ref<qcEventSink>&);
  void WireFromOwner();
  void HoldingLine(LineRecord*);
  void ObjectState(qoEnumObjectState);
  void SetStates(qoEnumObjectState);
  // Three AddFromDom overloads, one per reading concept, with the bool placed to match each.
  int32_t AddFromDom(const XmlNode&);
  int32_t AddFromDom(const XmlNode&, bool);
  int32_t AddFromDom(bool, const XmlNode&);
  int32_t XMLInsert(XMLBLDR&, bool);
  std::string_view ElementName(bool) const;
  void PutField(uint16_t, const Variant&);
  Currency Sum(uint16_t) const;
  void SetAmount(Currency);
  void SetAmountInternal(Currency);
  void ScaleGroupQuantity(Currency);
  void QuantityPerGroup(Currency);
  Currency QuantityPerGroup() const;
  bool QuantityEntered() const;
  void CalcAmount();
  void IsGroup(bool);
  void IsGroupLines(bool);
  bool IsGroupLines() const;
  void CustomerSalesTaxCode(const Ref<qcListObjectRef>&);
  void HoldCustomerSalesTaxCode(const Ref<qcListObjectRef>&);
  // The getter returns a const reference, and the concept still accepts it because it only checks
  // that the call compiles.
  const Ref<qcListObjectRef>& CustomerSalesTaxCode() const;
  void RaiseAmountChange();
  void ReportChange();
  bool AmountChangesHeld() const;
  using AmountHold = int;
  bool Holding() const;
  void Rewind(int32_t);
  int32_t WalkedThrough() const;
  Currency AmountTotal() const;
  bool IsPurchaseOwner() const;
  // Declared const, because the concept calls it through a const T&.
  void CheckTxnTypeIn(std::initializer_list<int16_t>) const;
  int Lines() const;
  int Policy() const;
  Ref<txnItemLine> Line(int32_t) const;
  bool HasCredits() const;
};

// Every check is a static_assert, so a breach fails the build rather than the run; the test body
// does nothing at run time.
TEST(RecordAccessTest, LinesAndLineListsKeepTheirInternalMembersToTheLibrary) {
  // The positive control comes first. If a concept's shape drifted from the declarations, it would
  // be false everywhere and the -1 checks below would pass without testing anything. This assert
  // catches that drift.
  static_assert(AllReached(kLineInternals<OpenLineShapes>));

  // The base is checked as well as each derived line, since a derived class could republish a base
  // member with a using-declaration, as OpenLine does.
  static_assert(FirstReached(kLineInternals<LineRecord>) == -1);
  static_assert(FirstReached(kLineInternals<txnItemLine>) == -1);
  static_assert(FirstReached(kLineInternals<JournalEntryLine>) == -1);
  static_assert(FirstReached(kLineInternals<txnExpenseLine>) == -1);
  static_assert(FirstReached(kLineInternals<txnAppliedTo>) == -1);
  static_assert(FirstReached(kLineInternals<txnDetailLine>) == -1);
  static_assert(FirstReached(kLineInternals<txnLinkedTransaction>) == -1);
  static_assert(FirstReached(kLineInternals<txnPaymentLine>) == -1);

  // The line lists go through the same 45-entry table as the lines, so a shape meant for one
  // family is also kept from the other.
  static_assert(FirstReached(kLineInternals<LineList>) == -1);
  static_assert(FirstReached(kLineInternals<txnItemLines>) == -1);
  static_assert(FirstReached(kLineInternals<JournalEntryLines>) == -1);
  static_assert(FirstReached(kLineInternals<txnExpenseLines>) == -1);
  static_assert(FirstReached(kLineInternals<txnAppliedTos>) == -1);
  static_assert(FirstReached(kLineInternals<txnDetailLines>) == -1);
  static_assert(FirstReached(kLineInternals<txnLinkedTransactions>) == -1);
  static_assert(FirstReached(kLineInternals<txnPaymentLines>) == -1);
}

// --- addresses -----------------------------------------------------------------------------------
// What only the record or the company holding an address does with it: a caller that reached it
// could unlock a transaction's clean address, or fill one past its state rules, and the record
// would never send the change.
template <class T>
concept UnlocksItself = requires(T& t) { t.IsModifiable(true); };
template <class T>
concept ReadsItsElement = requires(T& t, const XmlNode& node) { t.FromDom(node); };
// ReadLines is tested as a static member called through T::, not on an instance. It takes an
// element handle and a tree, plus a context pointer and a callback.
template <class T>
concept ReadsLinesForAHolder = requires(XmlNodeHandle element, const XmlTree& tree) {
  // Both null pointers stand in for the context and callback only to fix their types; a void* and
  // a function pointer both accept nullptr.
  T::ReadLines(element, tree, nullptr, nullptr);
};
// A line is stored by size_t index with a string_view text.
template <class T>
concept StoresALine = requires(T& t) { t.SetLineInternal(size_t{0}, std::string_view()); };
// Both writing concepts call through a const T&, so the insert and modify writers are tested as
// const members taking one builder.
template <class T>
concept WritesItsLines = requires(const T& t, XMLBLDR& bldr) { t.XMLInsert(bldr); };
template <class T>
concept WritesEveryLine = requires(const T& t, XMLBLDR& bldr) { t.XMLModify(bldr); };

// Six entries, in the order FirstReached reports them.
template <class T>
constexpr std::array kAddressInternals = {UnlocksItself<T>,  ReadsItsElement<T>, ReadsLinesForAHolder<T>,
                                          StoresALine<T>,    WritesItsLines<T>,  WritesEveryLine<T>};

struct OpenAddressShapes {
  void IsModifiable(bool);
  int32_t FromDom(const XmlNode&);
  // The callback receives the context pointer, a line index and the line text, matching the two
  // nullptr arguments of ReadsLinesForAHolder.
  static void ReadLines(XmlNodeHandle, const XmlTree&, void*, void (*)(void*, size_t, std::string_view));
  void SetLineInternal(size_t, std::string_view);
  int32_t XMLInsert(XMLBLDR&) const;
  int32_t XMLModify(XMLBLDR&) const;
};

TEST(RecordAccessTest, AnAddressKeepsItsReadingWritingAndLockToItsHolder) {
  // The positive control proves each of the six shapes compiles when public, so the -1 below on
  // Address means none is reachable.
  static_assert(AllReached(kAddressInternals<OpenAddressShapes>));
  static_assert(FirstReached(kAddressInternals<Address>) == -1);
}

// --- records ---------------------------------------------------------------------------------------
// The setters a collection's Add or load calls on a record it has just made: each stores without
// the state rule of the public setter (or applies a rule of its own), so a caller that reached
// one could change a clean record without marking it.
template <class T>
concept StoresItsName = requires(T& t) { t.SetNameInternal(std::string()); };
// The Internal setters are tested beside SetIsActive and SetParent, whose names look public but
// are listed here as collection-only.
template <class T>
concept StoresItsActiveFlag = requires(T& t) { t.SetIsActiveInternal(true); };
template <class T>
concept StoresItsParent = requires(T& t) { t.SetParentInternal(std::string()); };
template <class T>
concept StoresItsSublevel = requires(T& t) { t.SetSublevelInternal(int16_t{0}); };
template <class T>
concept SetsItsActiveFlagForItsCollection = requires(T& t) { t.SetIsActive(true); };
template <class T>
concept SetsItsParentForItsCollection = requires(T& t) { t.SetParent(std::string()); };
template <class T>
concept StoresItsDescription = requires(T& t) { t.SetDescriptionInternal(std::string()); };
template <class T>
concept StoresWhetherTaxable = requires(T& t) { t.SetIsTaxableInternal(true); };
// Takes the collection key as a std::string.
template <class T>
concept TakesItsCollectionKey = requires(T& t) { t.SetCollectionKeyInternal(std::string()); };
template <class T>
concept SwitchesItsBlock = requires(T& t) { t.SetHasSalesAndPurchaseInternal(true); };
// The views of a record's own texts the collections key and link by: good only until the record
// changes, which a caller holding one would not know.
template <class T>
concept ViewsItsParent = requires(const T& t, std::string& scratch) { t.ParentView(scratch); };
// Each view takes a caller-supplied std::string as scratch and returns a string_view; only
// reachability is checked.
template <class T>
concept ViewsItsFullName = requires(const T& t, std::string& scratch) { t.FullNameView(scratch); };
template <class T>
concept ViewsItsCollectionKey = requires(const T& t, std::string& scratch) { t.CollectionKeyView(scratch); };

// Thirteen entries in four rows, covering the stores, the collection-side setters and the three
// views.
template <class T>
constexpr std::array kRecordInternals = {
    StoresItsName<T>,        StoresItsActiveFlag<T>,  StoresItsParent<T>,  StoresItsSublevel<T>,
    SetsItsActiveFlagForItsCollection<T>, SetsItsParentForItsCollection<T>, StoresItsDescription<T>,
    StoresWhetherTaxable<T>, TakesItsCollectionKey<T>, SwitchesItsBlock<T>,
    ViewsItsParent<T>,       ViewsItsFullName<T>,     ViewsItsCollectionKey<T>};

struct OpenRecordShapes {
  void SetNameInternal(std::string);
  void SetIsActiveInternal(bool);
  void SetParentInternal(std::string);
  void SetSublevelInternal(int16_t);
  void SetIsActive(bool);
  void SetParent(std::string);
  void SetDescriptionInternal(std::string);
  void SetIsTaxableInternal(bool);
  void SetCollectionKeyInternal(std::string);
  void SetHasSalesAndPurchaseInternal(bool);
  std::string_view ParentView(std::string&) const;
  std::string_view FullNameView(std::string&) const;
  std::string_view CollectionKeyView(std::string&) const;
};

// What a transaction's kind and the engine do with its lines and its relay: a caller has the
// kind's typed line getters and its Warning event.
template <class T>
concept HandsOutItsLinesBySlot = requires(const T& t) { t.SlotLines(size_t{0}); };
// Unlike SlotLines above, LinesOf is called on a non-const T and is tested for by itself.
template <class T>
concept FetchesItsLinesBySlot = requires(T& t) { t.LinesOf(size_t{0}); };
// The template keyword is required because t's type depends on T; without it, LinesAs< would parse
// as a comparison.
template <class T>
concept HandsOutItsLinesAsAFamily = requires(T& t) { t.template LinesAs<LineList>(size_t{0}); };
// OwnLines is likewise a member template, called through const T& with LineList as its argument.
template <class T>
concept HandsOutItsOwnLines = requires(const T& t) { t.template OwnLines<LineList>(size_t{0}); };
template <class T>
concept WiresALineList = requires(T& t, LineList& list) { t.WireLines(list); };
template <class T>
concept TellsWhetherItWasKeyed = requires(const T& t) { t.HasCollectionKey(); };
template <class T>
concept TellsWhetherItsLinesAreStillToCome = requires(const T& t) { t.LinesNotLoaded(); };

// Eight entries. HandsOutItsRelay comes from the line table, so the same const EventSink() shape
// is tested on transactions too.
template <class T>
constexpr std::array kTransactionInternals = {
    HandsOutItsLinesBySlot<T>, FetchesItsLinesBySlot<T>,  HandsOutItsLinesAsAFamily<T>,
    HandsOutItsOwnLines<T>,    HandsOutItsRelay<T>,       WiresALineList<T>,
    TellsWhetherItWasKeyed<T>, TellsWhetherItsLinesAreStillToCome<T>};

struct OpenTransactionShapes {
  LineList& SlotLines(size_t) const;
  Ref<LineList> LinesOf(size_t);
  // A member template declaration is enough for the LinesAs<LineList> call to compile in the
  // concept.
  template <class L>
  Ref<L> LinesAs(size_t);
  template <class L>
  L& OwnLines(size_t) const;
  // The getter returns a const reference to the Ref; HandsOutItsRelay does not care about the
  // return type.
  const Ref<qcEventSink>& EventSink() const;
  void WireLines(LineList&);
  bool HasCollectionKey() const;
  bool LinesNotLoaded() const;
};

// The item interface's add body: no caller writes an item through the interface.
template <class T>
concept WritesItsAddBody = requires(T& t, XMLBLDR& bldr) { t.XMLInsert(bldr); };

// The records section checks the record table, and on qcItem also the add-body writer.
TEST(RecordAccessTest, RecordsKeepTheSettersOfTheirCollectionsToTheLibrary) {
  static_assert(AllReached(kRecordInternals<OpenRecordShapes>));
  // A positive control on a concrete item: it shows the add-body concept compiles where the writer
  // is reachable, so the !WritesItsAddBody<qcItem> below is a real check.
  static_assert(WritesItsAddBody<ItemService>);  // the records' own, which qcBase publishes

  // Bases come first, from CollectionMember down through qcListObject, qcItem, FieldRecord and
  // ListRecord, then each concrete list record and item kind.
  static_assert(FirstReached(kRecordInternals<CollectionMember>) == -1);
  static_assert(FirstReached(kRecordInternals<qcListObject>) == -1);
  // The item interface must keep both the record internals and the one-argument XMLInsert out of
  // reach.
  static_assert(FirstReached(kRecordInternals<qcItem>) == -1 && !WritesItsAddBody<qcItem>);
  static_assert(FirstReached(kRecordInternals<FieldRecord>) == -1);
  static_assert(FirstReached(kRecordInternals<ListRecord>) == -1);
  static_assert(FirstReached(kRecordInternals<Customer>) == -1);
  static_assert(FirstReached(kRecordInternals<Vendor>) == -1);
  static_assert(FirstReached(kRecordInternals<Employee>) == -1);
  static_assert(FirstReached(kRecordInternals<OtherName>) == -1);
  static_assert(FirstReached(kRecordInternals<Account>) == -1);
  static_assert(FirstReached(kRecordInternals<Class>) == -1);
  static_assert(FirstReached(kRecordInternals<CustomerType>) == -1);
  static_assert(FirstReached(kRecordInternals<JobType>) == -1);
  static_assert(FirstReached(kRecordInternals<VendorType>) == -1);
  static_assert(FirstReached(kRecordInternals<CustomerMessage>) == -1);
  static_assert(FirstReached(kRecordInternals<SalesRep>) == -1);
  static_assert(FirstReached(kRecordInternals<ToDo>) == -1);
  static_assert(FirstReached(kRecordInternals<PayrollItemWage>) == -1);
  static_assert(FirstReached(kRecordInternals<SalesTaxCode>) == -1);
  static_assert(FirstReached(kRecordInternals<ShipMethod>) == -1);
  static_assert(FirstReached(kRecordInternals<PaymentMethod>) == -1);
  static_assert(FirstReached(kRecordInternals<StandardTerm>) == -1);
  static_assert(FirstReached(kRecordInternals<DateDrivenTerm>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemRecord>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemService>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemNonInventory>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemOtherCharge>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemInventory>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemGroup>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemDiscount>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemPayment>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemSalesTax>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemSalesTaxGroup>) == -1);
  static_assert(FirstReached(kRecordInternals<ItemSubtotal>) == -1);
  static_assert(FirstReached(kRecordInternals<itemSalesOrPurchase>) == -1);
}

// The transactions section checks each transaction kind against the transaction table.
TEST(RecordAccessTest, TransactionsKeepTheirLinesBySlotAndTheirRelayToTheLibrary) {
  static_assert(AllReached(kTransactionInternals<OpenTransactionShapes>));

  // TxnRecord is the base, then each concrete kind, covering sales, purchases, banking, journal,
  // payments and time.
  static_assert(FirstReached(kTransactionInternals<TxnRecord>) == -1);
  static_assert(FirstReached(kTransactionInternals<Invoice>) == -1);
  static_assert(FirstReached(kTransactionInternals<SalesReceipt>) == -1);
  static_assert(FirstReached(kTransactionInternals<CreditMemo>) == -1);
  static_assert(FirstReached(kTransactionInternals<Estimate>) == -1);
  static_assert(FirstReached(kTransactionInternals<Bill>) == -1);
  static_assert(FirstReached(kTransactionInternals<VendorCredit>) == -1);
  static_assert(FirstReached(kTransactionInternals<PurchaseOrder>) == -1);
  static_assert(FirstReached(kTransactionInternals<Check>) == -1);
  static_assert(FirstReached(kTransactionInternals<CreditCardCharge>) == -1);
  static_assert(FirstReached(kTransactionInternals<CreditCardCredit>) == -1);
  static_assert(FirstReached(kTransactionInternals<JournalEntry>) == -1);
  static_assert(FirstReached(kTransactionInternals<ReceivePayment>) == -1);
  static_assert(FirstReached(kTransactionInternals<TimeTracking>) == -1);
  // Transactions are also records, so two of them are run through the record table as well.
  static_assert(FirstReached(kRecordInternals<Invoice>) == -1 && FirstReached(kRecordInternals<JournalEntry>) == -1);
}

// --- collections -----------------------------------------------------------------------------------
// What only the company and the engine do to a collection: a caller that reached it could make a
// collection of its own a master (which then adds and commits beside the company's), write its
// requests into a builder of its own, or hand it answers of another commit.
template <class T>
concept MakesItselfMaster = requires(T& t) { t.IsMaster(true); };
// The master flag is tested in two forms, the bool setter and the const getter.
template <class T>
concept TellsWhetherMaster = requires(const T& t) { t.IsMaster(); };
// AddObject takes an existing record by Ref, unlike a collection's public Add that makes one.
template <class T>
concept TakesARecordAsItIs = requires(T& t, const Ref<qcListObject>& record) { t.AddObject(record); };
template <class T>
concept WritesItsRequestsInto = requires(T& t, XMLBLDR& bldr) { t.AddRequests(bldr, true); };
template <class T>
concept WritesARequestInto = requires(T& t, const Ref<qcListObject>& record, XMLBLDR& bldr) {
  // The trailing int32_t fixes the type of the last parameter; 1 is just a value of that type.
  t.AddRequest(record, bldr, true, int32_t{1});
};
// The responses come in as a vector of nodes, with a parallel vector<bool> of taken flags passed
// by non-const reference.
template <class T>
concept TakesCommitResponses = requires(T& t, const std::vector<XmlNode>& responses, std::vector<bool>& taken) {
  t.TakeCommitResponses(responses, taken);
};
// Members are looked up by int32_t position, by string_view key, or tested against a key at a
// position; each form is its own entry.
template <class T>
concept HandsOutAMemberByPosition = requires(const T& t) { t.MemberAtInternal(int32_t{1}); };
template <class T>
concept HandsOutAMemberByKey = requires(const T& t) { t.MemberUnderInternal(std::string_view()); };
template <class T>
concept TellsHowAMemberIsKeyed = requires(const T& t) { t.KeyedAsInternal(int32_t{1}, std::string_view()); };
template <class T>
concept HandsOutItsBuilder = requires(const T& t) { t.Builder(); };
// Looks a member up by const CollectionMember pointer.
template <class T>
concept TellsAMembersPosition = requires(const T& t, const CollectionMember* member) { t.IndexOf(member); };

// Eleven entries, four, four and three per row.
template <class T>
constexpr std::array kCollectionInternals = {
    MakesItselfMaster<T>,    TellsWhetherMaster<T>,        TakesARecordAsItIs<T>,     WritesItsRequestsInto<T>,
    WritesARequestInto<T>,   TakesCommitResponses<T>,      HandsOutAMemberByPosition<T>, HandsOutAMemberByKey<T>,
    TellsHowAMemberIsKeyed<T>, HandsOutItsBuilder<T>,      TellsAMembersPosition<T>};

struct OpenCollectionShapes {
  void IsMaster(bool);
  bool IsMaster() const;
  void AddObject(const Ref<qcListObject>&);
  bool AddRequests(XMLBLDR&, bool);
  bool AddRequest(const Ref<qcListObject>&, XMLBLDR&, bool, int32_t);
  // Returns a size_t, though the concept only checks that the call compiles.
  size_t TakeCommitResponses(const std::vector<XmlNode>&, std::vector<bool>&);
  qcListObject* MemberAtInternal(int32_t) const;
  qcListObject* MemberUnderInternal(std::string_view) const;
  bool KeyedAsInternal(int32_t, std::string_view) const;
  XMLBLDR& Builder() const;
  int32_t IndexOf(const CollectionMember*) const;
};

TEST(RecordAccessTest, CollectionsKeepTheirMasterFlagAndTheCompanysCommitToTheLibrary) {
  // The positive control for the collection table; without it, a shape mismatch would make every
  // -1 below pass vacuously.
  static_assert(AllReached(kCollectionInternals<OpenCollectionShapes>));

  static_assert(FirstReached(kCollectionInternals<qcList>) == -1);
  static_assert(FirstReached(kCollectionInternals<MasterCollection>) == -1);
  static_assert(FirstReached(kCollectionInternals<PlaceholderList>) == -1);
  static_assert(FirstReached(kCollectionInternals<PlaceholderTransactions>) == -1);
  static_assert(FirstReached(kCollectionInternals<ListCollection>) == -1);
  static_assert(FirstReached(kCollectionInternals<Customers>) == -1);
  static_assert(FirstReached(kCollectionInternals<Vendors>) == -1);
  static_assert(FirstReached(kCollectionInternals<Employees>) == -1);
  static_assert(FirstReached(kCollectionInternals<OtherNames>) == -1);
  static_assert(FirstReached(kCollectionInternals<Entities>) == -1);
  static_assert(FirstReached(kCollectionInternals<Accounts>) == -1);
  static_assert(FirstReached(kCollectionInternals<Items>) == -1);
  static_assert(FirstReached(kCollectionInternals<Terms>) == -1);
  static_assert(FirstReached(kCollectionInternals<Classes>) == -1);
  static_assert(FirstReached(kCollectionInternals<CustomerTypes>) == -1);
  static_assert(FirstReached(kCollectionInternals<JobTypes>) == -1);
  static_assert(FirstReached(kCollectionInternals<VendorTypes>) == -1);
  static_assert(FirstReached(kCollectionInternals<CustomerMessages>) == -1);
  static_assert(FirstReached(kCollectionInternals<SalesReps>) == -1);
  static_assert(FirstReached(kCollectionInternals<ToDoList>) == -1);
  static_assert(FirstReached(kCollectionInternals<PayrollItemWages>) == -1);
  static_assert(FirstReached(kCollectionInternals<SalesTaxCodes>) == -1);
  static_assert(FirstReached(kCollectionInternals<ShipMethods>) == -1);
  static_assert(FirstReached(kCollectionInternals<PaymentMethods>) == -1);

  // The transaction collections run through the same table as the list collections, starting from
  // their common TxnCollection.
  static_assert(FirstReached(kCollectionInternals<TxnCollection>) == -1);
  static_assert(FirstReached(kCollectionInternals<Invoices>) == -1);
  static_assert(FirstReached(kCollectionInternals<SalesReceipts>) == -1);
  static_assert(FirstReached(kCollectionInternals<CreditMemos>) == -1);
  static_assert(FirstReached(kCollectionInternals<Estimates>) == -1);
  static_assert(FirstReached(kCollectionInternals<Bills>) == -1);
  static_assert(FirstReached(kCollectionInternals<VendorCredits>) == -1);
  static_assert(FirstReached(kCollectionInternals<PurchaseOrders>) == -1);
  static_assert(FirstReached(kCollectionInternals<Checks>) == -1);
  static_assert(FirstReached(kCollectionInternals<CreditCardCharges>) == -1);
  static_assert(FirstReached(kCollectionInternals<CreditCardCredits>) == -1);
  static_assert(FirstReached(kCollectionInternals<JournalEntries>) == -1);
  static_assert(FirstReached(kCollectionInternals<ReceivePayments>) == -1);
  static_assert(FirstReached(kCollectionInternals<TimeTrackings>) == -1);
}

// The final test checks the four grouped raw-access concepts, not the per-family tables.
TEST(RecordAccessTest, RecordsOfEveryFamilyKeepTheirRawAccessToTheEngine) {
  // All four concepts must hold on OpenRecord, whose using-declarations and declared members make
  // one shape of each public. That shows each concept can turn true.
  static_assert(StoresPastTheRules<OpenRecord> && SetsTheStateItself<OpenRecord> && UsesFieldIndexes<OpenRecord> &&
                HandsOutItsStore<OpenRecord>);

  // Closed is sampled across the families: field and list bases, entity and account records, and
  // item kinds.
  static_assert(Closed<FieldRecord> && Closed<ListRecord>);
  static_assert(Closed<Customer> && Closed<Account>);
  static_assert(Closed<ItemService> && Closed<itemSalesOrPurchase>);
  // The transaction positive control: republishing MarkLoaded alone makes
  // ChangesTheTransactionItself true.
  static_assert(ChangesTheTransactionItself<OpenTransaction>);
  // ClosedTransaction also requires Closed, so these lines check raw access and transaction-only
  // changes together.
  static_assert(ClosedTransaction<TxnRecord> && ClosedTransaction<Invoice> && ClosedTransaction<JournalEntry>);
  static_assert(ClosedTransaction<Estimate> && ClosedTransaction<PurchaseOrder> && ClosedTransaction<ReceivePayment>);
  // The line positive control, through the republished SetStates.
  static_assert(SetsTheLineStateItself<OpenLine>);
  static_assert(ClosedLine<LineRecord> && ClosedLine<txnItemLine> && ClosedLine<JournalEntryLine>);
  static_assert(ClosedLine<txnAppliedTo>);
  // Addresses are checked only against the four raw-access concepts here; their own table runs in
  // the addresses test.
  static_assert(Closed<Address>);
}

}  // namespace
}  // namespace brindlet

// The switches of the line lists as one table over the families: which lists refuse Add
// and Remove once they are not New, which tell the owner, which are left Clean by reading
// a line, and which give the lines they read the relay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "brindlet/core/error_codes.h"
#include "brindlet/engine/line_kind.h"
#include "brindlet/platform/automation/keyed_collection.h"
#include "brindlet/transactions/lines/journal_entry_line.h"
#include "brindlet/transactions/lines/txn_applied_to.h"
#include "brindlet/transactions/lines/txn_detail_line.h"
#include "brindlet/transactions/lines/txn_expense_line.h"
#include "brindlet/transactions/lines/txn_linked_transaction.h"
#include "brindlet/transactions/lines/txn_payment_line.h"
#include "tests/transactions/lines/lines_test_support.h"

namespace brindlet {
namespace {

// Each row describes one line list family: how to make the list, how to add a line (null where the
// list has no Add), how to read one element into it, and the switches the test expects.
struct PolicyCase {
  const char* list;
  std::function<Ref<LineList>()> make;
  std::function<void(LineList&)> add;  // null for a list without Add
  std::function<void(LineList&)> load;
  // guardAdd and guardRemove mean the member is refused once the list is not New. changeRaises
  // means Add and Remove raise qoEventAmountChange on the relay. parseSetsClean means reading
  // leaves the list Clean. parsedLineRaises means a read line made New raises an event on an
  // amount put. ownRelay means the list's relay is not the owner's.
  bool guardAdd, guardRemove, changeRaises, parseSetsClean, parsedLineRaises, ownRelay;
};

// Builds a factory, so each loop pass starts from a fresh list of the family, held through its
// LineList base.
template <class T>
std::function<Ref<LineList>()> Make() {
  return [] { return Ref<LineList>(std::make_shared<T>()); };
}
// The element text is captured by value, so the loader can be called many times and each call
// parses a fresh element.
std::function<void(LineList&)> Load(const std::string& element) {
  return [element](LineList& l) { RecordTestAccess::AddFromDom(l, testing::Element(element)); };
}

// The switches follow the struct order: guardAdd, guardRemove, changeRaises, parseSetsClean,
// parsedLineRaises, ownRelay. For example, the linked transactions have no Add, refuse Remove when
// not New and carry their own relay.
const PolicyCase kCases[] = {
    {"txnExpenseLines", Make<txnExpenseLines>(),
     [](LineList& l) { static_cast<txnExpenseLines&>(l).Add({.Amount = Currency::FromRaw(50000)}); },
     Load("<ExpenseLineRet><TxnLineID>1-1</TxnLineID><Amount>10.00</Amount><Memo>fuel</Memo></ExpenseLineRet>"),
     true, true, true, true, true, false},
    {"txnAppliedTos", Make<txnAppliedTos>(),
     [](LineList& l) { static_cast<txnAppliedTos&>(l).Add({.TxnID = "5-1", .PaymentAmount = Currency::FromRaw(50000)}); },
     Load("<AppliedToTxnRet><TxnID>5-1</TxnID><TxnType>Invoice</TxnType><Amount>10.00</Amount></AppliedToTxnRet>"),
     true, true, true, true, true, false},
    {"txnDetailLines", Make<txnDetailLines>(), [](LineList& l) { static_cast<txnDetailLines&>(l).AddCredit("9-1"); },
     Load("<SetCredit><CreditTxnID>9-2</CreditTxnID><AppliedAmount>5.00</AppliedAmount></SetCredit>"),
     false, false, false, false, false, false},
    {"txnLinkedTransactions", Make<txnLinkedTransactions>(), nullptr,
     Load("<LinkedTxn><TxnID>7-1</TxnID><TxnType>ReceivePayment</TxnType><TxnDate>2026-03-02</TxnDate>"
          "<RefNumber>88</RefNumber><Amount>-10.00</Amount></LinkedTxn>"),
     false, true, true, true, true, true},
    {"txnPaymentLines", Make<txnPaymentLines>(), nullptr,
     Load("<PaymentLineRet><TxnID>3-1</TxnID><TxnType>Invoice</TxnType><TotalAmount>20.00</TotalAmount>"
          "<AppliedAmount>5.00</AppliedAmount></PaymentLineRet>"),
     false, false, false, true, false, false},
    {"JournalEntryLines", Make<JournalEntryLines>(),
     [](LineList& l) { static_cast<JournalEntryLines&>(l).Add({.Amount = Currency::FromRaw(10000)}); },
     [](LineList& l) {
       // Journal lines need the debit-or-credit flag, which the generic loader does not pass, so
       // this row reads through the journal overload.
       RecordTestAccess::AddFromDom(static_cast<JournalEntryLines&>(l), true,
                                    testing::Element("<JournalDebitLine><Amount>1.00</Amount></JournalDebitLine>"));
     },
     true, false, false, false, false, false},
};

TEST(LineListPolicyTest, EachListGuardsRaisesAndLoadsByItsRow) {
  for (const PolicyCase& c : kCases) {
    SCOPED_TRACE(c.list);
    testing::OwnerStandIn owner;
    Ref<LineList> list = c.make();
    owner.Own(*list, qoObjectTypeBill);
    EXPECT_EQ(RecordTestAccess::EventSink(*list) != owner.relay, c.ownRelay);
    int events = 0;
    Connection watch;
    // Only amount change events are counted, and the bool adds as 0 or 1. A list without a sink
    // gets no watch and counts nothing.
    if (Ref<qcEventSink> relay = RecordTestAccess::EventSink(*list))
      watch = relay->qoEvent.Connect([&](qoEnumEventTypes& id, std::string&) { events += id == qoEventAmountChange; });
    const int perChange = c.changeRaises ? 1 : 0;

    if (c.add) {
      c.add(*list);
      EXPECT_EQ(list->Count(), 1);
      EXPECT_EQ(events, perChange) << "one Add, one event";
    }
    int count = list->Count();
    c.load(*list);
    c.load(*list);  // reading only appends
    EXPECT_EQ(list->Count(), count + 2);
    // The list is Clean after reading only where parseSetsClean holds, while every read line is
    // Clean and takes its parent type from the owner.
    EXPECT_EQ(list->ObjectState(), c.parseSetsClean ? qoObjectStateClean : qoObjectStateNew);
    Ref<LineRecord> loaded = list->LineAt(Variant(list->Count()));
    EXPECT_EQ(loaded->ObjectState(), qoObjectStateClean);
    EXPECT_EQ(RecordTestAccess::ParentTxnType(*loaded), qoObjectTypeBill);

    // Not New: the guarded members refuse, the others work.
    RecordTestAccess::SetObjectStateInternal(*list, qoObjectStateClean);
    events = 0;
    // Returns false when the call raised nothing (Number 0). Otherwise it checks that the error is
    // the not-modifiable refusal from this list naming the member, and returns true.
    auto refused = [&](const std::string& member, const std::function<void()>& f) {
      AutomationError e = testing::RaisedBy(f);
      if (e.Number() == 0) return false;
      EXPECT_EQ(e.Number(), kErrFieldNotModifiable);
      EXPECT_EQ(e.Source(), c.list);
      EXPECT_EQ(e.Description(), testing::FiledRefusal("member \"" + member + "\""));
      return true;
    };
    count = list->Count();
    if (c.add) {
      EXPECT_EQ(refused("Add", [&] { c.add(*list); }), c.guardAdd);
      EXPECT_EQ(list->Count(), count + (c.guardAdd ? 0 : 1));
    }
    count = list->Count();
    EXPECT_EQ(refused("Remove", [&] { list->Remove(Variant(1)); }), c.guardRemove);
    EXPECT_EQ(list->Count(), count - (c.guardRemove ? 0 : 1));
    // The events here come from any Add that was not refused plus the Remove. With changeRaises
    // true and neither member guarded, that is 2; a refused Remove means 0.
    EXPECT_EQ(events, c.guardRemove ? 0 : perChange * (1 + (c.add && !c.guardAdd ? 1 : 0)));

    // Loaded from a saved file: the list and its lines are New again and take changes.
    RecordTestAccess::SetStates(*list, qoObjectStateNew);
    EXPECT_EQ(loaded->ObjectState(), qoObjectStateNew);
    events = 0;
    count = list->Count();
    list->Remove(Variant(count));
    EXPECT_EQ(events, perChange);
    // Only kinds with an amount field are put to. The field's name comes from the kind's field
    // table, so each family is reached through Invoke by that name.
    if (loaded->Kind().amountField != kNoAmountField) {
      events = 0;
      const std::string amount(loaded->Kind().fields[loaded->Kind().amountField].name);
      Invoke(dynamic_cast<AutomationObject&>(*loaded), amount, InvokeKind::Put, {Variant(Currency::FromRaw(123400))});
      EXPECT_EQ(events, c.parsedLineRaises ? 1 : 0) << "a line read from a saved file reaches its owner";
    }
    // Remove of a position that is not there raises the collection's error and nothing else.
    events = 0;
    // Position 99 lies past the end, so Remove raises out of range and no event is counted.
    EXPECT_EQ(testing::RaisedBy([&] { list->Remove(Variant(99)); }).Number(), rtSubscriptOutOfRange);
    EXPECT_EQ(events, 0);
    if (c.ownRelay) {
      EXPECT_TRUE(owner.events.empty()) << "no owner handles a relay of the list's own";
    }
  }
}

// Lines are reached only by 1-based position: text is not a key and 0 is out of range. Clear
// empties the list without changing its state.
TEST(LineListPolicyTest, LinesHaveNoKeysAndClearKeepsTheState) {
  for (const PolicyCase& c : kCases) {
    SCOPED_TRACE(c.list);
    Ref<LineList> list = c.make();
    c.load(*list);
    EXPECT_TRUE(list->ItemExists(Variant(1)));
    EXPECT_FALSE(list->ItemExists(Variant("1")));
    EXPECT_FALSE(list->ItemExists(Variant(2)));
    EXPECT_EQ(testing::RaisedBy([&] { list->LineAt(Variant("1")); }).Number(), rtInvalidCall);
    EXPECT_EQ(testing::RaisedBy([&] { list->LineAt(Variant(0)); }).Number(), rtSubscriptOutOfRange);
    // A text index fails as a keyed collection fails for a key it does not hold, naming it.
    const std::string missingKey = testing::RaisedBy([] { KeyedCollection<int>().Item(Variant("1")); }).Description();
    EXPECT_EQ(testing::RaisedBy([&] { list->LineAt(Variant("1")); }).Description(), missingKey);
    // Remove with a text index is tried only where the state guard would not refuse it first.
    if (list->ObjectState() == qoObjectStateNew || !c.guardRemove) {
      EXPECT_EQ(testing::RaisedBy([&] { list->Remove(Variant("1")); }).Description(), missingKey);
    }
    EXPECT_EQ(list->Count(), 1);
    qoEnumObjectState before = list->ObjectState();
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->ObjectState(), before);
  }
}

// An unknown child element raises kErrObject naming the field, and the list stays empty and New.
TEST(LineListPolicyTest, ALineWithAnElementItDoesNotReadIsNotAdded) {
  for (const PolicyCase& c : kCases) {
    SCOPED_TRACE(c.list);
    Ref<LineList> list = c.make();
    std::string word = c.list;
    // Dropping the trailing s of the list name gives the line class named in the error source,
    // e.g. txnExpenseLines becomes txnExpenseLine.
    word.pop_back();  // the line's class word
    AutomationError e =
        testing::RaisedBy([&] { RecordTestAccess::AddFromDom(*list, testing::Element("<X><Bogus>1</Bogus></X>")); });
    EXPECT_EQ(e.Number(), kErrObject);
    EXPECT_EQ(e.Source(), "Brindlet: " + word);
    EXPECT_EQ(e.Description(), "Unknown field: Bogus");
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->ObjectState(), qoObjectStateNew);
  }
}

}  // namespace
}  // namespace brindlet

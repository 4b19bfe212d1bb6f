// A put that raises leaves its record as it was, whichever kind the record is of. Every put a
// caller has of a record of every kind (list records, items, an item's block and a group's lines,
// transactions and each family of their lines, a group's line among them) is given values it
// refuses, or that carry what follows from it beyond a range: a text no saved file can carry, a
// name the company lacks, a figure at the end of the range, a date past the last one (or the last
// one, which terms carry beyond it), a code no table holds, a flag that is no flag, and a
// transaction's reference on its last transaction date, where what the reference brings (terms, a
// customer's or vendor's terms) dates it beyond that. Then it is given the values it takes (for a
// reference, the first and the last record of its list), with each request the put sends failing
// in turn, as a package that stops answering fails it: what follows from the value (terms,
// addresses, tax codes and items a reference brings) is looked up once the value is held.
//
// Where the put raises, the record's state, what its class publishes and the image a saved file
// keeps of it (of its owner, for a block or a line: the owner's image holds it, and the totals it
// feeds) read as they did before; a difference is named by the kind, the put and the element.
// What a class keeps beside its store (FieldRecord::KeepOwn) shows there only once something works
// it out again. So on a transaction the caller added, and on a line of one, each put that raised
// is followed by the steps that work it out again that the transaction has (a transaction date
// put, which the dates that follow it follow; an item, expense or journal line added, which the
// totals and a sale's tax follow), taken on the record and on its twin, a record made alike that
// took every put the record took and was never given those it refused. The two must then read
// alike, a difference named by the kind, the put and the element; the steps are taken back on
// both (what they worked out stays worked out) and the walk goes on. What a class keeps that no
// step works from is not seen here. A record the package holds takes no step: its totals are the
// package's, and it takes no line.
//
// A record the package holds and one the caller added are walked alike: on the one, a put of a
// new-only field raises as well, and a refused put leaves it as it was, Clean until a put it takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brindlet/core/list_ref_routines.h"
#include "brindlet/core/list_registry.h"
#include "brindlet/core/qc_list.h"
#include "brindlet/core/qc_list_object.h"
#include "brindlet/engine/field_record.h"
#include "brindlet/platform/automation/type_info.h"
#include "brindlet/platform/xml/xml_document.h"
#include "brindlet/platform/xml/xml_node.h"
#include "simulator/package.h"
#include "tests/engine/field_places.h"
#include "tests/support/wire_check.h"
#include "tests/transactions/sales/sales_test_support.h"

namespace brindlet {
namespace {

using testing::C;
using testing::KindRow;
using testing::RaisedBy;

const char* kCarver = "Carver, Jonah";
const char* kKitchen = "Carver, Jonah:Kitchen Remodel";
const char* kKitchenInvoice = "80000201-1032185700";  // Kitchen Remodel's open invoice
const char* kAllied = "Allied Lumber Supply";
const char* kLumber = "Lumber:2x4 Stud";
const char* kRental = "Job Expenses:Equipment Rental";
const char* kKit = "Deck Framing Kit";  // a group item

// Where the records of a kind are found: a member of a master collection, or what one holds
// (the block or the list of lines named by each property of `via`, in turn), and how a new one
// is made.
struct WalkRow {
  std::string_view kind;        // its row of Kinds()
  std::string_view master;      // the company's collection of the record, or of its owner
  std::string_view via = {};    // properties from the member to the record, separated by '.'
  // A new member of the master holding a new record of the kind; null: the first Add of the
  // kind's row, given nothing, makes the record. The kinds only the package makes have none.
  std::function<Ref<AutomationObject>(Company&)> add = nullptr;
  bool added = true;
  bool held = true;  // the sample company holds one
  // A flag of the master to set before its records are read (the links a sale reports).
  std::string_view include = {};
};

template <class T>
T& As(const Ref<AutomationObject>& o) {
  return dynamic_cast<T&>(*o);
}

Ref<AutomationObject> WithLumber(Ref<AutomationObject> txn) {
  Ref<AutomationObject> lines = Invoke(*txn, "ItemLines", InvokeKind::Get).ToObject();
  EXPECT_TRUE(As<txnItemLines>(lines).Add({.Item = kLumber, .Quantity = C(2)}));
  return txn;
}
Ref<AutomationObject> WithRental(Ref<AutomationObject> txn) {
  Ref<AutomationObject> lines = Invoke(*txn, "ExpenseLines", InvokeKind::Get).ToObject();
  EXPECT_TRUE(As<txnExpenseLines>(lines).Add({.Account = kRental, .Amount = C(5)}));
  return txn;
}

// A new transaction of the master, holding a line of each family it takes.
Ref<AutomationObject> NewTxn(Company& c, std::string_view master) {
  if (master == "Invoices") return WithLumber(c.Invoices()->Add({.Customer = kCarver}));
  if (master == "Estimates") return WithLumber(c.Estimates()->Add({.Customer = kCarver}));
  if (master == "SalesReceipts") return WithLumber(c.SalesReceipts()->Add({.Customer = kCarver}));
  if (master == "CreditMemos") return WithLumber(c.CreditMemos()->Add({.Customer = kCarver}));
  if (master == "PurchaseOrders") return WithLumber(c.PurchaseOrders()->Add({.Vendor = kAllied}));
  if (master == "Bills") return WithRental(WithLumber(c.Bills()->Add({.Vendor = kAllied})));
  if (master == "VendorCredits") return WithRental(WithLumber(c.VendorCredits()->Add({.Vendor = kAllied})));
  if (master == "Checks")
    return WithRental(WithLumber(c.Checks()->Add({.Account = "Checking", .PayeeEntity = kAllied})));
  if (master == "CreditCardCharges")
    return WithRental(WithLumber(c.CreditCardCharges()->Add({.Account = "Company Visa", .PayeeEntity = kAllied})));
  if (master == "CreditCardCredits")
    return WithRental(WithLumber(c.CreditCardCredits()->Add({.Account = "Company Visa", .PayeeEntity = kAllied})));
  if (master == "TimeTrackings") return c.TimeTrackings()->Add({.DurationHours = 1, .Entity = "Marcy Tran"});
  if (master == "JournalEntries") {
    Ref<JournalEntry> entry = c.JournalEntries()->Add();
    for (bool debit : {true, false})
      entry->Lines()->Add({.Account = debit ? "Interest Expense" : "Checking", .Amount = C(10), .IsDebit = debit});
    return entry;
  }
  if (master == "ReceivePayments") {
    Ref<ReceivePayment> p =
        c.ReceivePayments()->Add({.Customer = kKitchen, .DepositToAccount = "Undeposited Funds", .Total = C(10)});
    Ref<txnAppliedTo> applied = p->AppliedToTxns()->Add({.TxnID = kKitchenInvoice, .PaymentAmount = C(5)});
    EXPECT_TRUE(applied);
    if (applied) applied->Credits()->AddCredit();
    return p;
  }
  ADD_FAILURE() << "no new transaction of " << master;
  return nullptr;
}

std::function<Ref<AutomationObject>(Company&)> Txn(std::string_view master) {
  return [master](Company& c) { return NewTxn(c, master); };
}

// A new item made by that Add of the items.
std::function<Ref<AutomationObject>(Company&)> Item(std::string add) {
  return [add](Company& c) { return Invoke(*c.Items(), add, InvokeKind::Method).ToObject(); };
}

// Every kind of Kinds(), each line family under each kind of transaction that holds it.
std::vector<WalkRow> Rows() {
  std::vector<WalkRow> rows;
  for (std::string_view kind : {"Customer", "Vendor", "Employee", "OtherName", "StandardTerm", "DateDrivenTerm",
                                "SalesTaxCode", "ShipMethod", "PaymentMethod", "Class", "CustomerType", "JobType",
                                "VendorType", "CustomerMessage", "SalesRep", "ToDo"}) {
    const KindRow* row = testing::KindRowNamed(kind);
    if (!row) continue;
    const std::string_view add = testing::Words(row->adds).front();
    rows.push_back({kind, add.substr(0, add.find('.'))});
  }
  // An account is made with its type: the image of one without any cannot be written.
  rows.push_back({"Account", "Accounts", {}, [](Company& c) -> Ref<AutomationObject> {
                    return c.Accounts()->Add({.AccountType = qbExpense, .Name = "Walked Expenses"});
                  }});
  rows.push_back({.kind = "PayrollItemWage", .master = "PayrollItemWages", .added = false});
  for (std::string_view kind : {"ItemService", "ItemNonInventory", "ItemOtherCharge", "ItemInventory", "ItemSubtotal",
                                "ItemGroup", "ItemDiscount", "ItemPayment", "ItemSalesTax", "ItemSalesTaxGroup"})
    rows.push_back({kind, "Items"});
  rows.push_back({"itemSalesOrPurchase", "Items", "SalesOrPurchase", Item("AddServiceWithSalesOrPurchase")});
  rows.push_back({"itemSalesAndPurchase", "Items", "SalesAndPurchase", Item("AddServiceWithSalesAndPurchase")});
  rows.push_back({"itemGroupLine", "Items", "GroupLines", [](Company& c) -> Ref<AutomationObject> {
                    Ref<ItemGroup> group = c.Items()->AddGroup();
                    EXPECT_TRUE(group->GroupLines()->Add(C(2), kLumber));
                    return group;
                  }});
  // The line families each kind of transaction takes, and whether the sample company holds one
  // of its records with such lines (its checks and card records hold expense lines alone, its
  // vendor credit item lines alone).
  enum Lines { kNone, kNew, kHeld };
  const struct {
    std::string_view kind, master;
    Lines items, expenses;
  } txns[] = {
      {"Invoice", "Invoices", kHeld, kNone},
      {"Estimate", "Estimates", kHeld, kNone},
      {"SalesReceipt", "SalesReceipts", kHeld, kNone},
      {"CreditMemo", "CreditMemos", kHeld, kNone},
      {"ReceivePayment", "ReceivePayments", kNone, kNone},
      {"Bill", "Bills", kHeld, kHeld},
      {"VendorCredit", "VendorCredits", kHeld, kNew},
      {"PurchaseOrder", "PurchaseOrders", kHeld, kNone},
      {"Check", "Checks", kNew, kHeld},
      {"CreditCardCharge", "CreditCardCharges", kNew, kHeld},
      {"CreditCardCredit", "CreditCardCredits", kNew, kHeld},
      {"JournalEntry", "JournalEntries", kNone, kNone},
      {"TimeTracking", "TimeTrackings", kNone, kNone},
  };
  for (const auto& t : txns) {
    rows.push_back({t.kind, t.master, {}, Txn(t.master)});
    if (t.items != kNone)
      rows.push_back({.kind = "txnItemLine", .master = t.master, .via = "ItemLines", .add = Txn(t.master),
                      .held = t.items == kHeld});
    if (t.expenses != kNone)
      rows.push_back({.kind = "txnExpenseLine", .master = t.master, .via = "ExpenseLines", .add = Txn(t.master),
                      .held = t.expenses == kHeld});
  }
  // A group's line, whose group (its members, and that it is one) its class keeps beside its store.
  rows.push_back({.kind = "txnItemLine", .master = "Invoices", .via = "ItemLines", .add = [](Company& c) {
                    Ref<Invoice> invoice = c.Invoices()->Add({.Customer = kCarver});
                    EXPECT_TRUE(invoice->ItemLines()->Add({.Item = kKit}));
                    return Ref<AutomationObject>(invoice);
                  },
                  .held = false});
  rows.push_back({"JournalEntryLine", "JournalEntries", "Lines", Txn("JournalEntries")});
  rows.push_back({"txnAppliedTo", "ReceivePayments", "AppliedToTxns", Txn("ReceivePayments")});
  // None of the sample company's applications takes a credit.
  rows.push_back({.kind = "txnDetailLine", .master = "ReceivePayments", .via = "AppliedToTxns.Credits",
                  .add = Txn("ReceivePayments"), .held = false});
  // Lines only the package makes.
  rows.push_back({.kind = "txnPaymentLine", .master = "Bills", .via = "PaymentLines", .added = false});
  rows.push_back({.kind = "txnLinkedTransaction", .master = "Invoices", .via = "LinkedTxns", .added = false,
                  .include = "IncludeLinkedTxns"});
  return rows;
}

std::string ClassName(const AutomationObject& o) { return o.GetClassInfo().name; }

bool IsList(const AutomationObject& o) { return o.GetClassInfo().Find("Count", InvokeKind::Get) != nullptr; }

int32_t CountOf(AutomationObject& list) { return Invoke(list, "Count", InvokeKind::Get).ToInt32(); }

// The member at a 1-based position of a collection or a list, by its Item (a method of some, a
// property of others).
Ref<AutomationObject> ItemAt(AutomationObject& list, int32_t position) {
  const InvokeKind kind = list.GetClassInfo().Find("Item", InvokeKind::Method) ? InvokeKind::Method : InvokeKind::Get;
  return Invoke(list, "Item", kind, {Variant(position)}).ToObject();
}

// The first record of the class that `via` reaches from `from`, or null.
Ref<AutomationObject> Reach(const Ref<AutomationObject>& from, std::string_view via, const std::string& className) {
  if (!from) return nullptr;
  if (via.empty()) return ClassName(*from) == className ? from : nullptr;
  const size_t dot = via.find('.');
  const std::string property(via.substr(0, dot));
  const std::string_view rest = dot == std::string_view::npos ? std::string_view() : via.substr(dot + 1);
  if (!from->GetClassInfo().Find(property, InvokeKind::Get)) return nullptr;
  const Variant got = Invoke(*from, property, InvokeKind::Get);
  if (!got.IsObject() || !got.ToObject()) return nullptr;
  Ref<AutomationObject> held = got.ToObject();
  if (!IsList(*held)) return Reach(held, rest, className);
  for (int32_t i = 1; i <= CountOf(*held); ++i)
    if (Ref<AutomationObject> found = Reach(ItemAt(*held, i), rest, className)) return found;
  return nullptr;
}

// A record under walk: the record put, and the member of the master whose image shows it.
struct Walked {
  Ref<AutomationObject> record;
  Ref<AutomationObject> member;
};

Walked Held(Company& company, const WalkRow& walk, const std::string& className) {
  Ref<AutomationObject> master = company.Collection(walk.master);
  if (!walk.include.empty()) Invoke(*master, std::string(walk.include), InvokeKind::Put, {Variant(true)});
  Invoke(*master, "GetAll", InvokeKind::Method);
  for (int32_t i = 1; i <= CountOf(*master); ++i) {
    Ref<AutomationObject> member = ItemAt(*master, i);
    if (Ref<AutomationObject> record = Reach(member, walk.via, className)) return {record, member};
  }
  return {};
}

Walked Added(Company& company, const WalkRow& walk, const KindRow& row) {
  Ref<AutomationObject> member;
  if (walk.add) {
    member = walk.add(company);
  } else {
    const std::string_view add = testing::Words(row.adds).front();
    member = Invoke(*company.Collection(walk.master), std::string(add.substr(add.find('.') + 1)), InvokeKind::Method)
                 .ToObject();
  }
  return {Reach(member, walk.via, std::string(row.className)), member};
}

// A value a put refuses, or that carries what follows from it beyond a range.
struct Refusal {
  const char* what;
  Variant value;
};

// The refusals of a put by the type of the field put; a put of no field of the kind (one its
// class gives meaning to) is given them all.
std::vector<Refusal> Refusable(const RecordKind& kind, const std::string& name) {
  const Refusal bell{"a text holding a bell", Variant(std::string("bell \x07"))};
  const Refusal nobody{"a name the company lacks", Variant(std::string("Nobody Of The Walk"))};
  const Refusal top{"the largest amount", Variant(Currency::FromRaw(INT64_MAX - 10))};
  const Refusal bottom{"the smallest amount", Variant(Currency::FromRaw(INT64_MIN + 10))};
  const Refusal past{"a date before the first", Variant(Date(-1e7))};
  const Refusal last{"the last date", Variant(Date::FromYmd(9999, 12, 31))};
  const Refusal noFlag{"a text that is no flag", Variant(std::string("neither"))};
  const Refusal wide{"a number beyond 16 bits", Variant(int32_t{70000})};
  const Refusal huge{"a number beyond 32 bits", Variant(1e15)};
  const Refusal noCode{"a code no table holds", Variant(int32_t{9999})};
  for (const FieldDef& def : kind.fields) {
    if (def.name != name) continue;
    switch (def.type) {
      case FieldType::Text: return {bell};
      case FieldType::Ref: return {nobody, bell};
      case FieldType::Currency: return {top, bottom};
      case FieldType::Double: return {{"the largest real", Variant(1e300)}, {"the smallest real", Variant(-1e300)}};
      case FieldType::Date: return {past, last};
      case FieldType::Boolean: return {noFlag};
      case FieldType::Int16: return {wide};
      case FieldType::Int32: return {huge};
      case FieldType::Enum: return {noCode};
      default: return {};
    }
  }
  return {bell, nobody, top, bottom, past, last, noFlag, wide, huge, noCode};
}

// The elements of an image that hold a text, one a line, each by its path from the image
// ("InvoiceLineRet[2]/Amount 12.00").
void Flatten(const XmlNode& node, const std::string& path, std::vector<std::string>& out) {
  std::map<std::string, int> seen;
  bool elements = false;
  for (const XmlNode& child : node.ChildNodes()) {
    if (child.NodeType() != XmlNodeType::Element) continue;
    elements = true;
    const std::string name(child.NodeName());
    const int n = ++seen[name];
    Flatten(child, path + (path.empty() ? "" : "/") + name + (n > 1 ? "[" + std::to_string(n) + "]" : ""), out);
  }
  if (!elements) out.push_back(path + " " + node.Text());
}

// The record's state, its member's image and the values its class publishes, one a line.
std::vector<std::string> Shown(const Walked& w) {
  std::vector<std::string> out = {"ObjectState " + std::to_string(AsFieldRecord(*w.record)->ObjectState())};
  if (w.member != w.record)
    out.push_back("owner's ObjectState " + std::to_string(AsFieldRecord(*w.member)->ObjectState()));
  XMLBLDR b;
  b.Clear();
  AsFieldRecord(*w.member)->XMLQueryRs(b);
  b.JoinText();
  XmlDocument doc;
  EXPECT_TRUE(doc.LoadXml("<Image>" + b.GetXML() + "</Image>"));
  Flatten(doc.DocumentElement(), "", out);
  // What the record's class publishes beyond its image (a sale's taxability, say).
  for (const MemberInfo& m : w.record->GetClassInfo().members) {
    if (m.kind != InvokeKind::Get || !m.params.empty()) continue;
    Variant got;
    if (RaisedBy([&] { got = Invoke(*w.record, m.name, InvokeKind::Get); }).Number() != 0 || got.IsObject()) continue;
    std::string text;
    if (RaisedBy([&] { text = got.ToString(); }).Number() == 0) out.push_back(m.name + "() " + text);
  }
  return out;
}

// What one reads that the other does not, each line of it, each said by the word of the one that
// reads it.
std::string Changes(const std::vector<std::string>& before, const std::vector<std::string>& after,
                    std::string_view beforeWord = "was", std::string_view afterWord = "now") {
  std::string out;
  for (const std::string& line : before)
    if (std::find(after.begin(), after.end(), line) == after.end())
      out += "\n  " + std::string(beforeWord) + " " + line;
  for (const std::string& line : after)
    if (std::find(before.begin(), before.end(), line) == before.end())
      out += "\n  " + std::string(afterWord) + " " + line;
  return out;
}

std::string Outcome(const AutomationError& e) {
  return e.Number() == 0 ? "taken" : "raised " + std::to_string(e.Number()) + " (" + e.Description() + ")";
}

// ---- The steps that work out again what a class keeps beside its store ----

// A step on a new transaction; answers the step that takes it back.
using Step = std::function<std::function<void()>(const Ref<AutomationObject>& txn)>;

struct Recompute {
  std::string_view what;
  std::string_view property;  // the transaction's property the step puts, or the lines it adds to
  Step take;
};

// A line of the list that `property` gives, as the walk's transactions are made with; taken back
// by its removal.
template <class Lines, class Args>
Recompute LineAdded(std::string_view what, std::string_view property, Args args) {
  return {what, property, [property, args](const Ref<AutomationObject>& txn) -> std::function<void()> {
            const Ref<AutomationObject> got = Invoke(*txn, std::string(property), InvokeKind::Get).ToObject();
            auto* lines = dynamic_cast<Lines*>(got.get());
            if (!lines) return nullptr;
            const int32_t had = lines->Count();
            lines->Add(args);
            return [got, had] {
              auto& list = dynamic_cast<LineList&>(*got);
              if (list.Count() > had) list.Remove(Variant(list.Count()));
            };
          }};
}

const std::vector<Recompute>& Recomputes() {
  static const std::vector<Recompute> steps = {
      // Which dates follow the transaction date: the due date while it follows the terms, the
      // discount's last day, the same-day date.
      {"a transaction date put", "TxnDate",
       [](const Ref<AutomationObject>& txn) -> std::function<void()> {
         const Variant had = Invoke(*txn, "TxnDate", InvokeKind::Get);
         Invoke(*txn, "TxnDate", InvokeKind::Put, {Variant(Date::FromYmd(2024, 5, 20))});
         return [txn, had] { Invoke(*txn, "TxnDate", InvokeKind::Put, {had}); };
       }},
      // The totals, by the list's totalling walk from where it last got to, and a sale's tax by its
      // taxability and tax item; the new line's tax code by the sale's.
      LineAdded<txnItemLines>("an item line added", "ItemLines",
                              txnItemLinesAddArgs{.Item = kLumber, .Quantity = C(2)}),
      // The totals from the lists' kept totals.
      LineAdded<txnExpenseLines>("an expense line added", "ExpenseLines",
                                 txnExpenseLinesAddArgs{.Account = kRental, .Amount = C(5)}),
      LineAdded<JournalEntryLines>(
          "a journal line added", "Lines",
          JournalEntryLinesAddArgs{.Account = "Interest Expense", .Amount = C(10), .IsDebit = true}),
  };
  return steps;
}

bool TakesStep(const AutomationObject& txn, const Recompute& step) {
  return txn.GetClassInfo().Find(std::string(step.property), InvokeKind::Get) != nullptr;
}

// The steps taken on the transaction that shows the record: what each did, then what the record
// shows; and the steps that take them back, the last first.
struct Recomputed {
  std::vector<std::string> shown;
  std::vector<std::function<void()>> back;
};

Recomputed TakeSteps(const Walked& w) {
  Recomputed done;
  for (const auto& step : Recomputes()) {
    if (!TakesStep(*w.member, step)) continue;
    std::function<void()> back;
    done.shown.push_back(std::string(step.what) + " " + Outcome(RaisedBy([&] { back = step.take(w.member); })));
    if (back) done.back.insert(done.back.begin(), back);
  }
  std::vector<std::string> shown;
  const AutomationError unshown = RaisedBy([&] { shown = Shown(w); });
  if (unshown.Number() != 0) shown = {"no image: " + unshown.Description()};
  // A reference shows its record's identifier once something looked the record up, as the walk's
  // puts did on the record and not on its twin.
  std::erase_if(shown, [](const std::string& line) { return line.find("Ref/ListID ") != std::string::npos; });
  done.shown.insert(done.shown.end(), shown.begin(), shown.end());
  return done;
}

// What taking the steps back raised, one a step.
std::vector<std::string> TakeBack(const Recomputed& done) {
  std::vector<std::string> raised;
  for (const std::function<void()>& back : done.back) raised.push_back(Outcome(RaisedBy(back)));
  return raised;
}

// The names of the first and the last record of each list a walked field refers to, read before
// any walk. Two records of a list bring different things (a taxable sales tax code and one that is
// not, terms of different days), and a put that raises must take back what the one it brought
// changed.
using Names = std::map<int16_t, std::vector<std::string>>;

Names NamesOfReferredLists(const std::vector<const RecordKind*>& kinds) {
  Names names;
  for (const RecordKind* kind : kinds)
    for (const FieldDef& def : kind->fields) {
      if (def.type != FieldType::Ref || names.count(def.aux)) continue;
      Ref<qcList> list = LookUpList(ListKeyOf(static_cast<qoEnumListType>(def.aux)));
      list->GetAll();
      std::vector<std::string>& named = names[def.aux];
      for (int32_t position : {int32_t{1}, list->Count()}) {
        Ref<qcListObject> record = position > 0 ? list->ItemObject(Variant(position)) : nullptr;
        if (record && std::find(named.begin(), named.end(), record->FullName()) == named.end())
          named.push_back(record->FullName());
      }
      list->Clear();
    }
  return names;
}

// The values a put of the field takes, a name for each record `names` holds of the list it refers
// to; none for a put of no field of the kind.
std::vector<Variant> Taken(const RecordKind& kind, const std::string& name, const Names& names) {
  for (const FieldDef& def : kind.fields) {
    if (def.name != name) continue;
    switch (def.type) {
      case FieldType::Text: return {Variant(std::string("Walked"))};
      case FieldType::Ref: {
        std::vector<Variant> taken;
        if (const auto found = names.find(def.aux); found != names.end())
          for (const std::string& named : found->second) taken.emplace_back(named);
        return taken;
      }
      case FieldType::Currency: return {Variant(C(12.5))};
      case FieldType::Double: return {Variant(1.5)};
      case FieldType::Date: return {Variant(Date::FromYmd(2024, 3, 6))};
      case FieldType::Boolean: return {Variant(true)};
      case FieldType::Int16: return {Variant(int16_t{5})};
      case FieldType::Int32:
      case FieldType::Enum: return {Variant(int32_t{1})};
      default: return {};
    }
  }
  return {};
}

bool IsRef(const RecordKind& kind, const std::string& name) {
  for (const FieldDef& def : kind.fields)
    if (def.name == name) return def.type == FieldType::Ref;
  return false;
}

// While it lives, the request that many requests on fails as a request processor that lost the
// package fails it; the wire check sees every request as before.
class FailingRequest {
 public:
  explicit FailingRequest(int nth) : left_(std::make_shared<int>(nth)) {
    simulator::Package::Instance().SetRequestListener([left = left_](const std::string& request) {
      test_support::WireCheck::Instance().Receive(request);
      if (--*left == 0)
        throw AutomationError(simulator::kErrNotConnected, simulator::kProcessorSource, "The walk's lost request");
    });
  }
  ~FailingRequest() {
    simulator::Package::Instance().SetRequestListener(
        [](const std::string& request) { test_support::WireCheck::Instance().Receive(request); });
  }
  FailingRequest(const FailingRequest&) = delete;
  FailingRequest& operator=(const FailingRequest&) = delete;

  bool Failed() const { return *left_ <= 0; }

 private:
  std::shared_ptr<int> left_;
};

// Empties the masters of the lists the walked fields refer to, but `kept`.
void ForgetLists(const Names& names, const AutomationObject& kept) {
  for (const auto& [list, name] : names) {
    Ref<qcList> master = LookUpList(ListKeyOf(static_cast<qoEnumListType>(list)));
    if (master.get() != &kept) master->Clear();
  }
}

// The puts of one record, each compared with what the record read before it where it raised.
class Walker {
 public:
  // `twin`, when given, is a record made as `w` was: it takes every put `w` takes, and after each
  // put `w` refuses the two are compared once the steps that work things out again are taken.
  Walker(const Walked& w, const Walked* twin, const KindRow& row, std::string_view which)
      : w_(w), twin_(twin), row_(row), which_(which) {}

  // Puts the value through the member, with the `failing`-th request it sends failing (0: none);
  // false once the record can no longer be shown. `failed` tells whether that request was sent.
  bool Put(const MemberInfo& member, const std::string& what, const Variant& value, int failing = 0,
           bool* failed = nullptr) {
    std::vector<std::string> before;
    const AutomationError unshown = RaisedBy([&] { before = Shown(w_); });
    if (unshown.Number() != 0) {
      ADD_FAILURE() << Named() << "after the put of " << last_ << ", no image: " << unshown.Description();
      return false;
    }
    const AutomationError e = RaisedBy([&] {
      if (failing == 0) return Invoke(*w_.record, member.name, member.kind, {value});
      FailingRequest request(failing);
      struct Told {
        const FailingRequest& request;
        bool* failed;
        ~Told() {
          if (failed) *failed = request.Failed();
        }
      } told{request, failed};
      return Invoke(*w_.record, member.name, member.kind, {value});
    });
    if (e.Number() == 0) {
      last_ = member.name + " given " + what;
      Mirror(member, value);
      return true;
    }
    ++raised_;
    std::vector<std::string> after;
    const AutomationError unshownAfter = RaisedBy([&] { after = Shown(w_); });
    const std::string changes =
        unshownAfter.Number() != 0 ? "\n  no image: " + unshownAfter.Description() : Changes(before, after);
    EXPECT_EQ(changes, "") << Named() << "the put of " << member.name << " given " << what << " raised " << e.Number()
                           << " (" << e.Description() << ") and left changed:" << changes;
    if (twin_) CompareWithTwin(member.name + " given " + what);
    return true;
  }

  int Raised() const { return raised_; }
  std::string Named() const { return std::string(row_.name) + " (" + std::string(which_) + "): "; }

 private:
  // The twin takes the put the record took.
  void Mirror(const MemberInfo& member, const Variant& value) {
    if (!twin_) return;
    const AutomationError e = RaisedBy([&] { Invoke(*twin_->record, member.name, member.kind, {value}); });
    if (e.Number() == 0) return;
    ADD_FAILURE() << Named() << "its twin refused the put of " << last_ << ", which it took: " << Outcome(e);
    twin_ = nullptr;
  }

  // The steps that work things out again, on the record and on its twin, read alike; a record
  // that reads otherwise is no longer compared.
  void CompareWithTwin(const std::string& put) {
    const Recomputed mine = TakeSteps(w_), its = TakeSteps(*twin_);
    std::string changes = Changes(its.shown, mine.shown, "the twin reads", "the record reads");
    if (changes.empty()) changes = Changes(TakeBack(its), TakeBack(mine), "the twin's step back", "the record's");
    EXPECT_EQ(changes, "") << Named() << "the put of " << put << " raised; then "
                           << WhatRecomputes(*w_.member) << " leave it reading otherwise than its twin, "
                           << "which was never given that put:" << changes;
    if (!changes.empty()) twin_ = nullptr;
  }

  static std::string WhatRecomputes(const AutomationObject& txn) {
    std::string what;
    for (const auto& step : Recomputes())
      if (TakesStep(txn, step)) what += (what.empty() ? "" : " and ") + std::string(step.what);
    return what;
  }

  const Walked& w_;
  const Walked* twin_;
  const KindRow& row_;
  std::string_view which_;
  int raised_ = 0;
  std::string last_ = "nothing";  // the put that took the last value
};

const MemberInfo* PutOf(const AutomationObject& o, const std::string& name) {
  for (const MemberInfo& member : o.GetClassInfo().members)
    if (member.kind == InvokeKind::Put && member.name == name) return &member;
  return nullptr;
}

// Every put the record's class publishes is given each refusable value, a reference each value it
// takes on the last transaction date, then each value it takes with each request it sends failing
// in turn: the first, then (the put taken back) the second, until the put sends no more and
// completes. Where a put raises, the record reads as before it, and after the steps that work
// things out again as its twin does, if it has one.
void Walk(const Walked& w, const Walked* twin, const KindRow& row, std::string_view which, const Names& names,
          const std::function<void()>& forgetLists) {
  const RecordKind& kind = row.kind();
  Walker walker(w, twin, row, which);
  const MemberInfo* txnDate = PutOf(*w.record, "TxnDate");
  for (const MemberInfo& member : w.record->GetClassInfo().members) {
    if (member.kind != InvokeKind::Put && member.kind != InvokeKind::PutRef) continue;
    for (const auto& [what, value] : Refusable(kind, member.name))
      if (!walker.Put(member, what, value)) return;
    const std::vector<Variant> taken = Taken(kind, member.name, names);
    // What a reference brings that is worked out from the transaction date (terms, a customer's or
    // vendor's terms), on the last transaction date where the record takes it: the dates it gives
    // lie beyond the range.
    if (txnDate && IsRef(kind, member.name))
      for (const Variant& value : taken) {
        const Variant had = Invoke(*w.record, "TxnDate", InvokeKind::Get);
        const int raised = walker.Raised();
        if (!walker.Put(*txnDate, "the last date, before a reference put", Variant(Date::FromYmd(9999, 12, 31))))
          return;
        if (walker.Raised() > raised) break;
        if (!walker.Put(member, "a value it takes (\"" + value.ToString() + "\") on the last transaction date", value) ||
            !walker.Put(*txnDate, "the date it had", had))
          return;
      }
    for (const Variant& value : taken) {
      const std::string what = "a value it takes (\"" + value.ToString() + "\")";
      constexpr int kMostRequests = 16;
      for (int nth = 1; nth <= kMostRequests; ++nth) {
        forgetLists();  // what the put looks up is asked of the package, not found among members read
        bool failed = false;
        if (!walker.Put(member, what + ", request " + std::to_string(nth) + " of it failing", value, nth, &failed))
          return;
        if (!failed) break;
      }
    }
  }
  EXPECT_GT(walker.Raised(), 0) << walker.Named() << "no put raised";
}

class RefusedPutWalkTest : public testing::SalesTest {};

TEST_F(RefusedPutWalkTest, EveryKindsRefusedPutLeavesItsSavedImageAsItWas) {
  Connected([&](Company& company) {
    std::vector<const RecordKind*> kinds;
    for (const KindRow& row : testing::Kinds()) kinds.push_back(&row.kind());
    const Names names = NamesOfReferredLists(kinds);
    std::vector<std::string_view> walked;
    for (const WalkRow& walk : Rows()) {
      const KindRow* row = testing::KindRowNamed(walk.kind);
      if (!row) continue;
      walked.push_back(row->name);
      SCOPED_TRACE(std::string(walk.kind) + " of " + std::string(walk.master));
      const std::string className(row->className);
      const Ref<AutomationObject> master = company.Collection(walk.master);
      const auto forget = [&] { ForgetLists(names, *master); };
      Walked held, added;
      if (walk.held) {
        const AutomationError unread = RaisedBy([&] { held = Held(company, walk, className); });
        if (held.record)
          Walk(held, nullptr, *row, "held by the package", names, forget);
        else
          ADD_FAILURE() << walk.kind << ": the package holds none in " << walk.master << " " << unread.Description();
      }
      if (walk.added) {
        const AutomationError unmade = RaisedBy([&] { added = Added(company, walk, *row); });
        if (added.record) {
          // A transaction, or a line of one, that a step works things out again on has a twin.
          Walked twin;
          if (std::any_of(Recomputes().begin(), Recomputes().end(),
                          [&](const Recompute& step) { return TakesStep(*added.member, step); }))
            twin = Added(company, walk, *row);
          if (twin.member && !twin.record) ADD_FAILURE() << walk.kind << ": its twin holds none";
          Walk(added, twin.record ? &twin : nullptr, *row, "new", names, forget);
        } else {
          ADD_FAILURE() << walk.kind << ": no new one made in " << walk.master << " " << unmade.Description();
        }
      }
      // What the walk changed of the master (the puts taken) stays out of the next row's lookups.
      Invoke(*master, "Clear", InvokeKind::Method);
    }
    for (const KindRow& row : testing::Kinds())
      EXPECT_NE(std::find(walked.begin(), walked.end(), row.name), walked.end()) << row.name << " is not walked";
  });
}

}  // namespace
}  // namespace brindlet

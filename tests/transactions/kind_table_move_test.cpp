// Temporary: every transaction and line kind's tables, row by row, against the rows the kinds
// had when they were written out by hand (kind_tables_before.txt beside this file).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "brindlet/engine/line_record.h"
#include "brindlet/engine/txn_kind.h"
#include "brindlet/transactions/banking/bank_txn.h"
#include "brindlet/transactions/banking/journal_entry.h"
#include "brindlet/transactions/banking/time_tracking.h"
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

namespace brindlet {
namespace {

// Gives a field as "index:name" when the index falls inside the kind's field table and as "#index"
// otherwise, so a step, element or rule that points past the table still prints a steady row
// instead of reading out of range; for example, field 3 of a kind with two fields prints "#3".
std::string FieldOf(const RecordKind& k, uint16_t f) {
  if (f < k.fields.size()) return std::to_string(f) + ":" + std::string(k.fields[f].name);
  return "#" + std::to_string(f);
}

// Writes one row per step, headed by the list's label and the step's position, so reordering steps
// within a list changes the dump. Callbacks print only as present or absent, since their addresses
// differ from run to run.
void Steps(std::ostream& o, const RecordKind& k, const std::vector<WriteStep>& steps, const char* list) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const WriteStep& s = steps[i];
    o << "  " << list << " " << i << " " << FieldOf(k, s.field) << " " << s.tag << " " << int(s.form) << " "
      << bool(s.custom) << " " << FieldOf(k, s.choice) << " " << s.choiceTag << " " << (s.when != nullptr) << "\n";
  }
}

// Rows come out in a fixed order: the header, each field with its subrecords beneath it, the
// sorted elements, the add, modify and image steps, then the rules. The comparison is line by
// line, so this order is part of what the fixture holds.
void Record(std::ostream& o, const RecordKind& k) {
  o << "kind " << k.className << " " << k.errorWord << " " << k.objectType << " " << k.ownListType << " "
    << k.hierarchical << k.reportsAddressState << k.readLeavesState << " [" << k.modifyRefusal << "] ["
    << k.unknownFieldText << "] unique " << k.elementsUnique << "\n";
  for (size_t i = 0; i < k.fields.size(); ++i) {
    const FieldDef& f = k.fields[i];
    o << "  field " << i << " " << f.name << " " << int(f.type) << " " << int(f.set) << " " << f.aux << " "
      << int(f.flags) << " " << (f.followUp != nullptr) << " " << (f.makeList != nullptr) << "\n";
    // A subrecord's kind prints as its class name when its getter is set and "-" when not. Its
    // make, read and write callbacks print as three 0/1 digits run together.
    for (const SubRecordDef& s : f.subs)
      o << "    sub " << s.element << " " << s.addElement << " " << (s.kind ? s.kind().className : "-") << " "
        << (s.make != nullptr) << (s.read != nullptr) << (s.write != nullptr) << "\n";
  }
  // The reader finds an element by name (the first row of a name wins), so rows compare by
  // name, rows of one name in their order.
  std::vector<ElementDef> elements = k.elements;
  // The sort works on a copy, so the kind's own element table keeps its order.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const ElementDef& a, const ElementDef& b) { return a.element < b.element; });
  for (size_t i = 0; i < elements.size(); ++i) {
    const ElementDef& e = elements[i];
    o << "  element " << e.element << " " << FieldOf(k, e.field) << " " << FieldOf(k, e.flag) << " "
      << e.flagValue << "\n";
  }
  Steps(o, k, k.addBody, "add");
  Steps(o, k, k.modifyBody, "modify");
  Steps(o, k, k.image, "image");
  for (size_t i = 0; i < k.rules.size(); ++i) {
    const Rule& r = k.rules[i];
    o << "  rule " << i << " " << int(r.kind) << " " << FieldOf(k, r.field) << " " << r.limit << " " << r.number
      << " " << r.fieldText << " [" << r.message << "] " << bool(r.custom) << "\n";
  }
}

// A transaction kind prints the rows every record kind has, then one txn row and one row per line
// slot. The slot's flags are written with no separator, as in "10101".
void Txn(std::ostream& o, const TxnKind& k) {
  Record(o, k);
  o << "  txn " << k.masterName << " " << k.countSlot << " " << k.rulesOnClean << k.numberedKey << "\n";
  for (const LineSlot& s : k.slots)
    o << "  slot " << s.name << " " << (s.make != nullptr) << s.relay << s.lazy << s.newOnLoad << (s.read != nullptr)
      << (s.used != nullptr) << "\n";
}

// A line kind adds its amount field and one row per owner type with that owner's add and ret
// element names.
void Line(std::ostream& o, const LineKind& k) {
  Record(o, k);
  o << "  line " << FieldOf(k, k.amountField) << "\n";
  for (const LineElementNames& n : k.elementNames) o << "  names " << n.ownerType << " " << n.add << " " << n.ret << "\n";
}

// Kinds are dumped in a fixed order into one string. Adding, dropping or moving a call here shifts
// every later line of the comparison, so the fixture file has to change with it.
std::string Dump() {
  std::ostringstream o;
  Txn(o, Invoice::Kind());
  Txn(o, SalesReceipt::Kind());
  Txn(o, CreditMemo::Kind());
  Txn(o, Estimate::Kind());
  Txn(o, Bill::Kind());
  Txn(o, VendorCredit::Kind());
  Txn(o, PurchaseOrder::Kind());
  Txn(o, ReceivePayment::Kind());
  Txn(o, Check::Kind());
  Txn(o, CreditCardCharge::Kind());
  Txn(o, CreditCardCredit::Kind());
  Txn(o, JournalEntry::Kind());
  Txn(o, TimeTracking::Kind());
  Line(o, txnItemLine::Kind());
  Line(o, txnExpenseLine::Kind());
  Line(o, JournalEntryLine::Kind());
  Line(o, txnLinkedTransaction::Kind());
  Line(o, txnAppliedTo::Kind());
  Line(o, txnPaymentLine::Kind());
  Line(o, txnDetailLine::Kind());
  return o.str();
}

TEST(TxnKindTableMove, EveryRowAsBefore) {
  // The fixture is found from the parent of BRINDLET_FIXTURES_DIR, in its "transactions"
  // directory.
  const auto before = std::filesystem::path(BRINDLET_FIXTURES_DIR).parent_path() / "transactions" / "kind_tables_before.txt";
  const std::string now = Dump();
  // When this variable names a file, the test writes the current dump to it and returns without
  // comparing anything.
  if (const char* out = std::getenv("BRINDLET_DUMP_KIND_TABLES")) {
    std::ofstream(out, std::ios::binary) << now;
    return;
  }
  // In binary mode getline splits on '\n' alone, so a fixture saved with "\r\n" endings would keep
  // a '\r' on each line and fail.
  std::ifstream in(before, std::ios::binary);
  ASSERT_TRUE(in) << before;
  std::stringstream was;
  was << in.rdbuf();
  std::istringstream a(was.str()), b(now);
  std::string la, lb;
  // Stops when both streams end. A side that ends first reads as "<end>", so a missing or extra
  // line fails the assertion at the first point of difference, reported with its line number.
  for (int line = 1;; ++line) {
    const bool ga = bool(std::getline(a, la)), gb = bool(std::getline(b, lb));
    if (!ga && !gb) break;
    ASSERT_EQ(ga ? la : "<end>", gb ? lb : "<end>") << "line " << line;
  }
}

}  // namespace
}  // namespace brindlet

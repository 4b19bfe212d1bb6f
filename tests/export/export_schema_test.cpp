// The schema installed with the library against what the export writes: one record of every
// kind the package answers, with every element it carries filled (references, addresses,
// lines, line groups, links), exported under every table word that reaches the kind, into a
// database made from the schema on each back end; every text then reads back from it, and every
// detail table it wrote names the record's table among its writers.
#include <algorithm>
#include <map>
#include <set>

#include "brindlet/engine/txn_collection.h"
#include "brindlet/export/export_schema.h"
#include "brindlet/items/items.h"
#include "brindlet/transactions/sales/invoices.h"
#include "simulator/list_kinds.h"
#include "simulator/txn_kinds.h"
#include "tests/export/export_test_fixture.h"

namespace brindlet::testing {
namespace {

// The elements whose children no kind table of the package lists: the item blocks, a group
// item's members and the links and applications the package builds itself.
const std::map<std::string, std::vector<std::string>> kBuiltByThePackage = {
    {"SalesOrPurchase", {"Desc", "Price", "PricePercent", "AccountRef"}},
    {"SalesAndPurchase",
     {"SalesDesc", "SalesPrice", "IncomeAccountRef", "PurchaseDesc", "PurchaseCost", "ExpenseAccountRef",
      "PrefVendorRef"}},
    {"ItemGroupLine", {"ItemRef", "Quantity"}},
    {"LinkedTxn", {"TxnID", "TxnType", "TxnDate", "RefNumber", "LinkType", "Amount"}},
    {"AppliedToTxnRet",
     {"TxnID", "TxnType", "TxnDate", "RefNumber", "BalanceRemaining", "Amount", "DiscountAmount",
      "DiscountAccountRef"}},
    {"PaymentLineRet", {"TxnID", "TxnType", "TxnDate", "RefNumber", "TotalAmount", "AppliedAmount"}},
};

const std::vector<std::string> kAddressLines = {"Addr1", "Addr2", "Addr3",      "Addr4",   "Addr5",
                                                "City",  "State", "PostalCode", "Country", "Note"};

// Writes the full record of a kind as the package answers it. Every text is new ("v" and two
// letters or digits, short enough for the narrowest column), so that finding it again in the
// database shows where it went; other values take the form of the schema's column of their name.
class FullRecords {
 public:
  FullRecords() { simulator::RequestDispatcher::Standard(); }  // the package's kinds are made with it

  std::string Record(const std::string& kind) {
    const simulator::TxnKind* txn = simulator::FindTxnKind(kind);
    const simulator::ListKind* list = txn ? &txn->head : simulator::FindListKind(kind);
    if (!list) {
      ADD_FAILURE() << "the package has no kind " << kind;
      return std::string();
    }
    txn_ = txn;
    std::string out;
    Element(out, kind + "Ret", &list->recordOrder);
    return out;
  }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  const std::vector<std::string>* ChildrenOf(const std::string& element) const {
    if (txn_) {
      if (element == txn_->line.kind + "Ret") return &txn_->line.recordOrder;
      if (element == txn_->group.kind + "Ret") return &txn_->group.recordOrder;
      for (const simulator::PlainLine& plain : txn_->plainLines)
        if (element == plain.answered && !plain.shape.recordOrder.empty()) return &plain.shape.recordOrder;
    }
    auto built = kBuiltByThePackage.find(element);
    return built == kBuiltByThePackage.end() ? nullptr : &built->second;
  }

  void Element(std::string& out, const std::string& name, const std::vector<std::string>* children) {
    out += "<" + name + ">";
    if (children) {
      for (const std::string& child : *children) {
        if (child == "Notes") continue;  // never exported
        Element(out, child, ChildrenOf(child));
      }
    } else if (name.ends_with("Ref")) {
      out += "<ListID>" + Text() + "</ListID><FullName>" + Text() + "</FullName>";
    } else if (name.ends_with("Address")) {
      for (const std::string& line : kAddressLines) out += "<" + line + ">" + Text() + "</" + line + ">";
    } else {
      out += Leaf(name);
    }
    out += "</" + name + ">";
  }

  std::string Text() {
    static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    size_t n = texts_.size();
    texts_.push_back(std::string("v") + kDigits[n / kDigits.size() % kDigits.size()] + kDigits[n % kDigits.size()]);
    return texts_.back();
  }

  std::string Leaf(const std::string& name) {
    for (const ExportTable& table : ExportSchema())
      for (const ExportColumn& column : table.columns)
        if (column.name == name) switch (column.type) {
            case ExportColumnType::Text:
            case ExportColumnType::LongText: return Text();
            case ExportColumnType::Number: return "12.5";
            case ExportColumnType::Integer: return "7";
            case ExportColumnType::Boolean: return "true";
            case ExportColumnType::Date: return "2026-03-04";
            case ExportColumnType::DateTime: return "2026-03-04T10:11:12+01:00";
          }
    ADD_FAILURE() << "the schema has no column for the element " << name;
    return Text();
  }

  const simulator::TxnKind* txn_ = nullptr;
  std::vector<std::string> texts_;
};

struct KindWords {
  std::string kind;
  std::vector<std::string> words;  // the table words a query of the kind exports under
};

std::vector<KindWords> EveryKind() {
  std::vector<KindWords> kinds = {
      {"Customer", {"Customer", "Entity"}},
      {"Vendor", {"Vendor", "Entity"}},
      {"Employee", {"Employee", "Entity"}},
      {"OtherName", {"OtherName", "Entity"}},
      {"Account", {"Account"}},
      {"StandardTerms", {"StandardTerms", "Terms"}},
      {"DateDrivenTerms", {"DateDrivenTerms", "Terms"}},
      {"SalesTaxCode", {"SalesTaxCode"}},
      {"ShipMethod", {"ShipMethod"}},
      {"PaymentMethod", {"PaymentMethod"}},
      {"CustomerMsg", {"CustomerMsg"}},
      {"Class", {"Class"}},
      {"CustomerType", {"CustomerType"}},
      {"JobType", {"JobType"}},
      {"VendorType", {"VendorType"}},
      {"SalesRep", {"SalesRep"}},
      {"ToDo", {"ToDo"}},
      {"PayrollItemWage", {"PayrollItemWage"}},
  };
  for (const std::string& item : simulator::ItemKindNames()) kinds.push_back({item, {item, "Items", "Item"}});
  for (const char* txn : {"Invoice", "Estimate", "SalesReceipt", "CreditMemo", "ReceivePayment", "Bill", "VendorCredit",
                          "PurchaseOrder", "Check", "CreditCardCharge", "CreditCardCredit", "JournalEntry",
                          "TimeTracking"})
    kinds.push_back({txn, {txn}});
  return kinds;
}

class ExportSchemaTest : public ExportTest {};

TEST_P(ExportSchemaTest, EveryKindWithEveryElementExportsAndReadsBack) {
  FullRecords records;
  std::vector<std::pair<std::string, std::string>> exports;  // table word, record
  for (const KindWords& k : EveryKind()) {
    std::string record = records.Record(k.kind);
    for (const std::string& word : k.words) exports.emplace_back(word, record);
  }
  OnThread([&] {
    // Appending keeps every export's rows, also in the tables several kinds share.
    TS().gDatabaseMode = qoDBappend;
    for (const auto& exported : exports) {
      const std::string& word = exported.first;
      const std::string& record = exported.second;
      auto error = ErrorOf([&] { ExportRecords(record, word); });
      EXPECT_FALSE(error) << word << ": " << error->Description();
    }
  });

  std::set<std::string> stored;
  for (const ExportTable& table : ExportSchema()) {
    std::vector<Row> rows = Db().Query("SELECT * FROM \"" + table.name + "\"");
    EXPECT_FALSE(rows.empty()) << "no kind writes the table " << table.name;
    for (const Row& row : rows)
      for (const auto& cell : row)
        if (cell) stored.insert(*cell);
  }
  for (const std::string& text : records.Texts()) EXPECT_TRUE(stored.contains(text)) << text << " was not stored";
}

// An export removes its records' rows from a detail table that other kinds write too only when
// the schema names its table among the detail table's writers: every detail table that a record
// of the package's kinds writes, under every table word, must name the record's table (its kind
// table in a mixed list).
TEST_P(ExportSchemaTest, EveryDetailTableARecordWritesNamesTheRecordsTable) {
  if (GetParam() != Backend::SqliteFile) GTEST_SKIP() << "the schema's own data, read on the database file";
  const std::set<std::string> mixed = {"Items", "Entity", "Terms"};
  std::vector<const ExportTable*> details;
  for (const ExportTable& table : ExportSchema())
    if (std::any_of(table.columns.begin(), table.columns.end(), [](const ExportColumn& c) { return c.name == "IDKey"; }))
      details.push_back(&table);
  FullRecords records;
  for (const KindWords& k : EveryKind()) {
    std::string record = records.Record(k.kind);
    for (const std::string& word : k.words) {
      std::map<std::string, int> before;
      for (const ExportTable* detail : details) before[detail->name] = Db().Count(detail->name);
      OnThread([&] {
        TS().gDatabaseMode = qoDBappend;
        ExportRecords(record, word);
      });
      const std::string writer = mixed.contains(word) ? k.kind : word;
      for (const ExportTable* detail : details) {
        if (Db().Count(detail->name) > before[detail->name]) {
          EXPECT_TRUE(std::find(detail->writers.begin(), detail->writers.end(), writer) != detail->writers.end())
              << k.kind << " exported as " << word << " writes " << detail->name << ", whose writers lack " << writer;
        }
      }
    }
  }
}

// What a user meets first: an invoice made by Add takes the package's default ship method, and
// a lookup of one item by name exports it into the table of any item.
TEST_P(ExportSchemaTest, AnAddedInvoiceAndAnItemLookupExportThroughTheirCollections) {
  OnConnectedThread([&] {
    Ref<Invoices> invoices = std::dynamic_pointer_cast<Invoices>(TS().gCompany->Collection("Invoices"));
    ASSERT_TRUE(invoices);
    Ref<Invoice> invoice = invoices->Add({.Customer = "Carver, Jonah"});
    invoice->ItemLines()->Add({.Item = "Lumber:2x4 Stud", .Quantity = Currency::FromDouble(3)});
    ASSERT_EQ(invoices->Commit(), 0);
    invoices->GetAll({.sMDBPath = Db().ExportPath()});
    EXPECT_EQ(invoices->Errors()->Count(), 0);
    auto items = std::dynamic_pointer_cast<Items>(TS().gCompany->Collection("Items"));
    ASSERT_TRUE(items);
    items->GetByFullName("Labor:Framing", Db().ExportPath());
  });
  EXPECT_EQ(Value("SELECT COUNT(*) FROM \"Invoice\" WHERE \"ShipMethodRef_FullName\" = 'UPS'"), "1");
  EXPECT_EQ(Value("SELECT \"FullName\" FROM \"Item\""), "Labor:Framing");
}

INSTANTIATE_EXPORT_BACKENDS(ExportSchemaTest);

}  // namespace
}  // namespace brindlet::testing

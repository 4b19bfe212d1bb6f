/*
 * Turns compact word lists into the export's table definitions, checks them once, and prints them
 * as CREATE TABLE text. Each kTables entry is read word by word in order. AddWord expands identity
 * markers, references, addresses, copies of earlier tables and plain kColumns entries into
 * ExportColumns, and the first column of a name wins. Once every table exists, BuildSchema checks
 * that each named writer is a table with a record id. ExportSchema builds the result on first use
 * and keeps it in a static that FindExportTable, RecordKeyColumn and ExportSchemaSql all read. Any
 * fault in the specs throws std::logic_error from that first call.
 */
#include "brindlet/export/export_schema.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace brindlet {

namespace {

using T = ExportColumnType;

// One known column: how a word is typed and sized when no table overrides it.
struct ColumnDef {
  // Matched exactly, case included, against a table's word with any ":size" suffix removed.
  std::string_view name;
  T type;
  // Only Text columns use this, as the VARCHAR length; LongText, Number and the others leave it 0
  // and TypeText ignores it.
  int32_t size = 0;
};

// Every plain column by its element name, with the package's own length where the element is
// a text. A table that keeps a shorter or longer text of the same name says so itself.
constexpr std::array kColumns = std::to_array<ColumnDef>({
    {"ListID", T::Text, 36},           {"TxnID", T::Text, 36},
    {"TxnLineID", T::Text, 36},        {"IDKey", T::Text, 36},
    {"TimeCreated", T::DateTime},      {"TimeModified", T::DateTime},
    {"EditSequence", T::Text, 16},     {"TxnNumber", T::Integer},
    {"Name", T::Text, 31},             {"FullName", T::Text, 209},
    {"IsActive", T::Boolean},          {"Sublevel", T::Integer},
    {"CompanyName", T::Text, 41},      {"Salutation", T::Text, 15},
    {"FirstName", T::Text, 25},        {"MiddleName", T::Text, 5},
    {"LastName", T::Text, 25},         {"Suffix", T::Text, 10},
    {"PrintAs", T::Text, 41},          {"Phone", T::Text, 21},
    {"Mobile", T::Text, 21},           {"Pager", T::Text, 21},
    {"PagerPIN", T::Text, 10},         {"AltPhone", T::Text, 21},
    {"Fax", T::Text, 21},              {"Email", T::Text, 99},
    {"Contact", T::Text, 41},          {"AltContact", T::Text, 41},
    {"Balance", T::Number},            {"TotalBalance", T::Number},
    {"ResaleNumber", T::Text, 15},     {"AccountNumber", T::Text, 99},
    {"CreditLimit", T::Number},        {"JobStatus", T::Text, 20},
    {"JobStartDate", T::Date},         {"JobProjectedEndDate", T::Date},
    {"JobEndDate", T::Date},           {"JobDesc", T::Text, 99},
    {"IsStatementWithParent", T::Boolean}, {"DeliveryMethod", T::Text, 10},
    {"NameOnCheck", T::Text, 41},      {"VendorTaxIdent", T::Text, 15},
    {"IsVendorEligibleFor1099", T::Boolean}, {"EmployeeType", T::Text, 20},
    {"Gender", T::Text, 10},           {"HiredDate", T::Date},
    {"ReleasedDate", T::Date},         {"BirthDate", T::Date},
    {"SSN", T::Text, 11},              {"TableName", T::Text, 50},
    {"AccountType", T::Text, 30},      {"SpecialAccountType", T::Text, 30},
    {"BankNumber", T::Text, 25},       {"LastCheckNumber", T::Text, 11},
    {"Desc", T::Text, 4095},           {"CashFlowClassification", T::Text, 20},
    {"StdDueDays", T::Integer},        {"StdDiscountDays", T::Integer},
    {"DiscountPct", T::Number},        {"DayOfMonthDue", T::Integer},
    {"DueNextMonthDays", T::Integer},  {"DiscountDayOfMonth", T::Integer},
    {"IsTaxable", T::Boolean},         {"PaymentMethodType", T::Text, 30},
    {"Initial", T::Text, 5},           {"IsDone", T::Boolean},
    {"ReminderDate", T::Date},         {"WageType", T::Text, 30},
    {"ModifiedDate", T::DateTime},     {"QBWFile", T::LongText},
    {"ItemDesc", T::Text, 4095},       {"SalesDesc", T::Text, 4095},
    {"SalesPrice", T::Number},         {"PurchaseDesc", T::Text, 4095},
    {"PurchaseCost", T::Number},       {"ReorderPoint", T::Number},
    {"QuantityOnHand", T::Number},     {"AverageCost", T::Number},
    {"QuantityOnOrder", T::Number},    {"QuantityOnSalesOrder", T::Number},
    {"IsPrintItemsInGroup", T::Boolean}, {"DiscountRate", T::Number},
    {"DiscountRatePercent", T::Number}, {"TaxRate", T::Number},
    {"Price", T::Number},              {"PricePercent", T::Number},
    {"Quantity", T::Number},           {"TxnDate", T::Date},
    {"RefNumber", T::Text, 11},        {"IsPending", T::Boolean},
    {"IsFinanceCharge", T::Boolean},   {"PONumber", T::Text, 25},
    {"DueDate", T::Date},              {"FOB", T::Text, 13},
    {"ShipDate", T::Date},             {"Subtotal", T::Number},
    {"SalesTaxPercentage", T::Number}, {"SalesTaxTotal", T::Number},
    {"AppliedAmount", T::Number},      {"BalanceRemaining", T::Number},
    {"Memo", T::LongText},             {"IsPaid", T::Boolean},
    {"IsToBePrinted", T::Boolean},     {"SuggestedDiscountAmount", T::Number},
    {"SuggestedDiscountDate", T::Date}, {"TotalAmount", T::Number},
    {"CheckNumber", T::Text, 25},      {"CreditRemaining", T::Number},
    {"Amount", T::Number},             {"Rate", T::Number},
    {"RatePercent", T::Number},        {"MarkupRate", T::Number},
    {"MarkupRatePercent", T::Number},  {"ServiceDate", T::Date},
    {"Cost", T::Number},               {"BillableStatus", T::Text, 20},
    {"AmountDue", T::Number},          {"OpenAmount", T::Number},
    {"CreditAmount", T::Number},       {"ExpectedDate", T::Date},
    {"VendorMsg", T::Text, 99},        {"ReceivedQuantity", T::Number},
    {"UnusedPayment", T::Number},      {"UnusedCredits", T::Number},
    {"DiscountAmount", T::Number},     {"TxnType", T::Text, 30},
    {"LinkType", T::Text, 10},         {"Duration", T::Text, 30},
    {"IsBillable", T::Boolean},        {"IsBilled", T::Boolean},
});

// The lines of an address element: each becomes the column <address>_<line>.
constexpr std::array kAddressLines = std::to_array<ColumnDef>({
    {"Addr1", T::Text, 41}, {"Addr2", T::Text, 41}, {"Addr3", T::Text, 41},     {"Addr4", T::Text, 41},
    {"Addr5", T::Text, 41}, {"City", T::Text, 31},  {"State", T::Text, 21},     {"PostalCode", T::Text, 13},
    {"Country", T::Text, 31}, {"Note", T::Text, 41},
});

// Size of every XxxRef_ListID column, the same 36 that kColumns gives ListID.
constexpr int32_t kRefIdSize = 36;
// Size of every XxxRef_FullName column, the same 209 that kColumns gives FullName, whatever
// FullName length the table itself uses.
constexpr int32_t kRefFullNameSize = 209;

// A table as the words of its columns, in the order its records carry them:
//   Name          a plain column of kColumns
//   Name:41       the same with this table's own length
//   XxxRef        the reference columns XxxRef_ListID and XxxRef_FullName
//   XxxAddress    a column per address line (Check's "Address" too)
//   @list @txn @line  the identity columns every list record, transaction or detail row starts with
//   +Table        every column of a table named before, those it already has left out
// A detail table also names the tables whose records write its rows (ExportTable::writers).
struct TableSpec {
  // Table name, also what "+Table" words and writer lists refer to.
  std::string_view name;
  // Blank-separated words expanded in order by AddWord; the resulting column order is the CREATE
  // TABLE order.
  std::string_view columns;
  // Empty for tables that are not detail tables; each word must name a table holding TxnID or
  // ListID, or BuildSchema throws.
  std::string_view writers = {};
};

// Shared by the Invoice, Estimate, SalesReceipt and CreditMemo line tables, so a change here
// reaches all four.
constexpr std::string_view kSalesLine =
    "@line ItemRef Desc Quantity Rate RatePercent MarkupRate MarkupRatePercent Amount ClassRef ServiceDate "
    "SalesTaxCodeRef";
// Group lines of the four sales kinds and of PurchaseOrder all use this one list.
constexpr std::string_view kLineGroup = "@line ItemGroupRef Desc Quantity IsPrintItemsInGroup TotalAmount ServiceDate";
// Used as it stands by three item kinds; ItemInventory writes its own longer list, so edits here
// do not reach it.
constexpr std::string_view kPlainItem =
    "@list Name FullName:159 IsActive ParentRef Sublevel UnitOfMeasureSetRef SalesTaxCodeRef";
// Holds IDKey but no identity marker, so these tables find their rows through the writer's ListID.
constexpr std::string_view kItemBlock =
    "IDKey Desc Price PricePercent AccountRef SalesDesc SalesPrice IncomeAccountRef PurchaseDesc PurchaseCost "
    "ExpenseAccountRef PrefVendorRef";
// Entity, Terms and Items get only ListID, FullName and TableName, without time stamps; ListID is
// what lets them act as writers.
constexpr std::string_view kIndex = "ListID FullName TableName";
// FullName:159 here overrides the 209 that kColumns gives FullName.
constexpr std::string_view kClassification = "@list Name FullName:159 IsActive ParentRef Sublevel";
// CreditCardCharge and CreditCardCredit share this, so both get identical columns.
constexpr std::string_view kCardTxn = "@txn AccountRef PayeeEntityRef TxnDate Amount RefNumber Memo";
// Debit and credit journal lines share one shape.
constexpr std::string_view kJournalLine = "@line AccountRef Amount Memo EntityRef ClassRef";
// The kinds whose records carry the purchase lines, and the items that carry the sales and
// purchase blocks.
constexpr std::string_view kPurchaseLineWriters = "Bill VendorCredit Check CreditCardCharge CreditCardCredit";
// "Item" is listed so that a single item looked up through the mixed Item table can also write
// these rows.
constexpr std::string_view kItemBlockWriters = "ItemService ItemNonInventory ItemOtherCharge Item";

// Order matters twice: it is the order of ExportSchema() and of the SQL text, and a "+Table" word
// sees only tables listed above it, so Item must stay after the kinds it copies.
constexpr std::array kTables = std::to_array<TableSpec>({
    // Entities, and the combined entity list's index.
    {"Customer",
     "@list Name:41 FullName IsActive ParentRef Sublevel CompanyName Salutation FirstName MiddleName LastName Suffix "
     "BillAddress ShipAddress PrintAs Phone Mobile Pager AltPhone Fax Email Contact AltContact CustomerTypeRef "
     "TermsRef SalesRepRef Balance TotalBalance SalesTaxCodeRef ItemSalesTaxRef ResaleNumber AccountNumber "
     "CreditLimit PreferredPaymentMethodRef JobStatus JobStartDate JobProjectedEndDate JobEndDate JobDesc JobTypeRef "
     "IsStatementWithParent DeliveryMethod PriceLevelRef"},
    {"Vendor",
     "@list Name:41 IsActive CompanyName Salutation FirstName MiddleName LastName Suffix VendorAddress Phone Mobile "
     "Pager AltPhone Fax Email Contact AltContact NameOnCheck AccountNumber VendorTypeRef TermsRef CreditLimit "
     "VendorTaxIdent IsVendorEligibleFor1099 Balance BillingRateRef"},
    {"Employee",
     "@list Name:41 IsActive Salutation FirstName MiddleName LastName Suffix EmployeeAddress PrintAs Phone Mobile "
     "Pager PagerPIN AltPhone Fax SSN Email EmployeeType Gender HiredDate ReleasedDate BirthDate AccountNumber "
     "BillingRateRef"},
    {"OtherName",
     "@list Name:41 IsActive CompanyName Salutation FirstName MiddleName LastName Suffix OtherNameAddress Phone "
     "Mobile Pager AltPhone Fax Email Contact AltContact AccountNumber"},
    {"Entity", kIndex},
    {"Terms", kIndex},
    {"Items", kIndex},
    // Accounts, terms and the small lists.
    {"Account",
     "@list Name:41 FullName IsActive ParentRef Sublevel AccountType SpecialAccountType AccountNumber:7 BankNumber "
     "LastCheckNumber Desc:200 Balance TotalBalance CashFlowClassification"},
    {"StandardTerms", "@list Name IsActive StdDueDays StdDiscountDays DiscountPct"},
    {"DateDrivenTerms", "@list Name IsActive DayOfMonthDue DueNextMonthDays DiscountDayOfMonth DiscountPct"},
    {"SalesTaxCode", "@list Name:3 IsActive IsTaxable Desc:31"},
    {"ShipMethod", "@list Name IsActive"},
    {"PaymentMethod", "@list Name IsActive PaymentMethodType"},
    {"CustomerMsg", "@list Name:101 IsActive"},
    {"Class", kClassification},
    {"CustomerType", kClassification},
    {"JobType", kClassification},
    {"VendorType", kClassification},
    {"SalesRep", "@list Initial IsActive SalesRepEntityRef Name:41"},
    {"ToDo", "@list IsActive IsDone ReminderDate"},
    {"PayrollItemWage", "@list Name IsActive WageType ExpenseAccountRef"},
    {"History", "TableName ModifiedDate QBWFile"},
    // Items of each kind; "Item" holds any of them (a lookup by name or id of one item).
    {"ItemService", kPlainItem},
    {"ItemNonInventory", kPlainItem},
    {"ItemOtherCharge", kPlainItem},
    {"ItemInventory",
     "@list Name FullName:159 IsActive ParentRef Sublevel UnitOfMeasureSetRef SalesTaxCodeRef SalesDesc SalesPrice "
     "IncomeAccountRef PurchaseDesc PurchaseCost COGSAccountRef PrefVendorRef AssetAccountRef ReorderPoint "
     "QuantityOnHand AverageCost QuantityOnOrder QuantityOnSalesOrder"},
    {"ItemSubtotal", "@list Name IsActive ItemDesc"},
    {"ItemGroup", "@list Name IsActive ItemDesc IsPrintItemsInGroup UnitOfMeasureSetRef"},
    {"ItemDiscount",
     "@list Name FullName:159 IsActive ParentRef Sublevel UnitOfMeasureSetRef ItemDesc SalesTaxCodeRef DiscountRate "
     "DiscountRatePercent AccountRef"},
    {"ItemPayment", "@list Name IsActive ItemDesc DepositToAccountRef PaymentMethodRef"},
    {"ItemSalesTax", "@list Name IsActive ItemDesc TaxRate TaxVendorRef"},
    {"ItemSalesTaxGroup", "@list Name IsActive ItemDesc"},
    {"Item",
     "+ItemInventory +ItemService +ItemSubtotal +ItemGroup +ItemDiscount +ItemPayment +ItemSalesTax "
     "ItemSalesTaxRef"},
    {"ItemSalesTaxGroupLineDetail", "IDKey ItemSalesTaxRef", "ItemSalesTaxGroup"},
    {"SalesOrPurchaseDetail", kItemBlock, kItemBlockWriters},
    {"SalesAndPurchaseDetail", kItemBlock, kItemBlockWriters},
    {"ItemGroupLineDetail", "IDKey ItemRef Quantity UnitOfMeasureRef", "ItemGroup"},
    // Sales transactions and their lines.
    {"Invoice",
     "@txn CustomerRef ClassRef ARAccountRef TemplateRef TxnDate RefNumber BillAddress ShipAddress IsPending "
     "IsFinanceCharge PONumber TermsRef DueDate SalesRepRef FOB ShipDate ShipMethodRef Subtotal ItemSalesTaxRef "
     "SalesTaxPercentage SalesTaxTotal AppliedAmount BalanceRemaining Memo IsPaid CustomerMsgRef IsToBePrinted "
     "CustomerSalesTaxCodeRef SuggestedDiscountAmount SuggestedDiscountDate"},
    {"Estimate",
     "@txn CustomerRef ClassRef TemplateRef TxnDate RefNumber BillAddress ShipAddress IsActive PONumber TermsRef "
     "DueDate SalesRepRef FOB Subtotal ItemSalesTaxRef SalesTaxPercentage SalesTaxTotal TotalAmount Memo "
     "CustomerMsgRef CustomerSalesTaxCodeRef"},
    {"SalesReceipt",
     "@txn CustomerRef ClassRef TemplateRef TxnDate RefNumber BillAddress ShipAddress IsPending CheckNumber "
     "PaymentMethodRef DueDate SalesRepRef ShipDate ShipMethodRef FOB Subtotal ItemSalesTaxRef SalesTaxPercentage "
     "SalesTaxTotal TotalAmount Memo CustomerMsgRef IsToBePrinted CustomerSalesTaxCodeRef DepositToAccountRef"},
    {"CreditMemo",
     "@txn CustomerRef ClassRef ARAccountRef TemplateRef TxnDate RefNumber BillAddress ShipAddress IsPending "
     "PONumber TermsRef DueDate SalesRepRef FOB ShipDate ShipMethodRef Subtotal ItemSalesTaxRef SalesTaxPercentage "
     "SalesTaxTotal TotalAmount CreditRemaining Memo CustomerMsgRef IsToBePrinted CustomerSalesTaxCodeRef"},
    {"InvoiceLineDetail", kSalesLine, "Invoice"},
    {"InvoiceLineGroupDetail", kLineGroup, "Invoice"},
    {"EstimateLineDetail", kSalesLine, "Estimate"},
    {"EstimateLineGroupDetail", kLineGroup, "Estimate"},
    {"SalesReceiptLineDetail", kSalesLine, "SalesReceipt"},
    {"SalesReceiptLineGroupDetail", kLineGroup, "SalesReceipt"},
    {"CreditMemoLineDetail", kSalesLine, "CreditMemo"},
    {"CreditMemoLineGroupDetail", kLineGroup, "CreditMemo"},
    {"LinkedTxnDetail", "IDKey TxnID TxnType TxnDate RefNumber:20 LinkType Amount", "Invoice CreditMemo"},
    // Received payments.
    {"ReceivePayment",
     "@txn CustomerRef ARAccountRef TxnDate RefNumber TotalAmount PaymentMethodRef Memo DepositToAccountRef "
     "UnusedPayment UnusedCredits"},
    {"AppliedToTxnDetail",
     "IDKey TxnID TxnType TxnDate RefNumber:20 BalanceRemaining Amount DiscountAmount DiscountAccountRef",
     "ReceivePayment"},
    // Purchases.
    {"Bill", "@txn VendorRef APAccountRef TxnDate DueDate AmountDue RefNumber:20 TermsRef Memo IsPaid OpenAmount"},
    {"VendorCredit", "@txn VendorRef APAccountRef TxnDate CreditAmount RefNumber:20 Memo OpenAmount"},
    {"PurchaseOrder",
     "@txn VendorRef ClassRef ShipToEntityRef TemplateRef TxnDate RefNumber VendorAddress ShipAddress TermsRef DueDate "
     "ExpectedDate ShipMethodRef FOB TotalAmount Memo VendorMsg IsToBePrinted"},
    {"PurchaseOrderLineDetail",
     "@line ItemRef Desc Quantity Rate RatePercent ClassRef Amount CustomerRef ServiceDate ReceivedQuantity",
     "PurchaseOrder"},
    {"PurchaseOrderLineGroupDetail", kLineGroup, "PurchaseOrder"},
    {"TxnPaymentLineDetail", "IDKey TxnID TxnType TxnDate RefNumber:20 TotalAmount AppliedAmount", "Bill VendorCredit"},
    // Checks and card records; their lines are shared with bills and vendor credits.
    {"Check",
     "@txn AccountRef PayeeEntityRef RefNumber TxnDate Amount Memo Address IsToBePrinted"},
    {"CreditCardCharge", kCardTxn},
    {"CreditCardCredit", kCardTxn},
    {"TxnExpenseLineDetail", "@line AccountRef Amount Memo CustomerRef ClassRef BillableStatus", kPurchaseLineWriters},
    {"TxnItemLineDetail", "@line ItemRef Desc Quantity Cost Amount CustomerRef ClassRef BillableStatus",
     kPurchaseLineWriters},
    // A group item looked up on its own writes its members here too.
    {"TxnItemGroupLineDetail", "@line ItemGroupRef ItemRef Desc Quantity TotalAmount",
     "Bill VendorCredit Check CreditCardCharge CreditCardCredit Item"},
    // Journal entries and time records.
    {"JournalEntry", "@txn TxnDate RefNumber Memo"},
    {"JournalDebitLineDetail", kJournalLine, "JournalEntry"},
    {"JournalCreditLineDetail", kJournalLine, "JournalEntry"},
    {"TimeTracking",
     "@txn TxnDate EntityRef CustomerRef ItemServiceRef Rate Duration ClassRef PayrollItemWageRef IsBillable "
     "IsBilled"},
});

// The plain column `table` names. The schema is built where the build writes its files, so a
// word kColumns lacks stops the build: the message says where to add it.
const ColumnDef& PlainColumn(std::string_view name, const ExportTable& table) {
  // Linear search, and the first entry wins if a name were listed twice.
  for (const ColumnDef& c : kColumns)
    if (c.name == name) return c;
  // The message names both the table and the word, e.g. "the table Bill names the column Foo", so
  // the spec to fix is clear.
  throw std::logic_error("export schema: the table " + table.name + " names the column " + std::string(name) +
                         ", which kColumns in brindlet/export/export_schema.cpp does not list: add it there, "
                         "with its type and, for a text, the package's length");
}

// Adds a column unless the table already has one of that name, which keeps the earlier type and
// size.
void AddColumn(ExportTable& table, ExportColumn column) {
  // Duplicates come from "+Table" copies and repeated words. Item gets ListID once although all
  // seven kinds bring it, and its FullName stays at 159 from ItemInventory.
  for (const ExportColumn& c : table.columns)
    if (c.name == column.name) return;
  table.columns.push_back(std::move(column));
}

// Calls `fn` with each blank-separated word of `words`.
template <class Fn>
void ForEachWord(std::string_view words, Fn&& fn) {
  // Runs of blanks give empty slices that are skipped; an empty string calls `fn` zero times.
  for (size_t at = 0; at < words.size();) {
    // find returns npos after the last word, and min clamps it to the end so the final word is
    // taken whole.
    size_t end = std::min(words.find(' ', at), words.size());
    if (end > at) fn(words.substr(at, end - at));
    // Steps past the blank; after the last word this goes past size() and ends the loop.
    at = end + 1;
  }
}

// Linear search over tables built so far; returns the first match, or nullptr.
const ExportTable* TableNamed(const std::vector<ExportTable>& tables, std::string_view name) {
  for (const ExportTable& table : tables)
    if (table.name == name) return &table;
  return nullptr;
}

// Branch order decides how a word is read: markers, then "+", then the "Ref" and "Address"
// suffixes. A kColumns name ending in Ref or Address would therefore never be looked up as a plain
// column.
void AddWord(std::vector<ExportTable>& tables, ExportTable& table, std::string_view word) {
  if (word == "@list" || word == "@txn" || word == "@line") {
    // Each marker expands to its identity words, e.g. "@txn" gives TxnID, TimeCreated,
    // TimeModified, EditSequence and TxnNumber.
    std::string_view identity = word == "@list" ? "ListID TimeCreated TimeModified EditSequence"
                                : word == "@txn" ? "TxnID TimeCreated TimeModified EditSequence TxnNumber"
                                                 : "IDKey TxnLineID";
    // Recursion goes one level deep: identity words are plain column names, so they reach the last
    // branch.
    ForEachWord(identity, [&](std::string_view w) { AddWord(tables, table, w); });
  } else if (word.starts_with('+')) {
    // `tables` holds only tables already pushed by BuildSchema, so a word naming a later table or
    // the current one finds nothing.
    const ExportTable* earlier = TableNamed(tables, word.substr(1));
    // The message keeps the '+', e.g. "no table named +ItemFoo".
    if (!earlier) throw std::logic_error("export schema: no table named " + std::string(word));
    // Copies columns with their types and sizes; those the table already has are skipped by
    // AddColumn.
    for (const ExportColumn& c : earlier->columns) AddColumn(table, c);
  } else if (word.ends_with("Ref")) {
    // "CustomerRef" yields CustomerRef_ListID (Text 36) and CustomerRef_FullName (Text 209); no
    // kColumns entry is needed for the prefix.
    AddColumn(table, {std::string(word) + "_ListID", T::Text, kRefIdSize});
    AddColumn(table, {std::string(word) + "_FullName", T::Text, kRefFullNameSize});
  } else if (word.ends_with("Address")) {
    // "BillAddress" yields ten columns, BillAddress_Addr1 through BillAddress_Note; Check's bare
    // "Address" gives Address_Addr1 and so on.
    for (const ColumnDef& line : kAddressLines)
      AddColumn(table, {std::string(word) + "_" + std::string(line.name), line.type, line.size});
  } else {
    // With no colon this is npos, and substr(0, npos) is the whole word.
    size_t colon = word.find(':');
    // Throws if the name is missing from kColumns, so a misspelled word fails the build.
    const ColumnDef& def = PlainColumn(word.substr(0, colon), table);
    int32_t size = def.size;
    // "Name:41" finds Name (31), then from_chars parses "41" over it. If the digits fail to parse,
    // from_chars leaves `size` unchanged and the kColumns length stays.
    if (colon != std::string_view::npos) std::from_chars(word.data() + colon + 1, word.data() + word.size(), size);
    // The column takes kColumns' name, not the word, so the ":size" suffix never reaches the
    // column name.
    AddColumn(table, {std::string(def.name), def.type, size});
  }
}

// Builds every table in kTables order, then checks writer links once all tables exist.
std::vector<ExportTable> BuildSchema() {
  std::vector<ExportTable> tables;
  for (const TableSpec& spec : kTables) {
    // Starts with no columns and no writers; the table is not yet in `tables`, so it cannot copy
    // itself.
    ExportTable table{std::string(spec.name), {}, {}};
    ForEachWord(spec.columns, [&](std::string_view word) { AddWord(tables, table, word); });
    // Writers are stored as given; they are checked only after the loop, so a writer may appear
    // later in kTables.
    ForEachWord(spec.writers, [&](std::string_view word) { table.writers.emplace_back(word); });
    // Only from here can later "+Table" words see this table.
    tables.push_back(std::move(table));
  }
  // A detail row is found again through its record's id, which a writer's table must hold.
  for (const ExportTable& table : tables)
    for (const std::string& writer : table.writers) {
      // For example, TxnItemGroupLineDetail names Item, which has ListID through its copied item
      // columns, so it passes.
      const ExportTable* found = TableNamed(tables, writer);
      // RecordKeyColumn prefers TxnID, so a table with both columns still passes through TxnID.
      if (!found || RecordKeyColumn(*found).empty())
        throw std::logic_error("export schema: " + table.name + " is written by " + writer +
                               ", which is no table with a record id");
    }
  return tables;
}

// Maps a column to its SQL type for the dialect; PostgreSQL gets lowercase spellings, SQLite
// uppercase ones.
std::string TypeText(const ExportColumn& c, ExportSqlDialect dialect) {
  bool pg = dialect == ExportSqlDialect::Postgres;
  switch (c.type) {
    // A Text column of size 41 gives "varchar(41)" or "VARCHAR(41)".
    case T::Text: return (pg ? "varchar(" : "VARCHAR(") + std::to_string(c.size) + ")";
    case T::LongText: return pg ? "text" : "TEXT";
    // Amounts keep their cents exactly; quantities and rates keep the package's five decimals.
    case T::Number: return pg ? "numeric(18,5)" : "NUMERIC";
    // Integer spells the same in both dialects apart from case.
    case T::Integer: return pg ? "integer" : "INTEGER";
    case T::Boolean: return pg ? "boolean" : "BOOLEAN";
    case T::Date: return pg ? "date" : "DATE";
    // SQLite has no timestamp type name, so DATETIME is used there.
    case T::DateTime: return pg ? "timestamp" : "DATETIME";
  }
  // Reached only for a type outside the enumerators above, which yields empty type text.
  return std::string();
}

}  // namespace

// First call builds and checks the schema; later calls return the same vector without rebuilding.
const std::vector<ExportTable>& ExportSchema() {
  // Function-local static initialization is thread-safe in C++11 and later. If BuildSchema throws,
  // the static stays uninitialized and the next call tries again.
  static const std::vector<ExportTable> schema = BuildSchema();
  return schema;
}

// Also triggers the build on first use, so it can throw the schema's logic_error.
const ExportTable* FindExportTable(std::string_view name) { return TableNamed(ExportSchema(), name); }

// Returns a view of a string literal, so the result stays valid after `table` is gone.
std::string_view RecordKeyColumn(const ExportTable& table) {
  // The outer loop is over keys, so TxnID wins even if ListID is listed first. LinkedTxnDetail,
  // which has a plain TxnID word, reports "TxnID".
  for (std::string_view key : {"TxnID", "ListID"})
    for (const ExportColumn& c : table.columns)
      if (c.name == key) return key;
  // An empty view marks a table with no record id; BuildSchema rejects such a table as a writer.
  return {};
}

// Emits the header comment, then one CREATE TABLE per table in ExportSchema() order.
std::string ExportSchemaSql(ExportSqlDialect dialect) {
  std::string sql =
      "-- The tables Brindlet's database export writes into, one per main record kind, list index,\n"
      "-- kind of a mixed list and detail element, and the History table. The export creates no\n"
      "-- table: run this once on the database before the first export. Every name is quoted:\n"
      "-- several are reserved words (\"Check\", \"Desc\") and PostgreSQL keeps the case of quoted\n"
      "-- names only.\n";
  for (const ExportTable& table : ExportSchema()) {
    // Table names are wrapped in double quotes; the names come from kTables and contain no quote
    // characters.
    sql += "\nCREATE TABLE \"" + table.name + "\" (\n";
    for (size_t i = 0; i < table.columns.size(); ++i) {
      const ExportColumn& c = table.columns[i];
      // Every column but the last gets a trailing comma, since `i + 1 < size` fails only on the
      // last one.
      sql += "  \"" + c.name + "\" " + TypeText(c, dialect) + (i + 1 < table.columns.size() ? ",\n" : "\n");
    }
    sql += ");\n";
  }
  // The text has no DROP or IF NOT EXISTS, so running it on a database that already has these
  // tables fails there.
  return sql;
}

}  // namespace brindlet

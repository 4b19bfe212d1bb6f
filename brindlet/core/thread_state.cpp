/*
 * Owns each thread's ThreadState. TS() creates it on first use and runs Main to build the
 * enumeration tables. After the state is destroyed at thread end, TS() hands out a replacement
 * that is never freed. The destructor releases the connection, then the session, then the company,
 * then the debug log. Main registers the enumeration objects in Enumerations under their keys and
 * fills each one with its code and text pairs.
 */
#include "brindlet/core/thread_state.h"

#include <initializer_list>
#include <utility>

#include "brindlet/core/debug_log.h"
#include "brindlet/core/enumerations.h"
#include "brindlet/core/qb_connection.h"
#include "brindlet/core/qc_enum.h"

namespace brindlet {
namespace {

struct Value {
  int16_t code;
  const char* text;
};

// Entries are added in the order given, which fixes each table's positions.
void Fill(QCEnum& table, std::initializer_list<Value> values) {
  for (const Value& v : values) table.Add(v.code, v.text);
}

// Where the thread's state stands. Trivially destructible, so it can still be read after
// the state itself is destroyed, by whatever the thread's end releases later.
enum class Life : uint8_t { kUnborn, kLive, kGone };
// TS() checks this to choose between the live state, first use and the replacement state.
thread_local Life tLife = Life::kUnborn;

}  // namespace

ThreadState::~ThreadState() {
  // Releasing the connection may end the session and close the debug log, which reads
  // the ticket, the processor and the log path: let it go while those are still here.
  Ref<QBConnection> connection = std::move(gConnection);
  connection.reset();
  // If connections still count as live once the held one is released, the session is ended here,
  // while the company is still present.
  if (liveConnections > 0) ReleaseSession(*this);
  Ref<Company> company = std::move(gCompany);
  company.reset();
  ForgetDebugLog(*this);
  // Set only after cleanup, so calls to TS() made during the releases above still return this same
  // state.
  tLife = Life::kGone;
}

ThreadState& TS() {
  thread_local ThreadState state;
  if (tLife == Life::kLive) return state;
  // Marked live before Main runs, because Main calls TS() itself; otherwise it would re-enter this
  // branch again and again.
  if (tLife == Life::kUnborn) {
    tLife = Life::kLive;
    Main();
    return state;
  }
  // Used again after the thread's state went (from a destructor of the caller's that runs
  // later): a fresh state, never freed, rather than the freed one.
  thread_local ThreadState* afterlife = nullptr;
  // afterlife is assigned before Main runs, so the TS() call inside Main takes this path and
  // returns the new state.
  if (!afterlife) {
    afterlife = new ThreadState;
    Main();
  }
  return *afterlife;
}

// Returns null once the state is gone, so code at thread end can skip work instead of creating the
// replacement state.
ThreadState* LiveTS() { return tLife == Life::kGone ? nullptr : &TS(); }

void Main() {
  ThreadState& ts = TS();
  ts.gErrorMode = true;
  if (!ts.gEnumerations) ts.gEnumerations = std::make_shared<Enumerations>();
  // The tables are already registered; returning here keeps a second call from adding duplicates.
  if (ts.gEnumerations->Count() > 0) return;

  // Registered in code order: Enumerations.Item takes the code as a position.
  const std::pair<Ref<QCEnum>*, const char*> registered[] = {
      {&ts.gEnumObjectState, "ObjectState"},
      {&ts.gEnumObjectType, "ObjectType"},
      {&ts.gEnumListType, "ListType"},
      {&ts.gEnumJobStatus, "JobStatus"},
      {&ts.gEnumDeliveryMethod, "DeliveryMethod"},
      {&ts.gEnumItemType, "ItemType"},
      {&ts.gEnumAccountType, "AccountType"},
      {&ts.gEnumActiveStatus, "ActiveStatus"},
      {&ts.gEnumTaxForm, "TaxForm"},
      {&ts.gEnumMonth, "Month"},
      {&ts.gEnumOperator, "Operator"},
      {&ts.gEnumField, "Field"},
      {&ts.gEnumFileOpenMode, "FileOpenMode"},
      {&ts.gEnumDateMacro, "DateMacro"},
      {&ts.gEnumTxnPaymentType, "TxnPaymentType"},
      {&ts.gEnumTxnLineType, "TxnLineType"},
      {&ts.gEnumGenderType, "GenderType"},
      {&ts.gEnumEmployeeType, "EmployeeType"},
      {&ts.gEnumWageType, "WageType"},
      {&ts.gEnumMatchType, "MatchType"},
      {&ts.gEnumPaidStatus, "PaidStatus"},
      {&ts.gEnumWarnings, "Warnings"},
      {&ts.gEnumTxnState, "TxnState"},
      {&ts.gEnumCalculateChargesFrom, "CalculateChargesFrom"},
      {&ts.gEnumAgingReportBasis, "AgingReportBasis"},
      {&ts.gEnumSummaryReportBasis, "SummaryReportBasis"},
      {&ts.gEnumPaySalesTax, "PaySalesTax"},
      {&ts.gEnumFirstDayOfWeek, "FirstDayOfWeek"},
      {&ts.gEnumTxnType, "TxnType"},
  };
  // Each slot gets a fresh QCEnum, and registry positions follow this array's order: ObjectState
  // is 1, TxnType is 29.
  for (auto& [slot, key] : registered) {
    *slot = std::make_shared<QCEnum>();
    ts.gEnumerations->AddObject(*slot, key);
  }

  Fill(*ts.gEnumObjectState, {{1, "New"}, {2, "Clean"}, {3, "Dirty"}});
  // Customer (14) stands before Class (13): position 13 of this table is Customer.
  Fill(*ts.gEnumObjectType,
       {{1, "Account"},           {2, "SalesTaxCode"},     {3, "ItemService"},     {4, "ItemInventory"},
        {5, "ItemNonInventory"},  {6, "ItemOtherCharge"},  {7, "ItemSubtotal"},    {8, "ItemGroup"},
        {9, "ItemDiscount"},      {10, "ItemPayment"},     {11, "ItemSalesTax"},   {12, "ItemSalesTaxGroup"},
        {14, "Customer"},         {13, "Class"},           {15, "PaymentMethod"},  {16, "CustomerType"},
        {17, "JobType"},          {18, "VendorType"},      {19, "ShipMethod"},     {20, "Vendor"},
        {21, "OtherName"},        {22, "JournalEntry"},    {23, "Bill"},           {24, "StandardTerms"},
        {25, "DateDrivenTerms"},  {26, "Employee"},        {27, "Check"},          {28, "SalesRep"},
        {29, "PurchaseOrder"},    {30, "CustomerMsg"},     {31, "ToDo"},           {32, "VendorCredit"},
        {33, "CreditCardCharge"}, {34, "CreditCardCredit"}, {35, "TimeTracking"},  {36, "Invoice"},
        {37, "PayrollItemWage"},  {38, "SalesReceipt"},    {39, "CreditMemo"},     {40, "Estimate"},
        {41, "ReceivePayment"}});
  // No code 12 is listed, so from Entity onward each position is one less than its code; Entity,
  // code 13, sits at position 12.
  Fill(*ts.gEnumListType,
       {{1, "Account"},        {2, "Sales Tax Code"}, {3, "Vendor"},       {4, "Item"},
        {5, "Customer"},       {6, "Customer Type"},  {7, "Job Type"},     {8, "Vendor Type"},
        {9, "Ship Method"},    {10, "Class"},         {11, "Payment Method"}, {13, "Entity"},
        {14, "Journal Entry"}, {15, "Terms"},         {16, "Sales Rep"},   {17, "Other Name"},
        {18, "Bill"},          {19, "Employee"},      {20, "Customer Message"}, {21, "ToDo"},
        {22, "Payroll Item Wage"}});
  // Codes start at 0, so each position is the code plus one; for example, "In Progress" (3) sits
  // at position 4.
  Fill(*ts.gEnumJobStatus,
       {{0, "None"}, {1, "Pending"}, {2, "Awarded"}, {3, "In Progress"}, {4, "Closed"}, {5, "Not Awarded"}});
  Fill(*ts.gEnumDeliveryMethod, {{0, ""}, {1, "Print"}, {2, "Fax"}, {3, "Email"}});
  Fill(*ts.gEnumItemType,
       {{1, "Service"}, {2, "Inventory Part"}, {3, "Non-Inventory Part"}, {4, "Other Charge"}, {5, "Subtotal"},
        {6, "Group"}, {7, "Discount"}, {8, "Payment"}, {9, "Sales Tax Item"}, {10, "Sales Tax Group"}});
  Fill(*ts.gEnumAccountType,
       {{1, "Accounts Payable"}, {2, "Accounts Receivable"}, {3, "Bank"}, {4, "Cost Of Goods Sold"},
        {5, "Credit Card"}, {6, "Equity"}, {7, "Expense"}, {8, "Fixed Asset"}, {9, "Income"},
        {10, "Long Term Liability"}, {11, "Other Asset"}, {12, "Other Current Asset"},
        {13, "Other Current Liability"}, {14, "Other Expense"}, {15, "Other Income"}, {16, "Non Posting"}});
  Fill(*ts.gEnumActiveStatus, {{1, "ActiveOnly"}, {2, "InactiveOnly"}, {3, "All"}});
  Fill(*ts.gEnumMonth,
       {{1, "January"}, {2, "February"}, {3, "March"}, {4, "April"}, {5, "May"}, {6, "June"}, {7, "July"},
        {8, "August"}, {9, "September"}, {10, "October"}, {11, "November"}, {12, "December"}});
  Fill(*ts.gEnumOperator,
       {{1, "LessThan"}, {2, "LessThanEqual"}, {3, "Equal"}, {4, "GreaterThan"}, {5, "GreaterThanEqual"}});
  Fill(*ts.gEnumDateMacro,
       {{1, "This Week To Date"}, {2, "This Month To Date"}, {3, "This Fiscal Quarter To Date"},
        {4, "This Fiscal Year To Date"}, {5, "Last Week"}, {6, "Last Month"}, {7, "Last Fiscal Quarter"},
        {8, "Last Fiscal Year"}});
  Fill(*ts.gEnumTxnPaymentType, {{1, "Invoice"}, {2, "CreditMemo"}, {3, "JournalEntry"}});
  Fill(*ts.gEnumTxnLineType, {{1, "Expense"}, {2, "Item"}, {3, "ItemGroup"}, {4, "Payment"}});
  Fill(*ts.gEnumGenderType, {{1, "Male"}, {2, "Female"}});
  Fill(*ts.gEnumEmployeeType, {{1, "Regular"}, {2, "Officer"}, {3, "Statutory"}, {4, "Owner"}});
  Fill(*ts.gEnumWageType, {{1, "Hourly"}, {2, "Salary"}});
  Fill(*ts.gEnumMatchType, {{1, "Starts With"}, {2, "Contains"}, {3, "Ends With"}});
  Fill(*ts.gEnumPaidStatus, {{1, "All"}, {2, "Paid Only"}, {3, "Not Paid Only"}});
  Fill(*ts.gEnumWarnings,
       {{1, "This item is associated with an expense account"},
        {2, "This JournalEntryLine is out of order. All DebitLines must come first, followed by all CreditLines."}});
  Fill(*ts.gEnumTxnState, {{1, "Active"}, {2, "Voided"}, {3, "Deleted"}});
  Fill(*ts.gEnumCalculateChargesFrom, {{1, "DueDate"}, {2, "InvoiceOrBilledDate"}});
  Fill(*ts.gEnumAgingReportBasis, {{1, "AgeFromDueDate"}, {2, "AgeFromTransactionDate"}});
  Fill(*ts.gEnumSummaryReportBasis, {{1, "Accrual"}, {2, "Cash"}});
  Fill(*ts.gEnumPaySalesTax, {{1, "Monthly"}, {2, "Quarterly"}, {3, "Annually"}});
  Fill(*ts.gEnumFirstDayOfWeek,
       {{1, "Monday"}, {2, "Tuesday"}, {3, "Wednesday"}, {4, "Thursday"}, {5, "Friday"}, {6, "Saturday"},
        {7, "Sunday"}});
  Fill(*ts.gEnumTxnType,
       {{1, "Invoice"}, {2, "Charge"}, {3, "Check"}, {4, "CreditMemo"}, {5, "Deposit"}, {6, "JournalEntry"},
        {7, "ReceivePayment"}});

  // Reached only through their slots, never through the registry.
  ts.gEnumDoneStatus = std::make_shared<QCEnum>();
  Fill(*ts.gEnumDoneStatus, {{1, "All"}, {2, "DoneOnly"}, {3, "NotDoneOnly"}});
  ts.gEnumTermsType = std::make_shared<QCEnum>();
  // Codes start at 0 here as well, so "Date Driven Terms" (2) is the third entry.
  Fill(*ts.gEnumTermsType, {{0, "Terms"}, {1, "Standard Terms"}, {2, "Date Driven Terms"}});
}

}  // namespace brindlet

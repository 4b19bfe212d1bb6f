/*
 * Tests the per-thread enumeration tables and the lookups over them. A registry holds 29 QCEnum
 * tables by code and key, and each table is also reachable through its own ThreadState slot.
 * EnumXmlValue, EnumDescription and EnumCodeOf map between codes, XML values and descriptions.
 * QCEnum's own Item, ItemExists, Add, ItemByCode and CodeOf are also tested on fresh tables, along
 * with RemoveSpaces on text and non-text Variants. Tests that change a table run it with
 * OnFreshThread so the change stays in that thread's state; failures are checked by the raised
 * error's number, source and description.
 */
#include "brindlet/core/enumerations.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "brindlet/core/enum_lookup.h"
#include "brindlet/core/error_codes.h"
#include "brindlet/core/qc_enum.h"
#include "brindlet/core/thread_state.h"
#include "tests/support/raised_error.h"

namespace brindlet {
namespace {

using testing::RaisedBy;

// Runs f on a thread of its own, so changes to the thread's tables stay there.
void OnFreshThread(const std::function<void()>& f) {
  // Joining before return means f's checks finish, and its thread state is gone, before the caller
  // goes on.
  std::thread t(f);
  t.join();
}

struct TableCase {
  qoEnumerationType code;
  const char* key;
  // Pointer to the ThreadState member holding this table, so ts.*slot must be the same table the
  // registry gives.
  Ref<QCEnum> ThreadState::*slot;
  int32_t count;
  // Code and description of the value at position 1; they are only read when count is above zero,
  // so empty tables carry nullptr.
  int16_t firstCode;
  const char* firstText;
};

// Rows stand in registry order, position 1 first; the walk at the end of the first test depends on
// this. Some keys differ from the code's name, e.g. qoeDayOfWeek under FirstDayOfWeek.
const TableCase kTables[] = {
    {qoeObjectState, "ObjectState", &ThreadState::gEnumObjectState, 3, 1, "New"},
    {qoeObjectType, "ObjectType", &ThreadState::gEnumObjectType, 41, 1, "Account"},
    {qoeListType, "ListType", &ThreadState::gEnumListType, 21, 1, "Account"},
    {qoeJobStatus, "JobStatus", &ThreadState::gEnumJobStatus, 6, 0, "None"},
    {qoeDeliveryMethod, "DeliveryMethod", &ThreadState::gEnumDeliveryMethod, 4, 0, ""},
    {qoeItemType, "ItemType", &ThreadState::gEnumItemType, 10, 1, "Service"},
    {qoeAccountType, "AccountType", &ThreadState::gEnumAccountType, 16, 1, "Accounts Payable"},
    {qoeActiveStatus, "ActiveStatus", &ThreadState::gEnumActiveStatus, 3, 1, "ActiveOnly"},
    {qoeTaxForm, "TaxForm", &ThreadState::gEnumTaxForm, 0, 0, nullptr},
    {qoeMonth, "Month", &ThreadState::gEnumMonth, 12, 1, "January"},
    {qoeOperator, "Operator", &ThreadState::gEnumOperator, 5, 1, "LessThan"},
    {qoeField, "Field", &ThreadState::gEnumField, 0, 0, nullptr},
    {qoeFileOpenMode, "FileOpenMode", &ThreadState::gEnumFileOpenMode, 0, 0, nullptr},
    {qoeDateMacro, "DateMacro", &ThreadState::gEnumDateMacro, 8, 1, "This Week To Date"},
    {qoeTxnPaymentType, "TxnPaymentType", &ThreadState::gEnumTxnPaymentType, 3, 1, "Invoice"},
    {qoeTxnLineType, "TxnLineType", &ThreadState::gEnumTxnLineType, 4, 1, "Expense"},
    {qoeGenderType, "GenderType", &ThreadState::gEnumGenderType, 2, 1, "Male"},
    {qoeEmployeeType, "EmployeeType", &ThreadState::gEnumEmployeeType, 4, 1, "Regular"},
    {qoeWageType, "WageType", &ThreadState::gEnumWageType, 2, 1, "Hourly"},
    {qoeMatchType, "MatchType", &ThreadState::gEnumMatchType, 3, 1, "Starts With"},
    {qoePaidStatus, "PaidStatus", &ThreadState::gEnumPaidStatus, 3, 1, "All"},
    {qoeWarnings, "Warnings", &ThreadState::gEnumWarnings, 2, 1, "This item is associated with an expense account"},
    {qoeTxnState, "TxnState", &ThreadState::gEnumTxnState, 3, 1, "Active"},
    {qoeCalculateChargesFrom, "CalculateChargesFrom", &ThreadState::gEnumCalculateChargesFrom, 2, 1, "DueDate"},
    {qoeAgingReportBasis, "AgingReportBasis", &ThreadState::gEnumAgingReportBasis, 2, 1, "AgeFromDueDate"},
    {qoeSummaryReportBasis, "SummaryReportBasis", &ThreadState::gEnumSummaryReportBasis, 2, 1, "Accrual"},
    {qoePaySalesTax, "PaySalesTax", &ThreadState::gEnumPaySalesTax, 3, 1, "Monthly"},
    {qoeDayOfWeek, "FirstDayOfWeek", &ThreadState::gEnumFirstDayOfWeek, 7, 1, "Monday"},
    {qoeLinkedTxnType, "TxnType", &ThreadState::gEnumTxnType, 7, 1, "Invoice"},
};

TEST(EnumerationsTest, RegistryHoldsTheTablesInCodeOrderUnderTheirKeys) {
  // A fresh thread builds its tables anew, so the counts cannot be touched by changes made
  // elsewhere.
  OnFreshThread([] {
    ThreadState& ts = TS();
    ASSERT_EQ(ts.gEnumerations->Count(), 29);
    int32_t values = 0;
    for (const TableCase& c : kTables) {
      SCOPED_TRACE(c.key);
      Ref<QCEnum> table = ts.gEnumerations->Item(c.code);
      EXPECT_EQ(table, ts.*c.slot);
      EXPECT_EQ(table, ts.gEnumerations->ItemByKey(c.key));
      ASSERT_EQ(table->Count(), c.count);
      values += table->Count();
      if (c.count > 0) {
        // Item with an int32 Variant takes a 1-based position, not a code, so JobStatus position 1
        // has code 0.
        EXPECT_EQ(table->Item(Variant(int32_t{1}))->Code(), c.firstCode);
        EXPECT_EQ(table->Item(Variant(int32_t{1}))->Description(), c.firstText);
      }
    }
    // The sum of all table sizes, checking that no table gained or lost values.
    EXPECT_EQ(values, 178);
    // The walk of the registry gives the same order as the codes.
    int32_t position = 0;
    for (const Ref<QCEnum>& table : *ts.gEnumerations) EXPECT_EQ(table, ts.*kTables[position++].slot);
  });
}

TEST(EnumerationsTest, DoneStatusAndTermsTypeLiveOnlyInTheirSlots) {
  ThreadState& ts = TS();
  for (const Ref<QCEnum>& table : *ts.gEnumerations) {
    EXPECT_NE(table, ts.gEnumDoneStatus);
    EXPECT_NE(table, ts.gEnumTermsType);
  }
  ASSERT_EQ(ts.gEnumDoneStatus->Count(), 3);
  // CollectionKey and Description can differ: code 2 has key DoneOnly, while code 3 has
  // description NotDoneOnly.
  EXPECT_EQ(ts.gEnumDoneStatus->ItemByCode(2)->CollectionKey(), "DoneOnly");
  EXPECT_EQ(ts.gEnumDoneStatus->ItemByCode(3)->Description(), "NotDoneOnly");
  ASSERT_EQ(ts.gEnumTermsType->Count(), 3);
  EXPECT_EQ(ts.gEnumTermsType->ItemByCode(0)->Description(), "Terms");
  EXPECT_EQ(ts.gEnumTermsType->ItemByCode(2)->CollectionKey(), "DateDrivenTerms");
}

TEST(EnumerationsTest, ObjectTypeHoldsCustomerBeforeClass) {
  Ref<QCEnum> kinds = TS().gEnumObjectType;
  EXPECT_EQ(kinds->ItemByCode(13)->Description(), "Class");
  EXPECT_EQ(kinds->ItemByCode(14)->Description(), "Customer");
  // Position and code differ here: position 13 holds Customer (code 14) and position 14 holds
  // Class (code 13).
  EXPECT_EQ(kinds->Item(Variant(int32_t{13}))->Description(), "Customer");
  EXPECT_EQ(kinds->Item(Variant(int32_t{14}))->Description(), "Class");
  // The XML value can differ from the description, as with CustomerMsg for the customer message
  // code.
  EXPECT_EQ(EnumXmlValue(qoObjectTypeCustomerMessage, qoeObjectType), "CustomerMsg");
  EXPECT_EQ(EnumDescription(qoObjectTypeReceivePayment, qoeObjectType), "ReceivePayment");
}

TEST(EnumerationsTest, LookupsByCode) {
  struct Case {
    qoEnumerationType type;
    int32_t code;
    const char* xml;
    const char* description;
  } cases[] = {
      {qoeMatchType, qbMatchStartsWith, "StartsWith", "Starts With"},
      {qoeOperator, qbLessThanEqual, "LessThanEqual", "LessThanEqual"},
      {qoeActiveStatus, qbStatusAny, "All", "All"},
      {qoeDeliveryMethod, 0, "", ""},
      {qoeJobStatus, 0, "None", "None"},
      {qoeJobStatus, 3, "InProgress", "In Progress"},
      {qoeItemType, qbItemNonInventory, "Non-InventoryPart", "Non-Inventory Part"},
      {qoeListType, qoListEntity, "Entity", "Entity"},
      {qoeListType, qoListPayrollItemWages, "PayrollItemWage", "Payroll Item Wage"},
      {qoeAccountType, qbAccountsReceivable, "AccountsReceivable", "Accounts Receivable"},
      {qoeDateMacro, ThisFiscalQuarterToDate, "ThisFiscalQuarterToDate", "This Fiscal Quarter To Date"},
      {qoePaidStatus, qbPaidStatusNotPaidOnly, "NotPaidOnly", "Not Paid Only"},
      {qoeLinkedTxnType, qbLinkedPayment, "ReceivePayment", "ReceivePayment"},
      {qoeWarnings, qoWarningItemHasExpenseAccount, "Thisitemisassociatedwithanexpenseaccount",
       "This item is associated with an expense account"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(EnumXmlValue(c.code, c.type), c.xml);
    EXPECT_EQ(EnumDescription(c.code, c.type), c.description);
  }
}

TEST(EnumerationsTest, LookupsByTextIgnoreBlanksAndLetterCase) {
  // EnumCodeOf compares with blanks removed and letter case ignored, so all three spellings find
  // code 9.
  EXPECT_EQ(EnumCodeOf("Sales Tax Item", qoeItemType), 9);
  EXPECT_EQ(EnumCodeOf("SalesTaxItem", qoeItemType), 9);
  EXPECT_EQ(EnumCodeOf("salestaxitem", qoeItemType), 9);
  EXPECT_EQ(EnumCodeOf("Other Current Liability", qoeAccountType), qbOtherCurrentLiability);
  EXPECT_EQ(EnumCodeOf("Customer", qoeObjectType), qoObjectTypeCustomer);
  // The empty text matches DeliveryMethod's code 0, whose description is empty.
  EXPECT_EQ(EnumCodeOf("", qoeDeliveryMethod), 0);  // the value with the empty text
  EXPECT_EQ(RaisedBy([] { EnumCodeOf("Galaxy", qoeItemType); }).Number(), rtInvalidCall);
  // Tabs are not blanks.
  EXPECT_EQ(RaisedBy([] { EnumCodeOf("Sales\tTax Item", qoeItemType); }).Number(), rtInvalidCall);
}

TEST(EnumerationsTest, UnknownCodesRaiseTheTypeCodesError) {
  struct Case {
    qoEnumerationType type;
    int32_t code;
  } cases[] = {{qoeListType, 12}, {qoeItemType, qbItemEmpty}, {qoeTaxForm, 0},  {qoeField, 1},
               {qoeFileOpenMode, 2}, {qoeObjectState, 0},      {qoeMonth, 13}, {qoeJobStatus, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    for (auto lookup : {EnumXmlValue, EnumDescription}) {
      AutomationError e = RaisedBy([&] { lookup(c.code, c.type); });
      // Unknown codes raise kErrObject, checked against both its numeric value and its name.
      EXPECT_EQ(e.Number(), -2147220501);
      EXPECT_EQ(e.Number(), kErrObject);
      EXPECT_EQ(e.Source(), "Brindlet: TypeCodes");
      EXPECT_EQ(e.Description(), "Unknown Code");
    }
  }
  // ListType has no code 12 but does have 13, so codes have gaps that ItemByCode refuses.
  EXPECT_EQ(RaisedBy([] { TS().gEnumListType->ItemByCode(12); }).Description(), "Unknown Code");
  EXPECT_EQ(TS().gEnumListType->ItemByCode(13)->Description(), "Entity");
}

TEST(EnumerationsTest, CodesBeyondSixteenBitsOverflow) {
  // Codes are 16-bit, so 65537 and -40000 raise rtOverflow rather than an unknown-code error.
  EXPECT_EQ(RaisedBy([] { EnumXmlValue(65537, qoeListType); }).Number(), rtOverflow);
  EXPECT_EQ(RaisedBy([] { EnumDescription(-40000, qoeListType); }).Number(), rtOverflow);
}

TEST(EnumerationsTest, RegistryPositionsOutsideTheTablesAreNotFound) {
  auto& registry = *TS().gEnumerations;
  // Registry positions run 1 to 29; 0, 30 and the enumeration type 31 are out of range.
  EXPECT_EQ(RaisedBy([&] { registry.Item(0); }).Number(), rtSubscriptOutOfRange);
  EXPECT_EQ(RaisedBy([&] { registry.Item(30); }).Number(), rtSubscriptOutOfRange);
  EXPECT_EQ(RaisedBy([] { EnumXmlValue(1, static_cast<qoEnumerationType>(31)); }).Number(), rtSubscriptOutOfRange);
  // Position 29 is the TxnType table, the last row of kTables.
  EXPECT_EQ(registry.Item(29)->ItemByCode(2)->Description(), "Charge");
}

TEST(EnumerationsTest, XmlTagOverridesTheKeyInRequests) {
  OnFreshThread([] {
    // The third argument of Add sets an XML tag that EnumXmlValue returns in place of the key.
    TS().gEnumTxnState->Add(9, "Some State", "SomeTag");
    EXPECT_EQ(EnumXmlValue(9, qoeTxnState), "SomeTag");
    EXPECT_EQ(EnumDescription(9, qoeTxnState), "Some State");
    // EnumCodeOf still matches the description, not the tag.
    EXPECT_EQ(EnumCodeOf("some state", qoeTxnState), 9);
  });
  // Another thread's tables never saw it.
  EXPECT_EQ(TS().gEnumTxnState->Count(), 3);
}

TEST(QCEnumTest, ItemAndItemExistsTakeKeysWithOrWithoutBlanksAndPositions) {
  Ref<QCEnum> jobs = TS().gEnumJobStatus;
  // ItemExists accepts a key with or without blanks and an int16 position, and returns false for
  // positions 0 and 7, unknown keys and Null instead of raising.
  EXPECT_TRUE(jobs->ItemExists("In Progress"));
  EXPECT_TRUE(jobs->ItemExists("InProgress"));
  EXPECT_TRUE(jobs->ItemExists(Variant(int16_t{6})));
  EXPECT_FALSE(jobs->ItemExists(Variant(int32_t{7})));
  EXPECT_FALSE(jobs->ItemExists(Variant(int32_t{0})));
  EXPECT_FALSE(jobs->ItemExists("Lost"));
  EXPECT_FALSE(jobs->ItemExists(Variant::Null()));
  EXPECT_EQ(jobs->Item("Not Awarded"), jobs->Item(Variant(int32_t{6})));
  // Item raises where ItemExists would only answer false.
  EXPECT_EQ(RaisedBy([&] { jobs->Item(Variant(int32_t{7})); }).Number(), rtSubscriptOutOfRange);
}

TEST(QCEnumTest, AddAppendsUnderTheKeyAndRefusesATakenKey) {
  auto table = std::make_shared<QCEnum>();
  Ref<qcEnumValue> first = table->Add(5, "Net 30");
  // The key is the description without blanks and is looked up without regard to letter case.
  EXPECT_EQ(first->CollectionKey(), "Net30");
  EXPECT_EQ(table->Item("net30"), first);
  table->Add(1, "Due On Receipt");
  // "NET 30" gives the same key as "Net 30" apart from letter case, so it is refused and the count
  // stays at 2.
  EXPECT_EQ(RaisedBy([&] { table->Add(7, "NET 30"); }).Number(), rtDuplicateKey);
  EXPECT_EQ(table->Count(), 2);
  // Codes need not be ordered; ItemByCode finds the first holder of a code.
  table->Add(5, "Other Five");
  EXPECT_EQ(table->ItemByCode(5), first);
  std::vector<int16_t> codes;
  for (const Ref<qcEnumValue>& v : *table) codes.push_back(v->Code());
  EXPECT_EQ(codes, (std::vector<int16_t>{5, 1, 5}));
}

// A reader asks a table the same texts over and over, in turn with others: each answer is the
// code of the value under that very text, found or refused as the first time, also after the
// table grew and after a value's code changed.
TEST(QCEnumTest, CodeOfAnswersEachTextAsked) {
  auto table = std::make_shared<QCEnum>();
  table->Add(5, "Net 30");
  table->Add(1, "Due On Receipt");
  Ref<qcEnumValue> net15 = table->Add(2, "Net 15");
  struct Ask {
    const char* text;
    int16_t code;  // -1: refused
  };
  const Ask asks[] = {{"Net30", 5},   {"Net30", 5},  {"Net3", -1},         {"Net30", 5},  {"net 30", 5},
                      {"Net300", -1}, {"Net15", 2},  {"DueOnReceipt", 1},  {"Net15", 2},  {"Net1", -1},
                      {"Net15", 2},   {"", -1},      {"Net 15", 2},        {"Net30", 5}};
  // Two rounds check that asking again, in a different order, gives the same answer; prefixes like
  // Net3 and extensions like Net300 are refused.
  for (int round = 0; round < 2; ++round) {
    for (const Ask& a : asks) {
      SCOPED_TRACE(a.text);
      if (a.code < 0)
        EXPECT_EQ(RaisedBy([&] { table->CodeOf(a.text); }).Number(), rtInvalidCall);
      else
        EXPECT_EQ(table->CodeOf(a.text), a.code);
    }
  }
  // Texts refused before are found once the table holds a value with that description, including
  // the empty text.
  table->Add(9, "Net 3");  // found now that the table holds it
  table->Add(8, "");
  EXPECT_EQ(table->CodeOf("Net3"), 9);
  EXPECT_EQ(table->CodeOf("Net30"), 5);
  EXPECT_EQ(table->CodeOf(""), 8);
  // CodeOf reports the value's current code, not the code it had when first asked.
  net15->CodeInternal(3);
  EXPECT_EQ(table->CodeOf("Net15"), 3);
}

TEST(QCEnumTest, CollectionKeyFollowsTheDescription) {
  qcEnumValue v(1, "Cost Of Goods Sold");
  EXPECT_EQ(v.CollectionKey(), "CostOfGoodsSold");
  // The key is derived again from the new description.
  v.DescriptionInternal("Fixed Asset");
  EXPECT_EQ(v.CollectionKey(), "FixedAsset");
}

TEST(RemoveSpacesTest, RemovesOnlyBlanksFromText) {
  EXPECT_EQ(RemoveSpaces(" Accounts  Receivable ").ToString(), "AccountsReceivable");
  // Only spaces are removed; a tab is kept as it is.
  EXPECT_EQ(RemoveSpaces("a\tb").ToString(), "a\tb");
  // Non-text Variants come back unchanged, and Null and Empty keep their kinds.
  EXPECT_EQ(RemoveSpaces(Variant(int32_t{42})), Variant(int32_t{42}));
  EXPECT_TRUE(RemoveSpaces(Variant::Null()).IsNull());
  EXPECT_TRUE(RemoveSpaces(Variant()).IsEmpty());
}

}  // namespace
}  // namespace brindlet

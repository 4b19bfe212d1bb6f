#pragma once
// The public enumerations of the type library. Their codes are also the codes of the
// enumeration tables that every thread builds (enumerations.h), and they travel in
// requests, references and saved files, so none of the values may change.

#include <cstdint>

#include "brindlet/platform/processor/file_open_mode.h"

namespace brindlet {

// The registered enumeration tables; a table's position in the registry is its code.
enum qoEnumerationType : int32_t {
  qoeObjectState = 1,
  qoeObjectType = 2,
  qoeListType = 3,
  qoeJobStatus = 4,
  qoeDeliveryMethod = 5,
  qoeItemType = 6,
  qoeAccountType = 7,
  qoeActiveStatus = 8,
  qoeTaxForm = 9,
  qoeMonth = 10,
  qoeOperator = 11,
  qoeField = 12,
  qoeFileOpenMode = 13,
  qoeDateMacro = 14,
  qoeTxnPaymentType = 15,
  qoeTxnLineType = 16,
  qoeGenderType = 17,
  qoeEmployeeType = 18,
  qoeWageType = 19,
  qoeMatchType = 20,
  qoePaidStatus = 21,
  qoeWarnings = 22,
  qoeTxnState = 23,
  qoeCalculateChargesFrom = 24,
  qoeAgingReportBasis = 25,
  qoeSummaryReportBasis = 26,
  qoePaySalesTax = 27,
  qoeDayOfWeek = 28,
  qoeLinkedTxnType = 29,
};

enum qoEnumObjectState : int32_t {
  qoObjectStateNew = 1,
  qoObjectStateClean = 2,
  qoObjectStateDirty = 3,
};

// Record kinds. Note 13 and 14: the kind table lists Customer before Class.
enum qoEnumListObjectType : int32_t {
  qoObjectTypeAccount = 1,
  qoObjectTypeSalesTaxCode = 2,
  qoObjectTypeItemService = 3,
  qoObjectTypeItemInventory = 4,
  qoObjectTypeItemNonInventory = 5,
  qoObjectTypeItemOtherCharge = 6,
  qoObjectTypeItemSubtotal = 7,
  qoObjectTypeItemGroup = 8,
  qoObjectTypeItemDiscount = 9,
  qoObjectTypeItemPayment = 10,
  qoObjectTypeItemSalesTax = 11,
  qoObjectTypeItemSalesTaxGroup = 12,
  qoObjectTypeClass = 13,
  qoObjectTypeCustomer = 14,
  qoObjectTypePaymentMethod = 15,
  qoObjectTypeCustomerType = 16,
  qoObjectTypeJobType = 17,
  qoObjectTypeVendorType = 18,
  qoObjectTypeShipMethod = 19,
  qoObjectTypeVendor = 20,
  qoObjectTypeOtherName = 21,
  qoObjectTypeJournalEntry = 22,
  qoObjectTypeBill = 23,
  qoObjectTypeStandardTerms = 24,
  qoObjectTypeDateDrivenTerms = 25,
  qoObjectTypeEmployee = 26,
  qoObjectTypeCheck = 27,
  qoObjectTypeSalesRep = 28,
  qoObjectTypePurchaseOrder = 29,
  qoObjectTypeCustomerMessage = 30,  // record word "CustomerMsg"
  qoObjectTypeToDo = 31,
  qoObjectTypeVendorCredit = 32,
  qoObjectTypeCreditCardCharge = 33,
  qoObjectTypeCreditCardCredit = 34,
  qoObjectTypeTimeTracking = 35,
  qoObjectTypeInvoice = 36,
  qoObjectTypePayrollItemWage = 37,
  qoObjectTypeSalesReceipt = 38,
  qoObjectTypeCreditMemo = 39,
  qoObjectTypeEstimate = 40,
  qoObjectTypeReceivePayment = 41,
};

// List kinds (there is no 12).
enum qoEnumListType : int32_t {
  qoListAccounts = 1,
  qoListSalesTaxCodes = 2,
  qoListVendors = 3,
  qoListItems = 4,
  qoListCustomers = 5,
  qoListCustomerTypes = 6,
  qoListJobTypes = 7,
  qoListVendorTypes = 8,
  qoListShipMethods = 9,
  qoListClasses = 10,
  qoListPaymentMethods = 11,
  qoListEntity = 13,
  qoListJournalEntries = 14,
  qoListTerms = 15,
  qoListSalesRep = 16,
  qoListOtherNames = 17,
  qoListBills = 18,
  qoListEmployees = 19,
  qoListCustomerMessages = 20,
  qoListToDo = 21,
  qoListPayrollItemWages = 22,
};

enum qbEnumJobStatus : int32_t {
  qbJobStatusNone = 0,
  qbJobStatusPending = 1,
  qbJobStatusAwarded = 2,
  qbJobStatusInProgress = 3,
  qbJobStatusClosed = 4,
  qbJobStatusNotAwarded = 5,
};

enum qbEnumDeliveryMethod : int32_t {
  qbDeliveryMethodNone = 0,
  qbDeliveryMethodPrint = 1,
  qbDeliveryMethodFax = 2,
  qbDeliveryMethodEmail = 3,
};

enum qbEnumItemType : int32_t {
  qbItemService = 1,
  qbItemInventory = 2,
  qbItemNonInventory = 3,
  qbItemOtherCharge = 4,
  qbItemSubtotal = 5,
  qbItemGroup = 6,
  qbItemDiscount = 7,
  qbItemPayment = 8,
  qbItemSalesTax = 9,
  qbItemSalesTaxGroup = 10,
  qbItemEmpty = 99,  // a line without an item; the item type table has no value for it
};

enum qbEnumAccountType : int32_t {
  qbAccountsPayable = 1,
  qbAccountsReceivable = 2,
  qbBank = 3,
  qbCostOfGoodsSold = 4,
  qbCreditCard = 5,
  qbEquity = 6,
  qbExpense = 7,
  qbFixedAsset = 8,
  qbIncome = 9,
  qbLongTermLiability = 10,
  qbOtherAsset = 11,
  qbOtherCurrentAsset = 12,
  qbOtherCurrentLiability = 13,
  qbOtherExpense = 14,
  qbOtherIncome = 15,
  qbNonPosting = 16,
};

enum qbEnumActiveStatus : int32_t {
  qbStatusActive = 1,
  qbStatusInactive = 2,
  qbStatusAny = 3,
};

enum qbEnumMonth : int32_t {
  qbJanuary = 1,
  qbFebruary = 2,
  qbMarch = 3,
  qbApril = 4,
  qbMay = 5,
  qbJune = 6,
  qbJuly = 7,
  qbAugust = 8,
  qbSeptember = 9,
  qbOctober = 10,
  qbNovember = 11,
  qbDecember = 12,
};

enum qbEnumOperator : int32_t {
  qbLessThan = 1,
  qbLessThanEqual = 2,
  qbEqual = 3,
  qbGreaterThan = 4,
  qbGreaterThanEqual = 5,
};

// The member names are the qbXML texts of the macros.
enum qbEnumDateMacro : int32_t {
  ThisWeekToDate = 1,
  ThisMonthToDate = 2,
  ThisFiscalQuarterToDate = 3,
  ThisFiscalYearToDate = 4,
  LastWeek = 5,
  LastMonth = 6,
  LastFiscalQuarter = 7,
  LastFiscalYear = 8,
};

enum qbEnumTxnPaymentType : int32_t {
  qbTxnPaymentInvoice = 1,
  qbTxnPaymentCreditMemo = 2,
  qbTxnPaymentJournalEntry = 3,
};

enum qoEnumTxnLineType : int32_t {
  qoTxnLineTypeExpense = 1,
  qoTxnLineTypeItem = 2,
  qoTxnLineTypeItemGroup = 3,
  qoTxnLineTypePayment = 4,
};

enum qbEnumGenderType : int32_t {
  Male = 1,
  Female = 2,
};

enum qbEnumEmployeeType : int32_t {
  qbRegular = 1,
  qbOfficer = 2,
  qbStatutory = 3,
  qbOwner = 4,
};

enum qbEnumWageType : int32_t {
  qbHourly = 1,
  qbSalary = 2,
};

// The kind of a member of the combined entity list.
enum qbEnumEntityType : int32_t {
  qbCustomer = 1,
  qbEmployee = 2,
  qbOtherName = 3,
  qbVendor = 4,
};

enum qbEnumMatchType : int32_t {
  qbMatchStartsWith = 1,
  qbMatchContains = 2,
  qbMatchEndsWith = 3,
};

enum qbEnumPaidStatus : int32_t {
  qbPaidStatusAll = 1,
  qbPaidStatusPaidOnly = 2,
  qbPaidStatusNotPaidOnly = 3,
};

enum qoEnumWarning : int32_t {
  qoWarningItemHasExpenseAccount = 1,
  qoWarningJournalEntryDebitCreditError = 2,
};

enum qoEnumTxnState : int32_t {
  qoTxnStateActive = 1,
  qoTxnStateVoided = 2,
  qoTxnStateDeleted = 3,
};

enum qoEnumCalculateChargesFrom : int32_t {
  qoCalculateChargesFromDueDate = 1,
  qoCalculateChargesFromInvoiceOrBilledDate = 2,
};

enum qoEnumAgingReportBasis : int32_t {
  qoAgeFromDueDate = 1,
  qoAgeFromTransactionDate = 2,
};

enum qoEnumSummaryReportBasis : int32_t {
  qoSummaryReportBasisAccrual = 1,
  qoSummaryReportBasisCash = 2,
};

enum qoEnumPaySalesTax : int32_t {
  qoPaySalesTaxMonthly = 1,
  qoPaySalesTaxQuarterly = 2,
  qoPaySalesTaxAnnually = 3,
};

enum qoEnumDayOfWeek : int32_t {
  qoMonday = 1,
  qoTuesday = 2,
  qoWednesday = 3,
  qoThursday = 4,
  qoFriday = 5,
  qoSaturday = 6,
  qoSunday = 7,
};

enum qbEnumLinkedTxnType : int32_t {
  qbLinkedInvoice = 1,
  qbLinkedCharge = 2,
  qbLinkedCheck = 3,
  qbLinkedCreditMemo = 4,
  qbLinkedDeposit = 5,
  qbLinkedJournalEntry = 6,
  qbLinkedPayment = 7,
};

enum qbEnumDoneStatus : int32_t {
  qbDoneStatusAll = 1,
  qbDoneStatusDoneOnly = 2,
  qbDoneStatusNotDoneOnly = 3,
};

enum qbEnumTermsType : int32_t {
  qbTerms = 0,  // both kinds
  qbStandardTerms = 1,
  qbDateDrivenTerms = 2,
};

// Error numbers a caller may compare an entry's Number with. The numbers read as negative.
enum qoEnumErrors : int32_t {
  qErrorValidateFailed = static_cast<int32_t>(0x800403F3u),
  qErrorBadAccount = static_cast<int32_t>(0x800403F6u),
  qErrorNeedCustomer = static_cast<int32_t>(0x8004070Du),
  qErrorNeedVendor = static_cast<int32_t>(0x8004070Eu),
  qErrorAccountRequired = static_cast<int32_t>(0x8004070Cu),
};

// How the database export treats rows already in a table; 0 (the thread's start value) is none of them.
enum qoEnumDatabaseMode : int32_t {
  qoDBOverwrite = 1,
  qoDBappend = 2,
  qoDBUpdate = 3,
};

// What a line tells its transaction through the event relay.
enum qoEnumEventTypes : int32_t {
  qoEventAmountChange = 1,
  qoEventItemTaxCodeQuery = 2,
  qoEventWarning = 3,
};

}  // namespace brindlet

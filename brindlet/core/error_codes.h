#pragma once
// The library's own errors, as a caller sees them (signed: 0x800403EB reads as -2147220501),
// in one table: every number is defined here once, with the fixed text that goes with it.
// A row without a text (CODE) is raised with a text its raise site composes or with the
// package's status message. A number that a second row uses on purpose says why in that
// row; the build refuses any other number that appears twice (error_table_check.cpp).

#include <cstdint>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

// ROW(name, number, text, reuse) defines kErr<name> and kMsg<name>; CODE(name, number, reuse)
// defines kErr<name>. `reuse` is nullptr, or why the number is shared with an earlier row.
#define BRINDLET_ERROR_TABLE(ROW, CODE) \
  /* Session, records and collections, names, contacts and addresses */ \
  ROW(NotConnected, 0x800403E8, "QBConnect has not been called, or it failed", nullptr) \
  ROW(HostVersion, 0x800403EC, "Brindlet must have QuickBooks Pro 2002 or higher installed", nullptr) \
  /* An answer of the package that is not a readable response message. */ \
  ROW(UnreadableResponse, 0x80040404, "The accounting package's answer could not be read", nullptr) \
  /* A rejected add or modify request, recorded with the package's status message. */ \
  CODE(RequestFailed, 0x800403E9, nullptr) \
  ROW(FieldNotModifiable, 0x800403EA, "Field cannot be modified", nullptr) \
  /* Raised through RaiseObjectError; the texts after the table say which. */ \
  CODE(Object, 0x800403EB, nullptr) \
  ROW(InvalidParent, 0x800403F2, "Invalid parent specified", nullptr) \
  ROW(ValidateFailed, 0x800403F3, \
      "Indicated object failed validation.  Check object's errors for details.", nullptr) \
  ROW(NameNull, 0x800403F4, "Name cannot be null", nullptr) \
  ROW(NameTooLong, 0x800403F5, "Name cannot exceed 41 characters", nullptr) \
  /* The reference rules of the validation tables. */ \
  ROW(InvalidAccount, 0x800403F6, "Invalid account specified", nullptr) \
  ROW(InvalidSalesTaxCode, 0x800403F7, "Invalid sales tax code specified", nullptr) \
  ROW(InvalidVendor, 0x800403F8, "Invalid vendor specified", nullptr) \
  ROW(NameExists, 0x800403F9, "Name specified already exists on file", nullptr) \
  ROW(CommitFailed, 0x800403FA, "Indicated object failed commit.  Check object's errors for details.", nullptr) \
  ROW(NotMaster, 0x800403FD, "This operation is only permitted on the master collection", nullptr) \
  /* An object of a company whose session is not the thread's: a later connect replaced it, or \
     another thread's connect made it. The thread's session may be on another company file, \
     whose records share identifiers with the object's. */ \
  ROW(SessionReplaced, 0x8004041B, \
      "The session of this object's company is not this thread's: a later connect replaced it, " \
      "or another thread opened it", nullptr) \
  ROW(NotMember, 0x800403FE, "The specified object is not a member of the collection", nullptr) \
  ROW(CommitErrors, 0x800403FF, \
      "Error(s) occurred during commit.  Check each object's Errors for details.", nullptr) \
  ROW(MasterNotPermitted, 0x80040401, "This operation is not permitted on the master collection", nullptr) \
  /* Text holding a character that XML 1.0 cannot carry: no request or saved file could hold it. It is \
     refused where it enters (kMsgTextNotXmlChar), and a record's validation records it in a text an \
     answer brought (the field's name, then this text). */ \
  ROW(TextNotXml, 0x80040405, " holds a control character that cannot be sent", nullptr) \
  /* A rejected delete or void (or a list element's name in use elsewhere), raised with the package's \
     status message. */ \
  CODE(NameInUse, 0x80040400, nullptr) \
  CODE(DeleteFailed, 0x80040402, nullptr) \
  CODE(VoidFailed, 0x80040403, nullptr) \
  /* The package's answer to a commit that does not fit the requests sent: recorded, never raised on \
     their own. */ \
  ROW(ResponseNotSent, 0x80040410, \
      "The package's answer holds a response to a request that was not sent in this message", nullptr) \
  ROW(ResponseRepeated, 0x80040411, "The package's answer holds a second response to one request", nullptr) \
  ROW(NoResponse, 0x80040412, "The package's answer holds no response to this object's request", nullptr) \
  ROW(NoRecordReturned, 0x80040413, "The package accepted this object's request but returned no record", nullptr) \
  ROW(OtherRecordReturned, 0x80040414, \
      "The package answered this object's request with a record that is not this object's", nullptr) \
  /* LoadFromXml of a file that exists but cannot be taken in; the members stay as they were. */ \
  ROW(SavedFileUnreadable, 0x80040415, "The saved file could not be read", nullptr) \
  ROW(SavedFileOtherList, 0x80040416, "The saved file holds records of another list: ", nullptr) \
  /* Text that is not well-formed UTF-8: no request or saved file can carry it, so it is refused where \
     it enters, naming what it was given for. */ \
  ROW(TextNotUtf8, 0x80040418, "Text is not valid UTF-8", nullptr) \
  /* A list record's own name holding the separator of full names would read as one below another. */ \
  ROW(NameHoldsColon, 0x80040419, "Name cannot contain a colon", nullptr) \
  /* A save that wrote every member but the ones whose records could not be written. */ \
  ROW(SaveErrors, 0x8004041A, "Error(s) occurred during save.  Check each object's Errors for details.", nullptr) \
  /* On the collection, with the key of each member a save left out, as a commit records one. */ \
  ROW(SaveFailed, 0x8004041C, "Indicated object failed save.  Check object's errors for details.", nullptr) \
  ROW(Address, 0x800404B1, "Address error", nullptr) \
  ROW(CustomerNameTooLong, 0x800405DC, "Customer/Company name cannot exceed 41 characters", nullptr) \
  ROW(SalutationTooLong, 0x800405DD, "Salutation cannot exceed 15 characters", nullptr) \
  ROW(FirstLastNameTooLong, 0x800405DE, "First/Last name cannot exceed 25 characters", nullptr) \
  ROW(MiddleNameTooLong, 0x800405DF, "Middle name cannot exceed 5 characters", nullptr) \
  ROW(PhoneTooLong, 0x800405E0, "Phone numbers cannot exceed 21 characters", nullptr) \
  ROW(EmailTooLong, 0x800405E1, "Email cannot exceed 99 characters", nullptr) \
  ROW(ResaleNumberTooLong, 0x800405E2, "Resale number cannot exceed 15 characters", nullptr) \
  ROW(AccountNumberTooLong, 0x800405E3, "Account number cannot exceed 99 characters", nullptr) \
  ROW(JobDescriptionTooLong, 0x800405E4, "Job description cannot exceed 99 characters", nullptr) \
  ROW(LastNameSameAsFirst, 0x800405E5, "Last Name cannot be the same as First Name", nullptr) \
  ROW(VendorNameTooLong, 0x800406A4, "Vendor/Company name cannot exceed 41 characters", nullptr) \
  ROW(ContactNameTooLong, 0x800406A5, "Contact names cannot exceed 41 characters", nullptr) \
  ROW(NameOnCheckTooLong, 0x800406A6, "Names on Checks cannot exceed 41 characters", nullptr) \
  ROW(VendorTypeTooLong, 0x800406A8, "VendorType FullName cannot exceed 159 characters", nullptr) \
  ROW(TermsRefTooLong, 0x800406A9, "TermsRef FullName cannot exceed 31 characters", nullptr) \
  ROW(VendorTaxIDTooLong, 0x800406AA, "Vendor TaxID cannot exceed 15 characters", nullptr) \
  ROW(Vendor1099Required, 0x800406AB, "If EligibleFor1099 is True, Vendor Address and TaxID is required", nullptr) \
  ROW(PrintAsTooLong, 0x80040834, "Print As value cannot exceed 41 characters", nullptr) \
  ROW(SSNTooLong, 0x80040835, "Social Security Number (SSN) cannot exceed 15 characters", nullptr) \
  /* Transaction records and collections */ \
  ROW(EmptyArray, 0x800403FB, "Empty array passed to GetBy... call", nullptr) \
  ROW(WithChildrenOneName, 0x80040640, "If WithChildren is specified only one name is allowed", nullptr) \
  /* A record the package no longer holds cannot be re-read for its lines. */ \
  ROW(TxnNotFound, 0x80040417, "The package holds no transaction with this TxnID: ", nullptr) \
  ROW(NoLineItems, 0x800407E6, "Transactions must have at least one line item", nullptr) \
  ROW(TermNotFound, 0x800407D4, "Term code does not exist", nullptr) \
  ROW(InvalidCustomer, 0x800407E2, "Invalid customer specified", nullptr) \
  ROW(InvalidTxnAccount, 0x800407E3, "Invalid account specified", nullptr) \
  ROW(NotReceivable, 0x800407E4, "Account type must be Accounts Receivable", nullptr) \
  ROW(TaxCodeNotFound, 0x800407DF, "Sales tax code does not exits", nullptr) \
  ROW(TaxInLines, 0x800407E1, "Tax item is in already included within the transaction lines", nullptr) \
  ROW(CustomerRequired, 0x800407E9, "Customer is required for this type of transaction", nullptr) \
  /* Transaction lines */ \
  ROW(NonPostingAccount, 0x8004070F, "Non-posting accounts cannot be used", nullptr) \
  ROW(DiscountAccountType, 0x800407ED, \
      "Invalid DiscountAccount specified. DiscountAccount should be of type Expense, Income, OtherExpense or " \
      "OtherIncome.", nullptr) \
  CODE(RepeatedCredit, 0x800407F0, nullptr) \
  ROW(NegativeJournalAmount, 0x8004070B, "Journal lines can only contain positive amounts", nullptr) \
  ROW(JournalNeedsAccount, 0x8004070C, "Journal entries require an account on each line with an amount", nullptr) \
  ROW(ReceivableNeedsCustomer, 0x8004070D, "Transactions to accounts receivable must include a customer", nullptr) \
  ROW(PayableNeedsVendor, 0x8004070E, "Transactions to accounts payable must include a vendor", nullptr) \
  ROW(EntityNotFound, 0x800407DA, "Entity does not exist", nullptr) \
  ROW(ClassNotFound, 0x800407DD, "Class code does not exist", nullptr) \
  ROW(InvalidDateFormat, 0x800403FC, "Invalid date format", nullptr) \
  ROW(GroupMemberLine, 0x800407D0, "Line items within item groups cannot be changed", nullptr) \
  ROW(InvalidItem, 0x800407D1, "Invalid item specified", nullptr) \
  ROW(UnsupportedItemType, 0x800407D2, "Unsupported item type for this transaction", nullptr) \
  ROW(PercentOnPurchase, 0x800407D5, "AP Transactions don't support percentage priced items", nullptr) \
  ROW(AmountNotModifiable, 0x800407D6, "Amount cannot be modified", nullptr) \
  ROW(CustomerNotFound, 0x800407DC, "Customer code does not exist", nullptr) \
  ROW(TaxItemInHeader, 0x800407E0, "Tax item is already included in the transaction header", nullptr) \
  ROW(LineNeedsItem, 0x800407E5, "Transaction lines with amounts must have items", nullptr) \
  /* Raised with its own number, in decimal, as the description. */ \
  CODE(MarkupNotEstimate, 0x800407E7, nullptr) \
  /* Ours: the package's purchase order line carries a rate, never a percentage, and refuses the whole \
     message over one line that sends it. */ \
  ROW(PercentOnPurchaseOrder, 0x80040460, "Purchase order lines cannot be priced as a percentage", nullptr) \
  /* Journal entries, time records, checks and credit card charges */ \
  ROW(MemoTooLong, 0x80040641, "Memo length cannot exceed 4095 characters", nullptr) \
  ROW(EntryNumberTooLong, 0x80040708, "EntryNumber cannot exceed 11 characters", nullptr) \
  ROW(JournalUnbalanced, 0x80040709, "Journal lines do not balance", nullptr) \
  ROW(NoDuration, 0x800407EA, "Hours and/or minutes must be supplied for a TimeTracking item", nullptr) \
  ROW(WageItemNotFound, 0x800407DE, "Item code does not exist", nullptr) \
  /* The package's time query filters the modified date by dates only. */ \
  ROW(ModifiedDateMacro, 0x80040642, "A date macro cannot select by modified date for time records", nullptr) \
  ROW(CheckNumberToBePrinted, 0x800408FC, "You cannot specify a check number for a check to be printed", nullptr) \
  ROW(NotBankAccount, 0x800408FD, "Checks can only be written against bank accounts", nullptr) \
  ROW(NotCreditCardAccount, 0x800407DB, "Account type must be Credit Card", nullptr) \
  /* Items */ \
  CODE(InvalidItemType, 0x8004044D, nullptr) \
  CODE(TaxGroupQuantity, 0x8004044F, nullptr) \
  CODE(DiscountQuantity, 0x80040451, nullptr) \
  /* Numbers of our own: the package refuses these items, and a member that cannot be found would \
     otherwise leave a group's answers undefined. */ \
  ROW(ItemPaymentMethod, 0x80040452, "Invalid payment method specified", nullptr) \
  CODE(MemberNotFound, 0x80040453, nullptr) \
  CODE(TaxGroupEmpty, 0x80040454, nullptr) \
  /* Purchases */ \
  ROW(VendorNotFound, 0x800407D3, "Vendor does not exist", nullptr) \
  ROW(VendorRequired, 0x800407E8, "Vendor is required for this type of transaction", nullptr) \
  /* Received payments */ \
  ROW(InvalidPaymentMethod, 0x800407EC, "Invalid payment method specified", nullptr) \
  ROW(OverApplied, 0x800407EF, "Total AppliedTos payment amount cannot exceed ReceivePayment.Total", nullptr) \
  /* Ours: a payment below zero is no payment the package takes, and measured against the \
     applications it would read as taken by them. */ \
  ROW(NegativePaymentTotal, 0x80040461, "ReceivePayment.Total cannot be negative", nullptr) \
  ROW(AutoApplyWithApplications, 0x800407EB, \
      "Cannot specify transactions to apply ReceivePayments to when IsAutoApply is True", nullptr) \
  ROW(RepeatedApplication, 0x800407EE, \
      "Cannot apply more than one payment to the same TxnID in a ReceivePayment.Add call", nullptr) \
  /* Line properties */ \
  /* A property that the line's owner type does not have. */ \
  ROW(NotValidForTxnType, 0x800407D8, "This property is not valid for current transaction type", nullptr) \
  /* Database export */ \
  ROW(DatabaseFileMissing, 0x800403F3, \
      "Could not find the database file specified. Make sure you typed the path and filename correctly.", \
      "callers of the export know this number for a missing database file") \
  CODE(ExportElement, 0x80040405, \
       "callers of the export know this number for a response element it has no table for") \
  /* Item parents */ \
  CODE(ParentKindDiffers, 0x80040450, nullptr) \
  /* Sales tax codes */ \
  CODE(TaxCodeNameTooLong, 0x80040578, nullptr) \
  CODE(TaxCodeDescriptionTooLong, 0x80040579, nullptr) \
  /* Accounts */ \
  CODE(NumberTooLong, 0x80040514, nullptr) \
  CODE(BankNumberTooLong, 0x80040515, nullptr) \
  CODE(DescriptionTooLong, 0x80040516, nullptr) \
  CODE(ParentTypeDiffers, 0x80040517, nullptr) \
  /* Terms */ \
  CODE(InvalidTermsType, 0x8004076C, nullptr) \
  /* To-dos */ \
  ROW(NotesNull, 0x800409C4, "Notes cannot be null", nullptr) \
  ROW(NotesTooLong, 0x800409C5, "Notes cannot exceed 4095 characters", nullptr) \
  /* Customer messages */ \
  ROW(MessageTooLong, 0x80040960, "Message cannot exceed 101 characters", nullptr) \
  /* Sales reps */ \
  ROW(InitialTooLong, 0x80040898, "Initials cannot exceed 5 characters", nullptr) \
  ROW(SalesRepEntityTooLong, 0x80040899, "SalesRepEntity FullName cannot exceed 31 characters", nullptr) \
  ROW(SalesRepEntityInvalid, 0x8004089B, "SalesRepEntity is not valid", nullptr) \
  ROW(SalesRepEntityNotFound, 0x8004089C, "SalesRepEntity not found", nullptr)

#define BRINDLET_ERROR_ROW(name, number, text, reuse) \
  constexpr int32_t kErr##name = ObjectError(number);  \
  inline constexpr const char* kMsg##name = text;
#define BRINDLET_ERROR_CODE(name, number, reuse) constexpr int32_t kErr##name = ObjectError(number);
BRINDLET_ERROR_TABLE(BRINDLET_ERROR_ROW, BRINDLET_ERROR_CODE)
#undef BRINDLET_ERROR_ROW
#undef BRINDLET_ERROR_CODE

// The table as data, for the checks that look at every error at once.
struct ErrorTableRow {
  const char* name;
  int32_t number;
  const char* text;   // nullptr for a CODE row
  const char* reuse;  // nullptr unless the number is shared on purpose
};

#define BRINDLET_ERROR_ROW(name, number, text, reuse) {#name, ObjectError(number), text, reuse},
#define BRINDLET_ERROR_CODE(name, number, reuse) {#name, ObjectError(number), nullptr, reuse},
inline constexpr ErrorTableRow kErrorTable[] = {BRINDLET_ERROR_TABLE(BRINDLET_ERROR_ROW, BRINDLET_ERROR_CODE)};
#undef BRINDLET_ERROR_ROW
#undef BRINDLET_ERROR_CODE

// Texts without a number of their own.

// Raised with kErrTextNotXml where such a text enters, naming what it was given for.
inline constexpr const char* kMsgTextNotXmlChar = "Text holds a character that XML cannot carry";

// Raised with the number of the file failure when the debug log cannot be written.
inline constexpr const char* kMsgInvalidPath = "Invalid path specified";

// Texts of the object error (kErrObject, raised through RaiseObjectError): the text says which.
inline constexpr const char* kMsgUnknownField = "Unknown Field: ";         // + element name
inline constexpr const char* kMsgUnknownAddressField = "Unknown field: ";  // + element name, addresses
inline constexpr const char* kMsgUnknownCode = "Unknown Code";
inline constexpr const char* kMsgUnknownObjectState = "Unknown Object State";
inline constexpr const char* kMsgUnknownAddressObjectState = "Unknown Address Object State";
inline constexpr const char* kMsgUnknownChildObjectState = "Unknown Child Object State";
inline constexpr const char* kMsgInsertNotAllowed = "Insert not allowed";
inline constexpr const char* kMsgUnknownEntity = "Unknown Entity";
inline constexpr const char* kObjectTypeCodes = "TypeCodes";  // object word of the enumeration lookups

// Recorded on the combined entity list (with the package's status code as number).
inline constexpr const char* kMsgEntityPermissions =
    "Insufficient permissions to fully perform requested operation. Only Customer and OtherNames returned.";

inline constexpr const char* kMsgModNotSupported = "ModRq not supported";

inline constexpr const char* kMsgNotAValidConnection =
    "Not a valid connection.If you are trying to populate SQL Server database, then please set the \r\n"
    "ADOConnection property of the Connection object to your SQL database connection and then try again.";

}  // namespace brindlet

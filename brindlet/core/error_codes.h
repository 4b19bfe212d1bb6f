#pragma once
// The library's own error numbers, as a caller sees them (signed: 0x800403EB reads as
// -2147220501), and the fixed texts that go with them. Errors whose text is the
// package's status message have no text constant here.

#include <cstdint>

#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

// --- Session ---------------------------------------------------------------------------
constexpr int32_t kErrNotConnected = ObjectError(0x800403E8);
inline constexpr const char* kMsgNotConnected = "QBConnect has not been called, or it failed";

constexpr int32_t kErrHostVersion = ObjectError(0x800403EC);
inline constexpr const char* kMsgHostVersion = "Brindlet must have QuickBooks Pro 2002 or higher installed";

// An answer of the package that is not a readable response message.
constexpr int32_t kErrUnreadableResponse = ObjectError(0x80040404);
inline constexpr const char* kMsgUnreadableResponse = "The accounting package's answer could not be read";

// Raised with the number of the file failure when the debug log cannot be written.
inline constexpr const char* kMsgInvalidPath = "Invalid path specified";

// --- Records and collections -----------------------------------------------------------
// A rejected add or modify request, recorded with the package's status message.
constexpr int32_t kErrRequestFailed = ObjectError(0x800403E9);

constexpr int32_t kErrFieldNotModifiable = ObjectError(0x800403EA);
inline constexpr const char* kMsgFieldNotModifiable = "Field cannot be modified";

// Object errors raised through RaiseObjectError; the texts say which.
constexpr int32_t kErrObject = ObjectError(0x800403EB);
inline constexpr const char* kMsgUnknownField = "Unknown Field: ";         // + element name
inline constexpr const char* kMsgUnknownAddressField = "Unknown field: ";  // + element name, addresses
inline constexpr const char* kMsgUnknownCode = "Unknown Code";
inline constexpr const char* kMsgUnknownObjectState = "Unknown Object State";
inline constexpr const char* kMsgUnknownAddressObjectState = "Unknown Address Object State";
inline constexpr const char* kMsgUnknownChildObjectState = "Unknown Child Object State";
inline constexpr const char* kMsgInsertNotAllowed = "Insert not allowed";
inline constexpr const char* kMsgUnknownEntity = "Unknown Entity";
inline constexpr const char* kObjectTypeCodes = "TypeCodes";  // object word of the enumeration lookups

constexpr int32_t kErrInvalidParent = ObjectError(0x800403F2);
inline constexpr const char* kMsgInvalidParent = "Invalid parent specified";

constexpr int32_t kErrValidateFailed = ObjectError(0x800403F3);
inline constexpr const char* kMsgValidateFailed =
    "Indicated object failed validation.  Check object's errors for details.";

constexpr int32_t kErrNameNull = ObjectError(0x800403F4);
inline constexpr const char* kMsgNameNull = "Name cannot be null";

constexpr int32_t kErrNameTooLong = ObjectError(0x800403F5);
inline constexpr const char* kMsgNameTooLong = "Name cannot exceed 41 characters";

// The reference rules of the validation tables.
constexpr int32_t kErrInvalidAccount = ObjectError(0x800403F6);
inline constexpr const char* kMsgInvalidAccount = "Invalid account specified";
constexpr int32_t kErrInvalidSalesTaxCode = ObjectError(0x800403F7);
inline constexpr const char* kMsgInvalidSalesTaxCode = "Invalid sales tax code specified";
constexpr int32_t kErrInvalidVendor = ObjectError(0x800403F8);
inline constexpr const char* kMsgInvalidVendor = "Invalid vendor specified";

constexpr int32_t kErrNameExists = ObjectError(0x800403F9);
inline constexpr const char* kMsgNameExists = "Name specified already exists on file";

constexpr int32_t kErrCommitFailed = ObjectError(0x800403FA);
inline constexpr const char* kMsgCommitFailed = "Indicated object failed commit.  Check object's errors for details.";

constexpr int32_t kErrNotMaster = ObjectError(0x800403FD);
inline constexpr const char* kMsgNotMaster = "This operation is only permitted on the master collection";

constexpr int32_t kErrNotMember = ObjectError(0x800403FE);
inline constexpr const char* kMsgNotMember = "The specified object is not a member of the collection";

constexpr int32_t kErrCommitErrors = ObjectError(0x800403FF);
inline constexpr const char* kMsgCommitErrors =
    "Error(s) occurred during commit.  Check each object's Errors for details.";

constexpr int32_t kErrMasterNotPermitted = ObjectError(0x80040401);
inline constexpr const char* kMsgMasterNotPermitted = "This operation is not permitted on the master collection";

// A text field holding a character that XML 1.0 cannot carry: no request could hold it.
constexpr int32_t kErrTextNotXml = ObjectError(0x80040405);
inline constexpr const char* kMsgTextNotXml = " holds a control character that cannot be sent";  // after the field

// A rejected delete or void, raised with the package's status message.
constexpr int32_t kErrNameInUse = ObjectError(0x80040400);  // a list element's name is in use elsewhere
constexpr int32_t kErrDeleteFailed = ObjectError(0x80040402);
constexpr int32_t kErrVoidFailed = ObjectError(0x80040403);

// Recorded on the combined entity list (with the package's status code as number).
inline constexpr const char* kMsgEntityPermissions =
    "Insufficient permissions to fully perform requested operation. Only Customer and OtherNames returned.";

// The package's answer to a commit that does not fit the requests sent (recorded, never raised
// on their own: the commit's usual error follows in raise mode).
constexpr int32_t kErrResponseNotSent = ObjectError(0x80040410);  // on the collection, field the requestID
inline constexpr const char* kMsgResponseNotSent =
    "The package's answer holds a response to a request that was not sent in this message";
constexpr int32_t kErrResponseRepeated = ObjectError(0x80040411);  // on the collection, field the requestID
inline constexpr const char* kMsgResponseRepeated = "The package's answer holds a second response to one request";
constexpr int32_t kErrNoResponse = ObjectError(0x80040412);  // on the member
inline constexpr const char* kMsgNoResponse = "The package's answer holds no response to this object's request";
constexpr int32_t kErrNoRecordReturned = ObjectError(0x80040413);  // on the member
inline constexpr const char* kMsgNoRecordReturned = "The package accepted this object's request but returned no record";
constexpr int32_t kErrOtherRecordReturned = ObjectError(0x80040414);  // on the member
inline constexpr const char* kMsgOtherRecordReturned =
    "The package answered this object's request with a record that is not this object's";

// LoadFromXml of a file that exists but cannot be taken in; the members stay as they were.
constexpr int32_t kErrSavedFileUnreadable = ObjectError(0x80040415);
inline constexpr const char* kMsgSavedFileUnreadable = "The saved file could not be read";  // + ": " + reason
constexpr int32_t kErrSavedFileOtherList = ObjectError(0x80040416);
inline constexpr const char* kMsgSavedFileOtherList = "The saved file holds records of another list: ";  // + element

// --- Validation of names, contacts and addresses ----------------------------------------
constexpr int32_t kErrAddress = ObjectError(0x800404B1);
inline constexpr const char* kMsgAddress = "Address error";

constexpr int32_t kErrCustomerNameTooLong = ObjectError(0x800405DC);
inline constexpr const char* kMsgCustomerNameTooLong = "Customer/Company name cannot exceed 41 characters";

constexpr int32_t kErrSalutationTooLong = ObjectError(0x800405DD);
inline constexpr const char* kMsgSalutationTooLong = "Salutation cannot exceed 15 characters";

constexpr int32_t kErrFirstLastNameTooLong = ObjectError(0x800405DE);
inline constexpr const char* kMsgFirstLastNameTooLong = "First/Last name cannot exceed 25 characters";

constexpr int32_t kErrMiddleNameTooLong = ObjectError(0x800405DF);
inline constexpr const char* kMsgMiddleNameTooLong = "Middle name cannot exceed 5 characters";

constexpr int32_t kErrPhoneTooLong = ObjectError(0x800405E0);
inline constexpr const char* kMsgPhoneTooLong = "Phone numbers cannot exceed 21 characters";

constexpr int32_t kErrEmailTooLong = ObjectError(0x800405E1);
inline constexpr const char* kMsgEmailTooLong = "Email cannot exceed 99 characters";

constexpr int32_t kErrResaleNumberTooLong = ObjectError(0x800405E2);
inline constexpr const char* kMsgResaleNumberTooLong = "Resale number cannot exceed 15 characters";

constexpr int32_t kErrAccountNumberTooLong = ObjectError(0x800405E3);
inline constexpr const char* kMsgAccountNumberTooLong = "Account number cannot exceed 99 characters";

constexpr int32_t kErrJobDescriptionTooLong = ObjectError(0x800405E4);
inline constexpr const char* kMsgJobDescriptionTooLong = "Job description cannot exceed 99 characters";

constexpr int32_t kErrLastNameSameAsFirst = ObjectError(0x800405E5);
inline constexpr const char* kMsgLastNameSameAsFirst = "Last Name cannot be the same as First Name";

constexpr int32_t kErrVendorNameTooLong = ObjectError(0x800406A4);
inline constexpr const char* kMsgVendorNameTooLong = "Vendor/Company name cannot exceed 41 characters";

constexpr int32_t kErrContactNameTooLong = ObjectError(0x800406A5);
inline constexpr const char* kMsgContactNameTooLong = "Contact names cannot exceed 41 characters";

constexpr int32_t kErrNameOnCheckTooLong = ObjectError(0x800406A6);
inline constexpr const char* kMsgNameOnCheckTooLong = "Names on Checks cannot exceed 41 characters";

constexpr int32_t kErrVendorTypeTooLong = ObjectError(0x800406A8);
inline constexpr const char* kMsgVendorTypeTooLong = "VendorType FullName cannot exceed 159 characters";

constexpr int32_t kErrTermsRefTooLong = ObjectError(0x800406A9);
inline constexpr const char* kMsgTermsRefTooLong = "TermsRef FullName cannot exceed 31 characters";

constexpr int32_t kErrVendorTaxIDTooLong = ObjectError(0x800406AA);
inline constexpr const char* kMsgVendorTaxIDTooLong = "Vendor TaxID cannot exceed 15 characters";

constexpr int32_t kErrVendor1099Required = ObjectError(0x800406AB);
inline constexpr const char* kMsgVendor1099Required =
    "If EligibleFor1099 is True, Vendor Address and TaxID is required";

constexpr int32_t kErrPrintAsTooLong = ObjectError(0x80040834);
inline constexpr const char* kMsgPrintAsTooLong = "Print As value cannot exceed 41 characters";

constexpr int32_t kErrSSNTooLong = ObjectError(0x80040835);
inline constexpr const char* kMsgSSNTooLong = "Social Security Number (SSN) cannot exceed 15 characters";

}  // namespace brindlet

/*
 * Error numbers and message texts that the transaction lines raise or add to a record, grouped
 * under payment applications, journal lines and item lines, with the non-posting account pair
 * ahead of them. Each number is passed through ObjectError, and most have a kMsg text of the same
 * name, which the code passes alongside it.
 */
#pragma once
// Error numbers and texts of the transaction lines (the shared ones are in error_codes.h).

#include <cstdint>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

// Added by journal line validation when the account's type is qbNonPosting.
constexpr int32_t kErrNonPostingAccount = ObjectError(0x8004070F);
inline constexpr const char* kMsgNonPostingAccount = "Non-posting accounts cannot be used";

// Payment applications.
constexpr int32_t kErrInvalidDiscountAccount = ObjectError(0x800407E3);
constexpr int32_t kErrDiscountAccountType = ObjectError(0x800407ED);
// The message lists the four account types that a discount account may have.
inline constexpr const char* kMsgDiscountAccountType =
    "Invalid DiscountAccount specified. DiscountAccount should be of type Expense, Income, OtherExpense or "
    "OtherIncome.";
constexpr int32_t kErrRepeatedCredit = ObjectError(0x800407F0);

// Journal lines.
constexpr int32_t kErrNegativeJournalAmount = ObjectError(0x8004070B);
// Added on the Amount field when a journal line's amount is below zero.
inline constexpr const char* kMsgNegativeJournalAmount = "Journal lines can only contain positive amounts";
constexpr int32_t kErrJournalNeedsAccount = ObjectError(0x8004070C);
// Added on the Account field when the account name is empty; the account-type checks are then
// skipped.
inline constexpr const char* kMsgJournalNeedsAccount = "Journal entries require an account on each line with an amount";
constexpr int32_t kErrReceivableNeedsCustomer = ObjectError(0x8004070D);
// Added on the Entity field when a receivables line's entity is missing or is not a customer.
inline constexpr const char* kMsgReceivableNeedsCustomer =
    "Transactions to accounts receivable must include a customer";
constexpr int32_t kErrPayableNeedsVendor = ObjectError(0x8004070E);
// Added on the Entity field when a payables line's entity is missing or is not a vendor.
inline constexpr const char* kMsgPayableNeedsVendor = "Transactions to accounts payable must include a vendor";
constexpr int32_t kErrEntityNotFound = ObjectError(0x800407DA);
// Both raised by the Entity setter and added by validation when a non-empty entity name does not
// resolve.
inline constexpr const char* kMsgEntityNotFound = "Entity does not exist";
constexpr int32_t kErrClassNotFound = ObjectError(0x800407DD);
// Used both for a class that is not found and for a name that resolves to something other than a
// Class.
inline constexpr const char* kMsgClassNotFound = "Class code does not exist";

// Item lines.
constexpr int32_t kErrInvalidDateFormat = ObjectError(0x800403FC);
inline constexpr const char* kMsgInvalidDateFormat = "Invalid date format";
constexpr int32_t kErrGroupMemberLine = ObjectError(0x800407D0);
// Message for a line inside an item group, which cannot be changed directly.
inline constexpr const char* kMsgGroupMemberLine = "Line items within item groups cannot be changed";
constexpr int32_t kErrInvalidItem = ObjectError(0x800407D1);
// The totalling walk adds it once per line, on the Item field, when the item's name is not found.
inline constexpr const char* kMsgInvalidItem = "Invalid item specified";
constexpr int32_t kErrUnsupportedItemType = ObjectError(0x800407D2);
inline constexpr const char* kMsgUnsupportedItemType = "Unsupported item type for this transaction";
constexpr int32_t kErrPercentOnPurchase = ObjectError(0x800407D5);
inline constexpr const char* kMsgPercentOnPurchase = "AP Transactions don't support percentage priced items";
constexpr int32_t kErrAmountNotModifiable = ObjectError(0x800407D6);
inline constexpr const char* kMsgAmountNotModifiable = "Amount cannot be modified";
constexpr int32_t kErrCustomerNotFound = ObjectError(0x800407DC);
inline constexpr const char* kMsgCustomerNotFound = "Customer code does not exist";
constexpr int32_t kErrSalesTaxCodeNotFound = ObjectError(0x800407DF);
inline constexpr const char* kMsgSalesTaxCodeNotFound = "Sales tax code does not exits";
constexpr int32_t kErrTaxItemInHeader = ObjectError(0x800407E0);
inline constexpr const char* kMsgTaxItemInHeader = "Tax item is already included in the transaction header";
constexpr int32_t kErrLineNeedsItem = ObjectError(0x800407E5);
inline constexpr const char* kMsgLineNeedsItem = "Transaction lines with amounts must have items";
// Raised with its own number, in decimal, as the description.
constexpr int32_t kErrMarkupNotEstimate = ObjectError(0x800407E7);
// A number of our own: the package's purchase order line carries a rate, never a
// percentage, and refuses the whole message over one line that sends it.
constexpr int32_t kErrPercentOnPurchaseOrder = ObjectError(0x80040460);
// Pairs with kErrPercentOnPurchaseOrder, the number of this library's own described above.
inline constexpr const char* kMsgPercentOnPurchaseOrder = "Purchase order lines cannot be priced as a percentage";

}  // namespace brindlet

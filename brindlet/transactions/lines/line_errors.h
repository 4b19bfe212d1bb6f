#pragma once
// Error numbers and texts of the transaction lines (the shared ones are in error_codes.h).

#include <cstdint>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

constexpr int32_t kErrNonPostingAccount = ObjectError(0x8004070F);
inline constexpr const char* kMsgNonPostingAccount = "Non-posting accounts cannot be used";

// Payment applications.
constexpr int32_t kErrInvalidDiscountAccount = ObjectError(0x800407E3);
constexpr int32_t kErrDiscountAccountType = ObjectError(0x800407ED);
inline constexpr const char* kMsgDiscountAccountType =
    "Invalid DiscountAccount specified. DiscountAccount should be of type Expense, Income, OtherExpense or "
    "OtherIncome.";
constexpr int32_t kErrRepeatedCredit = ObjectError(0x800407F0);

// Journal lines.
constexpr int32_t kErrNegativeJournalAmount = ObjectError(0x8004070B);
inline constexpr const char* kMsgNegativeJournalAmount = "Journal lines can only contain positive amounts";
constexpr int32_t kErrJournalNeedsAccount = ObjectError(0x8004070C);
inline constexpr const char* kMsgJournalNeedsAccount = "Journal entries require an account on each line with an amount";
constexpr int32_t kErrReceivableNeedsCustomer = ObjectError(0x8004070D);
inline constexpr const char* kMsgReceivableNeedsCustomer =
    "Transactions to accounts receivable must include a customer";
constexpr int32_t kErrPayableNeedsVendor = ObjectError(0x8004070E);
inline constexpr const char* kMsgPayableNeedsVendor = "Transactions to accounts payable must include a vendor";
constexpr int32_t kErrEntityNotFound = ObjectError(0x800407DA);
inline constexpr const char* kMsgEntityNotFound = "Entity does not exist";
constexpr int32_t kErrClassNotFound = ObjectError(0x800407DD);
inline constexpr const char* kMsgClassNotFound = "Class code does not exist";

}  // namespace brindlet

#pragma once
// The errors of the journal entries and time records, with their texts as callers compare them.

#include <cstdint>

#include "brindlet/core/error_codes.h"

namespace brindlet {

constexpr int32_t kErrMemoTooLong = ObjectError(0x80040641);
inline constexpr const char* kMsgMemoTooLong = "Memo length cannot exceed 4095 characters";
constexpr int32_t kErrEntryNumberTooLong = ObjectError(0x80040708);
inline constexpr const char* kMsgEntryNumberTooLong = "EntryNumber cannot exceed 11 characters";
constexpr int32_t kErrJournalUnbalanced = ObjectError(0x80040709);
inline constexpr const char* kMsgJournalUnbalanced = "Journal lines do not balance";

constexpr int32_t kErrNoDuration = ObjectError(0x800407EA);
inline constexpr const char* kMsgNoDuration = "Hours and/or minutes must be supplied for a TimeTracking item";
constexpr int32_t kErrWageItemNotFound = ObjectError(0x800407DE);
inline constexpr const char* kMsgWageItemNotFound = "Item code does not exist";
// The package files no time record without the entity who did the work.
constexpr int32_t kErrTimeEntityMissing = ObjectError(0x800407DA);
inline constexpr const char* kMsgTimeEntityMissing = "Entity does not exist";
// The package's time query filters the modified date by dates only.
constexpr int32_t kErrModifiedDateMacro = ObjectError(0x80040642);
inline constexpr const char* kMsgModifiedDateMacro = "A date macro cannot select by modified date for time records";

}  // namespace brindlet

namespace brindlet {

constexpr int32_t kErrCheckNumberToBePrinted = ObjectError(0x800408FC);
inline constexpr const char* kMsgCheckNumberToBePrinted = "You cannot specify a check number for a check to be printed";
constexpr int32_t kErrNotBankAccount = ObjectError(0x800408FD);
inline constexpr const char* kMsgNotBankAccount = "Checks can only be written against bank accounts";
constexpr int32_t kErrNotCreditCardAccount = ObjectError(0x800407DB);
inline constexpr const char* kMsgNotCreditCardAccount = "Account type must be Credit Card";

}  // namespace brindlet

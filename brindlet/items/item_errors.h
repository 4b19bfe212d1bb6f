#pragma once
// The error numbers and texts of the item list (the reference errors it shares are in
// error_codes.h).

#include <cstdint>

#include "brindlet/core/error_codes.h"
#include "brindlet/platform/automation/automation_error.h"

namespace brindlet {

constexpr int32_t kErrInvalidItemType = ObjectError(0x8004044D);
constexpr int32_t kErrTaxGroupQuantity = ObjectError(0x8004044F);
constexpr int32_t kErrDiscountQuantity = ObjectError(0x80040451);
// Numbers of our own: the package refuses these items, and a member that cannot be found
// would otherwise leave a group's answers undefined.
constexpr int32_t kErrInvalidPaymentMethod = ObjectError(0x80040452);
inline constexpr const char* kMsgInvalidPaymentMethod = "Invalid payment method specified";
constexpr int32_t kErrMemberNotFound = ObjectError(0x80040453);
constexpr int32_t kErrTaxGroupEmpty = ObjectError(0x80040454);

}  // namespace brindlet
